#pragma once

#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Lists/iOSTableCellView.h"

#include <QColor>
#include <QPointer>

// The drawing of a list-menu row: a 40-point icon at the left, the title in
// 22-point capitals beside it, and, when the row is opaque, a band of its
// colour 5 points in from the top and the bottom, so stacked bands stand
// apart. Frames are whole points.
class iOSMenuListCellView : public iOSTableCellView {
    Q_OBJECT
public:
    static constexpr int iconSide = 40;

    explicit iOSMenuListCellView(const QRectF& frame = QRectF());

    void layoutSubviews() override;

    NSLabel* titleLabel() const { return m_titleLabel; }
    OVImageView* imageView() const { return m_imageView; }
    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QPointer<NSLabel> m_titleLabel;
    QPointer<OVImageView> m_imageView;
    QColor m_color;
};
