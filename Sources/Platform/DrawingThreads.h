#pragma once

// Qt's raster engine hands the rows of a large fill, and the parts of an image
// converted or scaled smoothly, to Qt's global thread pool, and the window's
// thread waits for them. A pool thread that cannot be made (no room for its
// stack) leaves its part never done: the window would wait for good, and Qt
// offers no way to draw without the pool. So every thread the pool may use is
// made at start-up and never expires: the pool then never makes another, and
// a part waits for one of these at worst, whatever runs short later.
namespace DrawingThreads {

// Makes the pool's threads; false (logged) when one could not be made. Qt's
// pool then holds a thread that never started, and the application's end,
// which waits for the pool, would never come: the caller ends the program
// at once.
bool makeAll();

// Whether what Qt draws in parts ends: every thread was made, or at least one
// of them runs (the parts then wait for it). With none, any larger fill would
// wait for good: nothing may be drawn, not even a box that says why.
bool canDraw();

}
