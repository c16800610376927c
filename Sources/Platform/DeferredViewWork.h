#pragma once

#include <functional>

class QWidget;

// Work that only matters once a view is drawn, such as the rows of a list on
// a page that is not on view: it is kept per view and done when the view is
// shown, when it is drawn into a picture, or when its result is asked for.
// The last work asked for a view replaces the one it kept.
namespace DeferredViewWork {

// Does the work at once when the view is visible; otherwise keeps it.
void runWhenDrawn(QWidget* view, std::function<void()> work);
// Does the work kept for the view, if any.
void runNow(QWidget* view);
// Does the work kept for root and for every view inside it: what draws a
// view that is not on screen calls this first.
void runUnder(QWidget* root);
// Forgets the work kept for the view (its owner is going).
void cancel(QWidget* view);

}
