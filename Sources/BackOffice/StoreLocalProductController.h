#pragma once

#include "BackOffice/StoreCollectionTableView.h"
#include "BackOffice/StoreListLayout.h"
#include "Store/StoreCategory.h"
#include "Store/StoreProduct.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class StoreCollectionCellView;

// The products of the project's own shop ("Store.xml") in the Store tab:
// drawn rows beside the product form, filtered by category, add, delete and
// reorder by drag. Every change is written to the shop file at once; the
// form's edits are written when the selection moves on and when the tab
// unhosts the list.
class StoreLocalProductController : public QObject, public StoreCollectionTableDelegate {
    Q_OBJECT
public:
    static constexpr const char* pasteboardTypeName = "ProductCell";
    // The filter that stands for the products of no category.
    static constexpr const char* noCategoryId = "FFFFFF";

    static StoreLocalProductController* sharedController();

    QWidget* view();
    void refreshCells();
    void openController();
    void saveIfNeeded();
    // No category: every product.
    void setFilterCategory(const StoreCategoryPtr& category);
    const StoreCategoryPtr& filterCategory() const { return m_filterCategory; }
    void newRecord();
    void deleteRecord();
    void updateCellsContent();

    const QList<StoreProductPtr>& filteredProducts() const { return m_filteredProducts; }
    const StoreProductPtr& product() const { return m_product; }
    int selectedRow() const { return m_selectedRow; }
    StoreCollectionTableView* oTableView() const { return m_parts.table; }
    StoreCollectionCellView* cellView(int row) const;
    QString imagesPath() const;

    // The products the filter shows, in their order: every product by index,
    // or those of one category (of none, for the marker) by their place in it.
    static QList<StoreProductPtr> filteredRecords(const QList<StoreProductPtr>& products, const StoreCategoryPtr& filter);

    int numberOfRows() const override;
    StoreCollectionCellView* cellViewForRow(int row) const override;
    void tableSelectionDidChange(int row) override;
    QMimeData* writeRow(int row) override;
    QString pasteboardType() const override { return QLatin1String(pasteboardTypeName); }
    bool acceptDrop(const QMimeData* data, int row) override;

private:
    StoreLocalProductController();
    void loadLayout();
    void buildRows();
    // Whether the form shows this list's selected product.
    bool showsFormProduct() const;
    void updateSelectedCell();

    StoreListLayout::Parts m_parts;
    StoreCategoryPtr m_filterCategory;
    QList<StoreProductPtr> m_filteredProducts;
    std::vector<std::unique_ptr<StoreCollectionCellView>> m_cellViews;
    int m_selectedRow = -1;
    StoreProductPtr m_product;
};
