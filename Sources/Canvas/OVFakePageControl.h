#pragma once

#include "Platform/View.h"

// The still row of page dots of the header slider: the first dot lit, the
// others dark grey, centred across the control. Unflipped: the dots sit on
// its bottom edge.
class OVFakePageControl : public View {
    Q_OBJECT
public:
    explicit OVFakePageControl(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    qint32 nbPages() const { return m_nbPages; }
    void setNbPages(qint32 pages) { m_nbPages = pages; }

    bool isFlipped() const override { return false; }

    // The dot rectangles, in the control's y-up coordinates.
    QList<QRectF> dotRects() const;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    qint32 m_nbPages = 0;
};
