/*
 * Checks the RSS news module against a loopback HTTP server that serves a fixture feed, a story
 * picture, a 404 and an answer that never comes. The news helper builds the module from its
 * settings with a fixed identifier and, unless one is given, the UUID "UUID-ModuleNewsRSS_1", so
 * its pages take the UUIDs the tests name. The tests then watch the plain list page, the
 * list-with-header page and the article page: their rows, header slider, web content and the alert
 * text drawn over them. The settings tests save, reopen the saved map in a fresh OneProject, and
 * set the fixture's project back afterwards.
 */
#include "ItemsModule.h"
#include "ScreenFixture.h"

#include "App/ModuleClasses.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayDeviceView.h"
#include "Canvas/OverlayAlertView.h"
#include "Canvas/iOSHeaderSlider.h"
#include "Canvas/iOSSimpleView.h"
#include "Canvas/iOSToolBar.h"
#include "Canvas/iOSToolBarItem.h"
#include "Extensions/DownloadFixtures.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Feeds/DataManagerKeys.h"
#include "Feeds/RSSManager.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCell.h"
#include "Modules/ModuleNewsRSS.h"
#include "Modules/MyGenericList.h"
#include "Modules/MyGenericListWithHeader.h"
#include "Modules/MyGenericNewsDetail.h"
#include "Platform/Image.h"
#include "Widgets/iOSWebContent.h"
#include "support/IntegerValue.h"
#include "support/LocalHttpServer.h"
#include "support/Snapshot.h"
#include "support/TestEventLoop.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <atomic>

namespace {

// An open project with the shared news routes in place; each test adds its own routes where it
// needs them.
class NewsModule : public OpenProject {
protected:
    void SetUp() override
    {
        OpenProject::SetUp();
        // The feed fixture is read from the test data folder; a missing file stops the test here.
        QFile fixture(QStringLiteral(ORVALIS_TEST_DATA) + "/Modules/Fixtures/news-rss2.xml");
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        QByteArray feed = fixture.readAll();
        // server.url("/") ends in a slash, which chopped(1) drops before each "@BASE@" in the
        // fixture is replaced, so the feed's links point at this server.
        feed.replace("@BASE@", server.url("/").toString().chopped(1).toUtf8());
        server.route("GET", "/feed.xml", LocalHttpServer::Answer::text(feed, 200, "application/rss+xml"));
        // A 320 by 180 picture of one colour, so the header test can compare a pixel of the
        // downloaded picture with this colour.
        server.route("GET", "/story0.png", LocalHttpServer::Answer::text(DownloadFixtures::png(QColor(230, 126, 34), QSize(320, 180)), 200, "image/png"));
        // A 404 with a short body, for the failure tests.
        server.route("GET", "/missing.xml", LocalHttpServer::Answer::text("gone", 404));
        // An answer marked to stall is never sent, so a fetch of /stall.xml ends only by the
        // module's timeout or by being given up.
        LocalHttpServer::Answer stall;
        stall.stall = true;
        server.route("GET", "/stall.xml", stall);
    }

    // Every module made here is a news module; a second one in the same project must name another
    // UUID, as the header type test does.
    std::shared_ptr<ModuleNewsRSS> news(QVariantMap settings)
    {
        settings.insert("identifier", "ModuleNewsRSS");
        if (!settings.contains("UUID"))
            settings.insert("UUID", "UUID-ModuleNewsRSS_1");
        return std::dynamic_pointer_cast<ModuleNewsRSS>(createModule(settings));
    }
    // The absolute address of a path on this server; the path may carry a query.
    QString feed(const QString& path = "/feed.xml") const { return server.url(path).toString(); }

