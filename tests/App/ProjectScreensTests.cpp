/*
 * Checks how OneProject turns a page description into a screen and what that screen's canvas
 * holds. Each test builds a description with page(), hands it to createView and inspects the
 * BasicView it returns, the root control of its canvas, and controls found below that root by
 * controlAt's identifier paths. The project keeps every screen it registers, so lookups by UUID,
 * identifier and index all answer from one list in creation order, and loadTemplate empties that
 * list. The checks cover sizes by project type, the page templates and their controls, the root
 * class each menu type builds, and the failures that make no screen.
 */
#include "App/OneProject.h"
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/iOSFlipView.h"
#include "Canvas/iOSSimpleView.h"
#include "Canvas/iOSToolBar.h"
#include "Platform/Log.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"
#include "support/IntegerValue.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the smallest description createView reads: Identifier, Type, a Name of "Name" and an
// integer Orientation of 0. A UUID goes in only when one is passed, so callers that leave it out
// test the screen making its own.
QVariantMap page(const QString& identifier, const QString& type = "SimpleView", const QString& uuid = QString())
{
    QVariantMap description{{"Identifier", identifier}, {"Type", type}, {"Name", "Name"}, {"Orientation", integer(0)}};
    // isNull, not isEmpty: an empty but non-null string still adds a "UUID" key with no text.
    if (!uuid.isNull())
        description.insert("UUID", uuid);
    return description;
}

QVariantMap pageTemplate(const QString& fileName)
{
    // A missing file or content that is not a map gives an empty map through value_or and toMap,
    // which the caller asserts against instead of crashing.
    return PropertyList::read(ResourceLocator::shared().pathForResource(fileName)).value_or(QVariant()).toMap();
}

// Follows identifiers from the root: "A/B" is B among A's children; "#n" is a flip view's page n.
iOSView* controlAt(iOSView* root, const QString& path)
{
    // Each '/'-separated step moves one level down from the control found so far.
    iOSView* control = root;
    for (const QString& step : path.split('/')) {
        // A step that found nothing ends the walk with null rather than going on from a null
        // control.
        if (!control)
            return nullptr;
        if (step.startsWith('#')) {
            auto* flip = dynamic_cast<iOSFlipView*>(control);
            // "#1" gives index 1, so "FlipView/#1/InfosCustomView" takes FlipView, then its second
            // subview, then InfosCustomView under it. A '#' step on a control that is not a flip
            // view, or an index past its subviews, gives null.
            const size_t index = step.mid(1).toUInt();
            control = flip && index < flip->subViews().size() ? flip->subViews()[index].get() : nullptr;
        } else {
            control = control->viewWithIdentifier(step);
        }
    }
    return control;
}

} // namespace

TEST(ProjectScreens, NewsPageIsAPhoneScreenBuiltFromItsTemplate)
{
    OneProject project;
    // Both passes register into the same project, which is why two screens are counted after the
    // loop.
    for (const bool tabletKey : {false, true}) {
        QVariantMap description = page("PageNews", "SimpleView", "UUID-PageNews_1");
        if (tabletKey)
            description.insert("Device", integer(1)); // the size follows the project, not this key
        BasicView* screen = project.createView(description);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->type(), "SimpleView");
        EXPECT_EQ(screen->name(), "Name");
        EXPECT_EQ(screen->identifier(), "PageNews");
        EXPECT_EQ(screen->UUID(), "UUID-PageNews_1");

        auto* root = dynamic_cast<iOSSimpleView*>(screen->canvas()->rootItem());
        ASSERT_NE(root, nullptr);
        // A project of default type gives the phone size, whether or not the description carries
        // the "Device" key.
        EXPECT_EQ(root->frame(), QRectF(0, 0, 320, 480));
        EXPECT_EQ(root->identifier(), "PageNews");
        EXPECT_EQ(root->UUID(), "UUID-PageNews_1");
        EXPECT_TRUE(root->enableHeader());
        EXPECT_EQ(root->headerType(), 4);
        EXPECT_EQ(root->headerTitle(), "News");
        ASSERT_NE(root->viewWithIdentifier("ListNews"), nullptr);
        auto* toolBar = dynamic_cast<iOSToolBar*>(root->viewWithIdentifier("Toolbar"));
        ASSERT_NE(toolBar, nullptr);
        EXPECT_EQ(toolBar->nbOfToolBarItems(), 3);
    }
    EXPECT_EQ(project.basicViews().size(), 2);

    // A tablet project's screens are 768 x 1024 whatever the description says.
    OneProject tablet;
    // Type 1 makes this a tablet project.
    tablet.setType(1);
    BasicView* screen = tablet.createView(page("PageNews"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->canvas()->rootItem()->frame(), QRectF(0, 0, 768, 1024));
    // The root is expected at 768 wide while the canvas width stays 320.
    EXPECT_EQ(screen->canvas()->canvasWidth(), 320);
}

