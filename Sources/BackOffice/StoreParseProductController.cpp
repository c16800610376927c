#include "BackOffice/StoreParseProductController.h"

#include "BackOffice/LocalStoreSaving.h"
#include "BackOffice/StoreCollectionCellView.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StoreLocalProductController.h"
#include "BackOffice/StorePictures.h"
#include "BackOffice/StoreProductController.h"
#include "Extensions/MutableArrayExtensions.h"
#include "Extensions/StringExtensions.h"
#include "Store/CloudShopServices.h"
#include "Store/LocalStore.h"
#include "Store/ParseStore.h"
#include "Store/ProductManager.h"
#include "WebServices/OrvStoreProductsAPI.h"

#include <QSet>
#include <algorithm>

namespace {

CloudShopServices& services()
{
    return CloudShopServices::shared();
}

}

StoreParseProductController* StoreParseProductController::sharedController()
{
    static StoreParseProductController* instance = new StoreParseProductController; // kept for the whole run
    return instance;
}

StoreParseProductController::StoreParseProductController()
{
    m_parts = StoreListLayout::make(QStringLiteral("StoreParseProduct"));
    m_parts.table->setDelegate(this);
    StoreListLayout::hostForm(m_parts, StoreProductController::sharedController()->view());
    StoreProductController* form = StoreProductController::sharedController();
    connect(form, &StoreProductController::edited, this, [this] {
        if (showsFormProduct())
            updateCell(StoreProductController::sharedController()->product());
    });
    connect(form, &StoreProductController::editingEnded, this, &StoreParseProductController::sendFormEdits);
}

bool StoreParseProductController::showsFormProduct() const
{
    const StoreProductPtr& shown = StoreProductController::sharedController()->product();
    return shown && StoreEditorController::sharedController()->source() == 1 && m_products.contains(shown);
}

void StoreParseProductController::updateCell(const StoreProductPtr& product)
{
    const qsizetype row = m_filteredProducts.indexOf(product);
    if (StoreCollectionCellView* cell = cellView(int(row))) {
        cell->setItemImage(StorePictures::cloudThumbnail(product->imageName()));
        cell->setNeedsDisplay();
    }
}

void StoreParseProductController::sendFormEdits()
{
    StoreProductController* form = StoreProductController::sharedController();
    if (!form->modified() || !showsFormProduct())
        return;
    // Marked saved while on its way: the row change that follows the end of
    // editing does not send it twice; a refusal marks it unsaved again.
    const StoreProductPtr product = form->product();
    form->setSaved();
    StoreEditorController::sharedController()->cloudEditSent();
    ParseStore::sharedManager().updateProduct(product->objectId().value_or(QString()), product,
                                              [this, product](const std::optional<Error>& error) {
                                                  formEditAnswered(product, error);
                                              });
}

void StoreParseProductController::formEditAnswered(const StoreProductPtr& product, const std::optional<Error>& error)
{
    LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_SAVED");
    StoreProductController* form = StoreProductController::sharedController();
    if (error) {
        // The refused edit goes back on screen, unless the form holds
        // another unsent one.
        const int row = int(m_filteredProducts.indexOf(product));
        if (form->product() != product && !form->modified() && row >= 0) {
            if (StoreCollectionCellView* previous = cellView(m_selectedRow)) {
                previous->setSelected(false);
                previous->setNeedsDisplay();
            }
            m_parts.table->selectRowQuietly(row);
            showRow(row);
        }
        if (form->product() == product)
            form->setUnsaved();
    } else {
        copyToLocalStore();
        updateCell(product);
    }
    StoreEditorController::sharedController()->cloudEditAnswered(!error);
}

QWidget* StoreParseProductController::view()
{
    StoreListLayout::hostForm(m_parts, StoreProductController::sharedController()->view());
    return m_parts.mainView;
}

StoreCollectionCellView* StoreParseProductController::cellView(int row) const
{
    return row >= 0 && row < int(m_cellViews.size()) ? m_cellViews[row].get() : nullptr;
}

