#pragma once

#include "Platform/Error.h"
#include "Platform/ParseObject.h"
#include "Store/StoreStore.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

// Keeps the app's shops as objects of the Parse backend's class "Store", and
// formats a shop's postal address from the list of shop entries.
//
// The live Stripe keys travel under the columns "stripeListPublishable" and
// "stripeListSecret", which is what the published apps read.
//
// Completions run exactly once, on the main thread; failures are the Parse
// client's (or the store settings service's) errors, passed on unchanged.
class StoreManager {
public:
    using StoreCompletion = std::function<void(const StoreStorePtr& store, const std::optional<Error>& error)>;
    using DeleteCompletion = std::function<void(bool succeeded, const std::optional<Error>& error)>;
    using ObjectCompletion = std::function<void(const ParseObjectPtr& object, const std::optional<Error>& error)>;
    using FileCompletion = std::function<void(const ParseFilePtr& file, const std::optional<Error>& error)>;
    using StatusCompletion = std::function<void(const std::optional<Error>& error)>;

    static StoreManager& sharedManager();

    // Saves the shop as a new "Store" (no id) or onto the stored one; the
    // completion gets the shop read back from the object (with its new id
    // after a first save) and the save's error. A failed save still gives the
    // shop read from the unsaved object.
    void saveStoreWithObjectId(const std::optional<QString>& objectId, const StoreStorePtr& store,
                               StoreCompletion completion = {});
    void deleteStoreWithObjectId(const QString& objectId, DeleteCompletion completion);
    // The "Store" object with that id, fetched by the id; (null, no error) when none has it.
    void getStoreWithStoreId(const QString& objectId, ObjectCompletion completion);
    // The app's shop: its earliest made "Store" object; (null, no error) when it has none.
    void getFirstStore(ObjectCompletion completion);
    // Stores the picture, then sets it on the shop's object (a new object
    // holding "storeId" when no object has that id). Each step starts from the
    // one before; the first failure ends the chain.
    void setImage(const QByteArray& data, const QString& imageName, const QString& storeId,
                  FileCompletion completion = {});
    // Sends the shop to the store server's settings service.
    void updateStore(const StoreStorePtr& store, StatusCompletion completion);

    static StoreStorePtr storeFromCloudObject(const ParseObjectPtr& object);
    static ParseObjectPtr cloudObjectFromStore(const StoreStorePtr& store, const std::optional<QString>& objectId);

    // "\naddress\naddress2\nzipcode city" from the entry with that "storeId";
    // nothing when no entry has it.
    std::optional<QString> addressWithStoreId(const QString& storeId) const;

    // Shop entries: dictionaries with "storeId", "address", "address2", "zipcode", "city".
    std::optional<QVariantList> stores() const;
    void setStores(std::optional<QVariantList> stores);

private:
    StoreManager() = default;
    mutable QMutex m_storesLock;
    std::optional<QVariantList> m_stores;
};
