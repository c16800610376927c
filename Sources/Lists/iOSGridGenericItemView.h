#pragma once

#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Platform/ImageView.h"
#include "Canvas/iOSViewView.h"

#include <QPointer>

// The grid's tile for styles that name neither a template nor the shop
// tile: the item's picture filling the tile, a dark band across its middle
// and the title centred on the band, on white.
class iOSGridGenericItemView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSGridGenericItemView(const QRectF& frame);

    OVImageView* imageView() const { return m_imageView; }
    ImageView* bannerView() const { return m_bannerView; }
    NSLabel* titleLabel() const { return m_titleLabel; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QPointer<OVImageView> m_imageView;
    QPointer<ImageView> m_bannerView;
    QPointer<NSLabel> m_titleLabel;
};
