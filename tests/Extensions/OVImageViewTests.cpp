/*
 * Checks how OVImageView fits a picture to its bounds for each image mode, and how it downloads a
 * picture from an address into a cache folder, shows it and reports to its delegate.
 * ImageViewRecorder counts delegate callbacks, so each download test can wait for the first
 * success or failure. The test then settles the event loop before it checks the cache folder, the
 * drawn pixels and the log. picture builds solid-colour Images of a chosen pixel size. A changed
 * frame only takes effect at the next redraw, so the refitting checks snapshot the view with
 * Image::fromWidget before reading currentImage.
 */
#include "Extensions/OVImageView.h"

#include "DownloadFixtures.h"
#include "Extensions/OVImageViewDelegate.h"
#include "Extensions/StringExtensions.h"
#include "Platform/CacheName.h"
#include "Platform/Log.h"
#include "support/TestEventLoop.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Answer = LocalHttpServer::Answer;

// Keeps successes as a count and failures with their Error, so calls() sums both and a test can
// wait for the first of either.
struct ImageViewRecorder : OVImageViewDelegate {
    int received = 0;
    QList<Error> errors;
    void imageViewReceivedImage(OVImageView*) override { ++received; }
    void imageView(OVImageView*, const Error& error) override { errors.append(error); }
    int calls() const { return received + int(errors.size()); }
};

// Builds an Image of the given pixel size filled with one colour, red unless another is given, so
// a test can tell pictures apart by a single pixel.
Image picture(const QSize& size, const QColor& color = Qt::red)
{
    QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(color);
    return Image(pixels);
}

}

