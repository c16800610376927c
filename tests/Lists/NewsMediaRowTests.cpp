/*
 * Exercises the news, podcast, SoundCloud and iTunes list rows: where their parts sit and how they
 * follow a width change, which item keys fill their labels, how dates are written, and how the
 * news row picks its picture, reading it from the cache folder or downloading it there. Rows come
 * from the row class registry and are filled as a list fills them. The last tests run whole lists
 * against a local server whose answers are held back. They check that the shared
 * CellPictureDownloads registry drops downloads no row waits for and lets rebuilt rows keep
 * running ones.
 */
#include "Canvas/CanvasProject.h"
#include "Canvas/RowClasses.h"
#include "Extensions/ColorView.h"
#include "Extensions/DownloadFixtures.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Lists/CellPictureDownloads.h"
#include "Lists/ShownPicture.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCellITunes_1.h"
#include "Lists/iOSTableCellNews_5.h"
#include "Lists/iOSTableCellNews_5View.h"
#include "Lists/iOSTableCellPodcasts_1.h"
#include "Lists/iOSTableCellPodcasts_1View.h"
#include "Lists/iOSTableCellSoundCloud_1.h"
#include "Lists/iOSTableCellSoundCloud_1View.h"
#include "Lists/iOSTableViewView.h"
#include "Platform/CacheName.h"
#include "Platform/HTTPClient.h"
#include "Platform/MainThread.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"
#include "support/WriteFile.h"

#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimeZone>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// Returns null when the registry's row is not a Row, so a wrong class name shows up as a failed
// null check.
template <class Row>
std::unique_ptr<Row> makeRow(const char* className, qint32 width, const QVariantMap& dictionary = {})
{
    auto made = rowClasses().create(className, dictionary, width);
    return std::unique_ptr<Row>(dynamic_cast<Row*>(made.release()));
}

// As a list hands a row its item: content, cache folder, then refresh.
template <class Row>
void fill(Row& row, const QVariantMap& item, const QString& cachePath = {})
{
    // The cache folder is set between the content and the refresh, so the refresh sees both.
    row.setContentItem(item);
    row.setCachePath(cachePath);
    row.refresh();
}

// 7 March 2016 at 05:00 in a zone 14 hours ahead: the 7th in UTC, where the tests run.
const QDateTime march7(QDate(2016, 3, 8), QTime(5, 0), QTimeZone(14 * 3600));

// Data source over a fixed list. items is public so a test can swap the stories before the next
// refresh, and an index out of range gives an empty map through QList::value.
class Items : public iOSListGenericDataSource {
public:
    explicit Items(QList<QVariantMap> items) : items(std::move(items)) {}
    qint64 numberOfSourceItems() override { return items.size(); }
    QVariantMap itemSourceAtIndex(qint32 index) override { return items.value(index); }
    QList<QVariantMap> items;
};

// Writes the snapshot only when ORVALIS_SNAPSHOT_DIR is set; otherwise nothing is saved.
void saveSnapshot(View* view, const QString& name)
{
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        view->snapshot().pixels().save(QString::fromLocal8Bit(dir) + '/' + name);
}

} // namespace

