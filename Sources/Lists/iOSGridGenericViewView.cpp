#include "Lists/iOSGridGenericViewView.h"

#include "Extensions/ImageExtensions.h"
#include "Platform/ImageView.h"

#include <QPainter>
#include <cmath>

iOSGridGenericViewView::iOSGridGenericViewView(const QRectF& frame)
    : iOSViewView(frame)
{
}

iOSGridGenericViewView::~iOSGridGenericViewView() = default;

void iOSGridGenericViewView::setGridItems(Tiles tiles)
{
    m_gridItems = std::move(tiles);
    // Tiles are drawn only through pictures of them, which nothing on screen
    // asks for again when one of their pictures changes: the grid does.
    for (const auto& tile : m_gridItems) {
        for (ImageView* picture : tile->findChildren<ImageView*>())
            connect(picture, &ImageView::imageChanged, this, qOverload<>(&QWidget::update));
    }
}

QPointF iOSGridGenericViewView::tileOrigin(qsizetype k) const
{
    const qint32 perRow = m_nbItemsPerRow;
    const double pitch = std::trunc(bounds().width() / perRow);
    const qsizetype row = k / perRow;
    const qsizetype column = k % perRow;
    return QPointF(pitch * double(column) + m_leftMargin, pitch * double(row) + m_topMargin);
}

void iOSGridGenericViewView::drawRect(QPainter& painter, const QRectF& rect)
{
    if (m_nbItemsPerRow <= 0)
        return;
    const QRectF area = rect.intersected(bounds());
    for (qsizetype k = 0; k < qsizetype(m_gridItems.size()); ++k) {
        iOSViewView* tile = m_gridItems[size_t(k)].get();
        const QRectF place(tileOrigin(k), tile->bounds().size());
        // Rows lie top to bottom: once a row starts below the area, so do all after it.
        if (place.top() >= area.bottom() && k % m_nbItemsPerRow == 0)
            break;
        if (!place.intersects(area))
            continue;
        // At the picture's own size: a tile of 160.5 points is not stretched onto whole pixels.
        const Image snapshot = ImageExtensions::imageWithView(tile);
        snapshot.draw(painter, QRectF(place.topLeft(), snapshot.size()));
    }
}
