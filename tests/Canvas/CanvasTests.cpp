/*
 * Checks how a Canvas turns a page dictionary into a root control, makes child controls from item
 * dictionaries, places children under containers by type, and writes the page back out. Each test
 * first calls createRootItem, because the canvas makes and saves nothing without a root. Items are
 * then added through addNewItem, addSubItem, addTabBarItem or the root's addItem. The tests check
 * the controls made, their frames, which widget each view is parented to, and the map savedCanvas
 * returns.
 */
#include "Canvas/Canvas.h"
#include "Canvas/CanvasView.h"
#include "Canvas/iOSFlipView.h"
#include "Canvas/iOSToolBar.h"
#include "Canvas/iOSToolBarItem.h"
#include "Lists/iOSLayoutTable.h"
#include "Lists/iOSTableCellStd.h"
#include "Lists/iOSTableView.h"
#include "Menus/iOSTabBar.h"
#include "Menus/iOSTabBarItem.h"
#include "Widgets/iOSTextField.h"
#include "WidgetItemFixture.h"

#include <gtest/gtest.h>

namespace {

// Takes the parent by value, so the caller's map is left alone; the copy gets "Items" set to the
// given children, which lets tests nest item dictionaries inline.
QVariantMap withItems(QVariantMap parent, const QVariantList& children)
{
    parent.insert("Items", children);
    return parent;
}

// Builds a page dictionary at the origin; the default 320 x 480 is the canvas design size the
// other tests expect.
QVariantMap canvasPage(const QString& type, qint64 w = 320, qint64 h = 480)
{
    return item(type, 0, 0, w, h);
}

} // namespace

// Only page types make a root: the menu pages ButtonsMenuView, MenuListView and MenuMetroView fall
// back to a SimpleView root, and type matching is case-sensitive, so "simpleview", a control type
// or an empty type gives no root.
TEST(Canvas, RootTypes)
{
    struct Row {
        const char* pageType;
        const char* rootType; // nullptr: no root
        int rootChildren;     // the generated menu item, when it makes one
    };
    const Row rows[] = {
        {"SimpleView", "SimpleView", 0},
        {"ContentView", "ContentView", 0},
        {"TabBarView", "TabBarView", 0},
        {"SideBarView", "SideBarView", 0},
        {"SideBarAnimatedView", "SideBarAnimatedView", 0},
        {"MenuFrostedView", "MenuFrostedView", 1},
        {"ButtonsMenuView", "SimpleView", 0},
        {"MenuListView", "SimpleView", 0},
        {"MenuMetroView", "SimpleView", 0},
        {"SplashScreen", "SplashScreen", 0},
        {"Label", nullptr, 0},
        {"simpleview", nullptr, 0},
        {"", nullptr, 0},
    };
    // A fresh canvas per row keeps the rows apart; its 768 x 1024 frame deliberately differs from
    // the page size.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pageType);
        Canvas canvas(QRectF(10, 20, 768, 1024));
        canvas.createRootItem(canvasPage(row.pageType));
        // With no root, addNewItem returns null, counts nothing and savedCanvas is an empty map,
        // so every item needs a root first.
        if (!row.rootType) {
            EXPECT_EQ(canvas.rootItem(), nullptr);
            EXPECT_EQ(canvas.addNewItem(item("Label")), nullptr);
            EXPECT_EQ(canvas.numberOfItems(), 0);
            EXPECT_TRUE(canvas.savedCanvas().isEmpty());
            continue;
        }
        ASSERT_NE(canvas.rootItem(), nullptr);
        EXPECT_EQ(canvas.rootItem()->type(), row.rootType);
        // The root's view must be the first subview of the canvas view for the page to show.
        EXPECT_EQ(canvas.view()->subviews().value(0), canvas.rootView());
        EXPECT_EQ(canvas.numberOfItems(), row.rootChildren);
        // Only MenuFrostedView adds a child: a generated menu item with identifier "MenuFrosted",
        // header title "Menu" and width 260.
        if (row.rootChildren) {
            const QVariantMap menu = canvas.itemAtIndex(0)->dictionary();
            EXPECT_EQ(menu.value("Type"), QVariant("MenuFrostedView"));
            EXPECT_EQ(menu.value("Identifier"), QVariant("MenuFrosted"));
            EXPECT_EQ(menu.value("HeaderTitle"), QVariant("Menu"));
            EXPECT_EQ(menu.value("FrameSizeWidth"), integer(260));
        }
    }
}