TEST(NewsRow, PartsTakeTheirFramesAndFollowTheWidth)
{
    auto row = makeRow<iOSTableCellNews_5>("iOSTableCellNews_5", 320);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->type(), "ListCellNews_5");
    EXPECT_EQ(row->rowHeight(), 80);
    EXPECT_EQ(row->autoresizingMask(), 39);
    iOSTableCellNews_5View* view = row->newsView();
    EXPECT_EQ(view->frame(), QRectF(0, 0, 320, 80));
    // In the 320 wide row the outer box keeps a margin of 5 and the inner box a margin of 6. The
    // picture is 110 wide and ends 10 from the right edge, at 200 + 110 = 310.
    EXPECT_EQ(view->outsideFramebox()->frame(), QRectF(5, 5, 310, 70));
    EXPECT_EQ(view->insideFramebox()->frame(), QRectF(6, 6, 308, 68));
    EXPECT_EQ(view->imageView()->frame(), QRectF(200, 10, 110, 60));
    EXPECT_EQ(view->titleLabel()->frame(), QRectF(16, 16, 170, 30));
    EXPECT_EQ(view->pubDateLabel()->frame(), QRectF(16, 56, 190, 15));
    EXPECT_EQ(view->outsideFramebox()->color(), QColor(200, 200, 200));
    EXPECT_EQ(view->titleLabel()->font().pixelSize(), 13);
    EXPECT_TRUE(view->titleLabel()->font().bold());

    // Stacked in a wider list: the boxes grow by their masks, the picture keeps its size at the right end.
    view->setFrame(QRectF(0, 0, 480, 80));
    // refresh lays the parts out again for the 480 wide view. The boxes and the title gain the
    // extra 160, and the picture moves to 480 - 10 - 110 = 360.
    row->refresh();
    EXPECT_EQ(view->outsideFramebox()->frame(), QRectF(5, 5, 470, 70));
    EXPECT_EQ(view->insideFramebox()->frame(), QRectF(6, 6, 468, 68));
    EXPECT_EQ(view->imageView()->frame(), QRectF(360, 10, 110, 60));
    EXPECT_EQ(view->titleLabel()->frame(), QRectF(16, 16, 330, 30));
}

TEST(NewsRow, TitleAndDateComeFromTheItemOnly)
{
    // The title in the row's dictionary is kept for saving but never shown.
    auto row = makeRow<iOSTableCellNews_5>("iOSTableCellNews_5", 320, {{"title", "Kept"}});
    iOSTableCellNews_5View* view = row->newsView();
    // Made before the list fills it: nothing to show.
    EXPECT_EQ(view->titleLabel()->text(), "");
    EXPECT_EQ(view->pubDateLabel()->text(), "");

    row->setTextColor(Qt::red); // the list's text colour is not the row's
    // The date is written month/day/year after Posted on, taken from the 7 March instant above.
    fill(*row, {{"DataManagerItemTitle", "Spring news"}, {"DataManagerItemPubDate", march7}});
    EXPECT_EQ(view->titleLabel()->text(), "Spring news");
    EXPECT_EQ(view->pubDateLabel()->text(), "Posted on 03/07/2016");
    EXPECT_EQ(view->titleLabel()->textColor(), QColor(Qt::black));

    // Each fill sets the labels from the new item alone, and nothing carries over from the
    // previous fill.
    fill(*row, {{"DataManagerItemPubDate", "7 March 2016"}});
    EXPECT_EQ(view->titleLabel()->text(), "") << "never titleText";
    EXPECT_EQ(view->pubDateLabel()->text(), "") << "a date only when it is one";

    const QVariantMap saved = row->dictionary();
    EXPECT_EQ(saved.value("title"), QVariant("Kept"));
    EXPECT_EQ(saved.value("Type"), QVariant("ListCellNews_5"));
    // A row made without a title saves the default Title.
    EXPECT_EQ(makeRow<iOSTableCellNews_5>("iOSTableCellNews_5", 320)->dictionary().value("title"), QVariant("Title"));
}

