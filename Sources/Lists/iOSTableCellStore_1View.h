#pragma once

#include "Extensions/ColorView.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Platform/ImageView.h"
#include "Lists/iOSTableCellView.h"

#include <QColor>
#include <QPointer>

// The shop row's drawing: a picture over the whole row, a band 40 points
// high across its bottom edge and the title inside the band. The band's
// picture is 320 points wide whatever the row's width: centred in a wider
// row, shrunk in a narrower one.
class iOSTableCellStore_1View : public iOSTableCellView {
    Q_OBJECT
public:
    explicit iOSTableCellStore_1View(const QRectF& frame = QRectF());

    void layoutSubviews() override;

    OVImageView* imageView() const { return m_imageView; }
    ImageView* overlayView() const { return m_overlayView; }
    NSLabel* titleLabel() const { return m_titleLabel; }
    // The fill behind the picture; none shows the row's background.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

protected:
    // White text, system font of 16 points: the look of the shop's own rows.
    iOSTableCellStore_1View(const QRectF& frame, const QFont& titleFont, const QColor& titleColor);

private:
    QColor m_backgroundColor;
    // The fill lies above the row's background view, which would cover a
    // fill painted by this view itself, and below the picture.
    QPointer<ColorView> m_fill;
    QPointer<OVImageView> m_imageView;
    QPointer<ImageView> m_overlayView;
    QPointer<NSLabel> m_titleLabel;
};
