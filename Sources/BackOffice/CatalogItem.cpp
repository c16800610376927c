/*
 * Keeps each catalog record as a chain of versions, newest first, so that a Moment goes on reading
 * the record as it stood when the moment was taken while edits continue. Moment::now() stamps a
 * moment with an epoch and counts it as held. writable() copies the head into a new version only
 * when a held moment reads it, and frees the versions no held moment can reach. Reads go through
 * stateAt(), which picks the newest version not newer than the moment. Children are kept as items
 * in the state and folded back under itemsKey in dictionaries.
 */
#include "BackOffice/CatalogItem.h"

#include "Feeds/DataManagerKeys.h"

#include <limits>
#include <mutex>
#include <set>

const QString CatalogItem::itemsKey = QStringLiteral("Items");

namespace {
namespace catalogitem {

// The epoch new states are made in; a moment taken sees those made before it.
std::atomic<quint64> currentEpoch{1};

// The epochs of the moments held. Never freed: a moment may be let go while
// the program ends.
struct HeldMoments {
    std::mutex lock;
    std::multiset<quint64> epochs;
};

HeldMoments& held()
{
    static auto* moments = new HeldMoments;
    return *moments;
}

} // namespace catalogitem
} // namespace

std::shared_ptr<const CatalogItem::Moment> CatalogItem::Moment::now()
{
    catalogitem::HeldMoments& moments = catalogitem::held();
    const std::lock_guard<std::mutex> guard(moments.lock);
    // fetch_add returns the epoch before the increment, so versions made after this call carry a
    // higher epoch and stay hidden from this moment: a moment stamped 4 leaves currentEpoch at 5.
    const quint64 epoch = catalogitem::currentEpoch.fetch_add(1, std::memory_order_relaxed);
    moments.epochs.insert(epoch);
    return std::shared_ptr<const Moment>(new Moment(epoch));
}

CatalogItem::Moment::~Moment()
{
    catalogitem::HeldMoments& moments = catalogitem::held();
    const std::lock_guard<std::mutex> guard(moments.lock);
    // Removes one entry, found by value, so the held set shrinks by exactly this moment.
    moments.epochs.erase(moments.epochs.find(m_epoch));
}

// The first version takes the current epoch; a moment older than it still reads it, because
// stateAt stops at the oldest version.
CatalogItem::CatalogItem()
    : m_head(new Version{{}, catalogitem::currentEpoch.load(std::memory_order_relaxed), nullptr})
{
}

CatalogItem::~CatalogItem()
{
    for (Version* version = m_head.load(std::memory_order_relaxed); version;)
        delete std::exchange(version, version->older);
}

const CatalogItem::State& CatalogItem::stateAt(quint64 epoch) const
{
    // The newest state made before the moment; the versions it passes are
    // never let go while the moment is held.
    const Version* version = m_head.load(std::memory_order_acquire);
    // The walk stops at the last version even when it is newer than the moment, so every moment
    // reads some state.
    while (version->epoch > epoch && version->older)
        version = version->older;
    return version->state;
}

CatalogItem::State& CatalogItem::writable()
{
    bool anyHeld = false;
    quint64 oldest = 0;
    quint64 newest = 0;
    {
        catalogitem::HeldMoments& moments = catalogitem::held();
        const std::lock_guard<std::mutex> guard(moments.lock);
        anyHeld = !moments.epochs.empty();
        if (anyHeld) {
            oldest = *moments.epochs.cbegin();
            newest = *moments.epochs.crbegin();
        }
    }
    Version* head = m_head.load(std::memory_order_relaxed);
    // Example: with a moment held at 5 and the head made at 4, that moment reads the head, so a
    // copy stamped with the current epoch takes the edit; with no held moment at 4 or later, the
    // head is edited in place.
    if (anyHeld && newest >= head->epoch) {
        // A moment reads this state: it stays as it is, and the change goes
        // to a new one (its values and children shared until they differ).
        head = new Version{head->state, catalogitem::currentEpoch.load(std::memory_order_relaxed), head};
        m_head.store(head, std::memory_order_release);
    }
    // What the oldest moment held reads, and everything newer, stays.
    Version* kept = head;
    // Example: versions 7, 4, 2, 1 with the oldest moment at 3 stop the walk at 2, which that
    // moment reads, and 1 is freed. With no moment held, every version behind the head is freed.
    while (anyHeld && kept && kept->epoch > oldest)
        kept = kept->older;
    if (kept) {
        for (Version* version = std::exchange(kept->older, nullptr); version;)
            delete std::exchange(version, version->older);
    }
    return head->state;
}

CatalogItemPtr CatalogItem::fromDictionary(const QVariantMap& dictionary)
{
    auto item = std::make_shared<CatalogItem>();
    item->setValues(dictionary);
    return item;
}

CatalogItemPtr CatalogItem::makeCategory(const QString& title, const QString& uuid)
{
    auto item = std::make_shared<CatalogItem>();
    State& state = item->writable();
    state.values.insert(DataManagerItemTitle, title);
    state.values.insert(DataManagerItemUUID, uuid);
    state.hasItems = true;
    return item;
}

QVariantMap CatalogItem::dictionary() const
{
    // The largest epoch passes every version, so this reads the newest state.
    return dictionaryAt(std::numeric_limits<quint64>::max());
}

QVariantMap CatalogItem::dictionary(const Moment& at) const
{
    return dictionaryAt(at.m_epoch);
}

QVariantMap CatalogItem::dictionaryAt(quint64 epoch) const
{
    const State& state = stateAt(epoch);
    if (!state.hasItems)
        return state.values;
    QVariantMap dictionary = state.values;
    QVariantList children;
    children.reserve(state.items.size());
    // Each child is read at the same epoch, so a moment's dictionary shows the whole tree as it
    // stood then.
    for (const CatalogItemPtr& child : state.items)
        children.append(child->dictionaryAt(epoch));
    dictionary.insert(itemsKey, children);
    return dictionary;
}

QString CatalogItem::uuid() const
{
    return value(DataManagerItemUUID).toString();
}

void CatalogItem::setUUID(const QString& uuid)
{
    writable().values.insert(DataManagerItemUUID, uuid);
}

QString CatalogItem::title() const
{
    return value(DataManagerItemTitle).toString();
}

void CatalogItem::setValue(const QString& key, const QVariant& value)
{
    // Items are not stored as a plain value: the whole map goes through setValues so the children
    // are rebuilt as items.
    if (key == itemsKey) {
        setValues([&] {
            QVariantMap all = values();
            all.insert(itemsKey, value);
            return all;
        }());
        return;
    }
    writable().values.insert(key, value);
}

void CatalogItem::setValues(const QVariantMap& values)
{
    State& state = writable();
    state.values = values;
    state.items.clear();
    state.hasItems = false;
    const auto children = state.values.constFind(itemsKey);
    // Without an Items list the record has no children, and an Items key of another type stays as
    // a plain value.
    if (children == state.values.cend() || children->typeId() != QMetaType::QVariantList)
        return;
    const QVariantList list = children->toList();
    state.values.remove(itemsKey);
    state.hasItems = true;
    state.items.reserve(list.size());
    for (const QVariant& child : list) {
        // Entries that are not maps are dropped without notice.
        if (child.typeId() == QMetaType::QVariantMap)
            state.items.append(fromDictionary(child.toMap()));
    }
}

CatalogItemList& CatalogItem::liveItems()
{
    State& state = writable();
    // Asking for the children marks the record as having them, even while the list stays empty.
    state.hasItems = true;
    return state.items;
}
