/*
 * Converts shops between StoreStore entities and Parse objects of class "Store", and runs their
 * saves, deletes, fetches and image uploads in the background, each reporting through a
 * completion. Writes set a text column only when the text is present. Reads set a field only when
 * its column is present, so missing columns leave the fresh entity's defaults. One process-wide
 * instance also holds the last shop list as variant maps behind a mutex, read by
 * addressWithStoreId.
 */
#include "Store/StoreManager.h"

#include "Platform/MainThread.h"
#include "Platform/ParseQuery.h"
#include "Store/CloudShopServices.h"

#include <QMutexLocker>

namespace {
namespace storemanager {

// An absent text leaves the column unset on the object rather than writing an empty or null value.
void setText(const ParseObjectPtr& object, const std::optional<QString>& value, const QString& column)
{
    if (value)
        object->setObject(*value, column);
}

// Absent only when the key is missing. A present value of any other type becomes its toString()
// form, which may be empty.
std::optional<QString> text(const ParseObjectPtr& object, const QString& column)
{
    if (!object->containsKey(column))
        return std::nullopt;
    return object->objectForKey(column).toString();
}

} // namespace storemanager
}

StoreManager& StoreManager::sharedManager()
{
    // A function-local static, built on first use; C++ makes its initialisation thread-safe.
    static StoreManager manager;
    return manager;
}

ParseObjectPtr StoreManager::cloudObjectFromStore(const StoreStorePtr& store, const std::optional<QString>& objectId)
{
    // With an id, this is an object without data that a save updates; without one, it is a new
    // object that a save creates.
    const ParseObjectPtr object = objectId ? ParseObject::objectWithoutDataWithClassName("Store", *objectId)
                                           : ParseObject::objectWithClassName("Store");
    // Booleans, coordinates and the numbers below are written on every save, unlike the texts, so
    // a fresh entity's off and 0 go out as values.
    object->setObject(store->active(), "active");
    storemanager::setText(object, store->name(), "name");
    storemanager::setText(object, store->infos(), "infos");
    storemanager::setText(object, store->address(), "address");
    storemanager::setText(object, store->address_2(), "address2");
    storemanager::setText(object, store->zipCode(), "zipcode");
    storemanager::setText(object, store->city(), "city");
    object->setObject(store->latitude(), "latitude");
    object->setObject(store->longitude(), "longitude");
    storemanager::setText(object, store->mail(), "mail");
    storemanager::setText(object, store->phoneNumber(), "phoneNumber");
    if (store->imageFile())
        object->setObject(QVariant::fromValue(store->imageFile()), "imageFile");
    // Sent as doubles; storeFromCloudObject casts them back, truncating toward zero, so 15.9 would
    // read 15.
    object->setObject(double(store->takeAwayDelay()), "takeAwayDelay");
    object->setObject(double(store->deliveryDelay()), "deliveryDelay");
    object->setObject(double(store->paymentAt()), "paymentAt");
    object->setObject(store->stripeActive(), "stripeActive");
    object->setObject(store->stripeLive(), "stripeLive");
    storemanager::setText(object, store->stripeTestPublishable(), "stripeTestPublishable");
    storemanager::setText(object, store->stripeTestSecret(), "stripeTestSecret");
    storemanager::setText(object, store->stripeLivePublishable(), "stripeListPublishable");
    storemanager::setText(object, store->stripeLiveSecret(), "stripeListSecret");
    object->setObject(store->deliveryProvider(), "deliveryProvider");
    object->setObject(store->delivery(), "delivery");
    return object;
}