QList<StoreProductPtr> StoreParseProductController::filteredRecords(const QList<StoreProductPtr>& products,
                                                                    const QList<StoreCategoryPtr>& categories,
                                                                    const StoreCategoryPtr& filter)
{
    if (!filter)
        return products;
    QList<StoreProductPtr> shown;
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
    m_filteredProducts = filteredRecords(m_products, m_categories, m_filterCategory);
    auto oldCells = std::move(m_cellViews);
    m_cellViews.clear();
    for (const StoreProductPtr& product : std::as_const(m_filteredProducts)) {
        auto cell = std::make_unique<StoreCollectionCellView>();
        cell->setRecord(product);
        cell->setItemImage(StorePictures::cloudThumbnail(product->imageName()));
        m_cellViews.push_back(std::move(cell));
    }
    m_parts.table->reloadData();
}

void StoreParseProductController::openController()
{
    StoreListLayout::showOverlay(m_parts);
    ParseStore::sharedManager().updateProducts([this](const std::optional<Error>& productsError) {
        ParseStore::sharedManager().updateCategories([this, productsError](const std::optional<Error>& error) {
            LocalStoreSaving::cloudAnswered(productsError ? productsError : error, "STORE_CLOUD_NOT_LOADED");
            openControllerDidFinish();
        });
    });
}

void StoreParseProductController::openControllerDidFinish()
{
    m_products = ParseStore::sharedManager().orderedRecords();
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
    fetchProducts(false);
}

void StoreParseProductController::fetchProducts(bool mirror, bool report)
{
    m_selectedRow = m_parts.table->selectedRow();
    StoreListLayout::showOverlay(m_parts);
    ParseStore::sharedManager().updateProducts([this, mirror, report](const std::optional<Error>& error) {
        if (report || !error)
            LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_LOADED");
        updateStoreDidFinish(mirror && !error);
    });
}

void StoreParseProductController::changeAnswered(const std::optional<Error>& error, const char* messageKey)
{
    // One message for one action: the reload after a refusal says nothing more.
    LocalStoreSaving::cloudAnswered(error, messageKey);
    fetchProducts(!error, !error);
}

void StoreParseProductController::updateStoreDidFinish(bool mirror)
{
    m_products = ParseStore::sharedManager().orderedRecords();
    if (mirror)
        copyToLocalStore();
    filterCategory();
    reselect();
    StoreListLayout::dismissOverlay(m_parts);
}

void StoreParseProductController::reselect()
{
    const int rows = numberOfRows();
    if (rows == 0) {
        m_parts.table->selectRowQuietly(-1);
        m_selectedRow = -1;
        m_product.reset();
        StoreProductController::sharedController()->displayItem(nullptr);
        return;
    }
    const int row = m_selectedRow >= 0 && m_selectedRow < rows ? m_selectedRow : rows - 1;
    m_selectedRow = -1;
    m_parts.table->selectRow(row);
}

void StoreParseProductController::setFilterCategory(const StoreCategoryPtr& category)
{
    m_filterCategory = category;
    refreshProducts();
}

int StoreParseProductController::numberOfRows() const
{
    return int(m_cellViews.size());
}

StoreCollectionCellView* StoreParseProductController::cellViewForRow(int row) const
{
    return cellView(row);
}

void StoreParseProductController::showRow(int row)
{
    if (StoreCollectionCellView* cell = cellView(row)) {
        cell->setSelected(true);
        cell->setNeedsDisplay();
        m_product = m_filteredProducts[row];
    } else {
        m_product.reset();
    }
    StoreProductController::sharedController()->displayItem(m_product);
    m_selectedRow = cellView(row) ? row : -1;
}

void StoreParseProductController::tableSelectionDidChange(int row)
{
    const int edited = m_selectedRow;
    if (StoreCollectionCellView* previous = cellView(m_selectedRow)) {
        previous->setSelected(false);
        previous->setNeedsDisplay();
    }
    StoreProductController* form = StoreProductController::sharedController();
    if (form->modified() && form->product()) {
        saveProduct(form->product(), [this, edited](const std::optional<Error>& error) {
            updateProductDidFinish(error, edited);
        });
        return;
    }
    showRow(row);
}

void StoreParseProductController::saveProduct(const StoreProductPtr& product, Completion completion)
{
    StoreListLayout::showOverlay(m_parts);
    ParseStore::sharedManager().updateProduct(product->objectId().value_or(QString()), product, std::move(completion));
}

