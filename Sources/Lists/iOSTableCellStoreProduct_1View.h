#pragma once

#include "Extensions/ColorView.h"
#include "Extensions/NSLabel.h"
#include "Lists/iOSTableCellView.h"

#include <QPointer>

// The product row's drawing: the name in bold and a line under it at the
// left, the price at the right edge, over a grey rule that keeps its first
// place and length (0, 75, 320, 1) whatever the row's size.
class iOSTableCellStoreProduct_1View : public iOSTableCellView {
    Q_OBJECT
public:
    explicit iOSTableCellStoreProduct_1View(const QRectF& frame = QRectF());

    void layoutSubviews() override;

    NSLabel* titleLabel() const { return m_titleLabel; }
    NSLabel* subTitleLabel() const { return m_subTitleLabel; }
    NSLabel* priceLabel() const { return m_priceLabel; }
    ColorView* separatorView() const { return m_separatorView; }

private:
    QPointer<NSLabel> m_titleLabel;
    QPointer<NSLabel> m_subTitleLabel;
    QPointer<NSLabel> m_priceLabel;
    QPointer<ColorView> m_separatorView;
};
