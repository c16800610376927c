#pragma once

#include "Modules/ModuleSplashscreen.h"

#include <QObject>
#include <QPointer>

class QLineEdit;
class View;

// The app's identifiers in the stores: its bundle identifier and its App
// Store id, both kept by the splash-screen module. Each is stored exactly as
// typed (no trimming, no check of its form), at every keystroke; nothing is
// redrawn for them, and the main window is told when the editing ends. They are only ever texts of the settings, never parts of
// a path.
class AppStoreInfosController : public QObject {
public:
    AppStoreInfosController();
    ~AppStoreInfosController() override;

    // The instance made last that is still alive; none before the first.
    static AppStoreInfosController* sharedController();

    QWidget* view() const;
    QLineEdit* appIdentifierField() const { return m_oAppIdentifier; }
    QLineEdit* appStoreIDField() const { return m_oAppStoreID; }

    // Shows the module's two ids (empty text for a missing one) and keeps the module.
    void setGlobalModule(ModuleSplashscreen* module);
    void changeAppIdentifier();
    void changeAppStoreID();

    ModuleSplashscreen* module() const { return m_module.data(); }
    void setModule(ModuleSplashscreen* module) { m_module = module; }

private:
    QPointer<View> m_oView;
    QLineEdit* m_oAppIdentifier = nullptr;
    QLineEdit* m_oAppStoreID = nullptr;
    // Modules are made again when a project opens: a module that is gone reads as none.
    QPointer<ModuleSplashscreen> m_module;
};