TEST(Canvas, CanvasViewIsTheDesignSizeWhateverTheFrame)
{
    Canvas canvas(QRectF(10, 20, 768, 1024));
    // The frame's origin (10, 20) is kept but its size is replaced by the 320 x 480 design size;
    // an out-of-range index, negative included, gives null rather than failing.
    EXPECT_EQ(canvas.view()->frame(), QRectF(10, 20, 320, 480));
    EXPECT_EQ(canvas.view()->autoresizingMask(), 33);
    EXPECT_EQ(canvas.canvasWidth(), 320);
    EXPECT_EQ(canvas.canvasHeight(), 480);
    EXPECT_EQ(canvas.itemAtIndex(0), nullptr);
    EXPECT_EQ(canvas.itemAtIndex(-1), nullptr);
}

// Maps an item type to the type of the control the factory makes; names mostly match, but
// GenericGridView gives GridGenericView and MenuFrosted gives MenuFrostedView, and NavigationBar
// makes nothing here.
TEST(Canvas, FactoryTable)
{
    struct Row {
        const char* itemType;
        const char* controlType; // nullptr: nothing made
    };
    const Row rows[] = {
        {"CustomView", "CustomView"}, {"FlipView", "FlipView"}, {"FormView", "FormView"},
        {"LayoutTable", "LayoutTable"}, {"ImageView", "ImageView"}, {"MapView", "MapView"},
        {"OpenGLView", "OpenGLView"}, {"PhotosViewer", "PhotosViewer"}, {"WebView", "WebView"},
        {"RichText", "RichText"}, {"ListPlain", "ListPlain"}, {"TextView", "TextView"},
        {"Activity", "Activity"}, {"Button", "Button"}, {"ButtonImage", "ButtonImage"},
        {"ButtonCustom", "ButtonCustom"}, {"ButtonFlat", "ButtonFlat"}, {"ButtonFullWidth", "ButtonFullWidth"},
        {"ButtonContact", "ButtonContact"}, {"ButtonLarge", "ButtonLarge"}, {"ButtonStandard", "ButtonStandard"},
        {"Label", "Label"}, {"Progress", "Progress"}, {"SearchBar", "SearchBar"},
        {"ScrollView", "ScrollView"}, {"ScrollableSegment", "ScrollableSegment"},
        {"SegmentedControl", "SegmentedControl"}, {"Slider", "Slider"}, {"Switch", "Switch"},
        {"TextField", "TextField"}, {"Toolbar", "Toolbar"}, {"Footer", "Footer"},
        {"ListGeneric", "ListGeneric"}, {"GridView", "GridView"}, {"GenericGridView", "GridGenericView"},
        {"ListFeedGeneric", "ListFeedGeneric"}, {"MenuButtons", "MenuButtons"}, {"MenuList", "MenuList"},
        {"FacebookFeed", "FacebookFeed"}, {"UserBadge", "UserBadge"}, {"ScreenHeader", "ScreenHeader"},
        {"TweetView", "TweetView"}, {"WebContent", "WebContent"},
        {"NavigationBar", nullptr},
        // Through the class-name rule.
        {"ProgressBar", "ProgressBar"}, {"BlurredView", "BlurredView"}, {"TweetBar", "TweetBar"},
        {"HeaderSlider", "HeaderSlider"}, {"ContentView", "ContentView"}, {"MenuButton", "MenuButton"},
        {"TabBarItem", "TabBarItem"}, {"MenuFrosted", "MenuFrostedView"}, {"GridGenericView", "GridGenericView"},
        // The class-name rule is exact: no class answers these.
        {"ToolbarItem", nullptr}, {"label", nullptr}, {"SideBarMenu", nullptr}, {"Unknown", nullptr},
        {"", nullptr},
    };
    // One root serves every row because viewWithItem hands the control back through a unique_ptr
    // instead of adding it to the canvas.
    Canvas canvas;
    canvas.createRootItem(canvasPage("SimpleView"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.itemType);
        QVariantMap dictionary = item(row.itemType);
        std::unique_ptr<iOSView> control = canvas.viewWithItem(dictionary);
        if (!row.controlType) {
            EXPECT_EQ(control, nullptr);
            continue;
        }
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->type(), row.controlType);
    }
}

