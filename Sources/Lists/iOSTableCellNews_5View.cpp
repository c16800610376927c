#include "Lists/iOSTableCellNews_5View.h"

#include "App/OneCustomTheme.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/ColorView.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Lists/FixedRowParts.h"

iOSTableCellNews_5View::iOSTableCellNews_5View(const QRectF& frame)
    : iOSTableCellView(frame)
{
    const double w = frame.width();
    const double h = frame.height();

    m_outsideFramebox = new ColorView(QRectF(5, 5, w - 10, h - 10));
    m_outsideFramebox->setColor(ColorExtensions::grayColorWithComponent(200.0 / 255.0));
    m_outsideFramebox->setAutoresizingMask(View::WidthSizable);

    m_insideFramebox = new ColorView(QRectF(6, 6, w - 12, h - 12));
    m_insideFramebox->setColor(Qt::white);
    m_insideFramebox->setAutoresizingMask(View::WidthSizable);

    // Scaled by the view itself to fill its frame, the overflow cropped.
    m_imageView = new OVImageView();
    m_imageView->setImageScaling(ImageView::Scaling::None);
    m_imageView->setImageMode(3);
    m_imageView->setAutoresizingMask(View::MaxXMargin | View::MaxYMargin);

    m_titleLabel = FixedRowParts::label(Qt::black, OneCustomTheme::defaultBoldFontWithSize(13));
    m_titleLabel->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin);

    m_pubDateLabel = FixedRowParts::label(ColorExtensions::grayColorWithComponent(2.0 / 3.0), OneCustomTheme::defaultFontWithSize(11));
    m_pubDateLabel->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin);

    addSubview(m_outsideFramebox);
    addSubview(m_insideFramebox);
    addSubview(m_imageView);
    addSubview(m_titleLabel);
    addSubview(m_pubDateLabel);
    layoutSubviews();
}

void iOSTableCellNews_5View::layoutSubviews()
{
    const QRectF area = bounds();
    const double w = area.width();
    const double h = area.height();
    m_imageView->setFrame(QRectF(w - 120, (h - 60) / 2, 110, 60));
    m_titleLabel->setFrame(QRectF(16, 16, w - 150, 30));
    m_pubDateLabel->setFrame(QRectF(16, 56, w - 130, 15));
}
