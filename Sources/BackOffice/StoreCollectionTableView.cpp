/*
 * Runs a virtualised list in which the scroll bar stands for the height of every row. layoutRows
 * keeps row and cell widgets only for the rows on view plus a margin, taking them from spares or
 * making new ones, and fills them through the delegate. A rows' view over the viewport sends its
 * mouse, key and drag events to eventFilter, which turns view points into list offsets with
 * scrollOffset. The selection lives in m_selectedRow and is copied to each made row. Drags carry
 * their starting row, and drops land only between rows.
 */
#include "BackOffice/StoreCollectionTableView.h"

#include "BackOffice/StoreCollectionCellView.h"
#include "BackOffice/StoreCollectionRowView.h"

#include "Platform/PropertyList.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <limits>

StoreCollectionTableView::StoreCollectionTableView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_rowsView = new QWidget(viewport());
    m_rowsView->setObjectName(QStringLiteral("StoreRows"));
    m_rowsView->setAcceptDrops(true);
    m_rowsView->setFocusPolicy(Qt::StrongFocus);
    // The filter routes the rows' view's events into eventFilter. Strong focus lets the view take
    // arrow keys after a click.
    m_rowsView->installEventFilter(this);
    m_dropIndicator = new QWidget(m_rowsView);
    m_dropIndicator->setStyleSheet(QStringLiteral("background: #2a62d9;"));
    m_dropIndicator->hide();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &StoreCollectionTableView::scrolled);
}

void StoreCollectionTableView::scrolled()
{
    // A range set while laying out clamps the value; that layout places the rows.
    if (m_layingOut)
        return;
    layoutRows();
    Q_EMIT rowsOnViewChanged();
}

qint64 StoreCollectionTableView::maxOffset() const
{
    // For example, 10 rows of 100 in a 350-high viewport give 650, and a list shorter than the
    // viewport gives 0.
    return std::max<qint64>(0, qint64(m_count) * rowHeight - viewport()->height());
}

qint64 StoreCollectionTableView::scrollUnit() const
{
    // The unit is 1 until maxOffset passes the int range. An offset of 5,000,000,000 gives
    // 5,000,000,000 / 2,147,483,647 + 1 = 3.
    return maxOffset() / std::numeric_limits<int>::max() + 1;
}

qint64 StoreCollectionTableView::scrollOffset() const
{
    const QScrollBar* bar = verticalScrollBar();
    // The bar's end is the list's end, whatever its unit rounds.
    if (bar->value() >= bar->maximum())
        return maxOffset();
    // A bar value of 1,000 at unit 3 means an offset of 3,000.
    return std::min(maxOffset(), qint64(bar->value()) * scrollUnit());
}

void StoreCollectionTableView::scrollRowIntoView(int row)
{
    const qint64 top = qint64(row) * rowHeight;
    const qint64 bottom = top + rowHeight;
    const qint64 offset = scrollOffset();
    const qint64 unit = scrollUnit();
    // Scrolling up rounds the value down so the row's top is on view, and scrolling down rounds it
    // up so the row's bottom is. With unit 1 and a 350-high viewport, row 7 (700 to 800) below the
    // view sets the value to 450.
    if (top < offset)
        verticalScrollBar()->setValue(int(top / unit));
    else if (bottom > offset + viewport()->height())
        verticalScrollBar()->setValue(int((bottom - viewport()->height() + unit - 1) / unit));
}

void StoreCollectionTableView::reloadData()
{
    // Every made row shows another record now: they all go back to the spares.
    for (const Made& made : std::as_const(m_made)) {
        // Hidden widgets stay alive in m_spare, so layoutRows can give them to new rows instead of
        // making more.
        made.row->hide();
        m_spare.append(made);
    }
    m_made.clear();
    m_count = m_delegate ? qMax(0, m_delegate->numberOfRows()) : 0;
    if (m_selectedRow >= m_count)
        m_selectedRow = -1;
    layoutRows();
}

void StoreCollectionTableView::reloadRowsOnView()
{
    // Only rows with widgets are refilled; rows off view are filled when layoutRows makes them.
    for (auto it = m_made.cbegin(); it != m_made.cend(); ++it)
        fill(it.value(), it.key());
}

void StoreCollectionTableView::fill(const Made& made, int row)
{
    // The row view copies the record and image from the cell only after the delegate has set them,
    // so this order matters.
    made.row->setSelected(row == m_selectedRow);
    if (m_delegate)
        m_delegate->prepareCell(*made.cell, row);
    made.row->setRecord(made.cell->record());
    made.row->setItemImage(made.cell->itemImage());
    made.cell->setNeedsDisplay();
}

