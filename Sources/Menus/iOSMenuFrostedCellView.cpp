#include "Menus/iOSMenuFrostedCellView.h"

#include <cmath>

QFont iOSMenuFrostedCellView::titleFont()
{
    constexpr float standardSize = 13;
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(int(std::lround(1.2f * standardSize)));
    return font;
}

iOSMenuFrostedCellView::iOSMenuFrostedCellView(const QRectF& frame)
    : MenuRowView(frame, titleFont())
{
    // Whatever the row's background mode, nothing is painted under it.
    delete backgroundContentView();
    m_bottomLine = new iOSTableViewCellSeparator(QRectF());
    m_bottomLine->setAutoresizingMask(0);
    addSubview(m_bottomLine);
    layoutSubviews();
}

void iOSMenuFrostedCellView::layoutSubviews()
{
    const QRectF b = bounds();
    if (m_bottomLine)
        m_bottomLine->setFrame(QRectF(0, b.height() - 1, b.width(), 1));
    MenuRowView::layoutSubviews();
}
