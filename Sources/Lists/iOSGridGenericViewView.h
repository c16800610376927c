#pragma once

#include "Canvas/iOSViewView.h"

#include <memory>
#include <vector>

// The drawing of the generic grid. Its tiles are never subviews: at every
// drawing each tile that meets the area drawn is rendered afresh into a
// picture, which is drawn at the tile's place, row by row, nbItemsPerRow to
// a row. Around and between the tiles the grid is transparent, and what
// falls below its bottom edge is cut off.
//
// A picture that reaches a tile after a drawing (a template tile's download)
// marks the grid for redrawing, so it shows without another refresh.
class iOSGridGenericViewView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSGridGenericViewView(const QRectF& frame = QRectF());
    ~iOSGridGenericViewView() override;

    using Tiles = std::vector<std::unique_ptr<iOSViewView>>;
    const Tiles& gridItems() const { return m_gridItems; }
    // Takes the tiles, dropping the ones before.
    void setGridItems(Tiles tiles);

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
    Tiles m_gridItems;
    qint32 m_nbItemsPerRow = 0;
    qint32 m_topMargin = 0;
    qint32 m_leftMargin = 0;
};
