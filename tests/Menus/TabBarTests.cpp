#include "MenuFixture.h"
#include "Menus/iOSTabBar.h"
#include "Menus/iOSTabBarContentView.h"
#include "Menus/iOSTabBarItem.h"
#include "Menus/iOSTabBarItemButton.h"

#include <QMouseEvent>
#include <QApplication>

namespace {

QVariantMap tab(const QString& uuid, bool active = true)
{
    return {{"identifier", "ModuleNewsRSS"}, {"UUID", uuid}, {"Title", uuid}, {"Active", active}};
}

std::unique_ptr<iOSTabBar> makeBar(const QVariantMap& extra = {}, qint64 h = 480)
{
    QVariantMap root = pageRoot("TabBarView", 320, h);
    root.insert(extra);
    auto bar = std::make_unique<iOSTabBar>();
    bar->initWithDictionary(root);
    return bar;
}

QString hex(const QColor& colour)
{
    return colour.isValid() ? ColorExtensions::hexStringFromColor(colour) : QStringLiteral("none");
}

QStringList uuids(const iOSTabBar& bar)
{
    QStringList list;
    for (const auto& t : bar.tabs())
        list.append(t->moduleUUID());
    return list;
}

// The x of every tab button on the bar, in tab order; -1 for one not on it.
QList<int> placedX(const iOSTabBar& bar)
{
    QList<int> xs;
    for (const auto& t : bar.tabs())
        xs.append(t->button() && t->button()->parentWidget() == bar.view() ? int(t->button()->frame().x()) : -1);
    return xs;
}

QList<bool> sticky(const iOSTabBar& bar)
{
    QList<bool> list;
    for (const auto& t : bar.tabs())
        list.append(t->button() && t->button()->cell().sticky());
    return list;
}

QColor tabContentPixel(const iOSTabBar& bar, int x = 160, int y = 200)
{
    return bar.contentView()->snapshot().pixels().pixelColor(x, y);
}

const QColor placeholderWhite(Qt::white);

} // namespace

TEST(TabBar, ReadsAndWritesItsSettings)
{
    // A bare page root: no tabs, the flat style, the default colours.
    auto bar = makeBar({{"Identifier", "PageTabBar"}, {"UUID", "UUID-TabBar"}, {"Hidden", true}});
    QVariantMap d = bar->dictionary();
    EXPECT_EQ(bar->nbOfTabBarItems(), 0);
    EXPECT_EQ(d.value("Type"), "TabBarView");
    EXPECT_EQ(d.value("Identifier"), "PageTabBar");
    EXPECT_EQ(d.value("UUID"), "UUID-TabBar");
    EXPECT_EQ(d.value("tabs"), QVariantList());
    EXPECT_EQ(d.value("Items"), QVariantList());
    EXPECT_EQ(d.value("BarType").toInt(), 4);
    EXPECT_EQ(d.value("TintColor"), "FFFFFF");
    EXPECT_EQ(d.value("TextTintColor"), "929292");
    EXPECT_EQ(d.value("SelectedTintColor"), "007AFF");
    EXPECT_FALSE(d.contains("BackgroundImage"));
    EXPECT_EQ(d.value("FrameSizeWidth").toInt(), 320);
    EXPECT_EQ(d.value("FrameSizeHeight").toInt(), 480);
    EXPECT_EQ(d.value("AutoresizingMask").toInt(), 55);
    // The page's hidden flag is kept but never reaches the bar view.
    EXPECT_EQ(d.value("Hidden"), true);
    EXPECT_FALSE(bar->view()->hiddenFlag());
    EXPECT_EQ(bar->contentView()->frame(), QRectF(0, 0, 320, 431));

    // Tabs from the page root, each written with its unseen plain view.
    QVariantMap noActive{{"UUID", "u"}, {"identifier", "ModuleTwitter"}, {"Title", "t"},
                         {"Identifier", "ignored"}, {"Hidden", true}};
    bar = makeBar({{"tabs", QVariantList{tab("A"), noActive}}, {"BackgroundImage", "bar.png"}});
    d = bar->dictionary();
    const QVariantList tabs = d.value("tabs").toList();
    ASSERT_EQ(tabs.size(), 2);
    const QVariantMap second = tabs.at(1).toMap();
    EXPECT_EQ(second.value("Type"), "TabBarItem");
    EXPECT_EQ(second.value("Active"), false);
    EXPECT_EQ(second.value("UUID"), "u");
    EXPECT_EQ(second.value("identifier"), "ModuleTwitter");
    EXPECT_EQ(second.value("Title"), "t");
    EXPECT_EQ(second.value("Hidden"), false);
    EXPECT_FALSE(second.contains("Identifier"));
    EXPECT_EQ(second.value("AutoresizingMask").toInt(), 9);
    for (const char* key : {"FrameOriginX", "FrameOriginY", "FrameSizeWidth", "FrameSizeHeight"})
        EXPECT_EQ(second.value(key).toInt(), 0) << key;
    EXPECT_EQ(second.value("Items"), QVariantList());
    EXPECT_EQ(tabs.at(0).toMap().value("Active"), true);
    EXPECT_EQ(d.value("BackgroundImage"), "bar.png");
    EXPECT_EQ(bar->settings().value("tabs"), d.value("tabs"));
    EXPECT_FALSE(bar->settings().contains("Type"));

    // Settings round-trip into another bar.
    auto copy = makeBar();
    copy->setSettings(bar->settings());
    EXPECT_EQ(copy->settings(), bar->settings());

    // Absent settings: no tabs, the flat style, colours kept, no background name.
    bar->setBarTintColor(Qt::red);
    bar->setBarStyle(1);
    bar->setSettings({});
    EXPECT_EQ(bar->nbOfTabBarItems(), 0);
    EXPECT_EQ(bar->barStyle(), 4);
    EXPECT_EQ(hex(bar->barTintColor()), "FF0000");
    EXPECT_TRUE(bar->backgroundImageName().isNull());
}

