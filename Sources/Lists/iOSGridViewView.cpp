/*
 * Owns the grid's tiles and draws a snapshot of each at the place tileRect gives, so the tiles are
 * never laid out as subviews.
 */
#include "Lists/iOSGridViewView.h"

#include "Extensions/ImageExtensions.h"

#include <QPainter>
#include <cmath>

iOSGridViewView::iOSGridViewView(const QRectF& frame)
    : iOSViewView(frame)
{
}

iOSGridViewView::~iOSGridViewView() = default;

void iOSGridViewView::setGridItems(std::vector<std::unique_ptr<iOSGridItemView>> items)
{
    m_gridItems = std::move(items);
}

QRectF iOSGridViewView::tileRect(qint64 k) const
{
    if (m_nbItemsPerRow <= 0 || k < 0 || k >= qint64(m_gridItems.size()))
        return {};
    const QRectF area = bounds();
    const double step = std::trunc(area.width() / double(m_nbItemsPerRow));
    // The height divided by the tiles per row, not by the step.
    const qint64 rows = qint64(std::trunc(area.height() / double(m_nbItemsPerRow)));
    const qint64 row = k / m_nbItemsPerRow;
    if (row >= rows)
        return {};
    const qint64 column = k % m_nbItemsPerRow;
    // A width of 321 with two tiles a row gives a step of 160, so tile 5 is row 2, column 1, at
    // x+160+left, y+320+top.
    const QPointF origin(area.x() + step * double(column) + double(m_leftMargin), area.y() + step * double(row) + double(m_topMargin));
    // The size comes from the tile's own frame, not from the step.
    return QRectF(origin, m_gridItems[size_t(k)]->frame().size());
}

void iOSGridViewView::drawRect(QPainter& painter, const QRectF& rect)
{
    for (qint64 k = 0; k < qint64(m_gridItems.size()); ++k) {
        const QRectF place = tileRect(k);
        // An empty place, whether past the last row or from a tile of no size, ends the drawing
        // for all later tiles.
        if (place.isEmpty())
            break;
        // Tiles outside the area to redraw would leave no trace: not rendered.
        if (!place.intersects(rect))
            continue;
        const Image snapshot = ImageExtensions::imageWithView(m_gridItems[size_t(k)].get());
        snapshot.draw(painter, QRectF(place.topLeft(), snapshot.size()));
    }
    iOSViewView::drawRect(painter, rect);
}
