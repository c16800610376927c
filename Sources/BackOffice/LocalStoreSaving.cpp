#include "BackOffice/LocalStoreSaving.h"

#include "App/LocalDataFile.h"
#include "App/UnsavedFiles.h"
#include "BackOffice/BackOfficePages.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StoreLocalProductController.h"
#include "BackOffice/StoreProductController.h"
#include "Design/WorkspaceLink.h"
#include "Platform/AtomicFile.h"
#include "Platform/Localized.h"
#include "Platform/ProjectGeneration.h"
#include "Store/CloudShopChanges.h"
#include "Store/GlobalCatalogManager.h"
#include "Store/LocalStore.h"
#include "Store/ParseSDKManager.h"
#include "Store/ParseStore.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace {
namespace cloudcopy {

// The project session whose shop last took the cloud shop.
std::optional<quint64> copiedIn;

// The list with the record in place of the one of its id, or at its end.
template <typename Ptr>
QList<Ptr> replacing(QList<Ptr> list, const Ptr& record)
{
    const auto own = std::find_if(list.begin(), list.end(), [&](const Ptr& entry) { return entry->objectId() == record->objectId(); });
    if (own != list.end())
        *own = record;
    else
        list << record;
    return list;
}

// The fields of a product that its create in the cloud leaves out.
const QString kPrice = QStringLiteral("Price");
const QString kPlace = QStringLiteral("Place");
const QString kDescription = QStringLiteral("Description");

// The cloud's record of a product a push left incomplete, with the project's
// price, descriptions and place in its category where the cloud has none (it
// never received them): the product stays incomplete, so a later push sends
// them. What the cloud holds, the user's edit there among it, wins. A field
// the cloud has a value for (or a place the user gave there) is noted as
// held: from then on its nothing too is the user's (a 0 price, the first
// place, a description removed), never the project's older value.
StoreProductPtr withWhatTheCloudLacks(LocalStore& shop, const StoreProductPtr& cloud)
{
    const QString id = cloud->objectId().value_or(QString());
    const StoreProductPtr own = shop.incompleteIds().contains(id) ? shop.recordWithUUID(id) : nullptr;
    if (!own)
        return cloud;
    const auto empty = [](const auto& value) { return !value || value->isEmpty(); };
    auto product = std::make_shared<StoreProduct>(*cloud);
    const auto take = [&](const QString& field, bool cloudHasNone, const auto& takeOwn) {
        if (!cloudHasNone)
            shop.noteHeldOnline(id, field);
        else if (!shop.heldOnline(id).contains(field))
            takeOwn();
    };
    take(kPrice, product->unitPrice() == 0, [&] { product->setUnitPrice(own->unitPrice()); });
    take(kPlace, product->indexInCategory() == 0, [&] { product->setIndexInCategory(own->indexInCategory()); });
    // Its three forms describe one text.
    take(kDescription, empty(product->descriptionText()) && empty(product->descriptionHTML()) && empty(product->descriptionData()), [&] {
        product->setDescriptionText(own->descriptionText());
        product->setDescriptionHTML(own->descriptionHTML());
        product->setDescriptionData(own->descriptionData());
    });
    return product;
}

// The answer to an online edit with each field the project's own shop changed
// since the edit went (was) as the project holds it now: that change came
// later. The fields are those the shop's file keeps; showing a product in the
// form sets others.
void keepOwnChanges(StoreProduct& answer, const StoreProduct& was, const StoreProduct& own)
{
    const auto keep = [&](auto get, auto set) {
        if ((was.*get)() != (own.*get)())
            (answer.*set)((own.*get)());
    };
    keep(&StoreProduct::active, &StoreProduct::setActive);
    keep(&StoreProduct::categoryId, &StoreProduct::setCategoryId);
    keep(&StoreProduct::index, &StoreProduct::setIndex);
    keep(&StoreProduct::indexInCategory, &StoreProduct::setIndexInCategory);
    keep(&StoreProduct::name, &StoreProduct::setName);
    keep(&StoreProduct::subTitle, &StoreProduct::setSubTitle);
    keep(&StoreProduct::imageName, &StoreProduct::setImageName);
    keep(&StoreProduct::imageURL, &StoreProduct::setImageURL);
    keep(&StoreProduct::unitPrice, &StoreProduct::setUnitPrice);
    // Its three forms describe one text.
    if (was.descriptionText() != own.descriptionText() || was.descriptionHTML() != own.descriptionHTML()
        || was.descriptionData() != own.descriptionData()) {
        answer.setDescriptionText(own.descriptionText());
        answer.setDescriptionHTML(own.descriptionHTML());
        answer.setDescriptionData(own.descriptionData());
    }
}

// Whether an online record says other words than the project's: the fields
// the user writes in the forms, not those a push or the server fills in (a
// picture's address, a place, whether it is on sale). A price or description
// the online list leaves out (0, none) is no other word: lists may omit them.
bool differs(const StoreCategory& online, const StoreCategory& own)
{
    return online.name() != own.name() || online.subTitle() != own.subTitle();
}
bool differs(const StoreProduct& online, const StoreProduct& own)
{
    const bool described = online.descriptionText() || online.descriptionHTML();
    return online.name() != own.name() || online.subTitle() != own.subTitle() || online.categoryId() != own.categoryId()
           || (online.unitPrice() != 0 && online.unitPrice() != own.unitPrice())
           || (described && (online.descriptionText() != own.descriptionText() || online.descriptionHTML() != own.descriptionHTML()));
}

// What a copy does to the project's records of one kind: those it drops (the
// online store lacks them and nothing keeps them) and those it replaces by an
// online record that differs.
struct Replaced {
    qsizetype dropped = 0;
    qsizetype changed = 0;
};
template <typename Ptr>
Replaced count(const QMap<QString, Ptr>& own, const QList<Ptr>& copied, const QSet<QString>& kept, const QSet<QString>& cloudIds)
{
    QHash<QString, Ptr> byId;
    for (const Ptr& record : copied)
        byId.insert(record->objectId().value_or(QString()), record);
    Replaced replaced;
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        if (!cloudIds.contains(it.key())) {
            replaced.dropped += !kept.contains(it.key());
            continue;
        }
        const Ptr online = byId.value(it.key());
        replaced.changed += online && online != it.value() && differs(*online, *it.value());
    }
    return replaced;
}

}
}