TEST(TabBar, BarTypeFoldsButThemeStyleDoesNot)
{
    const struct {
        QVariant stored;
        int read;
    } rows[] = {{QVariant(), 4}, {integer(0), 4}, {integer(1), 1}, {integer(2), 4}, {integer(3), 4}, {integer(7), 4}, {"1", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored.toString().toStdString());
        QVariantMap settings;
        if (row.stored.isValid())
            settings.insert("BarType", row.stored);
        EXPECT_EQ(makeBar(settings)->barStyle(), row.read);
        auto bar = makeBar();
        bar->setSettings(settings);
        EXPECT_EQ(bar->barStyle(), row.read);
        EXPECT_EQ(bar->settings().value("BarType").toInt(), row.read);
    }
    // A theme's style stays as it is; its missing colours read black and the
    // selected colour is not the theme's.
    auto bar = makeBar({{"BackgroundImage", "old.png"}});
    bar->setTheme({{"TabBarStyle", integer(2)}, {"TabBarTintColor", "00FF00"}});
    EXPECT_EQ(bar->barStyle(), 2);
    EXPECT_EQ(hex(bar->barTintColor()), "00FF00");
    EXPECT_EQ(hex(bar->textTintColor()), "000000");
    EXPECT_EQ(hex(bar->selectedTintColor()), "007AFF");
    EXPECT_TRUE(bar->backgroundImageName().isNull());
}

TEST(TabBar, ColourReadingRules)
{
    // At construction a missing key takes the default and an unreadable text
    // leaves no colour; in settings a missing key keeps the colour held and
    // an unreadable one falls back to the default.
    const struct {
        QVariant text;
        const char* constructed;
        const char* fromSettings; // over a bar holding 123456
    } rows[] = {
        {QVariant(), "007AFF", "123456"},
        {"FF0000", "FF0000", "FF0000"},
        {"#00ff00", "00FF00", "00FF00"},
        {"zz", "none", "007AFF"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.toString().toStdString());
        QVariantMap settings;
        if (row.text.isValid())
            settings.insert("SelectedTintColor", row.text);
        auto constructed = makeBar(settings);
        EXPECT_EQ(hex(constructed->selectedTintColor()), row.constructed);
        EXPECT_EQ(constructed->settings().contains("SelectedTintColor"), QString(row.constructed) != "none");

        auto bar = makeBar();
        bar->setSelectedTintColor(QColor(0x12, 0x34, 0x56));
        bar->setSettings(settings);
        EXPECT_EQ(hex(bar->selectedTintColor()), row.fromSettings);
    }
}