    // The page of that UUID as a simple view, or null when there is none or it is of another kind.
    iOSSimpleView* root(const QString& uuid) const { return dynamic_cast<iOSSimpleView*>(project.viewWithUUID(uuid)); }
    template <class Control>
    Control* control(const QString& uuid, const QString& identifier) const
    {
        iOSView* page = project.viewWithUUID(uuid);
        return page ? dynamic_cast<Control*>(page->viewWithIdentifier(identifier)) : nullptr;
    }
    // The alert text over the page, or an empty string when the page or its overlay is absent.
    QString alert(const QString& uuid) const
    {
        const iOSSimpleView* page = root(uuid);
        return page && page->alertOverlayView() ? page->alertOverlayView()->message() : QString();
    }
    // The title of the item in that row's cell; empty when the list is null, the row has no cell,
    // or the item has no title.
    static QString rowTitle(iOSListGeneric* list, qint32 row)
    {
        const iOSTableCell* cell = list ? list->cellAtIndex(row) : nullptr;
        return cell ? cell->contentItem().value(DataManagerItemTitle).toString() : QString();
    }

    LocalHttpServer server;
};

TEST_F(NewsModule, FeedItemsShowInThePhonePreviewPlainAndUnderTheHeader)
{
    auto module = news({{"Title", "Town news"}, {"NewsURL", feed()}});
    ASSERT_TRUE(module);
    // All three pages exist from the start, whatever the header type, with the plain list first.
    EXPECT_EQ(QStringList({"UUID-PageGenericList_1", "UUID-PageGenericListWithHeader_1", "UUID-PageNewsDetail_1"}),
              pageUUIDs());
    EXPECT_EQ(module->pageAtIndex(0), "UUID-PageGenericList_1");

    auto* list = control<iOSListGeneric>("UUID-PageGenericList_1", "ListGeneric");
    ASSERT_TRUE(list);
    // The feed arrives asynchronously, so the test waits for the first row's title before reading
    // the rest.
    ASSERT_TRUE(waitUntil([&] { return rowTitle(list, 0) == "Story 0"; }));
    // Seven lines, while the feed holds the ten items the later tests count.
    ASSERT_EQ(list->numberOfLines(), 7);
    for (qint32 row = 0; row < 7; ++row)
        EXPECT_EQ(rowTitle(list, row), QStringLiteral("Story %1").arg(row));
    EXPECT_EQ(root("UUID-PageGenericList_1")->headerTitle(), "Town news");

    // A 1000 by 900 view in phone mode, the frame the snapshot is drawn in.
    DisplayController display;
    display.view()->setFrame(QRectF(0, 0, 1000, 900));
    display.setiPhoneMode();
    display.setBasicView(project.basicViewForUUID(module->pageAtIndex(0)));
    saveSnapshot(Image::fromWidget(display.displayDeviceView()), "news-plain-list.png");

    // Three items in the header: the slider shows the first, the list starts at the fourth.
    module->setNumberOfHeaderItems(3);
    // Header type 1 makes the page with the slider the module's first page.
    module->setPageHeaderType(1);
    EXPECT_EQ(module->pageAtIndex(0), "UUID-PageGenericListWithHeader_1");
    auto* slider = control<iOSHeaderSlider>(module->pageAtIndex(0), "HeaderSlider");
    auto* headerList = control<iOSListGeneric>(module->pageAtIndex(0), "ListGeneric");
    ASSERT_TRUE(slider && headerList);
    // The slider's picture comes from /story0.png in a request of its own, so the test waits for
    // it.
    ASSERT_TRUE(waitUntil([&] { return !slider->imageView()->currentImage().isNull(); }));
    // The pixel has the colour served at /story0.png in SetUp.
    EXPECT_EQ(slider->imageView()->currentImage().pixels().pixelColor(10, 10), QColor(230, 126, 34));
    EXPECT_EQ(slider->titleLabel()->text(), "Story 0");
    EXPECT_EQ(slider->pageControl()->nbPages(), 3);
    // With three items in the slider, the list's first row is Story 3.
    EXPECT_EQ(rowTitle(headerList, 0), "Story 3");
    EXPECT_EQ(headerList->numberOfLines(), 7);

    display.setBasicView(project.basicViewForUUID(module->pageAtIndex(0)));
    const Image shown = Image::fromWidget(display.displayDeviceView());
    saveSnapshot(shown, "news-list-with-header.png");
    EXPECT_FALSE(shown.isNull());
    // The page is detached before the display goes out of scope.
    display.setBasicView(nullptr);
}

TEST_F(NewsModule, FailuresAreDrawnOverBothListPagesUntilTheNextRefresh)
{
    // The query names a secret so a later check can show that the query is not repeated in the
    // sentence.
    auto module = news({{"NewsURL", feed("/missing.xml?token=secret")}});
    const QString plain = "UUID-PageGenericList_1";
    const QString header = "UUID-PageGenericListWithHeader_1";
    // The failure is drawn over both list pages, not only the page shown first.
    ASSERT_TRUE(waitUntil([&] { return alert(plain).contains("404") && alert(header).contains("404"); }));
    EXPECT_EQ(alert(plain), "This address answers 404. Check the feed's address in the inspector.");
    EXPECT_EQ(alert(header), alert(plain));
    // A failed fetch leaves no items.
    EXPECT_EQ(module->numberOfSourceItems(), 0);

    // A server that stops answering: a sentence naming it, without the address's query.
    module->rssManager()->setTimeoutMs(150);
    module->setURL(feed("/stall.xml?token=secret"));
    // The sentence names the host only; the stream shows the alert when it does not match.
    ASSERT_TRUE(waitUntil([&] { return alert(plain).startsWith("The server 127.0.0.1 stopped answering."); }))
        << alert(plain).toStdString();
    EXPECT_EQ(alert(header), alert(plain));
    EXPECT_FALSE(alert(plain).contains("secret"));

    // The next fetch that works refreshes the page shown, which clears the message.
    module->setURL(feed());
    // Ten items means the fixture feed arrived in full.
    ASSERT_TRUE(waitUntil([&] { return module->numberOfSourceItems() == 10; }));
    EXPECT_EQ(alert(plain), QString());
}

// An address that fails empties the header as it empties the rows: neither
// the earlier feed's first picture nor its title stays over the message.
TEST_F(NewsModule, AFailedAddressEmptiesTheHeaderLikeTheRows)
{
    // The header page is given a picture and a title before the address changes.
    auto module = news({{"NewsURL", feed()}});
    module->setNumberOfHeaderItems(3);
    module->setPageHeaderType(1);
    const QString header = "UUID-PageGenericListWithHeader_1";
    auto* slider = control<iOSHeaderSlider>(header, "HeaderSlider");
    ASSERT_TRUE(slider);
    ASSERT_TRUE(waitUntil([&] { return !slider->imageView()->currentImage().isNull(); })) << "the first story's picture";
    ASSERT_EQ(slider->titleLabel()->text(), "Story 0");

    // The 404 address replaces a feed that had loaded.
    module->setURL(feed("/missing.xml"));
    ASSERT_TRUE(waitUntil([&] { return alert(header).contains("404"); })) << "the failure said";
    EXPECT_EQ(module->numberOfSourceItems(), 0);
    EXPECT_EQ(slider->titleLabel()->text(), QString());
    EXPECT_TRUE(slider->imageView()->currentImage().isNull());
    // Neither the current picture nor the image the view would draw is left.
    EXPECT_TRUE(slider->imageView()->image().isNull()) << "nothing drawn";
}

// A new address while the page's pictures crawl in from the same host: the
// page says at once that the feed is loading, the pictures and the feed it
// left are given up, and the new feed comes without waiting for them.
TEST_F(NewsModule, ANewAddressComesAtOnceWhileTheOldPicturesCrawl)
{
    // A shared flag captured by value, so every copy of the picture answer reads the same flag for
    // as long as the server keeps it.
    auto released = std::make_shared<std::atomic<bool>>(false);
    // A 20 by 20 blue picture, answered only once the flag is set.
    LocalHttpServer::Answer crawl = LocalHttpServer::Answer::text(DownloadFixtures::png(Qt::blue, QSize(20, 20)), 200, "image/png");
    crawl.heldUntil = [released] { return released->load(); };
    QByteArray items;
    // Six items, each with a picture of its own at /crawl0.png to /crawl5.png.
    for (int i = 0; i < 6; ++i) {
        const QByteArray path = "/crawl" + QByteArray::number(i) + ".png";
        server.route("GET", path, crawl);
        items += "<item><title>Slow " + QByteArray::number(i) + "</title><link>https://news.example.org/slow-" + QByteArray::number(i)
            + "</link><enclosure url=\"" + server.url(QString::fromLatin1(path)).toEncoded() + "\" type=\"image/png\"/></item>";
    }
    server.route("GET", "/crawling.xml", LocalHttpServer::Answer::text("<rss version=\"2.0\"><channel><title>Slow</title>" + items + "</channel></rss>", 200, "application/rss+xml"));
    // How many picture requests the server has received so far.
    const auto picturesAsked = [&] {
        int count = 0;
        for (const LocalHttpServer::Request& request : server.requests())
            count += request.path.startsWith("/crawl");
        return count;
    };

    auto module = news({{"NewsURL", feed("/crawling.xml")}});
    const QString plain = "UUID-PageGenericList_1";
    auto* list = control<iOSListGeneric>(plain, "ListGeneric");
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitUntil([&] { return module->numberOfSourceItems() == 6; }));
    ASSERT_EQ(list->numberOfLines(), 6); // the rows are made, and ask for their pictures
    // At least four picture requests are open and held, so the host is busy with them when the
    // address changes.
    ASSERT_TRUE(waitUntil([&] { return picturesAsked() >= 4; }));
    EXPECT_EQ(alert(plain), QString());

