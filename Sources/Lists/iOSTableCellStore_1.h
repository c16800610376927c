#pragma once

#include "Lists/iOSTableCell.h"
#include "Lists/iOSTableCellStore_1View.h"

#include <QColor>

// The shop's row for a category or a product, 140 points high: the picture
// fills the row, a band crosses its bottom edge and the title sits in it.
// Colours, band values and the image mode come once from the dictionary the
// row is made with (the shop screen's item: colours as colour values); the
// title, the hidden-title flag and the picture from the content item at
// every refresh. The list's text colour is not used.
class iOSTableCellStore_1 : public iOSTableCell {
public:
    using iOSTableCell::initWithDictionary;
    // Type "CellStore_1", 140 high; "TextColor", "BGColor", "OverlayWhite",
    // "OverlayAlpha" and "ImageMode" (-1 when absent: the view's own mode
    // stays); ends with a refresh.
    void initWithDictionary(const QVariantMap& dictionary, qint32 cellWidth);

    void refresh() override;

    iOSTableCellStore_1View* storeView() const { return qobject_cast<iOSTableCellStore_1View*>(view()); }

    QColor labelTextColor() const { return m_labelTextColor; }
    void setLabelTextColor(const QColor& color) { m_labelTextColor = color; }
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& color) { m_bgColor = color; }
    qint32 overlayWhite() const { return m_overlayWhite; }
    void setOverlayWhite(qint32 white) { m_overlayWhite = white; }
    qint32 overlayAlpha() const { return m_overlayAlpha; }
    void setOverlayAlpha(qint32 alpha) { m_overlayAlpha = alpha; }
    qint32 overrideImageScale() const { return m_overrideImageScale; }
    void setOverrideImageScale(qint32 mode) { m_overrideImageScale = mode; }

private:
    QColor m_labelTextColor;
    QColor m_bgColor;
    qint32 m_overlayWhite = 0;
    qint32 m_overlayAlpha = 0;
    qint32 m_overrideImageScale = -1;
};
