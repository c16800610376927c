#pragma once

#include "Canvas/iOSViewView.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Platform/ImageView.h"

#include <QPointer>

// One tile of the photo-set grid: the cover photo filling a white square and,
// over its bottom 60 points, a half-transparent black band carrying the title.
// Tiles are never shown as views: the grid draws snapshots of them.
class iOSGridItemView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSGridItemView(const QRectF& frame = QRectF());

    OVImageView* imageView() const { return m_imageView; }
    // A subview of the band, not of the tile.
    NSLabel* titleLabel() const { return m_titleLabel; }
    ImageView* bandView() const { return m_bandView; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QPointer<OVImageView> m_imageView;
    QPointer<ImageView> m_bandView;
    QPointer<NSLabel> m_titleLabel;
};
