#pragma once

#include "Canvas/iOSViewView.h"
#include "Platform/Image.h"

#include <QHash>

class iOSPhotosViewerViewDataSource;

// Square thumbnails four a row, each 8 points from the next, stretched into
// its tile; a photo whose picture has not arrived shows as light grey.
class iOSPhotosViewerView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSPhotosViewerView(const QRectF& frame = QRectF());

    iOSPhotosViewerViewDataSource* dataSource() const { return m_dataSource; }
    // The model, which owns this view and so outlives its use here.
    void setDataSource(iOSPhotosViewerViewDataSource* source) { m_dataSource = source; }

    // How many photos a view of that size shows at most: four columns, and
    // whole height / 4 rows (the height divided by the number of columns,
    // not by the cell side; the view's edge cuts the rows it cannot hold).
    static qint64 capacity(const QSizeF& size);
    // The tile of photo index: cells of whole width / 4 points, each tile
    // 4 points in from its cell's edges.
    static QRectF tileRect(const QSizeF& size, qint32 index);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    // A picture already scaled to its tile, so a redraw only copies it:
    // every finished download redraws the viewer. Made again when the
    // source picture (a new decoding) or the tile's size in pixels changes.
    struct ScaledTile {
        qint64 sourceKey = 0;
        Image image;
    };
    Image scaledTile(qint32 index, const Image& picture, const QSizeF& points, const QSize& pixels);

    iOSPhotosViewerViewDataSource* m_dataSource = nullptr;
    QHash<qint32, ScaledTile> m_scaledTiles;
};
