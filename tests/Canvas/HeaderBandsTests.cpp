/*
 * Checks the header and footer bands a canvas page draws: the tab-bar footer, the screen header
 * and its picture modes, and the header slider with its picture, caption band, title and page
 * dots. The fixture adds pictures to a project that it makes current through CanvasProject. It
 * also points the shared ResourceLocator at a temporary folder that holds the bar picture, and it
 * undoes both in TearDown. Each test builds a widget from an item dictionary with
 * initWithDictionary, then checks the keys written back by dictionary() or settings() and the
 * colours of chosen pixels. The download test serves a PNG from a local HTTP server and waits on
 * the event loop until the slider refreshes.
 */
#include "App/OneProject.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/OVFakePageControl.h"
#include "Canvas/iOSFooter.h"
#include "Canvas/iOSHeaderSlider.h"
#include "Canvas/iOSScreenHeader.h"
#include "Platform/ResourceLocator.h"
#include "support/FilledImage.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"
#include "support/ViewPixels.h"
#include "WidgetItemFixture.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fully transparent, the colour expected wherever a view draws nothing.
const QColor clear(0, 0, 0, 0);

// The project whose pictures the bands show, and a resource folder holding
// the blue bar picture: 3 x 44, its first column red and the others green.
class HeaderBands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // wide.png is 2:1, so fitted into a 64-wide header it becomes 64 x 32, which is the band
        // the mode rows below expect.
        project.addImage(filled(400, 200, Qt::blue, QImage::Format_ARGB32_Premultiplied), "wide.png");
        project.addImage(filled(320, 44, Qt::yellow, QImage::Format_ARGB32_Premultiplied), "footer.png");
        CanvasProject::setProject(&project);
        QImage bar = filled(3, 44, Qt::green, QImage::Format_ARGB32_Premultiplied);
        // The QPainter is a temporary that is destroyed at the end of this statement, so the red
        // column is finished before the save on the next line.
        QPainter(&bar).fillRect(0, 0, 1, 44, Qt::red);
        bar.save(resources.filePath("UIToolbarBlue.png"));
        // Set after the file is written, so any widget built later in the test finds
        // UIToolbarBlue.png in this folder.
        ResourceLocator::shared().setResourcesPath(resources.path());
    }
    void TearDown() override
    {
        // Clearing the path and the current project keeps a later test from reaching this
        // fixture's folder, which QTemporaryDir deletes along with the fixture.
        ResourceLocator::shared().setResourcesPath(QString());
        CanvasProject::setProject(nullptr);
    }

    OneProject project;
    QTemporaryDir resources;
};

} // namespace

TEST_F(HeaderBands, FooterDrawsItsPictureOrTheBarAtEveryWholeX)
{
    iOSFooter footer;
    // A 40 x 44 footer at y 436 with no BackgroundImage key, so it falls back to the bar picture
    // from the resource folder.
    footer.initWithDictionary(item("Footer", 0, 436, 40, 44));
    EXPECT_EQ(footer.type(), "Footer");
    EXPECT_EQ(footer.autoresizingMask(), 15);
    // The location is ignored: the point (7, 9) still gives the full-width 320 x 44 bar at y 436.
    EXPECT_EQ(iOSFooter::defaultFrameWithLocation(QPointF(7, 9)), QRectF(0, 436, 320, 44));
    // Drawn again one point further at every x, only the first column shows.
    for (int x : {0, 1, 2, 20, 39})
        EXPECT_EQ(pixel(footer.view(), x, 22), QColor(Qt::red)) << x;

    // With a picture name and a UUID, the footer draws the yellow picture, and both keys come back
    // unchanged from dictionary().
    QVariantMap withPicture = item("Footer", 0, 436, 40, 44);
    withPicture.insert("BackgroundImage", "footer.png");
    withPicture.insert("UUID", "UUID-Footer");
    iOSFooter pictured;
    pictured.initWithDictionary(withPicture);
    EXPECT_EQ(pixel(pictured.view(), 20, 22), QColor(Qt::yellow));
    EXPECT_EQ(pictured.dictionary().value("BackgroundImage"), "footer.png");
    EXPECT_EQ(pictured.dictionary().value("UUID"), "UUID-Footer");

    // An empty name clears the picture. The name reads as null, the key is dropped from the
    // dictionary, and the view goes back to the red first column of the bar.
    pictured.setTabBarBackground(QString());
    EXPECT_TRUE(pictured.backgroundImageName().isNull());
    EXPECT_FALSE(pictured.dictionary().contains("BackgroundImage"));
    EXPECT_EQ(pixel(pictured.view(), 20, 22), QColor(Qt::red));
}

