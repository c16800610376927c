/*
 * Tests ModuleTwitter against a local HTTPS server that stands in for the relay. The fixture
 * trusts the server's certificate and puts the server's loopback host and port into the store-host
 * environment variable. Profile and tweet requests then land on /rest/twitter/userinfo and
 * /rest/twitter/tweets, which each test routes to canned relay answers or failures. Helpers wrap
 * content in the relay's envelope, build tweet records, and look up header labels and list rows by
 * identifier path. The tests cover the header drawn before the tweets, how the account reaches the
 * query, alert texts on both list pages, the publishing check, layout choice, the settings round
 * trip, nested screen settings, and a feed list read from a copied resources folder.
 */
#include "ModuleFixture.h"

#include "Extensions/DownloadFixtures.h"
#include "Feeds/DataManagerKeys.h"
#include "Feeds/TwitterManager.h"
#include "Inspectors/InspectorTwitterController.h"
#include "Lists/iOSListFeedGeneric.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCell.h"
#include "Modules/ModuleTwitter.h"
#include "Modules/MyGenericTwitter.h"
#include "Modules/MyGenericTwitterDetail.h"
#include "Platform/Log.h"
#include "Modules/MyGenericTwitter_2.h"
#include "Platform/CacheName.h"
#include "Platform/HTTPClient.h"
#include "Platform/ResourceLocator.h"
#include "Widgets/iOSImageView.h"
#include "Widgets/iOSLabel.h"
#include "Widgets/iOSUserBadge.h"
#include "support/FieldTyping.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using Answer = LocalHttpServer::Answer;

// The relay's envelope around one call's content.
Answer relay(const char* call, const QVariantMap& content)
{
    // Each answer reports result 200 and nests the content under the call's name, inside the
    // single top-level key the module reads.
    const QVariantMap answer{{"result", 200}, {"content", content}};
    return Answer::json(QVariantMap{{"Ruzavi_Api_Twitter", QVariantMap{{call, answer}}}});
}

// Builds a record with only the four fields these tests feed the module. The user map decides the
// author's name, handle and picture.
QVariantMap tweet(const QString& id, const QString& createdAt, const QString& text, const QVariantMap& user)
{
    return {{"id_str", id}, {"created_at", createdAt}, {"text", text}, {"user", user}};
}

// The module's pages on the maker's relay, on loopback.
class TwitterModule : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        HTTPClient::shared().addTrustedCertificate(server.caCertificate());
        qputenv("ORVALIS_STORE_HOST", QString("127.0.0.1:%1").arg(server.port()).toUtf8());
    }
    // The variable is cleared before the base teardown, so no later test reaches this fixture's
    // server.
    void TearDown() override
    {
        qunsetenv("ORVALIS_STORE_HOST");
        ModuleFixture::TearDown();
    }

    // Follows identifiers down from the page. A missing step, or a final view that is not a label,
    // gives null instead of failing.
    iOSLabel* label(const QString& page, std::initializer_list<const char*> path) const
    {
        iOSView* found = project.viewWithUUID(page);
        for (const char* identifier : path)
            found = found ? found->viewWithIdentifier(identifier) : nullptr;
        return dynamic_cast<iOSLabel*>(found);
    }
    // Returns an empty string while the list or the row is missing. This lets waitUntil poll
    // before any tweets arrive.
    static QString rowText(const iOSListGeneric* list, qint32 row)
    {
        const iOSTableCell* cell = list ? list->cellAtIndex(row) : nullptr;
        return cell ? cell->contentItem().value(DataManagerItemTitle).toString() : QString();
    }

    // Must use HTTPS, because SetUp trusts this server's own certificate authority.
    LocalHttpServer server{LocalHttpServer::Scheme::Https};
};

