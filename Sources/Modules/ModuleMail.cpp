/*
 * Builds a page around a share-rate screen that is made anew at every settings read. Settings come
 * back as the base keys plus the carried keys, and refresh and theme go to the screen once one
 * exists.
 */
#include "Modules/ModuleMail.h"

#include "Modules/CarriedSettings.h"
#include "Modules/MyGenericShareRate.h"

ModuleMail::ModuleMail() = default;
ModuleMail::~ModuleMail() = default;

QString ModuleMail::pageAtIndex(qint32) const
{
    return m_genericAbout ? m_genericAbout->pageMain() : QString();
}

QVariantMap ModuleMail::settings() const
{
    QVariantMap dictionary = m_carried;
    // Base values overwrite carried keys of the same name.
    dictionary.insert(OneModule::settings());
    return dictionary;
}

void ModuleMail::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_carried = carriedSettings(settings, {});
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());
    m_genericAbout = std::make_unique<MyGenericShareRate>();
    m_genericAbout->initWithModule(this);
}

void ModuleMail::refresh()
{
    if (m_genericAbout)
        m_genericAbout->refresh();
}

void ModuleMail::applyTheme(const QVariantMap& theme)
{
    if (m_genericAbout)
        m_genericAbout->applyTheme(theme);
    // The module records the theme only after its screen has been given it.
    setTheme(theme);
}
