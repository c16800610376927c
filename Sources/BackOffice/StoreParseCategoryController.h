#pragma once

#include "BackOffice/StoreCloudListController.h"
#include "Store/StoreCategory.h"

#include <memory>

class StoreCategoryController;

// The categories of the cloud shop in the Store tab: drawn rows beside the
// category form. The row follows the form as the user types; an edited
// category is sent to the store service when a field is left, a picture is
// set, before quit, close, another tab or project, and when the selection
// moves with an edit still unsent. Creates, deletes and reorders go to the
// service too, and after each success the project's "Store.xml" mirrors the
// cloud shop, categories and products together. A failed save or reorder is
// told to the user and copied nowhere; a refused edit stays in the form, to
// be sent again.
class StoreParseCategoryController : public StoreCloudListController<StoreCategory, StoreCategoryController> {
    Q_OBJECT
public:
    static StoreParseCategoryController* sharedController();

    void openController();
    void refreshCells();
    void newCategory(const QString& name);
    void deleteCategory();
    void saveCategory(const StoreCategoryPtr& category, Completion completion) { save(category, std::move(completion)); }
    void setFilterCategory(const StoreCategoryPtr& category);

    const QList<StoreCategoryPtr>& filteredCategories() const { return m_records; }
    const StoreCategoryPtr& category() const { return m_record; }

    QString pasteboardType() const override { return QStringLiteral("CategoryCell"); }
    bool acceptDrop(const QMimeData* data, int row) override;

private:
    StoreParseCategoryController();
    void buildRows();
    void reloadKeepingSelection();
    // What a fetch's answer does to the local shop.
    enum class Mirror {
        // The fetch of an opening: an empty cloud shop does not empty the
        // local shop (the cloud shop may not be filled yet); a copy over
        // records only the local shop held says so.
        unlessEmpty,
        // The fetch after the user's own change: the local shop follows exactly.
        exactly,
    };
    void fetchCategories(Mirror mirror);
    void updateCategoriesDidFinish(bool fetched, Mirror mirror, quint64 shown);
    void finishReorder(const std::optional<Error>& error, quint64 shown);

    const QList<StoreCategoryPtr>& cloudRecords() const override { return *m_categories; }
    void send(const StoreCategoryPtr& category, Completion completion) override;
    void rebuildRows() override { buildRows(); }

    std::shared_ptr<QList<StoreCategoryPtr>> m_categories = std::make_shared<QList<StoreCategoryPtr>>();
    StoreCategoryPtr m_filterCategory;
    // The reload after a refused change tells nothing more.
    bool m_quietReload = false;
};
