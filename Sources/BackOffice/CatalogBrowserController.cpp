/*
 * Builds the catalog browser: a column view of the current table's categories and records beside
 * an area where either the category form or the record form is placed. A change of the current
 * cell reaches browserCellSelected, which saves the record form if a record was open and then
 * shows the category or record now current. Edits change the table, reload the model, put a
 * selection back and ask LocalDBManager to save in the background. While m_restoring is set,
 * selection changes made by the code itself are ignored, so a reload never saves or shows a stale
 * form.
 */
#include "BackOffice/CatalogBrowserController.h"

#include "BackOffice/CatalogBrowserModel.h"
#include "BackOffice/CatalogCategoriesController.h"
#include "BackOffice/CatalogEntryController.h"
#include "BackOffice/LocalDBManager.h"
#include "Feeds/DataManagerKeys.h"
#include "Platform/Log.h"

#include <QColumnView>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// One column of the browser: drags start here and drops land here, but only
// drags that come from a column of the same browser.
class CatalogBrowserColumn : public QListView {
public:
    // m_browser is a QPointer: once the view is gone every drag is refused.
    CatalogBrowserColumn(QColumnView* browser, QWidget* parent)
        : QListView(parent)
        , m_browser(browser)
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::MoveAction);
        // Every row is one line of the same font: the column is laid out
        // from one row's size, not by measuring each of a hundred thousand
        // imported titles on the window's thread.
        setUniformItemSizes(true);
    }

protected:
    // Only a drag whose source widget lies inside m_browser is taken; one with a null source or a
    // widget elsewhere is ignored here and in the two handlers below.
    bool fromThisBrowser(const QDropEvent* event) const
    {
        const auto* source = qobject_cast<const QWidget*>(event->source());
        return source && m_browser && m_browser->isAncestorOf(source);
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (fromThisBrowser(event))
            QListView::dragEnterEvent(event);
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (fromThisBrowser(event))
            QListView::dragMoveEvent(event);
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override
    {
        if (fromThisBrowser(event))
            QListView::dropEvent(event);
        else
            event->ignore();
    }

private:
    QPointer<QColumnView> m_browser;
};

class CatalogColumnView : public QColumnView {
public:
    using QColumnView::QColumnView;

protected:
    QAbstractItemView* createColumn(const QModelIndex& rootIndex) override
    {
        // Every column the view makes is one of these; initializeColumn gives it the view's own
        // settings before the root is set.
        auto* column = new CatalogBrowserColumn(this, viewport());
        initializeColumn(column);
        column->setRootIndex(rootIndex);
        return column;
    }
};

// shown is null on return in every case; a widget taken out is hidden and detached, not deleted.
void removeContent(QPointer<QWidget>& shown, QWidget* area)
{
    // The form may have moved to the record list's area since: leave it there.
    if (!shown || shown->parentWidget() != area) {
        shown = nullptr;
        return;
    }
    shown->hide();
    // Out of the layout first, so the layout holds no item for a widget that left.
    if (shown->parentWidget() && shown->parentWidget()->layout())
        shown->parentWidget()->layout()->removeWidget(shown);
    shown->setParent(nullptr);
    shown = nullptr;
}

}

CatalogBrowserController* CatalogBrowserController::sharedController()
{
    // Made on the first call and shared from then on.
    static CatalogBrowserController* shared = new CatalogBrowserController();
    return shared;
}

