/*
 * Loads and saves a places-of-interest module's dictionary and builds its two screens: a list
 * screen made through its factory and a detail screen initialised with the module. Every other
 * method checks the screen pointers first, so each does nothing until setSettings has run.
 * settings() starts from the carried keys and lets the base keys, the list page's settings, the
 * cell class and the table name overwrite them in that order.
 */
#include "Modules/ModulePOIList.h"

#include "Modules/CarriedSettings.h"
#include "Modules/MyGenericPOIList.h"
#include "Modules/MyGenericPOIListDetail.h"
#include "Modules/ScreenSettings.h"
#include "Modules/SettingsValues.h"

namespace {
namespace modulepoilist {
const QString kTableName = QStringLiteral("TableName");
const QString kMainPageSettings = QStringLiteral("MainPageSettings");
const QString kCellClass = QStringLiteral("CellClass");
} // namespace modulepoilist
}

ModulePOIList::ModulePOIList() = default;
ModulePOIList::~ModulePOIList() = default;

QString ModulePOIList::pageAtIndex(qint32 index) const
{
    // An index other than 0 or 1, or any index before setSettings, gives an empty identifier.
    if (index == 0 && m_genericPOIList)
        return m_genericPOIList->pageMain();
    if (index == 1 && m_genericPOIListDetail)
        return m_genericPOIListDetail->pageMain();
    return {};
}

QVariantMap ModulePOIList::settings() const
{
    // Carried keys go in first so that any key written after them replaces a carried value of the
    // same name.
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    // The read copy goes along with the live list settings, which are an empty map while no list
    // exists.
    ScreenSettings::put(dictionary, modulepoilist::kMainPageSettings, m_genericPOIList ? m_genericPOIList->settings() : QVariantMap(),
                        m_readPageSettings);
    // A null cell class or table name leaves its key out of the dictionary.
    if (!cellClass().isNull())
        dictionary.insert(modulepoilist::kCellClass, cellClass());
    if (!tableName().isNull())
        dictionary.insert(modulepoilist::kTableName, tableName());
    return dictionary;
}

void ModulePOIList::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    // Every key other than these three that this kind reads is kept for settings() to write back
    // unchanged.
    m_carried = carriedSettings(settings, {modulepoilist::kTableName, modulepoilist::kMainPageSettings, modulepoilist::kCellClass});
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());
    const QString cell = SettingsValues::text(settings, modulepoilist::kCellClass);
    // An absent or null cell class falls back to the first POI list cell style; the base setter is
    // called because the list for this load is not made yet.
    OneModule::setCellClass(cell.isNull() ? QStringLiteral("TableCellPOIList_1") : cell);
    // The table name changes only when the key is present, so a dictionary without it keeps the
    // current name.
    if (settings.contains(modulepoilist::kTableName))
        setTableName(SettingsValues::text(settings, modulepoilist::kTableName));
    // Both screens are made anew on every load, replacing any from an earlier call.
    m_genericPOIList = MyGenericPOIList::make(this);
    m_genericPOIListDetail = std::make_unique<MyGenericPOIListDetail>();
    m_genericPOIListDetail->initWithModule(this);
    // Kept as read, or empty when the key is absent, so settings() has it to fall back on.
    m_readPageSettings = SettingsValues::dictionary(settings, modulepoilist::kMainPageSettings);
    if (m_readPageSettings)
        m_genericPOIList->setSettings(*m_readPageSettings);
}

void ModulePOIList::setCellClass(const QString& cellClass)
{
    OneModule::setCellClass(cellClass);
    // Before setSettings only the module stores the style; the list gets it once it exists.
    if (m_genericPOIList)
        m_genericPOIList->setCellClass(cellClass);
}

void ModulePOIList::restartDataManager()
{
    if (m_genericPOIList)
        m_genericPOIList->startDataManager();
}

void ModulePOIList::applyTheme(const QVariantMap& theme)
{
    if (m_genericPOIList)
        m_genericPOIList->applyTheme(theme);
    if (m_genericPOIListDetail)
        m_genericPOIListDetail->applyTheme(theme);
    // The screens are themed first, then the module records the theme.
    setTheme(theme);
}
