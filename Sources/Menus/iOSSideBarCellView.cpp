#include "Menus/iOSSideBarCellView.h"

#include "App/OneCustomTheme.h"
#include "Extensions/ColorExtensions.h"

iOSSideBarCellView::iOSSideBarCellView(const QRectF& frame)
    : MenuRowView(frame, OneCustomTheme::defaultFontWithSize(16))
{
    m_topline = new iOSTableViewCellSeparator(QRectF());
    m_topline2 = new iOSTableViewCellSeparator(QRectF());
    m_bottomLine = new iOSTableViewCellSeparator(QRectF());
    for (iOSTableViewCellSeparator* line : {m_topline.data(), m_topline2.data(), m_bottomLine.data()}) {
        line->setAutoresizingMask(0);
        addSubview(line);
    }
    layoutSubviews();
}

void iOSSideBarCellView::layoutSubviews()
{
    const QRectF b = bounds();
    if (m_topline && m_topline2 && m_bottomLine) {
        m_topline->setFrame(QRectF(0, 0, b.width(), 1));
        m_bottomLine->setFrame(QRectF(0, b.height() - 1, b.width(), 1));
        // Shades of the row's colour on the 0-255 scale; no colour leaves the
        // lines their own light grey.
        const QColor row = color();
        auto shade = [&row](float r, float g, float b) {
            return row.isValid() ? ColorExtensions::modifyColor(row, r, g, b, 0) : QColor();
        };
        m_topline->setColor(shade(4, 4, 2));
        m_topline2->setColor(shade(4, 4, 3));
        m_bottomLine->setColor(shade(-10, -10, -13));
        for (iOSTableViewCellSeparator* line : {m_topline.data(), m_topline2.data(), m_bottomLine.data()})
            line->setNeedsDisplay();
    }
    MenuRowView::layoutSubviews();
}
