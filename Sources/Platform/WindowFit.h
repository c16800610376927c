#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Top-level windows within the screen they open on, the frame the window
// manager puts around them included: a size kept from, or made for, a larger
// screen is cut to the room the screen leaves free (its panels excluded), and
// the window moved in, so that its title bar and its bottom buttons are in
// reach. Every place that sizes, places or restores a top-level window ends
// with fitOnScreen.
class WindowFit {
public:
    // The window's geometry (without its frame) whose frame lies in room:
    // the size cut to the room less the frame, never below minimum, then the
    // window moved in; when it is still larger, its top-left corner stays in.
    static QRect fitted(const QRect& geometry, const QMargins& frame, const QRect& room, const QSize& minimum = {});

    // Where a window whose frame has `size` lies in room without covering
    // `avoid` (another program's question, say): below it, else above, else
    // to its right, else its left, centred along it as far as room allows.
    // Where no side has room, at the room's top, away from a question's
    // buttons at its bottom.
    static QPoint besideArea(const QSize& size, const QRect& avoid, const QRect& room);

    // Fits the window on its screen now, with its frame when it has one, else
    // with the frame last seen on a window of this run; a window not yet
    // framed is fitted again once it is shown in its frame. Maximized and
    // full-screen windows are the window manager's.
    static void fitOnScreen(QWidget* window);
};