    // A feed that never answers, then one that does, typed in turn.
    module->setURL(feed("/stall.xml"));
    // The loading sentence shows at once, before any answer, over both list pages.
    EXPECT_EQ(alert(plain), "Loading the feed…");
    EXPECT_EQ(alert("UUID-PageGenericListWithHeader_1"), "Loading the feed…");
    EXPECT_NE(rowTitle(list, 0), "Slow 0") << "the earlier feed is drawn no more";
    // Asked for, whatever the server read after it.
    ASSERT_TRUE(waitUntil([&] {
        const QList<LocalHttpServer::Request> requests = server.requests();
        return std::any_of(requests.cbegin(), requests.cend(), [](const LocalHttpServer::Request& request) { return request.path == "/stall.xml"; });
    }));
    // The working feed is typed while /stall.xml and the pictures are still held open.
    module->setURL(feed());
    EXPECT_EQ(alert(plain), "Loading the feed…");
    // The new feed shows without waiting for the held requests.
    EXPECT_TRUE(waitUntil([&] { return rowTitle(list, 0) == "Story 0"; })) << "the new feed waited";
    EXPECT_EQ(alert(plain), QString());
    EXPECT_EQ(alert("UUID-PageGenericListWithHeader_1"), QString());
    // The event loop must settle while the old requests are still held, so nothing given up keeps
    // work waiting.
    EXPECT_TRUE(settle()) << "the pictures or the feed left behind still hold the host";
    // The held picture answers are let go only after the checks, so the server can end them.
    released->store(true);
}

