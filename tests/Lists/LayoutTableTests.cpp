/*
 * Checks that a layout table stacks its children top to bottom by their declared heights. It also
 * checks that the table paints its background over its whole frame without writing the colour
 * back. A screen can replace the shown controls through removeAllLayoutItems and addLayoutItem,
 * while the canvas's own items stay listed and saved. The helpers build control dictionaries and
 * put a table at y 20 on a 320 x 480 root view.
 */
#include "Canvas/Canvas.h"
#include "Canvas/CanvasClasses.h"
#include "Canvas/CanvasView.h"
#include "Lists/iOSLayoutTable.h"
#include "Lists/iOSLayoutTableView.h"
#include "support/IntegerValue.h"

#include <gtest/gtest.h>

namespace {

// Frame dictionary for a control: x is always 0 and the width always 320, and each number goes
// through integer() before it is stored.
QVariantMap control(const QString& type, qint64 y, qint64 h)
{
    return {{"Type", type}, {"FrameOriginX", integer(0)}, {"FrameOriginY", integer(y)},
            {"FrameSizeWidth", integer(320)}, {"FrameSizeHeight", integer(h)}};
}

// A page whose layout table holds labels of the given heights.
iOSLayoutTable* tableOnPage(Canvas& canvas, const QVariantList& children, QVariantMap extra = {})
{
    // The root view is created first, and addNewItem then adds the table to the canvas.
    canvas.createRootItem(control("SimpleView", 0, 480));
    QVariantMap table = control("LayoutTable", 20, 400);
    // Keys in extra replace the table's own, since QVariantMap::insert of a map overwrites equal
    // keys; Items is inserted last and so always wins.
    table.insert(extra);
    table.insert("Items", children);
    // Null when addNewItem made something other than an iOSLayoutTable; the callers assert on it.
    return dynamic_cast<iOSLayoutTable*>(canvas.addNewItem(table));
}

} // namespace

TEST(LayoutTable, ChildrenStackByTheirDeclaredHeights)
{
    Canvas canvas;
    QVariantMap third = control("Label", 300, 100); // its own y is not where it goes
    QVariantMap noHeight = control("Label", 0, 0);
    // With no FrameSizeHeight this label adds no height. The first label takes y 0 and ends at 44,
    // the second starts and ends at 44, and the third starts at 44 whatever its own y. That gives
    // currentY 44 + 0 + 100 = 144.
    noHeight.remove("FrameSizeHeight");
    iOSLayoutTable* table = tableOnPage(canvas, {control("Label", 0, 44), noHeight, third});
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->items().size(), 3);
    const double ys[] = {0, 44, 44};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table->items()[i]->frame().y(), ys[i]) << i;
        EXPECT_EQ(table->items()[i]->view()->parentWidget(), table->view()) << i;
    }
    EXPECT_EQ(table->currentY(), 144);
    EXPECT_EQ(table->type(), "LayoutTable");
}

TEST(LayoutTable, BackgroundFillsTheBoundsAndIsNotWrittenBack)
{
    struct Case {
        const char* name;
        QVariantMap item;
        QColor pixel;
    };
    const Case cases[] = {
        {"red", {{"BackgroundColor", "FF0000"}, {"AutoresizingMask", integer(18)}}, Qt::red},
        {"none", {}, Qt::transparent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap item = control("LayoutTable", 0, 100);
        item.insert(c.item);
        // Made from the class registry alone, with no canvas or page around it.
        auto made = canvasClasses().create("iOSLayoutTable", item);
        auto* table = dynamic_cast<iOSLayoutTable*>(made.get());
        ASSERT_NE(table, nullptr);
        const QImage image = table->view()->snapshot().pixels();
        EXPECT_EQ(image.pixelColor(10, 10), c.pixel);
        EXPECT_EQ(image.pixelColor(310, 90), c.pixel);
        const QVariantMap saved = table->dictionary();
        // In the none case both sides read a missing AutoresizingMask, and toInt gives 0 for each.
        EXPECT_FALSE(saved.contains("BackgroundColor"));
        EXPECT_EQ(saved.value("AutoresizingMask").toInt(), c.item.value("AutoresizingMask").toInt());
        EXPECT_EQ(saved.value("FrameSizeHeight").toInt(), 100);
    }
}

TEST(LayoutTable, AScreenEmptiesItAndAddsItsOwnControls)
{
    Canvas canvas;
    iOSLayoutTable* table = tableOnPage(canvas, {control("Label", 0, 44), control("Label", 0, 60)});
    ASSERT_NE(table, nullptr);
    // Removal takes the views off the table but leaves currentY at 44 + 60 = 104 and both labels
    // in items().
    table->removeAllLayoutItems();
    EXPECT_TRUE(table->view()->subviews().isEmpty()) << "the canvas's children go too";
    EXPECT_EQ(table->currentY(), 104);

    // As the contact screen lists its links: first at y 8, then 66 further each.
    QList<iOSView*> added;
    // Each button keeps its own y rather than being stacked from currentY, so currentY stays 104
    // afterwards.
    for (qint64 y : {8, 74, 140}) {
        auto button = canvasClasses().create("iOSButtonContact", control("ButtonContact", y, 50));
        ASSERT_NE(button, nullptr);
        added.append(button.get());
        table->addLayoutItem(std::move(button));
    }
    table->refresh();
    EXPECT_EQ(table->currentY(), 104);
    ASSERT_EQ(table->view()->subviews().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(added[i]->frame().y(), 8 + 66 * i);
        EXPECT_EQ(table->view()->subviews()[i], added[i]->view()) << "in order, the last on top";
    }

    // Refreshed again: only the new controls show.
    table->removeAllLayoutItems();
    auto again = canvasClasses().create("iOSButtonContact", control("ButtonContact", 8, 50));
    View* againView = again->view();
    table->addLayoutItem(std::move(again));
    EXPECT_EQ(table->view()->subviews(), QList<View*>{againView});
    // The canvas's children stay the table's items, and are written back.
    EXPECT_EQ(table->items().size(), 2);
    EXPECT_EQ(table->dictionary().value("Items").toList().size(), 2);
}
