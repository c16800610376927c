#include "Store/ParseSDKManager.h"

#include "Extensions/ImageExtensions.h"
#include "Platform/HTTPClient.h"
#include "Platform/Image.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "Platform/ProjectGeneration.h"
#include "Store/CloudShopServices.h"
#include "Store/LocalStore.h"

#include <QDir>

#include <algorithm>

namespace {
namespace parsesdk {

CloudShopServices& services()
{
    return CloudShopServices::shared();
}

// Whether the product holds something the store service's create form does
// not carry: its price, description or place in its category.
bool needsCompletion(const StoreProduct& product)
{
    const auto text = [](const std::optional<QString>& value) { return value && !value->isEmpty(); };
    return product.unitPrice() != 0 || product.indexInCategory() != 0 || text(product.descriptionText())
        || text(product.descriptionHTML()) || (product.descriptionData() && !product.descriptionData()->isEmpty());
}

// A product is not sent, nor completed, under a category the cloud lacks.
Error categoryNotSent()
{
    return Error{QStringLiteral("PushStore"), 0, Localized(QStringLiteral("PUSH_STORE_CATEGORY_NOT_SENT"))};
}

} // namespace parsesdk
}

ParseSDKManager& ParseSDKManager::sharedManager()
{
    static ParseSDKManager manager;
    return manager;
}

std::optional<Error> ParseSDKManager::firstPushRefusal() const
{
    if (m_running)
        return Error{ErrorDomain, BusyCode, Localized("PUSH_STORE_BUSY")};
    const LocalStore& shop = LocalStore::sharedManager();
    const QList<StoreCategoryPtr> categories = shop.arrayCategories();
    const QList<StoreProductPtr> items = shop.arrayRecords();
    // A record's picture is sent from the project's shop folder: without it
    // every picture would be lost while the push reported success.
    const bool pictures = std::any_of(categories.begin(), categories.end(), [](const auto& c) { return c->imageName().has_value(); })
                          || std::any_of(items.begin(), items.end(), [](const auto& p) { return p->imageName().has_value(); });
    if (pictures && !parsesdk::services().projectImagesPath)
        return CloudShopServices::missingService("projectImagesPath");
    if (pictures && parsesdk::services().projectImagesPath().isEmpty())
        return Error{ErrorDomain, NoProjectCode, Localized("PUSH_STORE_NO_PROJECT")};
    return std::nullopt;
}

std::optional<Error> ParseSDKManager::firstPush()
{
    if (std::optional<Error> refused = firstPushRefusal())
        return refused;
    LocalStore& shop = LocalStore::sharedManager();
    const QList<StoreCategoryPtr> categories = shop.arrayCategories();
    const QList<StoreProductPtr> items = shop.arrayRecords();
    m_pushedCategories.clear();
    m_shopCategories = categories;
    m_shopItems = items;
    m_shopGeneration = ProjectGeneration::current();
    m_allCategories = m_shopCategories;
    m_allItems = m_shopItems;
    m_createdItems.clear();
    m_createdCategories.clear();
    m_uncertainIds.clear();
    m_unchecked.reset();
    return run();
}

bool ParseSDKManager::pushRest(std::optional<Error>* refused)
{
    if (m_running)
        return false;
    m_uncertainIds.clear();
    m_unchecked.reset();
    const LocalStore& shop = LocalStore::sharedManager();
    bool categories = false;
    bool products = false;
    for (const QString& id : shop.uncertainIds()) {
        categories = categories || shop.allCategories().contains(id);
        products = products || shop.recordWithUUID(id);
    }
    if (!categories && !products)
        return sendRest(refused);
    readUncertain(categories, products);
    return true;
}