TEST(NewsRow, PictureFromTheCacheOrDownloadedIntoIt)
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath("cache");
    QDir().mkpath(folder);
    LocalHttpServer server;
    server.route("GET", "/red.png", DownloadFixtures::pngAnswer(Qt::red));
    server.route("GET", "/blue.png", DownloadFixtures::pngAnswer(Qt::blue));
    const QString red = server.url("/red.png").toString();
    const QString blue = server.url("/blue.png").toString();
    const QString cachedGreen = server.url("/green.png").toString();
    // The green picture exists only in the cache, since the server has no route for it. It can
    // show only if the row reads the file named by cacheNameForURL.
    writeFile(QDir(folder).filePath(cacheNameForURL(cachedGreen)), DownloadFixtures::png(Qt::green));
    // The probe draws the default video picture at the news row's picture size and mode, so
    // placeholder is the colour a row shows while its download is under way.
    OVImageView probe(QRectF(0, 0, 110, 60));
    probe.setImageMode(3);
    probe.setNewImage(CanvasProject::resourceImageWithName("DefaultImageVideoCell.png"));
    const QColor placeholder = shown(&probe);
    ASSERT_TRUE(placeholder.isValid());

    struct Row {
        const char* name;
        QVariantMap item;
        QString requested; // empty: no request
        QColor color;      // what shows in the end; invalid: no picture
    };
    const QString html = "<p><img src=\"" + red + "\"><img src=\"" + blue + "\"></p>";
    // Order of preference: DataManagerItemImage, then DataManagerEnclosureURL, then the first img
    // in the description. requested is the path the server should see.
    const QList<Row> rows = {
        {"the image first", {{"DataManagerItemImage", red}, {"DataManagerEnclosureURL", blue}, {"DataManagerItemDescription", html}}, "/red.png", Qt::red},
        {"then the enclosure", {{"DataManagerEnclosureURL", blue}, {"DataManagerItemDescription", html}}, "/blue.png", Qt::blue},
        {"then the description's first picture", {{"DataManagerItemDescription", html}}, "/red.png", Qt::red},
        {"a cached picture, at once", {{"DataManagerItemImage", cachedGreen}}, "", Qt::green},
        {"no address empties the picture", {{"DataManagerItemDescription", "<p>text</p>"}}, "", QColor()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts with no red or blue cache file and no recorded requests, so every
        // download case goes to the server.
        server.clearRequests();
        QFile::remove(QDir(folder).filePath(cacheNameForURL(red)));
        QFile::remove(QDir(folder).filePath(cacheNameForURL(blue)));
        auto row = makeRow<iOSTableCellNews_5>("iOSTableCellNews_5", 320);
        // Showing cached green first makes it visible whether the second fill replaces the picture
        // or leaves the old one.
        fill(*row, {{"DataManagerItemImage", cachedGreen}}, folder); // something shown before
        fill(*row, r.item, folder);
        OVImageView* view = row->newsView()->imageView();
        // Without a download the result must show at once, and once events settle the server must
        // still have seen nothing.
        if (r.requested.isEmpty()) {
            EXPECT_EQ(shown(view), r.color);
            ASSERT_TRUE(settle());
            EXPECT_TRUE(server.requests().isEmpty());
            continue;
        }
        // While the download is pending, the placeholder shows until the picture arrives.
        EXPECT_EQ(shown(view), placeholder);
        ASSERT_TRUE(waitUntil([&] { return shown(view) == r.color; }));
        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_EQ(server.requests().first().path, r.requested.toUtf8());
        EXPECT_EQ(view->cachePath(), folder);
        // The downloaded picture is stored in the row's folder under the name cacheNameForURL
        // gives its address.
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(cacheNameForURL(r.color == QColor(Qt::red) ? red : blue))));
    }

    // A cache file that is no picture counts as absent: downloaded again over it.
    writeFile(QDir(folder).filePath(cacheNameForURL(red)), "not a picture");
    server.clearRequests();
    auto row = makeRow<iOSTableCellNews_5>("iOSTableCellNews_5", 320);
    // The bad file under the red name leads to the placeholder and one new download.
    fill(*row, {{"DataManagerItemImage", red}}, folder);
    EXPECT_EQ(shown(row->newsView()->imageView()), placeholder);
    ASSERT_TRUE(waitUntil([&] { return shown(row->newsView()->imageView()) == QColor(Qt::red); }));
    EXPECT_EQ(server.requests().size(), 1);
    // No download may still be running on the shared registry when the server and the folder go
    // out of scope.
    EXPECT_TRUE(waitUntil([] { return CellPictureDownloads::shared().running() == 0; }));
}

