/*
 * Holds a shared annotation with its reuse identifier and draggable flag, and draws a single pin
 * shape. Both frameAt and draw lay the shape out from the needle's tip, so the frame and the
 * drawing agree.
 */
#include "Platform/MapPinAnnotationView.h"

#include "Platform/MapAnnotation.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

constexpr double kHeadRadius = 7;
constexpr double kNeedle = 18;

}

MapPinAnnotationView::MapPinAnnotationView(std::shared_ptr<MapAnnotation> annotation, const QString& reuseIdentifier)
    : m_annotation(std::move(annotation))
    , m_reuseIdentifier(reuseIdentifier)
{
}

QRectF MapPinAnnotationView::frameAt(const QPointF& tip)
{
    // The head's width plus one point each side, and the needle plus the head plus one point above
    // and below. A tip at (100, 100) gives x 92 to 108 and y 67 to 101.
    return QRectF(tip.x() - kHeadRadius - 1, tip.y() - kNeedle - 2 * kHeadRadius - 1, 2 * kHeadRadius + 2,
                  kNeedle + 2 * kHeadRadius + 2);
}

void MapPinAnnotationView::draw(QPainter& painter, const QPointF& tip)
{
    // Saving and restoring the painter keeps the pen, brush and antialiasing from carrying over
    // into the caller's drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A soft shadow where the needle meets the ground.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawEllipse(tip, 4, 1.6);
    painter.setPen(QPen(QColor(90, 90, 90), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(tip, tip - QPointF(0, kNeedle));
    // The head's centre sits one point inside the needle's top end, so the circle covers the end
    // of the line: at tip y minus 24.
    const QPointF head = tip - QPointF(0, kNeedle + kHeadRadius - 1);
    // Starting the gradient up and to the left of the centre puts the highlight on that side of
    // the head.
    QRadialGradient shade(head - QPointF(2.5, 2.5), kHeadRadius * 1.6);
    shade.setColorAt(0, QColor(255, 120, 110));
    shade.setColorAt(0.45, QColor(220, 30, 30));
    shade.setColorAt(1, QColor(140, 10, 10));
    painter.setBrush(shade);
    painter.setPen(QPen(QColor(120, 0, 0), 1));
    painter.drawEllipse(head, kHeadRadius, kHeadRadius);
    painter.restore();
}
