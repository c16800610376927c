#pragma once

#include "Canvas/WidgetDropZoneImage.h"
#include "Design/MenuButtonsIconsViewDelegate.h"
#include "Inspectors/ControlPointer.h"

#include <QList>
#include <QObject>
#include <QPointer>

class ColorButton;
class MenuButtonsIconsView;
class OneModule;
class QCheckBox;
class TemplateManager;
class View;
class iOSSimpleView;
class iOSView;

// What the "Icons & Colors" inspectors of the buttons menu and the list menu
// share, for a Menu that is iOSMenuButtons or iOSMenuList: one colour for all
// buttons (with its switch, which keeps the colour when off), the text
// colour, a second switch (the buttons' titles, or the rows' icons), a
// default background picture, and the per-module customisation switch over a
// table of one row per content module. Every control writes straight into
// the menu of the style's page and redraws it; the menu colours also redraw
// the device preview.
//
// The rows are made again at every setItem() with a page, for the modules
// from position 2 on (the splash screen and the menu have none), active or
// not. The customisation switch enables the table; the rows are there either
// way.
//
// A dropped picture is copied into the project's images under the MD5 of its
// bytes (see ProjectImageCopy.h); a copy that fails names nothing and tells
// the user. "Restore default" clears the name; the file stays.
template <class Menu>
class MenuIconsInspector : public QObject,
                           public WidgetDropZoneImageDataSource,
                           public WidgetDropZoneImageDelegate,
                           public MenuButtonsIconsViewDelegate {
public:
    ~MenuIconsInspector() override;

    QWidget* view() const;
    QCheckBox* buttonColorActive() const { return m_oButtonColorActive; }
    ColorButton* buttonColorWell() const { return m_oButtonColor; }
    // The buttons' titles, or the rows' icons.
    QCheckBox* secondSwitch() const { return m_secondSwitch; }
    ColorButton* textColorWell() const { return m_oTextColor; }
    WidgetDropZoneImage* buttonDefaultBackground() const { return m_oButtonDefaultBackground; }
    QCheckBox* buttonCustomize() const { return m_oButtonCustomize; }
    View* tableView() const { return m_oTableView; }
    const QList<MenuButtonsIconsView*>& iconViews() const { return m_iconViews; }

    // The page's root: the controls show its menu's values and the rows are
    // made again. None changes nothing.
    void setItem(iOSView* item);
    iOSSimpleView* currentItem() const { return m_currentItem.get(); }
    Menu* menu() const { return m_menu.get(); }
    // The menu module; kept, not read. Not owned.
    OneModule* module() const { return m_module; }
    void setModule(OneModule* module) { m_module = module; }
    // Whose modules get rows; not owned.
    TemplateManager* templateManager() const { return m_template; }
    void setTemplate(TemplateManager* manager) { m_template = manager; }

    void clickButtonColorActive();
    void clickButtonColor();
    void buttonColorChanged(const QColor& color);
    void clickSecondSwitch();
    void clickTextColor();
    void textColorChanged(const QColor& color);
    void clickButtonCustomize();

    Image imageWidgetDropZoneImage(WidgetDropZoneImage* well) override;
    void widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath) override;
    void deleteWidgetDropZone(WidgetDropZoneImage* well) override;
    // A row's module changed its colour: the menu redraws.
    void cellViewUpdated(MenuButtonsIconsView* row) override;

protected:
    struct Layout {
        const char* name;
        const char* identifier;
        const char* secondCaption;
        qint32 (Menu::*secondFlag)() const;
        void (Menu::*setSecondFlag)(qint32);
    };
    explicit MenuIconsInspector(const Layout& layout);

private:
    void rebuildRows();

    Layout m_layout;
    QPointer<View> m_oView;
    QCheckBox* m_oButtonColorActive = nullptr;
    ColorButton* m_oButtonColor = nullptr;
    QCheckBox* m_secondSwitch = nullptr;
    ColorButton* m_oTextColor = nullptr;
    WidgetDropZoneImage* m_oButtonDefaultBackground = nullptr;
    QCheckBox* m_oButtonCustomize = nullptr;
    View* m_oTableView = nullptr;
    QList<MenuButtonsIconsView*> m_iconViews;
    ControlPointer<iOSSimpleView> m_currentItem;
    ControlPointer<Menu> m_menu;
    OneModule* m_module = nullptr;
    TemplateManager* m_template = nullptr;
};
