#include "Lists/iOSTableViewCellSeparator.h"

#include "Extensions/ColorExtensions.h"

#include <QPainter>

void iOSTableViewCellSeparator::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), m_color.isValid() ? m_color : ColorExtensions::grayColorWithComponent(2.0 / 3.0));
}
