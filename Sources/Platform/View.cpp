#include "Platform/View.h"

#include <QEvent>
#include <QLayout>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QTransform>
#include <QtMath>
#include <functional>

View::View(const QRectF& frame, QWidget* parent)
    : QWidget(parent)
    , m_frame(frame)
    , m_originalFrame(frame)
{
    applyGeometry();
    if (parent) {
        // A subview shows with its superview, as soon as it is added.
        show();
    }
    watchParent();
}

void View::setAutoresizingMask(int mask)
{
    m_autoresizingMask = mask;
    watchParent();
}

// A view in a plain widget follows that widget's resizes only when it has an
// autoresizing mask. The others stay out of the parent's event filters: a
// list of a thousand rows would otherwise run a thousand filters on every
// event its rows' parent gets.
void View::watchParent()
{
    QWidget* parent = parentWidget();
    if (m_autoresizingMask == NotSizable || qobject_cast<View*>(parent))
        parent = nullptr;
    if (parent == m_watchedParent)
        return;
    if (m_watchedParent)
        m_watchedParent->removeEventFilter(this);
    m_watchedParent = parent;
    if (parent)
        parent->installEventFilter(this);
}

void View::setFrame(const QRectF& frame)
{
    const QRectF oldFrame = m_frame;
    m_frame = frame;
    applyGeometry();
    if (oldFrame.size() != frame.size()) {
        if (m_autoresizesSubviews)
            resizeSubviewsWithOldSize(oldFrame.size());
        if (!isFlipped())
            placeSubviews();
    }
    if (oldFrame != frame)
        Q_EMIT frameChanged();
}

void View::setBoundsOrigin(const QPointF& origin)
{
    if (origin == m_boundsOrigin)
        return;
    m_boundsOrigin = origin;
    placeSubviews();
}

void View::setFrameOrigin(const QPointF& origin)
{
    setFrame(QRectF(origin, m_frame.size()));
}

void View::setFrameSize(const QSizeF& size)
{
    setFrame(QRectF(m_frame.topLeft(), size));
}

void View::setOriginalFrame(const QRectF& frame)
{
    m_originalFrame = frame;
    setFrame(frame);
}

void View::addSubview(QWidget* view)
{
    if (!view)
        return;
    view->setParent(this);
    if (View* sub = qobject_cast<View*>(view))
        sub->applyGeometry();
    view->show();
}

void View::removeFromSuperview()
{
    hide();
    setParent(nullptr);
}

View* View::superview() const
{
    return qobject_cast<View*>(parentWidget());
}

QList<View*> View::subviews() const
{
    return findChildren<View*>(QString(), Qt::FindDirectChildrenOnly);
}

QRectF View::autoresizedFrame(const QRectF& frame, int mask, const QSizeF& oldSize, const QSizeF& newSize)
{
    // One axis: the change is shared among the flexible parts (margin before,
    // size, margin after) in proportion to their current extents, so a view
    // that fills its superview with flexible margins keeps filling it; when the
    // flexible parts have no extent, they share it evenly. Shrinking takes no
    // part below zero (or below what it already was).
    auto axis = [](qreal& origin, qreal& length, qreal oldExtent, qreal delta, bool minFlexible, bool sizeFlexible,
                   bool maxFlexible) {
        const qreal parts[3] = {origin, length, oldExtent - origin - length};
        const bool flexible[3] = {minFlexible, sizeFlexible, maxFlexible};
        qreal total = 0;
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            if (flexible[i]) {
                total += qMax<qreal>(0, parts[i]);
                ++count;
            }
        }
        if (count == 0)
            return;
        qreal change[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            if (!flexible[i])
                continue;
            change[i] = total > 0 ? delta * qMax<qreal>(0, parts[i]) / total : delta / count;
            const qreal floor = qMin<qreal>(0, parts[i]);
            if (parts[i] + change[i] < floor)
                change[i] = floor - parts[i];
        }
        origin += change[0];
        length = qMax<qreal>(0, length + change[1]);
    };
    qreal x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
    axis(x, w, oldSize.width(), newSize.width() - oldSize.width(), mask & MinXMargin, mask & WidthSizable,
         mask & MaxXMargin);
    axis(y, h, oldSize.height(), newSize.height() - oldSize.height(), mask & MinYMargin, mask & HeightSizable,
         mask & MaxYMargin);
    return QRectF(x, y, w, h);
}

