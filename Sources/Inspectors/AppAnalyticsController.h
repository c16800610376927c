#pragma once

#include "Modules/ModuleSplashscreen.h"

#include <QObject>
#include <QPointer>

class QLineEdit;
class View;

// The app's analytics tracking id, kept by the splash-screen module with the
// other settings of the whole app. The id is stored exactly as typed, at
// every keystroke; nothing is redrawn for it, and the main window is told
// when the editing ends.
class AppAnalyticsController : public QObject {
public:
    AppAnalyticsController();
    ~AppAnalyticsController() override;

    // The instance made last that is still alive; none before the first.
    static AppAnalyticsController* sharedController();

    QWidget* view() const;
    QLineEdit* googleAnalyticsTrackingIDField() const { return m_oGoogleAnalyticsTrackingID; }

    // Shows the module's id (empty text when it has none) and keeps the module.
    void setGlobalModule(ModuleSplashscreen* module);
    // The field's text becomes the module's id.
    void changeGoogleAnalyticsTrackingID();

    ModuleSplashscreen* module() const { return m_module.data(); }
    void setModule(ModuleSplashscreen* module) { m_module = module; }

private:
    QPointer<View> m_oView;
    QLineEdit* m_oGoogleAnalyticsTrackingID = nullptr;
    // Modules are made again when a project opens: a module that is gone reads as none.
    QPointer<ModuleSplashscreen> m_module;
};
