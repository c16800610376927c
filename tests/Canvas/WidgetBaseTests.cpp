/*
 * Checks the behaviour shared by canvas widgets: which base keys are read and written back, how
 * the design frame is truncated and kept apart from the current frame, one-point moves, identifier
 * lookup, defaults, and how hiding and view lifetime work inside a superview. Widgets are made
 * through the canvasClasses() registry under "iOS" plus the item's Type.
 */
#include "Canvas/CanvasClasses.h"
#include "Canvas/iOSCustomView.h"
#include "Canvas/iOSView.h"
#include "Widgets/iOSLabel.h"
#include "support/IntegerValue.h"

#include <gtest/gtest.h>

namespace {

// The frame values stay doubles here, so tests can see how fractional values are read and written.
QVariantMap frameItem(const QString& type, double x, double y, double w, double h)
{
    return {{"Type", type}, {"FrameOriginX", x}, {"FrameOriginY", y}, {"FrameSizeWidth", w}, {"FrameSizeHeight", h}};
}

// "Label" is looked up as "iOSLabel", and the widget is returned as an owning pointer.
std::unique_ptr<iOSView> made(const QVariantMap& item)
{
    return canvasClasses().create("iOS" + item.value("Type").toString(), item);
}

} // namespace

TEST(WidgetBase, BaseKeysReadAndWrittenBack)
{
    struct Row {
        const char* name;
        QVariantMap extra;
        QVariantMap expectedKeys;   // written with these values
        QStringList absentKeys;     // not written
        bool viewHidden;
    };
    // Hidden is always written, as false when absent. An iOSMask of 0 is written back, but -1 is
    // not. An empty Identifier is still written, and the number 1 reads as Hidden true.
    const Row rows[] = {
        {"nothing given", {}, {{"Hidden", false}}, {"iOSMask", "Identifier", "UUID"}, false},
        {"hidden", {{"Hidden", true}}, {{"Hidden", true}}, {}, true},
        {"mask zero is kept", {{"iOSMask", integer(0)}}, {{"iOSMask", integer(0)}}, {}, false},
        {"mask minus one is the sentinel", {{"iOSMask", integer(-1)}}, {}, {"iOSMask"}, false},
        {"identifier", {{"Identifier", "Title"}}, {{"Identifier", "Title"}}, {}, false},
        {"empty identifier is still set", {{"Identifier", ""}}, {{"Identifier", ""}}, {}, false},
        {"boolean given as a number", {{"Hidden", integer(1)}}, {{"Hidden", true}}, {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QVariantMap item = frameItem("Label", 10, 20, 100, 30);
        item.insert(row.extra);
        auto label = made(item);
        ASSERT_TRUE(label);
        const QVariantMap written = label->dictionary();
        EXPECT_EQ(written.value("Type"), QVariant("Label"));
        for (auto it = row.expectedKeys.cbegin(); it != row.expectedKeys.cend(); ++it)
            EXPECT_EQ(written.value(it.key()), it.value()) << it.key().toStdString();
        for (const QString& key : row.absentKeys)
            EXPECT_FALSE(written.contains(key)) << key.toStdString();
        EXPECT_EQ(label->view()->hiddenFlag(), row.viewHidden);
    }
}

TEST(WidgetBase, DesignFrameIsWrittenTruncated)
{
    // The fractional values are truncated toward zero: 12.9 becomes 12, 100.7 becomes 100, and
    // -3.5 becomes -3.
    auto label = made(frameItem("Label", 12.9, 10, 100.7, -3.5));
    EXPECT_EQ(label->originalFrame(), QRectF(12, 10, 100, -3)); // read as 32-bit integers
    // The design frame can still hold fractions; only the written keys are truncated.
    label->setOriginalFrame(QRectF(12.9, 10, 100.7, -3.5));
    QVariantMap written = label->dictionary();
    EXPECT_EQ(written.value("FrameOriginX"), integer(12));
    EXPECT_EQ(written.value("FrameSizeWidth"), integer(100));
    EXPECT_EQ(written.value("FrameSizeHeight"), integer(-3));

    // The current frame moves; the design frame, which is written, stays.
    label->setFrame(QRectF(50, 60, 70, 80));
    // moveUp takes one off y, 60 to 59, on the current frame only.
    label->moveUp();
    EXPECT_EQ(label->frame(), QRectF(50, 59, 70, 80));
    written = label->dictionary();
    EXPECT_EQ(written.value("FrameOriginX"), integer(12));
    EXPECT_EQ(written.value("FrameOriginY"), integer(10));

    // setSize changes both, at the design origin.
    label->setSize(200, 44);
    // The origin keeps the 12.9 set earlier, and only the size changes.
    EXPECT_EQ(label->originalFrame(), QRectF(12.9, 10, 200, 44));
    EXPECT_EQ(label->frame(), label->originalFrame());
    EXPECT_EQ(label->dictionary().value("FrameSizeWidth"), integer(200));
}

TEST(WidgetBase, MovesShiftTheCurrentFrameByOnePoint)
{
    auto label = made(frameItem("Label", 0, 10, 50, 50));
    label->moveLeft();
    label->moveDown();
    label->moveDown();
    label->moveRight();
    label->moveRight();
    // One left and two right moves net +1 in x, and two down moves +2 in y. The design frame keeps
    // (0, 10).
    EXPECT_EQ(label->frame().topLeft(), QPointF(1, 12));
    EXPECT_EQ(label->originalFrame().topLeft(), QPointF(0, 10));
}

TEST(WidgetBase, ViewWithIdentifierLooksAtDirectChildrenOnly)
{
    iOSView root;
    root.init();
    auto child = made({{"Type", "CustomView"}, {"Identifier", "child"}});
    auto grandchild = made({{"Type", "Label"}, {"Identifier", "grandchild"}});
    // The child takes ownership of the grandchild and the root takes the child, so childPointer is
    // kept before the move.
    child->addItem(std::move(grandchild));
    iOSView* childPointer = child.get();
    root.addItem(std::move(child));
    EXPECT_EQ(root.viewWithIdentifier("child"), childPointer);
    // The root does not search below its direct children; the child itself finds the grandchild.
    EXPECT_EQ(root.viewWithIdentifier("grandchild"), nullptr);
    EXPECT_NE(childPointer->viewWithIdentifier("grandchild"), nullptr);
}

TEST(WidgetBase, PlainModelAndViewDefaults)
{
    iOSView model;
    // Before init() the model has no view, so frame() is empty.
    EXPECT_EQ(model.frame(), QRectF()); // no view yet
    model.init();
    // The model's default mask, 9, differs from the view's default of 31, and iOSMask defaults to
    // -1, the value that is not written.
    EXPECT_EQ(model.autoresizingMask(), 9);
    EXPECT_EQ(model.iOSMask(), -1);
    iOSViewView view(QRectF(1, 2, 3, 4));
    EXPECT_EQ(view.autoresizingMask(), 31);
    EXPECT_TRUE(view.isFlipped());
    EXPECT_EQ(view.originalFrame(), QRectF(1, 2, 3, 4));
    // setFrame moves the view but leaves its original frame unchanged.
    view.setFrame(QRectF(5, 6, 7, 8));
    EXPECT_EQ(view.originalFrame(), QRectF(1, 2, 3, 4));
    // The plain view's default frame is 100 x 100 at the location, and a custom view's is 256 x
    // 256.
    EXPECT_EQ(QRectF(100, 50, 100, 100), iOSView::defaultFrameWithLocation({100, 50}));
    EXPECT_EQ(QRectF(100, 50, 256, 256), iOSCustomView::defaultFrameWithLocation({100, 50}));
}

TEST(WidgetBase, HiddenControlStaysHiddenInItsSuperview)
{
    View parent(QRectF(0, 0, 320, 480));
    auto hidden = made({{"Type", "Label"}, {"Hidden", true}});
    auto shown = made({{"Type", "Label"}});
    parent.addSubview(hidden->view());
    parent.addSubview(shown->view());
    // A widget made hidden stays hidden after it is added to a parent, and setHidden(false) shows
    // it.
    EXPECT_TRUE(hidden->view()->isHidden());
    EXPECT_FALSE(shown->view()->isHidden());
    hidden->setHidden(false);
    EXPECT_FALSE(hidden->view()->isHidden());
    // A view without a superview never becomes a window of its own.
    auto alone = made({{"Type", "Label"}});
    alone->setHidden(false);
    EXPECT_FALSE(alone->view()->isVisible());
}

TEST(WidgetBase, ControlOutlivesItsViewWhenTheSuperviewGoesFirst)
{
    // The parent view is destroyed before the widget. Afterward the widget's view reads null and
    // its frame empty, and refresh() must cope with having no view.
    auto parentView = std::make_unique<View>(QRectF(0, 0, 320, 480));
    auto label = made({{"Type", "Label"}});
    parentView->addSubview(label->view());
    parentView.reset();
    EXPECT_EQ(label->view(), nullptr);
    EXPECT_EQ(label->frame(), QRectF());
    label->refresh(); // nothing to do, and no crash
}
