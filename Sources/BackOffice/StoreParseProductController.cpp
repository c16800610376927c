/*
 * Keeps the Store tab's cloud product list in step with the shared ParseStore cache and the
 * product form. Opening reads products and then categories, and every later reload (a refresh, a
 * filter change, or the answer to a create or delete) reads products again, each inside
 * readAfterChanges. Each answer first checks the cloud-lists counter it took before asking; if the
 * lists were shown again in the meantime, the answer only lifts the overlay. Fetched records
 * replace m_products, filterCategory derives the shown rows m_records from them and the filter,
 * and reselect picks a row. After a successful create or delete the local shop file follows the
 * cloud, and a deleted product's picture is removed only once that copy succeeded.
 */
#include "BackOffice/StoreParseProductController.h"

#include "BackOffice/LocalStoreSaving.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StoreLocalProductController.h"
#include "BackOffice/StorePictures.h"
#include "BackOffice/StoreProductController.h"
#include "Extensions/MutableArrayExtensions.h"
#include "Extensions/StringExtensions.h"
#include "Store/CloudShopChanges.h"
#include "Store/CloudShopServices.h"
#include "Store/LocalStore.h"
#include "Store/ParseStore.h"
#include "Store/ProductManager.h"
#include "WebServices/OrvStoreProductsAPI.h"

#include <QSet>
#include <utility>
#include <algorithm>

StoreParseProductController* StoreParseProductController::sharedController()
{
    static StoreParseProductController* instance = new StoreParseProductController; // kept for the whole run
    return instance;
}

StoreParseProductController::StoreParseProductController()
    : StoreCloudListController(QStringLiteral("StoreParseProduct"))
{
}

void StoreParseProductController::send(const StoreProductPtr& product, Completion completion)
{
    // A product with no objectId is sent with an empty string as its id.
    ParseStore::sharedManager().updateProduct(product->objectId().value_or(QString()), product, std::move(completion));
}

// Worked example: with a filter, products at places 2, 0, 2 in cache order come out as the 0 first
// and then the two 2s. The stable sort keeps cache order among equal places.
QList<StoreProductPtr> StoreParseProductController::filteredRecords(const QList<StoreProductPtr>& products,
                                                                    const QList<StoreCategoryPtr>& categories,
                                                                    const StoreCategoryPtr& filter)
{
    if (!filter)
        return products;
    QList<StoreProductPtr> shown;
    // The no-category marker gathers the ids of every listed category that has one, then keeps
    // each product that has no categoryId or whose id is not among them.
    if (filter->objectId() == QLatin1String(StoreLocalProductController::noCategoryId)) {
        // A product whose category was deleted belongs to no category the
        // filter offers: it is listed with those that have none.
        QSet<QString> known;
        for (const StoreCategoryPtr& category : categories)
            if (category->objectId())
                known.insert(*category->objectId());
        for (const StoreProductPtr& product : products)
            if (!product->categoryId() || !known.contains(*product->categoryId()))
                shown.append(product);
    } else {
        // A filter category without an objectId shows no product at all. Without that check, an
        // empty filter id would compare equal to every product that has no category.
        for (const StoreProductPtr& product : products)
            if (filter->objectId() && product->categoryId() == filter->objectId())
                shown.append(product);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const StoreProductPtr& a, const StoreProductPtr& b) {
        return a->indexInCategory() < b->indexInCategory();
    });
    return shown;
}

void StoreParseProductController::filterCategory()
{
    // The rows are always rebuilt from the full product list, so a change of filter never needs
    // another read to drop or bring back rows.
    m_records = filteredRecords(m_products, m_categories, m_filterCategory);
    rebuildCells();
}

void StoreParseProductController::openController()
{
    StoreListLayout::showOverlay(m_parts);
    readAfterChanges([this] {
        // The counter is taken before the requests so that the late answer can tell whether the
        // cloud lists were shown again while it was on its way.
        const quint64 shown = StoreEditorController::sharedController()->cloudListsShown();
        ParseStore::sharedManager().updateProducts(forThisProject([this, shown](const std::optional<Error>& productsError) {
            ParseStore::sharedManager().updateCategories(forThisProject([this, shown, productsError](const std::optional<Error>& error) {
                if (!StoreEditorController::sharedController()->stillShowsCloudLists(shown)) {
                    StoreListLayout::dismissOverlay(m_parts);
                    return;
                }
                // Both reads give one message: the products' error if that read failed, otherwise
                // the categories'. The list is then filled from whatever the cache holds, even
                // after a failure.
                LocalStoreSaving::cloudAnswered(productsError ? productsError : error, "STORE_CLOUD_NOT_LOADED");
                openControllerDidFinish();
            }));
        }));
    });
}

