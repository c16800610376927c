#include "BackOffice/StoreParseCategoryController.h"

#include "BackOffice/LocalStoreSaving.h"
#include "BackOffice/StoreCategoryController.h"
#include "BackOffice/StoreCollectionCellView.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StorePictures.h"
#include "Extensions/ImageExtensions.h"
#include "Extensions/MutableArrayExtensions.h"
#include "Extensions/StringExtensions.h"
#include "Store/CloudShopServices.h"
#include "Store/GlobalCatalogManager.h"
#include "Store/LocalStore.h"
#include "WebServices/OrvStoreProductsAPI.h"

namespace {

CloudShopServices& services()
{
    return CloudShopServices::shared();
}

}

StoreParseCategoryController* StoreParseCategoryController::sharedController()
{
    static StoreParseCategoryController* instance = new StoreParseCategoryController; // kept for the whole run
    return instance;
}

StoreParseCategoryController::StoreParseCategoryController()
{
    m_parts = StoreListLayout::make(QStringLiteral("StoreParseCategory"));
    m_parts.table->setDelegate(this);
    StoreListLayout::hostForm(m_parts, StoreCategoryController::sharedController()->view());
    StoreCategoryController* form = StoreCategoryController::sharedController();
    connect(form, &StoreCategoryController::edited, this, [this] {
        if (showsFormCategory())
            updateCell(StoreCategoryController::sharedController()->category());
    });
    connect(form, &StoreCategoryController::editingEnded, this, &StoreParseCategoryController::sendFormEdits);
}

bool StoreParseCategoryController::showsFormCategory() const
{
    const StoreCategoryPtr& shown = StoreCategoryController::sharedController()->category();
    return shown && StoreEditorController::sharedController()->source() == 1 && m_categories->contains(shown);
}

void StoreParseCategoryController::updateCell(const StoreCategoryPtr& category)
{
    const qsizetype row = m_filteredCategories.indexOf(category);
    if (StoreCollectionCellView* cell = cellView(int(row))) {
        cell->setItemImage(StorePictures::cloudThumbnail(category->imageName()));
        cell->setNeedsDisplay();
    }
}

void StoreParseCategoryController::sendFormEdits()
{
    StoreCategoryController* form = StoreCategoryController::sharedController();
    if (!form->modified() || !showsFormCategory())
        return;
    // Marked saved while on its way: the row change that follows the end of
    // editing does not send it twice; a refusal marks it unsaved again.
    const StoreCategoryPtr category = form->category();
    form->setSaved();
    StoreEditorController::sharedController()->cloudEditSent();
    send(category, [this, category](const std::optional<Error>& error) { formEditAnswered(category, error); });
}

void StoreParseCategoryController::formEditAnswered(const StoreCategoryPtr& category, const std::optional<Error>& error)
{
    LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_SAVED");
    StoreCategoryController* form = StoreCategoryController::sharedController();
    if (error) {
        // The refused edit goes back on screen, unless the form holds
        // another unsent one.
        const int row = int(m_filteredCategories.indexOf(category));
        if (form->category() != category && !form->modified() && row >= 0) {
            if (StoreCollectionCellView* previous = cellView(m_selectedRow)) {
                previous->setSelected(false);
                previous->setNeedsDisplay();
            }
            m_parts.table->selectRowQuietly(row);
            showRow(row);
        }
        if (form->category() == category)
            form->setUnsaved();
    } else {
        saveLocalStore();
        updateCell(category);
    }
    StoreEditorController::sharedController()->cloudEditAnswered(!error);
}

QWidget* StoreParseCategoryController::view()
{
    StoreListLayout::hostForm(m_parts, StoreCategoryController::sharedController()->view());
    return m_parts.mainView;
}

StoreCollectionCellView* StoreParseCategoryController::cellView(int row) const
{
    return row >= 0 && row < int(m_cellViews.size()) ? m_cellViews[row].get() : nullptr;
}

void StoreParseCategoryController::setFilterCategory(const StoreCategoryPtr& category)
{
    m_filterCategory = category;
    buildRows();
}

