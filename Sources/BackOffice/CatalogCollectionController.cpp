/*
 * Shows every record of one table in a list beside the record form. The list model holds only
 * empty rows, one per entry of m_records. CellDelegate paints each row from m_records, and takes
 * its picture from imageForRow, which loads a picture once into a row-keyed cache. Opening or
 * refreshing rebuilds the records, the rows and the cache together, while addCells appends rows
 * for records added at the table's end. Selecting a row saves the record shown before, moves the
 * shared entry form into the item area and shows the new record there.
 */
#include "BackOffice/CatalogCollectionController.h"

#include "App/OneModule.h"
#include "App/OneProject.h"
#include "BackOffice/CatalogCollectionCellView.h"
#include "BackOffice/CatalogEntryController.h"
#include "BackOffice/LocalDBManager.h"
#include "Extensions/ColorExtensions.h"
#include "Feeds/DataManagerKeys.h"
#include "Platform/PathComponent.h"

#include <QDir>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
namespace catalogcollection {

// With uniform item sizes on, the list takes this height from one row's sizeHint for every row.
constexpr int kRowHeight = 100;

// Paints rows from the owner's records, not from the model's data, since the model's items carry
// nothing.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(CatalogCollectionController* owner)
        : QStyledItemDelegate(owner)
        , m_owner(owner)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The list's own selection mark; the cell draws none.
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight().color().lighter(160));
        const CatalogItemList& records = m_owner->records();
        const int row = index.row();
        // A row with no record behind it gets only the selection fill.
        if (row < 0 || row >= records.size())
            return;
        // The picture is read from disk on the row's first paint and served from the cache
        // afterwards.
        CatalogCollectionCellView::drawCell(*painter, option.rect, records.at(row)->value(DataManagerItemTitle).toString(),
                                            m_owner->imageForRow(row));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), kRowHeight);
    }

private:
    CatalogCollectionController* m_owner;
};

} // namespace catalogcollection
}

CatalogCollectionController* CatalogCollectionController::sharedController()
{
    // The instance is created on the first call and never deleted.
    static CatalogCollectionController* shared = new CatalogCollectionController();
    return shared;
}

CatalogCollectionController::CatalogCollectionController()
{
    m_view = new QWidget();
    m_view->setObjectName(QStringLiteral("CatalogCollection"));
    auto* layout = new QHBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, m_view);
    layout->addWidget(split);

    // The model only gives the list its row count; it must stay equal to m_records' size, which
    // refreshCells and addCells keep.
    m_rows = new QStandardItemModel(this);
    m_list = new QListView(split);
    m_list->setModel(m_rows);
    m_list->setItemDelegate(new catalogcollection::CellDelegate(this));
    m_list->setUniformItemSizes(true);
    m_list->setSpacing(0);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setMinimumWidth(300);
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, ColorExtensions::grayColorWithComponent(240 / 255.0));
    m_list->setPalette(palette);
    // The list has its selection model only after setModel, so this connection must follow it.
    QObject::connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this] { selectionDidChange(); });

    m_itemArea = new QWidget(split);
    m_itemArea->setObjectName(QStringLiteral("CatalogCollectionItemArea"));
    auto* area = new QVBoxLayout(m_itemArea);
    area->setContentsMargins(0, 0, 0, 0);
    m_itemArea->setMinimumWidth(400);
    split->addWidget(m_list);
    split->addWidget(m_itemArea);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({480, 620});
}

void CatalogCollectionController::selectTableAtIndex(qint32 index)
{
    // A null table from an index out of range opens an empty list.
    m_currentTable = LocalDBManager::sharedManager().tableAtIndex(index);
    openCatalog();
}

void CatalogCollectionController::openCatalog()
{
    // The record is forgotten and the form taken out before the rows are rebuilt. The shared form
    // is then rebuilt for the table's type, or for an empty type when there is no table.
    m_currentRecord = nullptr;
    clearContent();
    refreshCells();
    CatalogEntryController* form = CatalogEntryController::sharedController();
    form->setTableName(m_currentTable ? m_currentTable->type() : QString());
    form->buildView();
}

void CatalogCollectionController::closeCatalog()
{
    m_currentTable = nullptr;
    openCatalog();
}

