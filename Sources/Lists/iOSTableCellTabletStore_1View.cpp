#include "Lists/iOSTableCellTabletStore_1View.h"

#include "App/OneCustomTheme.h"
#include "Canvas/WidgetKeys.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/CellPictures.h"
#include "Lists/StoreCellParts.h"
#include "Platform/ImageView.h"

iOSTableCellTabletStore_1View::iOSTableCellTabletStore_1View(const QRectF& frame)
    : iOSTableCellStore_1View(frame, OneCustomTheme::defaultBoldFontWithSize(14), Qt::black)
{
}

void iOSTableCellTabletStore_1View::setContentItem(const QVariantMap& item)
{
    NSLabel* title = titleLabel();
    title->setText(StoreCellParts::textValue(item, DataManagerItemTitle));
    title->setTextColor(m_labelTextColor);
    imageView()->setNewImage(CellPictures::pictureInFolders(m_imagePath, m_cachePath, WidgetKeys::stringValue(item, DataManagerItemImage),
                                                            CellPictures::shownSize(*imageView())));
    const QColor band = StoreCellParts::bandColor(WidgetKeys::intValue(item, QStringLiteral("OverlayWhite")),
        WidgetKeys::intValue(item, QStringLiteral("OverlayAlpha")));
    overlayView()->setImage(StoreCellParts::bandImage(band, 320));
    setBackgroundColor(QColor());
}