// The service's order, not sorted: a reorder numbers the categories as shown.
void StoreParseCategoryController::buildRows()
{
    m_filteredCategories.clear();
    for (const StoreCategoryPtr& category : std::as_const(*m_categories)) {
        if (!m_filterCategory || category->categoryId() == m_filterCategory->objectId())
            m_filteredCategories.append(category);
    }
    auto oldCells = std::move(m_cellViews);
    m_cellViews.clear();
    for (const StoreCategoryPtr& category : std::as_const(m_filteredCategories)) {
        auto cell = std::make_unique<StoreCollectionCellView>();
        cell->setRecord(category);
        cell->setItemImage(StorePictures::cloudThumbnail(category->imageName()));
        m_cellViews.push_back(std::move(cell));
    }
    m_parts.table->reloadData();
}

void StoreParseCategoryController::openController()
{
    buildRows();
    // An edit left in the form is sent at the next selection change only when
    // its category is in this cloud list (see the product list).
    StoreCategoryController* form = StoreCategoryController::sharedController();
    if (form->category() && !StoreListLayout::holdsObjectId(m_filteredCategories, form->category()->objectId()))
        form->displayCategory(nullptr);
    refreshCells();
    if (numberOfRows() > 0)
        m_parts.table->selectRow(0);
    m_selectedRow = 0;
}

void StoreParseCategoryController::refreshCells()
{
    fetchCategories(Mirror::unlessEmpty);
}

void StoreParseCategoryController::fetchCategories(Mirror mirror)
{
    StoreListLayout::showOverlay(m_parts);
    GlobalCatalogManager::sharedManager().updateCategories([this, mirror](const std::optional<Error>& error) {
        // After a refused change its own message was enough.
        if (!m_quietReload || !error)
            LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_LOADED");
        m_quietReload = false;
        updateCategoriesDidFinish(!error, mirror);
    });
}

void StoreParseCategoryController::reloadKeepingSelection()
{
    const int row = m_parts.table->selectedRow();
    buildRows();
    m_selectedRow = row;
    if (row >= 0 && row < numberOfRows())
        m_parts.table->selectRow(row);
}

void StoreParseCategoryController::updateCategoriesDidFinish(bool fetched, Mirror mirror)
{
    // A failed read keeps the manager's list and shows it, but only a list
    // read from the cloud replaces the local shop's categories: a read that
    // never succeeded would otherwise empty them. Nor does merely opening the
    // list over a cloud shop still empty: the local shop waiting to be
    // pushed there would be lost.
    if (const auto& categories = GlobalCatalogManager::sharedManager().categories())
        m_categories = categories;
    const bool keepsLocal = mirror == Mirror::unlessEmpty && m_categories->isEmpty()
        && LocalStore::sharedManager().storeHasCategory();
    if (fetched && !keepsLocal)
        saveLocalStore();
    reloadKeepingSelection();
    StoreListLayout::dismissOverlay(m_parts);
}

void StoreParseCategoryController::saveLocalStore()
{
    LocalStore::sharedManager().setNewCategories(*m_categories);
    LocalStoreSaving::quickSave();
}

int StoreParseCategoryController::numberOfRows() const
{
    return int(m_cellViews.size());
}

StoreCollectionCellView* StoreParseCategoryController::cellViewForRow(int row) const
{
    return cellView(row);
}

void StoreParseCategoryController::showRow(int row)
{
    StoreCategoryController* form = StoreCategoryController::sharedController();
    if (StoreCollectionCellView* cell = cellView(row)) {
        cell->setSelected(true);
        cell->setNeedsDisplay();
        m_category = m_filteredCategories[row];
    } else {
        m_category.reset();
    }
    form->displayCategory(m_category);
    m_selectedRow = cellView(row) ? row : -1;
}

void StoreParseCategoryController::tableSelectionDidChange(int row)
{
    const int edited = m_selectedRow;
    if (StoreCollectionCellView* previous = cellView(m_selectedRow)) {
        previous->setSelected(false);
        previous->setNeedsDisplay();
    }
    StoreCategoryController* form = StoreCategoryController::sharedController();
    if (form->modified() && form->category()) {
        saveCategory(form->category(), [this, edited](const std::optional<Error>& error) {
            updateCategoryDidFinish(error, edited);
        });
        return;
    }
    showRow(row);
}

void StoreParseCategoryController::saveCategory(const StoreCategoryPtr& category, Completion completion)
{
    StoreListLayout::showOverlay(m_parts);
    send(category, std::move(completion));
}