bool ParseSDKManager::sendRest(std::optional<Error>* refused)
{
    // What is left is what the project's shop says the cloud lacks, as it is
    // now: edits made since are sent, and records the user removed are not.
    // A product the cloud already holds is only completed, never made twice.
    const LocalStore& shop = LocalStore::sharedManager();
    QList<StoreCategoryPtr> categories;
    QList<StoreCategoryPtr> renamed;
    for (const StoreCategoryPtr& category : shop.arrayCategories()) {
        const QString id = category->objectId().value_or(QString());
        if (shop.unsentIds().contains(id))
            categories << category;
        else if (shop.incompleteIds().contains(id))
            renamed << category;
    }
    QList<StoreProductPtr> unsent;
    QList<StoreProductPtr> incomplete;
    for (const StoreProductPtr& product : shop.arrayRecords()) {
        const QString id = product->objectId().value_or(QString());
        if (shop.unsentIds().contains(id))
            unsent << product;
        else if (shop.incompleteIds().contains(id))
            incomplete << product;
    }
    if (categories.isEmpty() && renamed.isEmpty() && unsent.isEmpty() && incomplete.isEmpty())
        return false;
    // Another session's push: the sheet counts what this one sends.
    if (!pushedShopIsCurrent()) {
        m_shopCategories = categories + renamed;
        m_shopItems = unsent + incomplete;
        m_shopGeneration = ProjectGeneration::current();
    }
    // The categories sent earlier are known to their products by their cloud ids already.
    m_pushedCategories.clear();
    m_allCategories = categories + renamed;
    m_createdCategories = renamed;
    m_allItems = unsent + incomplete;
    m_createdItems = incomplete;
    std::optional<Error> error = run();
    if (refused)
        *refused = error;
    return !error;
}

bool ParseSDKManager::hasRest()
{
    // Only records the shop still holds are left: the user may have deleted
    // them since, and the file may name ids gone.
    const LocalStore& shop = LocalStore::sharedManager();
    const auto held = [&shop](const QSet<QString>& ids) {
        return std::any_of(ids.cbegin(), ids.cend(), [&shop](const QString& id) {
            return shop.recordWithUUID(id) || shop.allCategories().contains(id);
        });
    };
    return held(shop.unsentIds()) || held(shop.incompleteIds());
}

// The answer to a create may be lost after the online store made the record:
// made again, it would be there twice. Both lists it may be in are read
// first; the push starts once they have answered.
void ParseSDKManager::readUncertain(bool categories, bool products)
{
    m_running = true;
    m_cancelled = false;
    const quint64 generation = ProjectGeneration::current();
    auto lists = std::make_shared<std::pair<QList<StoreCategoryPtr>, QList<StoreProductPtr>>>();
    const auto read = [this, generation, lists](const std::optional<Error>& error) {
        m_running = false;
        if (m_cancelled || !ProjectGeneration::isCurrent(generation)) {
            if (auto delegate = m_delegate.lock())
                delegate->pushDidFinish(this);
            return;
        }
        if (error) {
            m_unchecked = error;
            m_uncertainIds = LocalStore::sharedManager().uncertainIds();
        } else {
            takeUncertain(lists->first, lists->second);
        }
        std::optional<Error> refused;
        if (sendRest(&refused))
            return;
        // All was found and complete: the push ends at once, and files what
        // it found in this project, though an earlier session's push ran last.
        if (!refused) {
            m_shopGeneration = generation;
            m_allCategories.clear();
            m_allItems.clear();
            m_createdItems.clear();
            m_createdCategories.clear();
            refused = run();
        }
        // The shop's file could not note the push's start: nothing was sent.
        if (refused) {
            fail(std::nullopt, *refused, QStringLiteral("Push not started : %1"));
            if (auto delegate = m_delegate.lock())
                delegate->pushDidFinish(this);
        }
    };
    const auto readProducts = [products, lists, read](const std::optional<Error>& error) {
        if (error || !products)
            return read(error);
        if (!parsesdk::services().getProducts)
            return MainThread::post([read] { read(CloudShopServices::missingService("getProducts")); });
        parsesdk::services().getProducts(parsesdk::services().currentAppId(), parsesdk::services().currentVersionAPI(),
                                         [lists, read](const std::optional<QList<StoreProductPtr>>& list, const std::optional<Error>& error) {
                                             lists->second = list.value_or(QList<StoreProductPtr>());
                                             read(error);
                                         });
    };
    if (!categories)
        return MainThread::post([readProducts] { readProducts(std::nullopt); });
    if (!parsesdk::services().getCategories)
        return MainThread::post([read] { read(CloudShopServices::missingService("getCategories")); });
    parsesdk::services().getCategories(parsesdk::services().currentAppId(), parsesdk::services().currentVersionAPI(),
                                       [lists, readProducts](const std::optional<QList<StoreCategoryPtr>>& list, const std::optional<Error>& error) {
                                           lists->first = list.value_or(QList<StoreCategoryPtr>());
                                           readProducts(error);
                                       });
}

