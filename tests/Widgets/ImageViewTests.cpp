#include "App/OneProject.h"
#include "Canvas/CanvasClasses.h"
#include "Canvas/CanvasProject.h"
#include "Extensions/DownloadFixtures.h"
#include "Platform/CacheName.h"
#include "Widgets/iOSImageView.h"
#include "Widgets/iOSImageViewView.h"
#include "Widgets/iOSUserBadge.h"
#include "support/FilledImage.h"
#include "support/IntegerValue.h"
#include "support/TestEventLoop.h"

#include <QPainter>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

namespace {

using Answer = LocalHttpServer::Answer;

template <typename T>
std::unique_ptr<T> madeImageView(const QString& className, const QVariantMap& item)
{
    auto control = canvasClasses().create(className, item);
    return std::unique_ptr<T>(dynamic_cast<T*>(control.release()));
}

std::unique_ptr<iOSImageView> makeImageView(const QVariantMap& item)
{
    return madeImageView<iOSImageView>("iOSImageView", item);
}

std::unique_ptr<iOSUserBadge> makeBadge(const QVariantMap& item)
{
    return madeImageView<iOSUserBadge>("iOSUserBadge", item);
}

QVariantMap square(qint64 side, QVariantMap extra = {})
{
    extra.insert({{"FrameSizeWidth", integer(side)}, {"FrameSizeHeight", integer(side)}});
    return extra;
}

QColor at(iOSView* control, int x, int y)
{
    return control->view()->snapshot().pixels().pixelColor(x, y);
}

// 40 x 20, the left half red and the right half green: where each half lands
// shows how the picture was fitted.
QImage twoTone(int w, int h)
{
    QImage image = filled(w, h, Qt::red);
    QPainter(&image).fillRect(w / 2, 0, w - w / 2, h, Qt::green);
    return image;
}

QByteArray twoTonePng()
{
    const QImage image = twoTone(40, 20);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class ImageViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        project.addImage(filled(10, 10, Qt::gray), "named.png");
        project.addImage(twoTone(40, 10), "wide.png");
        CanvasProject::setProject(&project);
    }
    void TearDown() override { CanvasProject::setProject(nullptr); }

    OneProject project;
    QTemporaryDir cache;
};

} // namespace

TEST_F(ImageViews, KeysWriteBackAndSettings)
{
    auto bare = makeImageView({{"Type", "ImageView"}, {"FrameSizeWidth", integer(0)}, {"FrameSizeHeight", integer(30)},
                               {"AutoresizingMask", integer(11)}});
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->type(), "ImageView");
    EXPECT_EQ(bare->originalFrame(), QRectF(0, 0, 0, 30)); // no default size
    EXPECT_EQ(bare->autoresizingMask(), 11);
    EXPECT_EQ(bare->settings(), (QVariantMap{{"ImageMode", integer(0)}}));
    QVariantMap written = bare->dictionary();
    EXPECT_EQ(written.value("ImageMode"), integer(0));
    EXPECT_FALSE(written.contains("ImageName") || written.contains("DefaultColor"));

    auto view = makeImageView(square(20, {{"ImageName", "named.png"}, {"ImageMode", integer(3)}, {"DefaultColor", "ff0000"}}));
    EXPECT_EQ(view->settings(), (QVariantMap{{"ImageName", "named.png"}, {"ImageMode", integer(3)}, {"DefaultColor", "FF0000"}}));
    // Only the keys present change.
    view->setSettings({{"ImageMode", integer(1)}});
    EXPECT_EQ(view->settings(), (QVariantMap{{"ImageName", "named.png"}, {"ImageMode", integer(1)}, {"DefaultColor", "FF0000"}}));
    EXPECT_EQ(at(view.get(), 10, 10), QColor(Qt::red)); // mode 1: the colour alone
    view->setSettings({{"ImageMode", integer(0)}, {"DefaultColor", "0000FF"}});
    EXPECT_EQ(at(view.get(), 10, 10), QColor(Qt::gray));
    EXPECT_EQ(view->imageSize(), QSizeF(10, 10));
}

