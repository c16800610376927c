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
    return filter && filter->objectId() == QLatin1String(StoreLocalProductController::noCategoryId);
}

}

StoreLocalProductController* StoreLocalProductController::sharedController()
{
    static StoreLocalProductController* instance = new StoreLocalProductController; // kept for the whole run
    return instance;
}

StoreLocalProductController::StoreLocalProductController()
{
    loadLayout();
    // The row follows the form as the user types, and the shop is written
    // as soon as a field is left.
    StoreProductController* form = StoreProductController::sharedController();
    connect(form, &StoreProductController::edited, this, [this] {
        if (showsFormProduct())
            updateSelectedCell();
    });
    connect(form, &StoreProductController::editingEnded, this, [this] {
        if (showsFormProduct())
            saveIfNeeded();
    });
}

bool StoreLocalProductController::showsFormProduct() const
{
    const StoreProductPtr& shown = StoreProductController::sharedController()->product();
    return shown && shown == m_product && StoreEditorController::sharedController()->source() == 0;
}

void StoreLocalProductController::updateSelectedCell()
{
    StoreCollectionCellView* cell = cellView(m_selectedRow);
    if (!cell || !m_product)
        return;
    cell->setItemImage(StorePictures::thumbnail(imagesPath(), m_product->imageName()));
    cell->setNeedsDisplay();
}

void StoreLocalProductController::loadLayout()
{
    m_parts = StoreListLayout::make(QStringLiteral("StoreLocalProduct"));
    m_parts.table->setDelegate(this);
    StoreListLayout::hostForm(m_parts, StoreProductController::sharedController()->view());
}

QWidget* StoreLocalProductController::view()
{
    StoreListLayout::hostForm(m_parts, StoreProductController::sharedController()->view());
    return m_parts.mainView;
}

QString StoreLocalProductController::imagesPath() const
{
    return StorePictures::imagesPath();
}

StoreCollectionCellView* StoreLocalProductController::cellView(int row) const
{
    return row >= 0 && row < int(m_cellViews.size()) ? m_cellViews[row].get() : nullptr;
}

QList<StoreProductPtr> StoreLocalProductController::filteredRecords(const QList<StoreProductPtr>& products,
                                                                    const StoreCategoryPtr& filter)
{
    QList<StoreProductPtr> shown;
    if (!filter) {
        shown = products;
        std::stable_sort(shown.begin(), shown.end(),
                         [](const StoreProductPtr& a, const StoreProductPtr& b) { return a->index() < b->index(); });
        return shown;
    }
    const bool none = isNoCategory(filter);
    for (const StoreProductPtr& product : products) {
        if (none ? !product->categoryId() : (filter->objectId() && product->categoryId() == filter->objectId()))
            shown.append(product);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const StoreProductPtr& a, const StoreProductPtr& b) {
        return a->indexInCategory() < b->indexInCategory();
    });
    return shown;
}

void StoreLocalProductController::buildRows()
{
    m_filteredProducts = filteredRecords(LocalStore::sharedManager().arrayRecords(), m_filterCategory);
    const QString folder = imagesPath();
    m_cellViews.clear();
    m_cellViews.reserve(m_filteredProducts.size());
    for (const StoreProductPtr& product : std::as_const(m_filteredProducts)) {
        auto cell = std::make_unique<StoreCollectionCellView>();
        cell->setRecord(product);
        cell->setItemImage(StorePictures::thumbnail(folder, product->imageName()));
        m_cellViews.push_back(std::move(cell));
    }
}

void StoreLocalProductController::refreshCells()
{
    const int previous = m_parts.table->selectedRow();
    auto oldCells = std::move(m_cellViews);
    buildRows();
    m_parts.table->reloadData();
    oldCells.clear();
    StoreProductController* form = StoreProductController::sharedController();
    const int rows = numberOfRows();
    form->setEnabled(rows > 0);
    if (rows == 0) {
        m_selectedRow = -1;
        m_product.reset();
        form->displayItem(nullptr);
        return;
    }
    m_parts.table->selectRow(previous >= 0 && previous < rows ? previous : rows - 1);
}

