#include "BackOffice/StoreLocalCategoryController.h"

#include "BackOffice/LocalStoreSaving.h"
#include "BackOffice/StoreCategoryController.h"
#include "BackOffice/StoreCollectionCellView.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StorePictures.h"
#include "Extensions/MutableArrayExtensions.h"
#include "Store/LocalStore.h"

#include <algorithm>

StoreLocalCategoryController* StoreLocalCategoryController::sharedController()
{
    static StoreLocalCategoryController* instance = new StoreLocalCategoryController; // kept for the whole run
    return instance;
}

StoreLocalCategoryController::StoreLocalCategoryController()
    : StoreListController(QStringLiteral("StoreLocalCategory"))
{
    readRecords();
    rebuildCells();
    followFormLocally();
}

Image StoreLocalCategoryController::cellImage(const StoreCategory& category, const QString& folder) const
{
    if (category.imageData())
        return Image::fromData(*category.imageData());
    return StorePictures::thumbnail(folder, category.imageName());
}

void StoreLocalCategoryController::readRecords()
{
    // The shop's order is by index then name; a stable sort by index keeps
    // the names in order among equal indexes.
    m_records = LocalStore::sharedManager().orderedCategories();
    std::stable_sort(m_records.begin(), m_records.end(),
                     [](const StoreCategoryPtr& a, const StoreCategoryPtr& b) { return a->index() < b->index(); });
}

void StoreLocalCategoryController::refreshCells()
{
    readRecords();
    reloadKeepingRow();
}

void StoreLocalCategoryController::openController()
{
    refreshCells();
    m_parts.table->selectRow(0);
    m_selectedRow = 0;
}

void StoreLocalCategoryController::newCategory(const QString& name)
{
    // A category without a name could not be told from another anywhere.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    LocalStore& store = LocalStore::sharedManager();
    // After the last one, and active: the app shows it at once.
    qint32 next = 0;
    for (const StoreCategoryPtr& category : store.arrayCategories())
        next = qMax(next, category->index() + 1);
    const StoreCategoryPtr category = store.addCategory(trimmed);
    category->setIndex(next);
    category->setActive(true);
    LocalStoreSaving::quickSave();
    refreshCells();
    m_parts.table->selectRow(int(m_records.indexOf(category)));
}

void StoreLocalCategoryController::deleteCategory()
{
    if (m_parts.table->selectedRow() < 0)
        return;
    LocalStore& store = LocalStore::sharedManager();
    const std::optional<QString> picture = m_record ? m_record->imageName() : std::nullopt;
    if (m_record && m_record->objectId()) {
        const QString id = *m_record->objectId();
        store.deleteCategoryWithUUID(id);
        // Products of a deleted category would belong to nothing the filter
        // offers; they move to "No Category".
        for (const StoreProductPtr& product : store.arrayRecords()) {
            if (product->categoryId() == id)
                product->setCategoryId(std::nullopt);
        }
    }
    if (LocalStoreSaving::quickSave())
        StorePictures::removeUnused(picture);
    refreshCells();
}

bool StoreLocalCategoryController::acceptDrop(const QMimeData* data, int row)
{
    const int count = int(m_records.size());
    const std::optional<int> start = movedRow(data, row, count);
    if (!start)
        return true;
    MutableArrayExtensions::switchItemIndex(m_records, *start, row);
    for (int i = 0; i < count; ++i)
        m_records[i]->setIndex(i);
    LocalStoreSaving::quickSave();
    refreshCells();
    return true;
}
