#pragma once

#include "Canvas/iOSViewView.h"

#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

// The drawing of the generic grid. Its tiles are never subviews: at every
// drawing each tile that meets the area drawn is rendered afresh into a
// picture, which is drawn at the tile's place, row by row, nbItemsPerRow to
// a row. Around and between the tiles the grid is transparent, and what
// falls below its bottom edge is cut off.
//
// The grid knows how many tiles it has and asks for a tile's item, and makes
// the tile, the first time the tile is asked for (to be drawn, or by a
// caller): a grid of 100,000 records shows a few rows, and reading every
// item or making tiles no one sees would cost the whole shop at every
// refresh.
//
// A picture that reaches a tile after a drawing (a template tile's download)
// marks the grid for redrawing, so it shows without another refresh.
class iOSGridGenericViewView : public iOSViewView {
    Q_OBJECT
public:
    // Makes the tile of an item, at its size in the grid.
    using TileMaker = std::function<std::unique_ptr<iOSViewView>(const QVariantMap& item, double side)>;
    // The item of tile k.
    using ItemSource = std::function<QVariantMap(qsizetype k)>;

    explicit iOSGridGenericViewView(const QRectF& frame = QRectF());
    ~iOSGridGenericViewView() override;

    // count tiles, each side x side, made by maker from the item itemAt gives
    // when first needed; the tiles before are dropped.
    void setGridItems(qsizetype count, ItemSource itemAt, TileMaker maker, double side);
    // A grid made wider or narrower (its page laid out for another device)
    // keeps its tiles' share of its width: they are made again at that size
    // when next needed, not drawn at the old one at the new places.
    void setFrame(const QRectF& frame) override;
    double side() const { return m_side; }
    qsizetype numberOfTiles() const { return m_count; }
    // Tile k, made now if it was not yet; null for an index that names none.
    iOSViewView* tileAt(qsizetype k);
    // The tiles made so far.
    qsizetype numberOfTilesMade() const;

    qint32 nbItemsPerRow() const { return m_nbItemsPerRow; }
    void setNbItemsPerRow(qint32 count) { m_nbItemsPerRow = count; }
    qint32 topMargin() const { return m_topMargin; }
    void setTopMargin(qint32 margin) { m_topMargin = margin; }
    qint32 leftMargin() const { return m_leftMargin; }
    void setLeftMargin(qint32 margin) { m_leftMargin = margin; }

    // The top-left corner of tile k in the view: the pitch is the width
    // divided by the tiles per row, cut to whole points.
    QPointF tileOrigin(qsizetype k) const;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    qsizetype m_count = 0;
    ItemSource m_itemAt;
    TileMaker m_maker;
    double m_side = 0;
    std::vector<std::unique_ptr<iOSViewView>> m_tiles;
    qint32 m_nbItemsPerRow = 0;
    qint32 m_topMargin = 0;
    qint32 m_leftMargin = 0;
};
