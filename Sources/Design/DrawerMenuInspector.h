#pragma once

#include "Canvas/WidgetDropZoneImage.h"
#include "Inspectors/ControlPointer.h"
#include "Menus/DrawerMenu.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <span>

class ColorButton;
class QLineEdit;
class QPushButton;
class View;
class iOSView;

// What the inspectors of the drawer menus (side bar, animated side bar,
// frosted menu) share: the header title, a column of colour wells, the
// header and footer pictures and, for the menus that have defaults, a button
// that puts those colours back. Every control writes straight into the
// drawer of the style's page; the menu module saves the drawer's settings.
//
// Redrawing: the title redraws the drawer and posts "UpdateCanvas"; a colour
// redraws the drawer, then the device preview; a picture redraws the drawer
// only.
//
// A dropped picture is copied into the project's images under the MD5 of its
// bytes (see ProjectImageCopy.h), even when there is no drawer to show it; a
// picture that could not be copied names nothing. "Restore default" clears
// that well's name only; the file stays.
class DrawerMenuInspector : public QObject, public WidgetDropZoneImageDataSource, public WidgetDropZoneImageDelegate {
public:
    // One colour of the drawer: its caption, the well's object name, the
    // drawer's property and, when the reset button puts it back, its default.
    struct ColorWell {
        const char* caption;
        const char* name;
        QColor (*get)(const DrawerMenu&);
        void (*set)(DrawerMenu&, const QColor&);
        QColor (*defaultColor)(const DrawerMenu&) = nullptr;
    };

    ~DrawerMenuInspector() override;

    QWidget* view() const;
    QLineEdit* titleField() const { return m_oTitle; }
    // In the order of the wells the inspector was made with.
    const QList<ColorButton*>& colorButtons() const { return m_colorButtons; }
    WidgetDropZoneImage* headerImage() const { return m_oHeaderImage; }
    WidgetDropZoneImage* footerImage() const { return m_oFooterImage; }
    // None for the inspectors without defaults.
    QPushButton* resetButton() const { return m_reset; }

    // The drawer to edit, when the item is one of this inspector's kind;
    // the controls show its values. Nothing in the drawer changes.
    void setItem(iOSView* item);
    DrawerMenu* drawer() const { return m_currentItem.get(); }

    void changeTitle();
    // Opens the shared colour popover for the well at that index; the colours
    // picked then go to colorChanged() with the same index.
    void clickColorWell(int index);
    void colorChanged(int index, const QColor& color);
    // The wells that have a default and their properties take it.
    void resetDefaultColor();

    Image imageWidgetDropZoneImage(WidgetDropZoneImage* well) override;
    void widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath) override;
    void deleteWidgetDropZone(WidgetDropZoneImage* well) override;

protected:
    // Builds the layout of that name with these wells.
    DrawerMenuInspector(const QString& layoutName, std::span<const ColorWell> wells);
    // The drawer when the item is of the inspector's kind; none else.
    virtual DrawerMenu* accept(iOSView* item) const = 0;

    // The six wells of both side bars, five of which have defaults.
    static std::span<const ColorWell> sideBarWells();

private:
    // The drawer's picture name that the well edits; a well that is neither
    // of the two edits nothing.
    QString imageName(WidgetDropZoneImage* well) const;
    void setImageName(WidgetDropZoneImage* well, const QString& name);

    QPointer<View> m_oView;
    QLineEdit* m_oTitle = nullptr;
    std::span<const ColorWell> m_wells;
    QList<ColorButton*> m_colorButtons;
    QPushButton* m_reset = nullptr;
    WidgetDropZoneImage* m_oHeaderImage = nullptr;
    WidgetDropZoneImage* m_oFooterImage = nullptr;
    ControlPointer<DrawerMenu> m_currentItem;
};
