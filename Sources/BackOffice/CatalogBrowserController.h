#pragma once

#include "BackOffice/LocalDBTable.h"

#include <QObject>
#include <QPointer>

class CatalogBrowserModel;
class QColumnView;
class QModelIndex;
class QWidget;

// The catalog editor's column browser: the first column lists the table's
// top-level items, selecting a category opens a column of its children, and
// the item area beside the columns shows the category form or the record
// form of the selected item. It adds, deletes and moves (by drag and drop,
// only within itself) categories and records for the catalog editor.
//
// A record shown in the form is saved, and the database written when the
// record changed, before another item is shown. A deleted table, category or record leaves nothing
// behind to edit: the browser and the form are cleared.
//
// One shared instance for the whole run, main thread only.
class CatalogBrowserController : public QObject {
public:
    static CatalogBrowserController* sharedController();

    QWidget* view() const { return m_view; }
    QColumnView* browser() const { return m_browser; }
    QWidget* itemArea() const { return m_itemArea; }
    CatalogBrowserModel* model() const { return m_model; }
    // The form shown in the item area, or none.
    QWidget* shownContent() const { return m_shownContent; }

    void selectTableAtIndex(qint32 index);
    void openCatalog();
    // Shows no table at all (after the last one was deleted).
    void closeCatalog();

    void newCategory();
    void newRecord();
    void deleteCategory();
    void deleteRecord();

    // The browser's action on every selection, by mouse or keys.
    void browserCellSelected();
    void setContentCategory();
    void setContentItem();
    void refreshCurrentTitle();

    CatalogItemPtr selectedItem() const;
    qint32 selectedIndexInCurrentColumn() const;
    qint64 currentColumn() const { return m_currentColumn; }
    CatalogItemPtr currentCategory() const { return m_currentCategory; }
    CatalogItemPtr currentRecord() const { return m_currentRecord; }
    // Selects the item as a click would (tests and keyboard-free callers).
    void selectItem(const CatalogItemPtr& item);

    LocalDBTablePtr currentTable() const { return m_currentTable; }
    void setCurrentTable(const LocalDBTablePtr& table) { m_currentTable = table; }

private:
    CatalogBrowserController();
    void placeContent(QWidget* content);
    void clearContent();
    // Shows the tree afresh and selects again the item selected before.
    void reloadKeepingSelection();
    void deleteSelected(bool category);

    QPointer<QWidget> m_view;
    QColumnView* m_browser = nullptr;
    QWidget* m_itemArea = nullptr;
    CatalogBrowserModel* m_model = nullptr;
    QPointer<QWidget> m_shownContent;
    LocalDBTablePtr m_currentTable;
    CatalogItemPtr m_currentCategory;
    CatalogItemPtr m_currentRecord;
    qint64 m_currentColumn = 0;
    bool m_restoring = false;
};