StoreStorePtr StoreManager::storeFromCloudObject(const ParseObjectPtr& object)
{
    auto store = std::make_shared<StoreStore>();
    // The id is copied only when the object has one; an unsaved object leaves storeId absent.
    if (object->objectId())
        store->setStoreId(object->objectId());
    auto has = [&](const char* column) { return object->containsKey(column); };
    auto value = [&](const char* column) { return object->objectForKey(column); };
    if (has("active"))
        store->setActive(value("active").toBool());
    if (has("name"))
        store->setName(storemanager::text(object, "name"));
    if (has("infos"))
        store->setInfos(storemanager::text(object, "infos"));
    if (has("address"))
        store->setAddress(storemanager::text(object, "address"));
    if (has("address2"))
        store->setAddress_2(storemanager::text(object, "address2"));
    if (has("zipcode"))
        store->setZipCode(storemanager::text(object, "zipcode"));
    if (has("city"))
        store->setCity(storemanager::text(object, "city"));
    if (has("latitude"))
        store->setLatitude(value("latitude").toDouble());
    if (has("longitude"))
        store->setLongitude(value("longitude").toDouble());
    if (has("mail"))
        store->setMail(storemanager::text(object, "mail"));
    if (has("phoneNumber"))
        store->setPhoneNumber(storemanager::text(object, "phoneNumber"));
    // Read without a has() check: a missing or non-file column gives an empty pointer and leaves
    // both image fields unset. A file sets the URL from the file itself.
    if (const ParseFilePtr file = value("imageFile").value<ParseFilePtr>()) {
        store->setImageFile(file);
        store->setImageURL(file->url().toString());
    }
    // Numbers come back as reals; the delays and codes are whole numbers.
    if (has("takeAwayDelay"))
        store->setTakeAwayDelay(qint32(value("takeAwayDelay").toDouble()));
    if (has("deliveryDelay"))
        store->setDeliveryDelay(qint32(value("deliveryDelay").toDouble()));
    if (has("paymentAt"))
        store->setPaymentAt(qint32(value("paymentAt").toDouble()));
    if (has("stripeActive"))
        store->setStripeActive(value("stripeActive").toBool());
    if (has("stripeLive"))
        store->setStripeLive(value("stripeLive").toBool());
    if (has("stripeTestPublishable"))
        store->setStripeTestPublishable(storemanager::text(object, "stripeTestPublishable"));
    if (has("stripeTestSecret"))
        store->setStripeTestSecret(storemanager::text(object, "stripeTestSecret"));
    if (has("stripeListPublishable"))
        store->setStripeLivePublishable(storemanager::text(object, "stripeListPublishable"));
    if (has("stripeListSecret"))
        store->setStripeLiveSecret(storemanager::text(object, "stripeListSecret"));
    // Same truncating cast as the delays: a stored 2.0 reads 2.
    if (has("deliveryProvider"))
        store->setDeliveryProvider(qint32(value("deliveryProvider").toDouble()));
    if (has("delivery"))
        store->setDelivery(qint32(value("delivery").toDouble()));
    return store;
}

void StoreManager::saveStoreWithObjectId(const std::optional<QString>& objectId, const StoreStorePtr& store,
                                         StoreCompletion completion)
{
    // Built from the entity, with objectId deciding between an update and a create.
    const ParseObjectPtr object = cloudObjectFromStore(store, objectId);
    // The lambda captures the object so it lives until the save answers. The entity handed back is
    // rebuilt from that object after the save, and it is passed even when the save reports an
    // error.
    object->saveInBackground([object, completion](bool, const std::optional<Error>& error) {
        if (completion)
            completion(storeFromCloudObject(object), error);
    });
}

void StoreManager::deleteStoreWithObjectId(const QString& objectId, DeleteCompletion completion)
{
    // A data-less object is enough for a delete, which needs only the class and the id.
    ParseObject::objectWithoutDataWithClassName("Store", objectId)->deleteInBackground(std::move(completion));
}

void StoreManager::getStoreWithStoreId(const QString& objectId, ObjectCompletion completion)
{
    // Fetched by its id: a walk through an unconstrained query would see only
    // the backend's first page and miss the shops past it.
    ParseQuery("Store").getObjectInBackgroundWithId(objectId, std::move(completion));
}

