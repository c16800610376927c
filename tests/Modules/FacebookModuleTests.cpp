/*
 * Tests the Facebook module: how FilterType chooses the shown page and the placeholder rows, how
 * an error text is drawn over the events page, how view settings and the page id survive saving
 * and reopening in a fresh project, and how lastPathComponent reduces a typed address to an id.
 * The fixture creates modules by identifier and reads pages, controls and alert texts by page
 * UUID.
 */
#include "ModuleFixture.h"

#include "Feeds/DataManagerKeys.h"
#include "Modules/ModuleFacebook.h"
#include "Widgets/iOSFacebookFeed.h"
#include "support/IntegerValue.h"

namespace {

using FacebookModule = ModuleFixture;

TEST_F(FacebookModule, FilterChoosesThePageAndThePlaceholderRows)
{
    auto facebook = module<ModuleFacebook>({}, "ModuleFacebook");
    ASSERT_TRUE(facebook);
    // One module creates five pages, the feed with two of them, yet reports a single page.
    EXPECT_EQ(pageUUIDs(), QStringList({"UUID-PageFacebookFeed_1", "UUID-PageFacebookFeed_2", "UUID-PageFacebookEvents_1",
                                        "UUID-PageFacebookEventDetail_1", "UUID-PageFacebookAlbums_1"}));
    EXPECT_EQ(facebook->settings().value("FilterType"), integer(0));
    EXPECT_EQ(facebook->settings().value("PageFacebookEventDetail"), QVariant("UUID-PageFacebookEventDetail_1"));
    EXPECT_EQ(facebook->numberOfPages(), 1);

    struct Row {
        qint32 filter;
        const char* page;
        qint64 rows;
        const char* rowTitle;
    };
    // A null row title means an empty map is expected for every index. Filter 5 gives the same
    // feed page as filter 0, but no rows.
    const Row rows[] = {
        {0, "UUID-PageFacebookFeed_2", 10, "C'est un feed"},
        {1, "UUID-PageFacebookEvents_1", 10, "C'est un event"},
        {2, "UUID-PageFacebookAlbums_1", 0, nullptr},
        {5, "UUID-PageFacebookFeed_2", 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.filter);
        facebook->setFilterType(row.filter);
        // The page does not depend on the index: 0, 1 and 7 all give the filter's page.
        for (qint32 index : {0, 1, 7})
            EXPECT_EQ(facebook->pageAtIndex(index), row.page);
        EXPECT_EQ(facebook->pageMain(), row.page);
        EXPECT_EQ(facebook->numberOfSourceItems(), row.rows);
        // Index 9 is the last of ten rows and 42 lies past them, yet all give the same placeholder
        // row.
        for (qint32 index : {0, 9, 42})
            EXPECT_EQ(facebook->itemSourceAtIndex(index),
                      (row.rowTitle ? QVariantMap{{DataManagerItemTitle, row.rowTitle}} : QVariantMap()));
        // Saving moves nothing.
        EXPECT_EQ(facebook->settings().value("FilterType"), integer(row.filter));
        EXPECT_EQ(facebook->pageMain(), row.page);
    }
}

TEST_F(FacebookModule, ErrorTextIsDrawnOverTheEventsPage)
{
    auto facebook = module<ModuleFacebook>({{"FilterType", integer(1)}}, "ModuleFacebook");
    // With filter 1 the error is drawn on the events page only; an empty text clears it.
    facebook->refreshWithError("The page cannot be reached.");
    EXPECT_EQ(alert(facebook->pageEvents()), "The page cannot be reached.");
    EXPECT_EQ(alert(facebook->pageFeed()), QString());
    facebook->refreshWithError(QString());
    EXPECT_EQ(alert(facebook->pageEvents()), QString());
}

TEST_F(FacebookModule, ShownPageSettingsSurviveSaveAndReopen)
{
    const QVariantMap view{{"HeaderTitle", "Our page"}, {"FacebookFeedSettings", QVariantMap{{"DataManagerValue", "acme"}}}};
    // AccountName keeps the whole typed address, while PageID is reduced to its last component.
    auto facebook = module<ModuleFacebook>({{"AccountName", "https://www.facebook.com/acme/"},
                                            {"PageID", "https://www.facebook.com/acme/"},
                                            {"FacebookViewSettings", view},
                                            {"Extra", "kept"}},
                                           "ModuleFacebook");
    EXPECT_EQ(facebook->accountName(), "https://www.facebook.com/acme/");
    // An id read from the file can only name a page.
    EXPECT_EQ(facebook->pageID(), "acme");
    const QString shown = facebook->pageAtIndex(0);
    EXPECT_EQ(dynamic_cast<iOSSimpleView*>(project.viewWithUUID(shown))->headerTitle(), "Our page");
    EXPECT_EQ(control<iOSFacebookFeed>(shown, "FacebookFeed")->dataManagerValue(), "acme");

    const QVariantMap saved = facebook->settings();
    const QVariantMap savedView = saved.value("FacebookViewSettings").toMap();
    EXPECT_EQ(savedView.value("HeaderTitle"), QVariant("Our page"));
    EXPECT_EQ(savedView.value("FacebookFeedSettings"), QVariant(QVariantMap{{"DataManagerValue", "acme"}}));
    EXPECT_EQ(saved.value("PageID"), QVariant("acme"));
    // A key the module does not use is still written back.
    EXPECT_EQ(saved.value("Extra"), QVariant("kept"));

    // The reopened module is created in its own project; the fixture's project is set back
    // afterwards so later lookups use it.
    OneProject reopened;
    CanvasProject::setProject(&reopened);
    auto again = module<ModuleFacebook>(saved, "ModuleFacebook");
    EXPECT_EQ(again->settings(), saved);
    EXPECT_EQ(dynamic_cast<iOSSimpleView*>(reopened.viewWithUUID(again->pageAtIndex(0)))->headerTitle(), "Our page");
    CanvasProject::setProject(&project);
}

TEST_F(FacebookModule, PageIdIsTheLastPathComponent)
{
    const std::pair<QString, QString> rows[] = {
        {"acme", "acme"},
        {"https://www.facebook.com/acme", "acme"},
        {"https://www.facebook.com/pages/acme/12345/", "12345"},
        {"../../etc/passwd", "passwd"},
        {"/", ""},
        {"acme/..", ""},
        {"", ""},
    };
    for (const auto& [typed, id] : rows)
        EXPECT_EQ(ModuleFacebook::lastPathComponent(typed), id) << typed.toStdString();
}

}
