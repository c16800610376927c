#pragma once

#include "BackOffice/LocalDBTable.h"
#include "Platform/Image.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QListView;
class QStandardItemModel;

// The catalog editor's second way of showing a table: every record of the
// table in one list, a row of 100 points each with the record's picture and
// title, and beside it the record form of the selected record.
//
// Rows are drawn by CatalogCollectionCellView's drawing; a record's picture
// is read once, when its row first draws, so that a table of many records
// opens at once. A record deleted here leaves neither its row nor its form.
//
// One shared instance for the whole run, main thread only.
class CatalogCollectionController : public QObject {
public:
    static CatalogCollectionController* sharedController();

    QWidget* view() const { return m_view; }
    QListView* list() const { return m_list; }
    QWidget* itemArea() const { return m_itemArea; }
    QWidget* currentContent() const { return m_currentContent; }
    CatalogItemPtr currentRecord() const { return m_currentRecord; }
    // The records the rows show, in the table's order.
    const CatalogItemList& records() const { return m_records; }
    // A row's picture (null when the record has none or it cannot be read).
    Image imageForRow(int row);

    LocalDBTablePtr currentTable() const { return m_currentTable; }
    void setCurrentTable(const LocalDBTablePtr& table) { m_currentTable = table; }
    void openCatalog();
    void selectTableAtIndex(qint32 index);
    // Shows no table (after the last one was deleted).
    void closeCatalog();
    void deleteRecord();
    void refreshCells();
    // Records just filed at the end of the current table: their rows are
    // added below the others, the list's selection and its form kept.
    void addCells(const CatalogItemList& records);
    void setContentItem();
    // The list's selection changed.
    void selectionDidChange();
    void selectRow(int row);

private:
    CatalogCollectionController();
    void clearContent();

    QPointer<QWidget> m_view;
    QListView* m_list = nullptr;
    QStandardItemModel* m_rows = nullptr;
    QWidget* m_itemArea = nullptr;
    QPointer<QWidget> m_currentContent;
    LocalDBTablePtr m_currentTable;
    CatalogItemList m_records;
    CatalogItemPtr m_currentRecord;
    QString m_imageFolder;
    QHash<int, Image> m_images;
};
