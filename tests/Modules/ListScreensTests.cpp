/*
 * Tests the screens built on a module: the plain list, the list with a header slider, and the post
 * detail. The ListScreens fixture gives an ItemsModule a UUID, title and cell class. Its helpers
 * reach a screen's root page and its "ListGeneric" control through the project, by the screen's
 * pageMain UUID. The screens take counts and items from the module. The header screen skips the
 * module's header items and shows them in a slider. Failures are drawn as an overlay message that
 * a later refresh or data arrival removes.
 */
#include "ItemsModule.h"
#include "ScreenFixture.h"

#include "Canvas/OverlayAlertView.h"
#include "Extensions/DownloadFixtures.h"
#include "Canvas/iOSHeaderSlider.h"
#include "Canvas/iOSSimpleView.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCell.h"
#include "Modules/MyGenericList.h"
#include "Modules/MyGenericListWithHeader.h"
#include "Modules/MyGenericPostDetail.h"
#include "Platform/CacheName.h"
#include "Platform/HTTPClient.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QDir>
#include <QImage>
#include <QNetworkReply>

namespace {

QVariantMap item(int n)
{
    // Each item holds only its title, "Story n", so an equality check shows which index a cell or
    // slider holds.
    return {{DataManagerItemTitle, QStringLiteral("Story %1").arg(n)}};
}

QVariantList items(int count)
{
    QVariantList list;
    for (int n = 0; n < count; ++n)
        list.append(item(n));
    return list;
}

class ListScreens : public OpenProject {
protected:
    void SetUp() override
    {
        // The base SetUp opens the project before the module is configured, since screens made
        // later need it.
        OpenProject::SetUp();
        module.setUUID("UUID-ListScreens");
        module.setTitle("Headlines");
        // The header list test checks that this class reaches the list control.
        module.setCellClass("TableCellNews_1");
    }

    template <class Screen>
    iOSListGeneric* listOf(const Screen& screen) const
    {
        iOSView* root = project.viewWithUUID(screen.pageMain());
        return root ? dynamic_cast<iOSListGeneric*>(root->viewWithIdentifier("ListGeneric")) : nullptr;
    }
    iOSSimpleView* rootOf(const MyGenericView& screen) const
    {
        return dynamic_cast<iOSSimpleView*>(project.viewWithUUID(screen.pageMain()));
    }
    static QString alertOf(const iOSSimpleView* root)
    {
        // Gives an empty string both when there is no root and when there is no overlay.
        return root && root->alertOverlayView() ? root->alertOverlayView()->message() : QString();
    }

    ItemsModule module;
};

TEST_F(ListScreens, PlainListShowsTheModuleItemsUnderItsTitle)
{
    module.items = items(3);
    auto screen = MyGenericList::make(&module);
    // make creates the page from the generic list template, numbered 1 in the fixture's empty
    // project.
    EXPECT_EQ(screen->pageMain(), "UUID-PageGenericList_1");
    iOSListGeneric* list = listOf(*screen);
    ASSERT_TRUE(list);
    // The list caches into the module's own folder.
    EXPECT_EQ(list->cachePath(), module.cachePath());

    // Items and the title reach the page only on refresh.
    screen->refresh();
    EXPECT_EQ(rootOf(*screen)->headerTitle(), "Headlines");
    ASSERT_EQ(list->numberOfLines(), 3);
    // Cells receive the module's item maps unchanged.
    EXPECT_EQ(list->cellAtIndex(2)->contentItem(), item(2));

    // The fetch belongs to the module.
    screen->startDataManager();
    // The screen forwards to the module's startDataManager, which ItemsModule counts.
    EXPECT_EQ(module.starts, 1);
    // The list only holds its source weakly: a screen that is gone gives placeholders.
    screen.reset();
    list->refresh();
    // Seven lines, not the module's three and not zero, show the list has fallen back to its
    // placeholder rows.
    EXPECT_EQ(list->numberOfLines(), 7);
}

TEST_F(ListScreens, HeaderListStartsAfterTheHeaderItems)
{
    struct Row {
        int items;
        qint32 header;
        qint64 count;
    };
    // The count left after the header, never below nothing.
    const Row rows[] = {{10, 3, 7}, {5, 3, 2}, {3, 3, 0}, {2, 3, 0}, {4, 0, 4}, {4, -2, 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.items) + " items, " + std::to_string(row.header) + " in the header");
        module.items = items(row.items);
        module.setNumberOfHeaderItems(row.header);
        auto screen = MyGenericListWithHeader::make(&module);
        // Making the header screen does not call the module's startDataManager.
        EXPECT_EQ(module.starts, 0) << "the header screen starts nothing";
        EXPECT_EQ(screen->numberOfSourceItems(), row.count);
        if (row.count > 0) {
            // qMax applies the same clamp, so a negative header count maps index 0 to item 0.
            EXPECT_EQ(screen->itemSourceAtIndex(0), item(qMax(0, row.header)));
        }
        // An index equal to the count, and the largest qint32, both lie past the end and give an
        // empty map. The latter checks that adding the header offset to a huge index still yields
        // empty.
        EXPECT_TRUE(screen->itemSourceAtIndex(qint32(row.count)).isEmpty());
        EXPECT_TRUE(screen->itemSourceAtIndex(std::numeric_limits<qint32>::max()).isEmpty());
    }

