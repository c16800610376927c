#include "Platform/WindowFit.h"

#include <gtest/gtest.h>

namespace {

// The frame counts: a window whose inside alone would fit is cut by its
// title bar and borders, and moved so that the title bar is on the screen.
TEST(WindowFit, TheFrameLiesInTheRoomTheScreenLeavesFree)
{
    const QRect room(0, 0, 1280, 800);
    const QMargins frame(1, 24, 1, 1); // borders, a title bar
    const struct {
        const char* what;
        QRect geometry;
        QSize minimum;
        QRect fitted;
    } rows[] = {
        {"inside already", QRect(100, 100, 800, 600), {}, QRect(100, 100, 800, 600)},
        {"the whole screen's size, kept from a larger one", QRect(0, 0, 1280, 800), {}, QRect(1, 24, 1278, 775)},
        {"larger than the screen", QRect(-50, -50, 1600, 1000), {}, QRect(1, 24, 1278, 775)},
        {"past the bottom-right corner", QRect(900, 500, 800, 600), {}, QRect(479, 199, 800, 600)},
        {"its title bar above the screen", QRect(200, 10, 800, 600), {}, QRect(200, 24, 800, 600)},
        {"never below its least size", QRect(0, 0, 1280, 860), QSize(960, 790), QRect(1, 24, 1278, 790)},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(WindowFit::fitted(row.geometry, frame, room, row.minimum), row.fitted) << row.what;
        EXPECT_EQ(WindowFit::fitted(row.geometry, {}, room.translated(0, 30), row.minimum).size(),
                  row.geometry.size().boundedTo(room.size()).expandedTo(row.minimum))
            << row.what << ", without a frame, under a panel";
    }
}

}
