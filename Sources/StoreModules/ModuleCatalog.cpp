/*
 * Runs the catalog module. It reads and writes its settings, builds the four list and grid screens
 * and a record page chosen by the table's type, keeps each screen's cell style, and maps page
 * indices onto those screens. setSettings makes every screen; the other methods skip screens that
 * are not yet made. restartDataManager rebuilds the record page only when the table's type
 * changes. When writing, settings falls back to what was read for any screen that reports no
 * settings.
 */
#include "StoreModules/ModuleCatalog.h"

#include "BackOffice/LocalDBManager.h"
#include "Modules/CarriedSettings.h"
#include "StoreModules/MyGenericCatalogCategoriesGrid.h"
#include "StoreModules/MyGenericCatalogCategoriesList.h"
#include "StoreModules/MyGenericCatalogRecordGrid.h"
#include "StoreModules/MyGenericCatalogRecordList.h"
#include "StoreModules/MyGenericCatalogRecordRecipe.h"
#include "StoreModules/MyGenericCatalogRecordStore.h"

namespace {
namespace modulecatalog {

// Keys read by setSettings and written back by settings.
const QString kCategoriesSettings = QStringLiteral("CategoriesSettings");
const QString kListSettings = QStringLiteral("ListSettings");
const QString kDetailSettings = QStringLiteral("DetailSettings");
const QString kTableName = QStringLiteral("TableName");
const QString kGridCategoryCellClass = QStringLiteral("GridCategoryCellClass");
const QString kListCategoryCellClass = QStringLiteral("ListCategoryCellClass");
const QString kGridRecordCellClass = QStringLiteral("GridRecordCellClass");
const QString kListRecordCellClass = QStringLiteral("ListRecordCellClass");
const QString kSlideRecordClass = QStringLiteral("SlideRecordClass");
// Page template identifiers; the categories level defaults to grid and the records level to list.
const QString kGrid = QStringLiteral("PageGenericGrid");
const QString kList = QStringLiteral("PageGenericList");

// Only a value stored as a map counts; a missing key or a value of another type gives nullopt, so
// settings later knows that nothing was read.
std::optional<QVariantMap> dictionaryUnder(const QVariantMap& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    return value.typeId() == QMetaType::QVariantMap ? std::optional<QVariantMap>(value.toMap()) : std::nullopt;
}

// A missing key or a non-string value takes the fallback; an empty string stored as a string is
// kept.
QString textUnder(const QVariantMap& settings, const QString& key, const QString& fallback)
{
    const QVariant value = settings.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : fallback;
}

// A screen's settings, or those read while its page is missing.
void putScreenSettings(QVariantMap& dictionary, const QString& key, const QVariantMap& screen, const std::optional<QVariantMap>& read)
{
    // An empty dictionary from the screen counts as none, so what was read wins; with neither, the
    // key keeps whatever the dictionary already held.
    if (!screen.isEmpty())
        dictionary.insert(key, screen);
    else if (read)
        dictionary.insert(key, *read);
}

void putWhenSet(QVariantMap& dictionary, const QString& key, const QString& value)
{
    // A null string is skipped; an empty but non-null one is still written.
    if (!value.isNull())
        dictionary.insert(key, value);
}

} // namespace modulecatalog
} // namespace

ModuleCatalog::ModuleCatalog() = default;
ModuleCatalog::~ModuleCatalog() = default;

QString ModuleCatalog::detailPageForType(const QString& type)
{
    if (type == QLatin1String("Recipe"))
        return QStringLiteral("PageCatalogRecordRecipe");
    if (type == QLatin1String("Store"))
        return QStringLiteral("PageCatalogRecordStore");
    return QStringLiteral("PageCatalogRecord");
}

QString ModuleCatalog::tableType() const
{
    // Looked up by name on each call; a missing table gives a null string, which
    // restartDataManager treats as never matching.
    const LocalDBTablePtr table = LocalDBManager::sharedManager().tableWithName(tableName());
    return table ? table->type() : QString();
}

bool ModuleCatalog::catalogHasCategory() const
{
    const LocalDBTablePtr table = LocalDBManager::sharedManager().tableWithName(tableName());
    return table && table->catalogHasCategory();
}

qint32 ModuleCatalog::numberOfPages() const
{
    // The categories page is counted only while the table has a top-level category.
    return catalogHasCategory() ? 3 : 2;
}