TEST_F(MenuProject, TabsComeFromModulesFromPositionTwo)
{
    auto bar = makeBar();
    addModule("A", "News", true);
    addModule("B", "Off", false);
    addModule("C", "Photos", true);
    addModule("D", "Videos", true);
    addModule("E", "Off too", false);
    bar->setModules(*manager.modules());
    bar->refreshModules();
    EXPECT_EQ(uuids(*bar), QStringList({"A", "B", "C", "D", "E"}));
    EXPECT_EQ(bar->nbOfActiveTabBarItems(), 3);
    // Three slots of 320 / 3 = 106 points from the left edge; inactive tabs
    // take none and keep their indexes.
    EXPECT_EQ(placedX(*bar), QList<int>({0, -1, 106, 212, -1}));
    EXPECT_EQ(bar->tabBarItemAtIndex(2)->button()->frame(), QRectF(106, 432, 106, 44));
    EXPECT_EQ(bar->tabBarItemAtIndex(0)->button()->title(), "News");
    EXPECT_EQ(bar->tabBarItemAtIndex(0)->dictionary().value("identifier"), "ModuleNewsRSS");
    EXPECT_EQ(bar->selectedTab(), 0);
    EXPECT_EQ(sticky(*bar), QList<bool>({true, false, false, false, false}));
    EXPECT_EQ(bar->moreButton()->parentWidget(), nullptr);

    // Six active: four tabs and "More" share the five slots, all on the bar.
    addModule("F", "Six", true);
    addModule("G", "Seven", true);
    addModule("H", "Eight", true);
    bar->setModules(*manager.modules());
    bar->refreshModules();
    EXPECT_EQ(placedX(*bar), QList<int>({0, -1, 64, 128, -1, 192, -1, -1}));
    EXPECT_EQ(bar->moreButton()->parentWidget(), bar->view());
    EXPECT_EQ(bar->moreButton()->frame(), QRectF(256, 432, 64, 44));
    EXPECT_EQ(bar->moreButton()->title(), "More");
    EXPECT_FALSE(bar->moreButton()->hasAction());

    // The splash screen and the menu alone: no tabs, the selection kept.
    bar->selectTabBarAtIndex(2);
    manager.modules()->resize(2);
    bar->setModules(*manager.modules());
    bar->refreshModules();
    EXPECT_EQ(bar->nbOfTabBarItems(), 0);
    EXPECT_EQ(bar->selectedTab(), 2);
    EXPECT_EQ(bar->moreButton()->parentWidget(), nullptr);
}