    module.items = items(6);
    module.setNumberOfHeaderItems(3);
    auto screen = MyGenericListWithHeader::make(&module);
    screen->refresh();
    iOSListGeneric* list = listOf(*screen);
    // 6 items minus 3 header items.
    ASSERT_EQ(list->numberOfLines(), 3);
    EXPECT_EQ(list->cellAtIndex(0)->contentItem(), item(3));
    EXPECT_EQ(list->cellStyleClass(), "TableCellNews_1");
    auto* slider = dynamic_cast<iOSHeaderSlider*>(project.viewWithUUID(screen->pageMain())->viewWithIdentifier("HeaderSlider"));
    ASSERT_TRUE(slider);
    // The slider shows the header items from item 0, one page each, and its page control agrees on
    // 3.
    EXPECT_EQ(slider->titleLabel()->text(), "Story 0");
    EXPECT_EQ(slider->nbPages(), 3);
    EXPECT_EQ(slider->pageControl()->nbPages(), 3);
}

TEST_F(ListScreens, HeaderPictureIsThePictureThenTheEnclosureThenTheFirstInTheDescription)
{
    struct Row {
        QVariantMap item;
        QString picture;
    };
    // The description carries two pictures; only the first may be picked.
    const QString description = "<p>x</p><img src=\"http://h/first.jpg\"><img src=\"http://h/second.jpg\">";
    // The rows run in order of priority. The picture key wins over the enclosure, and the
    // enclosure over the description. Otherwise the first img in the description is used, else an
    // empty string.
    const Row rows[] = {
        {{{DataManagerItemImage, "http://h/image.jpg"}, {DataManagerEnclosureURL, "http://h/enc.jpg"}}, "http://h/image.jpg"},
        {{{DataManagerEnclosureURL, "http://h/enc.jpg"}, {DataManagerItemDescription, description}}, "http://h/enc.jpg"},
        {{{DataManagerItemDescription, description}}, "http://h/first.jpg"},
        {{{DataManagerItemDescription, "<p>no picture</p>"}}, ""},
        {{}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.picture.toStdString());
        EXPECT_EQ(MyGenericListWithHeader::headerPictureURL(row.item), row.picture);
    }
}

