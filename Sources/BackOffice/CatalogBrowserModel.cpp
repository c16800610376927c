/*
 * Adapts a catalog table's item tree to Qt's one-column item model for a column view. Only
 * categories that hold items are indexed, in a hash from item pointer to the category and its
 * holder, rebuilt inside a model reset whenever the table is set or the tree changes. Every index
 * carries its holding category as internal pointer, so a row resolves by position in that holder's
 * children, and a record is searched for only when an index of a given item is asked for. A drag
 * writes the item's UUID, its holder's UUID and its row as a property list; a drop reads them
 * back, checks them against the live tree, moves the item between the children lists, indexes
 * again and starts a background save.
 */
#include "BackOffice/CatalogBrowserModel.h"

#include "BackOffice/LocalDBManager.h"
#include "Extensions/MutableArrayExtensions.h"
#include "Feeds/DataManagerKeys.h"
#include "Platform/PropertyList.h"

#include <QMimeData>

// The empty root stands in while no table is set, so root() always returns a category to count and
// index rows of.
CatalogBrowserModel::CatalogBrowserModel(QObject* parent)
    : QAbstractItemModel(parent)
    , m_emptyRoot(CatalogItem::makeCategory(QString(), LocalDBTable::rootUUID))
{
}

const CatalogItemPtr& CatalogBrowserModel::root() const
{
    return m_table ? m_table->root() : m_emptyRoot;
}

void CatalogBrowserModel::setTable(const LocalDBTablePtr& table)
{
    // The index is rebuilt between begin and end, so views asking again after the reset see the
    // new table's categories.
    beginResetModel();
    m_table = table;
    indexCategories();
    endResetModel();
}

void CatalogBrowserModel::reload()
{
    beginResetModel();
    indexCategories();
    endResetModel();
}

void CatalogBrowserModel::refreshTitles()
{
    // Every shown row may carry a changed title; the tree is unchanged.
    Q_EMIT layoutAboutToBeChanged();
    Q_EMIT layoutChanged();
}

void CatalogBrowserModel::addRecords(const CatalogItemList& records)
{
    if (!m_table || records.isEmpty())
        return;
    // Records open no column: the categories' index stays as it is.
    const int first = int(root()->items().size());
    // The rows are counted before the table changes: with 5 top-level items and 2 records added,
    // rows 5 to 6 are announced.
    beginInsertRows(QModelIndex(), first, first + int(records.size()) - 1);
    m_table->addRecords(records);
    endInsertRows();
}

void CatalogBrowserModel::indexCategories()
{
    m_categories.clear();
    m_categoryOrder.clear();
    // The root is stored with no parent, which placeOf and parent() read as standing in no
    // category.
    m_categories.insert(root().get(), {root(), nullptr});
    m_categoryOrder.append(root().get());
    indexCategories(root());
}

void CatalogBrowserModel::indexCategories(const CatalogItemPtr& category)
{
    // Depth first, so m_categoryOrder lists each category before its descendants, in stored order.
    for (const CatalogItemPtr& child : category->items()) {
        // Only what holds items can be a category with children to show.
        if (!child || !child->hasItems() || !child->isCategory())
            continue;
        // A category is shown once, where it first stands: one that holds
        // itself, or holds one above it, opens no endless columns.
        if (m_categories.contains(child.get()))
            continue;
        m_categories.insert(child.get(), {child, category});
        m_categoryOrder.append(child.get());
        indexCategories(child);
    }
}

const CatalogBrowserModel::Category* CatalogBrowserModel::holderOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    // An index whose holder is gone from the hash after a reindex resolves to no holder, not to a
    // dangling item.
    const auto found = m_categories.constFind(static_cast<const CatalogItem*>(index.internalPointer()));
    return found == m_categories.cend() ? nullptr : &*found;
}