CatalogBrowserController::CatalogBrowserController()
{
    m_view = new QWidget();
    m_view->setObjectName(QStringLiteral("CatalogBrowser"));
    auto* layout = new QHBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, m_view);
    layout->addWidget(split);

    m_model = new CatalogBrowserModel(this);
    m_browser = new CatalogColumnView(split);
    m_browser->setModel(m_model);
    m_browser->setResizeGripsVisible(true);
    m_browser->setDragDropMode(QAbstractItemView::DragDrop);
    m_browser->setMinimumWidth(300);
    // A record opens no column, but the view keeps an empty one beside it
    // and scrolled it into sight, pushing the categories out of view and
    // leaving the arrow keys in the categories' column. That column now
    // takes no room: a chosen record is on view as it is, and its column
    // takes the keys.
    auto* noPreview = new QWidget;
    m_browser->setPreviewWidget(noPreview);
    // The preview widget's grandparent is taken as the preview column and given no width; a widget
    // without a parent changes nothing.
    if (QWidget* previewColumn = noPreview->parentWidget() ? noPreview->parentWidget()->parentWidget() : nullptr)
        previewColumn->setFixedWidth(0);
    // currentChanged, so moves by the arrow keys show their item too, not only clicks.
    QObject::connect(m_browser->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this] { browserCellSelected(); });

    m_itemArea = new QWidget(split);
    m_itemArea->setObjectName(QStringLiteral("CatalogBrowserItemArea"));
    auto* area = new QVBoxLayout(m_itemArea);
    area->setContentsMargins(0, 0, 0, 0);
    m_itemArea->setMinimumWidth(400);
    split->addWidget(m_browser);
    split->addWidget(m_itemArea);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({480, 620});
}

void CatalogBrowserController::selectTableAtIndex(qint32 index)
{
    // openCatalog copes with a null table: the form gets an empty table name and the model no
    // table.
    m_currentTable = LocalDBManager::sharedManager().tableAtIndex(index);
    openCatalog();
}

void CatalogBrowserController::openCatalog()
{
    m_currentCategory = nullptr;
    m_currentRecord = nullptr;
    m_currentColumn = 0;
    clearContent();
    CatalogEntryController* form = CatalogEntryController::sharedController();
    form->setTableName(m_currentTable ? m_currentTable->type() : QString());
    form->buildView();
    // The model's reset moves the current index; browserCellSelected must not take that for the
    // user's choice.
    m_restoring = true;
    m_model->setTable(m_currentTable);
    m_restoring = false;
}

void CatalogBrowserController::closeCatalog()
{
    m_currentTable = nullptr;
    openCatalog();
    // The categories form is let go of the table too, which openCatalog leaves as it was.
    CatalogCategoriesController::sharedController()->setTable(nullptr);
    CatalogCategoriesController::sharedController()->displayCategory(nullptr);
}

void CatalogBrowserController::placeContent(QWidget* content)
{
    // The same form already in place is left alone, sparing a hide and show.
    if (m_shownContent == content && content && content->parentWidget() == m_itemArea)
        return;
    removeContent(m_shownContent, m_itemArea);
    if (!content)
        return;
    // Taken out of whatever layout holds it, such as the record list's area.
    if (content->parentWidget() && content->parentWidget()->layout())
        content->parentWidget()->layout()->removeWidget(content);
    content->setParent(m_itemArea);
    m_itemArea->layout()->addWidget(content);
    content->show();
    m_shownContent = content;
}

void CatalogBrowserController::clearContent()
{
    removeContent(m_shownContent, m_itemArea);
}

void CatalogBrowserController::setContentCategory()
{
    placeContent(CatalogCategoriesController::sharedController()->view());
}

void CatalogBrowserController::setContentItem()
{
    placeContent(CatalogEntryController::sharedController()->view());
}

CatalogItemPtr CatalogBrowserController::selectedItem() const
{
    return m_model->itemForIndex(m_browser->currentIndex());
}

