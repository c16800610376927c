#include "Platform/ColorPopover.h"

#include <QPushButton>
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