TEST(MediaRows, PodcastPartsAndItsRuleAtAnyWidth)
{
    auto row = makeRow<iOSTableCellPodcasts_1>("iOSTableCellPodcasts_1", 320);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->type(), "ListCellPodcasts_1");
    EXPECT_EQ(row->rowHeight(), 76);
    iOSTableCellPodcasts_1View* view = row->podcastView();
    EXPECT_EQ(view->spotView()->frame(), QRectF(4, 28, 20, 20));
    // The download button sits 10 from the right edge: 320 - 10 - 30 = 280, 460 at width 500 and
    // 600 after resizing to 640. The separator stays 320 wide at every width.
    EXPECT_EQ(view->downloadView()->frame(), QRectF(280, 23, 30, 30));
    EXPECT_EQ(view->titleLabel()->frame(), QRectF(28, 14, 270, 16));
    EXPECT_EQ(view->subTitleLabel()->frame(), QRectF(28, 45, 270, 14));
    EXPECT_EQ(view->separatorView()->frame(), QRectF(0, 75, 320, 1));
    EXPECT_EQ(view->separatorView()->color(), QColor(0xBB, 0xBB, 0xBB));
    EXPECT_FALSE(view->spotView()->image().isNull());
    EXPECT_FALSE(view->downloadView()->image().isNull());

    // The width given to the registry already places the button, before any refresh.
    auto wide = makeRow<iOSTableCellPodcasts_1>("iOSTableCellPodcasts_1", 500);
    EXPECT_EQ(wide->podcastView()->downloadView()->frame(), QRectF(460, 23, 30, 30));
    EXPECT_EQ(wide->podcastView()->separatorView()->frame(), QRectF(0, 75, 320, 1));
    wide->podcastView()->setFrame(QRectF(0, 0, 640, 76));
    wide->refresh();
    EXPECT_EQ(wide->podcastView()->downloadView()->frame(), QRectF(600, 23, 30, 30));
    EXPECT_EQ(wide->podcastView()->separatorView()->frame(), QRectF(0, 75, 320, 1));
}

TEST(MediaRows, PodcastDateInTheLocalesFullStyle)
{
    // setDefault changes the locale for the whole process, so the default is saved here and set
    // back after the loop.
    const QLocale saved;
    auto row = makeRow<iOSTableCellPodcasts_1>("iOSTableCellPodcasts_1", 320);
    NSLabel* date = row->podcastView()->subTitleLabel();
    const QList<std::pair<QLocale, QString>> rows = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Posted on Monday, March 7, 2016"},
        {QLocale(QLocale::French, QLocale::France), "Posted on lundi 7 mars 2016"},
    };
    for (const auto& [locale, text] : rows) {
        QLocale::setDefault(locale);
        // The subtitle is Posted on followed by the date in the default locale's long form, so it
        // changes with each setDefault.
        fill(*row, {{"DataManagerItemTitle", "Episode 12"}, {"DataManagerItemPubDate", march7}});
        EXPECT_EQ(date->text(), text);
    }
    QLocale::setDefault(saved);
    // Without a date the subtitle empties while the title still shows.
    fill(*row, {{"DataManagerItemTitle", "Episode 12"}});
    EXPECT_EQ(date->text(), "");
    EXPECT_EQ(row->podcastView()->titleLabel()->text(), "Episode 12");
}