// A downloaded picture in each mode, over a blue default colour in a 100 x 100 view.
TEST_F(ImageViews, DownloadLandsInTheCacheAndShowsInEachMode)
{
    LocalHttpServer server;
    const QByteArray body = twoTonePng();
    server.route("GET", "/two.png", Answer::text(body, 200, "image/png"));
    auto view = makeImageView(square(100, {{"DefaultColor", "0000FF"}, {"ImageName", "named.png"}}));
    view->setCachePath(cache.path());
    const QString url = server.url("/two.png").toString();

    view->startLoadingDistantImageWithUrl(url);
    EXPECT_EQ(at(view.get(), 50, 50), QColor(Qt::gray)); // unchanged while it runs
    ASSERT_TRUE(waitUntil([&] { return view->imageDownloaded(); }));
    EXPECT_EQ(view->remoteImageName(), cacheNameForURL(url));
    EXPECT_EQ(DownloadFixtures::readFile(cache.filePath(cacheNameForURL(url))), body);
    EXPECT_EQ(view->imageSize(), QSizeF(40, 20));

    const QColor blue(Qt::blue), red(Qt::red), green(Qt::green);
    struct Row {
        qint32 mode;
        QColor top, left, right, bottom; // at (30, 10), (20, 50), (80, 50), (70, 90)
    };
    const QList<Row> rows = {
        {0, blue, red, green, blue},  // 100 x 50, centred
        {2, blue, red, green, blue},
        {3, red, red, green, green},  // 200 x 100, the middle kept
        {1, blue, blue, blue, blue},
        {9, blue, blue, blue, blue},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        view->setImageMode(row.mode);
        view->refresh();
        const QImage pixels = view->view()->snapshot().pixels();
        EXPECT_EQ(pixels.pixelColor(30, 10), row.top);
        EXPECT_EQ(pixels.pixelColor(20, 50), row.left);
        EXPECT_EQ(pixels.pixelColor(80, 50), row.right);
        EXPECT_EQ(pixels.pixelColor(70, 90), row.bottom);
    }
}

TEST_F(ImageViews, DownloadThenGivenThenNamedPicture)
{
    LocalHttpServer server;
    server.route("GET", "/cyan.png", DownloadFixtures::pngAnswer(Qt::cyan));
    auto view = makeImageView(square(10, {{"ImageName", "named.png"}}));
    EXPECT_EQ(at(view.get(), 5, 5), QColor(Qt::gray));

    view->setNewImage(Image(filled(10, 10, Qt::yellow)));
    EXPECT_EQ(at(view.get(), 5, 5), QColor(Qt::yellow));

    view->startLoadingDistantImageWithUrl(server.url("/cyan.png").toString());
    ASSERT_TRUE(waitUntil([&] { return view->imageDownloaded(); }));
    view->refresh();
    EXPECT_EQ(at(view.get(), 5, 5), QColor(Qt::cyan));

    view->setNewImage(Image(filled(10, 10, Qt::magenta)));
    view->refresh();
    EXPECT_EQ(at(view.get(), 5, 5), QColor(Qt::magenta));
    EXPECT_FALSE(view->imageDownloaded());

    view->setNewImage(Image());
    EXPECT_EQ(at(view.get(), 5, 5), QColor(Qt::gray));
}

