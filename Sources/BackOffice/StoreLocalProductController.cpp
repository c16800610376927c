/*
 * Lists the products of the project's own shop. refreshCells reads every product from LocalStore,
 * narrows and orders them with filteredRecords under m_filterCategory, then rebuilds the rows on
 * the same row. Adding, deleting and dragging change the store's records, write the shop with
 * quickSave, then refresh. The filter decides both which products show and whether a drag
 * renumbers index or indexInCategory.
 */
#include "BackOffice/StoreLocalProductController.h"

#include "BackOffice/LocalStoreSaving.h"
#include "BackOffice/StoreCollectionCellView.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StorePictures.h"
#include "BackOffice/StoreProductController.h"
#include "Extensions/MutableArrayExtensions.h"
#include "Extensions/StringExtensions.h"
#include "Store/LocalStore.h"

#include <algorithm>

namespace {

bool isNoCategory(const StoreCategoryPtr& filter)
{
    // True only for the marker filter; a null filter, meaning no filter at all, is not the marker.
    return filter && filter->objectId() == QLatin1String(StoreLocalProductController::noCategoryId);
}

}

StoreLocalProductController* StoreLocalProductController::sharedController()
{
    static StoreLocalProductController* instance = new StoreLocalProductController; // kept for the whole run
    return instance;
}

// Unlike the category list, no records are read here: the rows stay empty until openController or
// refreshCells.
StoreLocalProductController::StoreLocalProductController()
    : StoreListController(QStringLiteral("StoreLocalProduct"))
{
    followFormLocally();
}

// A product's row picture comes only from its named file in the folder, never from data held in
// the record.
Image StoreLocalProductController::cellImage(const StoreProduct& product, const QString& folder) const
{
    return StorePictures::thumbnail(folder, product.imageName());
}

QString StoreLocalProductController::imagesPath() const
{
    return StorePictures::imagesPath();
}

QList<StoreProductPtr> StoreLocalProductController::filteredRecords(const QList<StoreProductPtr>& products,
                                                                    const StoreCategoryPtr& filter)
{
    QList<StoreProductPtr> shown;
    // No filter shows every product, stably sorted by index: products with equal indexes keep the
    // store's order.
    if (!filter) {
        shown = products;
        std::stable_sort(shown.begin(), shown.end(),
                         [](const StoreProductPtr& a, const StoreProductPtr& b) { return a->index() < b->index(); });
        return shown;
    }
    const bool none = isNoCategory(filter);
    for (const StoreProductPtr& product : products) {
        // The marker keeps products with no categoryId; any other filter needs an objectId and
        // keeps products with that same categoryId, so a filter without one shows nothing.
        if (none ? !product->categoryId() : (filter->objectId() && product->categoryId() == filter->objectId()))
            shown.append(product);
    }
    // Within a category the order is indexInCategory: products numbered 2, 0, 1 show as 0, 1, 2.
    std::stable_sort(shown.begin(), shown.end(), [](const StoreProductPtr& a, const StoreProductPtr& b) {
        return a->indexInCategory() < b->indexInCategory();
    });
    return shown;
}

void StoreLocalProductController::refreshCells()
{
    // m_records is rebuilt from the store each time, so any product added or removed elsewhere is
    // filtered anew.
    m_records = filteredRecords(LocalStore::sharedManager().arrayRecords(), m_filterCategory);
    reloadKeepingRow();
}

void StoreLocalProductController::openController()
{
    // One read feeds both the form's category choices and the filter menu, so they offer the same
    // categories.
    const QList<StoreCategoryPtr> categories = LocalStore::sharedManager().orderedCategories();
    StoreProductController::sharedController()->setCategories(categories);
    StoreEditorController::sharedController()->fillCategoryFilter(categories);
    // The filter menu shows "No Filter" again: the list follows it, so that
    // what the menu says is what the list shows.
    setFilterCategory(nullptr);
    m_parts.table->selectRow(0);
    // Read back from the table rather than set to 0, so it is whatever the table reports having
    // selected.
    m_selectedRow = m_parts.table->selectedRow();
}

void StoreLocalProductController::setFilterCategory(const StoreCategoryPtr& category)
{
    m_filterCategory = category;
    refreshCells();
}

void StoreLocalProductController::newRecord()
{
    auto product = std::make_shared<StoreProduct>();
    // An objectId is set at once, so deleteRecord can later delete this product by id.
    product->setObjectId(QStringLiteral("Record-%1").arg(StringExtensions::stringUniqueID()));
    product->setName(QStringLiteral("New product"));
    // Under a real category filter the new product joins that category and stays on view; under
    // the marker or no filter it has no category.
    if (m_filterCategory && !isNoCategory(m_filterCategory))
        product->setCategoryId(m_filterCategory->objectId());
    // Last in the whole list and in its category, and active: the app shows it at once.
    qint32 next = 0;
    // One past the highest indexInCategory among products sharing the new product's categoryId
    // (two missing ids count as equal); existing indexes 0, 3, 5 give next 6, and an empty store
    // gives 0.
    qint32 nextInCategory = 0;
    for (const StoreProductPtr& other : LocalStore::sharedManager().arrayRecords()) {
        next = qMax(next, other->index() + 1);
        if (other->categoryId() == product->categoryId())
            nextInCategory = qMax(nextInCategory, other->indexInCategory() + 1);
    }
    product->setIndex(next);
    product->setIndexInCategory(nextInCategory);
    product->setActive(true);
    // The product is added before quickSave so the written shop holds it, and the shop is read
    // again before selectRow looks the product up in the new rows.
    LocalStore::sharedManager().addRecord(product);
    LocalStoreSaving::quickSave();
    refreshCells();
    m_parts.table->selectRow(int(m_records.indexOf(product)));
}

void StoreLocalProductController::deleteRecord()
{
    // A product without an objectId cannot be deleted by id, so nothing happens.
    if (m_parts.table->selectedRow() < 0 || !m_record || !m_record->objectId())
        return;
    const std::optional<QString> picture = m_record->imageName();
    LocalStore::sharedManager().deleteRecordWithUUID(*m_record->objectId());
    // The picture is removed only when the save succeeded, so the pictures folder keeps matching
    // the written shop.
    if (LocalStoreSaving::quickSave())
        StorePictures::removeUnused(picture);
    refreshCells();
}

bool StoreLocalProductController::acceptDrop(const QMimeData* data, int row)
{
    const int count = int(m_records.size());
    const std::optional<int> start = movedRow(data, row, count);
    // A drop that is not a move within these rows changes nothing, yet still reports the drop as
    // taken.
    if (!start)
        return true;
    MutableArrayExtensions::switchItemIndex(m_records, *start, row);
    // A filtered list orders the products within their category only.
    const bool filtered = bool(m_filterCategory);
    // After the move the i-th shown product gets number i; under any filter, the marker included,
    // only indexInCategory changes, otherwise index for every product.
    for (int i = 0; i < count; ++i) {
        if (filtered)
            m_records[i]->setIndexInCategory(i);
        else
            m_records[i]->setIndex(i);
    }
    LocalStoreSaving::quickSave();
    // The re-read sorts by the numbers just given, which reproduces the dragged order.
    refreshCells();
    return true;
}
