/*
 * Paints the footer background, using the project picture when there is one and the blue strip
 * otherwise.
 */
#include "Canvas/iOSFooterView.h"

#include "Platform/ResourceLocator.h"

iOSFooterView::iOSFooterView(const QRectF& frame)
    : iOSViewView(frame)
    , m_itemImage(Image::fromFile(ResourceLocator::shared().imagePath(QStringLiteral("UIToolbarBlue.png"))))
{
}

void iOSFooterView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF area = bounds();
    if (!m_backgroundImage.isNull()) {
        m_backgroundImage.compositeToPoint(painter, QPointF(0, area.height()));
        return;
    }
    if (m_itemImage.isNull())
        return;
    // One composite per whole x, so a band 320 wide draws the strip 320 times.
    for (int x = 0; x < area.width(); ++x)
        m_itemImage.compositeToPoint(painter, QPointF(x, area.height()));
}
