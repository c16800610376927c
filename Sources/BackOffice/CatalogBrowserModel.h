#pragma once

#include "BackOffice/LocalDBTable.h"

#include <QAbstractItemModel>
#include <QHash>

// A catalog table's tree as the column browser shows it: the top-level items
// under the invisible root, each category's children under it, categories
// and records mixed in their stored order. A record is titled by its entry
// in the table's Records.
//
// Items are dragged under the private type "RecordCell" as an XML property
// list (ItemUUID, ParentUUID, SourceRow, SourceColumn). A drop moves the item
// onto the end of a category or above a row of a column, and the catalogs
// are saved in the background as after any other change. Every index of the
// drag data is checked against the tree, and a category is never moved into
// itself or below itself.
class CatalogBrowserModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static inline const QString mimeType = QStringLiteral("application/x-orvalis-recordcell");

    explicit CatalogBrowserModel(QObject* parent = nullptr);

    LocalDBTablePtr table() const { return m_table; }
    // The whole tree shown afresh.
    void setTable(const LocalDBTablePtr& table);
    // After the tree changed: every column shown afresh.
    void reload();
    // Titles changed, the tree did not.
    void refreshTitles();
    // Files the records at the end of the table's top level, told to the
    // views as rows inserted: what they show and select stays as it was.
    void addRecords(const CatalogItemList& records);

    // The item of an index, null for the root.
    CatalogItemPtr itemForIndex(const QModelIndex& index) const;
    QModelIndex indexForItem(const CatalogItem* item) const;
    // The category holding the item (null for the root).
    CatalogItemPtr parentItem(const CatalogItem* item) const;
    // 0 for a top-level item, 1 below a top-level category, and so on.
    int columnOfIndex(const QModelIndex& index) const;

    // The drag data of the item at the row of the parent, in the given column.
    QByteArray dragData(const CatalogItemPtr& parent, int row, int column) const;
    // Moves the dragged item: onto the end of `destination` (a category, null
    // for the root) when row is -1, else above that row of it. False, and
    // nothing moved, for data that names no item of the tree or a move that
    // would put a category inside itself.
    bool moveItem(const QByteArray& dragData, const CatalogItemPtr& destination, int row);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    // A category of the tree and the category holding it (null for the root).
    struct Category {
        CatalogItemPtr item;
        CatalogItemPtr parent;
    };
    const CatalogItemPtr& root() const;
    void indexCategories();
    void indexCategories(const CatalogItemPtr& category);
    // The category an index is a row of: an index carries its holder, so a
    // record is found without an index of every record.
    const Category* holderOf(const QModelIndex& index) const;
    // The category holding the item, with its row there; null when the item
    // is not in the tree.
    const Category* placeOf(const CatalogItem* item, int* row) const;

    LocalDBTablePtr m_table;
    CatalogItemPtr m_emptyRoot;
    // Every category of the tree, the root included, where it first stands;
    // records are not indexed: a catalog may hold a hundred thousand.
    QHash<const CatalogItem*, Category> m_categories;
    // The same in the order they were found, the root first.
    QList<const CatalogItem*> m_categoryOrder;
};
