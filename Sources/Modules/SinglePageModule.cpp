/*
 * Keeps a module's own settings keys beside the base settings and remakes its main page at each
 * setSettings(). settings() writes the kept keys back, with the base keys over them.
 */
#include "Modules/SinglePageModule.h"

SinglePageModule::SinglePageModule(const QString& identifier, const QString& defaultPage)
    : m_identifier(identifier)
    , m_defaultPage(defaultPage)
{
}

QVariantMap SinglePageModule::settings() const
{
    QVariantMap dictionary = m_own;
    dictionary.insert(OneModule::settings());
    return dictionary;
}

void SinglePageModule::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_own = settings;
    for (const QString& key : baseKeys())
        m_own.remove(key);
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());
    createMainPage();
}