void ParseSDKManager::takeUncertain(const QList<StoreCategoryPtr>& categories, const QList<StoreProductPtr>& products)
{
    LocalStore& shop = LocalStore::sharedManager();
    if (shop.uncertainIds().isEmpty() || sharedManager().isPushing())
        return;
    QSet<QString> uncertain = shop.uncertainIds();
    QSet<QString> unsent = shop.unsentIds();
    QSet<QString> incomplete = shop.incompleteIds();
    // A listed record the shop knows is another of its records.
    QSet<QString> taken;
    const auto take = [&](const auto& listed, const std::optional<QString>& id, const auto& same) -> std::optional<QString> {
        for (const auto& record : listed) {
            const QString cloudId = record->objectId().value_or(QString());
            if (!cloudId.isEmpty() && !taken.contains(cloudId) && !shop.allCategories().contains(cloudId)
                && !shop.allRecords().contains(cloudId) && same(*record)) {
                taken.insert(cloudId);
                uncertain.remove(*id);
                unsent.remove(*id);
                return cloudId;
            }
        }
        return std::nullopt;
    };
    // The online store holds a record as its create carried it: the user may
    // have renamed it (or moved the product) since. An older file does not
    // say; the record as it is now stands for it.
    const auto sentAs = [&shop](const std::optional<QString>& id, const std::optional<QString>& name,
                                const std::optional<QString>& categoryId) {
        return shop.sentAs(*id).value_or(PushJournal::Sent{name, categoryId});
    };
    bool found = false;
    for (const StoreCategoryPtr& category : shop.arrayCategories()) {
        const std::optional<QString> id = category->objectId();
        if (!id || !uncertain.contains(*id))
            continue;
        const std::optional<QString> sent = sentAs(id, category->name(), std::nullopt).name;
        const std::optional<QString> cloudId = take(categories, id, [&](const StoreCategory& listed) { return listed.name() == sent; });
        if (!cloudId)
            continue;
        category->setObjectId(cloudId);
        // Its later name is written to the record found.
        if (category->name() != sent)
            incomplete.insert(*cloudId);
        for (const StoreProductPtr& product : shop.arrayRecords())
            if (product->categoryId() == id)
                product->setCategoryId(cloudId);
        found = true;
    }
    for (const StoreProductPtr& product : shop.arrayRecords()) {
        const std::optional<QString> id = product->objectId();
        if (!id || !uncertain.contains(*id))
            continue;
        const PushJournal::Sent sent = sentAs(id, product->name(), product->categoryId());
        const std::optional<QString> cloudId = take(products, id, [&](const StoreProduct& listed) {
            return listed.name() == sent.name && listed.categoryId() == sent.categoryId;
        });
        if (!cloudId)
            continue;
        product->setObjectId(cloudId);
        if (parsesdk::needsCompletion(*product) || product->name() != sent.name || product->categoryId() != sent.categoryId)
            incomplete.insert(*cloudId);
        found = true;
    }
    if (!found)
        return;
    shop.setNewCategories(shop.arrayCategories());
    shop.setNewItems(shop.arrayRecords());
    shop.setLeftByPush(std::move(unsent), std::move(incomplete));
    shop.setUncertainIds(std::move(uncertain));
}

std::optional<Error> ParseSDKManager::unchecked(const std::optional<QString>& id) const
{
    if (m_unchecked && id && m_uncertainIds.contains(*id))
        return m_unchecked;
    return std::nullopt;
}

void ParseSDKManager::noteUncertain(const std::optional<QString>& id, const Error& error)
{
    if (id && HTTPClient::mayHaveArrived(error))
        m_uncertainIds.insert(*id);
}

