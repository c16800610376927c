/*
 * Holds a shop module's settings and the six screens that show them: the categories grid and list,
 * the products grid, list and list with header, and the product page. setSettings must come first.
 * It defaults the page identifiers, remakes every screen, hands each screen its part of the
 * settings, reads the colour groups and then refreshes. Until then, refresh does nothing.
 * settings() rebuilds a dictionary from what was carried over from the file, the base module's
 * settings and this module's fields. The main and second page identifiers choose which screens
 * serve the shop's pages, and pageAtIndex turns a page position into that screen's page.
 */
#include "StoreModules/StoreModuleBase.h"

#include "Extensions/ColorExtensions.h"
#include "Canvas/WidgetKeys.h"
#include "Modules/CarriedSettings.h"
#include "Modules/ScreenSettings.h"
#include "Modules/SettingsValues.h"
#include "StoreModules/MyGenericStoreCategoriesGrid.h"
#include "StoreModules/MyGenericStoreCategoriesList.h"
#include "StoreModules/MyGenericStoreListWithHeader.h"
#include "StoreModules/MyGenericStoreProduct.h"
#include "StoreModules/MyGenericStoreRecordGrid.h"
#include "StoreModules/MyGenericStoreRecordList.h"

namespace {
namespace storemodulebase {

// These keys are written by settings() and read by setSettings. The cell groups and the product
// page group are nested dictionaries.
const QString kListSettings = QStringLiteral("ListSettings");
const QString kDetailSettings = QStringLiteral("DetailSettings");
const QString kCurrencyCode = QStringLiteral("CurrencyCode");
const QString kGridCategoryCellClass = QStringLiteral("GridCategoryCellClass");
const QString kListCategoryCellClass = QStringLiteral("ListCategoryCellClass");
const QString kGridRecordCellClass = QStringLiteral("GridRecordCellClass");
const QString kListRecordCellClass = QStringLiteral("ListRecordCellClass");
const QString kSlideRecordClass = QStringLiteral("SlideRecordClass");
const QString kCategoriesSettings = QStringLiteral("CategoriesSettings");
const QString kProductsSettings = QStringLiteral("ProductsSettings");
const QString kStoreProductSettings = QStringLiteral("StoreProductSettings");
const QString kPageBGColor = QStringLiteral("PageBGColor");
const QString kCellTextColor = QStringLiteral("CellTextColor");
const QString kCellBGColor = QStringLiteral("CellBGColor");
const QString kCellOverlayWhite = QStringLiteral("CellOverlayWhite");
const QString kCellOverlayAlpha = QStringLiteral("CellOverlayAlpha");
const QString kBackgroundColor = QStringLiteral("BackgroundColor");
const QString kTextColor = QStringLiteral("TextColor");
const QString kImageColor = QStringLiteral("ImageColor");
const QString kStoreButtonTextColor = QStringLiteral("StoreButtonTextColor");
const QString kStoreButtonBGColor = QStringLiteral("StoreButtonBGColor");

// Page identifiers that the main and second page identifiers are compared with when choosing a
// screen.
const QString kGrid = QStringLiteral("PageGenericGrid");
const QString kList = QStringLiteral("PageGenericList");
const QString kListWithHeader = QStringLiteral("PageStoreListWithHeader");

// The shop's tiles and rows have one style each, whatever a file says.
const QString kGridCellStore = QStringLiteral("GridCellStore_1");
const QString kTableCellStore = QStringLiteral("TableCellStore_1");

// The keys this module reads itself. Together with ownKeys(), they are passed to carriedSettings
// when the file is read.
const QStringList& sharedKeys()
{
    static const QStringList keys{kListSettings,        kDetailSettings,       kCurrencyCode,
                                  kGridCategoryCellClass, kListCategoryCellClass, kGridRecordCellClass,
                                  kListRecordCellClass, kSlideRecordClass,     kCategoriesSettings,
                                  kProductsSettings,    kStoreProductSettings, kStoreButtonTextColor,
                                  kStoreButtonBGColor};
    return keys;
}

// A null string is skipped, but an empty one is written.
void putText(QVariantMap& dictionary, const QString& key, const QString& text)
{
    if (!text.isNull())
        dictionary.insert(key, text);
}

// An invalid colour writes nothing, so an unset colour is absent from the file rather than written
// as a value.
void putHexColor(QVariantMap& dictionary, const QString& key, const QColor& color)
{
    if (color.isValid())
        dictionary.insert(key, ColorExtensions::hexStringFromColor(color));
}

// The cell styling both the categories and the products group hold.
struct CellStyle {
    // Holds values by copy so settings() can build a group from either the categories fields or
    // the products fields.
    QColor page;
    QColor text;
    QColor background;
    qint32 overlayWhite;
    qint32 overlayAlpha;
};

// Holds references so that one readCellGroup call fills the members of either group in place.
struct CellStyleFields {
    QColor& page;
    QColor& text;
    QColor& background;
    qint32& overlayWhite;
    qint32& overlayAlpha;
};

// Colours when set, overlay values always.
QVariantMap cellGroup(const CellStyle& style)
{
    QVariantMap group;
    putHexColor(group, kPageBGColor, style.page);
    putHexColor(group, kCellTextColor, style.text);
    putHexColor(group, kCellBGColor, style.background);
    // The overlay values are written through WidgetKeys::integer, like other integer settings.
    group.insert(kCellOverlayWhite, WidgetKeys::integer(style.overlayWhite));
    group.insert(kCellOverlayAlpha, WidgetKeys::integer(style.overlayAlpha));
    return group;
}

// Each key with its default when absent: white pages and cells, black text, a grey-0 overlay at 122.
void readCellGroup(const QVariantMap& group, CellStyleFields fields)
{
    fields.page = SettingsValues::color(group, kPageBGColor, Qt::white);
    fields.text = SettingsValues::color(group, kCellTextColor, Qt::black);
    fields.background = SettingsValues::color(group, kCellBGColor, Qt::white);
    fields.overlayWhite = SettingsValues::integer(group, kCellOverlayWhite, 0);
    fields.overlayAlpha = SettingsValues::integer(group, kCellOverlayAlpha, 122);
}

} // namespace storemodulebase
}

