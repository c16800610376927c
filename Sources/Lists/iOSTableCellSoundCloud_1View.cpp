#include "Lists/iOSTableCellSoundCloud_1View.h"

#include "App/OneCustomTheme.h"
#include "Canvas/CanvasProject.h"
#include "Extensions/NSLabel.h"
#include "Lists/FixedRowParts.h"
#include "Platform/ImageView.h"

iOSTableCellSoundCloud_1View::iOSTableCellSoundCloud_1View(const QRectF& frame)
    : iOSTableCellSoundCloud_1View(frame, 13)
{
}

iOSTableCellSoundCloud_1View::iOSTableCellSoundCloud_1View(const QRectF& frame, int titleSize)
    : iOSTableCellView(frame)
{
    m_imageView = new ImageView(QRectF(0, 0, 21, 21));
    m_imageView->setImage(CanvasProject::resourceImageWithName(QStringLiteral("ButtonPlay")));

    m_titleLabel = FixedRowParts::label(Qt::black, OneCustomTheme::defaultBoldFontWithSize(titleSize));

    addSubview(m_imageView);
    addSubview(m_titleLabel);
    layoutSubviews();
}

void iOSTableCellSoundCloud_1View::layoutSubviews()
{
    const double w = bounds().width();
    const double h = bounds().height();
    m_titleLabel->setFrame(QRectF(56, (h - 18) / 2, w - 160, 18));
    m_imageView->setFrame(QRectF(16, (h - 21) / 2, 21, 21));
}
