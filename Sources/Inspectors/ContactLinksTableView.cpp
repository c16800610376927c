/*
 * Draws the contact inspector's table and reorders its rows by drag and drop, asking the
 * InspectorContactController for the row count, heights and row views. reloadData and width
 * changes lay the row views out from top to bottom. A press followed by a move past the drag
 * distance starts a drag of that row. A drop is settled by the controller's acceptDrop, using the
 * row from dropRowAtPoint.
 */
#include "Inspectors/ContactLinksTableView.h"

#include "Inspectors/InspectorContactController.h"
#include "Inspectors/RowDrag.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

ContactLinksTableView::ContactLinksTableView(InspectorContactController* controller, View* parent)
    : View(QRectF(0, 0, parent ? parent->width() : 260, 0), parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("ContactLinksTable"));
    setAutoresizingMask(View::WidthSizable);
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void ContactLinksTableView::reloadData()
{
    double height = 0;
    for (int row = 0; row < m_controller->numberOfRowsInTableView(this); ++row)
        height += m_controller->heightOfRow(this, row);
    // The base class setFrame is called, so the override below does not lay the rows out a second
    // time; layoutRows follows to place a changed set of rows.
    View::setFrame(QRectF(frame().topLeft(), QSizeF(frame().width(), height)));
    layoutRows();
}

void ContactLinksTableView::setFrame(const QRectF& frame)
{
    // Row views span the table's width, so only a width change moves them; a change of height
    // alone leaves them where they are.
    const bool widthChanged = frame.width() != this->frame().width();
    View::setFrame(frame);
    if (widthChanged)
        layoutRows();
}

void ContactLinksTableView::layoutRows()
{
    double y = 0;
    for (int row = 0; row < m_controller->numberOfRowsInTableView(this); ++row) {
        View* view = m_controller->viewForRow(this, row);
        const double height = m_controller->heightOfRow(this, row);
        // Row views come from the controller and are taken in as children here when they are not
        // children already.
        if (view->parentWidget() != this)
            view->setParent(this);
        view->setFrame(QRectF(0, y, frame().width(), height));
        view->show();
        y += height;
    }
}

QRect ContactLinksTableView::rowRect(int row) const
{
    double y = 0;
    for (int r = 0; r < row; ++r)
        y += m_controller->heightOfRow(this, r);
    return QRectF(0, y, frame().width(), m_controller->heightOfRow(this, row)).toRect();
}

int ContactLinksTableView::rowAtPoint(const QPointF& point) const
{
    double y = 0;
    for (int row = 0; row < m_controller->numberOfRowsInTableView(this); ++row) {
        y += m_controller->heightOfRow(this, row);
        // Rows are stacked from 0, so a point above the table (negative y) matches no row, and a
        // point below the last row gives -1.
        if (point.y() >= 0 && point.y() < y)
            return row;
    }
    return -1;
}

int ContactLinksTableView::dropRowAtPoint(const QPointF& point) const
{
    double y = 0;
    const int rows = m_controller->numberOfRowsInTableView(this);
    for (int row = 0; row < rows; ++row) {
        const double height = m_controller->heightOfRow(this, row);
        // With rows 30 and 40 high, y 10 gives 0; y 20 gives 1 (below row 0's middle at 15, above
        // row 1's at 50); y 60 gives 2, the end.
        if (point.y() < y + height / 2)
            return row;
        y += height;
    }
    return rows;
}

void ContactLinksTableView::mousePressEvent(QMouseEvent* event)
{
    m_pressedRow = rowAtPoint(event->position());
    m_pressPosition = event->position().toPoint();
}

void ContactLinksTableView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressedRow < 0 || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    const int row = m_pressedRow;
    // Cleared before the drag starts, so a press yields at most one drag and later moves do
    // nothing.
    m_pressedRow = -1;
    auto* data = new QMimeData;
    m_controller->writeRows(this, row, data);
    RowDrag::start(this, data, rowRect(row), m_pressPosition);
}

void ContactLinksTableView::mouseReleaseEvent(QMouseEvent*)
{
    m_pressedRow = -1;
}

void ContactLinksTableView::dragEnterEvent(QDragEnterEvent* event)
{
    // Only this table's own rows are taken: a drag from elsewhere is shown refused.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void ContactLinksTableView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void ContactLinksTableView::dropEvent(QDropEvent* event)
{
    // A drag of the same type from elsewhere carries rows of some other list.
    if (!m_controller->acceptDrop(event->source() == this ? this : nullptr, event->mimeData(),
                                  dropRowAtPoint(event->position()))) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}
