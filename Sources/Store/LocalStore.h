#pragma once

#include "Platform/Error.h"
#include "Store/PushJournal.h"
#include "Store/StoreCategory.h"
#include "Store/StoreProduct.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>
#include <optional>

// The shop of the open project when it lives with the project on disk: its
// categories, products ("records") and menus, each under its object id, kept
// in "Store.xml" of the project's resources folder. One shared instance is
// refilled for each project; nothing is saved until a caller saves.
//
// The maps hold StoreCategoryPtr/StoreProductPtr: editors change an entity
// in place and the next save writes it. Menu entries stay the dictionaries
// read from the file and are written back unchanged.
//
// Beyond the item keys every reader knows, the file keeps each product's
// price ("DataManagerItemSize1Price") and category ("DataManagerItemCategoryUUID"):
// the editors set both and a save must not lose them.
class LocalStore {
public:
    static LocalStore& sharedManager();

    // Reads "Store.xml" of the folder into the shop. A missing file leaves the
    // shop as it is and is no error. A file read whole that is not a property
    // list empties the shop, gives an error, and is never replaced by an empty
    // shop later: the first save of a shop sets it aside, saying where. One
    // not read to its end (not opened: permissions, an I/O error; memory ran
    // out; no worker could start to read it) empties the shop too, and may be
    // whole: no save writes over it or sets it aside (each is refused, saying
    // how to get it read) until a read of it succeeds.
    std::optional<Error> loadStoreWithPath(const QString& folder);

    // Writes the shop atomically to "Store.xml" of the folder; on failure the
    // old file stays, the failure is logged and given back.
    std::optional<Error> saveStoreWithPath(const QString& folder);
    std::optional<Error> quickSave();
    // Whether the file at the path was not read to its end, so that its
    // saves are refused; the read again that succeeds ends it, taking the
    // file's shop in place of the one in memory.
    bool notRead() const;
    std::optional<Error> readAgain();

    const QString& path() const { return m_path; }
    // The folder of the shop's file. While a push runs, its notes follow the
    // shop to a new folder (the shop in memory saved there), unless the shop
    // was left (leaveStore) since the push started: another project's folder
    // is no move.
    void setPath(const QString& folder);

    // The file's entries to entities and back. Entries are filed by their
    // "DataManagerItemUUID"; one without it keeps the key it stands under.
    static QMap<QString, StoreCategoryPtr> importCategories(const QVariantMap& entries);
    static QMap<QString, StoreProductPtr> importProducts(const QVariantMap& entries);
    static QVariantMap exportCategory(const StoreCategory& category);
    static QVariantMap exportProduct(const StoreProduct& product);

    // The shop's orders, shared with the cloud catalog cache: categories by
    // index then name, products by index or by place in their category
    // (stable: equal places keep the given order).
    static QList<StoreCategoryPtr> sortedCategories(QList<StoreCategoryPtr> categories);
    static QList<StoreProductPtr> sortedRecords(QList<StoreProductPtr> products);
    static QList<StoreProductPtr> sortedRecordsInCategory(QList<StoreProductPtr> products);

    void resetStore();
    // The project lets go of its shop: the entities go, and with them what
    // its open found of its file, so the next open says what it finds.
    void leaveStore();
    // Replace the categories (records) with the given ones, filed by object id
    // in list order; an entity without an object id cannot be filed and is left out.
    void setNewCategories(const QList<StoreCategoryPtr>& categories);
    void setNewItems(const QList<StoreProductPtr>& products);

    // Live views of the maps, in key order.
    const QMap<QString, StoreCategoryPtr>& allCategories() const { return m_categories; }
    const QMap<QString, StoreProductPtr>& allRecords() const { return m_records; }

    bool storeHasCategory() const { return !m_categories.isEmpty(); }
    // The new category, for its caller to place and show.
    StoreCategoryPtr addCategory(const QString& name);
    void deleteCategoryWithUUID(const QString& objectId);
    // Ascending by index; equal indexes ascending by name (no name first).
    QList<StoreCategoryPtr> orderedCategories() const;
    QList<StoreCategoryPtr> arrayCategories() const;
    QVariantList orderedMenus() const;

    void addRecord(const StoreProductPtr& product);
    void deleteRecordWithUUID(const QString& objectId);
    // The element of the category dictionary's "Items" at that index when there
    // is one, else the product recordAtIndex() gives (as a StoreProductPtr), else
    // an invalid QVariant. A negative index gives nothing.
    QVariant itemAtIndex(qint64 index, const QVariantMap& category = {}) const;
    StoreProductPtr recordWithUUID(const QString& objectId) const;
    qsizetype numberOfRecords() const { return m_records.size(); }
    // The product at that place in key order, or null outside the list.
    StoreProductPtr recordAtIndex(qint64 index) const;
    QList<StoreProductPtr> orderedRecords() const;
    // Every product of the shop, ascending by its place in its own category.
    QList<StoreProductPtr> orderedRecordsInCategory() const;
    // The products in key order. Kept between changes of the shop: asking
    // again costs nothing until the shop changes.
    QList<StoreProductPtr> arrayRecords() const;