TEST(MediaRows, TitlesFallBackToTheRowsOwn)
{
    struct Case {
        const char* className;
        QVariantMap dictionary;
        QString shown; // with an item that has no title
    };
    // An item with no title shows the row's own title: the default Title, or Album when the iTunes
    // row's dictionary gives it.
    const Case cases[] = {
        {"iOSTableCellPodcasts_1", {}, "Title"},
        {"iOSTableCellSoundCloud_1", {}, "Title"},
        {"iOSTableCellITunes_1", {}, "Title"},
        {"iOSTableCellITunes_1", {{"title", "Album"}}, "Album"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        auto row = rowClasses().create(c.className, c.dictionary, 320);
        ASSERT_NE(row, nullptr);
        // The first NSLabel found under the row's view is taken as its title label.
        auto* label = row->view()->findChild<NSLabel*>();
        // The list's text colour is set on the row, but the label stays black.
        row->setTextColor(Qt::red);
        fill(*row, {{"DataManagerItemSubTitle", "no title"}});
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(label->textColor(), QColor(Qt::black));
        fill(*row, {{"DataManagerItemTitle", "Track"}});
        EXPECT_EQ(label->text(), "Track");
        // Only the base keys are written back.
        EXPECT_FALSE(row->dictionary().contains("title"));
    }
}

TEST(MediaRows, PlayRowsDifferOnlyInTheTitleSize)
{
    auto soundCloud = makeRow<iOSTableCellSoundCloud_1>("iOSTableCellSoundCloud_1", 320);
    // The iTunes row is cast to the SoundCloud row class, and the null check passes only if it is
    // one.
    auto iTunes = makeRow<iOSTableCellSoundCloud_1>("iOSTableCellITunes_1", 320);
    ASSERT_NE(soundCloud, nullptr);
    ASSERT_NE(iTunes, nullptr);
    EXPECT_EQ(soundCloud->type(), "ListCellSoundCloud_1");
    EXPECT_EQ(iTunes->type(), "ListCellITunes_1");
    EXPECT_NE(qobject_cast<iOSTableCellITunes_1View*>(iTunes->view()), nullptr);
    // Both rows are 50 high with the same frames, and only the title's pixel size differs, 13
    // against 10.
    for (const auto& [row, size] : {std::pair{soundCloud.get(), 13}, std::pair{iTunes.get(), 10}}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(row->rowHeight(), 50);
        iOSTableCellSoundCloud_1View* view = row->playView();
        EXPECT_EQ(view->titleLabel()->frame(), QRectF(56, 16, 160, 18));
        // The icon is centred in the 50 high row: (50 - 21) / 2 = 14.5.
        EXPECT_EQ(view->imageView()->frame(), QRectF(16, 14.5, 21, 21));
        EXPECT_FALSE(view->imageView()->image().isNull());
        EXPECT_EQ(view->titleLabel()->font().pixelSize(), size);
        EXPECT_TRUE(view->titleLabel()->font().bold());
    }
}

TEST(NewsAndMediaRows, ListsOfThemDraw)
{
    QTemporaryDir tmp;
    LocalHttpServer server; // answers 404: the default picture stays
    const QString cached = server.url("/cover.png").toString();
    // The cover is only in the cache, at 220 x 120, in the colour the pixel check looks for in the
    // first row's picture.
    writeFile(QDir(tmp.path()).filePath(cacheNameForURL(cached)), DownloadFixtures::png(QColor(0x2E, 0x86, 0xC1), QSize(220, 120)));
    const QLocale saved;
    // US English dates, restored from saved after the pages are drawn.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    struct Page {
        const char* style;
        const char* file;
        QList<QVariantMap> items;
    };
    // Each page has three items. The news page has a cached picture, one the server cannot give
    // and none; the podcast page ends with an empty item.
    const QList<Page> pages = {
        {"TableCellNews_5", "news-rows.png",
         {{{"DataManagerItemTitle", "Harbour festival opens"}, {"DataManagerItemPubDate", march7}, {"DataManagerItemImage", cached}},
          {{"DataManagerItemTitle", "Picture on its way"}, {"DataManagerItemPubDate", march7}, {"DataManagerItemImage", server.url("/missing.png").toString()}},
          {{"DataManagerItemTitle", "No picture at all"}}}},
        {"TableCellPodcasts_1", "podcast-rows.png",
         {{{"DataManagerItemTitle", "Episode 12: the tides"}, {"DataManagerItemPubDate", march7}},
          {{"DataManagerItemTitle", "Episode 11"}}, {}}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.style);
        auto source = std::make_shared<Items>(page.items);
        iOSListGeneric list;
        list.initWithDictionary({{"Type", "ListGeneric"}, {"FrameSizeWidth", 320}, {"FrameSizeHeight", 300}, {"CellStyleClass", page.style}});
        list.setCachePath(tmp.path());
        list.setDataSource(source);
        list.refresh();
        // Three lines, one per item, the empty item included.
        ASSERT_EQ(list.numberOfLines(), 3);
        const QImage image = list.view()->snapshot().pixels();
        saveSnapshot(list.view(), page.file);
        if (QLatin1String(page.style) == QLatin1String("TableCellNews_5")) {
            // These pixels lie in the first row. They are the outer box's border at x 5, the white
            // face inside the inner box, and the picture between x 200 and 310 and y 10 and 70.
            // For podcasts the rule lies at y 75.
            EXPECT_EQ(image.pixelColor(5, 40), QColor(200, 200, 200)) << "the card's border";
            EXPECT_EQ(image.pixelColor(100, 8), QColor(Qt::white)) << "the card's face";
            EXPECT_EQ(image.pixelColor(255, 40), QColor(0x2E, 0x86, 0xC1)) << "the cached picture";
        } else {
            EXPECT_EQ(image.pixelColor(100, 75), QColor(0xBB, 0xBB, 0xBB)) << "the rule";
        }
    }
    QLocale::setDefault(saved);
    // The request for /missing.png must end before the server goes.
    EXPECT_TRUE(waitUntil([] { return CellPictureDownloads::shared().running() == 0; }));
}

