/*
 * Checks the plain screen page, iOSSimpleView: its dictionary round trip, keeping the navigation
 * bar first, settings and theme, background modes, and the alert overlay. The fixture adds two 2:1
 * pictures, red on top and blue below, to a project made current for each test. screenDictionary()
 * gives a 320 x 480 SimpleView at the origin, and the tests add keys to it. Pixel checks render
 * the screen's view and sample colours.
 */
#include "App/OneProject.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/OverlayAlertView.h"
#include "Canvas/iOSNavigationBar.h"
#include "Canvas/iOSSimpleView.h"
#include "support/IntegerValue.h"
#include "support/ViewPixels.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Starts from the base frame keys. insert() replaces a base key that is given again, so a test can
// override the origin.
QVariantMap screenDictionary(QVariantMap keys = {})
{
    QVariantMap d{{"Type", "SimpleView"}, {"FrameOriginX", integer(0)}, {"FrameOriginY", integer(0)},
                  {"FrameSizeWidth", integer(320)}, {"FrameSizeHeight", integer(480)}};
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        d.insert(it.key(), it.value());
    return d;
}

// Fills the top h / 2 rows with top and the rest with bottom; for an odd h the bottom part is one
// row taller.
QImage topAndBottom(int w, int h, QColor top, QColor bottom)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(bottom);
    QPainter(&image).fillRect(QRect(0, 0, w, h / 2), top);
    return image;
}

class Screen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both pictures are 2:1, so fitting either one to the 320-wide screen gives a height of
        // 160.
        project.addImage(topAndBottom(100, 50, Qt::red, Qt::blue), "wide.png");
        project.addImage(topAndBottom(400, 200, Qt::red, Qt::blue), "banner.png");
        CanvasProject::setProject(&project);
    }
    void TearDown() override { CanvasProject::setProject(nullptr); }

    OneProject project;
};

} // namespace

TEST_F(Screen, DictionaryRoundTrip)
{
    // dictionary() must give back exactly these keys plus the base frame, with nothing dropped or
    // added.
    const QVariantMap keys{
        {"Identifier", "PageNews"},        {"UUID", "UUID-1"},
        {"AutoresizingMask", integer(55)}, {"EnableHeader", false},
        {"HeaderType", integer(2)},        {"HeaderTitle", "News"},
        {"HeaderCustomImage", "nav.png"},  {"HeaderCustomImageRetina", "nav@2x.png"},
        {"HeaderHasBackButton", integer(1)}, {"HeaderHasRightButton", integer(1)},
        {"HeaderLeftButtonTitle", "Back"}, {"HeaderRightButtonType", integer(99)},
        {"HeaderRightButtonTitle", "Go"},  {"HeaderRightButtonImageName", "go.png"},
        {"HeaderTintColor", "112233"},     {"HeaderTintTextColor", "445566"},
        {"TextColor", "778899"},           {"ModeBackground", integer(3)},
        {"BackgroundColor", "AABBCC"},     {"ImageMode", integer(1)},
        {"ImageName", "wide.png"},
    };
    iOSSimpleView screen;
    screen.initWithDictionary(screenDictionary(keys));
    EXPECT_EQ(screen.dictionary(), screenDictionary(keys));

    // The screen always sits at (0, 0) and writes where it is.
    iOSSimpleView moved;
    // The given origin x of 50 and Hidden are both discarded.
    moved.initWithDictionary(screenDictionary({{"FrameOriginX", integer(50)}, {"Hidden", true}}));
    EXPECT_EQ(moved.frame(), QRectF(0, 0, 320, 480));
    EXPECT_EQ(moved.dictionary().value("FrameOriginX"), integer(0));
    EXPECT_FALSE(moved.dictionary().contains("Hidden"));
    EXPECT_FALSE(moved.dictionary().contains("Items"));
    EXPECT_EQ(moved.headerTitle(), "Title"); // the bar's own until one is given
}

