#include "Lists/iOSTableCellStoreProduct_1View.h"

#include "App/OneCustomTheme.h"
#include "Extensions/ColorView.h"
#include "Extensions/NSLabel.h"
#include "Lists/StoreCellParts.h"

iOSTableCellStoreProduct_1View::iOSTableCellStoreProduct_1View(const QRectF& frame)
    : iOSTableCellView(frame)
{
    m_titleLabel = StoreCellParts::rowLabel(OneCustomTheme::defaultBoldFontWithSize(14), Qt::black, 0);
    addSubview(m_titleLabel);
    m_subTitleLabel = StoreCellParts::rowLabel(OneCustomTheme::defaultFontWithSize(12), Qt::black, 0);
    addSubview(m_subTitleLabel);
    m_priceLabel = StoreCellParts::rowLabel(OneCustomTheme::defaultFontWithSize(18), Qt::black, 1);
    addSubview(m_priceLabel);
    m_separatorView = StoreCellParts::rowRule();
    addSubview(m_separatorView);
    layoutSubviews();
}

void iOSTableCellStoreProduct_1View::layoutSubviews()
{
    const double w = bounds().width();
    const double h = bounds().height();
    m_titleLabel->setFrame(QRectF(8, 6, 200, 35));
    m_subTitleLabel->setFrame(QRectF(8, 40, 200, 30));
    m_priceLabel->setFrame(QRectF(w - 90, (h - 22) / 2, 80, 22));
}
