#include "Inspectors/OVInspectorView.h"

#include <QPainter>

OVInspectorView::OVInspectorView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

OVInspectorView::~OVInspectorView()
{
    giveBack(m_body);
}

QRectF OVInspectorView::frameOf(const QWidget* view)
{
    if (!view)
        return {};
    if (auto* v = qobject_cast<const View*>(view))
        return v->frame();
    return QRectF(view->geometry());
}

void OVInspectorView::setFrameOf(QWidget* view, const QRectF& frame)
{
    if (!view)
        return;
    if (auto* v = qobject_cast<View*>(view))
        v->setFrame(frame);
    else
        view->setGeometry(frame.toAlignedRect());
}

void OVInspectorView::giveBack(QWidget* view)
{
    if (!view || view->parentWidget() != this)
        return;
    view->hide();
    view->setParent(nullptr);
}

void OVInspectorView::setBody(QWidget* body)
{
    if (body && body == m_body)
        return;
    giveBack(m_body);
    m_body = body;
    setFrame(frameOf(body));
    if (body)
        addSubview(body);
}

void OVInspectorView::setExpanded(bool collapsed)
{
    if (m_body)
        m_body->setVisible(!collapsed);
}

void OVInspectorView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    setNeedsDisplay();
}

void OVInspectorView::drawRect(QPainter& painter, const QRectF&)
{
    if (m_backgroundColor.isValid())
        painter.fillRect(bounds(), m_backgroundColor);
}
