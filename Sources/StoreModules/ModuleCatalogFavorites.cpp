/*
 * Runs a catalog favourites module with two screens: a list on the main page and a record page on
 * the detail page. Each setSettings call reads the base settings, fixes both page identifiers and
 * the cell class, takes the table name, builds both screens anew, and hands each screen its own
 * sub-dictionary when one is a map. settings() writes the entries kept by carriedSettings, then
 * the base keys over them, then each screen's settings, or what was read for that screen when the
 * screen gives an empty map. Themes go to both screens before the module stores them.
 */
#include "StoreModules/ModuleCatalogFavorites.h"

#include "Modules/CarriedSettings.h"
#include "StoreModules/MyGenericCatalogFavorites.h"
#include "StoreModules/MyGenericCatalogRecordRecipe.h"

namespace {
namespace modulecatalogfavorites {

const QString kListSettings = QStringLiteral("ListSettings");
const QString kDetailSettings = QStringLiteral("DetailSettings");
const QString kTableName = QStringLiteral("TableName");
const QString kListRecordCellClass = QStringLiteral("ListRecordCellClass");

// Gives the value under the key only when it is a map, so a screen never receives anything else;
// for example {"ListSettings": "x"} or a missing key gives nullopt.
std::optional<QVariantMap> dictionaryUnder(const QVariantMap& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    return value.typeId() == QMetaType::QVariantMap ? std::optional<QVariantMap>(value.toMap()) : std::nullopt;
}

} // namespace modulecatalogfavorites
} // namespace

ModuleCatalogFavorites::ModuleCatalogFavorites() = default;
ModuleCatalogFavorites::~ModuleCatalogFavorites() = default;

QString ModuleCatalogFavorites::pageAtIndex(qint32 index) const
{
    // Index 0 is the list and 1 the record page, matching numberOfPages() of 2; any other index,
    // negative included, gives an empty string, as does a screen not yet built.
    if (index == 0)
        return m_genericList ? m_genericList->pageMain() : QString();
    if (index == 1)
        return m_genericDetail ? m_genericDetail->pageMain() : QString();
    return {};
}

void ModuleCatalogFavorites::setPageTemplate(const QString& pageIdentifier)
{
    // Only the identifier changes here; the existing screens get the current theme again and the
    // list is refreshed, but neither screen is rebuilt.
    setMainPageIdentifier(pageIdentifier);
    applyTheme(theme());
    refresh();
}

void ModuleCatalogFavorites::refresh()
{
    if (m_genericList)
        m_genericList->refresh();
}

void ModuleCatalogFavorites::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    // Keeps what carriedSettings leaves of the dictionary once the four keys this class writes
    // itself are named; settings() lays it down first, so every key written later wins over it.
    m_carried = carriedSettings(settings, {modulecatalogfavorites::kListSettings, modulecatalogfavorites::kDetailSettings, modulecatalogfavorites::kTableName, modulecatalogfavorites::kListRecordCellClass});
    // Set after the base reading, so the main page is always the default whatever the settings
    // named.
    setMainPageIdentifier(defaultPage());
    setDetailPageIdentifier(QStringLiteral("PageRecipesDetail"));
    // Without the key, the table name stays as it was before this call.
    if (settings.contains(modulecatalogfavorites::kTableName))
        setTableName(settings.value(modulecatalogfavorites::kTableName).toString());
    // The screens are made after the page identifiers are set, so a screen that reads them at
    // creation sees the fixed pages; screens from an earlier call are released here.
    m_genericList = MyGenericCatalogFavorites::make(this);
    m_genericDetail = MyGenericCatalogRecordRecipe::make(this);
    // Overwrites both a value given through the setter and any "ListRecordCellClass" in the
    // settings.
    m_listRecordCellClass = QStringLiteral("TableCellCatalogRecord_1");
    m_genericList->setCellClass(m_listRecordCellClass);
    m_readListSettings = modulecatalogfavorites::dictionaryUnder(settings, modulecatalogfavorites::kListSettings);
    m_readDetailSettings = modulecatalogfavorites::dictionaryUnder(settings, modulecatalogfavorites::kDetailSettings);
    if (m_readListSettings)
        m_genericList->setSettings(*m_readListSettings);
    if (m_readDetailSettings)
        m_genericDetail->setSettings(*m_readDetailSettings);
}

QVariantMap ModuleCatalogFavorites::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    // For example, an empty list map with {"A": 1} read earlier writes {"A": 1}; with nothing
    // read, no "ListSettings" key is written.
    const QVariantMap list = m_genericList ? m_genericList->settings() : QVariantMap();
    if (!list.isEmpty())
        dictionary.insert(modulecatalogfavorites::kListSettings, list);
    else if (m_readListSettings)
        dictionary.insert(modulecatalogfavorites::kListSettings, *m_readListSettings);
    const QVariantMap detail = m_genericDetail ? m_genericDetail->settings() : QVariantMap();
    if (!detail.isEmpty())
        dictionary.insert(modulecatalogfavorites::kDetailSettings, detail);
    else if (m_readDetailSettings)
        dictionary.insert(modulecatalogfavorites::kDetailSettings, *m_readDetailSettings);
    // A null table name leaves the key out; an empty but non-null name is written.
    if (!tableName().isNull())
        dictionary.insert(modulecatalogfavorites::kTableName, tableName());
    if (!m_listRecordCellClass.isNull())
        dictionary.insert(modulecatalogfavorites::kListRecordCellClass, m_listRecordCellClass);
    return dictionary;
}

void ModuleCatalogFavorites::applyTheme(const QVariantMap& theme)
{
    if (m_genericList)
        m_genericList->applyTheme(theme);
    if (m_genericDetail)
        m_genericDetail->applyTheme(theme);
    setTheme(theme);
}
