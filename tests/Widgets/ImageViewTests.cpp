#include "App/OneProject.h"
#include "Canvas/CanvasClasses.h"
#include "Canvas/CanvasProject.h"
#include "Extensions/DownloadFixtures.h"
#include "Platform/CacheName.h"
#include "Widgets/iOSImageView.h"
#include "Widgets/iOSImageViewView.h"
#include "support/TestEventLoop.h"

#include <QPainter>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

using namespace DownloadFixtures;

namespace {

QVariant integer(qint64 value)
{
    return QVariant::fromValue<qint64>(value);
}

std::unique_ptr<iOSImageView> makeImageView(const QVariantMap& item)
{
    auto control = canvasClasses().create("iOSImageView", item);
    return std::unique_ptr<iOSImageView>(dynamic_cast<iOSImageView*>(control.release()));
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

QImage filled(int w, int h, const QColor& color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// 40 x 20, the left half red and the right half green: where each half lands
// shows how the picture was fitted.
QByteArray twoTonePng()
{
    QImage image = filled(40, 20, Qt::red);
    QPainter(&image).fillRect(20, 0, 20, 20, Qt::green);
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
    EXPECT_EQ(readFile(cache.filePath(cacheNameForURL(url))), body);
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
    server.route("GET", "/cyan.png", pngAnswer(Qt::cyan));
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
    LocalHttpServer server;
    const QByteArray first = png(Qt::red, QSize(64, 64));
    const QByteArray second = png(Qt::blue);
    std::atomic<int> asked{0};
    server.route("GET", "/p.png", [&](const LocalHttpServer::Request&) {
        return asked++ == 0 ? trickle(first, 6, 80) : Answer::text(second, 200, "image/png");
    });
    auto view = makeImageView(square(8));
    view->setCachePath(cache.path());
    const QString url = server.url("/p.png").toString();

    view->startLoadingDistantImageWithUrl(url);
    ASSERT_TRUE(waitUntil([&] { return !view->dataImage().isEmpty(); }));
    view->startLoadingDistantImageWithUrl(url);
    ASSERT_TRUE(waitUntil([&] { return view->imageDownloaded(); }));
    spinFor(600); // past the end of the first answer

    EXPECT_EQ(asked.load(), 2);
    EXPECT_EQ(view->dataImage(), second);
    EXPECT_EQ(filesIn(cache.path()), QStringList{cacheNameForURL(url)});
    EXPECT_EQ(readFile(cache.filePath(cacheNameForURL(url))), second);
    EXPECT_EQ(at(view.get(), 4, 4), QColor(Qt::blue));
}

// Only a 2xx picture is shown; only then, and only into a cache folder, is anything written.
TEST_F(ImageViews, WhatADownloadShowsAndWrites)
{
    LocalHttpServer server;
    server.route("GET", "/p.png", pngAnswer(Qt::green));
    server.route("GET", "/404", Answer::text(png(Qt::green), 404, "image/png"));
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
        for (const QString& file : filesIn(cache.path()))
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
        EXPECT_EQ(filesIn(cache.path()), row.written ? QStringList{cacheNameForURL(row.url)} : QStringList());
        EXPECT_TRUE(filesIn(elsewhere.path()).isEmpty());
    }
    QDir::setCurrent(previous);
}
