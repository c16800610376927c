#include "App/GlobalModuleWordpress.h"

#include "App/MainApp.h"
#include "App/TemplateManager.h"
#include "Canvas/WidgetKeys.h"
#include "Modules/ModuleWordpressCategory.h"

QString GlobalModuleWordpress::identifier() const
{
    return QStringLiteral("GlobalModuleWordpress");
}

QVariantMap GlobalModuleWordpress::settings() const
{
    QVariantMap dictionary = GlobalModule::settings();
    if (!m_url.isNull())
        dictionary.insert(QStringLiteral("URL"), m_url);
    if (!m_login.isNull())
        dictionary.insert(QStringLiteral("login"), m_login);
    if (!m_password.isNull())
        dictionary.insert(QStringLiteral("password"), m_password);
    return dictionary;
}

void GlobalModuleWordpress::setSettings(const QVariantMap& settings)
{
    GlobalModule::setSettings(settings);
    m_url = WidgetKeys::stringValue(settings, QStringLiteral("URL"));
    m_login = WidgetKeys::stringValue(settings, QStringLiteral("login"));
    m_password = WidgetKeys::stringValue(settings, QStringLiteral("password"));
}

void GlobalModuleWordpress::refreshModules()
{
    TemplateManager* manager = MainApp::sharedApp().templateManager();
    if (!manager)
        return;
    const OneModuleList categories = manager->modulesWithIdentifier(QStringLiteral("ModuleWordpressCategory"));
    for (const OneModulePtr& module : categories) {
        auto* category = dynamic_cast<ModuleWordpressCategory*>(module.get());
        if (!category)
            continue;
        category->setWordpressURL(m_url);
        category->setWordpressLogin(m_login);
        category->setWordpressPassword(m_password);
        category->restartDataManager();
    }
}
