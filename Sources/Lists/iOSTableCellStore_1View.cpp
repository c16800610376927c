#include "Lists/iOSTableCellStore_1View.h"

#include "App/OneCustomTheme.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/ColorView.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Lists/StoreCellParts.h"

iOSTableCellStore_1View::iOSTableCellStore_1View(const QRectF& frame)
    : iOSTableCellStore_1View(frame, OneCustomTheme::defaultFontWithSize(16), Qt::white)
{
}

iOSTableCellStore_1View::iOSTableCellStore_1View(const QRectF& frame, const QFont& titleFont, const QColor& titleColor)
    : iOSTableCellView(frame)
{
    m_fill = new ColorView(bounds());
    m_fill->setAutoresizingMask(WidthSizable | HeightSizable);
    addSubview(m_fill);

    m_imageView = new OVImageView();
    m_imageView->setImageMode(2);
    m_imageView->setAutoresizingMask(MinXMargin | WidthSizable | MaxXMargin | HeightSizable);
    addSubview(m_imageView);

    m_overlayView = new ImageView(QRectF(0, 0, 320, 40));
    m_overlayView->setImage(StoreCellParts::bandImage(ColorExtensions::colorWithRed(0, 0, 0, 120 / 255.0), 320));
    addSubview(m_overlayView);

    m_titleLabel = StoreCellParts::rowLabel(titleFont, titleColor, 0);
    addSubview(m_titleLabel);

    layoutSubviews();
}

void iOSTableCellStore_1View::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    m_fill->setColor(color);
}

void iOSTableCellStore_1View::layoutSubviews()
{
    const double w = bounds().width();
    const double h = bounds().height();
    m_imageView->setFrame(QRectF(0, 0, w, h));
    m_overlayView->setFrame(QRectF(0, h - 40, w, 40));
    m_titleLabel->setFrame(QRectF(10, h - 40, w - 20, 40));
}
