/*
 * Presents the project's local shop through the store module base, adding a tablet screen and two
 * product pages to the base screens. Categories, products and the revision come from the shared
 * LocalStore, so every ModuleStore sees the same shop. Presentation settings are read from
 * top-level keys and from the categories, products and product groups, with an image mode of 2 and
 * a white border colour when absent, and each of them is written back on every save. productScreen
 * picks a product page by the detail page identifier, falling back to the base.
 */
#include "StoreModules/ModuleStore.h"

#include "Canvas/WidgetKeys.h"
#include "Modules/SettingsValues.h"
#include "Store/LocalStore.h"
#include "StoreModules/MyGenericStoreProductFullscreen.h"
#include "StoreModules/MyGenericStoreProductHalfPage.h"
#include "StoreModules/MyGenericStore_Tablet.h"

namespace {
namespace modulestore {

const QString kLocationPicker = QStringLiteral("LocationPicker");
const QString kDefaultStoreType = QStringLiteral("DefaultStoreType");
const QString kDefaultStoreDelivery = QStringLiteral("DefaultStoreDelivery");
const QString kCategoriesSettings = QStringLiteral("CategoriesSettings");
const QString kProductsSettings = QStringLiteral("ProductsSettings");
const QString kStoreProductSettings = QStringLiteral("StoreProductSettings");
const QString kCellTextHidden = QStringLiteral("CellTextHidden");
const QString kImageMode = QStringLiteral("ImageMode");
const QString kStoreButtonBorderColor = QStringLiteral("StoreButtonBorderColor");
const QString kStoreButtonMarginBottom = QStringLiteral("StoreButtonMarginBottom");
const QString kStoreButtonMarginH = QStringLiteral("StoreButtonMarginH");
const QString kStoreButtonMarginV = QStringLiteral("StoreButtonMarginV");
const QString kStoreButtonBorder = QStringLiteral("StoreButtonBorder");
const QString kStoreButtonCorner = QStringLiteral("StoreButtonCorner");

// Adds the keys into the group the base wrote.
void addToGroup(QVariantMap& dictionary, const QString& group, std::initializer_list<std::pair<QString, qint32>> keys)
{
    // A group value that is not a map becomes an empty map here; keys already in the group are
    // replaced, others kept. For example {"ImageMode": 0, "X": 1} with ImageMode 2 gives
    // {"ImageMode": 2, "X": 1}.
    QVariantMap values = dictionary.value(group).toMap();
    for (const auto& [key, value] : keys)
        values.insert(key, WidgetKeys::integer(value));
    dictionary.insert(group, values);
} // namespace modulestore
} // namespace

}

ModuleStore::ModuleStore() = default;

ModuleStore::~ModuleStore() = default;

QStringList ModuleStore::ownKeys() const
{
    using namespace modulestore;
    return {kLocationPicker,          kDefaultStoreType,   kDefaultStoreDelivery, kStoreButtonBorderColor,
            kStoreButtonMarginBottom, kStoreButtonMarginH, kStoreButtonMarginV,   kStoreButtonBorder,
            kStoreButtonCorner};
}

void ModuleStore::readOwnSettings(const QVariantMap& settings)
{
    // Absent keys are read with the defaults passed here, and these match the field initialisers:
    // 2 for each image mode, white for the border colour.
    m_locationPicker = SettingsValues::integer(settings, modulestore::kLocationPicker);
    m_defaultStoreType = SettingsValues::integer(settings, modulestore::kDefaultStoreType);
    m_defaultStoreDelivery = SettingsValues::integer(settings, modulestore::kDefaultStoreDelivery);
    const QVariantMap categories = group(settings, modulestore::kCategoriesSettings);
    m_categoriesCellTextHidden = SettingsValues::integer(categories, modulestore::kCellTextHidden);
    m_categoriesImageMode = SettingsValues::integer(categories, modulestore::kImageMode, 2);
    m_productsImageMode = SettingsValues::integer(group(settings, modulestore::kProductsSettings), modulestore::kImageMode, 2);
    m_detailImageMode = SettingsValues::integer(group(settings, modulestore::kStoreProductSettings), modulestore::kImageMode, 2);
    m_storeButtonBorderColor = SettingsValues::color(settings, modulestore::kStoreButtonBorderColor, Qt::white);
    // Any non-zero value turns the border on; it is written back as 1 or 0, so a stored 5 comes
    // back as 1.
    m_storeButtonBorder = SettingsValues::integer(settings, modulestore::kStoreButtonBorder) != 0;
    m_storeButtonMarginBottom = SettingsValues::integer(settings, modulestore::kStoreButtonMarginBottom);
    m_storeButtonMarginH = SettingsValues::integer(settings, modulestore::kStoreButtonMarginH);
    m_storeButtonMarginV = SettingsValues::integer(settings, modulestore::kStoreButtonMarginV);
    m_storeButtonCorner = SettingsValues::integer(settings, modulestore::kStoreButtonCorner);
}

