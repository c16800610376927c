/*
 * Draws a table of fixed-height quick-link rows. The controller gives the row count and fills the
 * single shared cell for each row. layoutRows places each row's controls as child widgets, and
 * paintEvent draws the rows behind them. A press selects a row; dragging past the start distance
 * packs that row through the controller's writeRows and starts a drag. Drops go back to the
 * controller as an insertion index. reloadData sets the height from the row count and has to
 * follow any change to the controller's rows.
 */
#include "Inspectors/QuickLinksTableView.h"

#include "Inspectors/InspectorQuickLinksController.h"
#include "Inspectors/RowDrag.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

QuickLinksTableView::QuickLinksTableView(InspectorQuickLinksController* controller, View* parent)
    : View(QRectF(0, 0, parent ? parent->width() : 260, 0), parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("QuickLinksTable"));
    setAutoresizingMask(View::WidthSizable);
    setAcceptDrops(true);
}

int QuickLinksTableView::numberOfRows() const
{
    // The controller is asked each time; the count is not cached.
    return int(m_controller->numberOfRowsInTableView(this));
}

QRectF QuickLinksTableView::frameOfRow(int row) const
{
    // With a RowHeight of 72, row 2 spans y 144 to 216.
    return {0, row * RowHeight, frame().width(), RowHeight};
}

void QuickLinksTableView::reloadData()
{
    const int rows = numberOfRows();
    // A selection beyond the new last row is dropped.
    if (m_selectedRow >= rows)
        m_selectedRow = -1;
    // The height is rows × RowHeight, so no rows give height 0; the width is kept.
    View::setFrame(QRectF(frame().topLeft(), QSizeF(frame().width(), rows * RowHeight)));
    layoutRows();
    update();
}

void QuickLinksTableView::setFrame(const QRectF& frame)
{
    // Only a width change places the controls again; a move or a change of height leaves them
    // where they are.
    const bool widthChanged = frame.width() != this->frame().width();
    View::setFrame(frame);
    if (widthChanged)
        layoutRows();
}

void QuickLinksTableView::layoutRows()
{
    for (int row = 0; row < numberOfRows(); ++row) {
        // willDisplayCell must come first, so that the cell holds this row's manager before its
        // controls are placed.
        m_controller->willDisplayCell(this, m_cell, row);
        m_cell.placeControls(frameOfRow(row), this);
    }
}

void QuickLinksTableView::selectRow(int row)
{
    // A row out of range clears the selection (-1).
    m_selectedRow = row >= 0 && row < numberOfRows() ? row : -1;
    update();
}

int QuickLinksTableView::rowAtPoint(const QPointF& point) const
{
    // floor sends points above the top to negative rows, and the y >= 0 test rejects them as well.
    const int row = int(std::floor(point.y() / RowHeight));
    return point.y() >= 0 && row < numberOfRows() ? row : -1;
}

int QuickLinksTableView::dropRowAtPoint(const QPointF& point) const
{
    // Rounds to the nearest gap between rows. Example: with rows 72 high, y 100 gives 1.39, so gap
    // 1. The clamp makes a drop below the last row append.
    return std::clamp(int(std::lround(point.y() / RowHeight)), 0, numberOfRows());
}

void QuickLinksTableView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int row = 0; row < numberOfRows(); ++row) {
        m_controller->willDisplayCell(this, m_cell, row);
        m_cell.drawWithFrame(painter, frameOfRow(row), row == m_selectedRow);
    }
}

void QuickLinksTableView::mousePressEvent(QMouseEvent* event)
{
    m_pressedRow = rowAtPoint(event->position());
    m_pressPosition = event->position().toPoint();
    selectRow(m_pressedRow);
}

void QuickLinksTableView::mouseMoveEvent(QMouseEvent* event)
{
    // A drag starts only from a pressed row, with the left button down, after the system's drag
    // distance.
    if (m_pressedRow < 0 || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    const int row = m_pressedRow;
    // Cleared first, so that later moves during the same press cannot start a second drag.
    m_pressedRow = -1;
    auto* data = new QMimeData;
    // The controller may refuse to pack the row; the data is then freed here, because no drag owns
    // it.
    if (!m_controller->writeRows(this, row, data)) {
        delete data;
        return;
    }
    RowDrag::start(this, data, frameOfRow(row).toRect(), m_pressPosition);
}

void QuickLinksTableView::mouseReleaseEvent(QMouseEvent*)
{
    // A release ends any drag that was still pending.
    m_pressedRow = -1;
}

void QuickLinksTableView::dragEnterEvent(QDragEnterEvent* event)
{
    // The controller picks the action for the gap under the pointer.
    event->setDropAction(m_controller->validateDrop(this, dropRowAtPoint(event->position())));
    event->accept();
}

void QuickLinksTableView::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(m_controller->validateDrop(this, dropRowAtPoint(event->position())));
    event->accept();
}

void QuickLinksTableView::dropEvent(QDropEvent* event)
{
    // Only rows of this very table are moved: a drag of the same type from
    // elsewhere carries rows of some other list.
    const bool own = event->source() == this;
    // A drag from another source reaches the controller with a null table.
    m_controller->acceptDrop(own ? this : nullptr, event->mimeData(), dropRowAtPoint(event->position()));
    event->setDropAction(Qt::MoveAction);
    event->accept();
}