namespace LocalStoreSaving {

bool quickSave()
{
    LocalStore& shop = LocalStore::sharedManager();
    const QString file = QDir(shop.path()).filePath(QStringLiteral("Store.xml"));
    // Each call follows an edit of the shop; it counts as saved once its file is in place.
    const quint64 edit = shop.path().isEmpty() ? 0 : UnsavedFiles::noteEdit(file);
    const std::optional<Error> error = shop.quickSave();
    BackOfficePages::refreshShop();
    if (!error) {
        if (!AtomicFile::Batch::isOpen())
            UnsavedFiles::noteLanded(file, edit);
        return true;
    }
    // A run of failed saves is said once; the reason said is the latest.
    const QString message = Localized(QStringLiteral("STORE_LOCAL_NOT_SAVED"));
    WorkspaceLink* window = WorkspaceLink::shared();
    if (UnsavedFiles::noteFailed(file, *error)) {
        // Refused until its file is read: reading it is the way on.
        if (window && shop.notRead())
            LocalDataFile::localStore().offerReadAgain(message, error->description);
        else if (window)
            window->showAlert(message, error->description, {});
    } else if (window) {
        window->replaceAlertText(message, error->description);
    }
    return false;
}

bool copyCloudShop(bool opening)
{
    const GlobalCatalogManager& catalog = GlobalCatalogManager::sharedManager();
    const GlobalCatalogManager::SharedList<StoreCategoryPtr>& categories = catalog.categories();
    const ParseStore& cloud = ParseStore::sharedManager();
    // A push, or its read of the online store for a create whose answer was
    // lost, may still take a listed record as the project's: the copy would
    // keep both. Its end reads the lists again and copies them.
    if (ParseSDKManager::sharedManager().isPushing())
        return false;
    if (!categories || !CloudShopChanges::isCurrent(catalog.categoriesStamp()) || !CloudShopChanges::isCurrent(cloud.recordsStamp()))
        return false;
    const QList<StoreProductPtr> products = cloud.orderedRecords();
    LocalStore& shop = LocalStore::sharedManager();
    // The local shop waiting to be pushed to a cloud shop still empty stays,
    // and the tab shows it with the way to push it: a first record made in
    // the empty cloud lists would have the next copy replace it.
    if (opening && categories->isEmpty() && products.isEmpty() && (shop.storeHasCategory() || shop.numberOfRecords() > 0)) {
        StoreEditorController::sharedController()->showOwnShopOverEmptyOnlineStore();
        return false;
    }
    // A record whose answer was lost may be in these lists already: it is the project's.
    ParseSDKManager::takeUncertain(*categories, products);
    QSet<QString> cloudIds;
    for (const StoreCategoryPtr& category : *categories)
        cloudIds.insert(category->objectId().value_or(QString()));
    for (const StoreProductPtr& product : products)
        cloudIds.insert(product->objectId().value_or(QString()));
    // What the cloud never received stays as the project has it, with the
    // categories it uses; a product it holds without the project's price and
    // description is taken as the cloud has it (an edit there among it) with
    // the project's for what the cloud lacks.
    QList<StoreCategoryPtr> newCategories = *categories;
    QList<StoreProductPtr> newProducts;
    QSet<QString> kept;
    for (const StoreProductPtr& product : products) {
        const QString id = product->objectId().value_or(QString());
        const StoreProductPtr own = shop.incompleteIds().contains(id) ? shop.recordWithUUID(id) : nullptr;
        newProducts << cloudcopy::withWhatTheCloudLacks(shop, product);
        if (own && own->categoryId())
            kept.insert(*own->categoryId());
    }
    for (auto it = shop.allRecords().cbegin(); it != shop.allRecords().cend(); ++it) {
        if (cloudIds.contains(it.key()) || !shop.unsentIds().contains(it.key()))
            continue;
        newProducts << it.value();
        kept.insert(it.key());
        if (it.value()->categoryId())
            kept.insert(*it.value()->categoryId());
    }
    for (auto it = shop.allCategories().cbegin(); it != shop.allCategories().cend(); ++it)
        if (!cloudIds.contains(it.key()) && (kept.contains(it.key()) || shop.unsentIds().contains(it.key()))) {
            newCategories << it.value();
            kept.insert(it.key());
        }
    cloudcopy::Replaced categoryCopy;
    cloudcopy::Replaced productCopy;
    if (opening || !cloudcopy::copiedIn || !ProjectGeneration::isCurrent(*cloudcopy::copiedIn)) {
        categoryCopy = cloudcopy::count(shop.allCategories(), newCategories, kept, cloudIds);
        productCopy = cloudcopy::count(shop.allRecords(), newProducts, kept, cloudIds);
    }
    shop.setNewCategories(newCategories);
    shop.setNewItems(newProducts);
    const bool saved = quickSave();
    if (saved)
        cloudcopy::copiedIn = ProjectGeneration::current();
    WorkspaceLink* window = WorkspaceLink::shared();
    // A failed write keeps the old file, and its own alert says so.
    if (saved && window && (categoryCopy.dropped + productCopy.dropped + categoryCopy.changed + productCopy.changed > 0)) {
        QStringList said;
        if (categoryCopy.dropped + productCopy.dropped > 0)
            said << Localized(QStringLiteral("STORE_CLOUD_COPIED_OVER_LOCAL_INFO"))
                        .arg(categoryCount(categoryCopy.dropped), productCount(productCopy.dropped),
                             categoryCount(categories->size()), productCount(products.size()));
        if (categoryCopy.changed + productCopy.changed > 0)
            said << Localized(QStringLiteral("STORE_CLOUD_REPLACED_LOCAL_INFO"))
                        .arg(categoryCount(categoryCopy.changed), productCount(productCopy.changed));
        window->showAlert(Localized(QStringLiteral("STORE_CLOUD_COPIED_OVER_LOCAL")), said.join(QLatin1Char(' ')), {});
    }
    return saved;
}

void followCloudShop(bool opening, quint64 shown, std::function<void(bool copied)> copied)
{
    const quint64 generation = ProjectGeneration::current();
    const auto copy = [opening, shown, generation, copied](const std::optional<Error>& error) {
        bool made = false;
        if (!error && ProjectGeneration::isCurrent(generation)
            && StoreEditorController::sharedController()->stillShowsCloudLists(shown))
            made = copyCloudShop(opening);
        if (copied)
            copied(made);
    };
    // Only a list read before the last change is read again.
    const auto readProducts = [copy](const std::optional<Error>& error) {
        if (error || CloudShopChanges::isCurrent(ParseStore::sharedManager().recordsStamp()))
            copy(error);
        else
            ParseStore::sharedManager().updateProducts(copy);
    };
    if (CloudShopChanges::isCurrent(GlobalCatalogManager::sharedManager().categoriesStamp()))
        readProducts(std::nullopt);
    else
        GlobalCatalogManager::sharedManager().updateCategories(readProducts);
}

CloudEditSent cloudEditSent(const QList<StoreProductPtr>& products)
{
    CloudEditSent sent{StoreEditorController::sharedController()->cloudListsShown(), {}};
    const LocalStore& shop = LocalStore::sharedManager();
    for (const StoreProductPtr& product : products)
        if (const StoreProductPtr own = shop.recordWithUUID(product->objectId().value_or(QString())))
            sent.own << std::make_shared<StoreProduct>(*own);
    return sent;
}

CloudEditSent cloudEditSent(const QList<StoreCategoryPtr>&)
{
    return {StoreEditorController::sharedController()->cloudListsShown(), {}};
}

void takeCloudEdits(const CloudEditSent& sent, const QList<StoreProductPtr>& products)
{
    LocalStore& shop = LocalStore::sharedManager();
    const bool shown = StoreEditorController::sharedController()->stillShowsCloudLists(sent.shown);
    QList<StoreProductPtr> own = shop.arrayRecords();
    bool taken = false;
    bool formShowsTaken = false;
    for (const StoreProductPtr& product : products) {
        const StoreProductPtr kept = shop.recordWithUUID(product->objectId().value_or(QString()));
        const auto was = std::find_if(sent.own.cbegin(), sent.own.cend(), [&](const StoreProductPtr& was) { return was->objectId() == product->objectId(); });
        if (shown) {
            own = cloudcopy::replacing(std::move(own), cloudcopy::withWhatTheCloudLacks(shop, product));
        } else if (kept && was != sent.own.cend()) {
            // In place: the project's shop list, its form among them, may show it.
            StoreProduct answer = *cloudcopy::withWhatTheCloudLacks(shop, product);
            cloudcopy::keepOwnChanges(answer, **was, *kept);
            *kept = answer;
            formShowsTaken = formShowsTaken || StoreProductController::sharedController()->product() == kept;
        } else {
            continue;
        }
        taken = true;
    }
    if (!taken)
        return;
    shop.setNewItems(own);
    quickSave();
    // The project's own list and form show what its shop took, not what it held.
    if (formShowsTaken && StoreEditorController::sharedController()->source() == 0)
        StoreLocalProductController::sharedController()->refreshCells();
}

void notePlaced(const StoreProductPtr& product)
{
    LocalStore::sharedManager().noteHeldOnline(product->objectId().value_or(QString()), cloudcopy::kPlace);
}

void takeCloudEdits(const CloudEditSent& sent, const QList<StoreCategoryPtr>& categories)
{
    if (!StoreEditorController::sharedController()->stillShowsCloudLists(sent.shown))
        return;
    LocalStore& shop = LocalStore::sharedManager();
    QList<StoreCategoryPtr> own = shop.arrayCategories();
    for (const StoreCategoryPtr& category : categories)
        own = cloudcopy::replacing(std::move(own), category);
    shop.setNewCategories(own);
    quickSave();
}

QString categoryCount(qsizetype count)
{
    return count == 1 ? Localized(QStringLiteral("PUSH_STORE_ONE_CATEGORY"))
                      : Localized(QStringLiteral("PUSH_STORE_CATEGORIES")).arg(count);
}

QString productCount(qsizetype count)
{
    return count == 1 ? Localized(QStringLiteral("PUSH_STORE_ONE_PRODUCT"))
                      : Localized(QStringLiteral("PUSH_STORE_PRODUCTS")).arg(count);
}

void cloudAnswered(const std::optional<Error>& error, const char* messageKey)
{
    StoreEditorController::sharedController()->cloudCallAnswered(error);
    if (!error)
        return;
    if (WorkspaceLink* window = WorkspaceLink::shared())
        window->showAlert(Localized(QLatin1String(messageKey)), error->description, {});
}

}
