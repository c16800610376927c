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

// A box placed beside another program's question stays on the screen and off
// the question; where no side has room it stands at the screen's top, away
// from the question's buttons.
TEST(WindowFit, ABoxBesideAnAreaStaysOffIt)
{
    const QRect room(0, 30, 1280, 770);
    const QSize box(420, 160);
    const struct {
        const char* what;
        QRect avoid;
        QPoint at;
    } rows[] = {
        {"a question in the middle: below it", QRect(440, 300, 400, 180), QPoint(429, 496)},
        {"a question at the bottom: above it", QRect(440, 600, 400, 180), QPoint(429, 424)},
        {"a tall question at the left: to its right", QRect(0, 30, 500, 770), QPoint(516, 334)},
        {"a tall question at the right: to its left", QRect(700, 30, 580, 770), QPoint(264, 334)},
        {"a question over the whole screen: at the top", QRect(0, 30, 1280, 770), QPoint(429, 30)},
    };
    for (const auto& row : rows) {
        const QPoint at = WindowFit::besideArea(box, row.avoid, room);
        EXPECT_EQ(at, row.at) << row.what;
        if (row.avoid != room) {
            EXPECT_TRUE(room.contains(QRect(at, box))) << row.what;
            EXPECT_FALSE(QRect(at, box).intersects(row.avoid)) << row.what;
        }
    }
}

}