TEST(OVImageView, FitsByModeAndKeepsWhatItShowsInOtherModes)
{
    // mode is the image mode under test, shown is the expected size of the displayed picture, and
    // replaced says whether the 400 x 200 picture took the place of the 50 x 50 one.
    struct Row {
        int mode;
        QSizeF shown; // of the 400 x 200 picture in a 200 x 200 view
        bool replaced;
    };
    // Mode 0 keeps the new picture at 400 x 200. Mode 2 keeps its 2:1 ratio inside the 200 x 200
    // box (scale 0.5 gives 200 x 100). Mode 3 stretches it to fill the box. Modes 1 and 7 keep
    // showing the 50 x 50 picture.
    const QList<Row> rows = {
        {0, {400, 200}, true},
        {2, {200, 100}, true},
        {3, {200, 200}, true},
        {1, {50, 50}, false},
        {7, {50, 50}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        OVImageView view(QRectF(0, 0, 200, 200));
        // The first picture is set before the mode, so the rows that refuse the new picture have
        // an earlier one to keep.
        view.setNewImage(picture({50, 50}));
        view.setImageMode(row.mode);
        view.setNewImage(picture({400, 200}));
        EXPECT_EQ(view.image().size(), row.shown);
        EXPECT_EQ(view.currentImage().size(), row.shown);
        EXPECT_EQ(view.currentImage().isNull(), false);
        // pixelSize is compared rather than size, so the check tells whether the stored pixels are
        // still those of the first picture.
        EXPECT_EQ(view.image().pixelSize() == QSize(50, 50), !row.replaced);
    }
}

TEST(OVImageView, RefitsToNewBoundsAtTheNextRedraw)
{
    OVImageView view(QRectF(0, 0, 200, 200));
    view.setImageMode(2);
    view.setNewImage(picture({400, 200}, Qt::blue));
    // The frame shrinks after the picture is set; the snapshot below is the redraw that refits it,
    // scaling 400 x 200 by 0.25 to 100 x 50.
    view.setFrame(QRectF(0, 0, 100, 100));
    const Image drawn = Image::fromWidget(&view);
    EXPECT_EQ(view.currentImage().size(), QSizeF(100, 50));
    // Centred: rows 25 to 74 hold the picture.
    EXPECT_EQ(drawn.pixels().pixelColor(50, 30), QColor(Qt::blue));
    // Row 10 lies above the centred picture, so it stays transparent.
    EXPECT_EQ(drawn.pixels().pixelColor(50, 10).alpha(), 0);
}

TEST(OVImageView, ViewsShowingOnePictureShareItsFittingAndNewPixelsAreFittedAnew)
{
    // Both fitting modes run the same checks: mode 2 keeps the ratio and mode 3 fills the box.
    for (const int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        const Image red = picture({400, 200}, Qt::red);
        OVImageView first(QRectF(0, 0, 100, 100));
        OVImageView second(QRectF(0, 0, 100, 100));
        first.setImageMode(mode);
        second.setImageMode(mode);
        first.setNewImage(red);
        second.setNewImage(red);
        // Equal cache keys mean both views hold one shared fitted QImage rather than two fittings
        // of the same picture.
        EXPECT_EQ(first.currentImage().pixels().cacheKey(), second.currentImage().pixels().cacheKey())
            << "one fitting for the same picture in the same box";

        // Same size, other pixels: never the red one kept from before.
        second.setNewImage(picture({400, 200}, Qt::green));
        EXPECT_EQ(second.currentImage().pixels().pixelColor(50, 40), QColor(Qt::green));
        // Same pixels, drawn at another point size: fitted from that size.
        Image half = red;
        // half keeps the red pixels but is drawn at 50 x 25 points; mode 2 fits that 2:1 size to
        // 100 x 50, and mode 3 stretches it to 100 x 100.
        half.setSize(QSizeF(50, 25));
        second.setNewImage(half);
        EXPECT_EQ(second.currentImage().size(), mode == 2 ? QSizeF(100, 50) : QSizeF(100, 100));
        EXPECT_EQ(second.currentImage().pixels().pixelColor(50, 40), QColor(Qt::red));
        // Another box: fitted for it.
        first.setFrame(QRectF(0, 0, 40, 40));
        (void)Image::fromWidget(&first);
        // Mode 2 fits 400 x 200 into 40 x 40 as 40 x 20, and mode 3 fills it at 40 x 40; the
        // snapshot above is discarded and only forces the refit.
        EXPECT_EQ(first.currentImage().size(), mode == 2 ? QSizeF(40, 20) : QSizeF(40, 40));
    }
}

TEST(OVImageView, StoresAndShowsAPictureUnderTheNameOfTheAddressAsGiven)
{
    LocalHttpServer server;
    // The server answers only the escaped path, so the download succeeds only if the space in the
    // address is escaped before the request.
    server.route("GET", "/a%20b.png", DownloadFixtures::pngAnswer(Qt::green));
    QTemporaryDir cache;
    ImageViewRecorder delegate;
    OVImageView view(QRectF(0, 0, 8, 8));
    view.setDelegate(&delegate);
    view.setCachePath(cache.path());

    // The request goes to the cleaned address; the cache name comes from the text as given.
    const QString address = server.url("/").toString() + "a b.png";
    // imageName is already set when the preload starts, before any answer arrives.
    view.startPreloadingDistantPictureWithUrl(address);
    EXPECT_EQ(view.imageName(), cacheNameForURL(address));
    // The name taken from the escaped address differs, which shows that the raw text names the
    // cached file.
    EXPECT_NE(view.imageName(), cacheNameForURL(*StringExtensions::cleanURL(address)));
    ASSERT_TRUE(waitUntil([&] { return delegate.calls() > 0; }));

    EXPECT_EQ(delegate.received, 1);
    // The stored file holds exactly the PNG bytes the server sent.
    EXPECT_EQ(DownloadFixtures::readFile(cache.filePath(view.imageName())), DownloadFixtures::png(Qt::green));
    EXPECT_EQ(view.image().pixels().pixelColor(0, 0), QColor(Qt::green));
    // url() returns the address as it was given, with its space unescaped.
    EXPECT_EQ(view.url(), address);
}

TEST(OVImageView, AnythingButAStoredPictureIsAFailure)
{
    LocalHttpServer server;
    LocalHttpServer untrusted(LocalHttpServer::Scheme::Https, LocalHttpServer::Trust::Untrusted);
    DownloadFixtures::trustTestAuthority();
    untrusted.route("GET", "/p.png", DownloadFixtures::pngAnswer());
    server.route("GET", "/p.png", DownloadFixtures::pngAnswer(Qt::green));
    server.route("GET", "/404", Answer::text("<html>not found</html>", 404, "text/html"));
    server.route("GET", "/text", Answer::text("<html>no picture</html>", 200, "text/html"));
    server.route("GET", "/auth", DownloadFixtures::challengeAnswer());
    QTemporaryDir cache;

    // shown marks the rows where the picture arrives but cannot be written, so the view displays
    // green while the delegate still gets an error.
    struct Row {
        const char* name;
        QUrl url;
        QString cachePath;
        bool shown; // the picture arrived but could not be stored
    };
    // The first four rows fail before any picture is usable; the last two get the green PNG but
    // have a cache folder that does not exist, or none at all.
    const QList<Row> rows = {
        {"error page", server.url("/404"), cache.path(), false},
        {"a 200 that is no picture", server.url("/text"), cache.path(), false},
        {"authentication challenge", server.url("/auth"), cache.path(), false},
        {"untrusted certificate", untrusted.url("/p.png"), cache.path(), false},
        {"cache folder missing", server.url("/p.png"), cache.filePath("missing"), true},
        {"no cache folder", server.url("/p.png"), QString(), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ImageViewRecorder delegate;
        LogCapture log;
        OVImageView view(QRectF(0, 0, 8, 8));
        view.setDelegate(&delegate);
        view.setCachePath(row.cachePath);
        // A grey placeholder is shown first, so the rows that fail before a picture arrives can
        // prove the view kept it.
        const Image placeholder = picture({8, 8}, Qt::gray);
        view.setNewImage(placeholder);

        view.startPreloadingDistantPictureWithUrl(row.url.toString());
        ASSERT_TRUE(waitUntil([&] { return delegate.calls() > 0; }));
        // Settling lets late events finish, so a second callback or a late file would be caught.
        ASSERT_TRUE(settle());

        EXPECT_EQ(delegate.received, 0);
        EXPECT_EQ(delegate.errors.size(), 1);
        // No row may leave a file in the cache folder, including the rows whose cache path points
        // elsewhere.
        EXPECT_TRUE(DownloadFixtures::filesIn(cache.path()).isEmpty());
        const QColor expected = row.shown ? QColor(Qt::green) : QColor(Qt::gray);
        EXPECT_EQ(Image::fromWidget(&view).pixels().pixelColor(4, 4), expected);
        // The unsaved-file message is logged only in the rows where a picture arrived.
        EXPECT_EQ(log.contains("file not saved in OVIMageView: "), row.shown);
    }
}

TEST(OVImageView, ANewDownloadDropsTheOneStillRunning)
{
    LocalHttpServer server;
    Answer slow = DownloadFixtures::pngAnswer(Qt::red);
    // The 300 ms delay keeps the first request running when the second one starts.
    slow.delayMs = 300;
    server.route("GET", "/slow.png", slow);
    server.route("GET", "/fast.png", DownloadFixtures::pngAnswer(Qt::blue));
    QTemporaryDir cache;
    ImageViewRecorder delegate;
    OVImageView view(QRectF(0, 0, 8, 8));
    view.setDelegate(&delegate);
    view.setCachePath(cache.path());

    view.startPreloadingDistantPictureWithUrl(server.url("/slow.png").toString());
    view.startPreloadingDistantPictureWithUrl(server.url("/fast.png").toString());
    ASSERT_TRUE(waitUntil([&] { return delegate.calls() > 0; }));
    // Waiting past the slow answer means a late delivery would show up as a second callback or a
    // second file.
    ASSERT_TRUE(settle()); // the slow answer ended

    EXPECT_EQ(delegate.received, 1);
    EXPECT_TRUE(delegate.errors.isEmpty());
    // Only the fast picture is written, under the name taken from its address.
    EXPECT_EQ(DownloadFixtures::filesIn(cache.path()), QStringList{cacheNameForURL(server.url("/fast.png").toString())});
    EXPECT_EQ(view.image().pixels().pixelColor(0, 0), QColor(Qt::blue));
}