// The same address asked for twice: the first answer trickles in while the
// second is started, and must neither mix into nor overwrite the second.
TEST_F(ImageViews, ASecondDownloadLeavesOnlyItsOwnBytes)
{
    const QByteArray first = DownloadFixtures::png(Qt::red, QSize(64, 64));
    const QByteArray second = DownloadFixtures::png(Qt::blue);
    std::atomic<int> asked{0};
    LocalHttpServer server; // after what its route reads, so it goes first
    server.route("GET", "/p.png", [&](const LocalHttpServer::Request&) {
        return asked++ == 0 ? DownloadFixtures::trickle(first, 6, 80) : Answer::text(second, 200, "image/png");
    });
    auto view = makeImageView(square(8));
    view->setCachePath(cache.path());
    const QString url = server.url("/p.png").toString();

    view->startLoadingDistantImageWithUrl(url);
    ASSERT_TRUE(waitUntil([&] { return !view->dataImage().isEmpty(); }));
    view->startLoadingDistantImageWithUrl(url);
    ASSERT_TRUE(waitUntil([&] { return view->imageDownloaded(); }));
    ASSERT_TRUE(settle()); // the first answer ended

    EXPECT_EQ(asked.load(), 2);
    EXPECT_EQ(view->dataImage(), second);
    EXPECT_EQ(DownloadFixtures::filesIn(cache.path()), QStringList{cacheNameForURL(url)});
    EXPECT_EQ(DownloadFixtures::readFile(cache.filePath(cacheNameForURL(url))), second);
    EXPECT_EQ(at(view.get(), 4, 4), QColor(Qt::blue));
}

// Only a 2xx picture is shown; only then, and only into a cache folder, is anything written.
TEST_F(ImageViews, WhatADownloadShowsAndWrites)
{
    LocalHttpServer server;
    server.route("GET", "/p.png", DownloadFixtures::pngAnswer(Qt::green));
    server.route("GET", "/404", Answer::text(DownloadFixtures::png(Qt::green), 404, "image/png"));
    server.route("GET", "/text", Answer::text("<html>no picture</html>", 200, "text/html"));
    QTemporaryDir elsewhere; // the working folder, to see that nothing lands there
    const QString previous = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());

    struct Row {
        const char* name;
        QString url;
        QString cachePath;
        bool shown;
        bool written;
    };
    const QList<Row> rows = {
        {"stored", server.url("/p.png").toString(), cache.path(), true, true},
        {"no cache folder", server.url("/p.png").toString(), QString(), true, false},
        {"cache folder missing", server.url("/p.png").toString(), cache.filePath("missing"), true, false},
        {"error status with a picture", server.url("/404").toString(), cache.path(), false, false},
        {"a 200 that is no picture", server.url("/text").toString(), cache.path(), false, false},
        {"not http", "file://" + cache.filePath("x.png"), cache.path(), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const QString& file : DownloadFixtures::filesIn(cache.path()))
            QFile::remove(cache.filePath(file));
        auto view = makeImageView(square(8));
        view->setCachePath(row.cachePath);
        view->setNewImage(Image(filled(8, 8, Qt::gray)));
        const qsizetype before = server.requests().size();

        view->startLoadingDistantImageWithUrl(row.url);
        ASSERT_TRUE(waitUntil([&] { return !view->isDownloading(); }));
        if (row.url.startsWith("http"))
            EXPECT_EQ(server.requests().size(), before + 1);

        EXPECT_EQ(view->imageDownloaded(), row.shown);
        EXPECT_EQ(at(view.get(), 4, 4), row.shown ? QColor(Qt::green) : QColor(Qt::gray));
        EXPECT_EQ(DownloadFixtures::filesIn(cache.path()), row.written ? QStringList{cacheNameForURL(row.url)} : QStringList());
        EXPECT_TRUE(DownloadFixtures::filesIn(elsewhere.path()).isEmpty());
    }
    QDir::setCurrent(previous);
}