// An address that is no web address, typed with a slip in its scheme, says
// so and how one looks; a redirect loop says what the person can do.
TEST_F(NewsModule, AddressesThatCannotBeFetchedSayWhatToDo)
{
    // A redirect back to the same address, so following it never ends.
    server.route("GET", "/loop.xml", LocalHttpServer::Answer::redirect(server.url("/loop.xml")));
    const QString notWeb = "This is not a web address. A web address looks like https://example.com/feed.xml.";
    // Each row is an address as typed and the sentence expected over the page for it.
    const struct {
        QString typed;
        QString said;
    } rows[] = {
        {"http//127.0.0.1/feed.xml", notWeb},
        {"htp:/bad address", notWeb},
        {"htp://127.0.0.1/feed.xml", notWeb},
        {"mailto:news@example.com", notWeb},
        {feed("/loop.xml"), "The server sent the request round in a loop of redirects. Open the address in a web browser "
                            "to see where it leads, or try again later."},
    };
    // The module starts on a working feed, so each row replaces an address.
    auto module = news({{"NewsURL", feed()}});
    const QString plain = "UUID-PageGenericList_1";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        module->setURL(row.typed);
        // Waits past the loading sentence for the one the address finally gets.
        EXPECT_TRUE(waitUntil([&] { return !alert(plain).isEmpty() && alert(plain) != "Loading the feed…"; }));
        EXPECT_EQ(alert(plain), row.said);
    }
}

