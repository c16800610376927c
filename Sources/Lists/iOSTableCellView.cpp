#include "Lists/iOSTableCellView.h"

#include "Canvas/BackgroundContentView.h"

iOSTableCellView::iOSTableCellView(const QRectF& frame)
    : iOSViewView(frame)
{
    m_backgroundContentView = new BackgroundContentView(bounds());
    m_backgroundContentView->setAutoresizingMask(WidthSizable | HeightSizable);
    addSubview(m_backgroundContentView);
    layoutSubviews();
}
