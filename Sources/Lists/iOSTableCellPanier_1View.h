#pragma once

#include "Extensions/ColorView.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Platform/ImageView.h"
#include "Lists/iOSTableCellView.h"

#include <QPointer>

// The cart row's drawing: the product's square picture at the left, its
// name, the quantity between a minus and a plus button, the price and a
// delete button at the right, over a grey rule that keeps its first place
// and length (0, 75, 320, 1). The buttons are pictures only.
class iOSTableCellPanier_1View : public iOSTableCellView {
    Q_OBJECT
public:
    explicit iOSTableCellPanier_1View(const QRectF& frame = QRectF());

    void layoutSubviews() override;

    OVImageView* imageView() const { return m_imageView; }
    ImageView* minusButton() const { return m_minusButton; }
    ImageView* plusButton() const { return m_plusButton; }
    ImageView* deleteButton() const { return m_deleteButton; }
    NSLabel* titleLabel() const { return m_titleLabel; }
    NSLabel* nbPiecesLabel() const { return m_nbPiecesLabel; }
    NSLabel* priceLabel() const { return m_priceLabel; }
    ColorView* separatorView() const { return m_separatorView; }

private:
    QPointer<OVImageView> m_imageView;
    QPointer<ImageView> m_minusButton;
    QPointer<ImageView> m_plusButton;
    QPointer<ImageView> m_deleteButton;
    QPointer<NSLabel> m_titleLabel;
    QPointer<NSLabel> m_nbPiecesLabel;
    QPointer<NSLabel> m_priceLabel;
    QPointer<ColorView> m_separatorView;
};
