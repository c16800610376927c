#include "Lists/iOSGridGenericViewView.h"

#include "Extensions/ImageExtensions.h"
#include "Platform/ImageView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

iOSGridGenericViewView::iOSGridGenericViewView(const QRectF& frame)
    : iOSViewView(frame)
{
}

iOSGridGenericViewView::~iOSGridGenericViewView() = default;

void iOSGridGenericViewView::setGridItems(qsizetype count, ItemSource itemAt, TileMaker maker, double side)
{
    m_tiles.clear();
    m_count = std::max<qsizetype>(count, 0);
    m_itemAt = std::move(itemAt);
    m_maker = std::move(maker);
    m_side = side;
    m_tiles.resize(size_t(m_count));
}

void iOSGridGenericViewView::setFrame(const QRectF& frame)
{
    const double width = this->frame().width();
    iOSViewView::setFrame(frame);
    if (width <= 0 || frame.width() == width || m_tiles.empty())
        return;
    m_side *= frame.width() / width;
    for (std::unique_ptr<iOSViewView>& tile : m_tiles)
        tile.reset();
}

iOSViewView* iOSGridGenericViewView::tileAt(qsizetype k)
{
    if (k < 0 || k >= m_count || !m_maker)
        return nullptr;
    std::unique_ptr<iOSViewView>& tile = m_tiles[size_t(k)];
    if (!tile) {
        tile = m_maker(m_itemAt ? m_itemAt(k) : QVariantMap(), m_side);
        if (!tile)
            return nullptr;
        // Tiles are drawn only through pictures of them, which nothing on
        // screen asks for again when one of their pictures changes: the grid does.
        for (ImageView* picture : tile->findChildren<ImageView*>())
            connect(picture, &ImageView::imageChanged, this, qOverload<>(&QWidget::update));
    }
    return tile.get();
}

qsizetype iOSGridGenericViewView::numberOfTilesMade() const
{
    return std::count_if(m_tiles.begin(), m_tiles.end(), [](const auto& tile) { return tile != nullptr; });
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
    for (qsizetype k = 0; k < m_count; ++k) {
        const QRectF place(tileOrigin(k), QSizeF(m_side, m_side));
        // Rows lie top to bottom: once a row starts below the area, so do all after it.
        if (place.top() >= area.bottom() && k % m_nbItemsPerRow == 0)
            break;
        if (!place.intersects(area))
            continue;
        iOSViewView* tile = tileAt(k);
        if (!tile)
            continue;
        // At the picture's own size: a tile of 160.5 points is not stretched onto whole pixels.
        const Image snapshot = ImageExtensions::imageWithView(tile);
        snapshot.draw(painter, QRectF(place.topLeft(), snapshot.size()));
    }
}
