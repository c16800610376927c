#pragma once

#include <Qt>

class QDialog;
class QWidget;

// A dialog kept by a controller that lives for the whole run, shown as a
// sheet of the main window. A child widget goes down with its window, so the
// window lets its kept sheets go before it is destroyed: the controller's
// pointer stays good, and the next window takes the sheet again.
class WindowSheet {
public:
    // Makes the sheet a child of the window (with those flags) when it is
    // not already, and marks it as kept by its controller.
    static void attach(QDialog* sheet, QWidget* window, Qt::WindowFlags flags = Qt::Dialog);
    // Every kept sheet of the window becomes a window of its own again, hidden.
    static void releaseFrom(QWidget* window);
};
