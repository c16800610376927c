#include "Widgets/iOSPhotosViewerView.h"

#include "Extensions/GeometryFunctions.h"
#include "Extensions/ImageExtensions.h"
#include "Widgets/iOSPhotosViewerViewDataSource.h"

#include <QPainter>
#include <cmath>

namespace {

constexpr int kColumns = 4;

}

iOSPhotosViewerView::iOSPhotosViewerView(const QRectF& frame)
    : iOSViewView(frame)
{
}

qint64 iOSPhotosViewerView::capacity(const QSizeF& size)
{
    return qMax<qint64>(0, trunc32(std::floor(size.height() / kColumns))) * kColumns;
}

QRectF iOSPhotosViewerView::tileRect(const QSizeF& size, qint32 index)
{
    const double cell = std::floor(size.width() / kColumns);
    return QRectF(cell * (index % kColumns) + 4, cell * (index / kColumns) + 4, cell - 8, cell - 8);
}

void iOSPhotosViewerView::drawRect(QPainter& painter, const QRectF& rect)
{
    if (!m_dataSource)
        return;
    const qint32 count = m_dataSource->numberOfImages(this);
    // The grey stand-in is the same for every missing photo of a drawing.
    Image missing;
    const qint64 shown = qMin<qint64>(count, capacity(bounds().size()));
    for (qint32 i = 0; i < shown; ++i) {
        const QRectF tile = tileRect(bounds().size(), i);
        // Rows past the area being drawn (the view's edge cuts most of a long
        // list) are not asked for: every finished download redraws the viewer.
        if (tile.top() >= rect.bottom())
            break;
        if (!tile.intersects(rect))
            continue;
        Image picture = m_dataSource->photoViewerView(this, i);
        if (picture.isNull()) {
            if (missing.isNull())
                missing = ImageExtensions::imageWithColor(QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3),
                                                          QRectF(QPointF(0, 0), tile.size()));
            picture = missing;
        } else {
            picture = scaledTile(i, picture, tile.size(), painter.deviceTransform().mapRect(tile).size().toSize());
        }
        picture.setSize(tile.size());
        picture.draw(painter, tile, QRectF(), Image::Composite::SourceOver, 1.0);
    }
    // Photos no longer in the list keep no tile.
    for (auto it = m_scaledTiles.begin(); it != m_scaledTiles.end();)
        it = it.key() >= count ? m_scaledTiles.erase(it) : std::next(it);
}

Image iOSPhotosViewerView::scaledTile(qint32 index, const Image& picture, const QSizeF& points, const QSize& pixels)
{
    if (pixels.isEmpty() || picture.pixels().size() == pixels)
        return picture;
    ScaledTile& tile = m_scaledTiles[index];
    if (tile.sourceKey != picture.pixels().cacheKey() || tile.image.pixels().size() != pixels) {
        tile.sourceKey = picture.pixels().cacheKey();
        tile.image = Image(picture.pixels().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), points);
    }
    return tile.image;
}
