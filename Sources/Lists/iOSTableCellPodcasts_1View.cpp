#include "Lists/iOSTableCellPodcasts_1View.h"

#include "App/OneCustomTheme.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/ColorView.h"
#include "Lists/FixedRowParts.h"
#include "Platform/ImageView.h"

iOSTableCellPodcasts_1View::iOSTableCellPodcasts_1View(const QRectF& frame)
    : iOSTableCellView(frame)
{
    m_spotView = FixedRowParts::pictureView(QStringLiteral("unplayed"));
    m_downloadView = FixedRowParts::pictureView(QStringLiteral("IconDownload"));
    m_downloadView->setAutoresizingMask(View::MaxXMargin);
    m_titleLabel = FixedRowParts::label(Qt::black, OneCustomTheme::defaultBoldFontWithSize(13));
    m_subTitleLabel = FixedRowParts::label(ColorExtensions::grayColorWithComponent(0.5), OneCustomTheme::defaultFontWithSize(11));
    m_separatorView = new ColorView(QRectF(0, 75, 320, 1));
    m_separatorView->setColor(ColorExtensions::colorWithHexString(QStringLiteral("#BBBBBB")));

    addSubview(m_spotView);
    addSubview(m_downloadView);
    addSubview(m_titleLabel);
    addSubview(m_subTitleLabel);
    addSubview(m_separatorView);
    layoutSubviews();
}

void iOSTableCellPodcasts_1View::layoutSubviews()
{
    const double w = bounds().width();
    const double h = bounds().height();
    m_spotView->setFrame(QRectF(4, (h - 20) / 2, 20, 20));
    m_downloadView->setFrame(QRectF(w - 40, (h - 30) / 2, 30, 30));
    m_titleLabel->setFrame(QRectF(28, 14, w - 50, 16));
    m_subTitleLabel->setFrame(QRectF(28, 45, w - 50, 14));
}