TEST(Canvas, FactorySpecialCases)
{
    Canvas canvas(QRectF(0, 0, 768, 1024));
    canvas.createRootItem(canvasPage("SimpleView", 768, 1024));

    // A text field is given style 1 whatever its item says.
    auto* field = dynamic_cast<iOSTextField*>(canvas.addNewItem(withItems(item("TextField"), {})));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->style(), 1);

    // A plain table is as wide as the canvas, and the item itself is changed.
    QVariantMap table = item("ListPlain", 0, 0, 768, 300);
    auto* tableView = dynamic_cast<iOSTableView*>(canvas.addNewItem(table));
    ASSERT_NE(tableView, nullptr);
    EXPECT_EQ(table.value("FrameSizeWidth"), integer(320));
    EXPECT_EQ(tableView->frame().width(), 320);
    // With no CellRowHeight in the item, rows get the 44 height.
    EXPECT_EQ(tableView->cellRowHeight(), 44);

    // ... also inside a container's items.
    QVariantMap custom = withItems(item("CustomView", 0, 0, 768, 500), {item("ListPlain", 0, 0, 768, 100)});
    canvas.addNewItem(custom);
    // The width rewrite reaches a ListPlain nested in a container's Items list as well.
    EXPECT_EQ(custom.value("Items").toList().value(0).toMap().value("FrameSizeWidth"), integer(320));

    // A navigation bar among the page's items adds nothing.
    const qsizetype before = canvas.numberOfItems();
    EXPECT_EQ(canvas.addNewItem(item("NavigationBar")), nullptr);
    EXPECT_EQ(canvas.numberOfItems(), before);
}