TEST_F(ImageViews, BadgeKeysAndSettings)
{
    auto badge = makeBadge({{"Type", "UserBadge"}, {"ImageName", "named.png"}, {"FrameSizeHeight", integer(50)},
                            {"AutoresizingMask", integer(5)}});
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->type(), "UserBadge");
    EXPECT_EQ(badge->originalFrame(), QRectF(0, 0, 0, 50));
    EXPECT_EQ(badge->autoresizingMask(), 5);
    EXPECT_EQ(badge->settings(), (QVariantMap{{"ImageName", "named.png"}}));
    EXPECT_EQ(badge->dictionary().value("ImageName"), "named.png");

    badge->setSettings({{"Other", 1}}); // an absent name clears it
    EXPECT_TRUE(badge->settings().isEmpty());
    EXPECT_FALSE(badge->dictionary().contains("ImageName"));
}

// Probes in a badge of each size, with the picture "wide.png" (40 x 10, left
// half red, right half green), squeezed to 64 x 64 and cut to a circle.
TEST_F(ImageViews, BadgeDrawsTheCircleCentredOnAWhiteOval)
{
    const QColor white(Qt::white), red(Qt::red), green(Qt::green), none(0, 0, 0, 0);
    struct Probe {
        int x, y;
        QColor color;
    };
    struct Row {
        const char* name;
        int w, h;
        const char* imageName;
        QList<Probe> probes;
    };
    const QList<Row> rows = {
        {"100 x 100", 100, 100, "wide.png",
         {{50, 1, white}, {1, 1, none}, {40, 50, red}, {60, 50, green},
          {40, 22, red},   // squeezed: the picture reaches the top of the circle
          {10, 50, white}, // the 18-point ring
          {20, 50, red}, {80, 50, green},
          {24, 24, white}}}, // inside the 64-point square, outside the circle
        {"120 x 64", 120, 64, "wide.png",
         {{5, 32, white}, {3, 3, none}, {30, 32, red}, {90, 32, green}, {33, 5, white}}},
        {"no picture", 100, 100, "",
         {{50, 50, white}, {1, 1, none}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QVariantMap item{{"FrameSizeWidth", integer(row.w)}, {"FrameSizeHeight", integer(row.h)}};
        if (*row.imageName)
            item.insert("ImageName", row.imageName);
        auto badge = makeBadge(item);
        const QImage pixels = badge->view()->snapshot().pixels();
        for (const Probe& probe : row.probes)
            EXPECT_EQ(pixels.pixelColor(probe.x, probe.y), probe.color) << probe.x << ", " << probe.y;
    }
}

TEST_F(ImageViews, BadgeDownloadWinsOverItsName)
{
    LocalHttpServer server;
    const QByteArray body = DownloadFixtures::png(Qt::blue);
    server.route("GET", "/me.png", Answer::text(body, 200, "image/png"));
    server.route("GET", "/gone.png", Answer::text("", 404));
    auto badge = makeBadge(square(100, {{"ImageName", "named.png"}}));
    badge->setCachePath(cache.path());
    const QString url = server.url("/me.png").toString();
    EXPECT_EQ(at(badge.get(), 50, 50), QColor(Qt::gray));

    badge->startLoadingDistantImageWithUrl(url);
    ASSERT_TRUE(waitUntil([&] { return badge->imageDownloaded(); }));
    EXPECT_EQ(DownloadFixtures::readFile(cache.filePath(cacheNameForURL(url))), body);
    EXPECT_EQ(at(badge.get(), 50, 50), QColor(Qt::blue));
    badge->setSettings({}); // the name goes; the download still shows
    EXPECT_EQ(at(badge.get(), 50, 50), QColor(Qt::blue));

    // A failed download leaves the picture shown; a refresh then shows the name's picture (none).
    badge->startLoadingDistantImageWithUrl(server.url("/gone.png").toString());
    ASSERT_TRUE(waitUntil([&] { return !badge->isDownloading(); }));
    EXPECT_EQ(at(badge.get(), 50, 50), QColor(Qt::blue));
    badge->refresh();
    EXPECT_EQ(at(badge.get(), 50, 50), QColor(Qt::white));
    EXPECT_EQ(DownloadFixtures::filesIn(cache.path()), QStringList{cacheNameForURL(url)});
}
