#include "Lists/iOSGridCellStore_1.h"

#include "App/OneCustomTheme.h"
#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/ImageExtensions.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/CellPictures.h"
#include "Lists/StoreCellParts.h"

#include <QPainter>

iOSGridCellStore_1::iOSGridCellStore_1(const QRectF& frame)
    : iOSViewView(frame)
{
    const double w = frame.width();
    const double h = frame.height();

    // The image view scales by its mode, never by itself.
    m_imageView = new OVImageView(frame);
    m_imageView->setImageScaling(ImageView::Scaling::None);
    m_imageView->setImageMode(2);
    addSubview(m_imageView);

    m_overlayView = new ImageView(QRectF(0, h - 40, w, 40));
    m_overlayView->setImage(ImageExtensions::imageWithColor(ColorExtensions::colorWithRed(0, 0, 0, 0.8), QRectF(0, 0, w - 40, 40)));
    addSubview(m_overlayView);

    m_titleLabel = new NSLabel(QRectF(20, h - 40, w - 40, 40));
    m_titleLabel->setTextColor(ColorExtensions::grayColorWithLevel(14));
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setFont(OneCustomTheme::defaultFontWithSize(12));
    m_titleLabel->setTextAlignment(0);
    addSubview(m_titleLabel);
}

void iOSGridCellStore_1::refresh()
{
    const QVariantMap& item = m_contentItem;
    const QString textColor = QStringLiteral("TextColor");
    const QString bgColor = QStringLiteral("BGColor");
    const QString white = QStringLiteral("OverlayWhite");
    const QString alpha = QStringLiteral("OverlayAlpha");

    m_labelTextColor = item.contains(textColor) ? StoreCellParts::colorValue(item.value(textColor)) : QColor(Qt::white);
    m_bgColor = item.contains(bgColor) ? StoreCellParts::colorValue(item.value(bgColor)) : QColor(Qt::white);
    m_overlayWhite = item.contains(white) ? WidgetKeys::intValue(item, white) : 0;
    m_overlayAlpha = item.contains(alpha) ? WidgetKeys::intValue(item, alpha) : 122;

    m_overlayView->setImage(StoreCellParts::bandImage(StoreCellParts::bandColor(m_overlayWhite, m_overlayAlpha), 160));
    m_titleLabel->setTextColor(m_labelTextColor);
    // An item without a title leaves the label's text as it was.
    if (item.contains(DataManagerItemTitle))
        m_titleLabel->setText(WidgetKeys::stringValue(item, DataManagerItemTitle));

    const QString name = WidgetKeys::stringValue(item, DataManagerItemImage);
    m_imageView->setImageMode(WidgetKeys::intValue(item, QStringLiteral("ImageMode")));
    m_imageView->setNewImage(CellPictures::pictureInFolders(m_imagePath, m_cachePath, name, CellPictures::shownSize(*m_imageView)));
    setNeedsDisplay();
}

void iOSGridCellStore_1::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), m_bgColor.isValid() ? m_bgColor : QColor(Qt::white));
}
