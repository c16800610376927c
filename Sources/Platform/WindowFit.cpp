#include "Platform/WindowFit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {
namespace windowfit {

const char* const kRefitName = "WindowFitOnceFramed";

// The window manager puts the same frame around every window of a kind: the
// last one seen stands for a window that is not framed yet.
QMargins& lastFrame()
{
    static QMargins frame;
    return frame;
}

// Whether the window manager has framed the shown window, and with what.
std::optional<QMargins> frameOf(const QWidget& window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    if (!window.isVisible() || outer == inner)
        return std::nullopt;
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// Fits the window again at its first painting, by when the window manager
// has framed it, unless it was resized meanwhile: a size set on purpose
// stands. Without a window manager there is no frame to wait for.
class RefitOnceFramed : public QObject {
public:
    explicit RefitOnceFramed(QWidget* window)
        : QObject(window)
    {
        setObjectName(QLatin1String(kRefitName));
        window->installEventFilter(this);
    }

    QSize fittedSize;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || event->type() != QEvent::Paint)
            return false;
        window->removeEventFilter(this);
        deleteLater();
        if (frameOf(*window) && window->size() == fittedSize)
            WindowFit::fitOnScreen(window);
        return false;
    }
};

}
}

QRect WindowFit::fitted(const QRect& geometry, const QMargins& frame, const QRect& room, const QSize& minimum)
{
    const QRect inner = room.marginsRemoved(frame);
    QRect place = geometry;
    place.setSize(geometry.size().boundedTo(inner.size()).expandedTo(minimum));
    place.moveRight(std::min(place.right(), inner.right()));
    place.moveBottom(std::min(place.bottom(), inner.bottom()));
    place.moveLeft(std::max(place.left(), inner.left()));
    place.moveTop(std::max(place.top(), inner.top()));
    return place;
}

QPoint WindowFit::besideArea(const QSize& size, const QRect& avoid, const QRect& room)
{
    // Room for a frame the window manager may yet put around either.
    constexpr int kGap = 16;
    const int alongX = qBound(room.left(), avoid.center().x() - size.width() / 2, room.right() + 1 - size.width());
    const int alongY = qBound(room.top(), avoid.center().y() - size.height() / 2, room.bottom() + 1 - size.height());
    const QPoint sides[] = {
        {alongX, avoid.bottom() + 1 + kGap},
        {alongX, avoid.top() - kGap - size.height()},
        {avoid.right() + 1 + kGap, alongY},
        {avoid.left() - kGap - size.width(), alongY},
    };
    for (const QPoint& side : sides)
        if (room.contains(QRect(side, size)))
            return side;
    return {alongX, room.top()};
}

void WindowFit::fitOnScreen(QWidget* window)
{
    if (!window || !window->isWindow() || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const std::optional<QMargins> frame = windowfit::frameOf(*window);
    if (frame)
        windowfit::lastFrame() = *frame;
    const QRect place = fitted(window->geometry(), frame.value_or(windowfit::lastFrame()), screen->availableGeometry(),
                               window->minimumSize());
    // A window not yet placed is left for the window manager to place.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved))
        window->resize(place.size());
    else if (place != window->geometry())
        window->setGeometry(place);
    if (frame)
        return;
    // Only this class gives a child that name.
    auto* refit = static_cast<windowfit::RefitOnceFramed*>(
        window->findChild<QObject*>(QLatin1String(windowfit::kRefitName), Qt::FindDirectChildrenOnly));
    if (!refit)
        refit = new windowfit::RefitOnceFramed(window);
    refit->fittedSize = window->size();
}
