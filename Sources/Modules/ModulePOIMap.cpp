/*
 * Loads and saves a map module's dictionary with a single map screen, made through its factory on
 * each setSettings. settings() starts from the carried keys and lets the base keys, the map page
 * settings and the table name overwrite them in that order.
 */
#include "Modules/ModulePOIMap.h"

#include "Modules/CarriedSettings.h"
#include "Modules/MyGenericPOIMap.h"
#include "Modules/ScreenSettings.h"
#include "Modules/SettingsValues.h"

namespace {
namespace modulepoimap {
const QString kTableName = QStringLiteral("TableName");
const QString kMainPageSettings = QStringLiteral("MainPageSettings");
} // namespace modulepoimap
}

ModulePOIMap::ModulePOIMap() = default;
ModulePOIMap::~ModulePOIMap() = default;

QString ModulePOIMap::pageAtIndex(qint32) const
{
    // The index is ignored; before setSettings there is no map and the identifier is empty.
    return m_genericPOIMap ? m_genericPOIMap->pageMain() : QString();
}

QVariantMap ModulePOIMap::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    ScreenSettings::put(dictionary, modulepoimap::kMainPageSettings, m_genericPOIMap ? m_genericPOIMap->settings() : QVariantMap(),
                        m_readPageSettings);
    if (!tableName().isNull())
        dictionary.insert(modulepoimap::kTableName, tableName());
    return dictionary;
}

void ModulePOIMap::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    // The table name and page settings are this kind's only keys; every other key not read is
    // carried.
    m_carried = carriedSettings(settings, {modulepoimap::kTableName, modulepoimap::kMainPageSettings});
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());
    // The table name changes only when the key is present, so a dictionary without it keeps the
    // current name.
    if (settings.contains(modulepoimap::kTableName))
        setTableName(SettingsValues::text(settings, modulepoimap::kTableName));
    // A new map screen replaces the old one on every load.
    m_genericPOIMap = MyGenericPOIMap::make(this);
    m_readPageSettings = SettingsValues::dictionary(settings, modulepoimap::kMainPageSettings);
    if (m_readPageSettings)
        m_genericPOIMap->setSettings(*m_readPageSettings);
}

void ModulePOIMap::restartDataManager()
{
    // Does nothing before setSettings, while there is no map screen.
    if (m_genericPOIMap)
        m_genericPOIMap->startDataManager();
}

void ModulePOIMap::applyTheme(const QVariantMap& theme)
{
    if (m_genericPOIMap)
        m_genericPOIMap->applyTheme(theme);
    setTheme(theme);
}
