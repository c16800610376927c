/*
 * Shows the shop customer's account page through one screen that is built anew on each settings
 * reading. Settings keep the entries carriedSettings returns, with the base keys written over
 * them. The main page falls back to the default only when none was read, and a page change alters
 * only the identifier, then reapplies the theme and refreshes.
 */
#include "StoreModules/ModuleStoreAccount.h"

#include "Modules/CarriedSettings.h"
#include "StoreModules/MyGenericStoreUserInfos.h"

ModuleStoreAccount::ModuleStoreAccount() = default;

// The screen goes before the module it points back to.
ModuleStoreAccount::~ModuleStoreAccount() = default;

QString ModuleStoreAccount::pageAtIndex(qint32) const
{
    // The index is ignored; before any settings are read there is no screen and the page is empty.
    return m_genericUserInfos ? m_genericUserInfos->pageMain() : QString();
}

QVariantMap ModuleStoreAccount::settings() const
{
    // The base keys go in last, so they win over a carried key of the same name.
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    return dictionary;
}

void ModuleStoreAccount::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_carried = carriedSettings(settings, {});
    // Unlike the favourites module, a page named in the settings is kept.
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());
    // Made after the identifier is settled; any earlier screen is released here.
    m_genericUserInfos = MyGenericStoreUserInfos::make(this);
    refresh();
}

void ModuleStoreAccount::setPageTemplate(const QString& pageIdentifier)
{
    setMainPageIdentifier(pageIdentifier);
    applyTheme(theme());
    refresh();
}

void ModuleStoreAccount::refresh()
{
    if (m_genericUserInfos)
        m_genericUserInfos->refresh();
}

void ModuleStoreAccount::applyTheme(const QVariantMap& theme)
{
    // The theme is stored before the screen receives it.
    setTheme(theme);
    if (m_genericUserInfos)
        m_genericUserInfos->applyTheme(theme);
}