TEST(Canvas, ContainerRules)
{
    Canvas canvas;
    canvas.createRootItem(canvasPage("SimpleView"));

    // 1. Plain table: standard cells become rows of the table's width and row height; anything else adds no row.
    QVariantMap tableItem = withItems(item("ListPlain", 0, 0, 200, 300),
                                      {QVariantMap{{"Type", "ListCellStd"}, {"text", "One"}},
                                       item("Label"),
                                       QVariantMap{{"Type", "ListCellStd"}, {"text", "Two"}}});
    // Sets the row height the cells take; the 200 width in the item is overridden to 320 for the
    // cells as well.
    tableItem.insert("CellRowHeight", integer(60));
    auto* table = dynamic_cast<iOSTableView*>(canvas.addNewItem(tableItem));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->items().size(), 2);
    auto* cell = dynamic_cast<iOSTableCellStd*>(table->items()[1]);
    ASSERT_NE(cell, nullptr);
    // The second standard cell (the Label in between adds no row) keeps an original frame at y 0
    // but is shown at y = 1 × 60.
    EXPECT_EQ(cell->originalFrame(), QRectF(0, 0, 320, 60));
    EXPECT_EQ(cell->frame(), QRectF(0, 60, 320, 60)); // stacked under the first row
    EXPECT_EQ(cell->dictionary().value("text"), QVariant("Two"));
    // The rows are the table's items, so the saved page keeps them.
    const QVariantList savedRows = canvas.savedCanvas().value("Items").toList().constLast().toMap().value("Items").toList();
    ASSERT_EQ(savedRows.size(), 2);
    EXPECT_EQ(savedRows[0].toMap().value("Type"), QVariant("ListCellStd"));
    EXPECT_EQ(savedRows[0].toMap().value("text"), QVariant("One"));
    // The saved row carries the 320 width written back into it.
    EXPECT_EQ(savedRows[1].toMap().value("FrameSizeWidth"), integer(320));

    // 2. Tool bar items are the bar's children; other children are dropped.
    auto* toolBar = dynamic_cast<iOSToolBar*>(canvas.addNewItem(
        withItems(item("Toolbar"), {QVariantMap{{"Type", "ToolbarItem"}, {"Title", "Edit"}}, item("Label")})));
    ASSERT_NE(toolBar, nullptr);
    // The Label beside the ToolbarItem is dropped, and the one tool bar item keeps a pointer back
    // to its bar.
    ASSERT_EQ(toolBar->nbOfToolBarItems(), 1);
    EXPECT_EQ(toolBar->toolBarItemAtIndex(0)->dictionary().value("Title"), QVariant("Edit"));
    EXPECT_EQ(toolBar->toolBarItemAtIndex(0)->toolBar(), toolBar);

    // 3. A footer takes standard buttons and labels only, and not their children.
    iOSView* footer = canvas.addNewItem(withItems(
        item("Footer"), {item("ButtonStandard"), item("Button"), withItems(item("Label"), {item("Label")})}));
    ASSERT_NE(footer, nullptr);
    // Of the three children only ButtonStandard and Label pass; a plain Button is dropped, and the
    // label's own child Label is not built.
    ASSERT_EQ(footer->items().size(), 2);
    EXPECT_EQ(footer->items()[0]->type(), "ButtonStandard");
    EXPECT_EQ(footer->items()[1]->type(), "Label");
    EXPECT_TRUE(footer->items()[1]->items().isEmpty());
    EXPECT_EQ(footer->items()[1]->view()->parentWidget(), footer->view());

    // 4. Custom and scroll views hold their children, recursively; a tool bar
    // item there makes nothing (no class has the name "iOSToolbarItem").
    iOSView* custom = canvas.addNewItem(withItems(
        item("CustomView"),
        {withItems(item("ScrollView"), {item("Label")}), QVariantMap{{"Type", "ToolbarItem"}}, item("Switch")}));
    ASSERT_NE(custom, nullptr);
    // The ToolbarItem child makes no control, leaving two items; the nested Label's widget is
    // parented to the scroll view's widget, not the custom view's.
    ASSERT_EQ(custom->items().size(), 2);
    EXPECT_EQ(custom->items()[0]->type(), "ScrollView");
    EXPECT_EQ(custom->items()[0]->items().value(0)->type(), "Label");
    EXPECT_EQ(custom->items()[0]->items()[0]->view()->parentWidget(), custom->items()[0]->view());
    EXPECT_EQ(custom->items()[1]->type(), "Switch");

    // 6. A layout table stacks its children from currentY.
    auto* layout = dynamic_cast<iOSLayoutTable*>(canvas.addNewItem(
        withItems(item("LayoutTable", 0, 0, 320, 400), {item("Label", 5, 77, 100, 40), item("Switch", 5, 9, 100, 60)})));
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->items().size(), 2);
    EXPECT_EQ(layout->items()[0]->frame().y(), 0);
    EXPECT_EQ(layout->items()[1]->frame().y(), 40);
    EXPECT_EQ(layout->items()[1]->frame().x(), 5);
    EXPECT_EQ(layout->currentY(), 100);

    // 7. A tab item under a control that takes no tabs is dropped (a custom
    // view, by rule 4, would make it a child control).
    iOSView* labelWithTab = canvas.addNewItem(withItems(item("Label"), {QVariantMap{{"Type", "TabBarItem"}}}));
    // The result is used without a null check, since a Label always makes a control here.
    EXPECT_TRUE(labelWithTab->items().isEmpty());

    // 8. Anything under a control that is no container is dropped.
    iOSView* label = canvas.addNewItem(withItems(item("Label"), {item("Label")}));
    EXPECT_TRUE(label->items().isEmpty());

    // Seven items so far: table, tool bar, footer, custom view, layout table and the two labels.
    EXPECT_EQ(canvas.numberOfItems(), 7);
    // In contrast to the label, a TabBarItem under a custom view becomes a TabBarItem child
    // control.
    EXPECT_EQ(canvas.addNewItem(withItems(item("CustomView"), {QVariantMap{{"Type", "TabBarItem"}}}))->items().value(0)->type(),
              "TabBarItem");
}

TEST(Canvas, TabItemsGoToTheTabBarRoot)
{
    Canvas canvas;
    QVariantMap tabPage = canvasPage("TabBarView");
    // The page's UUID is carried to the root control.
    tabPage.insert("UUID", "UUID-TabBar");
    canvas.createRootItem(tabPage);
    auto* tabBar = dynamic_cast<iOSTabBar*>(canvas.rootItem());
    ASSERT_NE(tabBar, nullptr);
    EXPECT_EQ(tabBar->UUID(), "UUID-TabBar");
    QVariantList tabs;
    for (int i = 0; i < 12; ++i)
        tabs.append(QVariantMap{{"Type", "TabBarItem"}, {"Title", QString::number(i)}});
    // The tab rule gives the bar empty tabs, eleven at most.
    for (const QVariant& tab : tabs) {
        QVariantMap child = tab.toMap();
        // Tabs go to the bar, not to the canvas item list, which is why numberOfItems stays 0
        // after twelve calls.
        canvas.addSubItem(child, tabBar);
    }
    ASSERT_EQ(tabBar->tabs().size(), 11u);
    EXPECT_EQ(tabBar->tabs()[0]->type(), "TabBarItem");
    EXPECT_FALSE(tabBar->tabs()[0]->dictionary().contains("Title"));
    EXPECT_EQ(canvas.numberOfItems(), 0);

    Canvas other;
    other.createRootItem(canvasPage("TabBarView"));
    // addTabBarItem takes ownership of a new tab and gives it to the root tab bar, one tab per
    // call.
    other.addTabBarItem(std::make_unique<iOSTabBarItem>());
    EXPECT_EQ(dynamic_cast<iOSTabBar*>(other.rootItem())->tabs().size(), 1u);
}