std::optional<Error> ParseSDKManager::run()
{
    m_running = true;
    m_cancelled = false;
    m_pushingCategories = true;
    m_index = 0;
    m_failures.clear();
    m_unsentCategories.clear();
    m_unsentItems.clear();
    m_unfinishedItems.clear();
    m_unfinishedCategories.clear();
    m_runCategories = int(m_allCategories.size());
    m_runItems = int(m_allItems.size());
    // What the cloud lacks as the push starts, in the project's files before
    // the first call goes out.
    QSet<QString> unsent;
    QSet<QString> incomplete;
    for (const StoreCategoryPtr& category : std::as_const(m_allCategories))
        (m_createdCategories.contains(category) ? incomplete : unsent).insert(category->objectId().value_or(QString()));
    for (const StoreProductPtr& product : std::as_const(m_allItems))
        (m_createdItems.contains(product) ? incomplete : unsent).insert(product->objectId().value_or(QString()));
    unsent.remove(QString());
    incomplete.remove(QString());
    if (std::optional<Error> error = LocalStore::sharedManager().startPush(std::move(unsent), std::move(incomplete))) {
        m_running = false;
        m_allCategories.clear();
        m_allItems.clear();
        m_createdItems.clear();
        m_createdCategories.clear();
        return error;
    }
    pushNextCategory();
    return std::nullopt;
}

bool ParseSDKManager::noted(const std::optional<QString>& name, const std::optional<QString>& failure)
{
    if (!failure)
        return true;
    // Another record made now might be made twice after a stop: the push
    // ends here, what is left stays noted in memory for its end.
    if (!m_cancelled)
        fail(name, Error{ErrorDomain, NotNotedCode, Localized(QStringLiteral("PUSH_STORE_NOT_NOTED")).arg(*failure)},
             QStringLiteral("Push stopped, not noted : %1"));
    m_cancelled = true;
    return false;
}

bool ParseSDKManager::noteSending(const std::optional<QString>& name, const std::optional<QString>& id,
                                  const std::optional<QString>& categoryId)
{
    return noted(name, LocalStore::sharedManager().noteSending(id.value_or(QString()), {name, categoryId}));
}

void ParseSDKManager::cancel()
{
    if (m_running)
        m_cancelled = true;
}

bool ParseSDKManager::pushedShopIsCurrent() const
{
    return ProjectGeneration::isCurrent(m_shopGeneration);
}

QString ParseSDKManager::picturesFolder()
{
    const QString images = parsesdk::services().projectImagesPath ? parsesdk::services().projectImagesPath() : QString();
    return images.isEmpty() ? QString() : QDir(images).filePath("Store");
}

bool ParseSDKManager::stopping() const
{
    return m_cancelled || !pushedShopIsCurrent();
}

void ParseSDKManager::pushNextCategory()
{
    if (stopping()) {
        finish();
        return;
    }
    if (m_allCategories.isEmpty()) {
        m_pushingCategories = false;
        m_index = 0;
        pushNextItem();
        return;
    }
    const StoreCategoryPtr category = m_allCategories.first();
    if (category->imageName())
        category->setImagePath(picturesFolder());
    ++m_index;
    if (auto delegate = m_delegate.lock())
        delegate->startPushing(category->name());
    if (m_createdCategories.contains(category)) {
        completeCategory(category);
        return;
    }
    const std::optional<QString> localId = category->objectId();
    auto next = [this, category, localId](const std::optional<QString>& objectId, const std::optional<Error>& error) {
        if (error) {
            noteUncertain(localId, *error);
            m_unsentCategories.append(category);
            fail(category->name(), *error, QStringLiteral("Error in push category : %1"));
        } else {
            noted(category->name(), LocalStore::sharedManager().notePushed(localId.value_or(QString()),
                                                                           objectId.value_or(QString()), false));
            category->setObjectId(objectId);
        }
        if (localId)
            m_pushedCategories.insert(*localId, category);
        m_allCategories.removeFirst();
        MainThread::post([this] { pushNextCategory(); });
    };
    if (const std::optional<Error> why = unchecked(localId)) {
        MainThread::post([next, why] { next(std::nullopt, why); });
        return;
    }
    if (!parsesdk::services().createCategory) {
        MainThread::post([next] { next(std::nullopt, CloudShopServices::missingService("createCategory")); });
        return;
    }
    if (!noteSending(category->name(), localId)) {
        MainThread::post([this] { pushNextCategory(); });
        return;
    }
    parsesdk::services().createCategory(category, parsesdk::services().currentAppId(), parsesdk::services().currentVersionAPI(), next);
}