void StoreParseProductController::openControllerDidFinish()
{
    m_products = ParseStore::sharedManager().orderedRecords();
    keepWaitingEdit(m_products);
    m_categories = ParseStore::sharedManager().orderedCategories();
    // An edit left in the form is sent at the next selection change only when
    // its product is in this cloud list: one of another project's shop would
    // be refused at every change, and no other row could be chosen.
    StoreProductController* form = StoreProductController::sharedController();
    if (form->product() && !StoreListLayout::holdsObjectId(m_products, form->product()->objectId()))
        form->displayItem(nullptr);
    // The filter menu is refilled and shows "No Filter": the list follows it.
    m_filterCategory.reset();
    form->setCategories(m_categories);
    StoreEditorController::sharedController()->fillCategoryFilter(m_categories);
    filterCategory();
    reselect();
    StoreListLayout::dismissOverlay(m_parts);
}

void StoreParseProductController::refreshProducts()
{
    // A plain refresh never mirrors, so reloading alone never rewrites the project's shop file.
    fetchProducts(false);
}

void StoreParseProductController::fetchProducts(bool mirror, bool report)
{
    // The selected row is remembered before the reload so that reselect can choose it again once
    // the rows are rebuilt.
    m_selectedRow = m_parts.table->selectedRow();
    StoreListLayout::showOverlay(m_parts);
    // A filter chosen or a list reloaded while an edit is on its way reads as
    // the list opened does: after the edit, or the form shows the older record.
    readAfterChanges([this, mirror, report] {
        const quint64 shown = StoreEditorController::sharedController()->cloudListsShown();
        ParseStore::sharedManager().updateProducts(forThisProject([this, mirror, report, shown](const std::optional<Error>& error) {
            if (!StoreEditorController::sharedController()->stillShowsCloudLists(shown)) {
                StoreListLayout::dismissOverlay(m_parts);
                return;
            }
            // With report false, a failed read says nothing, but a successful one still goes to
            // cloudAnswered.
            if (report || !error)
                LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_LOADED");
            // The local shop follows only a read that succeeded. After a failure the cache may be
            // stale, and copying it would overwrite the file with it.
            updateStoreDidFinish(mirror && !error);
        }));
    });
}

void StoreParseProductController::changeAnswered(const std::optional<Error>& error, const char* messageKey)
{
    // One message for one action: the reload after a refusal says nothing more.
    LocalStoreSaving::cloudAnswered(error, messageKey);
    // Worked example: when a create succeeds, the call is fetchProducts(true, true), so the local
    // shop follows and a failed read is reported. When the create is refused, the call is
    // fetchProducts(false, false): the list reloads, nothing is copied, and only the refusal
    // message is shown.
    fetchProducts(!error, !error);
}

void StoreParseProductController::updateStoreDidFinish(bool mirror)
{
    m_products = ParseStore::sharedManager().orderedRecords();
    keepWaitingEdit(m_products);
    if (mirror)
        copyToLocalStore();
    filterCategory();
    reselect();
    StoreListLayout::dismissOverlay(m_parts);
}

void StoreParseProductController::reselect()
{
    // Example: with 5 rows and a remembered row of 7, row 4 is selected. With no row remembered
    // (-1), the last row is selected as well. With no rows at all, the selection, the record and
    // the form are all cleared.
    const int rows = numberOfRows();
    if (rows == 0) {
        m_parts.table->selectRowQuietly(-1);
        m_selectedRow = -1;
        m_record.reset();
        StoreProductController::sharedController()->displayItem(nullptr);
        return;
    }
    const int row = m_selectedRow >= 0 && m_selectedRow < rows ? m_selectedRow : rows - 1;
    // The remembered row is forgotten once it is used, so a later reselect does not go back to a
    // stale position.
    m_selectedRow = -1;
    m_parts.table->selectRow(row);
}

void StoreParseProductController::setFilterCategory(const StoreCategoryPtr& category)
{
    // The filter is stored before the reload, and the reload's answer filters with it.
    m_filterCategory = category;
    refreshProducts();
}

void StoreParseProductController::copyToLocalStore()
{
    // The project's copy of a deleted product's picture goes once the shop
    // file no longer names it.
    LocalStoreSaving::followCloudShop(false, StoreEditorController::sharedController()->cloudListsShown(), [this](bool copied) {
        if (copied)
            StorePictures::removeUnused(std::exchange(m_deletedPicture, std::nullopt));
    });
}