TEST_F(Screen, NavigationBarStaysFirstAmongTheChildren)
{
    Canvas canvas;
    // With EnableHeader on, the navigation bar is created as the canvas's only item.
    canvas.createRootItem(screenDictionary({{"EnableHeader", true}}));
    auto* screen = dynamic_cast<iOSSimpleView*>(canvas.rootItem());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(canvas.numberOfItems(), 1);
    EXPECT_EQ(canvas.itemAtIndex(0), screen->navBar());

    // Off, then items, then settings with the header on: the bar goes first again.
    screen->activateNavigationBar(false);
    // Turning the bar off takes it out of the canvas's items.
    EXPECT_EQ(canvas.numberOfItems(), 0);
    for (const char* type : {"CustomView", "CustomView"})
        canvas.addNewItem(QVariantMap{{"Type", type}, {"FrameSizeWidth", integer(10)}, {"FrameSizeHeight", integer(10)}});
    // After two CustomViews are added, turning the header on puts the bar back at index 0, ahead
    // of them. Activating it again adds no second bar, so the count stays 3.
    screen->setEnableHeader(true);
    screen->setSettings({{"HeaderTitle", "Again"}});
    ASSERT_EQ(canvas.numberOfItems(), 3);
    EXPECT_EQ(canvas.itemAtIndex(0), screen->navBar());
    EXPECT_EQ(canvas.itemAtIndex(1)->type(), "CustomView");
    screen->activateNavigationBar(true);
    EXPECT_EQ(canvas.numberOfItems(), 3);
    EXPECT_EQ(screen->headerTitle(), "Again");
    EXPECT_EQ(screen->headerType(), 0); // absent from the settings
}

TEST_F(Screen, SettingsAndTheme)
{
    iOSSimpleView screen;
    screen.initWithDictionary(screenDictionary({{"HeaderCustomImage", "nav.png"}, {"HeaderTintColor", "FF0000"}}));
    // With an empty title, settings() omits HeaderTitle, writes no BackgroundColor, and gives
    // ModeBackground as 0.
    screen.setHeaderTitle(QString());
    QVariantMap settings = screen.settings();
    EXPECT_FALSE(settings.contains("HeaderTitle"));
    EXPECT_EQ(settings.value("HeaderCustomImage"), QVariant("nav.png"));
    EXPECT_FALSE(settings.contains("BackgroundColor"));
    EXPECT_EQ(settings.value("ModeBackground"), integer(0));

    // The project theme carries no picture names: applying it clears them, and a missing colour is black.
    screen.setTheme({{"NavigationBarType", integer(4)}, {"NavigationBarTextColor", "FFFFFF"}});
    EXPECT_EQ(screen.headerType(), 4);
    EXPECT_EQ(screen.headerTintColor(), QColor(Qt::black));
    EXPECT_EQ(screen.headerTintTextColor(), QColor(Qt::white));
    EXPECT_TRUE(screen.headerCustomImageName().isNull());
    EXPECT_TRUE(screen.headerCustomRetinaImageName().isNull());

    // Settings given back set the same screen; an absent picture name clears it.
    screen.setSettings({{"ImageName", "wide.png"}, {"ModeBackground", integer(3)}, {"TextColor", "00FF00"}});
    iOSSimpleView other;
    other.initWithDictionary(screenDictionary());
    other.setHeaderTitle(QString());
    other.setSettings(screen.settings());
    EXPECT_EQ(other.settings(), screen.settings());
    other.setSettings({});
    EXPECT_TRUE(other.backgroundImageName().isNull());
    EXPECT_EQ(other.textColor(), QColor(Qt::green));
}

TEST_F(Screen, BackgroundModes)
{
    iOSSimpleView screen;
    // Mode 2 with a picture and a colour: only the colour.
    screen.initWithDictionary(screenDictionary(
        {{"ModeBackground", integer(2)}, {"BackgroundColor", "00FF00"}, {"ImageName", "wide.png"}, {"ImageMode", integer(1)}}));
    // Even with a picture and a picture mode given, mode 2 paints the colour corner to corner.
    QImage image = render(screen.view());
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(300, 470), QColor(Qt::green));

    struct Row {
        const char* picture;
        qint32 imageMode;
        int firstRow, lastRow; // rows the picture covers, red half then blue half
    };
    // For wide.png in mode 3, the 320 x 160 picture is centred: (480 - 160) / 2 = 160 gives rows
    // 160 to 319. For banner.png in mode 0 it sits at the top, rows 0 to 159. For mode 1 it is
    // stretched over all 480 rows.
    const Row rows[] = {
        {"wide.png", 3, 160, 319},   // fitted 320 x 160, centred
        {"banner.png", 0, 0, 159},   // the width filled, the aspect kept
        {"wide.png", 1, 0, 479},     // stretched
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.imageMode);
        screen.setSettings({{"ModeBackground", integer(3)}, {"BackgroundColor", "00FF00"},
                            {"ImageName", row.picture}, {"ImageMode", integer(row.imageMode)}});
        image = render(screen.view());
        // For the first row, (160 + 319 + 1) / 2 = 240 is where red turns blue, so blue is checked
        // at row 248.
        const int middle = (row.firstRow + row.lastRow + 1) / 2;
        EXPECT_EQ(image.pixelColor(160, row.firstRow + 2), QColor(Qt::red));
        // Away from the middle, where scaling blends the halves.
        EXPECT_EQ(image.pixelColor(160, middle + 8), QColor(Qt::blue));
        // Two rows outside the picture show the green background colour, which mode 3 paints where
        // the picture does not reach.
        if (row.firstRow > 0)
            EXPECT_EQ(image.pixelColor(160, row.firstRow - 2), QColor(Qt::green));
        if (row.lastRow < 479)
            EXPECT_EQ(image.pixelColor(160, row.lastRow + 2), QColor(Qt::green));
    }
}