// A page is registered when asked for and made at its first use: found by
// UUID and identifier, and numbered, before that; the same screen after it.
TEST(ProjectScreens, APageIsMadeAtItsFirstUseAndFoundBeforeIt)
{
    OneProject project;
    BasicView* first = project.createView(page("PageNews", "SimpleView", "UUID-PageNews_1"));
    BasicView* second = project.createView(page("PageNews", "SimpleView", "UUID-PageNews_2"));
    BasicView* menu = project.createView(page("PageTabBar", "TabBarView", "UUID-TabBar"));
    ASSERT_TRUE(first && second && menu);
    // An unknown type returns null and is not registered: the identifier lookup below still finds
    // only the two news screens.
    EXPECT_EQ(project.createView(page("PageNews", "NoSuchView")), nullptr);
    for (BasicView* screen : {first, second, menu})
        EXPECT_FALSE(screen->isMade());

    // These lookups answer from what the screens were registered with, without making them.
    EXPECT_EQ(project.basicViewForUUID("UUID-PageNews_2"), second);
    EXPECT_EQ(project.viewForIdentifier("PageTabBar"), menu);
    EXPECT_EQ(project.viewsWithIdentifier("PageNews"), QList<BasicView*>({first, second}));
    EXPECT_EQ(menu->type(), "TabBarView");
    EXPECT_EQ(menu->name(), "Name");
    for (BasicView* screen : {first, second, menu})
        EXPECT_FALSE(screen->isMade()) << "looked up, not made";

    // The first use makes it, with what it was registered under.
    auto* root = dynamic_cast<iOSSimpleView*>(project.viewWithUUID("UUID-PageNews_2"));
    // viewWithUUID gives the root control and makes only the screen with that UUID, so the first
    // news screen stays unmade.
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(second->isMade());
    EXPECT_FALSE(first->isMade());
    EXPECT_EQ(root->UUID(), "UUID-PageNews_2");
    EXPECT_EQ(root->identifier(), "PageNews");
    EXPECT_EQ(root->headerTitle(), "News");
    EXPECT_NE(root->viewWithIdentifier("ListNews"), nullptr);
    EXPECT_EQ(second->UUID(), "UUID-PageNews_2");
    EXPECT_EQ(second->type(), "SimpleView");
    // The canvas takes the Name from the description, "Name" here.
    EXPECT_EQ(second->canvas()->name(), "Name");
    EXPECT_EQ(project.viewsWithIdentifier("PageNews"), QList<BasicView*>({first, second}));
    // The tab bar's root, reached through its canvas, carries the UUID it was registered with.
    EXPECT_EQ(menu->canvas()->rootItem()->UUID(), "UUID-TabBar");
    EXPECT_EQ(menu->type(), "TabBarView");
}

