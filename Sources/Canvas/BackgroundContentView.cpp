#include "Canvas/BackgroundContentView.h"

#include <QLinearGradient>
#include <QtMath>

void BackgroundContentView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF b = bounds();
    switch (m_mode) {
    case White:
        painter.fillRect(b, Qt::white);
        break;
    case Color:
        if (m_color.isValid())
            painter.fillRect(b, m_color);
        break;
    case Gradient: {
        // The angle is measured in this view's y-up space; the gradient line
        // runs through the centre, just long enough to cover every corner.
        const double angle = qDegreesToRadians(90.0 * m_gradientDirection);
        const QPointF direction(std::cos(angle), -std::sin(angle)); // y-up to the painter's y-down
        const double half = (std::abs(b.width() * direction.x()) + std::abs(b.height() * direction.y())) / 2;
        QLinearGradient gradient(b.center() - direction * half, b.center() + direction * half);
        gradient.setColorAt(0, m_gradientStartColor);
        gradient.setColorAt(1, m_gradientEndColor);
        painter.fillRect(b, gradient);
        break;
    }
    case Picture:
        if (!m_image.isNull())
            m_image.compositeToPoint(painter, flippedPoint(QPointF(0, 0)));
        break;
    default:
        break;
    }
}
