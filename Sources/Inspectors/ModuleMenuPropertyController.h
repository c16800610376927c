#pragma once

#include "Canvas/WidgetDropZoneImage.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include "App/OneModule.h"
class QLineEdit;
class QPushButton;
class View;
class iOSView;

// The menu item of the selected content module: its title and its 256 x 256
// icon in the app's menus, and its deletion. A new title renames the module,
// the navigation bar of the page shown and the module's list row; a dropped
// icon is copied into the project under "<UUID>_256.png" and shown in the
// list. The module property panel owns one and stacks its view.
class ModuleMenuPropertyController : public QObject,
                                     public WidgetDropZoneImageDelegate,
                                     public WidgetDropZoneImageDataSource {
public:
    ModuleMenuPropertyController();
    ~ModuleMenuPropertyController() override;

    // The instance made last that is still alive, or a new one.
    static ModuleMenuPropertyController& sharedController();

    QWidget* view() const;
    QLineEdit* titleField() const { return m_title; }
    WidgetDropZoneImage* dropIconBig() const { return m_dropIconBig; }
    QPushButton* deleteButton() const { return m_deleteButton; }

    // Shows the module's title and icon.
    void setItem(OneModule* module);
    OneModule* module() const { return m_module; }
    void setModule(OneModule* module) { m_module = module; }
    // The root control of the page shown, whose bar shows the title; not owned.
    iOSView* featureView() const { return m_featureView; }
    void setFeatureView(iOSView* view) { m_featureView = view; }

    // The title field's action.
    void changeTitle();
    // The delete button's action: asks, then deletes through the module list.
    void deleteModule();

    // --- The icon well
    void widgetDropZoneImage(WidgetDropZoneImage* zone, const QString& imagePath) override;
    Image imageWidgetDropZoneImage(WidgetDropZoneImage* zone) override;
    void deleteWidgetDropZone(WidgetDropZoneImage* zone) override;
    void sizeDoesNotMatch(WidgetDropZoneImage* zone) override;

private:
    QPointer<View> m_view;
    QLineEdit* m_title = nullptr;
    WidgetDropZoneImage* m_dropIconBig = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPointer<OneModule> m_module;
    iOSView* m_featureView = nullptr;
    // Black icons by the cache key of the picture they were made from: the
    // column is filled anew at every selection, the pictures rarely change.
    QHash<qint64, Image> m_tintedIcons;
};
