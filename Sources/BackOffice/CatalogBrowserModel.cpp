#include "BackOffice/CatalogBrowserModel.h"

#include "Extensions/MutableArrayExtensions.h"
#include "Feeds/DataManagerKeys.h"
#include "Platform/PropertyList.h"

#include <QMimeData>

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
    beginResetModel();
    m_table = table;
    indexParents();
    endResetModel();
}

void CatalogBrowserModel::reload()
{
    beginResetModel();
    indexParents();
    endResetModel();
}

void CatalogBrowserModel::refreshTitles()
{
    // Every shown row may carry a changed title; the tree is unchanged.
    Q_EMIT layoutAboutToBeChanged();
    Q_EMIT layoutChanged();
}

void CatalogBrowserModel::indexParents()
{
    m_parents.clear();
    // A catalog just imported holds a hundred thousand records: room for
    // them all at once, rather than the index growing again and again.
    m_parents.reserve(m_table ? m_table->numberOfRecords() : 0);
    indexParents(root());
}

void CatalogBrowserModel::indexParents(const CatalogItemPtr& category)
{
    for (const CatalogItemPtr& child : category->items()) {
        if (!child)
            continue;
        // An item is shown once, where it first stands.
        const qsizetype known = m_parents.size();
        CatalogItemPtr& parent = m_parents[child.get()];
        if (m_parents.size() == known)
            continue;
        parent = category;
        // Only what holds items can be a category with children to index.
        if (child->hasItems() && child->isCategory())
            indexParents(child);
    }
}

CatalogItemPtr CatalogBrowserModel::itemForIndex(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    const auto* item = static_cast<const CatalogItem*>(index.internalPointer());
    const CatalogItemPtr parent = m_parents.value(item);
    if (!parent || index.row() >= parent->items().size())
        return nullptr;
    return parent->items().at(index.row());
}

QModelIndex CatalogBrowserModel::indexForItem(const CatalogItem* item) const
{
    const CatalogItemPtr parent = m_parents.value(item);
    if (!parent)
        return {};
    const CatalogItemList& siblings = parent->items();
    for (int row = 0; row < siblings.size(); ++row) {
        if (siblings.at(row).get() == item)
            return createIndex(row, 0, const_cast<CatalogItem*>(item));
    }
    return {};
}

CatalogItemPtr CatalogBrowserModel::parentItem(const CatalogItem* item) const
{
    const CatalogItemPtr parent = m_parents.value(item);
    return parent == root() ? nullptr : parent;
}

int CatalogBrowserModel::columnOfIndex(const QModelIndex& index) const
{
    int column = -1;
    for (QModelIndex at = index; at.isValid(); at = at.parent())
        ++column;
    return column;
}

QModelIndex CatalogBrowserModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const CatalogItemPtr category = parent.isValid() ? itemForIndex(parent) : root();
    if (!category || row >= category->items().size())
        return {};
    return createIndex(row, 0, category->items().at(row).get());
}

QModelIndex CatalogBrowserModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    const CatalogItemPtr parent = m_parents.value(static_cast<const CatalogItem*>(index.internalPointer()));
    if (!parent || parent == root())
        return {};
    return indexForItem(parent.get());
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
    if (!item || !item->isCategory())
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

QByteArray CatalogBrowserModel::dragData(const CatalogItemPtr& parent, int row, int column) const
{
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
    if (!source || !numeric || sourceRow < 0 || sourceRow >= source->items().size())
        return false;
    const CatalogItemPtr moved = source->items().at(sourceRow);
    // The row must still hold the dragged item: the tree may have changed since.
    if (!moved || moved->uuid() != drag.value(QStringLiteral("ItemUUID")).toString())
        return false;

    const CatalogItemPtr target = destination ? destination : m_table->root();
    if (!target->isCategory() && target != m_table->root())
        return false;
    if (row < -1 || row > target->items().size())
        return false;
    // Never into itself or below itself.
    for (CatalogItemPtr at = target; at; at = m_parents.value(at.get())) {
        if (at == moved)
            return false;
    }

    CatalogItemList& from = source->liveItems();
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
    reload();
    return true;
}

QStringList CatalogBrowserModel::mimeTypes() const
{
    return {mimeType};
}

QMimeData* CatalogBrowserModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    const QModelIndex first = indexes.first();
    const CatalogItemPtr item = itemForIndex(first);
    if (!item)
        return nullptr;
    auto* data = new QMimeData();
    data->setData(mimeType, dragData(parentItem(item.get()), first.row(), columnOfIndex(first)));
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
    return data && data->hasFormat(mimeType);
}

bool CatalogBrowserModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent)
{
    if (!data || !data->hasFormat(mimeType))
        return false;
    CatalogItemPtr destination;
    if (parent.isValid()) {
        destination = itemForIndex(parent);
        if (!destination || !destination->isCategory())
            return false;
    }
    return moveItem(data->data(mimeType), destination, row);
}