void ModuleStore::writeOwnSettings(QVariantMap& dictionary) const
{
    // Every key is written, including zero values, so a saved dictionary always holds the full
    // set.
    dictionary.insert(modulestore::kLocationPicker, WidgetKeys::integer(m_locationPicker));
    dictionary.insert(modulestore::kDefaultStoreDelivery, WidgetKeys::integer(m_defaultStoreDelivery));
    dictionary.insert(modulestore::kDefaultStoreType, WidgetKeys::integer(m_defaultStoreType));
    modulestore::addToGroup(dictionary, modulestore::kCategoriesSettings,
                            {{modulestore::kCellTextHidden, m_categoriesCellTextHidden},
                             {modulestore::kImageMode, m_categoriesImageMode}});
    modulestore::addToGroup(dictionary, modulestore::kProductsSettings, {{modulestore::kImageMode, m_productsImageMode}});
    modulestore::addToGroup(dictionary, modulestore::kStoreProductSettings, {{modulestore::kImageMode, m_detailImageMode}});
    putColor(dictionary, modulestore::kStoreButtonBorderColor, m_storeButtonBorderColor);
    dictionary.insert(modulestore::kStoreButtonMarginBottom, WidgetKeys::integer(m_storeButtonMarginBottom));
    dictionary.insert(modulestore::kStoreButtonMarginH, WidgetKeys::integer(m_storeButtonMarginH));
    dictionary.insert(modulestore::kStoreButtonMarginV, WidgetKeys::integer(m_storeButtonMarginV));
    dictionary.insert(modulestore::kStoreButtonBorder, WidgetKeys::integer(m_storeButtonBorder ? 1 : 0));
    dictionary.insert(modulestore::kStoreButtonCorner, WidgetKeys::integer(m_storeButtonCorner));
}

void ModuleStore::createScreens()
{
    // screens() lists the screens in this same order, so list order matches creation order.
    m_genericStore_Tablet = MyGenericStore_Tablet::make(this);
    StoreModuleBase::createScreens();
    m_genericRecordFullscreen = MyGenericStoreProductFullscreen::make(this);
    m_genericRecordHalfPage = MyGenericStoreProductHalfPage::make(this);
}

QList<MyGenericView*> ModuleStore::screens() const
{
    // Screens not yet created show up as null entries, so callers must check each one.
    return QList<MyGenericView*>{m_genericStore_Tablet.get()} + StoreModuleBase::screens()
        + QList<MyGenericView*>{m_genericRecordFullscreen.get(), m_genericRecordHalfPage.get()};
}

MyGenericView* ModuleStore::productScreen() const
{
    // For example, "SlideStoreProductHalfPage" gives the half-page screen; any other identifier
    // goes to the base choice. The result is null while createScreens has not run.
    if (detailPageIdentifier() == QLatin1String("SlideStoreProductFullscreen"))
        return m_genericRecordFullscreen.get();
    if (detailPageIdentifier() == QLatin1String("SlideStoreProductHalfPage"))
        return m_genericRecordHalfPage.get();
    return StoreModuleBase::productScreen();
}

void ModuleStore::refreshMoreScreens()
{
    if (m_genericRecordFullscreen)
        m_genericRecordFullscreen->refresh();
    if (m_genericRecordHalfPage)
        m_genericRecordHalfPage->refresh();
    // The tablet list builds its rows only when refreshed: left alone it
    // would show no product, nor the back office's changes.
    if (m_genericStore_Tablet)
        m_genericStore_Tablet->refresh();
}

// The index is ignored: there is one tablet page, or an empty string before the screen exists.
QString ModuleStore::pageTabletAtIndex(qint32) const
{
    return m_genericStore_Tablet ? m_genericStore_Tablet->pageMain() : QString();
}

// The identifier changes, then the current theme is reapplied and the module refreshed.
void ModuleStore::setPageTemplateDetail(const QString& pageIdentifier)
{
    setDetailPageIdentifier(pageIdentifier);
    applyTheme(theme());
    refresh();
}

// The shop goes with the module, in memory only: the project's next save
// writes the empty shop, and a project closed unsaved keeps its shop file
// in step with its settings.
void ModuleStore::deleteModule()
{
    LocalStore::sharedManager().resetStore();
}

bool ModuleStore::storeHasCategory() const
{
    // This and the next three methods read the single shared LocalStore, not state of this module.
    return LocalStore::sharedManager().storeHasCategory();
}

QList<StoreCategoryPtr> ModuleStore::orderedCategories() const
{
    return LocalStore::sharedManager().orderedCategories();
}

QList<StoreProductPtr> ModuleStore::arrayRecords() const
{
    return LocalStore::sharedManager().arrayRecords();
}

quint64 ModuleStore::shopRevision() const
{
    return LocalStore::sharedManager().revision();
}
