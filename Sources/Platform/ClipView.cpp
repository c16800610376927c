#include "Platform/ClipView.h"

#include <QWheelEvent>

ClipView::ClipView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
    setAutoresizesSubviews(false);
}

void ClipView::setDocumentView(View* view)
{
    if (view == m_documentView)
        return;
    disconnect(m_frameConnection);
    if (m_documentView && m_documentView->parentWidget() == this)
        m_documentView->removeFromSuperview();
    m_documentView = view;
    if (!view) {
        scrollToPoint(QPointF());
        return;
    }
    addSubview(view);
    m_frameConnection = connect(view, &View::frameChanged, this, [this] {
        viewFrameChanged();
        Q_EMIT documentFrameChanged();
    });
    viewFrameChanged();
}

void ClipView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    setNeedsDisplay();
}

QPointF ClipView::constrainScrollPoint(const QPointF& proposed)
{
    if (!m_documentView)
        return {};
    const QRectF d = m_documentView->frame();
    const QSizeF b = frame().size();
    auto axis = [](qreal p, qreal start, qreal docLength, qreal clipLength) {
        return qMax(start, qMin(p, start + docLength - clipLength));
    };
    return QPointF(axis(proposed.x(), d.x(), d.width(), b.width()), axis(proposed.y(), d.y(), d.height(), b.height()));
}

void ClipView::scrollToPoint(const QPointF& point)
{
    if (point == boundsOrigin())
        return;
    setBoundsOrigin(point);
    Q_EMIT boundsChanged();
}

QRectF ClipView::documentVisibleRect() const
{
    const QPointF documentOrigin = m_documentView ? m_documentView->frame().topLeft() : QPointF();
    return QRectF(boundsOrigin() - documentOrigin, frame().size());
}

void ClipView::setFrame(const QRectF& frame)
{
    const QRectF old = this->frame();
    View::setFrame(frame);
    if (old != frame)
        clipFrameChanged();
}

void ClipView::viewFrameChanged()
{
    scrollToPoint(constrainScrollPoint(boundsOrigin()));
}

void ClipView::clipFrameChanged()
{
    scrollToPoint(constrainScrollPoint(boundsOrigin()));
}

void ClipView::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), m_backgroundColor);
}

void ClipView::wheelEvent(QWheelEvent* event)
{
    QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() / 3 : event->pixelDelta();
    // A plain mouse wheel turns only vertically: over a document that cannot
    // scroll that way (a row of pictures), it scrolls sideways instead.
    const View* document = documentView();
    if (delta.x() == 0 && document && document->frame().height() <= frame().height())
        delta = QPoint(delta.y(), 0);
    scrollToPoint(constrainScrollPoint(boundsOrigin() - QPointF(delta)));
    event->accept();
}