TEST(Canvas, FlipViewPagesAreWrappedInCustomViews)
{
    Canvas canvas;
    canvas.createRootItem(canvasPage("SimpleView"));
    QVariantMap first = item("Label", 10, 20, 200, 50);
    first.insert("AutoresizingMask", integer(2));
    first.insert("Title", "first");
    QVariantMap second = item("Unknown", 0, 0, 100, 100); // makes an empty page
    QVariantMap third = {{"Type", "Switch"}};            // no frame keys: the page is at 0
    auto* flip = dynamic_cast<iOSFlipView*>(
        canvas.addNewItem(withItems(item("FlipView", 30, 40, 300, 200), {first, second, third})));
    ASSERT_NE(flip, nullptr);
    // The flip view is placed at 0, 0 whatever origin its item gives, keeping only the 300 x 200
    // size.
    EXPECT_EQ(flip->frame(), QRectF(0, 0, 300, 200));
    // Every child, even one whose type makes no control, becomes a page in subViews rather than an
    // item, and no page is current until the first flip.
    ASSERT_EQ(flip->subViews().size(), 3u);
    EXPECT_TRUE(flip->items().isEmpty());
    EXPECT_EQ(flip->currentIndex(), -1);

    iOSView* page0 = flip->subViews()[0].get();
    EXPECT_EQ(page0->type(), "CustomView");
    // The wrapping custom view takes the child's frame as its original frame, and the child
    // becomes its only item.
    EXPECT_EQ(page0->originalFrame(), QRectF(10, 20, 200, 50));
    EXPECT_EQ(page0->autoresizingMask(), 55); // the flip view's, not the child's
    ASSERT_EQ(page0->items().size(), 1);
    EXPECT_EQ(page0->items()[0]->dictionary().value("Title"), QVariant("first"));
    EXPECT_EQ(page0->items()[0]->view()->parentWidget(), page0->view());
    EXPECT_TRUE(flip->subViews()[1]->items().isEmpty());
    // The Switch has no frame keys, so its page's original frame is the empty rectangle.
    EXPECT_EQ(flip->subViews()[2]->originalFrame(), QRectF());

    // Flipping sizes the page to the flip view's full bounds and parents its view to the flip
    // view.
    flip->flipToViewAtIndex(0);
    EXPECT_EQ(page0->frame(), QRectF(0, 0, 300, 200));
    EXPECT_EQ(page0->view()->parentWidget(), flip->view());
    flip->flipToViewAtIndex(1);
    flip->flipToViewAtIndex(1);
    // A repeated flip to the same index and an out-of-range index 7 both leave index 1 current.
    flip->flipToViewAtIndex(7);
    EXPECT_EQ(flip->currentIndex(), 1);
    // The page left behind is detached, so only the current page's view sits under the flip view.
    EXPECT_EQ(page0->view()->parentWidget(), nullptr);
    EXPECT_EQ(flip->view()->subviews(), QList<View*>{flip->subViews()[1]->view()});

    // Its own dictionary: the current frame and nothing of the base's but the identifier.
    const QVariantMap written = flip->dictionary();
    const QVariantMap expected = {{"Type", "FlipView"}, {"FrameOriginX", integer(0)}, {"FrameOriginY", integer(0)},
                                  {"FrameSizeWidth", integer(300)}, {"FrameSizeHeight", integer(200)}};
    // Only these five keys: no Items, Hidden or other base keys are written.
    EXPECT_EQ(written, expected);
}

