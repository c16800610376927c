#include "Modules/ModulePOIMap.h"

#include "Modules/CarriedSettings.h"
#include "Modules/MyGenericPOIMap.h"
#include "Modules/ScreenSettings.h"
#include "Modules/SettingsValues.h"

namespace {
const QString kModulePOIMapTableName = QStringLiteral("TableName");
const QString kModulePOIMapMainPageSettings = QStringLiteral("MainPageSettings");
}

ModulePOIMap::ModulePOIMap() = default;
ModulePOIMap::~ModulePOIMap() = default;

QString ModulePOIMap::pageAtIndex(qint32) const
{
    return m_genericPOIMap ? m_genericPOIMap->pageMain() : QString();
}

QVariantMap ModulePOIMap::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    ScreenSettings::put(dictionary, kModulePOIMapMainPageSettings, m_genericPOIMap ? m_genericPOIMap->settings() : QVariantMap(),
                        m_readPageSettings);
    if (!tableName().isNull())
        dictionary.insert(kModulePOIMapTableName, tableName());
    return dictionary;
}

void ModulePOIMap::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_carried = carriedSettings(settings, {kModulePOIMapTableName, kModulePOIMapMainPageSettings});
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());
    if (settings.contains(kModulePOIMapTableName))
        setTableName(SettingsValues::text(settings, kModulePOIMapTableName));
    m_genericPOIMap = MyGenericPOIMap::make(this);
    m_readPageSettings = SettingsValues::dictionary(settings, kModulePOIMapMainPageSettings);
    if (m_readPageSettings)
        m_genericPOIMap->setSettings(*m_readPageSettings);
}

void ModulePOIMap::restartDataManager()
{
    if (m_genericPOIMap)
        m_genericPOIMap->startDataManager();
}

void ModulePOIMap::applyTheme(const QVariantMap& theme)
{
    if (m_genericPOIMap)
        m_genericPOIMap->applyTheme(theme);
    setTheme(theme);
}