void StoreParseProductController::newRecord()
{
    auto product = std::make_shared<StoreProduct>();
    product->setObjectId(QStringLiteral("Record-%1").arg(StringExtensions::stringUniqueID()));
    product->setName(QStringLiteral("New product"));
    // With no row selected the product goes to the end of the list.
    const int selected = m_parts.table->selectedRow();
    // Example: with row 2 selected, the product takes place 2 in both orders. With 6 rows and none
    // selected, it takes place 6. Rows are counted in the filtered list, and that one number is
    // used for both index and indexInCategory.
    const int place = selected >= 0 ? selected : numberOfRows();
    product->setIndex(place);
    product->setIndexInCategory(place);
    product->setActive(true);
    // Under the no-category filter, categoryId stays unset, so the new product shows under that
    // same filter.
    if (m_filterCategory && m_filterCategory->objectId() != QLatin1String(StoreLocalProductController::noCategoryId))
        product->setCategoryId(m_filterCategory->objectId());
    StoreListLayout::showOverlay(m_parts);
    ParseStore::sharedManager().addRecord(product, forThisProject([this](const std::optional<Error>& error) {
        changeAnswered(error, "STORE_CLOUD_NOT_CREATED");
    }));
}

void StoreParseProductController::deleteRecord()
{
    // Nothing happens unless a row is selected and the record has a cloud id.
    if (m_parts.table->selectedRow() < 0 || !m_record || !m_record->objectId())
        return;
    StoreListLayout::showOverlay(m_parts);
    // The picture name is read before the request, and it is kept for removal only when the delete
    // succeeds.
    const std::optional<QString> picture = m_record->imageName();
    OrvStoreProductsAPI::sharedManager().deleteProduct(*m_record->objectId(), services().currentAppId(),
                                                        services().currentVersionAPI(),
                                                        CloudShopChanges::whileChanging(forThisProject([this, picture](const std::optional<Error>& error) {
                                                            if (!error)
                                                                m_deletedPicture = picture;
                                                            changeAnswered(error, "STORE_CLOUD_NOT_DELETED");
                                                        })));
}

bool StoreParseProductController::acceptDrop(const QMimeData* data, int row)
{
    // A drop that moves no row is still accepted, but no save goes out.
    const std::optional<int> start = movedRow(data, row, int(m_records.size()));
    if (!start)
        return true;
    MutableArrayExtensions::switchItemIndex(m_records, *start, row);
    const bool filtered = bool(m_filterCategory);
    // With a filter, only the shown products' indexInCategory changes. m_products keeps its order,
    // because those are the same shared objects.
    if (!filtered)
        m_products = m_records; // the unfiltered list is all products
    StoreListLayout::showOverlay(m_parts);
    const QString folder = StorePictures::imagesPath();
    // The list of pointers is copied, so a filter chosen before the answers arrive does not change
    // what finishReorder receives.
    const QList<StoreProductPtr> shown = m_records;
    const LocalStoreSaving::CloudEditSent sent = LocalStoreSaving::cloudEditSent(shown);
    // The saves go out together; the last answer goes on, once.
    const Completion answered = gatherAnswers(
        int(shown.size()), forThisProject([this, sent, shown](const std::optional<Error>& error) { finishReorder(error, sent, shown); }));
    // Each shown product is renumbered 0, 1, 2 … in its new order. Example: dragging the last of
    // four rows to the top gives it place 0 and pushes the other three to places 1 to 3, with one
    // save for each.
    for (int i = 0; i < int(shown.size()); ++i) {
        if (filtered)
            shown[i]->setIndexInCategory(i);
        else
            shown[i]->setIndex(i);
        shown[i]->setImagePath(folder);
        // A place taken online is the user's even when another save is refused.
        ProductManager::sharedManager().updateProduct(
            shown[i], forThisProject([answered, filtered, product = shown[i]](const std::optional<Error>& error) {
                if (!error && filtered)
                    LocalStoreSaving::notePlaced(product);
                answered(error);
            }));
    }
    return true;
}

void StoreParseProductController::finishReorder(const std::optional<Error>& error, const LocalStoreSaving::CloudEditSent& sent,
                                                const QList<StoreProductPtr>& reordered)
{
    // Only a reorder whose saves all succeeded hands the sent edits to takeCloudEdits.
    // filterCategory then sorts the changed indexInCategory values into the new order.
    LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_SAVED");
    if (!error)
        LocalStoreSaving::takeCloudEdits(sent, reordered);
    filterCategory();
    StoreListLayout::dismissOverlay(m_parts);
}