TEST(Canvas, CanvasItemsAreTheRootsOwnChildren)
{
    Canvas canvas;
    canvas.createRootItem(canvasPage("SimpleView"));
    iOSView* label = canvas.addNewItem(item("Label"));
    // canvasItems is the root's own item list object, so an item added straight to the root
    // through addItem counts as a canvas item.
    EXPECT_EQ(&canvas.canvasItems(), &canvas.rootItem()->items());
    auto extra = std::make_unique<iOSView>();
    // The extra view is initialised before the root takes ownership of it.
    extra->init();
    iOSView* extraPointer = extra.get();
    canvas.rootItem()->addItem(std::move(extra));
    EXPECT_EQ(canvas.numberOfItems(), 2);
    EXPECT_EQ(canvas.itemAtIndex(1), extraPointer);

    canvas.deleteItem(label, canvas.rootItem());
    EXPECT_EQ(canvas.numberOfItems(), 1);
    // After deleting the label the root view has no subviews, although the extra item is still
    // counted.
    EXPECT_EQ(canvas.rootView()->subviews().size(), 0);
}

TEST(Canvas, SavedCanvasGivesThePageBack)
{
    Canvas canvas;
    canvas.setName("Home");
    canvas.setOrientation(1);
    QVariantMap screen = canvasPage("SimpleView");
    screen.insert("UUID", "UUID-Home");
    screen.insert("EnableHeader", true);
    screen.insert("HeaderTitle", "Home");
    screen.insert("AutoresizingMask", integer(55));
    canvas.createRootItem(screen);

    // Items written as the controls write them: every base key present.
    auto full = [](QVariantMap dictionary) {
        // Hidden and Items are filled only when absent, so values set later, such as the label's
        // Hidden true, win.
        dictionary.insert("Hidden", dictionary.value("Hidden", false));
        dictionary.insert("Items", dictionary.value("Items", QVariantList()));
        return dictionary;
    };
    QVariantMap label = full(item("Label", 20, 30, 280, 21));
    label.insert("Title", "Hello");
    label.insert("TextColor", "FF0000");
    label.insert("AutoresizingMask", integer(2));
    label.insert("Identifier", "title");
    label.insert("iOSMask", integer(0));
    label.insert("FontSize", integer(11));
    label.insert("FontBold", integer(0));
    label.insert("Alignment", integer(0));
    label.insert("NbLines", integer(1));
    label.insert("Hidden", true);
    QVariantMap custom = full(item("CustomView", 0, 60, 320, 200));
    custom.insert("AutoresizingMask", integer(18));
    custom.insert("BackgroundColor", "00FF00");
    QVariantMap button = full(item("Button", 10, 10, 100, 44));
    button.insert("AutoresizingMask", integer(0));
    button.insert("Style", integer(2));
    button.insert("Title", "Go");
    button.insert("Tag", integer(7));
    // The system button reads no hidden flag and writes its default white text colour.
    button.insert("TextColor", "FFFFFF");
    custom.insert("Items", QVariantList{button});
    const QVariantList items = {label, custom};
    // Items are added in order; the saved list must later equal these maps key for key.
    for (const QVariant& entry : items)
        canvas.addNewItem(entry.toMap());

    // The active header's bar model comes first among the children; the
    // canvas skips it when the page is built again.
    const QVariantMap saved = canvas.savedCanvas();
    QVariantList savedItems = saved.value("Items").toList();
    ASSERT_FALSE(savedItems.isEmpty());
    // EnableHeader true puts a NavigationBar entry first; removing it should leave exactly the
    // added items.
    EXPECT_EQ(savedItems.takeFirst().toMap().value("Type"), QVariant("NavigationBar"));
    EXPECT_EQ(savedItems, items);
    EXPECT_EQ(saved.value("Name"), QVariant("Home"));
    EXPECT_EQ(saved.value("Orientation"), integer(1));
    EXPECT_EQ(saved.value("UUID"), QVariant("UUID-Home"));
    EXPECT_EQ(saved.value("HeaderTitle"), QVariant("Home"));
    EXPECT_EQ(saved.value("AutoresizingMask"), integer(55));
    // Page keys come from the page dictionary, so the saved page has no Hidden key.
    EXPECT_FALSE(saved.contains("Hidden"));

    // Without a name, no "Name".
    Canvas unnamed;
    unnamed.createRootItem(canvasPage("SimpleView"));
    EXPECT_FALSE(unnamed.savedCanvas().contains("Name"));
    // A canvas never given an orientation writes 0.
    EXPECT_EQ(unnamed.savedCanvas().value("Orientation"), integer(0));
}