// A picture that no row waits for any more is given up, so that it holds no
// connection to its host: the rows that went at a rebuild, and every row of a
// list that went. A picture still wanted after the rebuild goes on and is
// asked for once.
TEST(NewsRowPictures, DownloadsNoRowWaitsForAreCancelled)
{
    QTemporaryDir tmp;
    LocalHttpServer server;
    // One flag lets a, b and c go together.
    auto released = std::make_shared<std::atomic<bool>>(false);
    for (const char* path : {"/a.png", "/b.png", "/c.png", "/d.png"}) {
        LocalHttpServer::Answer picture = LocalHttpServer::Answer::text(DownloadFixtures::png(Qt::red, QSize(20, 20)), 200, "image/png");
        // The last one is never let go: only its cancel ends it.
        if (QByteArray(path) != "/d.png")
            picture.heldUntil = [released] { return released->load(); };
        else
            picture.stall = true;
        server.route("GET", path, picture);
    }
    // Counts the requests the server has seen for a path.
    const auto asked = [&](const QByteArray& path) {
        int count = 0;
        for (const LocalHttpServer::Request& request : server.requests())
            count += request.path == path;
        return count;
    };
    // Story with a title and, when picture is given, a picture address on the server.
    const auto titled = [&](const QString& title, const char* picture) {
        QVariantMap item{{"DataManagerItemTitle", title}};
        if (picture)
            item.insert("DataManagerItemImage", server.url(picture).toString());
        return item;
    };

    auto source = std::make_shared<Items>(QList<QVariantMap>{titled("A", "/a.png"), titled("B", "/b.png"), titled("C", "/c.png")});
    auto list = std::make_unique<iOSListGeneric>();
    list->initWithDictionary({{"Type", "ListGeneric"}, {"FrameSizeWidth", 320}, {"FrameSizeHeight", 300}, {"CellStyleClass", "TableCellNews_5"}});
    list->setCachePath(tmp.path());
    list->setDataSource(source);
    list->refresh();
    ASSERT_EQ(list->numberOfLines(), 3); // made now, though off view
    // The server holds all three pictures, so three downloads are under way.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 3; }, 10000));

    // Rebuilt with other stories: only the first row's picture is still wanted.
    source->items = {titled("A", "/a.png"), titled("B2", nullptr), titled("C2", nullptr)};
    list->refresh();
    ASSERT_EQ(list->numberOfLines(), 3);
    // B and C lose their pictures, so their downloads are dropped and only a's keeps running, on
    // one HTTP request.
    EXPECT_TRUE(waitUntil([] { return CellPictureDownloads::shared().running() == 1; }, 10000))
        << CellPictureDownloads::shared().running() << " downloads running";
    EXPECT_TRUE(waitUntil([] { return HTTPClient::shared().requestsInFlight() == 1; }, 10000));

    released->store(true);
    // Cell 0 is a news row because the list's CellStyleClass is TableCellNews_5.
    OVImageView* first = static_cast<iOSTableCellNews_5*>(list->cellAtIndex(0))->newsView()->imageView();
    // A QPointer becomes null if the first row's picture view is deleted, so the wait fails
    // instead of reading a freed view.
    const QPointer<OVImageView> kept(first);
    ASSERT_TRUE(waitUntil([&] { return kept && CellPictureDownloads::shared().running() == 0; }, 10000));
    EXPECT_EQ(shown(kept.data()), QColor(Qt::red));
    // a's download ends in the rebuilt row without a second request.
    EXPECT_EQ(asked("/a.png"), 1);

    // The list goes while its picture is on the way.
    source->items = {titled("D", "/d.png")};
    list->refresh();
    ASSERT_EQ(list->numberOfLines(), 1);
    ASSERT_TRUE(waitUntil([&] { return asked("/d.png") == 1; }, 10000));
    // Destroying the list must drop its row's download, and settle succeeds only once the stalled
    // request is given up.
    list.reset();
    EXPECT_TRUE(waitUntil([] { return CellPictureDownloads::shared().running() == 0; }, 10000));
    EXPECT_TRUE(settle(10000)) << "the stalled picture was not given up";
}