void ParseSDKManager::pushNextItem()
{
    if (stopping() || m_allItems.isEmpty()) {
        finish();
        return;
    }
    const StoreProductPtr product = m_allItems.first();
    // A local product names its category by the local id; the cloud knows it
    // by the id its create call gave.
    pointAtPushedCategory(product);
    if (product->imageName())
        product->setImagePath(picturesFolder());
    ++m_index;
    if (auto delegate = m_delegate.lock())
        delegate->startPushing(product->name());
    if (m_createdItems.contains(product)) {
        completeItem(product);
        return;
    }
    auto next = [this, product](const QVariant& value, const std::optional<Error>& error) {
        if (error) {
            noteUncertain(product->objectId(), *error);
            m_unsentItems.append(product);
            fail(product->name(), *error, QStringLiteral("Error in push item : %1"));
            m_allItems.removeFirst();
            MainThread::post([this] { pushNextItem(); });
            return;
        }
        std::optional<QString> cloudId;
        if (value.typeId() == QMetaType::QString)
            cloudId = value.toString();
        else if (value.toMap().contains("objectId"))
            cloudId = value.toMap().value("objectId").toString();
        if (cloudId) {
            noted(product->name(), LocalStore::sharedManager().notePushed(product->objectId().value_or(QString()), *cloudId,
                                                                          parsesdk::needsCompletion(*product)));
            product->setObjectId(cloudId);
        }
        if (!parsesdk::needsCompletion(*product)) {
            m_allItems.removeFirst();
            MainThread::post([this] { pushNextItem(); });
            return;
        }
        m_createdItems.append(product);
        completeItem(product);
    };
    if (const std::optional<Error> why = unchecked(product->objectId())) {
        MainThread::post([next, why] { next({}, why); });
        return;
    }
    if (categoryWasNotSent(product)) {
        MainThread::post([next] { next({}, parsesdk::categoryNotSent()); });
        return;
    }
    if (!parsesdk::services().createProduct) {
        MainThread::post([next] { next({}, CloudShopServices::missingService("createProduct")); });
        return;
    }
    if (!noteSending(product->name(), product->objectId(), product->categoryId())) {
        MainThread::post([this] { pushNextItem(); });
        return;
    }
    parsesdk::services().createProduct(product, parsesdk::services().currentAppId(), parsesdk::services().currentVersionAPI(), next);
}

// The store service's create form carries no price and no description: the
// cloud product update writes them (a product with neither needs none). Its
// picture went with the create and is not sent again.
void ParseSDKManager::completeItem(const StoreProductPtr& product)
{
    auto next = [this, product](const std::optional<Error>& error) {
        m_createdItems.removeOne(product);
        if (error) {
            m_unfinishedItems.append(product);
            fail(product->name(), *error, QStringLiteral("Error in push item details : %1"));
        } else {
            noted(product->name(), LocalStore::sharedManager().noteCompleted(product->objectId().value_or(QString())));
        }
        m_allItems.removeFirst();
        MainThread::post([this] { pushNextItem(); });
    };
    if (!parsesdk::services().updateProduct) {
        MainThread::post([next] { next(CloudShopServices::missingService("updateProduct")); });
        return;
    }
    // Moved since into a category the online store lacks: the update would
    // point the online product at an id it does not know. It waits for it.
    if (categoryWasNotSent(product)) {
        MainThread::post([next] { next(parsesdk::categoryNotSent()); });
        return;
    }
    auto details = std::make_shared<StoreProduct>(*product);
    details->setImageName(std::nullopt);
    parsesdk::services().updateProduct(details, next);
}

// A category the online store holds under the name its create carried, which
// the user changed since: its update writes the category as it is now.
void ParseSDKManager::completeCategory(const StoreCategoryPtr& category)
{
    auto next = [this, category](const std::optional<Error>& error) {
        m_createdCategories.removeOne(category);
        if (error) {
            m_unfinishedCategories.append(category);
            fail(category->name(), *error, QStringLiteral("Error in push category details : %1"));
        } else {
            noted(category->name(), LocalStore::sharedManager().noteCompleted(category->objectId().value_or(QString())));
        }
        m_allCategories.removeFirst();
        MainThread::post([this] { pushNextCategory(); });
    };
    if (!parsesdk::services().updateCategory) {
        MainThread::post([next] { next(CloudShopServices::missingService("updateCategory")); });
        return;
    }
    parsesdk::services().updateCategory(category, parsesdk::services().currentAppId(), parsesdk::services().currentVersionAPI(), next);
}

