/*
 * Tests how MyGenericView::createView turns a page identifier into a page in the current project.
 * Numbered identifiers get "UUID-<identifier>_<n>" with the lowest free n, and the call returns
 * that UUID. Fixed pages return an empty string and are made under a UUID the caller already
 * knows. The OpenProject fixture supplies project and pageUUIDs(). PlainScreen gives MyGenericView
 * one page, so that its refresh, error overlay, settings and theme can be checked on the root
 * iOSSimpleView found by viewForPageUUID.
 */
#include "ScreenFixture.h"

#include "App/OneModule.h"
#include "Canvas/Canvas.h"
#include "Canvas/OverlayAlertView.h"
#include "Canvas/iOSSimpleView.h"
#include "Modules/MyGenericView.h"
#include "support/IntegerValue.h"

namespace {

// The smallest concrete screen: one page of the identifier it is given.
class PlainScreen : public MyGenericView {
public:
    // setPageMain runs in the constructor so that pageMain() names a real page before any refresh.
    // Each PlainScreen therefore adds one page to whichever project is current.
    explicit PlainScreen(const QString& pageIdentifier) { setPageMain(createView(pageIdentifier)); }
};

using GenericView = OpenProject;

TEST_F(GenericView, NumberedPagesTakeTheFirstFreeNumberOfTheirIdentifier)
{
    // In the fixture's empty project each identifier starts at 1, and the count is kept per
    // identifier: a list page does not raise the number of a news detail page.
    EXPECT_EQ(MyGenericView::createView("PageGenericList"), "UUID-PageGenericList_1");
    EXPECT_EQ(MyGenericView::createView("PageNewsDetail"), "UUID-PageNewsDetail_1");

    // Pages 1 and 3 of a kind: the gap is filled first, then the count goes on.
    OneProject other;
    // From here on, createView reads and writes other rather than the fixture's project.
    CanvasProject::setProject(&other);
    for (const char* uuid : {"UUID-PageGenericList_1", "UUID-PageGenericList_3"})
        other.createView({{"Type", "SimpleView"}, {"UUID", uuid}, {"Identifier", "PageGenericList"}});
    // With _1 and _3 taken, the search from 1 stops at the gap, 2. The next call finds 1, 2 and 3
    // taken and goes on to 4.
    EXPECT_EQ(MyGenericView::createView("PageGenericList"), "UUID-PageGenericList_2");
    EXPECT_EQ(MyGenericView::createView("PageGenericList"), "UUID-PageGenericList_4");
    // The two hand-made pages plus the two created ones.
    ASSERT_EQ(other.basicViews().size(), 4);
    // The numbered page is an ordinary screen laid out from its page template.
    iOSView* root = other.viewWithUUID("UUID-PageGenericList_2");
    ASSERT_TRUE(dynamic_cast<iOSSimpleView*>(root));
    EXPECT_EQ(root->identifier(), "PageGenericList");
    // The page template brings its children, so the list control is found under the root by
    // identifier.
    EXPECT_TRUE(root->viewWithIdentifier("ListGeneric"));
}

TEST_F(GenericView, FixedPagesAreMadeUnderTheirUUIDWhichTheCallerKnows)
{
    for (const char* identifier : {"SplashScreen", "PageTabBar_iPad", "PageMenuMetro"}) {
        SCOPED_TRACE(identifier);
        // Each call returns an empty string even though a page is made, as the UUID list below
        // shows.
        EXPECT_EQ(MyGenericView::createView(identifier), QString());
    }
    // A fixed page asked for twice is made twice; lookups find the first.
    EXPECT_EQ(MyGenericView::createView("PageTabBar_iPad"), QString());
    // The UUIDs are not the identifiers with a prefix: the tab bar and metro menu drop "Page"
    // while the splash screen keeps its name. The duplicate tab bar is made under the same UUID.
    EXPECT_EQ(pageUUIDs(), QStringList({"UUID-SplashScreen", "UUID-TabBar_iPad", "UUID-MenuMetro", "UUID-TabBar_iPad"}));
    // viewWithUUID gives the canvas root of the second basic view, which is the first tab bar page
    // made, so duplicates are searched in creation order.
    EXPECT_EQ(project.viewWithUUID("UUID-TabBar_iPad"), project.basicViews()[1]->canvas()->rootItem());

    // A tablet page outside the table is numbered and says no device.
    const auto store = OneModule::pageDescription("PageStore_Tablet", {}, OneModule::FixedPages::Screen);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->contains("Device"));
    // It counts from 1 because no PageStore_Tablet page exists yet.
    EXPECT_EQ(store->value("UUID"), QVariant("UUID-PageStore_Tablet_1"));
}