TEST_F(NewsModule, BaseKeysAloneGiveTheDefaults)
{
    // Only keys every module has, plus HeaderOpacity, which the news module does not read and
    // which must survive saving.
    const QVariantMap base{{"Title", "News"}, {"Active", true}, {"HeaderOpacity", 0.5}};
    auto module = news(base);
    EXPECT_EQ(module->mainPageIdentifier(), "PageGenericList");
    EXPECT_EQ(module->cellClass(), "TableCellNews_1");
    EXPECT_EQ(module->listHeaderType(), 0);
    EXPECT_EQ(module->headerTitleColor(), QColor(Qt::black));
    EXPECT_EQ(module->headerBackgroundColor(), QColor(170, 170, 170));
    EXPECT_EQ(module->contentTextColor(), QColor(Qt::black));
    EXPECT_EQ(module->contentBackgroundColor(), QColor(Qt::white));
    // Two pages are counted though three are made; index 2 is empty.
    EXPECT_EQ(module->numberOfPages(), 2);
    EXPECT_EQ(module->pageAtIndex(1), "UUID-PageNewsDetail_1");
    EXPECT_EQ(module->pageAtIndex(2), QString());

    const QVariantMap saved = module->settings();
    EXPECT_EQ(saved.value("ListHeaderType"), integer(0));
    EXPECT_EQ(saved.value("PageDetails"), QVariant("PageNewsDetail"));
    EXPECT_EQ(saved.value("PagePostDetails"), QVariant("PagePostDetails"));
    EXPECT_EQ(saved.value("CellClass"), QVariant("TableCellNews_1"));
    // Colours are saved as six hex digits without a sign: 170, 170, 170 becomes AAAAAA.
    EXPECT_EQ(saved.value("HeaderBackgroundColor"), QVariant("AAAAAA"));
    // No address given means no NewsURL key, not an empty one.
    EXPECT_FALSE(saved.contains("NewsURL"));
    EXPECT_EQ(saved.value("HeaderOpacity"), QVariant(0.5)) << "a key of no one's is carried through";

    // Values of the wrong kind read as absent.
    auto odd = news({{"NewsURL", integer(5)},
                     {"ListHeaderType", "1"},
                     {"NewsSettings", QVariantList{"HeaderTitle"}},
                     {"HeaderTitleColor", integer(0xFF0000)},
                     {"ContentTextColor", "not a colour"}});
    EXPECT_EQ(odd->newsURL(), QString());
    EXPECT_EQ(odd->listHeaderType(), 0);
    EXPECT_EQ(odd->headerTitleColor(), QColor(Qt::black));
    EXPECT_EQ(odd->contentTextColor(), QColor(Qt::black));
    // A list where a map belongs is ignored; the saved NewsSettings are the plain page's own
    // settings.
    EXPECT_EQ(odd->settings().value("NewsSettings"), QVariant(odd->genericNews()->settings()));
}