void StoreManager::getFirstStore(ObjectCompletion completion)
{
    // Whatever object the backend returns first; the query sets no order or constraint.
    ParseQuery("Store").getFirstObjectInBackground(std::move(completion));
}

void StoreManager::setImage(const QByteArray& data, const QString& imageName, const QString& storeId,
                            FileCompletion completion)
{
    // finish wraps the completion so that every exit of the chain checks for an empty one in a
    // single place.
    auto finish = [completion](const ParseFilePtr& file, const std::optional<Error>& error) {
        if (completion)
            completion(file, error);
    };
    const ParseFilePtr file = ParseFile::fileWithName(imageName, data);
    // Three steps, in order: upload the file, fetch the shop, then save it with the file. An error
    // in either of the first two ends the chain with no file.
    file->saveInBackground([this, file, imageName, storeId, finish](bool, const std::optional<Error>& error) {
        if (error) {
            finish(nullptr, error);
            return;
        }
        getStoreWithStoreId(storeId, [file, imageName, storeId, finish](const ParseObjectPtr& found, const std::optional<Error>& error) {
            if (error) {
                finish(nullptr, error);
                return;
            }
            ParseObjectPtr object = found;
            // When the fetch returns neither an object nor an error, a new Store object is made,
            // noting the id in a storeId column rather than as its objectId.
            if (!object) {
                object = ParseObject::objectWithClassName("Store");
                object->setObject(storeId, "storeId");
            }
            object->setObject(QVariant::fromValue(file), "imageFile");
            // Besides the file, the image's name is stored under the DataManagerItemImage column.
            object->setObject(imageName, "DataManagerItemImage");
            // The uploaded file is handed back together with this save's error, so a failed save
            // still reports the file that was uploaded.
            object->saveInBackground([file, finish](bool, const std::optional<Error>& error) { finish(file, error); });
        });
    });
}

void StoreManager::updateStore(const StoreStorePtr& store, StatusCompletion completion)
{
    const CloudShopServices& services = CloudShopServices::shared();
    // A missing service is reported through the completion, posted to the main thread rather than
    // called inline, and the call goes no further.
    if (!services.updateStore) {
        MainThread::post([completion] { completion(CloudShopServices::missingService("updateStore")); });
        return;
    }
    // The settings client's ids: the ones the open project configured.
    services.updateStore(store, services.currentAppId(), services.currentVersionAPI(), std::move(completion));
}

std::optional<QString> StoreManager::addressWithStoreId(const QString& storeId) const
{
    // stores() returns a copy taken under the lock, so the walk below runs without holding it.
    const std::optional<QVariantList> entries = stores();
    if (!entries)
        return std::nullopt;
    for (const QVariant& item : *entries) {
        const QVariantMap entry = item.toMap();
        // The contains check matters for an empty storeId: a missing key reads as an empty text
        // and would otherwise match it.
        if (entry.value("storeId").toString() != storeId || !entry.contains("storeId"))
            continue;
        QString address;
        // Each present part starts on its own line, and the city follows the last part on the same
        // line. Address "1 Main St", zipcode "75001" and city "Paris" give "\n1 Main St\n75001
        // Paris", leading newline included.
        for (const char* key : {"address", "address2", "zipcode"}) {
            if (entry.contains(key))
                address += "\n" + entry.value(key).toString();
        }
        if (entry.contains("city"))
            address += " " + entry.value("city").toString();
        // Only the first matching entry is used; a match with none of the parts returns an empty
        // text, not nothing.
        return address;
    }
    return std::nullopt;
}

std::optional<QVariantList> StoreManager::stores() const
{
    // The copy is made while the lock is held, so a concurrent setStores cannot replace the list
    // partway through.
    QMutexLocker lock(&m_storesLock);
    return m_stores;
}

void StoreManager::setStores(std::optional<QVariantList> stores)
{
    QMutexLocker lock(&m_storesLock);
    // Setting nothing clears the list, after which addressWithStoreId returns nothing for every
    // id.
    m_stores = std::move(stores);
}