QString ModuleCatalog::pageAtIndex(qint32 index) const
{
    // Each level's page identifier picks its grid screen; any identifier other than the grid one
    // picks the list.
    const MyGenericView* categories = mainPageIdentifier() == modulecatalog::kGrid
                                          ? static_cast<const MyGenericView*>(m_genericCategoriesGrid.get())
                                          : m_genericCategoriesList.get();
    const MyGenericView* records = secondPageIdentifier() == modulecatalog::kGrid ? static_cast<const MyGenericView*>(m_genericRecordGrid.get())
                                                                  : m_genericRecordList.get();
    const MyGenericView* pages[3] = {categories, records, m_genericRecord.get()};
    // Without a category at the top the records come first.
    const qint32 first = catalogHasCategory() ? 0 : 1;
    if (index < 0 || index > 2)
        return {};
    // min caps the shifted index at the record page. Without categories (first = 1), index 0 gives
    // pages[1], and both index 1 and index 2 give pages[2].
    const MyGenericView* page = pages[std::min(index + first, 2)];
    // A screen that is not yet made gives an empty identifier.
    return page ? page->pageMain() : QString();
}

void ModuleCatalog::setPageTemplate(const QString& pageIdentifier)
{
    setMainPageIdentifier(pageIdentifier);
    // The current theme is passed again to every screen before refresh reloads them.
    applyTheme(theme());
    refresh();
}

void ModuleCatalog::setPageTemplateSecond(const QString& pageIdentifier)
{
    setSecondPageIdentifier(pageIdentifier);
    applyTheme(theme());
    refresh();
}

void ModuleCatalog::refresh()
{
    // Styles are pushed before the refreshes so that each control picks up a style set through the
    // setters.
    if (m_genericCategoriesList)
        m_genericCategoriesList->setCellClass(m_listCategoryCellClass);
    if (m_genericRecordList)
        m_genericRecordList->setCellClass(m_listRecordCellClass);
    if (m_genericCategoriesGrid)
        m_genericCategoriesGrid->setGridClass(m_gridCategoryCellClass);
    if (m_genericRecordGrid)
        m_genericRecordGrid->setGridClass(m_gridRecordCellClass);
    for (MyGenericView* screen : std::initializer_list<MyGenericView*>{
             m_genericCategoriesGrid.get(), m_genericRecordGrid.get(), m_genericCategoriesList.get(),
             m_genericRecordList.get(), m_genericRecord.get()}) {
        if (screen)
            screen->refresh();
    }
}

void ModuleCatalog::buildDetailScreen(const QString& type)
{
    // Assigning m_genericRecord destroys the previous record page.
    setDetailPageIdentifier(detailPageForType(type));
    if (type == QLatin1String("Recipe"))
        m_genericRecord = MyGenericCatalogRecordRecipe::make(this);
    else if (type == QLatin1String("Store"))
        m_genericRecord = MyGenericCatalogRecordStore::make(this);
    else
        m_genericRecord = MyGenericCatalogRecord::make(this);
    // Recorded so that restartDataManager rebuilds only on a change; a null type is stored when
    // there is no table.
    m_previousTableType = type;
}

void ModuleCatalog::restartDataManager()
{
    const QString type = tableType();
    // No table, or a table without a type, never matches: the page is built again.
    if (!type.isNull() && type == m_previousTableType)
        return;
    buildDetailScreen(type);
    // The page is new, so the detail settings read earlier and the theme are applied to it again.
    if (!m_detailViewSettings.isEmpty())
        m_genericRecord->setSettings(m_detailViewSettings);
    m_genericRecord->applyTheme(theme());
}

void ModuleCatalog::catalogsReplaced()
{
    // Falls back to the name the settings gave only when the current table is gone; the record
    // page then follows that table's type.
    if (!LocalDBManager::sharedManager().tableWithName(tableName()))
        setTableName(m_namedTable);
    restartDataManager();
}