TEST_F(ListScreens, HeaderPictureComesFromTheCacheElseIsDownloadedIntoIt)
{
    // The server answers PNGs of known colours so the header can be checked by one pixel.
    LocalHttpServer server;
    server.route("GET", "/red.png", DownloadFixtures::pngAnswer(Qt::red));
    server.route("GET", "/blue.png", DownloadFixtures::pngAnswer(Qt::blue));
    const QString cachedAddress = server.url("/blue.png").toString();
    const QString folder = module.cachePath();
    // The cache file for the blue address holds a green picture, so a green pixel proves the cache
    // was read and the server was not.
    QFile cached(QDir(folder).filePath(cacheNameForURL(cachedAddress)));
    ASSERT_TRUE(cached.open(QIODevice::WriteOnly));
    cached.write(DownloadFixtures::png(Qt::green));
    cached.close();

    module.setNumberOfHeaderItems(1);
    module.items = {QVariantMap{{DataManagerItemTitle, "Cached"}, {DataManagerItemImage, cachedAddress}}};
    auto screen = MyGenericListWithHeader::make(&module);
    screen->refresh();
    auto* slider = dynamic_cast<iOSHeaderSlider*>(project.viewWithUUID(screen->pageMain())->viewWithIdentifier("HeaderSlider"));
    ASSERT_TRUE(slider);
    // Shown at once from the cache file, which is not fetched again.
    EXPECT_EQ(slider->imageView()->currentImage().pixels().pixelColor(5, 5), QColor(Qt::green));
    // settle lets pending work finish before the server's requests are checked.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.requests().isEmpty());

    // The query string is part of the address, and so of the cache name checked below.
    const QString address = server.url("/red.png?size=large").toString();
    module.items = {QVariantMap{{DataManagerItemTitle, "Fetched"}, {DataManagerEnclosureURL, address}}};
    screen->refresh();
    const auto shows = [&](QColor colour) {
        const Image& shown = slider->imageView()->currentImage();
        return !shown.isNull() && shown.pixels().pixelColor(5, 5) == colour;
    };
    // The download is asynchronous, so the test polls until the red picture is shown.
    ASSERT_TRUE(waitUntil([&] { return shows(Qt::red); }));
    // The downloaded picture is written into the module's cache folder under its cache name.
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(cacheNameForURL(address))));

    // Feed text never makes the preview read a local file; nor does the
    // earlier item's picture stay in the header.
    module.items = {QVariantMap{{DataManagerItemImage, "file:///etc/hostname"}}};
    // Requests are cleared so only those caused by the file address would count.
    server.clearRequests();
    screen->refresh();
    ASSERT_TRUE(settle());
    // The header is emptied rather than keeping the red picture.
    EXPECT_TRUE(slider->imageView()->currentImage().isNull());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ListScreens, FailuresAreDrawnOverThePageUntilTheNextRefresh)
{
    struct Row {
        Error error;
        QString list;
        QString post;
    };
    const Error bad{"Network", HTTPClient::BadURLCode, "This address cannot be loaded."};
    const Error timeout{"Network", QNetworkReply::TimeoutError, "The server h.example stopped answering."};
    // Each row holds an error, the message on both list screens, and the message on the post
    // detail. A 404 and a bad address read differently on the lists and on the post. The offline
    // and timeout texts are the same on all three.
    const Row rows[] = {
        {{"HTTP", 404, "x"}, "This address answers 404. Check the feed's address in the inspector.",
         "Request failed. Please check the RSS URL you provided in the settings."},
        {{"Network", QNetworkReply::TemporaryNetworkFailureError, "x"}, "Your Internet connection appears to be offline.",
         "Your Internet connection appears to be offline."},
        {bad, "This address cannot be loaded.", "Unsupported URL. Please check your settings."},
        {timeout, "The server h.example stopped answering.", "The server h.example stopped answering."},
    };
    auto list = MyGenericList::make(&module);
    auto header = MyGenericListWithHeader::make(&module);
    // The post detail is initialised from the module instead of made; its page is numbered 1 like
    // the others.
    MyGenericPostDetail post;
    post.initWithModule(&module);
    EXPECT_EQ(post.pageMain(), "UUID-PagePostDetail_1");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.list.toStdString());
        // Each failure replaces the previous message, since each root has only one overlay.
        list->failedWithError(row.error);
        header->failedWithError(row.error);
        post.failedWithError(row.error);
        EXPECT_EQ(alertOf(rootOf(*list)), row.list);
        EXPECT_EQ(alertOf(rootOf(*header)), row.list);
        EXPECT_EQ(alertOf(rootOf(post)), row.post);
    }
    // Receiving data, even null, clears the list's message just as refresh does for the other two.
    list->dataReceived(nullptr);
    header->refresh();
    post.refresh();
    EXPECT_EQ(alertOf(rootOf(*list)), QString());
    EXPECT_EQ(alertOf(rootOf(*header)), QString());
    EXPECT_EQ(alertOf(rootOf(post)), QString());
}

TEST_F(ListScreens, SettingsAreThePageAndTheList)
{
    auto screen = MyGenericList::make(&module);
    // settings() gives the page's settings with the list's nested under ListGenericSettings.
    QVariantMap edited = screen->settings();
    ASSERT_TRUE(edited.contains("ListGenericSettings"));
    EXPECT_EQ(edited.value("ListGenericSettings").toMap(), listOf(*screen)->settings());
    edited.insert("ImageName", "Paper.png");
    QVariantMap nested = edited.value("ListGenericSettings").toMap();
    nested.insert("CellStyleClass", "TableCellNews_4");
    edited.insert("ListGenericSettings", nested);
    screen->setSettings(edited);
    // The root page takes the page keys from the edited map.
    EXPECT_EQ(rootOf(*screen)->settings().value("ImageName"), QVariant("Paper.png"));
    // The list's own settings are not handed back to it.
    EXPECT_EQ(listOf(*screen)->cellStyleClass(), "TableCellNews_1");

    // The cell class is changed only through setCellStyleClass.
    screen->setCellStyleClass("TableCellNews_2");
    EXPECT_EQ(listOf(*screen)->cellStyleClass(), "TableCellNews_2");
}

}
