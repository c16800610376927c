/*
 * Checks the splash screen page and the background content view. The fixture adds a small picture
 * and a large one to a project made current for each test. splash() builds a Canvas whose root is
 * a splash screen naming both pictures. The picture shown depends on the shared
 * DisplayController's device model, read on refresh(), and TearDown sets the model back to 0. The
 * last test draws a BackgroundContentView in each of its modes and samples its pixels.
 */
#include "App/OneProject.h"
#include "Canvas/BackgroundContentView.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/DisplayController.h"
#include "Canvas/iOSSplashScreen.h"
#include "Canvas/iOSSplashScreenView.h"
#include "support/FilledImage.h"
#include "support/IntegerValue.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

class SplashScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 64 x 96, the picture expected only for device model 1.
        project.addImage(filled(64, 96, Qt::red, QImage::Format_ARGB32_Premultiplied), "small.png");
        // 640 x 1136: red bands of 88 pixels at the top and bottom, which a
        // 320 x 480 screen crops away once the picture is scaled to 320 x 568.
        QImage tall = filled(640, 1136, Qt::green, QImage::Format_ARGB32_Premultiplied);
        // The painter is ended before the picture is added, so both red bands are in the stored
        // image.
        QPainter painter(&tall);
        // Each band is 86 rows, which is 43 points at half scale. Fitting 568 points into 480
        // crops 44 from each end, so the red never shows.
        painter.fillRect(0, 0, 640, 86, Qt::red);
        painter.fillRect(0, 1136 - 86, 640, 86, Qt::red);
        painter.end();
        project.addImage(tall, "large.png");
        CanvasProject::setProject(&project);
    }
    void TearDown() override
    {
        CanvasProject::setProject(nullptr);
        // The shared controller outlives the fixture, so the model is reset for the tests that
        // follow.
        DisplayController::sharedController()->setDeviceModel(0);
    }

    // Extra keys are added to the page, replacing any it already has. The returned Canvas owns the
    // root item.
    std::unique_ptr<Canvas> splash(const QVariantMap& extra = {})
    {
        QVariantMap page{{"Type", "SplashScreen"}, {"FrameSizeWidth", integer(320)}, {"FrameSizeHeight", integer(480)},
                         {"RetinaImage", "small.png"}, {"IPhone6PlusImage", "large.png"}};
        page.insert(extra);
        auto canvas = std::make_unique<Canvas>();
        canvas->createRootItem(page);
        return canvas;
    }
    // The cast relies on the root having been created from Type SplashScreen.
    static iOSSplashScreen* root(const Canvas& canvas) { return static_cast<iOSSplashScreen*>(canvas.rootItem()); }
    static const Image& shown(const Canvas& canvas)
    {
        return static_cast<iOSSplashScreenView*>(canvas.rootItem()->view())->image();
    }

    OneProject project;
};

} // namespace

TEST_F(SplashScreen, PictureByDeviceModel)
{
    auto canvas = splash();
    // Only model 1 shows the small picture; every other model listed, including 10, shows the
    // large one.
    for (qint32 model : {1, 0, 2, 3, 4, 10, 7}) {
        SCOPED_TRACE(model);
        DisplayController::sharedController()->setDeviceModel(model);
        root(*canvas)->refresh();
        EXPECT_EQ(shown(*canvas).size(), model == 1 ? QSizeF(64, 96) : QSizeF(640, 1136));
    }
    // A name that is not in the project leaves a null picture after refresh.
    root(*canvas)->setIPhone6PlusImageName("nothing.png");
    root(*canvas)->refresh();
    EXPECT_TRUE(shown(*canvas).isNull());
}

TEST_F(SplashScreen, LargePictureFillsTheScreenCentred)
{
    auto canvas = splash();
    // Green at rows 0, 1, 478 and 479 of the 320 x 480 snapshot shows the large picture is cropped
    // evenly at both ends.
    const QImage pixels = root(*canvas)->view()->snapshot().pixels();
    ASSERT_EQ(pixels.size(), QSize(320, 480));
    for (int y : {0, 1, 240, 478, 479})
        EXPECT_EQ(pixels.pixelColor(160, y), QColor(Qt::green)) << y;
}