StoreModuleBase::StoreModuleBase() = default;

// The screens go before the module they point back to.
StoreModuleBase::~StoreModuleBase() = default;

// A code that was not read, or was empty, shows as "USD". For example, an empty m_currencyCode
// gives "USD" and "EUR" gives "EUR".
QString StoreModuleBase::currencyCode() const
{
    return m_currencyCode.isEmpty() ? QStringLiteral("USD") : m_currencyCode;
}

QVariantMap StoreModuleBase::group(const QVariantMap& settings, const QString& key)
{
    // A missing group gives an empty map, so readCellGroup then gives every default.
    return SettingsValues::dictionary(settings, key).value_or(QVariantMap());
}

void StoreModuleBase::putColor(QVariantMap& dictionary, const QString& key, const QColor& color)
{
    storemodulebase::putHexColor(dictionary, key, color);
}

MyGenericView* StoreModuleBase::productScreen() const
{
    // This is null until the first setSettings creates the screens.
    return m_genericRecord.get();
}

// The main page identifier chooses the screen: "PageGenericGrid" gives the categories grid,
// "PageGenericList" gives the categories list, and any other identifier falls back to the product
// page.
MyGenericView* StoreModuleBase::categoriesScreen() const
{
    if (mainPageIdentifier() == storemodulebase::kGrid)
        return m_genericCategoriesGrid.get();
    if (mainPageIdentifier() == storemodulebase::kList)
        return m_genericCategoriesList.get();
    return productScreen();
}

// Same idea for the second page identifier, with "PageStoreListWithHeader" adding the
// list-with-header screen. An unknown identifier gives the product page.
MyGenericView* StoreModuleBase::productsScreen() const
{
    if (secondPageIdentifier() == storemodulebase::kGrid)
        return m_genericRecordGrid.get();
    if (secondPageIdentifier() == storemodulebase::kList)
        return m_genericRecordList.get();
    if (secondPageIdentifier() == storemodulebase::kListWithHeader)
        return m_genericRecordListWithHeader.get();
    return productScreen();
}

// With categories, index 0 gives the categories screen, 1 the products screen and 2 the product
// page. Without categories, index 0 gives the products screen, and both 1 and 2 give the product
// page. Any other index, or a missing screen, gives an empty string.
QString StoreModuleBase::pageAtIndex(qint32 index) const
{
    const bool categories = storeHasCategory();
    const MyGenericView* screen = nullptr;
    if (index == 0)
        screen = categories ? categoriesScreen() : productsScreen();
    else if (index == 1)
        screen = categories ? productsScreen() : productScreen();
    else if (index == 2)
        screen = productScreen();
    return screen ? screen->pageMain() : QString();
}

// Each call replaces all six screens and releases the previous ones. Every screen is given this
// module, which it reads back through module().
void StoreModuleBase::createScreens()
{
    m_genericCategoriesGrid = MyGenericStoreCategoriesGrid::make(this);
    m_genericCategoriesList = MyGenericStoreCategoriesList::make(this);
    m_genericRecordGrid = MyGenericStoreRecordGrid::make(this);
    m_genericRecordList = MyGenericStoreRecordList::make(this);
    m_genericRecordListWithHeader = MyGenericStoreListWithHeader::make(this);
    m_genericRecord = MyGenericStoreProduct::make(this);
}

