#include "Lists/iOSTableCellStore_1.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/CellPictures.h"
#include "Lists/StoreCellParts.h"
#include "Platform/ImageView.h"

void iOSTableCellStore_1::initWithDictionary(const QVariantMap& dictionary, qint32 cellWidth)
{
    initRow<iOSTableCellStore_1View>(QStringLiteral("CellStore_1"), 140, cellWidth);
    m_labelTextColor = StoreCellParts::colorValue(dictionary.value(QStringLiteral("TextColor")));
    m_bgColor = StoreCellParts::colorValue(dictionary.value(QStringLiteral("BGColor")));
    m_overlayWhite = WidgetKeys::intValue(dictionary, QStringLiteral("OverlayWhite"));
    m_overlayAlpha = WidgetKeys::intValue(dictionary, QStringLiteral("OverlayAlpha"));
    m_overrideImageScale = dictionary.contains(QStringLiteral("ImageMode")) ? WidgetKeys::intValue(dictionary, QStringLiteral("ImageMode")) : -1;
    refresh();
}

void iOSTableCellStore_1::refresh()
{
    iOSTableCellStore_1View* rowView = storeView();
    if (!rowView)
        return;
    const QVariantMap& item = contentItem();
    const bool hidden = WidgetKeys::intValue(item, QStringLiteral("TextHidden")) != 0;
    // The label keeps the colour it had when the text was set: the row's own
    // colour reaches the title from the second refresh on (the list's).
    rowView->titleLabel()->setText(hidden ? QStringLiteral("") : StoreCellParts::textValue(item, DataManagerItemTitle));
    rowView->titleLabel()->setTextColor(m_labelTextColor);
    rowView->setBackgroundColor(m_bgColor);

    if (m_overrideImageScale != -1)
        rowView->imageView()->setImageMode(m_overrideImageScale);
    const Image picture = CellPictures::pictureInFolders(imagePath(), cachePath(), WidgetKeys::stringValue(item, DataManagerItemImage),
                                                         CellPictures::shownSize(*rowView->imageView()));
    rowView->imageView()->setNewImage(picture);

    rowView->overlayView()->setImage(StoreCellParts::bandImage(StoreCellParts::bandColor(m_overlayWhite, m_overlayAlpha), 320));
    iOSTableCell::refresh();
}