void StoreCollectionTableView::layoutRows()
{
    // Sizing the rows' view may clamp the scroll bar, which lays out again.
    if (m_layingOut)
        return;
    // The flag is cleared only at the end, so any scrolled or layoutRows call made while the bar
    // is resized does nothing.
    m_layingOut = true;
    const qint64 unit = scrollUnit();
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, int((maxOffset() + unit - 1) / unit));
    bar->setPageStep(int(std::max<qint64>(1, viewport()->height() / unit)));
    // A single step is a fifth of a row, which is 20 pixels at unit 1.
    bar->setSingleStep(int(std::max<qint64>(1, rowHeight / 5 / unit)));
    // The range may have shown or hidden the bar, narrowing or widening the viewport.
    const int width = viewport()->width();
    m_rowsView->setGeometry(viewport()->rect());
    const qint64 offset = scrollOffset();
    auto [first, last] = rowsOnView();
    // For example, rows 2 to 5 on view make widgets for rows 0 to 7 when the list has at least 8
    // rows.
    first = std::max(0, first - margin);
    last = std::min(m_count - 1, last + margin);
    // Widgets outside the span go to the spares. After the next loop, m_made holds exactly the
    // rows from first to last.
    for (auto it = m_made.begin(); it != m_made.end();) {
        if (it.key() >= first && it.key() <= last) {
            ++it;
            continue;
        }
        it->row->hide();
        m_spare.append(*it);
        it = m_made.erase(it);
    }
    for (int i = first; i <= last; ++i) {
        auto it = m_made.find(i);
        if (it == m_made.end()) {
            Made made;
            if (!m_spare.isEmpty()) {
                made = m_spare.takeLast();
            } else {
                made.row = new StoreCollectionRowView(QRectF(0, 0, width, rowHeight), m_rowsView);
                made.cell = new StoreCollectionCellView(QRectF(0, 0, width, rowHeight), made.row);
            }
            fill(made, i);
            it = m_made.insert(i, made);
        }
        // Every pass places every made row relative to the offset. At offset 250, row 3 sits at y
        // = 50 and row 2 at -50, partly above the top.
        it->row->setFrame(QRectF(0, double(qint64(i) * rowHeight - offset), width, rowHeight));
        it->cell->setFrame(QRectF(0, 0, width, rowHeight));
        it->row->show();
    }
    m_layingOut = false;
}

void StoreCollectionTableView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes the viewport's height, and with it maxOffset and the rows on view.
    layoutRows();
    Q_EMIT rowsOnViewChanged();
}

void StoreCollectionTableView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    layoutRows();
    Q_EMIT rowsOnViewChanged();
}

std::pair<int, int> StoreCollectionTableView::rowsOnView() const
{
    const qint64 top = scrollOffset();
    const int first = int(top / rowHeight);
    // Offset 250 and a 300-high viewport give rows 2 to 5, capped at the last row. With no rows,
    // last is -1 and first is 0.
    const int last = int(std::min<qint64>(m_count - 1, (top + viewport()->height() - 1) / rowHeight));
    return {first, last};
}

void StoreCollectionTableView::selectRow(int row)
{
    selectRowQuietly(row);
    // Selecting no row scrolls nowhere, but the delegate is still told, with -1.
    if (m_selectedRow >= 0)
        scrollRowIntoView(m_selectedRow);
    if (m_delegate)
        m_delegate->tableSelectionDidChange(m_selectedRow);
}

void StoreCollectionTableView::selectRowQuietly(int row)
{
    if (row < 0 || row >= m_count)
        row = -1;
    m_selectedRow = row;
    for (auto it = m_made.cbegin(); it != m_made.cend(); ++it)
        it->row->setSelected(it.key() == row);
}

void StoreCollectionTableView::clickedRow(int row)
{
    if (row < 0 || row >= m_count)
        row = -1;
    // Clicking the selected row again tells the delegate nothing. Clicking below the last row
    // clears the selection.
    if (row != m_selectedRow)
        selectRow(row);
}

StoreCollectionRowView* StoreCollectionTableView::rowView(int row) const
{
    const auto it = m_made.constFind(row);
    return it != m_made.cend() ? it->row : nullptr;
}

StoreCollectionCellView* StoreCollectionTableView::cellView(int row) const
{
    const auto it = m_made.constFind(row);
    return it != m_made.cend() ? it->cell : nullptr;
}

void StoreCollectionTableView::redrawRows()
{
    m_rowsView->update();
    for (const Made& made : std::as_const(m_made)) {
        made.row->update();
        made.cell->update();
    }
}