QList<MyGenericView*> StoreModuleBase::screens() const
{
    // The order is grid, list, product grid, product list, list with header, product page. All
    // entries are null before the first setSettings.
    return {m_genericCategoriesGrid.get(), m_genericCategoriesList.get(), m_genericRecordGrid.get(),
            m_genericRecordList.get(),     m_genericRecordListWithHeader.get(), m_genericRecord.get()};
}

QVariantMap StoreModuleBase::settings() const
{
    // The carried entries go first. The base module's settings then overwrite any matching keys,
    // and the keys written below overwrite both.
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    // A screen whose page could not be made (no project open) gives no
    // settings; the ones read are then written back, not lost.
    ScreenSettings::put(dictionary, storemodulebase::kListSettings, m_genericRecordList ? m_genericRecordList->settings() : QVariantMap(),
                        m_readListSettings);
    ScreenSettings::put(dictionary, storemodulebase::kDetailSettings, m_genericRecord ? m_genericRecord->settings() : QVariantMap(),
                        m_detailViewSettings);
    // The stored code is written, not the "USD" fallback, so a file without a code stays without
    // one.
    storemodulebase::putText(dictionary, storemodulebase::kCurrencyCode, m_currencyCode);
    storemodulebase::putText(dictionary, storemodulebase::kGridCategoryCellClass, m_gridCategoryCellClass);
    storemodulebase::putText(dictionary, storemodulebase::kListCategoryCellClass, m_listCategoryCellClass);
    storemodulebase::putText(dictionary, storemodulebase::kGridRecordCellClass, m_gridRecordCellClass);
    storemodulebase::putText(dictionary, storemodulebase::kListRecordCellClass, m_listRecordCellClass);
    storemodulebase::putText(dictionary, storemodulebase::kSlideRecordClass, m_slideRecordClass);

    // The categories group alone: the categories grid's page settings, which
    // it was given from this group, are not written.
    dictionary.insert(storemodulebase::kCategoriesSettings, storemodulebase::cellGroup({m_categoriesPageBGColor, m_categoriesCellTextColor,
                                                      m_categoriesCellBGColor, m_categoriesCellOverlayWhite,
                                                      m_categoriesCellOverlayAlpha}));
    dictionary.insert(storemodulebase::kProductsSettings, storemodulebase::cellGroup({m_productsPageBGColor, m_productsCellTextColor, m_productsCellBGColor,
                                                    m_productsCellOverlayWhite, m_productsCellOverlayAlpha}));

    // These colours are written only when valid. After setSettings, they hold the file's values or
    // the white, black and white defaults.
    QVariantMap productPage;
    putColor(productPage, storemodulebase::kBackgroundColor, m_backgroundColor);
    putColor(productPage, storemodulebase::kTextColor, m_textColor);
    putColor(productPage, storemodulebase::kImageColor, m_imageColor);
    dictionary.insert(storemodulebase::kStoreProductSettings, productPage);

    putColor(dictionary, storemodulebase::kStoreButtonTextColor, m_storeButtonTextColor);
    putColor(dictionary, storemodulebase::kStoreButtonBGColor, m_storeButtonBGColor);
    // The subclass writes last, so its keys win on a clash.
    writeOwnSettings(dictionary);
    return dictionary;
}

