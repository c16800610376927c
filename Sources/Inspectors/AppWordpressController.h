#pragma once

#include "App/GlobalModuleWordpress.h"

#include <QObject>
#include <QPointer>

class QLineEdit;
class View;

// The project's WordPress site: its address, login and password, kept by the
// global WordPress module, which hands them to every WordPress category
// module. The password field is masked; the password is never logged.
//
// A field's text is taken when its editing ends (Return, or the focus
// leaving it) and only when one of the three changed, so that the category
// modules restart their fetch once per change rather than at every keystroke.
class AppWordpressController : public QObject {
public:
    AppWordpressController();
    ~AppWordpressController() override;

    // The instance made last that is still alive; none before the first.
    static AppWordpressController* sharedController();

    QWidget* view() const;
    QLineEdit* wordpressURLField() const { return m_oWordpressURL; }
    QLineEdit* wordpressLoginField() const { return m_oWordpressLogin; }
    QLineEdit* wordpressPasswordField() const { return m_oWordpressPassword; }

    // Shows the module's address, login and password (empty text for a
    // missing one) and keeps the module.
    void setGlobalModule(GlobalModuleWordpress* module);
    // The three texts as typed become the module's address, login and
    // password, then the module gives them to the category modules.
    void changeWordpressURL();

    GlobalModuleWordpress* module() const { return m_module.data(); }
    void setModule(GlobalModuleWordpress* module) { m_module = module; }

private:
    QPointer<View> m_oView;
    QLineEdit* m_oWordpressURL = nullptr;
    QLineEdit* m_oWordpressLogin = nullptr;
    QLineEdit* m_oWordpressPassword = nullptr;
    // Global modules are made again when a project opens: one that is gone reads as none.
    QPointer<GlobalModuleWordpress> m_module;
};