TEST(ProjectScreens, EveryPageTemplateBuildsAllItsControls)
{
    // Each template parses, names its page and makes a control of every item:
    // a misspelt "Type" would be dropped silently.
    OneProject project;
    // Each identifier must map to a template file whose own "Identifier" matches it.
    const QStringList identifiers = {
        "PageMenuButtons", "PageMenuList", "PageMenuMetro", "PageBrowser", "PageContactFull", "PageFavorites",
        "PageFacebookAlbums", "PageFacebookFeed", "PageFacebookEvents", "PageFacebookEventDetail", "PageInfos",
        "PageITunes", "PageMap", "PageMapLocation", "PageNews", "PageNewsDetail", "PagePostDetail", "PagePhotos",
        "PagePhotosSets", "PagePhotosSets_2", "PagePodcasts", "PagePodcastsAudio", "PagePodcastsVideo",
        "PagePOIList", "PagePOIListDetail", "PagePOIMap", "PageQuickLinks", "PageShareRate", "PageSoundCloud",
        "PageTwitter", "PageTwitter_2", "PageTwitterDetail", "PageVideos", "PageVideosDetail", "PageWeather",
        "PageWordpressSearch", "PageGenericGrid", "PageGenericList", "PageGenericListWithHeader",
        "PageCatalogRecordRecipe", "PageCatalogRecordStore", "PageStoreCart", "PageStoreListWithHeader",
        "PageStoreProduct", "PageStoreProductFullscreen", "PageStoreProductHalfPage", "PageStoreUserInfos",
        "PageStoreLocation", "PageStore_Tablet",
    };
    for (const QString& identifier : identifiers) {
        SCOPED_TRACE(identifier.toStdString());
        // An empty name means the identifier has no template in the project's table.
        const QString fileName = OneProject::pageTemplateForIdentifier(identifier);
        ASSERT_FALSE(fileName.isEmpty());
        const QVariantMap content = pageTemplate(fileName);
        ASSERT_FALSE(content.isEmpty()) << fileName.toStdString();
        EXPECT_EQ(content.value("Identifier"), QVariant(identifier));

        // Any line logged while the screen is made counts as a failure, such as an item whose type
        // is not known.
        LogCapture log;
        // page() is called without a UUID here, so the screen has to make one.
        BasicView* screen = project.createView(page(identifier));
        ASSERT_NE(screen, nullptr);
        const iOSView* root = screen->canvas()->rootItem();
        EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->identifier(), identifier);
        // No "UUID" in the description: the screen makes one, and the template gives it to the root.
        EXPECT_FALSE(screen->UUID().isEmpty());
        EXPECT_EQ(root->UUID(), screen->UUID());
        // One canvas item per entry in the template's "Items": a template with five entries must
        // give five items.
        EXPECT_EQ(screen->canvas()->numberOfItems(), content.value("Items").toList().size());
    }
}

