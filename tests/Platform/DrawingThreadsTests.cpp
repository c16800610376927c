#include "Platform/DrawingThreads.h"

#include "support/AddressSpaceLimit.h"
#include "support/ThreadsTaken.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

// Qt draws a large translucent fill, and scales an image smoothly, in parts
// on its thread pool and waits for them. With no thread to be had, a part
// handed to a pool thread that could not be made was never done: the
// window's thread waited for good. With the pool's threads made first, both
// end whatever runs short later.
TEST(DrawingThreads, DrawingThatQtDoesInPartsEndsWhenNoThreadCanBeMade)
{
    // The child has none of this process's threads: the pool must hold none.
    QThreadPool::globalInstance()->waitForDone();
    const std::string ended = runWithinAddressSpace(3ll << 30, 30000, [] {
        if (!DrawingThreads::makeAll())
            return 1;
        QImage canvas(1200, 1200, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        const ThreadsTaken taken;
        if (!taken.refused())
            return 2;
        {
            QPainter painter(&canvas);
            painter.fillRect(canvas.rect(), QColor(0, 0, 255, 128));
        }
        if (canvas.pixelColor(600, 1100) != QColor(127, 127, 255))
            return 3;
        const QImage smaller = canvas.scaled(300, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return smaller.pixelColor(150, 150) == QColor(127, 127, 255) ? 0 : 4;
    });
    EXPECT_EQ(ended, "exit 0");
}

} // namespace