void View::resizeWithOldSuperviewSize(const QSizeF& oldSize)
{
    if (m_autoresizingMask == NotSizable)
        return;
    setFrame(autoresizedFrame(m_frame, m_autoresizingMask, oldSize, parentSize()));
}

void View::resizeSubviewsWithOldSize(const QSizeF& oldSize)
{
    for (View* sub : subviews())
        sub->resizeWithOldSuperviewSize(oldSize);
}

Image View::snapshot(const QRectF& area)
{
    return Image::fromWidget(this, area);
}

QPointF View::flippedPoint(const QPointF& point) const
{
    return QPointF(point.x(), m_frame.height() - point.y());
}

QRectF View::flippedRect(const QRectF& rect) const
{
    return QRectF(rect.x(), m_frame.height() - rect.y() - rect.height(), rect.width(), rect.height());
}

QPainterPath View::flippedPath(const QPainterPath& path) const
{
    // Mirrors the geometry only; the painter itself keeps its orientation.
    return QTransform(1, 0, 0, -1, 0, m_frame.height()).map(path);
}

void View::drawRect(QPainter&, const QRectF&)
{
}

void View::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawRect(painter, QRectF(event->rect()));
}

void View::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_applyingGeometry)
        return;
    // Resized by Qt (a layout, a window, a plain parent): take the new size
    // as the frame's and lay the subviews out as setFrame would.
    if (size() == qtGeometry().size())
        return;
    // A window's origin is where the window manager put it; a view in a
    // plain widget is where that widget or its layout put it.
    setFrame(QRectF(placedByQt() ? QPointF(pos()) : m_frame.topLeft(), QSizeF(size())));
}

void View::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Moved by a layout or a plain parent: the frame follows, or the next
    // change of size would put the view back where it was first made.
    if (m_applyingGeometry || !placedByQt() || QPointF(pos()) == m_frame.topLeft())
        return;
    m_frame.moveTopLeft(QPointF(pos()));
    Q_EMIT frameChanged();
}

bool View::placedByQt() const
{
    return isWindow() || !superview();
}

bool View::inParentLayout() const
{
    const QWidget* parent = parentWidget();
    if (!parent || !parent->layout())
        return false;
    const std::function<bool(const QLayout*)> holds = [this, &holds](const QLayout* layout) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (item->widget() == this || (item->layout() && holds(item->layout())))
                return true;
        }
        return false;
    };
    return holds(parent->layout());
}

bool View::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        watchParent();
    return QWidget::event(event);
}

bool View::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedParent && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        // A deferred first resize carries no old size: nothing to follow. A
        // view in its parent's layout is placed by that layout alone.
        if (resize->oldSize().isValid() && resize->oldSize() != resize->size() && !inParentLayout())
            resizeWithOldSuperviewSize(QSizeF(resize->oldSize()));
    }
    return QWidget::eventFilter(watched, event);
}

QSizeF View::parentSize() const
{
    if (View* parent = superview())
        return parent->m_frame.size();
    if (QWidget* parent = parentWidget())
        return QSizeF(parent->size());
    return {};
}

bool View::parentIsUnflipped() const
{
    View* parent = superview();
    return parent && !parent->isFlipped();
}

QRect View::qtGeometry() const
{
    QRectF rect = m_frame;
    if (View* parent = superview())
        rect.translate(-parent->m_boundsOrigin);
    if (parentIsUnflipped())
        rect.moveTop(parentSize().height() - rect.y() - rect.height());
    // Edges are rounded, not the size, so neighbouring views meet exactly.
    const int left = qRound(rect.left());
    const int top = qRound(rect.top());
    return QRect(left, top, qRound(rect.right()) - left, qRound(rect.bottom()) - top);
}

void View::applyGeometry()
{
    const QRect geometry = qtGeometry();
    m_applyingGeometry = true;
    setGeometry(geometry);
    m_applyingGeometry = false;
}

void View::placeSubviews()
{
    for (View* sub : subviews())
        sub->applyGeometry();
}