TEST(ProjectScreens, PreviewScreensFindTheirControls)
{
    // The controls the preview screens look up, by page.
    const std::pair<const char*, QStringList> rows[] = {
        {"PageGenericList", {"ListGeneric"}},
        {"PageGenericListWithHeader", {"ListGeneric", "HeaderSlider"}},
        {"PageGenericGrid", {"GridView"}},
        {"PageNewsDetail", {"WebContent", "Toolbar"}},
        {"PagePostDetail", {"WebContent"}},
        {"PageWordpressSearch", {"ListNews"}},
        {"PagePodcasts", {"ListPodcasts"}},
        {"PageTwitter", {"ListTwitter"}},
        {"PageTwitter_2",
         {"ListTwitter", "TwitterHeader/View_1/TwitterUserBadge", "TwitterHeader/View_1/TwitterUserBanner",
          "TwitterHeader/View_1/TwitterUserAccount", "TwitterHeader/View_1/TwitterUserDescription",
          "TwitterTab/View_2/Label_Tweets", "TwitterTab/View_3/Label_Followers", "TwitterTab/View_4/Label_Following"}},
        {"PagePhotosSets", {"ListSets"}},
        {"PagePhotosSets_2", {"GridView"}},
        {"PagePhotos", {"PhotosViewer"}},
        {"PageSoundCloud", {"SoundCloudList", "ScrollableSegment"}},
        {"PageITunes", {"iTunesList", "ScrollableSegment"}},
        {"PageMapLocation", {"MapView"}},
        {"PagePOIList", {"ListNews"}},
        {"PagePOIListDetail", {"WebContent", "Toolbar"}},
        {"PagePOIMap", {"MapView", "ListNews"}},
        {"PageWeather",
         {"ListDays", "WeatherTemperature", "WeatherIcon", "WeatherCity", "WeatherCountry", "ButtonUnit",
          "ScreenHeader", "InfosDescription"}},
        {"PageContactFull", {"Layout"}},
        {"PageQuickLinks", {"ListNews", "ScreenHeader"}},
        {"PageInfos", {"ScreenHeader", "InfosDescription"}},
        {"PageShareRate",
         {"ScrollView/CustomView/IconImage", "ScrollView/CustomView/LabelAppName", "ScrollView/CustomView/LabelVersion",
          "ScrollView/CustomView/LabelCopyright"}},
        {"PageBrowser", {"WebView", "Toolbar"}},
        {"PageFacebookFeed", {"FacebookFeed"}},
        {"PageFacebookEvents", {"ListEvents"}},
        {"PageMenuButtons", {"MenuButtons"}},
        {"PageMenuList", {"MenuList"}},
        {"PageStoreListWithHeader", {"CustomHeader/ImageHeader", "CustomHeader/CategoryLabel", "ListGeneric"}},
        {"PageStore_Tablet", {"ListGeneric"}},
        {"PageStoreProduct",
         {"Layout/Image", "Layout/Title", "Layout/SubTitle", "Price", "SizeSegment", "ButtonOrder"}},
        {"PageStoreProductFullscreen", {"Image", "Title", "SubTitle", "Price", "ButtonOrder"}},
        {"PageStoreProductHalfPage", {"Image", "Title", "SubTitle", "Price", "ButtonOrder"}},
        {"PageStoreUserInfos", {"FlipView/#1/InfosCustomView/InfosScrollView/ScrollCustomView/ListService"}},
        {"PageStoreLocation", {"Toolbar"}},
        {"PageCatalogRecordRecipe", {"Toolbar"}},
        {"PageCatalogRecordStore", {"Toolbar"}},
    };
    OneProject project;
    // Every page is made in one project, and each listed path is walked from that page's root with
    // controlAt.
    for (const auto& [identifier, paths] : rows) {
        BasicView* screen = project.createView(page(identifier));
        ASSERT_NE(screen, nullptr) << identifier;
        for (const QString& path : paths)
            EXPECT_NE(controlAt(screen->canvas()->rootItem(), path), nullptr) << identifier << ": " << path.toStdString();
    }
}

