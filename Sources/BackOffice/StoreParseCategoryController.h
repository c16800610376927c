#pragma once

#include "BackOffice/StoreCollectionTableView.h"
#include "BackOffice/StoreListLayout.h"
#include "Platform/Error.h"
#include "Store/StoreCategory.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class StoreCollectionCellView;

// The categories of the cloud shop in the Store tab: drawn rows beside the
// category form. The row follows the form as the user types; an edited
// category is sent to the store service when a field is left, a picture is
// set, before quit, close, another tab or project, and when the selection
// moves with an edit still unsent. Creates, deletes and reorders go to the
// service too, and after each success the project's "Store.xml" mirrors the
// cloud list. A failed save or reorder is told to the user and copied
// nowhere; a refused edit stays in the form, to be sent again.
class StoreParseCategoryController : public QObject, public StoreCollectionTableDelegate {
    Q_OBJECT
public:
    using Completion = std::function<void(const std::optional<Error>& error)>;

    static StoreParseCategoryController* sharedController();

    QWidget* view();
    void openController();
    void refreshCells();
    void newCategory(const QString& name);
    void deleteCategory();
    void saveCategory(const StoreCategoryPtr& category, Completion completion);
    // Sends the form's edits when it shows one of this list's categories.
    void sendFormEdits();
    void setFilterCategory(const StoreCategoryPtr& category);
    void saveLocalStore();

    const QList<StoreCategoryPtr>& filteredCategories() const { return m_filteredCategories; }
    const StoreCategoryPtr& category() const { return m_category; }
    StoreCollectionTableView* oTableView() const { return m_parts.table; }
    StoreCollectionCellView* cellView(int row) const;

    int numberOfRows() const override;
    StoreCollectionCellView* cellViewForRow(int row) const override;
    void tableSelectionDidChange(int row) override;
    QMimeData* writeRow(int row) override;
    QString pasteboardType() const override { return QStringLiteral("CategoryCell"); }
    bool acceptDrop(const QMimeData* data, int row) override;

private:
    StoreParseCategoryController();
    void buildRows();
    void reloadKeepingSelection();
    void showRow(int row);
    // What a fetch's answer does to the local shop.
    enum class Mirror {
        // The fetch of an opening: an empty cloud list does not empty the
        // local shop (the cloud shop may not be filled yet).
        unlessEmpty,
        // The fetch after the user's own change: the local shop follows exactly.
        exactly,
    };
    void fetchCategories(Mirror mirror);
    void updateCategoriesDidFinish(bool fetched, Mirror mirror);
    void updateCategoryDidFinish(const std::optional<Error>& error, int editedRow);
    void finishReorder(const std::optional<Error>& error);
    bool showsFormCategory() const;
    void updateCell(const StoreCategoryPtr& category);
    void send(const StoreCategoryPtr& category, Completion completion);
    void formEditAnswered(const StoreCategoryPtr& category, const std::optional<Error>& error);

    StoreListLayout::Parts m_parts;
    std::shared_ptr<QList<StoreCategoryPtr>> m_categories = std::make_shared<QList<StoreCategoryPtr>>();
    StoreCategoryPtr m_filterCategory;
    QList<StoreCategoryPtr> m_filteredCategories;
    std::vector<std::unique_ptr<StoreCollectionCellView>> m_cellViews;
    int m_selectedRow = 0;
    StoreCategoryPtr m_category;
    // The reload after a refused change tells nothing more.
    bool m_quietReload = false;
};