TEST_F(MenuProject, ClickShowsTheModulesFirstPage)
{
    auto bar = makeBar();
    // Before any selection the page area holds the placeholder.
    EXPECT_EQ(tabContentPixel(*bar), placeholderWhite);
    addModule("A", "Off", false, Qt::red);
    addModule("B", "Blue", true, Qt::blue);
    addModule("C", "Green", true, Qt::green);
    bar->setModules(*manager.modules());
    bar->refreshModules();
    // Tab 0 is selected although its module is off: its page shows.
    EXPECT_EQ(bar->selectedTab(), 0);
    EXPECT_EQ(tabContentPixel(*bar), QColor(Qt::red));

    // A mouse click on a tab: exactly that one sticky, its page above the bar.
    iOSTabBarItemButton* green = bar->tabBarItemAtIndex(2)->button();
    const QPointF centre(32, 22);
    QMouseEvent press(QEvent::MouseButtonPress, centre, green->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(green, &press);
    EXPECT_TRUE(green->cell().isHighlighted());
    EXPECT_EQ(bar->selectedTab(), 0);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, green->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(green, &release);
    EXPECT_EQ(bar->selectedTab(), 2);
    EXPECT_EQ(sticky(*bar), QList<bool>({false, false, true}));
    EXPECT_EQ(tabContentPixel(*bar), QColor(Qt::green));

    // The selection survives a layout; the picture changes only on selection.
    bar->refresh();
    EXPECT_EQ(bar->selectedTab(), 2);
    EXPECT_EQ(sticky(*bar), QList<bool>({false, false, true}));
    bar->selectTabBarWithItem(bar->tabBarItemAtIndex(1));
    EXPECT_EQ(tabContentPixel(*bar), QColor(Qt::blue));
    // Indexes outside the list and a button of no tab change nothing.
    for (qint32 index : {-1, 3})
        bar->selectTabBarAtIndex(index);
    bar->clickTabBarItem(bar->moreButton());
    EXPECT_EQ(bar->selectedTab(), 1);
    EXPECT_EQ(tabContentPixel(*bar), QColor(Qt::blue));

    // No module, no page or no screen: the placeholder.
    addModule("NoPage", "No page", true);
    auto unknownScreen = std::make_shared<PageModule>("ModuleNewsRSS", "no-such-screen");
    unknownScreen->setUUID("NoScreen");
    manager.modules()->append(unknownScreen);
    QVariantMap settings = bar->settings();
    QVariantList tabs = settings.value("tabs").toList();
    for (const char* uuid : {"NoPage", "NoScreen", "NoModule"})
        tabs.append(tab(uuid));
    settings.insert("tabs", tabs);
    for (int index : {3, 4, 5}) {
        bar->setSettings(settings);
        EXPECT_EQ(tabContentPixel(*bar), QColor(Qt::red)) << index; // setSettings selects tab 0
        bar->selectTabBarAtIndex(index);
        EXPECT_EQ(tabContentPixel(*bar), placeholderWhite) << index;
    }
    // With no template manager at all, too.
    window.manager = nullptr;
    bar->selectTabBarAtIndex(0);
    EXPECT_EQ(tabContentPixel(*bar), placeholderWhite);
}

TEST(TabBar, EditingTheTabList)
{
    auto bar = makeBar({{"tabs", QVariantList{tab("A"), tab("B"), tab("C"), tab("D")}}});
    const struct {
        qint32 from, to;
        const char* order;
    } moves[] = {
        {1, 3, "A C B D"}, {3, 1, "A D B C"}, {0, 4, "B C D A"}, {2, 2, "A B C D"},
        {-1, 2, "A B C D"}, {4, 0, "A B C D"}, {0, 5, "A B C D"},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(std::to_string(move.from) + " to " + std::to_string(move.to));
        auto moved = makeBar({{"tabs", QVariantList{tab("A"), tab("B"), tab("C"), tab("D")}}});
        moved->moveTabBarItemAtIndex(move.from, move.to);
        EXPECT_EQ(uuids(*moved).join(' '), move.order);
    }

    // Removing stops at two tabs.
    bar->removeItemAtIndex(1);
    bar->removeItemAtIndex(0);
    EXPECT_EQ(uuids(*bar), QStringList({"C", "D"}));
    bar->removeItemAtIndex(0);
    bar->removeItem(bar->tabBarItemAtIndex(0));
    EXPECT_EQ(uuids(*bar), QStringList({"D"}));

    // Adding stops at eleven.
    for (int i = 0; i < 12; ++i) {
        auto added = std::make_unique<iOSTabBarItem>();
        added->initWithDictionary(tab(QString::number(i)));
        bar->addTabBarItem(std::move(added));
    }
    EXPECT_EQ(bar->nbOfTabBarItems(), 11);
    EXPECT_EQ(bar->tabBarItemAtIndex(10)->tabBar(), bar.get());
    // Every added tab is wired: a click on it selects it.
    bar->refresh();
    bar->tabBarItemAtIndex(3)->button()->performClick();
    EXPECT_EQ(bar->selectedTab(), 3);
}

TEST(TabBar, CanvasMadeTabWithoutButton)
{
    Canvas canvas;
    canvas.createRootItem(pageRoot("TabBarView"));
    auto* bar = dynamic_cast<iOSTabBar*>(canvas.rootItem());
    ASSERT_NE(bar, nullptr);
    QVariantMap child{{"Type", "TabBarItem"}, {"Title", "ignored"}, {"Active", true}};
    canvas.addSubItem(child, bar);
    ASSERT_EQ(bar->nbOfTabBarItems(), 1);
    iOSTabBarItem* made = bar->tabBarItemAtIndex(0);
    EXPECT_EQ(made->button(), nullptr);
    EXPECT_FALSE(made->active());
    // Nothing of it is laid out, selected or shown, and nothing crashes.
    made->setActive(true);
    bar->refresh();
    bar->selectTabBarAtIndex(0);
    bar->clickTabBarItem(nullptr);
    bar->updateMenu();
    EXPECT_EQ(bar->selectedTab(), 0);
    EXPECT_EQ(bar->dictionary().value("tabs").toList().value(0).toMap().value("Active"), true);
    EXPECT_EQ(bar->view()->subviews().size(), 1); // the content area alone
}
