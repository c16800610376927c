/*
 * Implements one catalog table as a category tree under an in-memory root, plus a record index
 * kept three ways: the keys and the records in the records' order, and a hash by key. fileRecord
 * and forgetRecordsOf keep those three in step. initWithDictionary builds the tree and the index
 * from a file dictionary. savedCopy and savedTable turn them back into one, fixing the items at a
 * single moment so the dictionary can be built later. Tree edits also update the index, lookups
 * walk the tree in pre-order through walk, and imports make records from rows apart from the table
 * before filing them.
 */
#include "BackOffice/LocalDBTable.h"

#include "Extensions/StringExtensions.h"
#include "Feeds/DataManagerKeys.h"
#include "Platform/PropertyList.h"

#include <QSet>
#include <functional>

// The root's UUID is never written: savedTable stores only the root's children, and
// categoryWithUUID answers this id without a search.
const QString LocalDBTable::rootUUID = QStringLiteral("Category-Root");
const QString LocalDBTable::defaultType = QStringLiteral("Recipe");

namespace {
namespace localdbtable {

const QString kName = QStringLiteral("Name");
const QString kType = QStringLiteral("Type");
const QString kUUID = QStringLiteral("UUID");
const QString kCategories = QStringLiteral("Categories");
const QString kRecords = QStringLiteral("Records");

// Decides by the id's prefix, not by the item's kind: flattenCategories lists only children whose
// ids start this way, and descends only into them.
bool isCategoryUUID(const QString& uuid)
{
    return uuid.startsWith(QLatin1String("Category-"));
}

// Pre-order walk: visit(parent, child) for every item below the category,
// stopping as soon as it answers true.
bool walk(const CatalogItemPtr& category, const std::function<bool(const CatalogItemPtr&, const CatalogItemPtr&)>& visit)
{
    for (const CatalogItemPtr& child : category->items()) {
        // A true from any deeper visit returns at once through every level above it, so one match
        // ends the whole walk.
        if (visit(category, child) || walk(child, visit))
            return true;
    }
    return false;
}

// Gathers the ids of every non-category item in the subtree, the item itself included; the set
// counts an id met twice only once.
void collectRecordUUIDs(const CatalogItemPtr& item, QSet<QString>& into)
{
    if (!item->isCategory())
        into.insert(item->uuid());
    for (const CatalogItemPtr& child : item->items())
        collectRecordUUIDs(child, into);
}

void flattenRecords(const CatalogItemPtr& category, CatalogItemList& into)
{
    for (const CatalogItemPtr& child : category->items()) {
        if (child->isCategory())
            flattenRecords(child, into);
        else
            into.append(child);
    }
}

void flattenCategories(const CatalogItemPtr& category, QVariantList& into)
{
    for (const CatalogItemPtr& child : category->items()) {
        if (!isCategoryUUID(child->uuid()))
            continue;
        into.append(QVariantMap{{DataManagerItemTitle, child->value(DataManagerItemTitle)},
                                {DataManagerItemUUID, child->value(DataManagerItemUUID)}});
        flattenCategories(child, into);
    }
}

// Each text found in the value is removed from names; only when that whole text is absent and
// holds a slash is its last path part tried, so "Images/pic.png" removes "pic.png".
void removeNamed(const QVariant& value, QSet<QString>& names)
{
    StringExtensions::forEachText(value, [&names](const QString& text) {
        if (!names.remove(text) && text.contains(QLatin1Char('/')))
            names.remove(text.section(QLatin1Char('/'), -1));
    });
}

void removeNamed(const CatalogItemPtr& item, QSet<QString>& names)
{
    const QVariantMap& values = item->values();
    // Stops reading this item's values once names is empty; its children are still visited, each
    // then stopping at once.
    for (auto it = values.cbegin(); it != values.cend() && !names.isEmpty(); ++it)
        removeNamed(it.value(), names);
    for (const CatalogItemPtr& child : item->items())
        removeNamed(child, names);
}

// A missing key or a value of another type gives a null string, which initWithDictionary turns
// into defaultType for the type and savedTable leaves out for the name and UUID.
QString text(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace localdbtable
} // namespace

LocalDBTable::LocalDBTable()
    : m_root(CatalogItem::makeCategory(QString(), rootUUID))
{
    // Leaves the root with no DataManagerItemTitle value at all.
    m_root->removeValue(DataManagerItemTitle);
}

void LocalDBTable::initWithDictionary(const QVariantMap& dictionary)
{
    m_name = localdbtable::text(dictionary, localdbtable::kName);
    m_UUID = localdbtable::text(dictionary, localdbtable::kUUID);
    m_type = localdbtable::text(dictionary, localdbtable::kType);
    if (m_type.isNull())
        m_type = defaultType;

    // The root's live list is refilled; entries that are not dictionaries after
    // PropertyList::plain are skipped, so a damaged entry drops only itself.
    CatalogItemList& top = m_root->liveItems();
    top.clear();
    const QVariant categories = dictionary.value(localdbtable::kCategories);
    if (categories.typeId() == QMetaType::QVariantList) {
        for (const QVariant& entry : categories.toList()) {
            const QVariant item = PropertyList::plain(entry);
            if (item.typeId() == QMetaType::QVariantMap)
                top.append(CatalogItem::fromDictionary(item.toMap()));
        }
    }

    // All three parts of the index are cleared together so they start in step before refilling.
    m_recordKeys.clear();
    m_recordList.clear();
    m_records.clear();
    const QVariant records = dictionary.value(localdbtable::kRecords);
    auto recordFrom = [](const QVariant& entry) -> CatalogItemPtr {
        const QVariant record = PropertyList::plain(entry);
        return record.typeId() == QMetaType::QVariantMap ? CatalogItem::fromDictionary(record.toMap()) : nullptr;
    };
    if (const PropertyList::OrderedDictionary* ordered = PropertyList::orderedDictionary(records)) {
        // Records are filed walking the dictionary, which needs no search per
        // key (a catalog holds a hundred thousand), then listed in the file's order.
        m_records.reserve(ordered->values.size());
        for (auto it = ordered->values.cbegin(); it != ordered->values.cend(); ++it) {
            if (CatalogItemPtr record = recordFrom(it.value()))
                m_records.insert(it.key(), std::move(record));
        }
        m_recordKeys.reserve(m_records.size());
        m_recordList.reserve(m_records.size());
        // Only listed keys whose value made a record enter the ordered lists; a key whose value
        // was not a dictionary is left out of all three.
        for (const QString& key : ordered->keys) {
            if (const CatalogItemPtr record = m_records.value(key)) {
                m_recordKeys.append(key);
                m_recordList.append(record);
            }
        }
    } else if (records.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = records.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (CatalogItemPtr record = recordFrom(it.value()))
                fileRecord(it.key(), record);
        }
    }
}

QVariantMap LocalDBTable::savedTable() const
{
    return savedTable(savedCopy());
}

LocalDBTable::SavedCopy LocalDBTable::savedCopy() const
{
    // Qt's implicitly shared lists and the shared root pointer keep this copy cheap; the moment
    // fixes the items' values for the later savedTable(copy).
    return {m_name, m_type, m_UUID, m_root, m_recordKeys, m_recordList, CatalogItem::Moment::now()};
}

QVariantMap LocalDBTable::savedTable(const SavedCopy& copy)
{
    QVariantMap table;
    // Null texts are left out, so a table read without a name or UUID is written back without
    // them.
    if (!copy.name.isNull())
        table.insert(localdbtable::kName, copy.name);
    if (!copy.type.isNull())
        table.insert(localdbtable::kType, copy.type);
    if (!copy.UUID.isNull())
        table.insert(localdbtable::kUUID, copy.UUID);
    // Only the root's children go to the file, taken from its dictionary under
    // CatalogItem::itemsKey.
    table.insert(localdbtable::kCategories, copy.root->dictionary(*copy.moment).value(CatalogItem::itemsKey));
    PropertyList::OrderedDictionary records;
    // keys carries the order; records.at(i) belongs to recordKeys.at(i), the parallel lists that
    // fileRecord keeps.
    records.keys = copy.recordKeys;
    for (qsizetype i = 0; i < copy.recordKeys.size(); ++i)
        records.values.insert(copy.recordKeys.at(i), copy.records.at(i)->dictionary(*copy.moment));
    table.insert(localdbtable::kRecords, QVariant::fromValue(records));
    return table;
}

const CatalogItemPtr& LocalDBTable::categoryOrRoot(const CatalogItemPtr& category) const
{
    // Returns a reference, so the result is only valid while the argument or m_root is.
    return category ? category : m_root;
}

bool LocalDBTable::catalogHasCategory() const
{
    return numberOfCategoriesInCategory() > 0;
}

qint64 LocalDBTable::numberOfCategoriesInCategory(const CatalogItemPtr& category) const
{
    qint64 count = 0;
    // Counts direct children only; categories deeper down are not included.
    for (const CatalogItemPtr& child : categoryOrRoot(category)->items())
        count += child->isCategory() ? 1 : 0;
    return count;
}

qint64 LocalDBTable::numberOfItemsInCategory(const CatalogItemPtr& category) const
{
    return categoryOrRoot(category)->items().size();
}

CatalogItemPtr LocalDBTable::itemAtIndex(qint64 index, const CatalogItemPtr& category) const
{
    const CatalogItemList& items = categoryOrRoot(category)->items();
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

CatalogItemPtr LocalDBTable::categoryWithUUID(const QString& uuid) const
{
    // Only this one-argument form knows the root's id; the two-argument form searches strictly
    // below its category.
    if (uuid == rootUUID)
        return m_root;
    return categoryWithUUID(uuid, m_root);
}

CatalogItemPtr LocalDBTable::categoryWithUUID(const QString& uuid, const CatalogItemPtr& category) const
{
    CatalogItemPtr found;
    if (category)
        localdbtable::walk(category, [&](const CatalogItemPtr&, const CatalogItemPtr& child) {
            if (child->uuid() != uuid)
                return false;
            found = child;
            return true;
        });
    return found;
}

QVariantList LocalDBTable::allCategories() const
{
    return allCategoriesInCategory(m_root);
}

QVariantList LocalDBTable::allCategoriesInCategory(const CatalogItemPtr& category) const
{
    QVariantList list;
    if (category)
        localdbtable::flattenCategories(category, list);
    return list;
}

CatalogItemPtr LocalDBTable::addCategory(const QString& title, const CatalogItemPtr& category)
{
    CatalogItemPtr added = CatalogItem::makeCategory(title, QStringLiteral("Category-%1").arg(StringExtensions::stringUniqueID()));
    categoryOrRoot(category)->liveItems().append(added);
    return added;
}

void LocalDBTable::addRecord(const CatalogItemPtr& record, const CatalogItemPtr& category)
{
    if (!record)
        return;
    // Any id the record had is replaced before filing, so the index key and the record's id agree
    // at this point.
    record->setUUID(QStringLiteral("Record-%1").arg(StringExtensions::stringUniqueID()));
    fileRecord(record->uuid(), record);
    categoryOrRoot(category)->liveItems().append(record);
}

void LocalDBTable::fileRecord(const QString& key, const CatalogItemPtr& record)
{
    // A new key goes to the end of the order; a key already filed keeps its place and only its
    // record is swapped, found by a linear search of the keys.
    if (!m_records.contains(key)) {
        m_recordKeys.append(key);
        m_recordList.append(record);
    } else {
        m_recordList[m_recordKeys.indexOf(key)] = record;
    }
    m_records.insert(key, record);
}

void LocalDBTable::deleteCategoryAtIndex(qint64 index, const CatalogItemPtr& category)
{
    const CatalogItemPtr& parent = categoryOrRoot(category);
    // An index outside the children, a negative one included, removes nothing.
    if (index < 0 || index >= parent->items().size())
        return;
    const CatalogItemPtr removed = parent->liveItems().takeAt(index);
    forgetRecordsOf({removed});
}

void LocalDBTable::deleteRecordAtIndex(qint64 index, const CatalogItemPtr& category)
{
    // The same as deleting a category: the child at the index goes, whatever its kind.
    deleteCategoryAtIndex(index, category);
}

void LocalDBTable::deleteRecordWithUUID(const QString& uuid)
{
    // Only a filed id touches the ordered lists; tree entries are pruned either way.
    if (m_records.remove(uuid)) {
        const qsizetype at = m_recordKeys.indexOf(uuid);
        m_recordKeys.removeAt(at);
        m_recordList.removeAt(at);
    }
    std::function<void(const CatalogItemPtr&)> prune = [&](const CatalogItemPtr& category) {
        CatalogItemList& items = category->liveItems();
        // Removes every record entry with that id at this level; a category with the id stays.
        items.removeIf([&](const CatalogItemPtr& item) { return !item->isCategory() && item->uuid() == uuid; });
        for (const CatalogItemPtr& child : items) {
            // Only children with items are walked, which skips records and empty categories.
            if (child->hasItems())
                prune(child);
        }
    };
    prune(m_root);
}

void LocalDBTable::forgetRecordsOf(const CatalogItemList& removed)
{
    QSet<QString> gone;
    for (const CatalogItemPtr& item : removed)
        localdbtable::collectRecordUUIDs(item, gone);
    if (gone.isEmpty())
        return;
    // A record may also stand elsewhere in the tree; it stays while it does.
    QSet<QString> kept;
    // The removed items are already out of the tree here, so kept holds only records still
    // standing elsewhere.
    localdbtable::collectRecordUUIDs(m_root, kept);
    gone.subtract(kept);
    for (const QString& uuid : std::as_const(gone))
        m_records.remove(uuid);
    // Compacts both lists in one pass, keeping order: keys [A,B,C,D] with B and D gone become
    // [A,C], with left ending at 2.
    qsizetype left = 0;
    for (qsizetype i = 0; i < m_recordKeys.size(); ++i) {
        if (gone.contains(m_recordKeys.at(i)))
            continue;
        m_recordKeys[left] = m_recordKeys.at(i);
        m_recordList[left] = m_recordList.at(i);
        ++left;
    }
    m_recordKeys.resize(left);
    m_recordList.resize(left);
}

void LocalDBTable::removeNamedFrom(QSet<QString>& names) const
{
    if (names.isEmpty())
        return;
    localdbtable::removeNamed(m_root, names);
    // Records are read too because their index entries may be copies apart from the tree's
    // entries; the loop ends once every name is found.
    for (const CatalogItemPtr& record : m_recordList) {
        if (names.isEmpty())
            return;
        localdbtable::removeNamed(record, names);
    }
}

void LocalDBTable::refreshSummaries(const CatalogItemPtr& record)
{
    if (!record || record->isCategory())
        return;
    const QString uuid = record->uuid();
    localdbtable::walk(m_root, [&](const CatalogItemPtr&, const CatalogItemPtr& child) {
        // Skips the record object itself and every entry of another id; each match is updated and
        // the walk goes on, since one record can stand in several categories.
        if (child == record || child->isCategory() || child->uuid() != uuid)
            return false;
        // A copy of the values, so setting and removing on the entry does not disturb this
        // iteration.
        const QVariantMap held = child->values();
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            const QVariant value = record->value(it.key());
            // Only keys the entry already holds are visited, so the record's new keys are never
            // added.
            if (!value.isValid())
                child->removeValue(it.key());
            else if (value != it.value())
                child->setValue(it.key(), value);
        }
        return false;
    });
}

CatalogItemList LocalDBTable::recordsInCategory(const CatalogItemPtr& category) const
{
    CatalogItemList list;
    // These are tree entries, which after a load may be summaries rather than the index's records.
    localdbtable::flattenRecords(categoryOrRoot(category), list);
    return list;
}

CatalogItemPtr LocalDBTable::recordAtIndex(qint64 index) const
{
    // QList::value gives a null pointer for an index outside the list.
    return m_recordList.value(index);
}

CatalogItemPtr LocalDBTable::parentCategory(const QString& uuid) const
{
    return parentCategory(uuid, m_root);
}

CatalogItemPtr LocalDBTable::parentCategory(const QString& uuid, const CatalogItemPtr& category) const
{
    CatalogItemPtr found;
    if (category)
        localdbtable::walk(category, [&](const CatalogItemPtr& parent, const CatalogItemPtr& child) {
            if (child->uuid() != uuid)
                return false;
            found = parent;
            return true;
        });
    return found;
}

void LocalDBTable::import(const QList<QStringList>& rows, const QVariantMap& mapping)
{
    addRecords(recordsFromRows(rows, mapping));
}

CatalogItemList LocalDBTable::recordsFromRows(const QList<QStringList>& rows, const QVariantMap& mapping)
{
    QList<std::pair<QString, qint64>> columns;
    // Keeps only mapping values that read as non-negative whole numbers; they are applied in the
    // map's sorted key order.
    for (auto it = mapping.cbegin(); it != mapping.cend(); ++it) {
        bool isNumber = false;
        const qint64 column = it.value().toLongLong(&isNumber);
        if (isNumber && column >= 0)
            columns.append({it.key(), column});
    }
    CatalogItemList records;
    records.reserve(rows.size());
    for (const QStringList& row : rows) {
        // Every row makes a record, an empty one too, so there are as many records as rows.
        auto record = std::make_shared<CatalogItem>();
        for (const auto& [key, column] : columns) {
            // A short row lacks the key: with mapping {"Name": 0, "Price": 2}, the row ["Tea",
            // "x"] gives Name "Tea" and no Price.
            if (column < row.size())
                record->setValue(key, row.at(column));
        }
        record->setUUID(QStringLiteral("Record-%1").arg(StringExtensions::stringUniqueID()));
        records.append(record);
    }
    return records;
}

void LocalDBTable::reserveRecords(qsizetype more)
{
    CatalogItemList& top = m_root->liveItems();
    // The top level, both ordered lists and the hash are each sized for that many new records.
    top.reserve(top.size() + more);
    m_recordKeys.reserve(m_recordKeys.size() + more);
    m_recordList.reserve(m_recordList.size() + more);
    m_records.reserve(m_records.size() + more);
}

void LocalDBTable::addRecords(const CatalogItemList& records)
{
    reserveRecords(records.size());
    CatalogItemList& top = m_root->liveItems();
    for (const CatalogItemPtr& record : records) {
        // Ids from recordsFromRows are kept; only records without one get a fresh id.
        if (record->uuid().isEmpty())
            record->setUUID(QStringLiteral("Record-%1").arg(StringExtensions::stringUniqueID()));
        // An id already filed keeps its place in the order with this record in it, while the tree
        // still gains a new top-level entry.
        fileRecord(record->uuid(), record);
        top.append(record);
    }
}