void StoreParseProductController::copyToLocalStore()
{
    LocalStore::sharedManager().setNewItems(m_products);
    LocalStoreSaving::quickSave();
}

void StoreParseProductController::updateProductDidFinish(const std::optional<Error>& error, int editedRow)
{
    StoreListLayout::dismissOverlay(m_parts);
    if (error) {
        // The edit stays on screen, still modified, and is sent again at the
        // next selection change; the local shop is not told it was saved.
        m_parts.table->selectRowQuietly(editedRow);
        if (StoreCollectionCellView* cell = cellView(editedRow)) {
            cell->setSelected(true);
            cell->setNeedsDisplay();
        }
        m_selectedRow = editedRow;
        LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_SAVED");
        return;
    }
    LocalStoreSaving::cloudAnswered(std::nullopt, "");
    const int row = m_parts.table->selectedRow();
    copyToLocalStore();
    filterCategory();
    m_product.reset();
    StoreProductController::sharedController()->displayItem(nullptr);
    m_selectedRow = -1;
    m_parts.table->selectRowQuietly(row);
    showRow(row);
}

void StoreParseProductController::newRecord()
{
    auto product = std::make_shared<StoreProduct>();
    product->setObjectId(QStringLiteral("Record-%1").arg(StringExtensions::stringUniqueID()));
    product->setName(QStringLiteral("New product"));
    // With no row selected the product goes to the end of the list.
    const int selected = m_parts.table->selectedRow();
    const int place = selected >= 0 ? selected : numberOfRows();
    product->setIndex(place);
    product->setIndexInCategory(place);
    product->setActive(true);
    if (m_filterCategory && m_filterCategory->objectId() != QLatin1String(StoreLocalProductController::noCategoryId))
        product->setCategoryId(m_filterCategory->objectId());
    StoreListLayout::showOverlay(m_parts);
    ParseStore::sharedManager().addRecord(product, [this](const std::optional<Error>& error) {
        changeAnswered(error, "STORE_CLOUD_NOT_CREATED");
    });
}

void StoreParseProductController::deleteRecord()
{
    if (m_parts.table->selectedRow() < 0 || !m_product || !m_product->objectId())
        return;
    StoreListLayout::showOverlay(m_parts);
    OrvStoreProductsAPI::sharedManager().deleteProduct(*m_product->objectId(), services().currentAppId(),
                                                        services().currentVersionAPI(),
                                                        [this](const std::optional<Error>& error) {
                                                            changeAnswered(error, "STORE_CLOUD_NOT_DELETED");
                                                        });
}

QMimeData* StoreParseProductController::writeRow(int row)
{
    return StoreCollectionTableView::rowData(pasteboardType(), row);
}

bool StoreParseProductController::acceptDrop(const QMimeData* data, int row)
{
    const std::optional<int> start = StoreCollectionTableView::startingRow(data, pasteboardType());
    const int count = int(m_filteredProducts.size());
    if (!start || *start >= count || row < 0 || row > count)
        return true;
    MutableArrayExtensions::switchItemIndex(m_filteredProducts, *start, row);
    const bool filtered = bool(m_filterCategory);
    if (!filtered)
        m_products = m_filteredProducts; // the unfiltered list is all products
    StoreListLayout::showOverlay(m_parts);
    const QString folder = StorePictures::imagesPath();
    struct Count {
        int answers = 0;
        std::optional<Error> firstError;
    };
    auto shared = std::make_shared<Count>();
    const QList<StoreProductPtr> shown = m_filteredProducts;
    const int total = int(shown.size());
    for (int i = 0; i < total; ++i) {
        if (filtered)
            shown[i]->setIndexInCategory(i);
        else
            shown[i]->setIndex(i);
        shown[i]->setImagePath(folder);
        // The saves go out together; the last answer goes on, once.
        ProductManager::sharedManager().updateProduct(shown[i], [this, shared, total](const std::optional<Error>& error) {
            if (error && !shared->firstError)
                shared->firstError = error;
            if (++shared->answers == total)
                finishReorder(shared->firstError);
        });
    }
    return true;
}

void StoreParseProductController::finishReorder(const std::optional<Error>& error)
{
    LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_SAVED");
    if (!error)
        copyToLocalStore();
    filterCategory();
    StoreListLayout::dismissOverlay(m_parts);
}