void StoreParseCategoryController::send(const StoreCategoryPtr& category, Completion completion)
{
    if (category->imageData()) {
        const Image image = Image::fromData(*category->imageData());
        if (!image.isNull()) {
            const QByteArray data = ImageExtensions::dataFromImage(image, 95000, 90);
            if (!data.isEmpty())
                category->setImageData(data);
        }
    }
    if (!services().updateCategory) {
        completion(CloudShopServices::missingService(QStringLiteral("updateCategory")));
        return;
    }
    services().updateCategory(category, services().currentAppId(), services().currentVersionAPI(), completion);
}

void StoreParseCategoryController::updateCategoryDidFinish(const std::optional<Error>& error, int editedRow)
{
    StoreListLayout::dismissOverlay(m_parts);
    if (error) {
        // The edit stays on screen, still modified: the next selection change
        // sends it again, and the local shop is not told it was saved.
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
    saveLocalStore();
    const int row = m_parts.table->selectedRow();
    buildRows();
    m_selectedRow = -1;
    m_parts.table->selectRowQuietly(row);
    showRow(row);
}

void StoreParseCategoryController::newCategory(const QString& name)
{
    if (name.trimmed().isEmpty())
        return;
    auto category = std::make_shared<StoreCategory>();
    category->setName(name.trimmed());
    category->setOvId(QStringLiteral("Category-%1").arg(StringExtensions::stringUniqueID()));
    if (!services().createCategory) {
        refreshCells();
        return;
    }
    StoreListLayout::showOverlay(m_parts);
    services().createCategory(category, services().currentAppId(), services().currentVersionAPI(),
                              [this, category](const std::optional<QString>& objectId, const std::optional<Error>& error) {
                                  category->setObjectId(error ? std::nullopt : objectId);
                                  LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_CREATED");
                                  m_quietReload = bool(error);
                                  fetchCategories(error ? Mirror::unlessEmpty : Mirror::exactly);
                              });
}

void StoreParseCategoryController::deleteCategory()
{
    if (m_parts.table->selectedRow() < 0 || !m_category || !m_category->objectId())
        return;
    StoreListLayout::showOverlay(m_parts);
    OrvStoreProductsAPI::sharedManager().deleteCategory(*m_category->objectId(), services().currentAppId(),
                                                         services().currentVersionAPI(),
                                                         [this](const std::optional<Error>& error) {
                                                             LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_DELETED");
                                                             m_quietReload = bool(error);
                                                             fetchCategories(error ? Mirror::unlessEmpty : Mirror::exactly);
                                                         });
}

QMimeData* StoreParseCategoryController::writeRow(int row)
{
    return StoreCollectionTableView::rowData(pasteboardType(), row);
}

bool StoreParseCategoryController::acceptDrop(const QMimeData* data, int row)
{
    const std::optional<int> start = StoreCollectionTableView::startingRow(data, pasteboardType());
    const int count = int(m_categories->size());
    if (!start || *start >= count || row < 0 || row > count)
        return true;
    MutableArrayExtensions::switchItemIndex(*m_categories, *start, row);
    StoreListLayout::showOverlay(m_parts);
    const QString folder = StorePictures::imagesPath();
    const QList<StoreCategoryPtr> categories = *m_categories;
    if (categories.isEmpty() || !services().updateCategory) {
        finishReorder(categories.isEmpty() ? std::nullopt : std::optional(CloudShopServices::missingService("updateCategory")));
        return true;
    }
    // The updates go out together; the last answer goes on, once.
    struct Count {
        int answers = 0;
        std::optional<Error> firstError;
    };
    auto shared = std::make_shared<Count>();
    const int total = int(categories.size());
    for (int i = 0; i < total; ++i) {
        categories[i]->setIndex(i);
        categories[i]->setImagePath(folder);
        services().updateCategory(categories[i], services().currentAppId(), services().currentVersionAPI(),
                                  [this, shared, total](const std::optional<Error>& error) {
                                      if (error && !shared->firstError)
                                          shared->firstError = error;
                                      if (++shared->answers == total)
                                          finishReorder(shared->firstError);
                                  });
    }
    return true;
}

void StoreParseCategoryController::finishReorder(const std::optional<Error>& error)
{
    LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_SAVED");
    if (!error)
        saveLocalStore();
    reloadKeepingSelection();
    StoreListLayout::dismissOverlay(m_parts);
}