TEST_F(HeaderBands, ScreenHeaderFitsOrFillsItsPictureByMode)
{
    struct Row {
        int mode;
        QColor above, inside, below; // at y 10, 20 and 50 of a 64 x 64 header
    };
    // Modes 0 and 2 fit wide.png into a 64 x 32 band, so rows 10 and 50 stay transparent. Mode 3
    // covers all three sampled rows. Mode 1 and the unknown mode 9 draw nothing at any of them.
    const Row rows[] = {
        {0, clear, Qt::blue, clear}, // 64 x 32 from y 16
        {2, clear, Qt::blue, clear},
        {3, Qt::blue, Qt::blue, Qt::blue},
        {1, clear, clear, clear},
        {9, clear, clear, clear},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        QVariantMap dictionary = item("ScreenHeader", 0, 0, 64, 64);
        dictionary.insert("ImageName", "wide.png");
        dictionary.insert("ImageMode", integer(row.mode));
        iOSScreenHeader header;
        header.initWithDictionary(dictionary);
        EXPECT_EQ(pixel(header.view(), 32, 10), row.above);
        EXPECT_EQ(pixel(header.view(), 32, 20), row.inside);
        EXPECT_EQ(pixel(header.view(), 32, 50), row.below);
    }
    // The 64 x 32 picture's edges in mode 0.
    QVariantMap dictionary = item("ScreenHeader", 0, 0, 64, 64);
    dictionary.insert("ImageName", "wide.png");
    iOSScreenHeader header;
    header.initWithDictionary(dictionary);
    // The band spans rows 16 to 47 (16 + 32 - 1): row 15 is the last transparent row above it and
    // row 48 the first below it.
    EXPECT_EQ(pixel(header.view(), 0, 15), clear);
    EXPECT_EQ(pixel(header.view(), 0, 16), QColor(Qt::blue));
    EXPECT_EQ(pixel(header.view(), 63, 47), QColor(Qt::blue));
    EXPECT_EQ(pixel(header.view(), 63, 48), clear);
}

TEST_F(HeaderBands, ScreenHeaderKeys)
{
    QVariantMap dictionary = item("ScreenHeader", 5, 6, 64, 64);
    dictionary.insert("ImageName", "wide.png");
    iOSScreenHeader header;
    header.initWithDictionary(dictionary);
    EXPECT_EQ(header.type(), "ScreenHeader");
    EXPECT_EQ(header.autoresizingMask(), 31);
    // A mode never given is not written back, so the settings hold only the picture name.
    EXPECT_FALSE(header.dictionary().contains("ImageMode"));
    EXPECT_EQ(header.settings(), (QVariantMap{{"ImageName", "wide.png"}}));

    // setSettings takes the picture name but not the mode: after it, the mode is still 3, not the
    // 1 in the settings, and footer.png covers row 2.
    header.setImageMode(3);
    header.setSettings({{"ImageName", "footer.png"}, {"ImageMode", integer(1)}});
    EXPECT_EQ(header.imageMode(), 3);
    EXPECT_EQ(header.dictionary().value("ImageName"), "footer.png");
    EXPECT_EQ(header.dictionary().value("ImageMode"), integer(3));
    EXPECT_EQ(pixel(header.view(), 32, 2), QColor(Qt::yellow));

    dictionary.insert("AutoresizingMask", integer(2));
    iOSScreenHeader masked;
    masked.initWithDictionary(dictionary);
    EXPECT_EQ(masked.autoresizingMask(), 2);
}

TEST_F(HeaderBands, HeaderSliderBandTitleAndDots)
{
    iOSHeaderSlider slider;
    slider.initWithDictionary(item("HeaderSlider", 0, 0, 320, 120));
    EXPECT_EQ(slider.type(), "HeaderSlider");
    // Unlike the footer, the slider keeps the location it is given.
    EXPECT_EQ(iOSHeaderSlider::defaultFrameWithLocation(QPointF(3, 4)), QRectF(3, 4, 320, 120));
    EXPECT_EQ(slider.imageView()->geometry(), QRect(0, 0, 320, 120));
    EXPECT_EQ(slider.imageView()->autoresizingMask(), 31);
    // The caption band covers the lower half of the 120-high slider, rows 60 to 120.
    EXPECT_EQ(slider.captionBand()->geometry(), QRect(0, 60, 320, 60));
    EXPECT_EQ(slider.captionBand()->autoresizingMask(), 39);
    // 20 to 50 and 6 to 18 points above the band's bottom edge.
    EXPECT_EQ(slider.titleLabel()->geometry(), QRect(10, 10, 300, 30));
    // Rows 42 to 54 of the band, which is 6 to 18 above its bottom edge at 60.
    EXPECT_EQ(slider.pageControl()->geometry(), QRect(10, 42, 300, 12));
    EXPECT_TRUE(slider.titleLabel()->font().bold());
    EXPECT_EQ(slider.titleLabel()->textColor(), QColor(Qt::white));

    // The count is only stored here; the page control picks it up on refresh().
    slider.setNbPages(3);
    EXPECT_EQ(slider.pageControl()->nbPages(), 0); // not before refresh
    slider.refresh();
    // Three dots 8 wide and 12 apart, at x 132, 144 and 156 within the page control.
    EXPECT_EQ(slider.pageControl()->dotRects(),
              (QList<QRectF>{QRectF(132, 0, 8, 8), QRectF(144, 0, 8, 8), QRectF(156, 0, 8, 8)}));
    // Dots from 6 to 14 above the band's bottom: slider rows 106 to 113.
    const QImage drawn = slider.view()->snapshot().pixels();
    // The first dot is white and the other two grey. At x 182, past the third dot, only the band's
    // half-transparent black shows, as it does above the dots at row 100.
    EXPECT_EQ(drawn.pixelColor(10 + 136, 110), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(10 + 148, 110), QColor(85, 85, 85));
    EXPECT_EQ(drawn.pixelColor(10 + 160, 110), QColor(85, 85, 85));
    EXPECT_EQ(drawn.pixelColor(10 + 172, 110), QColor(0, 0, 0, 128)); // the band only
    EXPECT_EQ(drawn.pixelColor(10 + 148, 100), QColor(0, 0, 0, 128));

    // With zero pages the refresh draws no dots, so the first dot's pixel shows only the band.
    slider.setNbPages(0);
    slider.refresh();
    EXPECT_EQ(slider.view()->snapshot().pixels().pixelColor(10 + 136, 110), QColor(0, 0, 0, 128));
}

