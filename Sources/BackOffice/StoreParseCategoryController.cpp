/*
 * Lists the categories of the cloud shop: m_categories holds them all, and m_records keeps those
 * that pass the filter category. Creating, deleting and reordering go to the cloud service under
 * the "Updating" overlay and end in fetchCategories. That function refreshes GlobalCatalogManager,
 * re-reads ParseStore products when the known ones predate the last change, and may make the local
 * shop follow the cloud one. An answer that arrives after the tab left the cloud lists, or after
 * the project changed, only dismisses the overlay. m_quietReload carries a refused change into the
 * following read so its failure adds no second message.
 */
#include "BackOffice/StoreParseCategoryController.h"

#include "BackOffice/LocalStoreSaving.h"
#include "BackOffice/StoreCategoryController.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StorePictures.h"
#include "Extensions/ImageExtensions.h"
#include "Extensions/MutableArrayExtensions.h"
#include "Extensions/StringExtensions.h"
#include "Store/CloudShopChanges.h"
#include "Store/CloudShopServices.h"
#include "Store/GlobalCatalogManager.h"
#include "Store/LocalStore.h"
#include "Store/ParseStore.h"
#include "WebServices/OrvStoreProductsAPI.h"

StoreParseCategoryController* StoreParseCategoryController::sharedController()
{
    static StoreParseCategoryController* instance = new StoreParseCategoryController; // kept for the whole run
    return instance;
}

StoreParseCategoryController::StoreParseCategoryController()
    : StoreCloudListController(QStringLiteral("StoreParseCategory"))
{
}

void StoreParseCategoryController::setFilterCategory(const StoreCategoryPtr& category)
{
    // A null filter keeps every category; otherwise only those whose categoryId equals the
    // filter's objectId.
    m_filterCategory = category;
    buildRows();
}

// The service's order, not sorted: a reorder numbers the categories as shown.
void StoreParseCategoryController::buildRows()
{
    m_records.clear();
    for (const StoreCategoryPtr& category : std::as_const(*m_categories)) {
        if (!m_filterCategory || category->categoryId() == m_filterCategory->objectId())
            m_records.append(category);
    }
    rebuildCells();
}

void StoreParseCategoryController::openController()
{
    // Rows are built first so the check below looks at this list's categories.
    buildRows();
    // An edit left in the form is sent at the next selection change only when
    // its category is in this cloud list (see the product list).
    StoreCategoryController* form = StoreCategoryController::sharedController();
    // A form showing a category outside this list lets go of it, so its edits are not sent as this
    // list's.
    if (form->category() && !StoreListLayout::holdsObjectId(m_records, form->category()->objectId()))
        form->displayCategory(nullptr);
    // refreshCells only starts a read, so row 0 is selected now among the current rows;
    // m_selectedRow becomes 0 even when there are none.
    refreshCells();
    if (numberOfRows() > 0)
        m_parts.table->selectRow(0);
    m_selectedRow = 0;
}

void StoreParseCategoryController::refreshCells()
{
    // A plain refresh reads with Mirror::unlessEmpty; exactly is used only after a change here
    // succeeded.
    fetchCategories(Mirror::unlessEmpty);
}

void StoreParseCategoryController::fetchCategories(Mirror mirror)
{
    StoreListLayout::showOverlay(m_parts);
    // The stamp of the cloud lists now on view is taken before the read, so the answer can tell
    // whether the same showing is still up.
    const quint64 shown = StoreEditorController::sharedController()->cloudListsShown();
    const auto answered = [this, mirror, shown](const std::optional<Error>& error) {
        // The tab shows other lists now (the project's own shop, another
        // tab): the answer is for none of them.
        if (!StoreEditorController::sharedController()->stillShowsCloudLists(shown)) {
            StoreListLayout::dismissOverlay(m_parts);
            return;
        }
        // After a refused change its own message was enough.
        if (!m_quietReload || !error)
            LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_LOADED");
        m_quietReload = false;
        updateCategoriesDidFinish(!error, mirror, shown);
    };
    // The products the copy takes with the categories are read first when
    // those known date from before the last change: the list and the
    // project's shop then change together. Both are read after a change on
    // its way, as the product list is.
    readAfterChanges([this, answered] {
        GlobalCatalogManager::sharedManager().updateCategories(forThisProject([this, answered](const std::optional<Error>& error) {
            // Products are re-read only when the categories came without error and the products'
            // stamp is not current; the answer carries the categories' error, and the products'
            // own error is dropped.
            if (error || CloudShopChanges::isCurrent(ParseStore::sharedManager().recordsStamp()))
                return answered(error);
            ParseStore::sharedManager().updateProducts(forThisProject([answered](const std::optional<Error>&) { answered(std::nullopt); }));
        }));
    });
}

void StoreParseCategoryController::reloadKeepingSelection()
{
    // The selection is kept by position: row 3 stays row 3 after the rebuild when the new rows
    // still reach it, otherwise nothing is selected in the table.
    const int row = m_parts.table->selectedRow();
    buildRows();
    m_selectedRow = row;
    if (row >= 0 && row < numberOfRows())
        m_parts.table->selectRow(row);
}

