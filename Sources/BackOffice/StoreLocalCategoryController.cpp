#include "BackOffice/StoreLocalCategoryController.h"

#include "BackOffice/LocalStoreSaving.h"
#include "BackOffice/StoreCategoryController.h"
#include "BackOffice/StoreCollectionCellView.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StorePictures.h"
#include "Extensions/MutableArrayExtensions.h"
#include "Store/LocalStore.h"

#include <algorithm>

namespace {

Image categoryImage(const StoreCategory& category, const QString& folder)
{
    if (category.imageData())
        return Image::fromData(*category.imageData());
    return StorePictures::thumbnail(folder, category.imageName());
}

}

StoreLocalCategoryController* StoreLocalCategoryController::sharedController()
{
    static StoreLocalCategoryController* instance = new StoreLocalCategoryController; // kept for the whole run
    return instance;
}

StoreLocalCategoryController::StoreLocalCategoryController()
{
    loadLayout();
    // The row follows the form as the user types, and the shop is written
    // as soon as a field is left.
    StoreCategoryController* form = StoreCategoryController::sharedController();
    connect(form, &StoreCategoryController::edited, this, [this] {
        if (showsFormCategory())
            updateSelectedCell();
    });
    connect(form, &StoreCategoryController::editingEnded, this, [this] {
        if (showsFormCategory())
            saveIfNeeded();
    });
}

bool StoreLocalCategoryController::showsFormCategory() const
{
    const StoreCategoryPtr& shown = StoreCategoryController::sharedController()->category();
    return shown && shown == m_category && StoreEditorController::sharedController()->source() == 0;
}

void StoreLocalCategoryController::updateSelectedCell()
{
    StoreCollectionCellView* cell = cellView(m_selectedRow);
    if (!cell || !m_category)
        return;
    cell->setItemImage(categoryImage(*m_category, StorePictures::imagesPath()));
    cell->setNeedsDisplay();
}

void StoreLocalCategoryController::loadLayout()
{
    m_parts = StoreListLayout::make(QStringLiteral("StoreLocalCategory"));
    m_parts.table->setDelegate(this);
    StoreListLayout::hostForm(m_parts, StoreCategoryController::sharedController()->view());
    buildRows();
    m_parts.table->reloadData();
}

QWidget* StoreLocalCategoryController::view()
{
    StoreListLayout::hostForm(m_parts, StoreCategoryController::sharedController()->view());
    return m_parts.mainView;
}

StoreCollectionCellView* StoreLocalCategoryController::cellView(int row) const
{
    return row >= 0 && row < int(m_cellViews.size()) ? m_cellViews[row].get() : nullptr;
}

void StoreLocalCategoryController::buildRows()
{
    // The shop's order is by index then name; a stable sort by index keeps
    // the names in order among equal indexes.
    m_filteredCategories = LocalStore::sharedManager().orderedCategories();
    std::stable_sort(m_filteredCategories.begin(), m_filteredCategories.end(),
                     [](const StoreCategoryPtr& a, const StoreCategoryPtr& b) { return a->index() < b->index(); });
    const QString folder = StorePictures::imagesPath();
    m_cellViews.clear();
    m_cellViews.reserve(m_filteredCategories.size());
    for (const StoreCategoryPtr& category : std::as_const(m_filteredCategories)) {
        auto cell = std::make_unique<StoreCollectionCellView>();
        cell->setRecord(category);
        cell->setItemImage(categoryImage(*category, folder));
        m_cellViews.push_back(std::move(cell));
    }
}

void StoreLocalCategoryController::refreshCells()
{
    const int previous = m_parts.table->selectedRow();
    // The old cells stay alive until the table has let go of them.
    auto oldCells = std::move(m_cellViews);
    buildRows();
    m_parts.table->reloadData();
    oldCells.clear();
    StoreCategoryController* form = StoreCategoryController::sharedController();
    const int rows = numberOfRows();
    if (rows == 0) {
        // Nothing to edit: the form lets go of a category that may be gone.
        m_selectedRow = -1;
        m_category.reset();
        form->displayCategory(nullptr);
        form->setEnabled(false);
        return;
    }
    form->setEnabled(true);
    m_parts.table->selectRow(previous >= 0 && previous < rows ? previous : rows - 1);
}

void StoreLocalCategoryController::openController()
{
    refreshCells();
    m_parts.table->selectRow(0);
    m_selectedRow = 0;
}

void StoreLocalCategoryController::saveIfNeeded()
{
    StoreCategoryController* form = StoreCategoryController::sharedController();
    if (form->modified() && LocalStoreSaving::quickSave())
        form->setSaved();
}

int StoreLocalCategoryController::numberOfRows() const
{
    return int(m_cellViews.size());
}

StoreCollectionCellView* StoreLocalCategoryController::cellViewForRow(int row) const
{
    return cellView(row);
}

void StoreLocalCategoryController::tableSelectionDidChange(int row)
{
    const int rows = numberOfRows();
    const int n = row >= 0 && row < rows ? row : -1;
    int p = m_selectedRow;
    if (p >= rows)
        p = rows - 1;
    if (StoreCollectionCellView* previous = cellView(p)) {
        previous->setSelected(false);
        previous->setNeedsDisplay();
    }
    if (StoreCollectionCellView* next = cellView(n)) {
        next->setSelected(true);
        next->setNeedsDisplay();
    }
    m_selectedRow = n;
    // The form changed the shown category in place: writing the shop keeps it.
    saveIfNeeded();
    StoreCategoryController* form = StoreCategoryController::sharedController();
    m_category = n >= 0 ? m_filteredCategories[n] : nullptr;
    form->displayCategory(m_category);
    updateCellsContent();
}

void StoreLocalCategoryController::updateCellsContent()
{
    const QString folder = StorePictures::imagesPath();
    for (const auto& cell : m_cellViews) {
        if (const auto* category = std::get_if<StoreCategoryPtr>(&cell->record()); category && *category)
            cell->setItemImage(categoryImage(**category, folder));
        cell->setNeedsDisplay();
    }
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
    m_parts.table->selectRow(int(m_filteredCategories.indexOf(category)));
}

void StoreLocalCategoryController::deleteCategory()
{
    if (m_parts.table->selectedRow() < 0)
        return;
    LocalStore& store = LocalStore::sharedManager();
    if (m_category && m_category->objectId()) {
        const QString id = *m_category->objectId();
        store.deleteCategoryWithUUID(id);
        // Products of a deleted category would belong to nothing the filter
        // offers; they move to "No Category".
        for (const StoreProductPtr& product : store.arrayRecords()) {
            if (product->categoryId() == id)
                product->setCategoryId(std::nullopt);
        }
    }
    LocalStoreSaving::quickSave();
    refreshCells();
}

QMimeData* StoreLocalCategoryController::writeRow(int row)
{
    return StoreCollectionTableView::rowData(pasteboardType(), row);
}

bool StoreLocalCategoryController::acceptDrop(const QMimeData* data, int row)
{
    const std::optional<int> start = StoreCollectionTableView::startingRow(data, pasteboardType());
    const int count = int(m_filteredCategories.size());
    if (!start || *start >= count || row < 0 || row > count)
        return true;
    MutableArrayExtensions::switchItemIndex(m_filteredCategories, *start, row);
    for (int i = 0; i < count; ++i)
        m_filteredCategories[i]->setIndex(i);
    LocalStoreSaving::quickSave();
    refreshCells();
    return true;
}