void StoreLocalProductController::openController()
{
    const QList<StoreCategoryPtr> categories = LocalStore::sharedManager().orderedCategories();
    StoreProductController::sharedController()->setCategories(categories);
    StoreEditorController::sharedController()->fillCategoryFilter(categories);
    // The filter menu shows "No Filter" again: the list follows it, so that
    // what the menu says is what the list shows.
    setFilterCategory(nullptr);
    m_parts.table->selectRow(0);
    m_selectedRow = m_parts.table->selectedRow();
}

void StoreLocalProductController::saveIfNeeded()
{
    StoreProductController* form = StoreProductController::sharedController();
    if (form->modified() && LocalStoreSaving::quickSave())
        form->setSaved();
}

void StoreLocalProductController::setFilterCategory(const StoreCategoryPtr& category)
{
    m_filterCategory = category;
    refreshCells();
}

int StoreLocalProductController::numberOfRows() const
{
    return int(m_cellViews.size());
}

StoreCollectionCellView* StoreLocalProductController::cellViewForRow(int row) const
{
    return cellView(row);
}

void StoreLocalProductController::tableSelectionDidChange(int row)
{
    const int n = row >= 0 && row < numberOfRows() ? row : -1;
    if (StoreCollectionCellView* previous = cellView(m_selectedRow)) {
        previous->setSelected(false);
        previous->setNeedsDisplay();
    }
    // The form changed the shown product in place: writing the shop keeps it.
    saveIfNeeded();
    StoreProductController* form = StoreProductController::sharedController();
    if (StoreCollectionCellView* next = cellView(n)) {
        next->setSelected(true);
        next->setNeedsDisplay();
        m_product = m_filteredProducts[n];
    } else {
        m_product.reset();
    }
    form->displayItem(m_product);
    updateCellsContent();
    m_selectedRow = n;
}

void StoreLocalProductController::updateCellsContent()
{
    const QString folder = imagesPath();
    for (const auto& cell : m_cellViews) {
        if (const auto* product = std::get_if<StoreProductPtr>(&cell->record()); product && *product)
            cell->setItemImage(StorePictures::thumbnail(folder, (*product)->imageName()));
        cell->setNeedsDisplay();
    }
}

void StoreLocalProductController::newRecord()
{
    auto product = std::make_shared<StoreProduct>();
    product->setObjectId(QStringLiteral("Record-%1").arg(StringExtensions::stringUniqueID()));
    product->setName(QStringLiteral("New product"));
    if (m_filterCategory && !isNoCategory(m_filterCategory))
        product->setCategoryId(m_filterCategory->objectId());
    // Last in the whole list and in its category, and active: the app shows it at once.
    qint32 next = 0;
    qint32 nextInCategory = 0;
    for (const StoreProductPtr& other : LocalStore::sharedManager().arrayRecords()) {
        next = qMax(next, other->index() + 1);
        if (other->categoryId() == product->categoryId())
            nextInCategory = qMax(nextInCategory, other->indexInCategory() + 1);
    }
    product->setIndex(next);
    product->setIndexInCategory(nextInCategory);
    product->setActive(true);
    LocalStore::sharedManager().addRecord(product);
    LocalStoreSaving::quickSave();
    refreshCells();
    m_parts.table->selectRow(int(m_filteredProducts.indexOf(product)));
}

void StoreLocalProductController::deleteRecord()
{
    if (m_parts.table->selectedRow() < 0 || !m_product || !m_product->objectId())
        return;
    LocalStore::sharedManager().deleteRecordWithUUID(*m_product->objectId());
    LocalStoreSaving::quickSave();
    refreshCells();
}

QMimeData* StoreLocalProductController::writeRow(int row)
{
    return StoreCollectionTableView::rowData(pasteboardType(), row);
}

bool StoreLocalProductController::acceptDrop(const QMimeData* data, int row)
{
    const std::optional<int> start = StoreCollectionTableView::startingRow(data, pasteboardType());
    const int count = int(m_filteredProducts.size());
    if (!start || *start >= count || row < 0 || row > count)
        return true;
    MutableArrayExtensions::switchItemIndex(m_filteredProducts, *start, row);
    // A filtered list orders the products within their category only.
    const bool filtered = bool(m_filterCategory);
    for (int i = 0; i < count; ++i) {
        if (filtered)
            m_filteredProducts[i]->setIndexInCategory(i);
        else
            m_filteredProducts[i]->setIndex(i);
    }
    LocalStoreSaving::quickSave();
    refreshCells();
    return true;
}
