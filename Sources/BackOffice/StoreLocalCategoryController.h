#pragma once

#include "BackOffice/StoreListController.h"
#include "Store/StoreCategory.h"

// The categories of the project's own shop ("Store.xml") in the Store tab:
// drawn rows beside the category form, add, delete and reorder by drag. Every
// change is written to the shop file at once; the form's edits are written
// when the selection moves on and when the tab unhosts the list.
class StoreLocalCategoryController : public StoreListController<StoreCategory, StoreCategoryController> {
    Q_OBJECT
public:
    static constexpr const char* pasteboardTypeName = "CategoryCell";

    static StoreLocalCategoryController* sharedController();

    void refreshCells();
    void openController();
    void saveIfNeeded() { saveFormLocally(); }
    void newCategory(const QString& name);
    void deleteCategory();
    void updateCellsContent() { refreshAllCells(); }

    const QList<StoreCategoryPtr>& filteredCategories() const { return m_records; }
    const StoreCategoryPtr& category() const { return m_record; }
    int selectedRow() const { return m_selectedRow; }

    void tableSelectionDidChange(int row) override { selectLocally(row); }
    QString pasteboardType() const override { return QLatin1String(pasteboardTypeName); }
    bool acceptDrop(const QMimeData* data, int row) override;

private:
    StoreLocalCategoryController();
    void readRecords();
    Image cellImage(const StoreCategory& category, const QString& folder) const override;
};