TEST_F(SplashScreen, DictionaryAndSettings)
{
    // The given Identifier of Start and origin x of 30 are both overridden: the identifier becomes
    // SplashScreen and the frame stays at the origin.
    auto canvas = splash({{"Identifier", "Start"}, {"UUID", "U-1"}, {"FrameOriginX", integer(30)}});
    iOSSplashScreen* screen = root(*canvas);
    EXPECT_EQ(screen->identifier(), "SplashScreen");
    EXPECT_EQ(screen->UUID(), "U-1");
    EXPECT_EQ(screen->frame(), QRectF(0, 0, 320, 480));
    // 55 is the mask, and no AutoresizingMask key is given.
    EXPECT_EQ(screen->autoresizingMask(), 55);
    const QVariantMap dictionary = screen->dictionary();
    EXPECT_EQ(dictionary.value("Identifier"), QVariant("SplashScreen"));
    EXPECT_EQ(dictionary.value("RetinaImage"), QVariant("small.png"));
    EXPECT_EQ(dictionary.value("IPhone6PlusImage"), QVariant("large.png"));
    EXPECT_EQ(screen->settings(), QVariantMap({{"RetinaImage", "small.png"},
                                               {"IPhone6PlusImage", "large.png"},
                                               {"Identifier", "SplashScreen"}}));

    // Without a key the name is cleared; the picture stays until the next refresh.
    screen->setSettings({{"IPhone6PlusImage", "small.png"}});
    EXPECT_TRUE(screen->retinaImageName().isNull());
    EXPECT_FALSE(screen->dictionary().contains("RetinaImage"));
    // Changing the names alone does not swap the picture; the next refresh does.
    EXPECT_EQ(shown(*canvas).size(), QSizeF(640, 1136));
    screen->refresh();
    EXPECT_EQ(shown(*canvas).size(), QSizeF(64, 96));
}

TEST(BackgroundContentView, Modes)
{
    // With no mode set, the view paints white.
    BackgroundContentView view(QRectF(0, 0, 40, 40));
    // Takes a fresh snapshot on each call, so every setter before it shows in the sample.
    auto at = [&](int x, int y) { return view.snapshot().pixels().pixelColor(x, y); };
    EXPECT_EQ(at(20, 20), QColor(Qt::white));
    view.setMode(BackgroundContentView::Color);
    EXPECT_EQ(at(20, 20).alpha(), 0); // no colour: nothing
    view.setColor(Qt::blue);
    EXPECT_EQ(at(20, 20), QColor(Qt::blue));

    // Direction 1: a quarter turn, from the bottom (start) to the top (end).
    view.setMode(BackgroundContentView::Gradient);
    view.setGradientStartColor(Qt::black);
    view.setGradientEndColor(Qt::white);
    view.setGradientDirection(1);
    // Row 1 near the top is nearly white and row 38 nearly black, while the left and right edges
    // match, so the gradient runs only vertically. Direction 0 goes from dark at the left to light
    // at the right.
    EXPECT_GT(at(20, 1).red(), 240);
    EXPECT_LT(at(20, 38).red(), 15);
    EXPECT_EQ(at(1, 20), at(38, 20));
    view.setGradientDirection(0);
    EXPECT_LT(at(1, 20).red(), 15);
    EXPECT_GT(at(38, 20).red(), 240);

    // A picture at its own size from the lower-left corner.
    view.setMode(BackgroundContentView::Picture);
    view.setImage(Image(filled(10, 10, Qt::red, QImage::Format_ARGB32_Premultiplied)));
    // The 10 x 10 picture covers x 0 to 9 and rows 30 to 39 of the 40-high view, so row 25 above
    // it is transparent.
    EXPECT_EQ(at(5, 35), QColor(Qt::red));
    EXPECT_EQ(at(5, 25).alpha(), 0);
    // The modes 4, 9 and -1 match no known mode and draw nothing.
    for (qint32 mode : {4, 9, -1}) {
        view.setMode(mode);
        EXPECT_EQ(at(20, 20).alpha(), 0);
    }
}
