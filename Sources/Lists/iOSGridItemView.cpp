#include "Lists/iOSGridItemView.h"

#include "App/OneCustomTheme.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/ImageExtensions.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Lists/FixedRowParts.h"

#include <QPainter>

namespace {

// Every tile of a grid has the same width, so one band picture serves them all.
Image bandImage(double width)
{
    static Image band;
    if (band.isNull() || band.size().width() != width)
        band = ImageExtensions::imageWithColor(ColorExtensions::colorWithRed(0, 0, 0, 0.5), QRectF(0, 0, width, 60));
    return band;
}

} // namespace

iOSGridItemView::iOSGridItemView(const QRectF& frame)
    : iOSViewView(frame)
{
    const double s = frame.width();
    const double t = frame.height();

    // Scaled by the view itself to fill the tile, the overflow cropped.
    m_imageView = new OVImageView(frame);
    m_imageView->setImageScaling(ImageView::Scaling::None);
    m_imageView->setImageMode(3);
    addSubview(m_imageView);

    m_bandView = new ImageView(QRectF(0, t - 60, s, 60));
    m_bandView->setImage(bandImage(s));
    addSubview(m_bandView);

    m_titleLabel = FixedRowParts::label(Qt::white, OneCustomTheme::defaultFontWithSize(12));
    m_titleLabel->setFrame(QRectF(16, 8, s - 32, 44));
    m_bandView->addSubview(m_titleLabel);
}

void iOSGridItemView::drawRect(QPainter& painter, const QRectF& rect)
{
    painter.fillRect(bounds(), Qt::white);
    iOSViewView::drawRect(painter, rect);
}