TEST_F(TwitterModule, ProfileHeaderShowsBeforeTheTweets)
{
    const QString base = server.url("/").toString().chopped(1);
    const QVariantMap profile{{"name", "Acme Corporation"},
                              {"profile_image_url", base + "/p/acme_normal.png"},
                              {"profile_banner_url", base + "/banners/acme/1500"},
                              {"statuses_count", 1234},
                              {"followers_count", 56},
                              {"friends_count", 0}};
    server.route("GET", "/rest/twitter/userinfo", relay("getUserInfos", {{"userinfo", profile}}));
    const QVariantMap author{{"name", "Acme Corporation"}, {"screen_name", "acme"}, {"profile_image_url", base + "/p/acme_normal.png"}};
    Answer tweets = relay("getTweets",
                          {{"number", 2},
                           {"tweets", QVariantMap{{"key_0", tweet("2", "Wed Oct 10 10:00:00 +0000 2018", "Newest news", author)},
                                                  {"key_1", tweet("1", "Tue Oct 09 10:00:00 +0000 2018", "Older news",
                                                                  QVariantMap{{"name", "Guest"}, {"screen_name", "guest"}})}}}});
    // Holding the tweets back for 400 ms leaves a window in which the header is already drawn but
    // no tweet has come.
    tweets.delayMs = 400;
    server.route("GET", "/rest/twitter/tweets", tweets);
    // Both the small picture and the full-size one are served, because the tweet record asks for
    // the full size. The banner is fetched at its URL with "/mobile" added.
    server.route("GET", "/p/acme_normal.png", DownloadFixtures::pngAnswer(QColor(230, 126, 34)));
    server.route("GET", "/p/acme.png", DownloadFixtures::pngAnswer(QColor(230, 126, 34)));
    server.route("GET", "/banners/acme/1500/mobile",
                 Answer::text(DownloadFixtures::png(QColor(41, 128, 185), QSize(320, 150)), 200, "image/png"));

    // Asking for PageTwitter_2 selects the layout with the profile header, whose page UUID ends in
    // "_2_1".
    auto twitter = module<ModuleTwitter>({{"Title", "Acme"}, {"TwitterAccount", "acme"}, {"MainPageIdentifier", "PageTwitter_2"}},
                                         "ModuleTwitter");
    ASSERT_TRUE(twitter);
    const QString page = twitter->pageAtIndex(0);
    EXPECT_EQ(page, "UUID-PageTwitter_2_1");
    auto* list = control<iOSListGeneric>(page, "ListTwitter");
    ASSERT_TRUE(list);

    auto* tweetsLabel = label(page, {"TwitterTab", "View_2", "Label_Tweets"});
    ASSERT_TRUE(tweetsLabel);
    // statuses_count 1234 is shown as the text "1234". Once it is shown, the profile answer has
    // been applied.
    ASSERT_TRUE(waitUntil([&] { return tweetsLabel->title() == "1234"; }));
    // The header is drawn while the tweets are still on their way.
    EXPECT_EQ(twitter->numberOfSourceItems(), 0);
    // A count of zero is still written as "0", and the account label puts "@" before the typed
    // account.
    EXPECT_EQ(label(page, {"TwitterTab", "View_3", "Label_Followers"})->title(), "56");
    EXPECT_EQ(label(page, {"TwitterTab", "View_4", "Label_Following"})->title(), "0");
    EXPECT_EQ(label(page, {"TwitterHeader", "View_1", "TwitterUserAccount"})->title(), "@acme");
    EXPECT_EQ(label(page, {"TwitterHeader", "View_1", "TwitterUserDescription"})->title(), "Acme Corporation");

    // Waiting for the second row means both tweets are in. The newest tweet then sits in row 0.
    ASSERT_TRUE(waitUntil([&] { return rowText(list, 1) == "Older news"; }));
    EXPECT_EQ(rowText(list, 0), "Newest news");
    // The plain list page shows the same tweets, so both pages share one set of items.
    EXPECT_EQ(rowText(control<iOSListGeneric>(twitter->genericTwitter()->pageMain(), "ListTwitter"), 0), "Newest news");
    // In the first item, the author's handle gains "@" and the created_at text is parsed into a
    // valid date.
    const QVariantMap first = twitter->itemSourceAtIndex(0);
    EXPECT_EQ(first.value("name"), QVariant("Acme Corporation"));
    EXPECT_EQ(first.value("screen_name"), QVariant("@acme"));
    EXPECT_TRUE(first.value(DataManagerItemPubDate).toDateTime().isValid());
    // The record asks for the picture in full size.
    EXPECT_EQ(first.value(DataManagerItemImage), QVariant(base + "/p/acme.png"));
    // The second author's user map has no picture URL, so that item has no image key. Index 2 is
    // past the two tweets and gives an empty map.
    EXPECT_FALSE(twitter->itemSourceAtIndex(1).contains(DataManagerItemImage));
    EXPECT_EQ(twitter->itemSourceAtIndex(2), QVariantMap());

    auto* banner = dynamic_cast<iOSImageView*>(project.viewWithUUID(page)->viewWithIdentifier("TwitterHeader")->viewWithIdentifier("View_1")->viewWithIdentifier("TwitterUserBanner"));
    auto* badge = dynamic_cast<iOSUserBadge*>(project.viewWithUUID(page)->viewWithIdentifier("TwitterHeader")->viewWithIdentifier("View_1")->viewWithIdentifier("TwitterUserBadge"));
    ASSERT_TRUE(banner && badge);
    // Waiting for both images to load means the banner request has been made before the request
    // log is read.
    ASSERT_TRUE(waitUntil([&] { return banner->imageDownloaded() && badge->imageDownloaded(); }));

    // The profile was asked for first, each request with the account.
    QStringList relayCalls;
    QStringList paths;
    // Every request path is gathered for the banner check. Relay calls are also kept apart, in
    // arrival order, and each must carry the account.
    for (const LocalHttpServer::Request& request : server.requests()) {
        paths.append(QString::fromUtf8(request.path));
        if (request.path.startsWith("/rest/")) {
            relayCalls.append(QString::fromUtf8(request.path));
            EXPECT_EQ(request.queryValue("id_twitter"), "acme");
        }
    }
    EXPECT_EQ(relayCalls, QStringList({"/rest/twitter/userinfo", "/rest/twitter/tweets"}));
    EXPECT_TRUE(paths.contains("/banners/acme/1500/mobile"));

    // Draws the page in the phone frame into a named snapshot, which must not be empty.
    EXPECT_FALSE(phonePreview(page, "twitter-profile-and-tweets.png").isNull());
}

