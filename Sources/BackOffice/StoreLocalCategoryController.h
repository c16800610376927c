#pragma once

#include "BackOffice/StoreCollectionTableView.h"
#include "BackOffice/StoreListLayout.h"
#include "Store/StoreCategory.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class StoreCollectionCellView;

// The categories of the project's own shop ("Store.xml") in the Store tab:
// drawn rows beside the category form, add, delete and reorder by drag. Every
// change is written to the shop file at once; the form's edits are written
// when the selection moves on and when the tab unhosts the list.
class StoreLocalCategoryController : public QObject, public StoreCollectionTableDelegate {
    Q_OBJECT
public:
    static constexpr const char* pasteboardTypeName = "CategoryCell";

    static StoreLocalCategoryController* sharedController();

    QWidget* view();
    void refreshCells();
    void openController();
    void saveIfNeeded();
    void newCategory(const QString& name);
    void deleteCategory();
    void updateCellsContent();

    const QList<StoreCategoryPtr>& filteredCategories() const { return m_filteredCategories; }
    const StoreCategoryPtr& category() const { return m_category; }
    int selectedRow() const { return m_selectedRow; }
    StoreCollectionTableView* oTableView() const { return m_parts.table; }
    StoreCollectionCellView* cellView(int row) const;

    int numberOfRows() const override;
    StoreCollectionCellView* cellViewForRow(int row) const override;
    void tableSelectionDidChange(int row) override;
    QMimeData* writeRow(int row) override;
    QString pasteboardType() const override { return QLatin1String(pasteboardTypeName); }
    bool acceptDrop(const QMimeData* data, int row) override;

private:
    StoreLocalCategoryController();
    void loadLayout();
    void buildRows();
    // Whether the form shows this list's selected category.
    bool showsFormCategory() const;
    void updateSelectedCell();

    StoreListLayout::Parts m_parts;
    QList<StoreCategoryPtr> m_filteredCategories;
    std::vector<std::unique_ptr<StoreCollectionCellView>> m_cellViews;
    int m_selectedRow = -1;
    StoreCategoryPtr m_category;
};