TEST_F(HeaderBands, HeaderSliderShowsADownloadedPictureAndRefreshes)
{
    // A 32 x 12 magenta picture is encoded as PNG in memory and served at /header.png.
    QImage picture = filled(32, 12, Qt::magenta, QImage::Format_ARGB32_Premultiplied);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    LocalHttpServer server;
    server.route("GET", "/header.png", LocalHttpServer::Answer::text(png, 200, "image/png"));
    QTemporaryDir cache;

    QVariantMap dictionary = item("HeaderSlider", 0, 0, 320, 120);
    // The mode goes to the image view. The slider's own imageMode() stays 0, yet dictionary()
    // still writes 3.
    dictionary.insert("ImageMode", integer(3));
    iOSHeaderSlider slider;
    slider.initWithDictionary(dictionary);
    EXPECT_EQ(slider.imageView()->imageMode(), 3);
    EXPECT_EQ(slider.imageMode(), 0);
    EXPECT_EQ(slider.dictionary().value("ImageMode"), integer(3));

    slider.setNbPages(4); // shown only by the refresh the picture's arrival makes
    // The cache path is set before preloading starts. The image view reports the same path, and
    // exactly one file lands in the folder.
    slider.setCachePath(cache.path());
    slider.startPreloadingDistantPictureWithUrl(server.url("/header.png").toString());
    // waitUntil runs the event loop until the page count shows, which happens only once the
    // picture has arrived. If that never happens, the ASSERT ends the test there.
    ASSERT_TRUE(waitUntil([&] { return slider.pageControl()->nbPages() == 4; }));
    EXPECT_EQ(slider.imageView()->cachePath(), cache.path());
    EXPECT_EQ(QDir(cache.path()).entryList(QDir::Files).size(), 1);
    // Row 30 lies inside the image view and above the caption band at row 60, so the downloaded
    // picture shows there.
    EXPECT_EQ(pixel(slider.view(), 160, 30), QColor(Qt::magenta));
}

// A list page's header gives its picture no mode: a picture of any shape fills
// the header, with no empty band beside or above it, and the caption's shade
// spans the header, on the phone and laid out for the tablet.
TEST_F(HeaderBands, HeaderPictureFillsItsPlaceWhateverItsShape)
{
    QVariantMap dictionary = item("HeaderSlider", 0, 0, 320, 180);
    dictionary.insert("AutoresizingMask", integer(34));
    iOSHeaderSlider slider;
    slider.initWithDictionary(dictionary);
    // Shapes that are smaller than the header, wider, taller, and the header's own 320 x 180.
    const QSize shapes[] = {{64, 48}, {600, 100}, {100, 400}, {320, 180}};
    for (const QSize& shape : shapes) {
        for (int width : {320, 1024}) {
            SCOPED_TRACE(QString("%1x%2 in %3").arg(shape.width()).arg(shape.height()).arg(width).toStdString());
            // The same slider is reused: each pass resizes its view to phone width 320 or tablet
            // width 1024 before setting a new picture.
            slider.view()->setFrameSize(QSizeF(width, 180));
            slider.setNewImage(Image(filled(shape.width(), shape.height(), Qt::magenta)));
            const QImage drawn = renderARGB32(slider.view());
            ASSERT_EQ(drawn.size(), QSize(width, 180));
            // The shade is taken at the centre near the bottom edge, then must match at every
            // sampled x across the width.
            const QColor shade = drawn.pixelColor(width / 2, 175);
            EXPECT_NE(shade, QColor(Qt::magenta)) << "the caption band's shade";
            for (int x : {0, width / 4, width / 2, width - 1}) {
                // Rows 0, 60 and 119 at four columns must all be magenta, so no empty band is left
                // beside or above the picture.
                for (int y : {0, 60, 119})
                    EXPECT_EQ(drawn.pixelColor(x, y), QColor(Qt::magenta)) << x << "," << y;
                EXPECT_EQ(drawn.pixelColor(x, 175), shade) << x;
            }
        }
    }
    // The given dictionary had no ImageMode, yet the slider writes kFillMode back.
    EXPECT_EQ(slider.dictionary().value("ImageMode"), integer(iOSHeaderSlider::kFillMode)) << "kept by a saved page";
}