const CatalogBrowserModel::Category* CatalogBrowserModel::placeOf(const CatalogItem* item, int* row) const
{
    if (!item)
        return nullptr;
    // Compares pointers, so the first entry that is this very item gives the row, or -1 when there
    // is none.
    const auto rowIn = [item](const CatalogItemPtr& holder) {
        const CatalogItemList& siblings = holder->items();
        for (int at = 0; at < siblings.size(); ++at) {
            if (siblings.at(at).get() == item)
                return at;
        }
        return -1;
    };
    const auto category = m_categories.constFind(item);
    if (category != m_categories.cend()) {
        if (!category->parent)
            return nullptr; // the root stands in no category
        *row = rowIn(category->parent);
        // A category no longer in its recorded parent's list counts as outside the tree.
        return *row < 0 ? nullptr : &m_categories.constFind(category->parent.get()).value();
    }
    // A record: looked for in every category, only when asked (a selection
    // kept or restored, a deletion), not each time the tree is shown.
    for (const CatalogItem* holder : m_categoryOrder) {
        const Category& place = m_categories.constFind(holder).value();
        *row = rowIn(place.item);
        if (*row >= 0)
            return &place;
    }
    return nullptr;
}

CatalogItemPtr CatalogBrowserModel::itemForIndex(const QModelIndex& index) const
{
    const Category* holder = holderOf(index);
    // A row past the holder's end, from a tree changed without a reset, gives null rather than
    // reading out of range.
    if (!holder || index.row() >= holder->item->items().size())
        return nullptr;
    return holder->item->items().at(index.row());
}

QModelIndex CatalogBrowserModel::indexForItem(const CatalogItem* item) const
{
    int row = -1;
    const Category* holder = placeOf(item, &row);
    return holder ? createIndex(row, 0, holder->item.get()) : QModelIndex();
}

CatalogItemPtr CatalogBrowserModel::parentItem(const CatalogItem* item) const
{
    int row = -1;
    const Category* holder = placeOf(item, &row);
    // Null both for an item not in the tree and for a top-level item, whose holder is the root.
    return !holder || holder->item == root() ? nullptr : holder->item;
}

int CatalogBrowserModel::columnOfIndex(const QModelIndex& index) const
{
    int column = -1;
    // Counts the index's ancestors: a top-level index has an invalid parent, so the loop runs once
    // and gives 0.
    for (QModelIndex at = index; at.isValid(); at = at.parent())
        ++column;
    return column;
}

QModelIndex CatalogBrowserModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const CatalogItemPtr holder = parent.isValid() ? itemForIndex(parent) : root();
    // Only a category of the tree holds rows.
    if (!holder || row >= holder->items().size() || (holder != root() && !m_categories.contains(holder.get())))
        return {};
    return createIndex(row, 0, holder.get());
}

QModelIndex CatalogBrowserModel::parent(const QModelIndex& index) const
{
    const Category* holder = holderOf(index);
    if (!holder || !holder->parent)
        return {};
    // For a category, indexForItem finds the place through the hash, with no search through
    // records.
    return indexForItem(holder->item.get());
}

int CatalogBrowserModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(root()->items().size());
    const CatalogItemPtr item = itemForIndex(parent);
    return item && item->isCategory() ? int(item->items().size()) : 0;
}

int CatalogBrowserModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool CatalogBrowserModel::hasChildren(const QModelIndex& parent) const
{
    // A category opens a column even when it is empty; a record never does.
    if (!parent.isValid())
        return true;
    const CatalogItemPtr item = itemForIndex(parent);
    return item && item->isCategory();
}

QVariant CatalogBrowserModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const CatalogItemPtr item = itemForIndex(index);
    if (!item)
        return {};
    // Categories, and every item while no table is set, show their own title; a record shows the
    // title of the table's record with its UUID, or its own when none matches.
    if (item->isCategory() || !m_table)
        return item->value(DataManagerItemTitle);
    const CatalogItemPtr record = m_table->recordWithUUID(item->uuid());
    return (record ? record : item)->value(DataManagerItemTitle);
}

Qt::ItemFlags CatalogBrowserModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    const CatalogItemPtr item = itemForIndex(index);
    // Onto a category; a drop on a record lands above or below it.
    if (item && item->isCategory())
        flags |= Qt::ItemIsDropEnabled;
    // Lets views skip asking a record for children.
    if (!item || !item->isCategory())
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

QByteArray CatalogBrowserModel::dragData(const CatalogItemPtr& parent, int row, int column) const
{
    // A null parent means the root; row 2 of a category with 5 children gives that child's UUID,
    // the category's UUID and SourceRow 2.
    const CatalogItemPtr& holder = parent ? parent : root();
    if (row < 0 || row >= holder->items().size())
        return {};
    const CatalogItemPtr& item = holder->items().at(row);
    return PropertyList::toXml(QVariantMap{{QStringLiteral("ItemUUID"), item->uuid()},
                                           {QStringLiteral("ParentUUID"), holder->uuid()},
                                           {QStringLiteral("SourceRow"), qint64(row)},
                                           {QStringLiteral("SourceColumn"), qint64(column)}});
}