TEST_F(NewsModule, HeaderTypeChoosesTheFirstPageAndReappliesTheTheme)
{
    // Header type 1 wins over the stored MainPageIdentifier.
    auto module = news({{"ListHeaderType", integer(1)}, {"MainPageIdentifier", "PageGenericList"}});
    EXPECT_EQ(module->mainPageIdentifier(), "PageGenericListWithHeader");
    EXPECT_EQ(module->pageAtIndex(0), module->genericNewsWithHeader()->pageMain());

    // The theme is applied once, then the plain page's tint is changed by hand; switching the
    // header type back applies the theme again, so the tint returns to C0392B.
    module->applyTheme({{"NavigationBarColor", "C0392B"}});
    iOSSimpleView* plain = root(module->genericNews()->pageMain());
    plain->setHeaderTintColor(Qt::green);
    module->setPageHeaderType(0);
    EXPECT_EQ(module->mainPageIdentifier(), "PageGenericList");
    EXPECT_EQ(module->pageAtIndex(0), "UUID-PageGenericList_1");
    EXPECT_EQ(plain->headerTintColor(), QColor(0xC0, 0x39, 0x2B));
    module->setPageHeaderType(1);
    EXPECT_EQ(module->pageAtIndex(0), "UUID-PageGenericListWithHeader_1");

    // Another type is kept and changes no page.
    module->setPageHeaderType(7);
    EXPECT_EQ(module->pageHeaderType(), 7);
    EXPECT_EQ(module->mainPageIdentifier(), "PageGenericListWithHeader");
    // A second module takes its own UUID; with type 5, the stored PageNews identifier is kept as
    // is and page 0 is empty.
    auto stored = news({{"UUID", "UUID-ModuleNewsRSS_2"}, {"ListHeaderType", integer(5)}, {"MainPageIdentifier", "PageNews"}});
    EXPECT_EQ(stored->mainPageIdentifier(), "PageNews");
    EXPECT_EQ(stored->pageAtIndex(0), QString());
    EXPECT_EQ(stored->settings().value("ListHeaderType"), integer(5));

    // The cell style reaches both lists.
    module->setCellClass("TableCellNews_4");
    // Both list pages take the new cell style, not only the one shown.
    EXPECT_EQ(control<iOSListGeneric>("UUID-PageGenericList_1", "ListGeneric")->cellStyleClass(), "TableCellNews_4");
    EXPECT_EQ(control<iOSListGeneric>("UUID-PageGenericListWithHeader_1", "ListGeneric")->cellStyleClass(), "TableCellNews_4");
}

TEST_F(NewsModule, SaveAndReopenKeepTheFeedTheLayoutTheColoursAndThePageSettings)
{
    // The 404 address is saved like any other; nothing here needs the feed to load.
    auto module = news({{"Title", "News"},
                        {"NewsURL", feed("/missing.xml")},
                        {"ListHeaderType", integer(1)},
                        {"NumberOfHeaderItems", integer(2)},
                        {"HeaderTitleColor", "112233"},
                        {"ContentBackgroundColor", "FAFAF0"},
                        {"NewsDetailSettings", QVariantMap{{"ToolBar", QVariantMap{{"BarStyle", integer(2)},
                                                                                    {"TintColor", "336699"}}}}}});
    // What is edited on the plain list page is saved; what is edited on the header page is not.
    QVariantMap page = module->genericNews()->settings();
    page.insert("ImageName", "Paper.png");
    module->genericNews()->setSettings(page);
    page.insert("ImageName", "Header only.png");
    module->genericNewsWithHeader()->setSettings(page);
    auto* bar = control<iOSToolBar>(module->genericNewsDetail()->pageMain(), "Toolbar");
    ASSERT_TRUE(bar);
    // The tool bar style from NewsDetailSettings reached the article page.
    EXPECT_EQ(bar->barStyle(), 2);

    const QVariantMap saved = module->settings();
    EXPECT_EQ(saved.value("NewsSettings").toMap().value("ImageName"), QVariant("Paper.png"));
    EXPECT_EQ(saved.value("NewsDetailSettings").toMap().value("ToolBar").toMap().value("TintColor"), QVariant("336699"));
    EXPECT_EQ(saved.value("HeaderTitleColor"), QVariant("112233"));

    // A fresh project is current while the saved map is read; the fixture's project is set back at
    // the end.
    OneProject reopened;
    CanvasProject::setProject(&reopened);
    auto again = news(saved);
    // The reopened module saves exactly the map it was built from.
    EXPECT_EQ(again->settings(), saved);
    EXPECT_EQ(again->newsURL(), feed("/missing.xml"));
    auto* reopenedPlain = dynamic_cast<iOSSimpleView*>(reopened.viewWithUUID("UUID-PageGenericList_1"));
    auto* reopenedHeader = dynamic_cast<iOSSimpleView*>(reopened.viewWithUUID("UUID-PageGenericListWithHeader_1"));
    EXPECT_EQ(reopenedPlain->settings().value("ImageName"), QVariant("Paper.png"));
    // The header page, reopened, takes the plain page's settings too, so its own edit is gone.
    EXPECT_EQ(reopenedHeader->settings().value("ImageName"), QVariant("Paper.png"));
    // Once read, both pages show the module's title, as their first display would.
    EXPECT_EQ(reopenedPlain->headerTitle(), "News");
    EXPECT_EQ(reopenedHeader->headerTitle(), "News");
    CanvasProject::setProject(&project);
}

