#pragma once

#include "Canvas/iOSViewView.h"
#include "Lists/iOSGridItemView.h"

#include <memory>
#include <vector>

// Draws the photo-set grid: a snapshot of each tile, row after row, at steps
// of the width divided by the tiles per row (cut to whole points). At most
// height / tiles-per-row rows are drawn, so a last row that only starts
// inside the bounds still shows, clipped.
class iOSGridViewView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSGridViewView(const QRectF& frame = QRectF());
    ~iOSGridViewView() override;

    const std::vector<std::unique_ptr<iOSGridItemView>>& gridItems() const { return m_gridItems; }
    void setGridItems(std::vector<std::unique_ptr<iOSGridItemView>> items);
    qint64 nbItemsPerRow() const { return m_nbItemsPerRow; }
    void setNbItemsPerRow(qint64 count) { m_nbItemsPerRow = count; }
    qint64 topMargin() const { return m_topMargin; }
    void setTopMargin(qint64 margin) { m_topMargin = margin; }
    qint64 leftMargin() const { return m_leftMargin; }
    void setLeftMargin(qint64 margin) { m_leftMargin = margin; }

    // Where tile k is drawn, or an empty rectangle when it is past the last row drawn.
    QRectF tileRect(qint64 k) const;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    std::vector<std::unique_ptr<iOSGridItemView>> m_gridItems;
    qint64 m_nbItemsPerRow = 0;
    qint64 m_topMargin = 0;
    qint64 m_leftMargin = 0;
};
