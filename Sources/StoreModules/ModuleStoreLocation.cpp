/*
 * Shows the shop's location page through one screen built anew on each settings reading. Settings
 * keep the carried entries under the base keys, and refresh and theme calls go to the screen when
 * there is one.
 */
#include "StoreModules/ModuleStoreLocation.h"

#include "Modules/CarriedSettings.h"
#include "StoreModules/MyGenericStoreLocation.h"

ModuleStoreLocation::ModuleStoreLocation() = default;

ModuleStoreLocation::~ModuleStoreLocation() = default;

QString ModuleStoreLocation::pageAtIndex(qint32) const
{
    return m_genericLocation ? m_genericLocation->pageMain() : QString();
}

QVariantMap ModuleStoreLocation::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    return dictionary;
}

void ModuleStoreLocation::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_carried = carriedSettings(settings, {});
    // Any earlier screen is destroyed when this one replaces it.
    m_genericLocation = std::make_unique<MyGenericStoreLocation>(this);
    refresh();
}

// Takes ownership; passing null leaves the module with no page until the next reading.
void ModuleStoreLocation::setGenericLocation(std::unique_ptr<MyGenericStoreLocation> screen)
{
    m_genericLocation = std::move(screen);
}

void ModuleStoreLocation::refresh()
{
    if (m_genericLocation)
        m_genericLocation->refresh();
}

// Unlike the account module, the screen gets the theme before the module stores it.
void ModuleStoreLocation::applyTheme(const QVariantMap& theme)
{
    if (m_genericLocation)
        m_genericLocation->applyTheme(theme);
    setTheme(theme);
}