TEST_F(NewsModule, ArticlePageTakesTheModuleColoursAndOthersKeepTheirOwn)
{
    auto module = news({{"HeaderTitleColor", "112233"}});
    auto* web = control<iOSWebContent>(module->genericNewsDetail()->pageMain(), "WebContent");
    ASSERT_TRUE(web);
    // The article page reads the module's colours when it is refreshed.
    module->genericNewsDetail()->refresh();
    EXPECT_EQ(web->headerTitleColor(), QColor(0x11, 0x22, 0x33));
    // No background colour was given, so it is the default grey 170, 170, 170.
    EXPECT_EQ(web->headerBackgroundColor(), QColor(170, 170, 170));
    module->setHeaderTitleColor(QColor(0xC0, 0x39, 0x2B));
    // After the setter, a module refresh carries the colour to the article page.
    module->refresh();
    EXPECT_EQ(web->headerTitleColor(), QColor(0xC0, 0x39, 0x2B));
    // No article has been chosen yet, so there is no title.
    EXPECT_EQ(web->title(), QString());

    // A blog module makes this page too, without article colours.
    ItemsModule blog;
    MyGenericNewsDetail detail;
    detail.initWithModule(&blog);
    auto* blogWeb = control<iOSWebContent>(detail.pageMain(), "WebContent");
    ASSERT_TRUE(blogWeb);
    // The blog page's background from before an article is set must stay after it.
    const QColor before = blogWeb->headerBackgroundColor();
    detail.setArticle({{DataManagerItemTitle, "Post"}, {DataManagerItemDescription, "<p>Body</p>"}});
    detail.refresh();
    EXPECT_EQ(blogWeb->headerBackgroundColor(), before);
    EXPECT_EQ(blogWeb->title(), "Post");
    EXPECT_EQ(blogWeb->content(), "<p>Body</p>");
}

}

// Showing a module in the preview must not change what it saves: the
// unsaved-changes check compares these settings, and merely selecting a
// module marked the project unsaved.
TEST_F(NewsModule, AFirstDisplayChangesNothingInTheSettings)
{
    // A 404 address, so no items arrive while the pages are refreshed.
    auto module = news({{"Title", "Headlines"}, {"NewsURL", feed("/missing.xml")}});
    const QVariantMap before = module->settings();
    // Refreshes the module and each of its three pages, as a first display would.
    module->refresh();
    module->genericNews()->refresh();
    module->genericNewsWithHeader()->refresh();
    module->genericNewsDetail()->refresh();
    EXPECT_EQ(module->settings(), before);
    // The module's title reaches the first page's header while the settings stay unchanged.
    EXPECT_EQ(root(module->pageAtIndex(0))->headerTitle(), "Headlines");
}

