/*
 * Implements the catalog loader: six reads, each turned into entities by ImportCatalog and stored
 * behind a fresh shared handle. m_generation guards every answer. setAppId, on a real change, and
 * reset raise it, and an answer whose load began under an older generation stores nothing and ends
 * its load with the superseded error. loadEverything keeps the answers of one load in a shared
 * record so that its completion runs once, while updateCategories reads the categories alone. The
 * reads go to the shared catalogue client unless setCatalogReads replaced them, and the lookups by
 * id walk the stored lists.
 */
#include "Store/GlobalCatalogManager.h"

#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Store/CloudShopChanges.h"
#include "Store/ImportCatalog.h"
#include "WebServices/OrvStoreProductsAPI.h"

#include <QHash>

namespace {
namespace globalcatalog {

// Must match the number of reads that loadEverything starts, because its completion waits for this
// many answers.
constexpr int NumberOfReads = 6;

// The shared catalogue client's reads.
GlobalCatalogManager::CatalogReads defaultReads()
{
    using API = OrvStoreProductsAPI;
    // Turns a member function of the shared client into a Read that looks up the client when it is
    // called.
    const auto read = [](void (API::*get)(const QString&, const QString&, API::ValueCompletion)) {
        return [get](const QString& appId, const QString& apiVersion, GlobalCatalogManager::ValueCompletion completion) {
            (API::sharedManager().*get)(appId, apiVersion, std::move(completion));
        };
    };
    // Order matters: the braces fill the fields of CatalogReads in declaration order, categories
    // first and menu sets last.
    return {read(&API::getCategories), read(&API::getProducts),    read(&API::getMenus),
            read(&API::getOptionSets), read(&API::getOptionItems), read(&API::getMenuSets)};
}

// A set with any read left empty counts as incomplete, and setCatalogReads then replaces all six
// with the defaults, not just the missing ones.
bool complete(const GlobalCatalogManager::CatalogReads& reads)
{
    return reads.getCategories && reads.getProducts && reads.getMenus && reads.getOptionSets && reads.getOptionItems
        && reads.getMenuSets;
}

template <typename Ptr>
Ptr firstWithId(const std::shared_ptr<QList<Ptr>>& list, const QString& objectId)
{
    if (!list)
        return nullptr;
    // Null entries are skipped. With duplicate ids the earliest entry wins.
    for (const Ptr& entity : *list)
        if (entity && entity->objectId() == objectId)
            return entity;
    return nullptr;
}

template <typename T>
std::shared_ptr<QList<T>> shared(QList<T> list)
{
    // A new handle each time, so a caller still holding the earlier handle keeps the earlier list
    // instead of seeing it change.
    return std::make_shared<QList<T>>(std::move(list));
}

Error superseded()
{
    // Uses the clients' domain with code -1, for answers of a load overtaken by a new app or a
    // reset.
    return Error{"StoreAPI", -1, Localized("STORE_CATALOG_SUPERSEDED")};
}

} // namespace globalcatalog
} // namespace

GlobalCatalogManager::GlobalCatalogManager()
    : m_reads(globalcatalog::defaultReads())
{
}

GlobalCatalogManager& GlobalCatalogManager::sharedManager()
{
    static GlobalCatalogManager manager;
    return manager;
}

void GlobalCatalogManager::setAppId(std::optional<QString> value)
{
    // Setting the same id again keeps loads in flight valid; only a change drops them. Version
    // changes never raise the generation.
    if (value != m_appId)
        ++m_generation;
    m_appId = std::move(value);
}

void GlobalCatalogManager::reset()
{
    // The generation is raised along with clearing the lists, so answers still in flight find a
    // new generation and store nothing.
    ++m_generation;
    m_appId.reset();
    m_versionAPI.reset();
    m_categories.reset();
    m_categoriesStamp = 0;
    m_products.reset();
    m_optionSets.reset();
    m_optionItems.reset();
    m_menus.reset();
    m_menuSets.reset();
}

void GlobalCatalogManager::setCatalogReads(CatalogReads reads)
{
    m_reads = globalcatalog::complete(reads) ? std::move(reads) : globalcatalog::defaultReads();
}

