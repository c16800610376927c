/*
 * Lays out and draws a centred row of page dots and turns clicks into page changes. Each setter
 * stores its value and calls updateCurrentPageDisplay, which rebuilds the row frame and the cell
 * list. Drawing and hit testing both place dot i from the row frame and flip it to widget
 * coordinates. Press, move and release track one pressed dot by index; a release over that same
 * dot selects it and tells the delegate.
 */
#include "Extensions/OVPageControl.h"

#include "Extensions/ColorExtensions.h"
#include "Extensions/OVPageControlDelegate.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

OVPageControl::OVPageControl(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void OVPageControl::setFrame(const QRectF& frame)
{
    View::setFrame(frame);
    updateCurrentPageDisplay();
}

QSizeF OVPageControl::sizeForNumberOfPages(qint64 pages) const
{
    // With 3 pages, diameter 10 and margin 5, the row is 3×10 + 2×5 = 40 wide and 10 high.
    return QSizeF(double(pages) * m_indicatorDiameterSize + double(pages - 1) * m_indicatorMargin,
                  m_indicatorDiameterSize);
}

QSize OVPageControl::sizeHint() const
{
    return sizeForNumberOfPages(m_numberOfPages).toSize();
}

void OVPageControl::updateCurrentPageDisplay()
{
    // Cell indices change with the rebuild, so a press still under way is forgotten.
    m_row.reset();
    m_cells.clear();
    m_pressed = -1;
    const qint64 pages = m_numberOfPages;
    // With no row, drawRect draws nothing and cellIndexAt gives -1 for every point.
    if (m_hidesForSinglePage && pages < 2) {
        update();
        return;
    }
    const QSizeF size = sizeForNumberOfPages(pages);
    // On a 101-wide control a 40-wide row gives (101 − 40) / 2 = 30.5, floored to 30.
    const double x = std::floor(double(float((bounds().width() - size.width()) / 2)));
    const double y = std::floor(double(float((bounds().height() - size.height()) / 2)));
    m_row = QRectF(x, y, size.width(), size.height());
    // A negative page count builds no cells.
    for (qint64 i = 0; i < qMax<qint64>(pages, 0); ++i) {
        OVPageControlCell cell;
        if (m_drawingBlock) {
            cell.setDrawingBlock(m_drawingBlock);
        } else {
            // The default block captures this control, so its colours are read at draw time.
            cell.setDrawingBlock([this](QPainter& painter, const QRectF& rect, QWidget*, bool on, bool highlighted) {
                defaultDrawing(painter, rect, on, highlighted);
            });
        }
        cell.setUseHandCursor(m_useHandCursor);
        // A current page outside 0..pages−1 leaves no dot selected.
        cell.setState(i == m_currentPage);
        m_cells.append(cell);
    }
    // Mouse tracking is only needed to switch the hand cursor while no button is held.
    setMouseTracking(m_useHandCursor);
    unsetCursor();
    update();
}

void OVPageControl::setNumberOfPages(qint64 pages)
{
    m_numberOfPages = pages;
    updateCurrentPageDisplay();
    updateGeometry();
}

void OVPageControl::setCurrentPage(qint64 page)
{
    m_currentPage = page;
    updateCurrentPageDisplay();
}

void OVPageControl::setUseHandCursor(bool on)
{
    m_useHandCursor = on;
    updateCurrentPageDisplay();
}

void OVPageControl::setDrawingBlock(const OVPageControlCell::DrawingBlock& block)
{
    m_drawingBlock = block;
    updateCurrentPageDisplay();
}

namespace {

// The default is written into the mutable field on first read, so later reads return the same
// colour.
QColor storedDefault(QColor& field, double white)
{
    if (!field.isValid())
        field = ColorExtensions::grayColorWithComponent(white);
    return field;
}

} // namespace

QColor OVPageControl::selectedColor() const
{
    return storedDefault(m_selectedColor, 1.0 / 3.0);
}

void OVPageControl::setSelectedColor(const QColor& color)
{
    m_selectedColor = color;
    updateCurrentPageDisplay();
}

QColor OVPageControl::unselectedColor() const
{
    return storedDefault(m_unselectedColor, 2.0 / 3.0);
}

void OVPageControl::setUnselectedColor(const QColor& color)
{
    m_unselectedColor = color;
    updateCurrentPageDisplay();
}

QColor OVPageControl::highlightColor() const
{
    return storedDefault(m_highlightColor, 0.5);
}

void OVPageControl::setHighlightColor(const QColor& color)
{
    m_highlightColor = color;
    updateCurrentPageDisplay();
}

std::optional<QRectF> OVPageControl::rowFrame() const
{
    return m_row;
}

QRectF OVPageControl::cellFrame(int index) const
{
    // Dot i starts i × step from the row's left edge; with 10 and 5, dot 2 starts 30 points in.
    // The caller must have checked that m_row is set.
    const double step = m_indicatorDiameterSize + m_indicatorMargin;
    return QRectF(m_row->x() + index * step, m_row->y(), m_indicatorDiameterSize, m_indicatorDiameterSize);
}

int OVPageControl::cellIndexAt(const QPointF& point) const
{
    if (!m_row)
        return -1;
    // Half-open squares in the widget's pixels: a pixel belongs to one dot at most.
    const QPointF p = point;
    for (int i = 0; i < m_cells.size(); ++i) {
        // cellFrame is in y-up coordinates; it is flipped to match the widget coordinates of the
        // point.
        const QRectF cell = flippedRect(cellFrame(i));
        if (p.x() >= cell.left() && p.x() < cell.right() && p.y() >= cell.top() && p.y() < cell.bottom())
            return i;
    }
    return -1;
}

void OVPageControl::defaultDrawing(QPainter& painter, const QRectF& rect, bool on, bool highlighted) const
{
    const QColor color = highlighted ? highlightColor() : on ? selectedColor() : unselectedColor();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(rect);
}

void OVPageControl::drawRect(QPainter& painter, const QRectF&)
{
    if (!m_row)
        return;
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells[i].drawWithFrame(painter, flippedRect(cellFrame(i)), this);
}

void OVPageControl::clickCell(int index)
{
    if (index < 0 || index >= m_cells.size())
        return;
    // The row keeps one selected dot: the clicked one.
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells[i].setState(i == index);
    update();
    // The row is not rebuilt here, so the cells keep the new selection and the current page is
    // read back from them.
    clickedItem();
}

void OVPageControl::clickedItem()
{
    // The first selected cell sets the current page; the delegate is told even when the page did
    // not change.
    for (int i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i].state()) {
            m_currentPage = i;
            break;
        }
    }
    if (m_delegate)
        m_delegate->pageControl(this, m_currentPage);
}

void OVPageControl::mousePressEvent(QMouseEvent* event)
{
    m_pressed = cellIndexAt(event->position());
    if (m_pressed >= 0) {
        // The pressed dot stays highlighted until the release.
        m_cells[m_pressed].setHighlighted(true);
        update();
    }
}

void OVPageControl::mouseMoveEvent(QMouseEvent* event)
{
    const int over = cellIndexAt(event->position());
    if (over >= 0 && m_cells[over].useHandCursor())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    if (m_pressed >= 0) {
        // Dragging off the pressed dot removes its highlight, and dragging back restores it.
        m_cells[m_pressed].setHighlighted(over == m_pressed);
        update();
    }
}

void OVPageControl::mouseReleaseEvent(QMouseEvent* event)
{
    const int pressed = m_pressed;
    // The press is cleared before any early return, so a stale index never carries over to the
    // next release.
    m_pressed = -1;
    if (pressed < 0 || pressed >= m_cells.size())
        return;
    m_cells[pressed].setHighlighted(false);
    // Only a release over the same dot that was pressed counts as a click.
    if (cellIndexAt(event->position()) == pressed)
        clickCell(pressed);
    else
        update();
}
