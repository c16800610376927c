#pragma once

#include "BackOffice/StoreCloudListController.h"
#include "Store/StoreCategory.h"
#include "Store/StoreProduct.h"

// The products of the cloud shop in the Store tab: drawn rows beside the
// product form, filtered by category. The row follows the form as the user
// types; an edited product is saved to the cloud when a field is left, a
// choice or picture is made, before quit, close, another tab or project, and
// when the selection moves with an edit still unsent. Creates, deletes and
// reorders go to the service, and after a save or a reorder the project's
// "Store.xml" mirrors the cloud products. A failed save or reorder is told to
// the user and copied nowhere; a refused edit stays in the form, to be sent
// again.
class StoreParseProductController : public StoreCloudListController<StoreProduct, StoreProductController> {
    Q_OBJECT
public:
    static StoreParseProductController* sharedController();

    void openController();
    void refreshProducts();
    void setFilterCategory(const StoreCategoryPtr& category);
    void newRecord();
    void deleteRecord();
    void saveProduct(const StoreProductPtr& product, Completion completion) { save(product, std::move(completion)); }

    // The products the filter shows: all of them in the cache's order, or
    // those of one category (of none, or of a category that is gone, for the
    // "FFFFFF" marker) by their place in it.
    static QList<StoreProductPtr> filteredRecords(const QList<StoreProductPtr>& products,
                                                  const QList<StoreCategoryPtr>& categories,
                                                  const StoreCategoryPtr& filter);

    const QList<StoreProductPtr>& filteredProducts() const { return m_records; }
    const StoreProductPtr& product() const { return m_record; }

    QString pasteboardType() const override { return QStringLiteral("ProductCell"); }
    bool acceptDrop(const QMimeData* data, int row) override;

private:
    StoreParseProductController();
    void filterCategory();
    void reselect();
    void openControllerDidFinish();
    // A fetch; after the user's own create or delete succeeded, the local
    // shop then mirrors the fetched products.
    // report: a failed read is told to the user.
    void fetchProducts(bool mirror, bool report = true);
    void changeAnswered(const std::optional<Error>& error, const char* messageKey);
    void updateStoreDidFinish(bool mirror);
    // reordered: the products the order saved, whatever the list shows by
    // its answer (another category may be chosen meanwhile).
    void finishReorder(const std::optional<Error>& error, const LocalStoreSaving::CloudEditSent& sent,
                       const QList<StoreProductPtr>& reordered);
    void copyToLocalStore();

    const QList<StoreProductPtr>& cloudRecords() const override { return m_products; }
    void send(const StoreProductPtr& product, Completion completion) override;
    void rebuildRows() override { filterCategory(); }

    QList<StoreProductPtr> m_products;
    QList<StoreCategoryPtr> m_categories;
    StoreCategoryPtr m_filterCategory;
    // The picture of the product deleted in the cloud, until the local shop follows.
    std::optional<QString> m_deletedPicture;
};