qint32 CatalogBrowserController::selectedIndexInCurrentColumn() const
{
    const QModelIndex current = m_browser->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CatalogBrowserController::selectItem(const CatalogItemPtr& item)
{
    // A null item clears the current index, which empties the right side through
    // browserCellSelected.
    m_browser->setCurrentIndex(item ? m_model->indexForItem(item.get()) : QModelIndex());
}

void CatalogBrowserController::browserCellSelected()
{
    if (m_restoring || !m_currentTable)
        return;
    const QModelIndex current = m_browser->currentIndex();
    const CatalogItemPtr item = m_model->itemForIndex(current);
    m_currentColumn = m_model->columnOfIndex(current);

    CatalogEntryController* form = CatalogEntryController::sharedController();
    // The form still holds the record shown before, so its edits are saved before it shows
    // anything else.
    if (m_currentRecord)
        form->saveIfNeeded();
    // A column of -1, no item or a category all take the category branch.
    if (m_currentColumn == -1 || !item || item->isCategory()) {
        m_currentCategory = item;
        m_currentRecord = nullptr;
        if (!item) {
            clearContent();
            return;
        }
        setContentCategory();
        CatalogCategoriesController* categories = CatalogCategoriesController::sharedController();
        categories->setTable(m_currentTable);
        categories->displayCategory(item);
        return;
    }
    setContentItem();
    // The table's own record for the UUID is preferred to the model's item; the item stands in
    // when the table has none.
    const CatalogItemPtr record = m_currentTable->recordWithUUID(item->uuid());
    m_currentRecord = record ? record : item;
    form->setTable(m_currentTable);
    form->displayItem(m_currentRecord);
}

void CatalogBrowserController::reloadKeepingSelection()
{
    const CatalogItemPtr selected = selectedItem();
    m_restoring = true;
    m_model->reload();
    // Items are looked up by pointer after the reload; if the selected one is not found the
    // current category is tried, and an invalid index clears the selection.
    QModelIndex again = selected ? m_model->indexForItem(selected.get()) : QModelIndex();
    if (!again.isValid() && m_currentCategory)
        again = m_model->indexForItem(m_currentCategory.get());
    m_browser->setCurrentIndex(again);
    m_restoring = false;
    // Set by hand, since browserCellSelected was silenced while the index moved.
    m_currentColumn = again.isValid() ? m_model->columnOfIndex(again) : 0;
}

void CatalogBrowserController::refreshCurrentTitle()
{
    m_model->refreshTitles();
}

void CatalogBrowserController::newCategory()
{
    // Only with no current category or one that is a category; otherwise nothing is added.
    if (!m_currentTable || (m_currentCategory && !m_currentCategory->isCategory()))
        return;
    m_currentTable->addCategory(QStringLiteral("New"), m_currentCategory);
    reloadKeepingSelection();
    LocalDBManager::sharedManager().saveInBackground();
}

void CatalogBrowserController::newRecord()
{
    if (!m_currentTable || (m_currentCategory && !m_currentCategory->isCategory()))
        return;
    auto record = std::make_shared<CatalogItem>();
    record->setValue(DataManagerItemTitle, QStringLiteral("New record"));
    // Added under the current category, or at the top when there is none.
    m_currentTable->addRecord(record, m_currentCategory);
    reloadKeepingSelection();
    LocalDBManager::sharedManager().saveInBackground();
    // The new record opens in the form, ready to be filled in.
    selectItem(record);
}

void CatalogBrowserController::deleteCategory()
{
    deleteSelected(true);
}

void CatalogBrowserController::deleteRecord()
{
    deleteSelected(false);
}

void CatalogBrowserController::deleteSelected(bool category)
{
    if (!m_currentTable)
        return;
    const QModelIndex current = m_browser->currentIndex();
    // The row within its own column and that column's parent item name what is deleted.
    const qint32 row = selectedIndexInCurrentColumn();
    if (row < 0)
        return;
    const CatalogItemPtr removed = m_model->itemForIndex(current);
    const CatalogItemPtr parent = removed ? m_model->parentItem(removed.get()) : nullptr;
    if (category)
        m_currentTable->deleteCategoryAtIndex(row, parent);
    else
        m_currentTable->deleteRecordAtIndex(row, parent);
    LocalDBManager::sharedManager().saveInBackground();

    // Nothing that left the table stays on show or in the selection.
    if (m_currentRecord && !m_currentTable->recordWithUUID(m_currentRecord->uuid())) {
        m_currentRecord = nullptr;
        CatalogEntryController::sharedController()->clear();
        clearContent();
    }
    if (m_currentCategory && !m_currentTable->categoryWithUUID(m_currentCategory->uuid())) {
        // The category falls back to the parent of the deleted item.
        m_currentCategory = parent;
        clearContent();
    }
    m_restoring = true;
    m_model->reload();
    const QModelIndex parentIndex = parent ? m_model->indexForItem(parent.get()) : QModelIndex();
    // After the reload the selection moves to that parent, or clears at the top, with the handler
    // silenced.
    m_browser->setCurrentIndex(parentIndex);
    m_restoring = false;
    m_currentColumn = parentIndex.isValid() ? m_model->columnOfIndex(parentIndex) : 0;
}