// The article page shows an article the feed holds now: a new address that
// fails says why over the article page, one that works shows its own first
// article, and a fetch of the same feed keeps the article chosen.
TEST_F(NewsModule, TheArticlePageShowsOnlyWhatTheFeedHoldsNow)
{
    // A second feed of two items, so a working change of address shows Other 0 and not Story 3.
    server.route("GET", "/other.xml",
                 LocalHttpServer::Answer::text("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Other</title>"
                                               "<item><title>Other 0</title><link>http://127.0.0.1/o0</link>"
                                               "<pubDate>Mon, 03 Jun 2024 10:00:00 GMT</pubDate><description>First</description></item>"
                                               "<item><title>Other 1</title><link>http://127.0.0.1/o1</link>"
                                               "<pubDate>Sun, 02 Jun 2024 10:00:00 GMT</pubDate><description>Second</description></item>"
                                               "</channel></rss>",
                                               200, "application/rss+xml"));
    auto module = news({{"NewsURL", feed()}});
    const QString article = module->genericNewsDetail()->pageMain();
    const QString list = module->pageAtIndex(0);
    auto* web = control<iOSWebContent>(article, "WebContent");
    ASSERT_TRUE(web);
    // Puts the module back on the fixture feed, waits for its ten items and chooses the fourth,
    // Story 3.
    const auto showStory3 = [&] {
        module->setURL(feed());
        ASSERT_TRUE(waitUntil([&] { return module->numberOfSourceItems() == 10; }));
        module->didSelectItem(module->itemSourceAtIndex(3));
        ASSERT_EQ(web->title(), "Story 3");
    };

    const struct {
        const char* name;
        QString address;
    } failures[] = {{"an address answering 404", feed("/missing.xml")},
                    {"a server that refuses", "http://127.0.0.1:1/feed.xml"}};
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        showStory3();
        module->setURL(failure.address);
        // The article is cleared as soon as the address changes, before the failure arrives.
        EXPECT_EQ(web->title(), QString()) << "the old feed's article left at once";
        ASSERT_TRUE(waitUntil([&] { return !alert(article).isEmpty(); })) << "the failure said over the article";
        // The article page shows the same sentence as the list page.
        EXPECT_EQ(alert(article), alert(list));
        EXPECT_EQ(web->title(), QString());
        EXPECT_EQ(web->content(), QString());
        // &failure - failures is the row's index, 0 or 1, used in the snapshot's name.
        saveSnapshot(Image::fromWidget(root(article)->view()), QString("news-article-failed-%1.png").arg(&failure - failures));
    }

    // Another feed that works: its own first article, the failure gone.
    showStory3();
    module->setURL(feed("/other.xml"));
    // Two items means the other feed arrived.
    ASSERT_TRUE(waitUntil([&] { return module->numberOfSourceItems() == 2; }));
    EXPECT_EQ(web->title(), "Other 0");
    EXPECT_EQ(alert(article), QString());

    // The same feed fetched again still holds the article chosen.
    showStory3();
    // Fetching the same address again keeps the chosen article.
    module->startDataManager();
    ASSERT_TRUE(waitUntil([&] { return module->numberOfSourceItems() == 10; }));
    EXPECT_EQ(web->title(), "Story 3");
}

// The article page's Back and Next show the feed's article before and after
// the one shown, and stop at either end.
TEST_F(NewsModule, BackAndNextStepThroughTheFeed)
{
    auto module = news({{"NewsURL", feed()}});
    // The feed's ten items are in before the article page is looked up.
    ASSERT_TRUE(waitUntil([&] { return module->numberOfSourceItems() == 10; }));
    const QString article = module->genericNewsDetail()->pageMain();
    auto* web = control<iOSWebContent>(article, "WebContent");
    auto* bar = control<iOSToolBar>(article, "Toolbar");
    // At least two tool bar items are needed for Back and Next.
    ASSERT_TRUE(web && bar && bar->nbOfToolBarItems() >= 2);
    DisplayController display;
    display.view()->setFrame(QRectF(0, 0, 1000, 900));
    display.setiPhoneMode();
    // The article page is shown in a phone-mode display before the clicks.
    display.setBasicView(project.basicViewForUUID(article));
    module->refresh();
    // Clicks the centre of every tool bar item whose tag matches.
    const auto click = [&](qint32 tag) {
        for (qsizetype i = 0; i < bar->nbOfToolBarItems(); ++i)
            if (iOSToolBarItem* item = bar->toolBarItemAtIndex(i); item->tag() == tag)
                QTest::mouseClick(item->view(), Qt::LeftButton, {}, item->view()->rect().center());
    };
    // The tags of the Back and Next items.
    constexpr qint32 back = 0;
    constexpr qint32 next = 1;
    const struct {
        qint32 tag;
        const char* shown;
    } steps[] = {{back, "Story 0"}, {next, "Story 1"}, {next, "Story 2"}, {back, "Story 1"}};
    EXPECT_EQ(web->title(), "Story 0") << "the first article before any click";
    for (const auto& step : steps) {
        click(step.tag);
        EXPECT_EQ(web->title(), step.shown);
    }
    // Choosing Story 9, the last, so Next has nowhere to go.
    module->didSelectItem(module->itemSourceAtIndex(9));
    click(next);
    EXPECT_EQ(web->title(), "Story 9") << "nothing after the last";
    click(back);
    EXPECT_EQ(web->title(), "Story 8");
    // Detached before the display goes out of scope.
    display.setBasicView(nullptr);
}
