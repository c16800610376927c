#pragma once

#include "BackOffice/StoreListController.h"
#include "Store/StoreCategory.h"
#include "Store/StoreProduct.h"

// The products of the project's own shop ("Store.xml") in the Store tab:
// drawn rows beside the product form, filtered by category, add, delete and
// reorder by drag. Every change is written to the shop file at once; the
// form's edits are written when the selection moves on and when the tab
// unhosts the list.
class StoreLocalProductController : public StoreListController<StoreProduct, StoreProductController> {
    Q_OBJECT
public:
    static constexpr const char* pasteboardTypeName = "ProductCell";
    // The filter that stands for the products of no category.
    static constexpr const char* noCategoryId = "FFFFFF";

    static StoreLocalProductController* sharedController();

    void refreshCells();
    void openController();
    void saveIfNeeded() { saveFormLocally(); }
    // No category: every product.
    void setFilterCategory(const StoreCategoryPtr& category);
    const StoreCategoryPtr& filterCategory() const { return m_filterCategory; }
    void newRecord();
    void deleteRecord();
    void updateCellsContent() { refreshAllCells(); }

    const QList<StoreProductPtr>& filteredProducts() const { return m_records; }
    const StoreProductPtr& product() const { return m_record; }
    int selectedRow() const { return m_selectedRow; }
    QString imagesPath() const;

    // The products the filter shows, in their order: every product by index,
    // or those of one category (of none, for the marker) by their place in it.
    static QList<StoreProductPtr> filteredRecords(const QList<StoreProductPtr>& products, const StoreCategoryPtr& filter);

    void tableSelectionDidChange(int row) override { selectLocally(row); }
    QString pasteboardType() const override { return QLatin1String(pasteboardTypeName); }
    bool acceptDrop(const QMimeData* data, int row) override;

private:
    StoreLocalProductController();
    Image cellImage(const StoreProduct& product, const QString& folder) const override;

    StoreCategoryPtr m_filterCategory;
};