void ParseSDKManager::fail(const std::optional<QString>& name, const Error& error, const QString& logFormat)
{
    logLine(logFormat.arg(name.value_or(QStringLiteral("(null)"))));
    m_failures.append({name, error});
    if (auto delegate = m_delegate.lock())
        delegate->pushDidFail(name, error);
}

bool ParseSDKManager::categoryWasNotSent(const StoreProductPtr& product) const
{
    if (!product->categoryId())
        return false;
    for (const StoreCategoryPtr& category : m_unsentCategories)
        if (category->objectId() == product->categoryId())
            return true;
    return false;
}

void ParseSDKManager::pointAtPushedCategory(const StoreProductPtr& product) const
{
    if (!product->categoryId())
        return;
    if (const StoreCategoryPtr category = m_pushedCategories.value(*product->categoryId()))
        product->setCategoryId(category->objectId());
}

void ParseSDKManager::finish()
{
    // The entities now carry their cloud ids: file the local shop under them,
    // so that a lookup by id still finds each record. After a cancel the
    // products not sent yet follow their categories' new ids too.
    m_running = false;
    // The journal stays on disk until the shop's file holds what it says.
    LocalStore::sharedManager().endPush();
    for (const StoreProductPtr& product : std::as_const(m_allItems))
        pointAtPushedCategory(product);
    // What a cancel left is not sent either, or not completed.
    for (const StoreCategoryPtr& category : std::as_const(m_allCategories))
        (m_createdCategories.contains(category) ? m_unfinishedCategories : m_unsentCategories).append(category);
    for (const StoreProductPtr& product : std::as_const(m_allItems))
        (m_createdItems.contains(product) ? m_unfinishedItems : m_unsentItems).append(product);
    m_createdItems.clear();
    m_createdCategories.clear();
    m_allCategories.clear();
    m_allItems.clear();
    // The project's shop holds the pushed records themselves: filed again as
    // it is now, it keeps whatever changed in it since the push started. It
    // notes what the cloud still lacks, for a later push to send.
    LocalStore& shop = LocalStore::sharedManager();
    if (pushedShopIsCurrent()) {
        shop.setNewCategories(shop.arrayCategories());
        shop.setNewItems(shop.arrayRecords());
        QSet<QString> unsent;
        QSet<QString> incomplete;
        for (const StoreCategoryPtr& category : std::as_const(m_unsentCategories))
            unsent.insert(category->objectId().value_or(QString()));
        for (const StoreProductPtr& product : std::as_const(m_unsentItems))
            unsent.insert(product->objectId().value_or(QString()));
        for (const StoreProductPtr& product : std::as_const(m_unfinishedItems))
            incomplete.insert(product->objectId().value_or(QString()));
        for (const StoreCategoryPtr& category : std::as_const(m_unfinishedCategories))
            incomplete.insert(category->objectId().value_or(QString()));
        unsent.remove(QString());
        incomplete.remove(QString());
        QSet<QString> uncertain = m_uncertainIds;
        uncertain.intersect(unsent);
        shop.setLeftByPush(std::move(unsent), std::move(incomplete));
        shop.setUncertainIds(std::move(uncertain));
    }
    if (auto delegate = m_delegate.lock())
        delegate->pushDidFinish(this);
}

std::optional<QByteArray> ParseSDKManager::dataFromImage(const QImage& image, qsizetype maximumBytes)
{
    if (image.isNull())
        return std::nullopt;
    // Each pass scales the given picture, not the last result, down to 0.05 of
    // it: below that there is no picture left to encode. What is still too
    // large then is no answer.
    const QByteArray data = ImageExtensions::dataFromImage(Image(image), quint32(maximumBytes), 80);
    if (data.isEmpty() || data.size() > maximumBytes)
        return std::nullopt;
    return data;
}
