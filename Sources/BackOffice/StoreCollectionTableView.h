#pragma once

#include <QHash>
#include <QPointer>
#include <QAbstractScrollArea>
#include <optional>
#include <utility>

class QMimeData;
class StoreCollectionCellView;
class StoreCollectionRowView;

// What a shop list answers to its table: its rows' count and what their
// cells show, selection changes and the reordering by drag inside the list.
class StoreCollectionTableDelegate {
public:
    virtual ~StoreCollectionTableDelegate() = default;
    virtual int numberOfRows() const = 0;
    // Fills a cell for a row coming into view: its record, picture and
    // selection. The table owns the cells and gives them to other rows as
    // the view scrolls.
    virtual void prepareCell(StoreCollectionCellView& cell, int row) = 0;
    virtual void tableSelectionDidChange(int row) = 0;
    // The drag's data for the row the drag started on.
    virtual QMimeData* writeRow(int row) = 0;
    // The list's own pasteboard type; drags of any other type are refused.
    virtual QString pasteboardType() const = 0;
    // A drop between rows, just above row (row == count: below the last).
    virtual bool acceptDrop(const QMimeData* data, int row) = 0;
};

// The table of the shop lists: rows 100 points high without spacing, each a
// StoreCollectionRowView holding a cell view, one selected row (or none), and
// rows moved by dragging them between two other rows of the same table. Drops
// onto a row and drags from anywhere else are refused.
//
// The rows' view covers only the viewport: the scroll bar stands for the
// height of every row, and row and cell widgets exist only for the rows on
// view and a few around them, placed where the scroll puts them. A widget as
// tall as every row would stop at Qt's largest height (167,772 rows), and a
// shop of 100,000 products would otherwise make 200,000 widgets before its
// list is first drawn.
class StoreCollectionTableView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int rowHeight = 100;

    explicit StoreCollectionTableView(QWidget* parent = nullptr);

    void setDelegate(StoreCollectionTableDelegate* delegate) { m_delegate = delegate; }

    // Rebuilds the rows from the delegate. The selection stays when its row
    // still exists and is dropped (without telling the delegate) otherwise.
    void reloadData();
    // Asks the delegate again for the cells of the rows made now.
    void reloadRowsOnView();
    int numberOfRows() const { return m_count; }
    int selectedRow() const { return m_selectedRow; }
    // Selects the row (-1 or a row past the end: none) and tells the delegate,
    // also when the row was selected already: the list then shows the entity
    // now at that row.
    void selectRow(int row);
    // Marks the row selected without telling the delegate: a list that keeps
    // a failed edit on screen puts the selection back where it was.
    void selectRowQuietly(int row);
    // The row's widgets; nullptr for a row that is not made (off view).
    StoreCollectionRowView* rowView(int row) const;
    StoreCollectionCellView* cellView(int row) const;
    // Redraws every row and cell.
    void redrawRows();

    // Where a drop at y (from the top of the first row, not of the view)
    // would land: the row it would go above, or -1 when y is on a row rather
    // than between two.
    int dropRowAt(double y) const;

    QWidget* rowsView() const { return m_rowsView; }
    // The first and last rows on view; last < first when none is.
    std::pair<int, int> rowsOnView() const;
    // How far the list is scrolled: the distance from the top of the first
    // row to the top of the view.
    qint64 scrollOffset() const;

Q_SIGNALS:
    // Other rows may be on view: the table scrolled or changed its size.
    void rowsOnViewChanged();

public:

    // The drag's data: an XML property list {"StartingRow": row} under the
    // list's type, and the row read back from it (nothing when the data holds
    // no row of that type).
    static QMimeData* rowData(const QString& type, int row);
    static std::optional<int> startingRow(const QMimeData* data, const QString& type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Made {
        StoreCollectionRowView* row = nullptr;
        StoreCollectionCellView* cell = nullptr;
    };
    // Rows made beyond each end of the view, so that a small scroll draws at once.
    static constexpr int margin = 2;

    // Sizes the scroll bar and makes the rows that come into view, from the
    // widgets of those that left it.
    void layoutRows();
    void scrolled();
    // The scroll bar counts pixels while they fit in an int, and larger steps
    // past that.
    qint64 maxOffset() const;
    qint64 scrollUnit() const;
    void scrollRowIntoView(int row);
    void fill(const Made& made, int row);
    void clickedRow(int row);
    bool dropAllowed(QEvent* event, const QMimeData* data, QObject* source, double y);

    StoreCollectionTableDelegate* m_delegate = nullptr;
    QWidget* m_rowsView = nullptr;
    QWidget* m_dropIndicator = nullptr;
    int m_count = 0;
    QHash<int, Made> m_made;
    QList<Made> m_spare;
    bool m_layingOut = false;
    int m_selectedRow = -1;
    int m_pressedRow = -1;
    QPoint m_pressPoint;
};