TEST_F(Screen, AlertBoxOverTheScreen)
{
    iOSSimpleView screen;
    screen.initWithDictionary(screenDictionary({{"BackgroundColor", "FFFFFF"}}));
    // The second message replaces the first in the same overlay, and the view holds only one
    // OverlayAlertView.
    screen.setAlertMessage("First");
    screen.setAlertMessage("Second");
    OverlayAlertView* alert = screen.alertOverlayView();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(screen.view()->findChildren<OverlayAlertView*>().size(), 1);
    EXPECT_EQ(alert->message(), "Second");
    EXPECT_EQ(alert->autoresizingMask(), 37);
    // 260 wide, centred across, its middle 100 above the screen's (row 140
    // from the top), and only as tall as its one line needs.
    const QRectF one = alert->boxRect();
    // boxRect() counts y upward from the bottom: centre 340 is row 480 - 340 = 140 of the render,
    // and x 30 = (320 - 260) / 2.
    EXPECT_EQ(one.x(), 30);
    EXPECT_EQ(one.width(), 260);
    EXPECT_EQ(one.center().y(), 340);
    EXPECT_GT(one.height(), 50);
    EXPECT_LT(one.height(), 70);

    const QImage image = render(screen.view());
    const QColor box(242, 242, 242);
    // The box colour shows at x 160 and x 40, and white shows just outside 30 to 290 and at rows
    // 100 and 180. So the box ends inside 40 rows of its middle.
    EXPECT_EQ(image.pixelColor(160, 140), box);
    EXPECT_EQ(image.pixelColor(40, 140), box);
    EXPECT_EQ(image.pixelColor(160, 100), QColor(Qt::white)) << "no empty box above the line";
    EXPECT_EQ(image.pixelColor(160, 180), QColor(Qt::white)) << "no empty box under the line";
    EXPECT_EQ(image.pixelColor(25, 140), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(295, 140), QColor(Qt::white));
    // Any pixel with red below 150, in a patch left of the middle, counts as drawn text.
    bool text = false;
    for (int y = 130; y < 150; ++y)
        for (int x = 50; x < 120; ++x)
            text = text || image.pixelColor(x, y).red() < 150;
    EXPECT_TRUE(text);

    // A longer text makes the box taller about the same middle, up to 220.
    screen.setAlertMessage(QString("The server could not be found. ").repeated(3));
    const QRectF three = alert->boxRect();
    EXPECT_GT(three.height(), one.height() + 20);
    EXPECT_EQ(three.center().y(), 340);
    screen.setAlertMessage(QString("The server could not be found. ").repeated(40));
    EXPECT_EQ(alert->boxRect().height(), 220);

    // A setting to make is a slim note across the top.
    screen.setAlertMessage("Enter the feed's address in the inspector.", OverlayAlertView::Kind::ToSet);
    const QRectF note = alert->boxRect();
    EXPECT_EQ(note.x(), 8);
    EXPECT_EQ(note.width(), 304);
    EXPECT_EQ(480 - note.bottom(), 8) << "its top edge near the overlay's";
    EXPECT_LT(note.height(), 40);
    // Drawn by the device in a strip above the page, never over the page's top.
    EXPECT_EQ(screen.note(), "Enter the feed's address in the inspector.");
    // The overlay stays hidden, and the screen carries the text as note(), so the render still
    // shows the white page at the note's place and the middle.
    EXPECT_FALSE(alert->isVisibleTo(screen.view()));
    const QImage noted = render(screen.view());
    EXPECT_EQ(noted.pixelColor(300, 12), QColor(Qt::white));
    EXPECT_EQ(noted.pixelColor(160, 140), QColor(Qt::white)) << "the page stays in view";

    // Every refresh takes the alert away.
    screen.refresh();
    EXPECT_EQ(screen.alertOverlayView(), nullptr);
    EXPECT_TRUE(screen.view()->findChildren<OverlayAlertView*>().isEmpty());
    // Row 35 renders white once the overlay is gone.
    EXPECT_EQ(render(screen.view()).pixelColor(160, 35), QColor(Qt::white));
}