// A list emptied and filled again a turn later, as a page does while its feed
// is fetched, rebuilds its rows while their pictures are on the way: the new
// rows take over the downloads under way, so each picture is asked for once
// and the host's kept-alive connections serve every round.
TEST(NewsRowPictures, RowsRebuiltWhilePicturesLoadKeepTheirConnections)
{
    QTemporaryDir tmp;
    // Picture n is let go once n + 1 were released: one arrives per round.
    auto released = std::make_shared<std::atomic<int>>(0);
    LocalHttpServer server;
    const QByteArray png = DownloadFixtures::png(Qt::red, QSize(20, 20));
    server.route("GET", "/p.png", [released, png](const LocalHttpServer::Request& request) {
        LocalHttpServer::Answer picture = LocalHttpServer::Answer::text(png, 200, "image/png");
        picture.keepAlive = true;
        // The n query value picks the answer's release count: picture n waits until released is
        // above n.
        const int n = request.queryValue("n").toInt();
        picture.heldUntil = [released, n] { return released->load() > n; };
        return picture;
    });

    constexpr int kRows = 7; // as many as a list makes
    QList<QVariantMap> stories;
    for (int i = 0; i < kRows; ++i)
        stories.append({{"DataManagerItemTitle", QString::number(i)},
                        {"DataManagerItemImage", server.url("/p.png?n=" + QString::number(i)).toString()}});
    // True once picture n is stored in the cache folder under its address's cache name.
    const auto stored = [&](int n) {
        return QFile::exists(QDir(tmp.path()).filePath(cacheNameForURL(stories[n]["DataManagerItemImage"].toString())));
    };
    auto source = std::make_shared<Items>(stories);
    iOSListGeneric list;
    list.initWithDictionary({{"Type", "ListGeneric"}, {"FrameSizeWidth", 320}, {"FrameSizeHeight", 300}, {"CellStyleClass", "TableCellNews_5"}});
    list.setCachePath(tmp.path());
    list.setDataSource(source);
    list.refresh();
    ASSERT_EQ(list.numberOfLines(), kRows);
    // Waits for at least 6 of the 7 requests before the rebuild rounds start.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() >= 6; }, 10000));

    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // The list is emptied and refreshed, then numberOfLines makes its rows.
        source->items.clear();
        list.refresh();
        list.numberOfLines(); // rows made now: the placeholders an empty list shows
        auto filled = std::make_shared<bool>(false);
        // The refill is posted to the main thread to run a turn later. The lambda holds list by
        // reference, and the list is alive while the wait below runs it.
        MainThread::post([&list, source, stories, filled] {
            source->items = stories;
            list.refresh();
            list.numberOfLines();
            *filled = true;
        });
        ASSERT_TRUE(waitUntil([&] { return *filled; }, 10000));
        ASSERT_EQ(list.numberOfLines(), kRows);
        // released becomes round + 1, which lets picture round go: round 0 brings picture 0 and
        // round 3 brings picture 3.
        released->store(round + 1);
        ASSERT_TRUE(waitUntil([&] { return stored(round); }, 10000));
    }
    // Every picture is let go. Exactly 7 requests then mean no rebuild asked for a picture again.
    released->store(kRows);
    ASSERT_TRUE(waitUntil([] { return CellPictureDownloads::shared().running() == 0; }, 10000));
    EXPECT_EQ(server.requests().size(), kRows) << "pictures asked for again";
    // 7 requests over at most 6 connections means at least one connection served two.
    EXPECT_LE(server.connectionsTaken(), 6);
    EXPECT_TRUE(settle(10000));
}