// The account holds query delimiters and a space. Each request must carry it as a single
// id_twitter value with no other query item, so it is encoded and not split.
TEST_F(TwitterModule, AccountReachesTheRelayAsOneValue)
{
    server.route("GET", "/rest/twitter/userinfo", relay("getUserInfos", {{"userinfo", QVariantMap{{"name", "x"}}}}));
    server.route("GET", "/rest/twitter/tweets", relay("getTweets", {{"number", 0}, {"tweets", QVariantMap()}}));
    auto twitter = module<ModuleTwitter>({{"TwitterAccount", "a&b=c d#e"}}, "ModuleTwitter");
    // Both the profile and the tweets request are awaited before the log is read.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() >= 2; }));
    for (const LocalHttpServer::Request& request : server.requests()) {
        EXPECT_EQ(request.queryValue("id_twitter"), "a&b=c d#e");
        EXPECT_EQ(request.query.size(), 1);
    }
}

// The profile's header names the typed account at once, before or without
// the relay's answer.
TEST_F(TwitterModule, TheHeaderNamesTheTypedAccountWithoutAProfile)
{
    // The profile always fails here, so any account shown in the header comes from the typed
    // setting.
    server.route("GET", "/rest/twitter/userinfo", Answer::text("down", 500));
    auto twitter = module<ModuleTwitter>({{"TwitterAccount", "acme"}, {"MainPageIdentifier", "PageTwitter_2"}},
                                         "ModuleTwitter");
    ASSERT_TRUE(twitter);
    const QString page = twitter->pageAtIndex(0);
    EXPECT_EQ(label(page, {"TwitterHeader", "View_1", "TwitterUserAccount"})->title(), "@acme");
    // Setting the account and refreshing redraws the header label with the new handle.
    twitter->setTwitterAccount("globex");
    twitter->refresh();
    EXPECT_EQ(label(page, {"TwitterHeader", "View_1", "TwitterUserAccount"})->title(), "@globex");
    // Typed in the inspector, which fetches again and draws nothing itself.
    InspectorTwitterController inspector;
    inspector.setItem(twitter.get());
    // Typing and pressing Return in the inspector's account field updates the label without the
    // test calling refresh.
    typeAndReturn(inspector.accountField(), "initech");
    EXPECT_EQ(label(page, {"TwitterHeader", "View_1", "TwitterUserAccount"})->title(), "@initech");
    // Pending work is allowed to finish before the preview is drawn.
    ASSERT_TRUE(settle());
    EXPECT_FALSE(phonePreview(page, "twitter-profile-without-answer.png").isNull());
}

