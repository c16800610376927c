#include "Platform/ColorPopover.h"

#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

TEST(ColorPopover, OpensWithTheColourAndReportsChanges)
{
    QPushButton anchor;
    anchor.resize(24, 24);
    ColorPopover popover;
    QList<QColor> changes;
    int closed = 0;
    QObject::connect(&popover, &ColorPopover::colorChanged, [&](const QColor& c) { changes << c; });
    QObject::connect(&popover, &ColorPopover::closed, [&] { ++closed; });

    popover.showRelativeToWidget(&anchor, QColor(41, 128, 185));
    EXPECT_TRUE(popover.isVisible());
    EXPECT_EQ(popover.color(), QColor(41, 128, 185));
    EXPECT_TRUE(changes.isEmpty()); // opening is not a choice

    popover.setColor(QColor(231, 76, 60));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0], QColor(231, 76, 60));
    popover.hide();
    EXPECT_EQ(closed, 1);
}

// Escape and a click outside both close the popover; either way the next
// opening shows the whole picker, not an empty window.
TEST(ColorPopover, EscapeClosesItAndTheNextOpeningShowsThePicker)
{
    QPushButton anchor;
    anchor.resize(24, 24);
    ColorPopover popover;
    popover.showRelativeToWidget(&anchor, QColor(41, 128, 185));
    QApplication::processEvents();
    const QSize opened = popover.size();
    ASSERT_GT(opened.width(), 100);

    QColorDialog* picker = popover.findChild<QColorDialog*>();
    ASSERT_TRUE(picker);
    for (const char* way : {"escape", "escape again", "click outside"}) {
        SCOPED_TRACE(way);
        int closed = 0;
        const auto connection = QObject::connect(&popover, &ColorPopover::closed, [&] { ++closed; });
        if (QByteArray(way) == "click outside")
            popover.hide();
        else
            QTest::keyClick(picker, Qt::Key_Escape);
        EXPECT_FALSE(popover.isVisible());
        EXPECT_EQ(closed, 1);
        QObject::disconnect(connection);

        popover.showRelativeToWidget(&anchor, QColor(231, 76, 60));
        QApplication::processEvents();
        EXPECT_TRUE(popover.isVisible());
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(popover.size(), opened);
        EXPECT_EQ(popover.color(), QColor(231, 76, 60));
    }
}

// Wherever its well lies, the popover opens whole on the well's screen: below
// the well when there is room, above it when the screen ends first.
TEST(ColorPopover, OpensWholeOnTheScreenWhereverItsWellLies)
{
    QWidget window;
    QScreen* screen = window.screen();
    ASSERT_TRUE(screen);
    const QRect room = screen->availableGeometry();
    window.setGeometry(room);
    QPushButton anchor(&window);
    anchor.resize(24, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct {
        const char* where;
        QPoint at; // in the window
        bool below;
    } rows[] = {
        {"top left", QPoint(10, 10), true},
        {"low", QPoint(10, room.height() - 40), false},
        {"low at the right edge", QPoint(room.width() - 30, room.height() - 40), false},
        {"top at the right edge", QPoint(room.width() - 30, 10), true},
    };
    ColorPopover popover;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        anchor.move(row.at);
        popover.showRelativeToWidget(&anchor, QColor(41, 128, 185));
        QApplication::processEvents();
        const QRect shown = popover.frameGeometry();
        EXPECT_TRUE(room.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                                          << shown.height();
        const QRect well(anchor.mapToGlobal(QPoint(0, 0)), anchor.size());
        if (row.below)
            EXPECT_GT(shown.top(), well.bottom());
        else
            EXPECT_LT(shown.bottom(), well.top());
        popover.hide();
    }
}