void GlobalCatalogManager::loadEverything(Completion completion)
{
    // What the six answers of this load share.
    struct Load {
        bool failed = false;
        int answered = 0;
        quint64 generation = 0;
        Completion completion;
    };
    auto load = std::make_shared<Load>();
    // The generation at the start records which app this load belongs to.
    load->generation = m_generation;
    load->completion = std::move(completion);

    const QString appId = m_appId.value_or(QString());
    const QString version = m_versionAPI.value_or(QString());
    // Without an app or a version nothing is read. The error is posted, so the completion runs
    // later on the main thread and not inside this call.
    if (appId.isEmpty() || version.isEmpty()) {
        MainThread::post([load] { load->completion(Error{"StoreAPI", -1, Localized("STOREAPI_NO_APP")}); });
        return;
    }

    // Builds one completion for each read; store is the part that keeps that read's list.
    const auto answer = [this, load](std::function<void(const QVariant&)> store) -> ValueCompletion {
        return [this, load, store = std::move(store)](const QVariant& list, const std::optional<Error>& error) {
            // Counted before anything else, failures included, so the count still reaches six when
            // some reads fail.
            ++load->answered;
            // A stale generation turns even a successful answer into the superseded error.
            const std::optional<Error> failure = load->generation != m_generation ? globalcatalog::superseded() : error;
            if (failure) {
                // Only the first failure reaches the completion. Later failures are dropped, while
                // later successes still store their lists.
                if (!load->failed) {
                    load->failed = true;
                    load->completion(failure);
                }
                return;
            }
            store(list);
            // Success is reported only by the sixth answer and only when none failed. For example,
            // five successes and one failure give a single call, carrying that failure.
            if (load->answered == globalcatalog::NumberOfReads && !load->failed)
                load->completion(std::nullopt);
        };
    };

    // The stamp is taken when the read starts, not when it answers, and is kept with the
    // categories it produced.
    m_reads.getCategories(appId, version, answer([this, stamp = CloudShopChanges::readStamp()](const QVariant& list) {
        m_categories = globalcatalog::shared(ImportCatalog::importCategories(list));
        m_categoriesStamp = stamp;
    }));
    m_reads.getProducts(appId, version, answer([this](const QVariant& list) {
        m_products = globalcatalog::shared(ImportCatalog::importProducts(list));
    }));
    m_reads.getMenus(appId, version, answer([this](const QVariant& list) {
        m_menus = globalcatalog::shared(ImportCatalog::importMenus(list));
    }));
    m_reads.getOptionSets(appId, version, answer([this](const QVariant& list) {
        m_optionSets = globalcatalog::shared(ImportCatalog::importModifierSets(list));
    }));
    m_reads.getOptionItems(appId, version, answer([this](const QVariant& list) {
        m_optionItems = globalcatalog::shared(ImportCatalog::importOptionItems(list));
    }));
    m_reads.getMenuSets(appId, version, answer([this](const QVariant& list) {
        m_menuSets = globalcatalog::shared(ImportCatalog::importMenuSets(list));
    }));
}

void GlobalCatalogManager::updateCategories(Completion completion)
{
    const quint64 generation = m_generation;
    // As in loadEverything, the generation and the stamp are taken before the read starts.
    const quint64 stamp = CloudShopChanges::readStamp();
    m_reads.getCategories(m_appId.value_or(QString()), m_versionAPI.value_or(QString()),
                          [this, generation, stamp, completion](const QVariant& list, const std::optional<Error>& error) {
                              // An answer for an older app reports superseded even when it
                              // succeeded, and stores nothing.
                              if (generation != m_generation)
                                  return completion(globalcatalog::superseded());
                              if (!error) {
                                  m_categories = globalcatalog::shared(ImportCatalog::importCategories(list));
                                  m_categoriesStamp = stamp;
                              }
                              completion(error);
                          });
}

void GlobalCatalogManager::setProductOptionItems()
{
    // Nothing happens until both lists have been read.
    if (!m_optionSets || !m_optionItems)
        return;
    // The first item of each id, as the lookup by id finds it, without a walk per item.
    QHash<QString, StoreProductOptionItemPtr> byId;
    for (const StoreProductOptionItemPtr& item : *m_optionItems)
        if (item && item->objectId() && !byId.contains(*item->objectId()))
            byId.insert(*item->objectId(), item);
    // Items of a set are changed in place; sets without items and items without ids are skipped.
    // For example, with option items A and B both carrying id x, x maps to A, so a set's item x
    // takes A's name and unit price.
    for (const StoreProductOptionSetPtr& set : *m_optionSets) {
        if (!set || !set->optionItems())
            continue;
        for (const StoreProductOptionItemPtr& item : *set->optionItems()) {
            if (!item || !item->objectId())
                continue;
            // Set items whose id matches no option item keep their own name and price.
            if (const StoreProductOptionItemPtr found = byId.value(*item->objectId())) {
                item->setName(found->name());
                item->setUnitPrice(found->unitPrice());
            }
        }
    }
}

StoreCategoryPtr GlobalCatalogManager::categoryWithCategoryId(const QString& objectId) const
{
    // Null while the categories have not been read, and also when no entry matches.
    return globalcatalog::firstWithId(m_categories, objectId);
}

StoreProductPtr GlobalCatalogManager::productWithProductId(const QString& objectId) const
{
    return globalcatalog::firstWithId(m_products, objectId);
}

StoreProductOptionItemPtr GlobalCatalogManager::optionItemWithOptionItemId(const QString& objectId) const
{
    return globalcatalog::firstWithId(m_optionItems, objectId);
}
