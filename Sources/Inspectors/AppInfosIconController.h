#pragma once

#include "Canvas/WidgetDropZoneImage.h"
#include "Modules/ModuleSplashscreen.h"

#include <QObject>
#include <QPointer>

class QLineEdit;
class QPushButton;

// The app's name and the three pictures the app's icons and launch pictures
// are made from: the 512 × 512 icon, the 640 × 960 launch picture of small
// phones and the 1242 × 2208 one of large phones. The pictures are named in
// the splash-screen module, which makes the icon and launch files from them.
//
// A well takes only a picture of exactly its size (checked first) in a file
// with the lower-case extension "png". The picture is copied into the
// project's images as "Icon_<md5>.png", "SplashScreen_5_<md5>.png" or
// "SplashScreen_6_<md5>.png", after the MD5 of its bytes: the same picture
// always gets the same name and replaces its copy. A copy that fails keeps
// the module's earlier picture and tells the user.
//
// Restoring the defaults forgets the three names and keeps the files; a
// well's own "Restore default" also deletes its picture from the project.
class AppInfosIconController : public QObject,
                               public WidgetDropZoneImageDataSource,
                               public WidgetDropZoneImageDelegate {
public:
    AppInfosIconController();
    ~AppInfosIconController() override;

    // The instance made last that is still alive; none before the first.
    static AppInfosIconController* sharedController();

    QWidget* view() const;
    QLineEdit* appNameField() const { return m_oAppName; }
    WidgetDropZoneImage* regularDropView() const { return m_oRegularDropView; }
    WidgetDropZoneImage* iPhone4DropView() const { return m_oiPhone4DropView; }
    WidgetDropZoneImage* iPhone6PlusDropView() const { return m_oiPhone6PlusDropView; }
    QPushButton* restoreDefaultsButton() const { return m_oRestoreDefaults; }

    // Keeps the module, shows the open project's name (empty text when it
    // has none) and has the wells show the module's pictures.
    void setItem(ModuleSplashscreen* module);
    // The field's text becomes the project's name, chosen by the user.
    void changeAppName();
    // Forgets the three pictures' names; the files stay in the project.
    void restoreDefaults();

    Image imageWidgetDropZoneImage(WidgetDropZoneImage* zone) override;
    void widgetDropZoneImage(WidgetDropZoneImage* zone, const QString& imagePath) override;
    void deleteWidgetDropZone(WidgetDropZoneImage* zone) override;
    void sizeDoesNotMatch(WidgetDropZoneImage* zone) override;
    // A file that is no picture at all.
    void fileFormatDoesNotMatch(WidgetDropZoneImage* zone) override;

    ModuleSplashscreen* module() const { return m_module.data(); }
    void setModule(ModuleSplashscreen* module) { m_module = module; }

private:
    // One well: the module's name of its picture and the prefix of the file names.
    struct Well {
        WidgetDropZoneImage* view;
        QString (ModuleSplashscreen::*name)() const;
        void (ModuleSplashscreen::*setName)(const QString&);
        const char* prefix;
    };
    const Well* wellOf(const WidgetDropZoneImage* zone) const;
    // Has the module's splash page show its pictures as they are now, and
    // the main window see the change.
    void refreshPreview();

    QPointer<View> m_oView;
    QLineEdit* m_oAppName = nullptr;
    WidgetDropZoneImage* m_oRegularDropView = nullptr;
    WidgetDropZoneImage* m_oiPhone4DropView = nullptr;
    WidgetDropZoneImage* m_oiPhone6PlusDropView = nullptr;
    QPushButton* m_oRestoreDefaults = nullptr;
    QList<Well> m_wells;
    // Modules are made again when a project opens: a module that is gone reads as none.
    QPointer<ModuleSplashscreen> m_module;
};