void StoreParseCategoryController::updateCategoriesDidFinish(bool fetched, Mirror mirror, quint64 shown)
{
    // A failed read keeps the manager's list and shows it, but only lists
    // read from the cloud replace the local shop: a read that never
    // succeeded would otherwise empty it. The copy reads the products too,
    // so that both lists it takes are today's (see copyCloudShop).
    if (const auto& categories = GlobalCatalogManager::sharedManager().categories())
        m_categories = categories;
    // Only a successful read passes on to followCloudShop, with true for unlessEmpty and the stamp
    // taken when the read began.
    if (fetched)
        LocalStoreSaving::followCloudShop(mirror == Mirror::unlessEmpty, shown);
    reloadKeepingSelection();
    StoreListLayout::dismissOverlay(m_parts);
}

void StoreParseCategoryController::send(const StoreCategoryPtr& category, Completion completion)
{
    // Stored picture bytes are recompressed with the given limits before sending; unreadable bytes
    // or an empty result leave the original data.
    if (category->imageData()) {
        const Image image = Image::fromData(*category->imageData());
        if (!image.isNull()) {
            const QByteArray data = ImageExtensions::dataFromImage(image, 95000, 90);
            if (!data.isEmpty())
                category->setImageData(data);
        }
    }
    // A missing service is reported through completion, the same path as a service error.
    if (!services().updateCategory) {
        completion(CloudShopServices::missingService(QStringLiteral("updateCategory")));
        return;
    }
    services().updateCategory(category, services().currentAppId(), services().currentVersionAPI(), completion);
}

void StoreParseCategoryController::newCategory(const QString& name)
{
    if (name.trimmed().isEmpty())
        return;
    auto category = std::make_shared<StoreCategory>();
    category->setName(name.trimmed());
    // The new category gets an ovId at once; its objectId comes only from the service's answer.
    category->setOvId(QStringLiteral("Category-%1").arg(StringExtensions::stringUniqueID()));
    // Without a create service nothing is sent and the list is just read again.
    if (!services().createCategory) {
        refreshCells();
        return;
    }
    StoreListLayout::showOverlay(m_parts);
    // The project generation taken now lets an answer meant for another project do nothing but
    // dismiss the overlay.
    const quint64 generation = ProjectGeneration::current();
    services().createCategory(category, services().currentAppId(), services().currentVersionAPI(),
                              [this, category, generation](const std::optional<QString>& objectId, const std::optional<Error>& error) {
                                  if (!ProjectGeneration::isCurrent(generation)) {
                                      StoreListLayout::dismissOverlay(m_parts);
                                      return;
                                  }
                                  // A refused create leaves the category without an objectId.
                                  category->setObjectId(error ? std::nullopt : objectId);
                                  LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_CREATED");
                                  m_quietReload = bool(error);
                                  fetchCategories(error ? Mirror::unlessEmpty : Mirror::exactly);
                              });
}

void StoreParseCategoryController::deleteCategory()
{
    // Only a selected category with an objectId can be deleted, since the call deletes by id.
    if (m_parts.table->selectedRow() < 0 || !m_record || !m_record->objectId())
        return;
    StoreListLayout::showOverlay(m_parts);
    // The answer is wrapped in CloudShopChanges::whileChanging, the change tracking that
    // fetchCategories consults through isCurrent and readAfterChanges.
    OrvStoreProductsAPI::sharedManager().deleteCategory(*m_record->objectId(), services().currentAppId(),
                                                         services().currentVersionAPI(),
                                                         CloudShopChanges::whileChanging(forThisProject([this](const std::optional<Error>& error) {
                                                             LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_DELETED");
                                                             m_quietReload = bool(error);
                                                             fetchCategories(error ? Mirror::unlessEmpty : Mirror::exactly);
                                                         })));
}

bool StoreParseCategoryController::acceptDrop(const QMimeData* data, int row)
{
    // The drop's rows are taken as positions in the full m_categories, which is reordered in
    // place.
    const std::optional<int> start = movedRow(data, row, int(m_categories->size()));
    if (!start)
        return true;
    MutableArrayExtensions::switchItemIndex(*m_categories, *start, row);
    StoreListLayout::showOverlay(m_parts);
    const QString folder = StorePictures::imagesPath();
    // A copy of the pointer list: the categories themselves are shared, so the numbers set below
    // also show through m_categories.
    const QList<StoreCategoryPtr> categories = *m_categories;
    const quint64 shown = StoreEditorController::sharedController()->cloudListsShown();
    // An empty list ends with no error, and a missing update service with that service's error;
    // either way finishReorder is called at once.
    if (categories.isEmpty() || !services().updateCategory) {
        finishReorder(categories.isEmpty() ? std::nullopt : std::optional(CloudShopServices::missingService("updateCategory")), shown);
        return true;
    }
    // answered, built by gatherAnswers for one answer per category, goes to every update, and its
    // completion calls finishReorder.
    const Completion answered = gatherAnswers(
        int(categories.size()), forThisProject([this, shown](const std::optional<Error>& error) { finishReorder(error, shown); }));
    for (int i = 0; i < int(categories.size()); ++i) {
        // Each category is numbered by its position, so the third one sent gets index 2, and
        // carries the project's pictures folder as its image path.
        categories[i]->setIndex(i);
        categories[i]->setImagePath(folder);
        services().updateCategory(categories[i], services().currentAppId(), services().currentVersionAPI(), answered);
    }
    return true;
}

void StoreParseCategoryController::finishReorder(const std::optional<Error>& error, quint64 shown)
{
    LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_SAVED");
    // Only a reorder without error hands the reordered categories to takeCloudEdits, with the
    // stamp taken at the drop; either way the rows are rebuilt and the overlay goes.
    if (!error)
        LocalStoreSaving::takeCloudEdits({shown, {}}, *m_categories);
    reloadKeepingSelection();
    StoreListLayout::dismissOverlay(m_parts);
}