TEST_F(TwitterModule, FailuresAreDrawnOverBothListPages)
{
    server.route("GET", "/rest/twitter/userinfo", Answer::text("down", 500));
    // The module has no account, so the tweets are never requested, as checked below.
    auto twitter = module<ModuleTwitter>({}, "ModuleTwitter");
    const QString plain = twitter->genericTwitter()->pageMain();
    const QString withProfile = twitter->genericTwitter_2()->pageMain();
    struct Row {
        int code;
        const char* text;
    };
    const Row rows[] = {
        {-1009, "Your Internet connection appears to be offline."},
        {34, "Sorry, this account doesn't exist. Please check your module settings."},
        {88, "Too Many Requests. Rate limit exceeded. please wait for a few minutes before retrying or upgrade your Twitter "
             "account."},
        // An error without a row of its own: its sentence, never its domain and code.
        {500, "Server trouble"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        // Feeds each error straight to the module's failure callback, as if its own manager had
        // sent it. The three codes that have rows map to fixed sentences. Code 500 has none, so
        // its message "Server trouble" is shown as it is.
        twitter->twitterManager(twitter->twitterManager(), Error{"Relay", row.code, "Server trouble"});
        EXPECT_EQ(alert(plain), row.text);
        EXPECT_EQ(alert(withProfile), row.text);
    }
    // The relay's texts are the web client's: the page says them for a person.
    twitter->twitterManager(twitter->twitterManager(), QString("getTweetsDidFail failed: No user"));
    // The "getTweetsDidFail failed: " prefix is replaced by a sentence, and the relay's detail is
    // kept after a colon.
    EXPECT_EQ(alert(plain), "The tweets could not be loaded: No user");
    EXPECT_EQ(alert(withProfile), alert(plain));
    // No answer from the relay: the page says to try later; the log names the setting that holds its address.
    {
        LogCapture log;
        // With nothing after "failed", the page asks the user to try later, and the captured log
        // must name the setting that holds the service's address.
        twitter->twitterManager(twitter->twitterManager(), QString("getTweetsDidFail failed"));
        EXPECT_EQ(alert(plain), "The tweets could not be loaded. The maker's service did not answer; try again later.");
        EXPECT_TRUE(log.contains("\"StoreHost\" under \"Orvalis\" in ")) << log.lines().join('\n').toStdString();
    }
    // A refresh clears the alert from both pages.
    twitter->refresh();
    EXPECT_EQ(alert(plain), QString());
    EXPECT_EQ(alert(withProfile), QString());

    // Without an account the profile is still asked for, but never the tweets.
    ASSERT_TRUE(waitUntil([&] { return !server.requests().isEmpty(); }));
    ASSERT_TRUE(settle());
    for (const LocalHttpServer::Request& request : server.requests())
        EXPECT_EQ(request.path, "/rest/twitter/userinfo");
    // No profile yet: the header keeps the template's counts but takes the module's colours.
    EXPECT_EQ(label(withProfile, {"TwitterTab", "View_2", "Label_Tweets"})->title(), "0");
    // These colours equal the saved defaults checked later: "141414" is 20,20,20 and "323232" is
    // 50,50,50.
    EXPECT_EQ(label(withProfile, {"TwitterHeader", "View_1", "TwitterUserDescription"})->textColor(), QColor(20, 20, 20));
    EXPECT_EQ(label(withProfile, {"TwitterHeader", "View_1", "TwitterUserAccount"})->textColor(), QColor(50, 50, 50));
}

TEST_F(TwitterModule, PublishingCheckRefusesNoAccountAndTheMakersOwn)
{
    const QString noAccount = "You need to provide an Twitter account in your Twitter module";
    const QString makers = "You cannot use Orvalis Twitter account in your app. You should use yours instead.";
    struct Row {
        QString account;
        bool ok;
        QString error;
        QString warning;
    };
    // The maker's account is refused with a warning in any letter case, and a null or empty
    // account is refused with an error. The match is exact, so "@" or a leading space lets a name
    // pass.
    const Row rows[] = {
        {"orvalis", false, {}, makers},  {"Orvalis", false, {}, makers}, {"ORVALIS", false, {}, makers},
        {QString(), false, noAccount, {}}, {"", false, noAccount, {}},   {"@orvalis", true, {}, {}},
        {" orvalis", true, {}, {}},        {"acme", true, {}, {}},
    };
    server.route("GET", "/rest/twitter/userinfo", Answer::text("down", 500));
    auto twitter = module<ModuleTwitter>({}, "ModuleTwitter");
    for (const Row& row : rows) {
        // A null account would print the same as an empty one, so the trace names it "(none)".
        SCOPED_TRACE(row.account.isNull() ? std::string("(none)") : row.account.toStdString());
        twitter->setTwitterAccount(row.account);
        EXPECT_EQ(twitter->isModuleOK(), row.ok);
        EXPECT_EQ(twitter->moduleErrorMessage(), row.error);
        EXPECT_EQ(twitter->moduleWarningMessage(), row.warning);
    }
}

TEST_F(TwitterModule, LayoutChoosesTheListPage)
{
    server.route("GET", "/rest/twitter/userinfo", Answer::text("down", 500));
    // One module creates four pages in this order: two list layouts, a news detail page and the
    // tweet detail page.
    auto twitter = module<ModuleTwitter>({}, "ModuleTwitter");
    EXPECT_EQ(pageUUIDs(), QStringList({"UUID-PageTwitter_1", "UUID-PageTwitter_2_1", "UUID-PageNewsDetail_1",
                                        "UUID-PageTwitterDetail_1"}));
    EXPECT_EQ(twitter->mainPageIdentifier(), "PageTwitter");
    EXPECT_EQ(twitter->templateType(), 0);
    EXPECT_EQ(twitter->pageAtIndex(0), "UUID-PageTwitter_1");
    EXPECT_EQ(twitter->pageAtIndex(1), "UUID-PageTwitterDetail_1");
    // Only two pages are reported, the chosen list and the tweet detail. Index 2 is empty.
    EXPECT_EQ(twitter->pageAtIndex(2), QString());

    // Template type 2 keeps the plain list as main page, and type 1 switches to the profile
    // layout.
    twitter->setTemplateType(2);
    EXPECT_EQ(twitter->mainPageIdentifier(), "PageTwitter");
    twitter->setTemplateType(1);
    EXPECT_EQ(twitter->mainPageIdentifier(), "PageTwitter_2");
    EXPECT_EQ(twitter->templateType(), 1);
    EXPECT_EQ(twitter->pageAtIndex(0), "UUID-PageTwitter_2_1");

    // An unknown page template keeps type 1 but leaves no main page to report.
    twitter->setPageTemplate("PageOther");
    EXPECT_EQ(twitter->templateType(), 1);
    EXPECT_EQ(twitter->pageAtIndex(0), QString());
}

TEST_F(TwitterModule, SettingsSurviveSaveAndReopen)
{
    server.route("GET", "/rest/twitter/userinfo", Answer::text("down", 500));
    auto fresh = module<ModuleTwitter>({{"TwitterAccount", "acme"}}, "ModuleTwitter");
    // The defaults include the header colours as hex strings without "#", and the detail page
    // UUID.
    const QVariantMap defaults = fresh->settings();
    EXPECT_EQ(defaults.value("HeaderTextColor"), QVariant("141414"));
    EXPECT_EQ(defaults.value("HeaderAccountTextColor"), QVariant("323232"));
    EXPECT_EQ(defaults.value("PageDetails"), QVariant("UUID-PageTwitterDetail_1"));

    // Keys the module does not use, such as "Extra", are kept and saved back.
    auto twitter = module<ModuleTwitter>({{"UUID", "UUID-ModuleTwitter_2"},
                                          {"TwitterAccount", "acme"},
                                          {"MainPageIdentifier", "PageTwitter_2"},
                                          {"HeaderTextColor", "FFFFFF"},
                                          {"Extra", "kept"}},
                                         "ModuleTwitter");
    // Colours are saved as uppercase hex: 0x1D, 0xA1, 0xF2 give "1DA1F2".
    twitter->setHeaderAccountTextColor(QColor(0x1D, 0xA1, 0xF2));
    const QVariantMap saved = twitter->settings();
    EXPECT_EQ(saved.value("HeaderAccountTextColor"), QVariant("1DA1F2"));
    EXPECT_EQ(saved.value("Extra"), QVariant("kept"));

    OneProject reopened;
    // The saved settings are rebuilt in a second project. Apart from PageDetails, which takes the
    // new module's own detail page, they read back the same.
    CanvasProject::setProject(&reopened);
    auto again = module<ModuleTwitter>(saved, "ModuleTwitter");
    EXPECT_EQ(again->twitterAccount(), "acme");
    EXPECT_EQ(again->headerTextColor(), QColor(Qt::white));
    EXPECT_EQ(again->templateType(), 1);
    QVariantMap expected = saved;
    expected.insert("PageDetails", again->pageDetails());
    EXPECT_EQ(again->settings(), expected);
    // The fixture's project is registered again, so the registered project is not the local one
    // destroyed when the test returns.
    CanvasProject::setProject(&project);
}

TEST_F(TwitterModule, ProfileListScreenTakesOnlyItsNestedSettings)
{
    server.route("GET", "/rest/twitter/userinfo", Answer::text("down", 500));
    auto twitter = module<ModuleTwitter>({}, "ModuleTwitter");
    MyGenericTwitter_2* screen = twitter->genericTwitter_2();
    const QVariantMap before = screen->settings();
    // A top-level key is ignored. The screen reads only what is under TwitterSettings, and nested
    // list settings pass through.
    screen->setSettings({{"HeaderTitle", "Ignored"}});
    EXPECT_EQ(screen->settings(), before);
    screen->setSettings({{"TwitterSettings", QVariantMap{{"HeaderTitle", "Timeline"},
                                                         {"ListGenericSettings", QVariantMap{{"CellColor", "FF0000"}}}}}});
    EXPECT_EQ(screen->settings().value("HeaderTitle"), QVariant("Timeline"));
    EXPECT_EQ(screen->settings().value("ListGenericSettings").toMap().value("CellColor"), QVariant("FF0000"));
}

}