    // The records a push left for the online store: those it never received
    // (categories and products) and those it received without all the shop
    // holds (a product's price and description; a record found there after
    // a lost answer, renamed since). They stay in the shop whatever a copy
    // of the online store brings, until a push sends them. "Store.xml" keeps their
    // ids in two lists beside the shop ("UnsentToOnlineStore",
    // "IncompleteInOnlineStore"), written only while they hold any; readers
    // that do not know them pass them by.
    const QSet<QString>& unsentIds() const { return m_unsent; }
    const QSet<QString>& incompleteIds() const { return m_incomplete; }
    void setLeftByPush(QSet<QString> unsent, QSet<QString> incomplete)
    {
        m_unsent = std::move(unsent);
        m_incomplete = std::move(incomplete);
    }
    // Of the records never received, those whose create call went out and
    // got no answer: the online store may hold them. "Store.xml" keeps their
    // ids beside the two lists above ("UncertainInOnlineStore").
    const QSet<QString>& uncertainIds() const { return m_uncertain; }
    void setUncertainIds(QSet<QString> uncertain);
    // What an uncertain record's create call carried (noteSending): the
    // online store holds it so, whatever the user made of the record since.
    // Nothing when not known (a file or a note of an older version).
    // "Store.xml" keeps it beside the lists above ("SentToOnlineStoreAs":
    // by id, the name and category under the keys of a product's entry).
    std::optional<PushJournal::Sent> sentAs(const QString& id) const;
    // Of an incomplete product, the fields (named by the caller) whose value
    // the online store holds since the push: the user's there, even a 0
    // price or the first place, so the project's must not be sent over it.
    // Noted only while the product is incomplete; "Store.xml" keeps them
    // beside the lists above ("HeldByOnlineStore": field names by id), so
    // a copy or Send the Rest after reopening still knows them.
    QSet<QString> heldOnline(const QString& id) const { return m_heldOnline.value(id); }
    void noteHeldOnline(const QString& id, const QString& field)
    {
        if (m_incomplete.contains(id))
            m_heldOnline[id].insert(field);
    }

    // A push to the online store starts with these records still to send
    // (and these products to complete): the file is written noting them,
    // then a journal is begun beside it (PushJournal) where each record the
    // online store receives is noted at once, under its new id. However the
    // program ends during the push, the project's files say what the online
    // store holds and lacks: a read of the shop applies the journal it finds,
    // and the first save of the shop in its folder once the push is over
    // writes what it says and removes it. Refused, the lists as they were,
    // when the file or the journal cannot be written. A shop without a
    // folder has no file to note anything in.
    std::optional<Error> startPush(QSet<QString> unsent, QSet<QString> incomplete);
    // Why startPush would be refused now, or nothing, checked before anything
    // of a push goes out: the file is written as the shop stands, and
    // whether the journal can be begun beside it is tried, leaving no journal.
    std::optional<Error> pushRefusal();
    // Why the note could not be written, or nothing. The journal stays the
    // pushed project's once another project's shop is read. A record's
    // create call is noted before it goes out, with what it carries: read
    // back without the record noted as received after it, the record is
    // uncertain.
    std::optional<QString> noteSending(const QString& localId, const PushJournal::Sent& sent);
    std::optional<QString> notePushed(const QString& localId, const QString& cloudId, bool incomplete);
    std::optional<QString> noteCompleted(const QString& cloudId);
    void endPush() { m_pushJournal.reset(); }

    // Counts the changes of the shop's entries (added, removed, replaced,
    // reloaded): a reader that keeps a list of them reads again when it moved.
    // Entities edited in place do not move it.
    quint64 revision() const { return m_revision; }

private:
    void recordsChanged()
    {
        m_recordOrder.clear();
        ++m_revision;
    }
    void categoriesChanged() { ++m_revision; }
    std::optional<Error> keepUnreadableFile(const QString& file);
    // The file written for a push, or why it cannot note one.
    std::optional<Error> savedForPush();
    void applyPushJournal(const QList<PushJournal::Entry>& entries);
    void keepSentAsOfUncertain();
    void dropPushJournal(const QString& folder);

    QMap<QString, StoreCategoryPtr> m_categories;
    QMap<QString, StoreProductPtr> m_records;
    QVariantMap m_menus;
    QSet<QString> m_unsent;
    QSet<QString> m_incomplete;
    QSet<QString> m_uncertain;
    // What each create of a push carried, kept while its record is uncertain.
    QHash<QString, PushJournal::Sent> m_sentAs;
    QHash<QString, QSet<QString>> m_heldOnline;
    std::optional<PushJournal> m_pushJournal;
    // The shop in memory is still the one pushed: its journal follows it.
    bool m_pushedShopHeld = false;
    QString m_path;
    // Files that failed to load: they are set aside before a save replaces them.
    QSet<QString> m_unreadableFiles;
    // Files not read to their end, with the key of the refusal said: never
    // written until a read succeeds.
    QHash<QString, QString> m_notRead;
    // Files being read: none may be written meanwhile.
    QSet<QString> m_loading;
    // The records in key order, built on demand: row lookups by position stay O(1).
    mutable QList<StoreProductPtr> m_recordOrder;
    quint64 m_revision = 0;
};
