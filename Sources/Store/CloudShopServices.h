#pragma once

#include "Platform/Error.h"
#include "Store/StoreCategory.h"
#include "Store/StoreOpeningHours.h"
#include "Store/StoreProduct.h"
#include "Store/StoreStore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

// What the cloud shop (the catalog cache, the cloud shops, the push of a local
// shop) needs of the rest of the program: the store server's catalogue calls,
// the catalog loader's lists, the picture download queue and the open
// project's images folder. The application fills it at start-up
// (CloudShopSetup::installServices) from the store REST clients, the loader,
// the download queue and the open project; tests may fill it with fakes. A
// call whose service is left empty ends with missingService naming it, so a
// missing service never crashes and never passes for a success.
//
// Every completion runs exactly once, on the main thread.
struct CloudShopServices {
    template <typename T>
    using ListCompletion = std::function<void(const std::optional<QList<T>>& list, const std::optional<Error>& error)>;
    using IdCompletion = std::function<void(const std::optional<QString>& objectId, const std::optional<Error>& error)>;
    using ValueCompletion = std::function<void(const QVariant& value, const std::optional<Error>& error)>;
    using StatusCompletion = std::function<void(const std::optional<Error>& error)>;

    static CloudShopServices& shared();

    // The store settings client's app id and interface version ("100"), read anew for every call.
    std::function<QString()> appId;
    std::function<QString()> versionAPI;

    // The catalogue service (read into entities), with an app id and a version.
    // A read whose answer holds no list gives no list and no error.
    std::function<void(const QString&, const QString&, ListCompletion<StoreCategoryPtr>)> getCategories;
    std::function<void(const QString&, const QString&, ListCompletion<StoreProductPtr>)> getProducts;
    std::function<void(const StoreCategoryPtr&, const QString&, const QString&, IdCompletion)> createCategory;
    std::function<void(const StoreCategoryPtr&, const QString&, const QString&, StatusCompletion)> updateCategory;
    // The value is what the server gives for the new product, taken as its id.
    std::function<void(const StoreProductPtr&, const QString&, const QString&, ValueCompletion)> createProduct;
    // Writes a cloud product's columns (price and description among them,
    // which the create form does not carry) to the Parse backend.
    std::function<void(const StoreProductPtr&, StatusCompletion)> updateProduct;
    // The settings service's new opening-hours record of a shop (the shop's id given).
    std::function<void(const StoreOpeningHoursPtr&, const QString&, const QString&, const QString&, StatusCompletion)>
        createOpeningHours;
    // The opening hours the settings service holds for a shop (its id, the app
    // id, the version); no list and no error when the answer holds none.
    std::function<void(const QString&, const QString&, const QString&, ListCompletion<StoreOpeningHoursPtr>)>
        getOpeningHours;
    // The settings service's update of a shop.
    std::function<void(const StoreStorePtr&, const QString&, const QString&, StatusCompletion)> updateStore;

    // The catalog loader's current lists.
    std::function<QList<StoreCategoryPtr>()> loadedCategories;
    std::function<QList<StoreProductPtr>()> loadedProducts;
    std::function<QList<StoreCategoryPtr>()> loadedMenus;

    // Queues a picture's download into folder/name; waits for nothing.
    std::function<void(const QString& url, const QString& folder, const QString& name)> addImageToDownload;

    // The open project's images folder, or empty when no project is open.
    std::function<QString()> projectImagesPath;

    // appId() and versionAPI(), empty when not provided.
    QString currentAppId() const { return appId ? appId() : QString(); }
    QString currentVersionAPI() const { return versionAPI ? versionAPI() : QString(); }

    // The error a call gets when its service is missing.
    static Error missingService(const QString& name);
    // The names of the services left empty.
    QStringList missingServices() const;
};
