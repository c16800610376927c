#include "Lists/iOSGridGenericItemView.h"

#include "App/OneCustomTheme.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/ImageExtensions.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"

#include <QPainter>

iOSGridGenericItemView::iOSGridGenericItemView(const QRectF& frame)
    : iOSViewView(frame)
{
    const double w = frame.width();
    const double h = frame.height();

    m_imageView = new OVImageView(frame);
    m_imageView->setImageScaling(ImageView::Scaling::None);
    m_imageView->setImageMode(3);
    addSubview(m_imageView);

    const QRectF band(20, (h - 40) / 2, w - 40, 40);
    m_bannerView = new ImageView(band);
    m_bannerView->setImage(ImageExtensions::imageWithColor(ColorExtensions::colorWithRed(0, 0, 0, 0.8), QRectF(QPointF(0, 0), band.size())));
    addSubview(m_bannerView);

    m_titleLabel = new NSLabel(band);
    m_titleLabel->setTextColor(ColorExtensions::grayColorWithLevel(14));
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setFont(OneCustomTheme::defaultFontWithSize(12));
    m_titleLabel->setTextAlignment(2);
    addSubview(m_titleLabel);
}

void iOSGridGenericItemView::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), Qt::white);
}
