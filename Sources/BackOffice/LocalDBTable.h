#pragma once

#include "BackOffice/CatalogItem.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

// One catalog table of the local catalog database: a tree of categories whose
// leaves are records, under a root category that exists only in memory
// ("Category-Root"), and an index of the table's records by UUID ("Records").
//
// A record stands in both: its tree entry gives its place, its Records entry
// is its content. When a record is added both are the same object; after the
// file is read again they are separate copies, so readers take a record's
// content from recordWithUUID().
//
// Records keep an order of their own: the file's, then the order they were
// added in. It is what recordAtIndex() and allRecords() follow and what the
// file is written in, so it holds across a save and a load.
//
// Wherever a category is asked for, null stands for the root. Items and
// lists are handed out live; callers change them in place. Main thread only.
class LocalDBTable {
public:
    LocalDBTable();

    // Reads a table dictionary of the file: "Name", "Type" ("Recipe" when
    // missing), "UUID", "Categories" (the root's children) and "Records" (a
    // dictionary, or a PropertyList::OrderedDictionary to keep its order).
    void initWithDictionary(const QVariantMap& dictionary);
    // The table as the file holds it; "Records" is an OrderedDictionary.
    QVariantMap savedTable() const;
    // What savedTable() is made of: the table's lists, shared with it, and
    // a moment of its items. Taking it costs the same whatever the table
    // holds, and savedTable(copy) may then be made on any thread, whatever
    // the table and its items do meanwhile.
    struct SavedCopy {
        QString name;
        QString type;
        QString UUID;
        CatalogItemPtr root;
        QStringList recordKeys;
        CatalogItemList records;
        std::shared_ptr<const CatalogItem::Moment> moment;
    };
    SavedCopy savedCopy() const;
    static QVariantMap savedTable(const SavedCopy& copy);

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString type() const { return m_type; }
    void setType(const QString& type) { m_type = type; }
    QString UUID() const { return m_UUID; }
    void setUUID(const QString& uuid) { m_UUID = uuid; }
    // The name of the table's picture folder: its UUID.
    QString imagesPath() const { return m_UUID; }

    const CatalogItemPtr& root() const { return m_root; }

    bool catalogHasCategory() const;
    qint64 numberOfCategoriesInCategory(const CatalogItemPtr& category = nullptr) const;
    qint64 numberOfItemsInCategory(const CatalogItemPtr& category = nullptr) const;
    // The child at the index; null outside the category's children.
    CatalogItemPtr itemAtIndex(qint64 index, const CatalogItemPtr& category = nullptr) const;

    // Depth first, in pre-order; the first item with that UUID. The root
    // answers to "Category-Root"; the second form searches below the category.
    CatalogItemPtr categoryWithUUID(const QString& uuid) const;
    CatalogItemPtr categoryWithUUID(const QString& uuid, const CatalogItemPtr& category) const;
    // Every category below, in pre-order, each as a new dictionary of its
    // DataManagerItemTitle and DataManagerItemUUID only.
    QVariantList allCategories() const;
    QVariantList allCategoriesInCategory(const CatalogItemPtr& category) const;

    // Appends a new category ("Category-" and a fresh id, no children) and gives it.
    CatalogItemPtr addCategory(const QString& title, const CatalogItemPtr& category = nullptr);
    // Gives the record a fresh "Record-" id, files it under it and appends it
    // to the category.
    void addRecord(const CatalogItemPtr& record, const CatalogItemPtr& category = nullptr);
    // Both remove the child at the index, whatever its kind, with its
    // subtree; the records that leave the tree leave Records too. An index
    // outside the children removes nothing.
    void deleteCategoryAtIndex(qint64 index, const CatalogItemPtr& category = nullptr);
    void deleteRecordAtIndex(qint64 index, const CatalogItemPtr& category = nullptr);
    // Removes the record from Records and its entries from the tree.
    void deleteRecordWithUUID(const QString& uuid);

    CatalogItemPtr recordWithUUID(const QString& uuid) const { return m_records.value(uuid); }
    // An edited record's entries in the tree, where they are copies of their
    // own (a summary read from the file), take its values for the keys they
    // hold and lose those it no longer has: a picture replaced or removed
    // leaves its category too. No key is added.
    void refreshSummaries(const CatalogItemPtr& record);
    // Takes out of names each one that a text of the table's categories or
    // records names, as it is or as the last part of a path: the pictures the
    // table uses.
    void removeNamedFrom(QSet<QString>& names) const;
    // The tree entries of every record below the category, in pre-order.
    CatalogItemList recordsInCategory(const CatalogItemPtr& category = nullptr) const;
    qint64 numberOfRecords() const { return m_recordKeys.size(); }
    CatalogItemPtr recordAtIndex(qint64 index) const;
    // In the records' order; shared with the table until either changes.
    CatalogItemList allRecords() const { return m_recordList; }

    // The category whose children directly hold the item with that UUID (the
    // root for a top-level item), or null.
    CatalogItemPtr parentCategory(const QString& uuid) const;
    CatalogItemPtr parentCategory(const QString& uuid, const CatalogItemPtr& category) const;
    CatalogItemPtr categoryWithRecord(const QString& uuid) const { return parentCategory(uuid); }
    CatalogItemPtr categoryWithRecord(const QString& uuid, const CatalogItemPtr& category) const
    {
        return parentCategory(uuid, category);
    }

    // Each row becomes a new record at the end of the top level, in row
    // order: mapping gives a record key per column number, and a row holds
    // the mapped columns it has. Nothing is written to the file.
    void import(const QList<QStringList>& rows, const QVariantMap& mapping);
    // The two halves of an import: the records made from the rows, each
    // with a new id, which touches no table and may run on any thread, then
    // the records added under the ids they were given (a new one where none).
    static CatalogItemList recordsFromRows(const QList<QStringList>& rows, const QVariantMap& mapping);
    void addRecords(const CatalogItemList& records);
    // Room for that many more records, so that records added in parts are
    // filed without the table's lists and index growing again at each part.
    void reserveRecords(qsizetype more);

    static const QString rootUUID;
    static const QString defaultType;

private:
    const CatalogItemPtr& categoryOrRoot(const CatalogItemPtr& category) const;
    void fileRecord(const QString& key, const CatalogItemPtr& record);
    // Takes out of Records the records of the removed items that the tree no longer holds.
    void forgetRecordsOf(const CatalogItemList& removed);

    QString m_name;
    QString m_type;
    QString m_UUID;
    CatalogItemPtr m_root;
    // The records' keys and the records, in the records' order, and the
    // records by key.
    QStringList m_recordKeys;
    CatalogItemList m_recordList;
    QHash<QString, CatalogItemPtr> m_records;
};

using LocalDBTablePtr = std::shared_ptr<LocalDBTable>;
