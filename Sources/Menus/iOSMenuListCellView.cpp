#include "Menus/iOSMenuListCellView.h"

#include "App/OneCustomTheme.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"

#include <QPainter>

iOSMenuListCellView::iOSMenuListCellView(const QRectF& frame)
    : iOSTableCellView(frame)
{
    m_imageView = new OVImageView(QRectF(0, 0, iconSide, iconSide));
    // Large icons shrink to the square; small ones keep their size.
    m_imageView->setImageScaling(ImageView::Scaling::ProportionallyDown);
    addSubview(m_imageView);
    m_titleLabel = new NSLabel();
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setFont(OneCustomTheme::defaultFontWithSize(22));
    m_titleLabel->setTextAlignment(0);
    addSubview(m_titleLabel);
    layoutSubviews();
}

void iOSMenuListCellView::layoutSubviews()
{
    const int height = int(bounds().height());
    if (m_imageView)
        m_imageView->setFrame(QRectF(8, (height - iconSide) / 2, iconSide, iconSide));
    // The title keeps its width on any row: the menu's rows are phone-wide.
    if (m_titleLabel)
        m_titleLabel->setFrame(QRectF(72, (height - 30) / 2, 260, 30));
}

void iOSMenuListCellView::drawRect(QPainter& painter, const QRectF&)
{
    // An opaque row without a colour paints nothing rather than guess one.
    if (translucent() || !m_color.isValid())
        return;
    const QRectF box = bounds();
    painter.fillRect(box.adjusted(0, 5, 0, -5), m_color);
}