void ModuleCatalog::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_carried = carriedSettings(settings, {modulecatalog::kCategoriesSettings, modulecatalog::kListSettings, modulecatalog::kDetailSettings, modulecatalog::kTableName,
                                           modulecatalog::kGridCategoryCellClass, modulecatalog::kListCategoryCellClass, modulecatalog::kGridRecordCellClass,
                                           modulecatalog::kListRecordCellClass, modulecatalog::kSlideRecordClass});
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(modulecatalog::kGrid);
    if (secondPageIdentifier().isEmpty())
        setSecondPageIdentifier(modulecatalog::kList);
    // setTableName runs only when the key is present, but m_namedTable is always overwritten and
    // becomes a null string when the key is absent, which settings then skips.
    if (settings.contains(modulecatalog::kTableName))
        setTableName(settings.value(modulecatalog::kTableName).toString());
    m_namedTable = settings.value(modulecatalog::kTableName).toString();

    // Each call makes every screen anew and drops the previous ones with their state.
    m_genericCategoriesGrid = MyGenericCatalogCategoriesGrid::make(this);
    m_genericCategoriesList = MyGenericCatalogCategoriesList::make(this);
    m_genericRecordGrid = MyGenericCatalogRecordGrid::make(this);
    m_genericRecordList = MyGenericCatalogRecordList::make(this);
    buildDetailScreen(tableType());

    m_gridCategoryCellClass = modulecatalog::textUnder(settings, modulecatalog::kGridCategoryCellClass, QStringLiteral("GridCellCatalogCategory_1"));
    m_listCategoryCellClass = modulecatalog::textUnder(settings, modulecatalog::kListCategoryCellClass, QStringLiteral("TableCellCatalogCategory_1"));
    m_gridRecordCellClass = modulecatalog::textUnder(settings, modulecatalog::kGridRecordCellClass, QStringLiteral("GridCellCatalogRecord_1"));
    m_listRecordCellClass = modulecatalog::textUnder(settings, modulecatalog::kListRecordCellClass, QStringLiteral("TableCellCatalogRecord_1"));
    // The slide class falls back to its own key name.
    m_slideRecordClass = modulecatalog::textUnder(settings, modulecatalog::kSlideRecordClass, modulecatalog::kSlideRecordClass);

    // The new screens get their styles now, and again at every refresh.
    m_genericCategoriesGrid->setGridClass(m_gridCategoryCellClass);
    m_genericRecordGrid->setGridClass(m_gridRecordCellClass);
    m_genericCategoriesList->setCellClass(m_listCategoryCellClass);
    m_genericRecordList->setCellClass(m_listRecordCellClass);

    // Categories settings go only to the categories grid and list settings only to the record
    // list; the categories list and the record grid get none.
    m_readCategoriesSettings = modulecatalog::dictionaryUnder(settings, modulecatalog::kCategoriesSettings);
    m_readListSettings = modulecatalog::dictionaryUnder(settings, modulecatalog::kListSettings);
    m_readDetailSettings = modulecatalog::dictionaryUnder(settings, modulecatalog::kDetailSettings);
    // A screen without settings keeps its page as the template made it.
    if (m_readCategoriesSettings)
        m_genericCategoriesGrid->setSettings(*m_readCategoriesSettings);
    if (m_readListSettings)
        m_genericRecordList->setSettings(*m_readListSettings);
    // Kept so that restartDataManager can apply them again to a rebuilt record page.
    m_detailViewSettings = m_readDetailSettings.value_or(QVariantMap());
    if (m_readDetailSettings)
        m_genericRecord->setSettings(m_detailViewSettings);
    refresh();
}

QVariantMap ModuleCatalog::settings() const
{
    // The carried values come first; the base module's settings overwrite any keys they share.
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    modulecatalog::putScreenSettings(dictionary, modulecatalog::kCategoriesSettings,
                      m_genericCategoriesGrid ? m_genericCategoriesGrid->settings() : QVariantMap(), m_readCategoriesSettings);
    modulecatalog::putScreenSettings(dictionary, modulecatalog::kListSettings, m_genericRecordList ? m_genericRecordList->settings() : QVariantMap(),
                      m_readListSettings);
    modulecatalog::putScreenSettings(dictionary, modulecatalog::kDetailSettings, m_genericRecord ? m_genericRecord->settings() : QVariantMap(),
                      m_readDetailSettings);
    modulecatalog::putWhenSet(dictionary, modulecatalog::kTableName,
                              LocalDBManager::sharedManager().notRead() ? m_namedTable : tableName());
    modulecatalog::putWhenSet(dictionary, modulecatalog::kGridCategoryCellClass, m_gridCategoryCellClass);
    modulecatalog::putWhenSet(dictionary, modulecatalog::kListCategoryCellClass, m_listCategoryCellClass);
    modulecatalog::putWhenSet(dictionary, modulecatalog::kGridRecordCellClass, m_gridRecordCellClass);
    modulecatalog::putWhenSet(dictionary, modulecatalog::kListRecordCellClass, m_listRecordCellClass);
    modulecatalog::putWhenSet(dictionary, modulecatalog::kSlideRecordClass, m_slideRecordClass);

    // The record page identifier is brought up to date only after the
    // dictionary is made, so it is the next writing that carries it, and
    // here a table of the published app's own type keeps a page of its own.
    // The record page itself is not rebuilt.
    const QString type = tableType();
    // The "RedoVodaravi" type maps to its own page only here; buildDetailScreen would give it the
    // generic page.
    const QString detail = type == QLatin1String("RedoVodaravi") ? QStringLiteral("PageCatalogRecordRedoVodaravi")
                                                                 : detailPageForType(type);
    const_cast<ModuleCatalog*>(this)->setDetailPageIdentifier(detail);
    return dictionary;
}

void ModuleCatalog::applyTheme(const QVariantMap& theme)
{
    // Screens are themed first, then setTheme stores the theme on the module.
    for (MyGenericView* screen : std::initializer_list<MyGenericView*>{
             m_genericCategoriesGrid.get(), m_genericCategoriesList.get(), m_genericRecordGrid.get(),
             m_genericRecordList.get(), m_genericRecord.get()}) {
        if (screen)
            screen->applyTheme(theme);
    }
    setTheme(theme);
}