TEST(ProjectScreens, MenuAndSplashPagesBuildTheirRoots)
{
    // Each screen type paired with the class its root control is expected to be.
    const std::pair<const char*, const char*> rows[] = {
        {"TabBarView", "iOSTabBar"},          {"SideBarView", "iOSSideBar"},
        {"SideBarAnimatedView", "iOSSideBarAnimated"}, {"MenuFrostedView", "iOSMenuFrosted"},
        {"MenuListView", "iOSSimpleView"},    {"ButtonsMenuView", "iOSSimpleView"},
        {"MenuMetroView", "iOSSimpleView"},   {"SplashScreen", "iOSSplashScreen"},
    };
    OneProject project;
    for (const auto& [type, rootClass] : rows) {
        SCOPED_TRACE(type);
        // Identifiers without a page template: what the root builds is all there is.
        BasicView* screen = project.createView(page("PageMenu_" + QString(type), type));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->type(), type);
        ASSERT_NE(screen->canvas()->rootItem(), nullptr);
        // The class by its mangled name ("9iOSTabBar").
        const iOSView& root = *screen->canvas()->rootItem();
        // The root's dynamic type is read through the reference, so a subclass's name is compared,
        // not iOSView's.
        EXPECT_EQ(QByteArray(typeid(root).name()), QByteArray::number(qstrlen(rootClass)) + rootClass);
    }
    // The menu page with a template: a buttons-menu root with its buttons.
    BasicView* buttons = project.createView(page("PageMenuButtons", "ButtonsMenuView", "UUID-MenuButtons"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_NE(buttons->canvas()->rootItem()->viewWithIdentifier("MenuButtons"), nullptr);
    // No name: the screen takes its type's.
    QVariantMap unnamed = page("PageTabBar", "TabBarView", "UUID-TabBar");
    unnamed.remove("Name");
    // With "Name" removed, the screen takes its type as its name.
    EXPECT_EQ(project.createView(unnamed)->name(), "TabBarView");
}

TEST(ProjectScreens, UnknownTypeMakesNoScreen)
{
    OneProject project;
    LogCapture log;
    // A type with no screen class and an empty type are refused alike.
    EXPECT_EQ(project.createView(page("PageNews", "ContentView")), nullptr);
    EXPECT_EQ(project.createView(page("PageNews", "")), nullptr);
    // Each refusal logs exactly one line and registers nothing.
    EXPECT_EQ(log.lines(), QStringList({"unknown view type", "unknown view type"}));
    EXPECT_TRUE(project.basicViews().isEmpty());
}

TEST(ProjectScreens, LookupsAndMissingTemplates)
{
    OneProject project;
    // Not in the table: an empty screen of the right size.
    BasicView* podcasts = project.createView(page("PagePodcastsDetail", "SimpleView", "UUID-A"));
    // PagePodcastsDetail has no template, yet a screen is still made, with no items on its canvas.
    ASSERT_NE(podcasts, nullptr);
    EXPECT_EQ(podcasts->canvas()->numberOfItems(), 0);
    // This screen shares UUID-A with the podcasts screen, so the UUID lookup below returns the one
    // registered first.
    BasicView* second = project.createView(page("PageNews", "SimpleView", "UUID-A"));
    BasicView* third = project.createView(page("PageNews", "SimpleView", "UUID-B"));

    EXPECT_EQ(project.basicViewForUUID("UUID-A"), podcasts);
    EXPECT_EQ(project.viewWithUUID("UUID-B"), third->canvas()->rootItem());
    EXPECT_EQ(project.viewWithUUID("UUID-C"), nullptr);
    // viewForIdentifier returns the first screen with that identifier, and viewWithIdentifier
    // returns that screen's root control.
    EXPECT_EQ(project.viewForIdentifier("PageNews"), second);
    EXPECT_EQ(project.viewWithIdentifier("PageNews"), second->canvas()->rootItem());
    EXPECT_EQ(project.viewsWithIdentifier("PageNews"), QList<BasicView*>({second, third}));
    // Indexes follow creation order: 0 is podcasts, 1 the first news screen, 2 the second; -1 and
    // 3 fall outside and give null.
    EXPECT_EQ(project.viewAtIndex(2), third);
    EXPECT_EQ(project.viewAtIndex(-1), nullptr);
    EXPECT_EQ(project.viewAtIndex(3), nullptr);

    // A blank screen makes its own UUID and gives it to its root.
    BasicView* blank = project.createSimpleView();
    // A blank screen and its canvas are both named "New Screen".
    EXPECT_EQ(blank->name(), "New Screen");
    EXPECT_EQ(blank->canvas()->name(), "New Screen");
    EXPECT_FALSE(blank->UUID().isEmpty());
    EXPECT_EQ(blank->canvas()->rootItem()->UUID(), blank->UUID());

    LogCapture log;
    // A template file that cannot be found still gives an empty screen, and the missing name is
    // logged once.
    BasicView* missing = project.createScreenWithName("ScreenNowhere.xml");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(log.lines(), QStringList({"File ScreenNowhere.xml not found"}));
    EXPECT_EQ(missing->canvas()->numberOfItems(), 0);
    // Five screens: podcasts, the two news screens, the blank one and the one with the missing
    // file.
    EXPECT_EQ(project.basicViews().size(), 5);

    // Loading a template removes every screen.
    QTemporaryDir folder;
    // A folder holding only a Settings list with type 1 is enough for loadTemplate to succeed.
    ASSERT_TRUE(PropertyList::write(QVariantMap{{"type", integer(1)}}, folder.filePath("Settings")));
    ASSERT_TRUE(project.loadTemplate(folder.path()));
    EXPECT_TRUE(project.basicViews().isEmpty());
    // The project takes its type from the loaded Settings.
    EXPECT_EQ(project.type(), 1);
}
