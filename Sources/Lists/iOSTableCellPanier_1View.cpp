#include "Lists/iOSTableCellPanier_1View.h"

#include "App/OneCustomTheme.h"
#include "Canvas/CanvasProject.h"
#include "Extensions/ColorView.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Lists/StoreCellParts.h"

namespace {
namespace tablecellpanier1view {

ImageView* button(const QString& pictureName)
{
    auto* view = new ImageView(QRectF(0, 0, 20, 20));
    view->setImage(CanvasProject::resourceImageWithName(pictureName));
    return view;
}

} // namespace tablecellpanier1view
} // namespace

iOSTableCellPanier_1View::iOSTableCellPanier_1View(const QRectF& frame)
    : iOSTableCellView(frame)
{
    m_imageView = new OVImageView();
    m_imageView->setImageScaling(ImageView::Scaling::None);
    m_imageView->setImageMode(3);
    m_imageView->setAutoresizingMask(MinXMargin | WidthSizable | MaxXMargin);
    addSubview(m_imageView);
    m_minusButton = tablecellpanier1view::button(QStringLiteral("ButtonCircleMinus_20"));
    addSubview(m_minusButton);
    m_plusButton = tablecellpanier1view::button(QStringLiteral("ButtonCirclePlus_20"));
    addSubview(m_plusButton);
    m_deleteButton = tablecellpanier1view::button(QStringLiteral("ButtonDelete_20"));
    addSubview(m_deleteButton);
    m_titleLabel = StoreCellParts::rowLabel(OneCustomTheme::defaultFontWithSize(16), Qt::black, 0);
    addSubview(m_titleLabel);
    m_nbPiecesLabel = StoreCellParts::rowLabel(OneCustomTheme::defaultFontWithSize(14), Qt::black, 2);
    addSubview(m_nbPiecesLabel);
    m_priceLabel = StoreCellParts::rowLabel(OneCustomTheme::defaultFontWithSize(18), Qt::black, 1);
    addSubview(m_priceLabel);
    m_separatorView = StoreCellParts::rowRule();
    addSubview(m_separatorView);
    layoutSubviews();
}

void iOSTableCellPanier_1View::layoutSubviews()
{
    const double w = bounds().width();
    const double h = bounds().height();
    m_imageView->setFrame(QRectF(8, (h - 64) / 2, 64, 64));
    m_titleLabel->setFrame(QRectF(90, 7, 200, 40));
    m_minusButton->setFrame(QRectF(90, h - 33, 20, 20));
    m_nbPiecesLabel->setFrame(QRectF(110, h - 32, 40, 20));
    m_plusButton->setFrame(QRectF(150, h - 33, 20, 20));
    m_priceLabel->setFrame(QRectF(w - 130, (h - 22) / 2, 80, 22));
    m_deleteButton->setFrame(QRectF(w - 30, (h - 20) / 2, 20, 20));
}