void StoreModuleBase::setSettings(const QVariantMap& settings)
{
    // The base module reads its part before the page identifiers are checked and defaulted below.
    OneModule::setSettings(settings);
    m_carried = carriedSettings(settings, storemodulebase::sharedKeys() + ownKeys());
    // An empty identifier gets a default: the categories grid for the main page and the list for
    // the second page.
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(storemodulebase::kGrid);
    if (secondPageIdentifier().isEmpty())
        setSecondPageIdentifier(storemodulebase::kList);

    // The screens are made after the identifiers are set and before the lines below, which use
    // them without null checks.
    createScreens();

    m_currencyCode = SettingsValues::text(settings, storemodulebase::kCurrencyCode);
    // The file's cell classes are ignored: both grids use "GridCellStore_1" and both lists use
    // "TableCellStore_1".
    m_gridCategoryCellClass = storemodulebase::kGridCellStore;
    m_gridRecordCellClass = storemodulebase::kGridCellStore;
    m_listCategoryCellClass = storemodulebase::kTableCellStore;
    m_listRecordCellClass = storemodulebase::kTableCellStore;
    m_slideRecordClass = SettingsValues::text(settings, storemodulebase::kSlideRecordClass);
    // When the file has no slide class, the key's own name is used as the class.
    if (m_slideRecordClass.isNull())
        m_slideRecordClass = storemodulebase::kSlideRecordClass;
    m_genericCategoriesGrid->setGridClass(m_gridCategoryCellClass);
    m_genericRecordGrid->setGridClass(m_gridRecordCellClass);
    m_genericCategoriesList->setCellClass(m_listCategoryCellClass);
    m_genericRecordList->setCellClass(m_listRecordCellClass);

    // The categories group feeds both the categories grid's page settings and the module's
    // categories colours read below.
    const QVariantMap categories = group(settings, storemodulebase::kCategoriesSettings);
    m_genericCategoriesGrid->setSettings(categories);
    // The read settings are kept as an optional so that settings() can write them back if the list
    // gives none.
    m_readListSettings = SettingsValues::dictionary(settings, storemodulebase::kListSettings);
    m_genericRecordList->setSettings(m_readListSettings.value_or(QVariantMap()));
    m_detailViewSettings = SettingsValues::dictionary(settings, storemodulebase::kDetailSettings);
    // The detail settings are kept for restartDataManager, which sets them on a new product
    // screen.
    m_genericRecord->setSettings(detailViewSettings());

    // Missing keys take the defaults given in readCellGroup, both here and for the products group.
    storemodulebase::readCellGroup(categories, {m_categoriesPageBGColor, m_categoriesCellTextColor, m_categoriesCellBGColor,
                               m_categoriesCellOverlayWhite, m_categoriesCellOverlayAlpha});
    storemodulebase::readCellGroup(group(settings, storemodulebase::kProductsSettings), {m_productsPageBGColor, m_productsCellTextColor,
                                                       m_productsCellBGColor, m_productsCellOverlayWhite,
                                                       m_productsCellOverlayAlpha});
    const QVariantMap productPage = group(settings, storemodulebase::kStoreProductSettings);
    // Without a product page group, the page is white, its text black and its image colour white.
    m_backgroundColor = SettingsValues::color(productPage, storemodulebase::kBackgroundColor, Qt::white);
    m_textColor = SettingsValues::color(productPage, storemodulebase::kTextColor, Qt::black);
    m_imageColor = SettingsValues::color(productPage, storemodulebase::kImageColor, Qt::white);
    // The order button colours are top-level keys, not part of the product page group.
    m_storeButtonTextColor = SettingsValues::color(settings, storemodulebase::kStoreButtonTextColor, Qt::black);
    m_storeButtonBGColor = SettingsValues::color(settings, storemodulebase::kStoreButtonBGColor, Qt::white);
    // The subclass reads after the base, and a single refresh follows once every screen has its
    // settings.
    readOwnSettings(settings);
    refresh();
}

void StoreModuleBase::setPageTemplate(const QString& pageIdentifier)
{
    setMainPageIdentifier(pageIdentifier);
    // The theme is applied to every screen again before they are refreshed.
    applyTheme(theme());
    refresh();
}

void StoreModuleBase::setPageTemplateSecond(const QString& pageIdentifier)
{
    setSecondPageIdentifier(pageIdentifier);
    applyTheme(theme());
    refresh();
}

void StoreModuleBase::refresh()
{
    // The first setSettings creates all six screens together, so this one check covers them all.
    if (!m_genericCategoriesGrid)
        return; // before the first reading of the settings
    // The styles are set again because a grid or list whose control was missing when the style was
    // first set would otherwise keep its default.
    m_genericCategoriesList->setCellClass(m_listCategoryCellClass);
    m_genericRecordList->setCellClass(m_listRecordCellClass);
    m_genericCategoriesGrid->setGridClass(m_gridCategoryCellClass);
    m_genericRecordGrid->setGridClass(m_gridRecordCellClass);
    // The screens are refreshed in this order, then refreshMoreScreens refreshes the module's
    // other screens.
    for (MyGenericView* screen :
         {static_cast<MyGenericView*>(m_genericCategoriesGrid.get()), static_cast<MyGenericView*>(m_genericRecordGrid.get()),
          static_cast<MyGenericView*>(m_genericCategoriesList.get()), static_cast<MyGenericView*>(m_genericRecordList.get()),
          static_cast<MyGenericView*>(m_genericRecordListWithHeader.get()), static_cast<MyGenericView*>(m_genericRecord.get())})
        screen->refresh();
    refreshMoreScreens();
}

void StoreModuleBase::restartDataManager()
{
    // Only the product page is replaced. make() refreshes the new screen, and then it gets the
    // stored detail settings and the module's theme.
    m_genericRecord = MyGenericStoreProduct::make(this);
    m_genericRecord->setSettings(detailViewSettings());
    m_genericRecord->applyTheme(theme());
}

void StoreModuleBase::applyTheme(const QVariantMap& theme)
{
    // Null screens are skipped, so a theme can arrive before the first setSettings. The module
    // stores the theme after the screens have it.
    for (MyGenericView* screen : screens()) {
        if (screen)
            screen->applyTheme(theme);
    }
    setTheme(theme);
}
