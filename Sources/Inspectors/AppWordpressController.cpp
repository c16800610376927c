/*
 * Builds the inspector's WordPress settings panel and carries its edits to the global WordPress
 * module. The constructor lays out three fields and points each field's editingFinished at
 * changeWordpressURL. setGlobalModule fills the fields and keeps the module. After that, an edit
 * that changes any of the three texts writes all three back, refreshes the modules and announces
 * the change. The instance built last is recorded for sharedController.
 */
#include "Inspectors/AppWordpressController.h"

#include "Inspectors/InspectorAlert.h"
#include "Inspectors/InspectorLayout.h"
#include "Platform/Localized.h"
#include "Platform/View.h"

#include <QLineEdit>

namespace {
namespace appwordpress {

QPointer<AppWordpressController>& shared()
{
    // A QPointer: once the recorded instance is destroyed, sharedController returns null rather
    // than a dangling pointer.
    static QPointer<AppWordpressController> instance;
    return instance;
}

} // namespace appwordpress
}

AppWordpressController::AppWordpressController()
{
    // The layout "AppWordpress": address, login and password, then a word on
    // who uses them.
    m_oView = InspectorLayout::body(222);
    m_oView->setObjectName(QStringLiteral("AppWordpress"));
    m_oWordpressURL = InspectorLayout::field(Localized(QStringLiteral("APP_INFOS_WORDPRESS_URL")), 12, m_oView);
    m_oWordpressURL->setObjectName(QStringLiteral("WordpressURL"));
    m_oWordpressURL->setPlaceholderText(QStringLiteral("https://"));
    m_oWordpressLogin = InspectorLayout::field(Localized(QStringLiteral("APP_INFOS_WORDPRESS_LOGIN")), 70, m_oView);
    m_oWordpressLogin->setObjectName(QStringLiteral("WordpressLogin"));
    m_oWordpressPassword = InspectorLayout::field(Localized(QStringLiteral("APP_INFOS_WORDPRESS_PASSWORD")), 128, m_oView);
    m_oWordpressPassword->setObjectName(QStringLiteral("WordpressPassword"));
    m_oWordpressPassword->setEchoMode(QLineEdit::Password);
    InspectorLayout::info(Localized(QStringLiteral("APP_INFOS_WORDPRESS_INFO")), QRect(16, 184, 228, 32), m_oView);
    // All three fields share one handler, which rereads every field, so finishing any one of them
    // is enough.
    for (QLineEdit* field : {m_oWordpressURL, m_oWordpressLogin, m_oWordpressPassword})
        connect(field, &QLineEdit::editingFinished, this, [this] { changeWordpressURL(); });
    appwordpress::shared() = this;
}

AppWordpressController::~AppWordpressController()
{
    delete m_oView;
}

AppWordpressController* AppWordpressController::sharedController()
{
    return appwordpress::shared();
}

QWidget* AppWordpressController::view() const
{
    return m_oView;
}

void AppWordpressController::setGlobalModule(GlobalModuleWordpress* module)
{
    // The fields are filled before the module is kept; setText emits no editingFinished, so
    // filling them writes nothing back.
    m_oWordpressURL->setText(module ? module->url() : QString());
    m_oWordpressLogin->setText(module ? module->login() : QString());
    m_oWordpressPassword->setText(module ? module->password() : QString());
    m_module = module;
}

void AppWordpressController::changeWordpressURL()
{
    // Null when no module was given or the one given has been destroyed; edits are then dropped.
    GlobalModuleWordpress* module = m_module.data();
    if (!module)
        return;
    const QString url = InspectorLayout::typedText(m_oWordpressURL);
    const QString login = InspectorLayout::typedText(m_oWordpressLogin);
    const QString password = InspectorLayout::typedText(m_oWordpressPassword);
    // Leaving a field untouched restarts nothing (an empty field equals a
    // value the module lacks).
    if (url == module->url() && login == module->login() && password == module->password())
        return;
    module->setUrl(url);
    module->setLogin(login);
    module->setPassword(password);
    module->refreshModules();
    announceInspectorChange(this);
}
