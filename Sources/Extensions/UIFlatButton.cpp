#include "Extensions/UIFlatButton.h"

#include "Extensions/BezierPathExtensions.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

QColor grey(double level)
{
    return QColor::fromRgbF(float(level), float(level), float(level), 1.0f);
}

} // namespace

UIFlatButton::UIFlatButton(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
    setupSelf();
}

void UIFlatButton::setupSelf()
{
    m_tintColor = m_disabledColor = m_borderColor = m_disabledBorderColor = QColor();
    m_buttonCornerRadius = 4.0;
    m_buttonInsets = EdgeInsets();
    m_buttonBorderWidth = 1.0;
    m_innerBorderWidth = 1.0;
    m_strokeType = 0;
    m_invertGraidentOnSelected = false;
    m_backgroundOpacity = 1.0;
}

QPainterPath UIFlatButton::pathForButton(double inset) const
{
    const double radius = qMax(0.0, m_buttonCornerRadius - inset);
    const QRectF moved = InsetRectWithEdgeInsets(bounds(), m_buttonInsets);
    const QRectF rect(moved.x() + inset, moved.y() + inset, moved.width() - 2 * inset, moved.height() - 2 * inset);
    return BezierPathExtensions::bezierPathWithRoundedRect(rect, radius);
}

void UIFlatButton::drawRect(QPainter& painter, const QRectF&)
{
    painter.save();
    drawTintColorButton(painter, m_tintColor, false);
    painter.restore();
}

void UIFlatButton::drawTintColorButton(QPainter& painter, const QColor& tintColor, bool)
{
    if (m_innerBorderWidth > 0)
        painter.setClipPath(flippedPath(pathForButton(m_buttonBorderWidth)), Qt::IntersectClip);
    // Without a tint the brush in force stays.
    if (tintColor.isValid())
        painter.setBrush(tintColor);
    painter.setCompositionMode(QPainter::CompositionMode_Overlay);
    painter.fillRect(bounds(), painter.brush());
}

double UIFlatButton::strokeOffset() const
{
    return qBound(0.5, m_buttonBorderWidth / 4.0, 2.0);
}

void UIFlatButton::strokeButton(QPainter& painter, const QColor& color, bool selected)
{
    const QRectF b = bounds();
    // Gradients run from the bottom (minimum y) to the top.
    auto verticalGradient = [&](const QList<QPair<double, double>>& stops) {
        QLinearGradient gradient(flippedPoint(QPointF(0, b.top())), flippedPoint(QPointF(0, b.bottom())));
        for (const auto& [position, level] : stops)
            gradient.setColorAt(position, grey(level));
        return gradient;
    };
    switch (m_strokeType) {
    case 1:
        painter.fillPath(flippedPath(pathForButton(0)), color);
        break;
    case 2: {
        painter.save();
        painter.setClipPath(flippedPath(pathForButton(0)), Qt::IntersectClip);
        painter.fillPath(flippedPath(pathForButton(0)), grey(double(0.9f)));
        painter.translate(0, strokeOffset());
        painter.fillPath(flippedPath(pathForButton(strokeOffset())), color);
        painter.restore();
        break;
    }
    case 3: {
        painter.fillPath(flippedPath(pathForButton(0)), color);
        painter.save();
        QPainterPath band = flippedPath(pathForButton(0));
        band.addPath(flippedPath(pathForButton(1)));
        band.setFillRule(Qt::OddEvenFill);
        painter.setClipPath(band, Qt::IntersectClip);
        painter.setCompositionMode(QPainter::CompositionMode_Overlay);
        painter.fillRect(b, verticalGradient({{0.0, 0.25}, {1.0, 1.0}}));
        painter.restore();
        break;
    }
    case 4: {
        painter.setClipPath(flippedPath(pathForButton(0)), Qt::IntersectClip);
        const bool inverted = m_invertGraidentOnSelected && selected;
        painter.fillRect(b, inverted ? verticalGradient({{0.0, 0.2}, {0.1, 0.5}, {1.0, 0.6}})
                                     : verticalGradient({{0.0, 0.9}, {0.1, 0.5}, {1.0, 0.2}}));
        break;
    }
    default:
        break;
    }
}
