#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <atomic>
#include <memory>

class CatalogItem;
using CatalogItemPtr = std::shared_ptr<CatalogItem>;
using CatalogItemList = QList<CatalogItemPtr>;

// One entry of a catalog table: a category or a record, told apart by its
// UUID alone ("Category…" is a category). The editors, the browser and the
// preview share these objects and change them in place, so an item is always
// held through a CatalogItemPtr: the same record can stand both in the
// table's tree and in its index of records.
//
// An item's dictionary is its values plus, for an item that has one, its
// children under "Items" (categories and records mixed, in display order).
//
// Items change on the main thread only, but a worker writing the catalogs
// reads them as they were at a Moment taken on the main thread: a change
// made while a moment that sees the item is held keeps the item's earlier
// values and children aside for it (copy on write, the values and the list
// themselves shared until they differ), so taking a moment costs nothing
// per item.
class CatalogItem {
public:
    // What the items were when it was taken, for as long as it is held.
    // Taken on the main thread; held and let go on any.
    class Moment {
    public:
        static std::shared_ptr<const Moment> now();
        ~Moment();
        Moment(const Moment&) = delete;
        Moment& operator=(const Moment&) = delete;

    private:
        friend class CatalogItem;
        explicit Moment(quint64 epoch)
            : m_epoch(epoch)
        {
        }
        const quint64 m_epoch;
    };

    CatalogItem();
    ~CatalogItem();
    CatalogItem(const CatalogItem&) = delete;
    CatalogItem& operator=(const CatalogItem&) = delete;

    // A new item holding these values; "Items", when it is a list, becomes
    // its children (entries that are no dictionary are not items and are
    // dropped), any other "Items" value stays a plain value.
    static CatalogItemPtr fromDictionary(const QVariantMap& dictionary);
    // A category: the title, a UUID and an empty list of children.
    static CatalogItemPtr makeCategory(const QString& title, const QString& uuid);

    // The whole item as the file holds it, children included.
    QVariantMap dictionary() const;
    // The same as it was at the moment, on any thread.
    QVariantMap dictionary(const Moment& at) const;

    QString uuid() const;
    void setUUID(const QString& uuid);
    QString title() const;
    bool isCategory() const { return uuid().startsWith(QLatin1String("Category")); }

    QVariant value(const QString& key) const { return state().values.value(key); }
    void setValue(const QString& key, const QVariant& value);
    void removeValue(const QString& key) { writable().values.remove(key); }
    // Every key but "Items".
    const QVariantMap& values() const { return state().values; }
    void setValues(const QVariantMap& values);

    // Whether the item holds a list of children (an empty one counts).
    bool hasItems() const { return state().hasItems; }
    const CatalogItemList& items() const { return state().items; }
    // The live list of children, to change in place; asking for it gives the
    // item a list when it had none.
    CatalogItemList& liveItems();

    static const QString itemsKey;

private:
    struct State {
        QVariantMap values;
        CatalogItemList items;
        bool hasItems = false;
    };
    // The item's states, newest first; each from the epoch it was made in
    // on. Only the newest changes, and only while no moment sees it.
    struct Version {
        State state;
        const quint64 epoch;
        Version* older;
    };
    const State& state() const { return m_head.load(std::memory_order_relaxed)->state; }
    // The newest state made before the epoch (the newest of all for the
    // largest), and the dictionary of that.
    const State& stateAt(quint64 epoch) const;
    QVariantMap dictionaryAt(quint64 epoch) const;
    // The newest state, to change in place: a moment that sees it keeps it
    // and gets a new one instead. Lets go of the states no moment reads.
    State& writable();

    std::atomic<Version*> m_head;
};