TEST_F(TwitterModule, AFeedListInThePageGetsTheTweetsAndTheirPictures)
{
    // The application's resources, but the Twitter page's list is a feed list.
    QTemporaryDir resources;
    // Every resource file is linked into a temporary folder except the Twitter screen, which is
    // written there in changed form.
    const QDir source(ORVALIS_SOURCE_RESOURCES);
    // Linked file by file: the resource index does not follow linked folders.
    QDirIterator files(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString relative = source.relativeFilePath(from);
        if (relative == "Pages/ScreenTwitter.xml")
            continue;
        // Each link needs its parent folders to exist first.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(resources.filePath(relative)).path()));
        ASSERT_TRUE(QFile::link(from, resources.filePath(relative)));
    }
    QFile original(source.filePath("Pages/ScreenTwitter.xml"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray page = original.readAll();
    // The check makes sure the replacement below has something to change, so the page really holds
    // a feed list.
    ASSERT_TRUE(page.contains("<string>ListGeneric</string>"));
    page.replace("<string>ListGeneric</string>", "<string>ListFeedGeneric</string>");
    QFile changed(resources.filePath("Pages/ScreenTwitter.xml"));
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
    changed.write(page);
    changed.close();
    ResourceLocator::shared().setResourcesPath(resources.path());
    // The destructor resets the resource path even when an assertion returns early. It runs before
    // the temporary folder is removed.
    struct Restore {
        ~Restore() { ResourceLocator::shared().setResourcesPath({}); }
    } restore;

    const QString base = server.url("/").toString().chopped(1);
    const QVariantMap author{{"name", "Acme Corporation"}, {"screen_name", "acme"}, {"profile_image_url", base + "/p/acme_normal.png"}};
    // The profile holds only a name. Only the full-size picture is served, in a colour counted in
    // the preview later.
    server.route("GET", "/rest/twitter/userinfo", relay("getUserInfos", {{"userinfo", QVariantMap{{"name", "Acme Corporation"}}}}));
    server.route("GET", "/rest/twitter/tweets",
                 relay("getTweets", {{"number", 2},
                                     {"tweets", QVariantMap{{"key_0", tweet("2", "Wed Oct 10 10:00:00 +0000 2018", "Newest news", author)},
                                                            {"key_1", tweet("1", "Tue Oct 09 10:00:00 +0000 2018", "Older news", author)}}}}));
    const QColor orange(230, 126, 34);
    server.route("GET", "/p/acme.png", DownloadFixtures::pngAnswer(orange));

    auto twitter = module<ModuleTwitter>({{"Title", "Acme"}, {"TwitterAccount", "acme"}, {"MainPageIdentifier", "PageTwitter"}},
                                         "ModuleTwitter");
    ASSERT_TRUE(twitter);
    const QString uuid = twitter->pageAtIndex(0);
    auto* list = control<iOSListFeedGeneric>(uuid, "ListTwitter");
    ASSERT_TRUE(list) << "the page holds a feed list";
    // The feed list draws from the module's plain list screen and stores pictures in the module's
    // cache folder.
    EXPECT_EQ(list->dataSource().get(), static_cast<iOSListGenericDataSource*>(twitter->genericTwitter()));
    EXPECT_EQ(list->cachePath(), twitter->cachePath());
    const auto rowTitle = [&](qint32 row) {
        const iOSTableCell* cell = list->cellAtIndex(row);
        return cell ? cell->contentItem().value(DataManagerItemTitle).toString() : QString();
    };
    // On timeout the message reports item, row and request counts, the first row and any alert.
    const bool arrived = waitUntil([&] { return rowTitle(1) == "Older news"; });
    ASSERT_TRUE(arrived) << twitter->numberOfSourceItems() << " items, " << list->numberOfLines() << " rows, first "
                         << rowTitle(0).toStdString() << "; " << server.requests().size() << " requests, alert " << alert(uuid).toStdString();
    EXPECT_EQ(list->numberOfLines(), 2) << "the tweets, not the ten placeholder rows";
    EXPECT_EQ(rowTitle(0), "Newest news");

    // The rows fetch the authors' pictures into the module's cache and draw them.
    const QString picture = QDir(twitter->cachePath()).filePath(cacheNameForURL(base + "/p/acme.png"));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(picture); }));
    // After a short spin the list is refreshed, so the rows redraw with the cached pictures.
    spinFor(100);
    list->refresh();
    const Image shown = phonePreview(uuid, "twitter-feed-list.png");
    ASSERT_FALSE(shown.isNull());
    // Every second pixel in each direction is sampled, a quarter of the image. More than 20 exact
    // orange samples show that the pictures are drawn.
    int orangePixels = 0;
    for (int y = 0; y < shown.pixels().height(); y += 2)
        for (int x = 0; x < shown.pixels().width(); x += 2)
            orangePixels += shown.pixels().pixelColor(x, y) == orange;
    EXPECT_GT(orangePixels, 20) << "the authors' pictures are drawn";
}