TEST_F(GenericView, AnimatedSideBarIsFixedForModulesButNumberedForScreens)
{
    // For a screen the animated side bar is numbered like any other page.
    EXPECT_EQ(MyGenericView::createView("PageSideBarAnimated"), "UUID-PageSideBarAnimated_1");
    const auto screenPage = OneModule::pageDescription("PageSideBarAnimated", {}, OneModule::FixedPages::Screen);
    EXPECT_EQ(screenPage->value("Type"), QVariant("SimpleView"));

    OneModule module;
    // The module's table maps the same identifier to the fixed UUID-SideBarAnimated, so the call
    // returns an empty string.
    EXPECT_EQ(module.createView("PageSideBarAnimated"), QString());
    // Both pages exist side by side, in creation order.
    EXPECT_EQ(pageUUIDs(), QStringList({"UUID-PageSideBarAnimated_1", "UUID-SideBarAnimated"}));
}

TEST_F(GenericView, NoIdentifierMakesNoPage)
{
    // An empty identifier returns empty and adds nothing to the project, and a UUID with no page
    // gives null.
    EXPECT_EQ(MyGenericView::createView(QString()), QString());
    EXPECT_TRUE(project.basicViews().isEmpty());
    EXPECT_EQ(MyGenericView::viewForPageUUID("UUID-Nothing"), nullptr);
}

TEST_F(GenericView, MessageOverThePageStaysUntilTheNextRefresh)
{
    PlainScreen screen("PageGenericList");
    auto* root = dynamic_cast<iOSSimpleView*>(MyGenericView::viewForPageUUID(screen.pageMain()));
    ASSERT_TRUE(root);

    screen.refreshWithError("Your Internet connection appears to be offline.");
    ASSERT_TRUE(root->alertOverlayView());
    EXPECT_EQ(root->alertOverlayView()->message(), "Your Internet connection appears to be offline.");
    // The overlay is checked as shown on the page's view, not merely created.
    EXPECT_TRUE(root->alertOverlayView()->isVisibleTo(root->view()));

    screen.refresh();
    // refresh removes the overlay rather than hiding it.
    EXPECT_FALSE(root->alertOverlayView());

    // A screen whose page is gone does nothing at all.
    screen.setPageMain("UUID-Gone");
    screen.refreshWithError("text");
    screen.applyTheme({{"NavigationBarColor", "FF0000"}});
    screen.refresh();
    // The overlay is still absent, so none of the three calls reached the old root.
    EXPECT_FALSE(root->alertOverlayView());
}

TEST_F(GenericView, BaseKeepsNoSettingsAndGivesThePageTheTheme)
{
    PlainScreen screen("PageGenericList");
    auto* root = dynamic_cast<iOSSimpleView*>(MyGenericView::viewForPageUUID(screen.pageMain()));
    ASSERT_TRUE(root);
    const QVariantMap before = root->settings();
    // The base screen neither stores nor forwards settings, so the page keeps what it had.
    screen.setSettings({{"HeaderTitle", "Changed"}, {"BackgroundColor", "000000"}});
    EXPECT_EQ(root->settings(), before);
    EXPECT_TRUE(screen.settings().isEmpty());

    screen.applyTheme({{"NavigationBarType", integer(1)}, {"NavigationBarColor", "C0392B"}});
    // NavigationBarType sets the header type, and the NavigationBarColor hex text becomes the
    // header tint colour.
    EXPECT_EQ(root->headerType(), 1);
    EXPECT_EQ(root->headerTintColor(), QColor(0xC0, 0x39, 0x2B));
}

}