bool CatalogBrowserModel::moveItem(const QByteArray& dragData, const CatalogItemPtr& destination, int row)
{
    if (!m_table)
        return false;
    const std::optional<QVariant> read = PropertyList::fromData(dragData);
    if (!read || read->typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap drag = read->toMap();
    const CatalogItemPtr source = m_table->categoryWithUUID(drag.value(QStringLiteral("ParentUUID")).toString());
    bool numeric = false;
    const qint64 sourceRow = drag.value(QStringLiteral("SourceRow")).toLongLong(&numeric);
    // The holder is found again by UUID, so a drag from a view of a table now replaced matches
    // nothing.
    if (!source || !numeric || sourceRow < 0 || sourceRow >= source->items().size())
        return false;
    const CatalogItemPtr moved = source->items().at(sourceRow);
    // The row must still hold the dragged item: the tree may have changed since.
    if (!moved || moved->uuid() != drag.value(QStringLiteral("ItemUUID")).toString())
        return false;

    // A null destination is the root, which may take items without being marked as a category.
    const CatalogItemPtr target = destination ? destination : m_table->root();
    if (!target->isCategory() && target != m_table->root())
        return false;
    // Row -1 appends; a row equal to the count puts the item after the last one.
    if (row < -1 || row > target->items().size())
        return false;
    // Never into itself or below itself. A category that holds no list of
    // children is not indexed: its place is looked for.
    CatalogItemPtr at = target;
    // Walks up from the target through the recorded parents; meeting the moved item means the move
    // would put it inside itself or a descendant.
    if (!m_categories.contains(at.get())) {
        if (at == moved)
            return false;
        int place = -1;
        const Category* holder = placeOf(at.get(), &place);
        at = holder ? holder->item : nullptr;
    }
    for (; at; at = m_categories.value(at.get()).parent) {
        if (at == moved)
            return false;
    }

    CatalogItemList& from = source->liveItems();
    // A move inside one list with a given row rearranges it in place; otherwise the item is
    // removed first, so a drop at -1 onto its own holder moves it to the end.
    if (target == source && row >= 0) {
        MutableArrayExtensions::switchItemIndex(from, int(sourceRow), row);
    } else {
        from.removeAt(sourceRow);
        CatalogItemList& into = target->liveItems();
        if (row < 0 || row > into.size())
            into.append(moved);
        else
            into.insert(row, moved);
    }
    // Categories may have changed holder, so the index and every column are rebuilt.
    reload();
    // Kept at once, as an addition or a deletion is: the columns show the
    // new place, and a way out taken next must find it on disk or ask.
    LocalDBManager::sharedManager().saveInBackground();
    return true;
}

QStringList CatalogBrowserModel::mimeTypes() const
{
    return {mimeType};
}

QMimeData* CatalogBrowserModel::mimeData(const QModelIndexList& indexes) const
{
    // Only the first index is dragged; any other selected indexes are ignored.
    if (indexes.isEmpty())
        return nullptr;
    const QModelIndex first = indexes.first();
    const Category* holder = holderOf(first);
    if (!holder || !itemForIndex(first))
        return nullptr;
    auto* data = new QMimeData();
    // A top-level index has the root as holder, whose parent is null, so null is passed and
    // dragData maps it back to the root.
    data->setData(mimeType, dragData(holder->parent ? holder->item : nullptr, first.row(), columnOfIndex(first)));
    return data;
}

Qt::DropActions CatalogBrowserModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions CatalogBrowserModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

bool CatalogBrowserModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex&) const
{
    // Any data of the private type is accepted here; the place and the drag data are checked when
    // it is dropped.
    return data && data->hasFormat(mimeType);
}

bool CatalogBrowserModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent)
{
    if (!data || !data->hasFormat(mimeType))
        return false;
    CatalogItemPtr destination;
    // A drop onto an item must land on a category; an invalid parent means the root.
    if (parent.isValid()) {
        destination = itemForIndex(parent);
        if (!destination || !destination->isCategory())
            return false;
    }
    return moveItem(data->data(mimeType), destination, row);
}
