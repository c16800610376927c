#include "Design/PreviewStandIn.h"

#include "App/OVDevice.h"
#include "Canvas/BasicView.h"

#include <QPainter>
#include <QPainterPath>

PreviewStandIn::PreviewStandIn(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(400, 400);
}

void PreviewStandIn::setMode(int type, const QSizeF& size)
{
    if (type != 20)
        OVDevice::mainDevice()->setRetina(type != 0);
    m_deviceType = type;
    m_deviceSize = size;
    m_basicView = nullptr; // empty until the next setBasicView
    update();
}

void PreviewStandIn::setBasicView(BasicView* screen)
{
    m_basicView = screen;
    update();
}

void PreviewStandIn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(250, 250, 250));
    if (m_deviceSize.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF body(int(m_deviceSize.width() + 40), int(m_deviceSize.height() + 200));
    // Scaled down only when the area is too small for the body: the real
    // preview scrolls instead.
    const double scale = std::min({1.0, width() / (body.width() + 40), height() / (body.height() + 40)});
    painter.translate((width() - body.width() * scale) / 2, (height() - body.height() * scale) / 2);
    painter.scale(scale, scale);

    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), body), 40, 40);
    painter.fillPath(outline, QColor(44, 47, 51));
    painter.setPen(QPen(QColor(120, 124, 130), 2));
    painter.drawPath(outline);
    painter.setPen(QPen(QColor(90, 94, 100), 3));
    painter.drawLine(QPointF(body.width() / 2 - 30, 45), QPointF(body.width() / 2 + 30, 45));
    painter.drawEllipse(QPointF(body.width() / 2, body.height() - 57), 24, 24);

    const QRectF screen(QPointF(20, 85), m_deviceSize);
    painter.fillRect(screen, Qt::white);
    if (m_basicView) {
        const Image picture = m_basicView->generateImage();
        if (!picture.isNull())
            picture.draw(painter, QRectF(screen.topLeft(), picture.size()).intersected(screen));
    }
}