int StoreCollectionTableView::dropRowAt(double y) const
{
    // The quarter of a row on either side of a boundary counts as between rows.
    const int count = m_count;
    // With 10 rows, y = 220 gives 2 and y = 230 gives -1. y = 980 rounds to 10, which means below
    // the last row.
    const int boundary = int(std::clamp<qint64>(std::llround(y / rowHeight), 0, count));
    return std::abs(y - double(qint64(boundary) * rowHeight)) <= rowHeight / 4.0 ? boundary : -1;
}

bool StoreCollectionTableView::dropAllowed(QEvent* event, const QMimeData* data, QObject* source, double y)
{
    Q_UNUSED(event);
    // Rows come only from this very table: a row of another list has no place here.
    if (!m_delegate || source != m_rowsView || !data || !data->hasFormat(m_delegate->pasteboardType()))
        return false;
    return dropRowAt(y) >= 0;
}

bool StoreCollectionTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_rowsView)
        return QAbstractScrollArea::eventFilter(watched, event);
    // Points of the rows' view are on screen; rows are placed from the top of the first.
    const auto listY = [this](double y) { return double(scrollOffset()) + y; };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_rowsView->setFocus();
        // Integer division picks the row under the point: offset 250 and y = 80 give row 3.
        const qint64 row = qint64(listY(mouse->position().y())) / rowHeight;
        // A press below the last row gives -1, which clickedRow turns into no selection.
        m_pressedRow = row < m_count ? int(row) : -1;
        m_pressPoint = mouse->position().toPoint();
        clickedRow(m_pressedRow);
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(mouse->buttons() & Qt::LeftButton) || m_pressedRow < 0 || !m_delegate)
            break;
        // A drag begins only once the pointer has moved the platform's drag distance from the
        // press.
        if ((mouse->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            break;
        const int row = m_pressedRow;
        // Clearing the pressed row first means one press starts at most one drag.
        m_pressedRow = -1;
        if (QMimeData* data = m_delegate->writeRow(row)) {
            auto* drag = new QDrag(m_rowsView);
            drag->setMimeData(data);
            // The drag image is the row's widget scaled to at most 300 wide; a row without a
            // widget drags with no image.
            if (StoreCollectionRowView* view = rowView(row))
                drag->setPixmap(view->grab().scaledToWidth(qMin(300, view->width())));
            drag->exec(Qt::MoveAction);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressedRow = -1;
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Down with no selection picks row 0. A key past either end is left to the default
        // handling.
        if (key->key() == Qt::Key_Down && m_selectedRow + 1 < m_count) {
            selectRow(m_selectedRow + 1);
            return true;
        }
        if (key->key() == Qt::Key_Up && m_selectedRow > 0) {
            selectRow(m_selectedRow - 1);
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const double y = listY(drag->position().y());
        if (dropAllowed(event, drag->mimeData(), drag->source(), y)) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
            // The indicator is a 3-pixel bar centred on the boundary, in view coordinates;
            // boundary 2 at offset 150 puts its top at y = 49.
            m_dropIndicator->setGeometry(0, int(qint64(dropRowAt(y)) * rowHeight - scrollOffset()) - 1, m_rowsView->width(), 3);
            m_dropIndicator->show();
            m_dropIndicator->raise();
        } else {
            // Entering is accepted so that moves keep being asked about.
            if (event->type() == QEvent::DragEnter && drag->source() == m_rowsView)
                drag->accept();
            else
                drag->ignore();
            // A refused move is ignored even after an accepted enter, so no drop is offered at
            // that point.
            if (event->type() == QEvent::DragMove)
                drag->ignore();
            m_dropIndicator->hide();
        }
        return true;
    }
    case QEvent::DragLeave:
        m_dropIndicator->hide();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        m_dropIndicator->hide();
        const double y = listY(drop->position().y());
        if (!dropAllowed(event, drop->mimeData(), drop->source(), y)) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
        m_delegate->acceptDrop(drop->mimeData(), dropRowAt(y));
        return true;
    }
    default:
        break;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

QMimeData* StoreCollectionTableView::rowData(const QString& type, int row)
{
    auto* data = new QMimeData;
    data->setData(type, PropertyList::toXml(QVariantMap{{QStringLiteral("StartingRow"), qint64(row)}}));
    return data;
}

std::optional<int> StoreCollectionTableView::startingRow(const QMimeData* data, const QString& type)
{
    if (!data || !data->hasFormat(type))
        return std::nullopt;
    const std::optional<QVariant> root = PropertyList::fromData(data->data(type));
    if (!root)
        return std::nullopt;
    // A root that is not a map gives an empty value, whose conversion then fails.
    const QVariant row = PropertyList::plain(*root).toMap().value(QStringLiteral("StartingRow"));
    bool ok = false;
    const qint64 value = row.toLongLong(&ok);
    // A value that fails to convert, is negative or exceeds int is refused rather than truncated.
    if (!ok || value < 0 || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}
