/*
 * Holds one inspector's view as the section's body. `setBody` returns the previous body to its
 * owner, hidden and without a parent, then takes the new body's frame and watches it through an
 * event filter. When a watched body's height changes, the section is resized to header height plus
 * body height and the delegate is told through `headerClicked`. Frames go through `View` when the
 * widget is one, else through Qt geometry.
 */
#include "Inspectors/OVInspectorView.h"

#include "Inspectors/OVInspectorViewDelegate.h"

#include <QPainter>
#include <QResizeEvent>

OVInspectorView::OVInspectorView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

OVInspectorView::~OVInspectorView()
{
    // Without this, Qt would delete the body along with the section, though its inspector still
    // owns it.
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
    // A body already moved into another section is left alone.
    if (!view || view->parentWidget() != this)
        return;
    view->removeEventFilter(this);
    view->hide();
    view->setParent(nullptr);
}

void OVInspectorView::setBody(QWidget* body)
{
    // Setting the same non-null body again returns early, so it is not detached and re-added.
    if (body && body == m_body)
        return;
    giveBack(m_body);
    m_body = body;
    setFrame(frameOf(body));
    if (body) {
        addSubview(body);
        watchBody(body);
    }
}

void OVInspectorView::watchBody(QWidget* body)
{
    if (body)
        body->installEventFilter(this);
}

bool OVInspectorView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto* resize = static_cast<QResizeEvent*>(event);
        // The first resize has an invalid old size and is skipped, as are width-only changes.
        if (widget && widget->parentWidget() == this && resize->size().height() != resize->oldSize().height()
            && resize->oldSize().isValid())
            bodyHeightChanged(widget);
    }
    return View::eventFilter(watched, event);
}

void OVInspectorView::bodyHeightChanged(QWidget* body)
{
    if (body != shownBody() || collapsed())
        return;
    // With header 0 and a body grown from 100 to 140, the section becomes 140 high.
    setFrame(QRectF(frame().topLeft(), QSizeF(frame().width(), headerHeight() + body->height())));
    if (m_delegate)
        m_delegate->headerClicked(this);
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
