#pragma once

#include "BackOffice/LocalStoreSaving.h"
#include "BackOffice/StoreCategoryController.h"
#include "BackOffice/StoreCollectionCellView.h"
#include "BackOffice/StoreCollectionTableView.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StoreListLayout.h"
#include "BackOffice/StorePictures.h"
#include "BackOffice/StoreProductController.h"
#include "Platform/Image.h"

#include <QList>
#include <QObject>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

// The one form of each kind of record, under one name for the lists.
namespace StoreListForm {
inline const StoreCategoryPtr& shown(const StoreCategoryController& form)
{
    return form.category();
}
inline const StoreProductPtr& shown(const StoreProductController& form)
{
    return form.product();
}
inline void display(StoreCategoryController& form, const StoreCategoryPtr& category)
{
    form.displayCategory(category);
}
inline void display(StoreProductController& form, const StoreProductPtr& product)
{
    form.displayItem(product);
}
}

// What the shop's lists of categories and products, of the project's own shop
// and of the cloud shop, share: the drawn rows beside the one form of their
// kind, the selected row and its record, and the drag that reorders. Each
// list keeps what is its own: where its records come from and where a change
// goes. The project's own lists write every change to the shop file at once
// and use the helpers below; the cloud lists add StoreCloudListController's.
template <class Record, class Form>
class StoreListController : public QObject, public StoreCollectionTableDelegate {
public:
    using RecordPtr = std::shared_ptr<Record>;

    QWidget* view()
    {
        StoreListLayout::hostForm(m_parts, form()->view());
        return m_parts.mainView;
    }
    StoreCollectionTableView* oTableView() const { return m_parts.table; }
    // The cell of a row on view; nullptr for a row off view.
    StoreCollectionCellView* cellView(int row) const { return m_parts.table->cellView(row); }

    int numberOfRows() const override { return int(m_rowRecords.size()); }
    void prepareCell(StoreCollectionCellView& cell, int row) override
    {
        const RecordPtr record = m_rowRecords.value(row);
        cell.setRecord(record);
        cell.setItemImage(record ? cellImage(*record, StorePictures::imagesPath()) : Image());
        cell.setSelected(row == m_selectedCell);
    }
    QMimeData* writeRow(int row) override { return StoreCollectionTableView::rowData(pasteboardType(), row); }

protected:
    explicit StoreListController(const QString& layoutName)
    {
        m_parts = StoreListLayout::make(layoutName);
        m_parts.table->setDelegate(this);
        StoreListLayout::hostForm(m_parts, form()->view());
    }

    static Form* form() { return Form::sharedController(); }
    static void display(const RecordPtr& record) { StoreListForm::display(*form(), record); }

    // The picture of a record's row; folder: the project's store pictures.
    virtual Image cellImage(const Record& record, const QString& folder) const = 0;

    // The rows of m_records, anew. The table makes cells only for the rows on
    // view, and looks their pictures up as they come into view.
    void rebuildCells()
    {
        m_rowRecords = m_records;
        m_selectedCell = -1;
        m_parts.table->reloadData();
    }
    void setCellSelected(int row, bool selected)
    {
        if (selected)
            m_selectedCell = row;
        else if (row == m_selectedCell)
            m_selectedCell = -1;
        if (StoreCollectionCellView* cell = cellView(row)) {
            cell->setSelected(selected);
            cell->setNeedsDisplay();
        }
    }
    // The row of a record's picture follows the record.
    void refreshCell(const RecordPtr& record)
    {
        if (StoreCollectionCellView* cell = cellView(int(m_rowRecords.indexOf(record)))) {
            cell->setItemImage(cellImage(*record, StorePictures::imagesPath()));
            cell->setNeedsDisplay();
        }
    }
    // The row a drop moves to row, when the drop is a move within count rows.
    std::optional<int> movedRow(const QMimeData* data, int row, int count) const
    {
        const std::optional<int> start = StoreCollectionTableView::startingRow(data, pasteboardType());
        if (!start || *start >= count || row < 0 || row > count)
            return std::nullopt;
        return start;
    }

    // --- The project's own shop

    // The row follows the form as the user types, and the shop is written as
    // soon as a field is left.
    void followFormLocally()
    {
        connect(form(), &Form::edited, this, [this] {
            if (showsFormRecordLocally())
                refreshCell(m_record);
        });
        connect(form(), &Form::editingEnded, this, [this] {
            if (showsFormRecordLocally())
                saveFormLocally();
        });
    }
    // Whether the form shows this list's selected record.
    bool showsFormRecordLocally() const
    {
        const RecordPtr& shown = StoreListForm::shown(*form());
        return shown && shown == m_record && StoreEditorController::sharedController()->source() == 0;
    }
    // The form changed its record in place: writing the shop keeps it.
    void saveFormLocally()
    {
        if (!form()->modified() || !LocalStoreSaving::quickSave())
            return;
        form()->setSaved();
        // A replaced or removed picture goes with its last record, so it is
        // neither kept nor published.
        for (const QString& picture : form()->takeReleasedPictures())
            StorePictures::removeUnused(picture);
    }
    // The rows anew (m_records already read from the shop), on the same row
    // or the last one.
    void reloadKeepingRow()
    {
        const int previous = m_parts.table->selectedRow();
        rebuildCells();
        const int rows = numberOfRows();
        form()->setEnabled(rows > 0);
        if (rows == 0) {
            // Nothing to edit: the form lets go of a record that may be gone.
            m_selectedRow = -1;
            m_record.reset();
            display(nullptr);
            return;
        }
        m_parts.table->selectRow(previous >= 0 && previous < rows ? previous : rows - 1);
    }
    void selectLocally(int row)
    {
        const int rows = numberOfRows();
        const int next = row >= 0 && row < rows ? row : -1;
        setCellSelected(std::min(m_selectedRow, rows - 1), false);
        setCellSelected(next, true);
        m_selectedRow = next;
        saveFormLocally();
        m_record = next >= 0 ? m_records[next] : nullptr;
        display(m_record);
        refreshAllCells();
    }
    // Every row's picture anew, as one may have come or gone with the form:
    // the rows on view at once, the others as they come into view, so that a
    // selection costs what is on view and not a file look-up per record.
    void refreshAllCells() { m_parts.table->reloadRowsOnView(); }

    StoreListLayout::Parts m_parts;
    // The records of the rows, in their order.
    QList<RecordPtr> m_records;
    // The records as the rows show them, from the last rebuild of the rows
    // until the next (a list may change m_records while a change is on its way).
    QList<RecordPtr> m_rowRecords;
    // The row whose cell draws its texts as selected; -1: none.
    int m_selectedCell = -1;
    int m_selectedRow = -1;
    RecordPtr m_record;
};