void CatalogCollectionController::refreshCells()
{
    m_records = m_currentTable ? m_currentTable->allRecords() : CatalogItemList();
    // The cache is keyed by row, so it is only valid for the record list it was filled from.
    m_images.clear();
    m_imageFolder.clear();
    if (const OneProject* project = OneModule::openProject()) {
        const QString catalogs = QDir(project->imagesPath()).filePath(QStringLiteral("Catalogs"));
        // Pictures come from the project's Catalogs folder, in a subfolder named by the table's
        // UUID when it has one. With no open project the folder stays empty and every picture is
        // null.
        m_imageFolder = m_currentTable && !m_currentTable->UUID().isEmpty()
            ? PathComponent::child(catalogs, m_currentTable->UUID())
            : catalogs;
    }
    // Blocked so the selection dropped by clear does not run selectionDidChange while the rows are
    // rebuilt.
    const QSignalBlocker quiet(m_list->selectionModel());
    m_rows->clear();
    m_rows->setRowCount(int(m_records.size()));
    m_rows->setColumnCount(1);
}

void CatalogCollectionController::addCells(const CatalogItemList& records)
{
    if (records.isEmpty())
        return;
    // A list that had not followed the table (filled while another way was
    // on show) is filled afresh.
    if (!m_currentTable || m_rows->columnCount() != 1
        || m_records.size() + records.size() != m_currentTable->numberOfRecords()) {
        refreshCells();
        return;
    }
    const int first = int(m_records.size());
    m_records.append(records);
    // Rows added only at the end leave the earlier rows' indexes, their selection and their cached
    // pictures as they were.
    m_rows->insertRows(first, int(records.size()));
}

Image CatalogCollectionController::imageForRow(int row)
{
    if (row < 0 || row >= m_records.size())
        return {};
    const auto cached = m_images.constFind(row);
    if (cached != m_images.cend())
        return *cached;
    Image image;
    const QString name = m_records.at(row)->value(DataManagerItemImage).toString();
    const QString file = m_imageFolder.isEmpty() || name.isEmpty() ? QString() : PathComponent::child(m_imageFolder, name);
    if (!file.isEmpty())
        image = Image::fromFile(file);
    // Null pictures are cached too, so a missing file is looked up once per refresh.
    m_images.insert(row, image);
    return image;
}

void CatalogCollectionController::clearContent()
{
    // The form may have moved to the browser's area since: leave it there.
    if (!m_currentContent || m_currentContent->parentWidget() != m_itemArea) {
        m_currentContent = nullptr;
        return;
    }
    m_currentContent->hide();
    if (m_itemArea->layout())
        m_itemArea->layout()->removeWidget(m_currentContent);
    // Clearing the parent takes the form out of the window without deleting it; it stays the entry
    // controller's view for the next setContentItem.
    m_currentContent->setParent(nullptr);
    m_currentContent = nullptr;
}

void CatalogCollectionController::setContentItem()
{
    QWidget* form = CatalogEntryController::sharedController()->view();
    if (m_currentContent == form && form->parentWidget() == m_itemArea)
        return;
    clearContent();
    // The form is first taken out of the layout it sat in, so two layouts never hold it.
    if (form->parentWidget() && form->parentWidget()->layout())
        form->parentWidget()->layout()->removeWidget(form);
    form->setParent(m_itemArea);
    m_itemArea->layout()->addWidget(form);
    form->show();
    m_currentContent = form;
}

void CatalogCollectionController::selectRow(int row)
{
    // Making the row current selects it in single-selection mode, which runs selectionDidChange
    // through the connected signal.
    m_list->setCurrentIndex(m_rows->index(row, 0));
}

void CatalogCollectionController::selectionDidChange()
{
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const int row = selected.first().row();
    if (row < 0 || row >= m_records.size())
        return;
    CatalogEntryController* form = CatalogEntryController::sharedController();
    // The previous record is saved before the form switches; the first selection has nothing to
    // save.
    if (m_currentRecord)
        form->saveIfNeeded();
    m_currentRecord = m_records.at(row);
    setContentItem();
    form->setTable(m_currentTable);
    form->displayItem(m_currentRecord);
}

void CatalogCollectionController::deleteRecord()
{
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    if (selected.isEmpty() || !m_currentTable)
        return;
    const int row = selected.first().row();
    if (row < 0 || row >= m_records.size())
        return;
    // The record is held before deletion so it can still be compared with the one the form shows.
    const CatalogItemPtr record = m_records.at(row);
    m_currentTable->deleteRecordWithUUID(record->value(DataManagerItemUUID).toString());
    LocalDBManager::sharedManager().saveInBackground();
    // The deleted record is not left in the form to be edited or saved again.
    if (m_currentRecord == record || (m_currentRecord && !m_currentTable->recordWithUUID(m_currentRecord->uuid()))) {
        m_currentRecord = nullptr;
        CatalogEntryController::sharedController()->clear();
        clearContent();
    }
    // Reloading from the table drops the deleted row and resets the picture cache, whose row keys
    // have shifted.
    refreshCells();
}
