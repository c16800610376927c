#include "App/OVDevice.h"
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasView.h"
#include "Canvas/CenteringClipView.h"
#include "Canvas/DeviceContent.h"
#include "Canvas/DeviceContentView.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayDeviceView.h"
#include "Canvas/DisplayView.h"
#include "Canvas/FakeDeviceContent.h"
#include "Canvas/iOSBarButtonItem.h"
#include "Canvas/iOSBarButtonItemView.h"
#include "Canvas/iOSNavigationBarView.h"
#include "Canvas/iOSSimpleView.h"
#include "Platform/NotificationCenter.h"
#include "Platform/ScrollView.h"
#include "support/IntegerValue.h"

#include <QPainter>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

QVariantMap previewPage(const QString& type, bool header = false)
{
    return {{"Type", type}, {"FrameOriginX", integer(0)}, {"FrameOriginY", integer(0)},
            {"FrameSizeWidth", integer(320)}, {"FrameSizeHeight", integer(480)}, {"EnableHeader", header}};
}

std::unique_ptr<BasicView> screen(const QString& type, bool header = false, qint32 orientation = 0)
{
    auto screen = std::make_unique<BasicView>();
    screen->initWithDictionary(previewPage(type, header));
    screen->canvas()->createRootItem(previewPage(type, header));
    screen->canvas()->setOrientation(orientation);
    return screen;
}

// A controller whose preview area has a known size.
std::unique_ptr<DisplayController> controller(const QSizeF& area = QSizeF(1400, 1200))
{
    auto display = std::make_unique<DisplayController>();
    display->view()->setFrame(QRectF(QPointF(0, 0), area));
    return display;
}

} // namespace

TEST(DisplayController, DeviceTable)
{
    struct Row {
        void (DisplayController::*mode)();
        qint32 type;
        bool retina;
        QSizeF portrait;
        QSizeF landscape; // what a landscape screen gives
    };
    const Row rows[] = {
        {&DisplayController::setiPhoneMode, 0, false, {320, 480}, {480, 320}},
        {&DisplayController::setiPhone4Mode, 1, true, {320, 480}, {320, 480}},
        {&DisplayController::setiPhone5Mode, 2, true, {320, 568}, {568, 320}},
        {&DisplayController::setiPhone6Mode, 3, true, {375, 667}, {375, 667}},
        {&DisplayController::setiPhone6SMode, 4, true, {414, 736}, {414, 736}},
        {&DisplayController::setiPadMode, 20, false, {1024, 768}, {1024, 768}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        OVDevice::mainDevice()->setRetina(false);
        auto display = controller();
        (display.get()->*row.mode)();
        EXPECT_EQ(display->deviceType(), row.type);
        EXPECT_EQ(OVDevice::mainDevice()->retina(), row.retina);
        EXPECT_EQ(display->deviceSize(), row.portrait);
        EXPECT_EQ(display->displayDeviceView()->frame().size(), row.portrait + QSizeF(40, 200));
        EXPECT_EQ(display->deviceManager()->view()->frame(), QRectF(QPointF(20, 85), row.portrait));
        EXPECT_EQ(display->deviceManager()->deviceSize(), row.portrait);
        EXPECT_EQ(display->deviceManager()->view()->autoresizingMask(), 9);
        EXPECT_EQ(display->displayDeviceView()->autoresizingMask(), 9);

        // The orientation comes with the screen shown.
        auto landscape = screen("SimpleView", false, 1);
        display->setBasicView(landscape.get());
        EXPECT_EQ(display->deviceSize(), row.landscape);
        EXPECT_EQ(display->displayDeviceView()->frame().size(), row.landscape + QSizeF(40, 200));
        EXPECT_EQ(landscape->canvas()->view()->frame().size(), row.landscape);
        auto portrait = screen("SimpleView");
        display->setBasicView(portrait.get());
        EXPECT_EQ(display->deviceSize(), row.portrait);
        display->setBasicView(nullptr);
    }
}

TEST(DisplayController, TabletKeepsTheRetinaFlagOfThePhoneBefore)
{
    auto display = controller();
    display->setiPhone5Mode();
    display->setiPadMode();
    EXPECT_TRUE(OVDevice::mainDevice()->retina());
    display->setiPhoneMode();
    display->setiPadMode();
    EXPECT_FALSE(OVDevice::mainDevice()->retina());
}

TEST(DisplayController, RotationFlipsTheScreenButOnlyTypesWithALandscapeSizeTurn)
{
    auto display = controller();
    display->setiPhone6Mode();
    auto shown = screen("SimpleView");
    display->setBasicView(shown.get());
    QPointer<DisplayDeviceView> before = display->displayDeviceView();
    display->rotate();
    EXPECT_EQ(shown->canvas()->orientation(), 1);
    EXPECT_EQ(display->deviceSize(), QSizeF(375, 667));
    EXPECT_EQ(display->displayDeviceView()->frame().size(), QSizeF(415, 867));
    EXPECT_TRUE(before.isNull()); // a new body
    // The screen is shown again in the new body.
    EXPECT_EQ(shown->canvas()->view()->parentWidget(), display->deviceManager()->contentView());
    display->rotate();
    EXPECT_EQ(shown->canvas()->orientation(), 0);

    display->setiPhone5Mode();
    display->setBasicView(shown.get());
    display->rotate();
    EXPECT_EQ(display->deviceSize(), QSizeF(568, 320));
    EXPECT_EQ(display->displayDeviceView()->frame().size(), QSizeF(608, 520));
    display->rotate();
    EXPECT_EQ(display->deviceSize(), QSizeF(320, 568));

    // With no screen: the landscape size of the type, an empty body.
    display->setBasicView(nullptr);
    display->setiPadMode();
    display->rotate();
    EXPECT_EQ(display->deviceSize(), QSizeF(1024, 768));
    display->setiPhone4Mode();
    display->rotate();
    EXPECT_EQ(display->deviceSize(), QSizeF(320, 480));
    display->setiPhoneMode();
    display->rotate();
    EXPECT_EQ(display->deviceSize(), QSizeF(480, 320));
    EXPECT_EQ(display->deviceManager()->basicView(), nullptr);
}

TEST(DisplayController, StageAndBodyForTheVisibleArea)
{
    // Larger than the body: the stage is the visible size plus 40 in height,
    // the body centred vertically and 20 points right of centre.
    auto display = controller(QSizeF(1000, 900));
    display->setiPhone5Mode();
    EXPECT_EQ(display->displayView()->frame(), QRectF(0, 0, 1000, 940));
    EXPECT_EQ(display->displayView()->autoresizingMask(), 33);
    EXPECT_EQ(display->displayDeviceView()->frame(), QRectF(340, 86, 360, 768));
    EXPECT_EQ(display->displayDeviceView()->parentWidget(), display->displayView());
    EXPECT_EQ(display->deviceManager()->view()->parentWidget(), display->displayDeviceView());
    EXPECT_EQ(display->scrollView()->contentView()->backgroundColor(), QColor(250, 250, 250));
    EXPECT_NE(qobject_cast<CenteringClipView*>(display->scrollView()->contentView()), nullptr);

    // Smaller than the tablet's body: the stage is the body plus 40 in height.
    auto small = controller(QSizeF(600, 500));
    small->setiPadMode();
    EXPECT_EQ(small->displayView()->frame().size(), QSizeF(1064, 1008));
    EXPECT_EQ(small->displayDeviceView()->frame(), QRectF(20, 20, 1064, 968));
    // It opens at its top-left corner: the page's top and its rows' first
    // letters in view, not the middle of the body.
    EXPECT_EQ(small->scrollView()->documentVisibleRect().topLeft(), small->displayView()->frame().topLeft());

    // A phone in an area lower than its body: its top in view.
    auto low = controller(QSizeF(1000, 600));
    low->setiPhone5Mode();
    ASSERT_GT(low->displayView()->frame().height(), 600);
    EXPECT_EQ(low->scrollView()->documentVisibleRect().top(), low->displayView()->frame().top());
    EXPECT_TRUE(low->scrollView()->documentVisibleRect().contains(low->displayDeviceView()->frame().topLeft()));
}

TEST(DisplayController, DeviceChoiceEmptiesTheHostUntilTheNextScreen)
{
    auto display = controller();
    display->setiPhone5Mode();
    auto shown = screen("SimpleView");
    display->setBasicView(shown.get());
    EXPECT_EQ(display->deviceManager()->basicView(), shown.get());
    display->setDeviceModel(4); // records only
    display->setiPhone6SMode();
    EXPECT_EQ(display->deviceManager()->basicView(), nullptr);
    EXPECT_EQ(display->deviceModel(), 4);
    // The canvas view came out of the old host alive.
    ASSERT_NE(shown->canvas()->view(), nullptr);
    EXPECT_EQ(shown->canvas()->view()->parentWidget(), nullptr);
    display->setBasicView(shown.get());
    EXPECT_EQ(shown->canvas()->view()->parentWidget(), display->deviceManager()->contentView());
    EXPECT_EQ(shown->canvas()->view()->frame(), QRectF(0, 0, 414, 736));
}

TEST(DisplayController, AScreenDestroyedWhileShownIsForgotten)
{
    auto display = controller();
    display->setiPhone5Mode();
    auto shown = screen("SimpleView", false, 1);
    display->setBasicView(shown.get());
    shown.reset();
    EXPECT_EQ(display->basicView(), nullptr);
    display->rotate(); // no screen: the landscape size, nothing touched
    EXPECT_EQ(display->deviceSize(), QSizeF(568, 320));
    display->refresh();
}

TEST(DisplayController, UpdateCanvasLaysTheScreenOutAgain)
{
    auto display = controller();
    display->setiPhone5Mode();
    auto shown = screen("SimpleView");
    display->setBasicView(shown.get());
    shown->canvas()->view()->setFrame(QRectF(5, 5, 10, 10));
    NotificationCenter::defaultCenter().post("UpdateCanvas");
    EXPECT_EQ(shown->canvas()->view()->frame(), QRectF(0, 0, 320, 568));
}

TEST(DisplayController, TheNewestControllerIsTheSharedOne)
{
    auto display = std::make_unique<DisplayController>();
    EXPECT_EQ(DisplayController::sharedController(), display.get());
    display.reset();
    EXPECT_NE(DisplayController::sharedController(), nullptr);
}

TEST(DeviceContent, BarAndCanvasPlacement)
{
    struct Row {
        const char* rootType;
        bool header;
        bool bar;
    };
    const Row rows[] = {
        {"SimpleView", true, true},
        {"SimpleView", false, false},
        {"ContentView", true, false},
        {"TabBarView", true, false},
        {"SplashScreen", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.rootType) + (row.header ? " header" : ""));
        DeviceContent content(QRectF(20, 85, 320, 568));
        content.setDeviceSize(QSizeF(320, 568));
        auto shown = screen(row.rootType, row.header);
        content.setBasicView(shown.get());
        EXPECT_EQ(shown->canvas()->view()->parentWidget(), content.contentView());
        if (row.bar) {
            ASSERT_NE(content.navBarView(), nullptr);
            EXPECT_EQ(content.navBarView()->frame(), QRectF(0, 0, 320, 64));
            EXPECT_EQ(content.navBarView()->autoresizingMask(), 15);
            EXPECT_EQ(content.navBarView()->parentWidget(), content.view());
            EXPECT_EQ(content.contentView()->frame(), QRectF(0, 64, 320, 504));
            EXPECT_EQ(shown->canvas()->view()->frame(), QRectF(0, 0, 320, 504));
        } else {
            EXPECT_EQ(content.navBarView(), nullptr);
            EXPECT_EQ(content.contentView()->frame(), QRectF(0, 0, 320, 568));
            EXPECT_EQ(shown->canvas()->view()->frame(), QRectF(0, 0, 320, 568));
        }
    }
}

TEST(DeviceContent, AnotherScreenTakesThePlaceAndTheHostLendsTheCanvasViewBack)
{
    auto first = screen("SimpleView", true);
    auto second = screen("SimpleView");
    {
        DeviceContent content(QRectF(0, 0, 320, 480));
        content.setDeviceSize(QSizeF(320, 480));
        content.setBasicView(first.get());
        content.setBasicView(second.get());
        EXPECT_EQ(first->canvas()->view()->parentWidget(), nullptr);
        EXPECT_EQ(content.navBarView(), nullptr); // the new screen has no header
        EXPECT_EQ(second->canvas()->view()->parentWidget(), content.contentView());
    }
    EXPECT_NE(second->canvas()->view(), nullptr);
    EXPECT_EQ(second->canvas()->view()->parentWidget(), nullptr);
}

TEST(DeviceContent, NavigationBarFromTheScreensHeader)
{
    QVariantMap header = previewPage("SimpleView", true);
    header.insert({{"HeaderTitle", "News"}, {"HeaderType", integer(4)}, {"HeaderTintColor", "336699"},
                   {"HeaderTintTextColor", "FFCC00"}, {"HeaderHasBackButton", integer(2)},
                   {"HeaderHasRightButton", integer(1)}, {"HeaderRightButtonType", integer(99)},
                   {"HeaderRightButtonTitle", "Edit"}});
    BasicView shown;
    shown.initWithDictionary(header);
    shown.canvas()->createRootItem(header);

    DeviceContent content(QRectF(0, 0, 320, 568));
    content.setDeviceSize(QSizeF(320, 568));
    content.setBasicView(&shown);
    iOSNavigationBarView* bar = content.navBarView();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->title(), "News");
    EXPECT_EQ(bar->type(), 4);
    EXPECT_EQ(bar->tintColor(), QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(bar->tintTextColor(), QColor(0xFF, 0xCC, 0x00));
    // Only a back-button flag of 1 shows the left button.
    EXPECT_TRUE(bar->leftButton()->isHidden());
    EXPECT_FALSE(bar->rightButton()->isHidden());
    EXPECT_EQ(bar->rightButton()->title(), "Edit");
    EXPECT_EQ(bar->rightButton()->itemView()->title(), "Edit");
    // Live, the right button takes the header's tint.
    EXPECT_EQ(bar->rightButton()->tintColor(), QColor(0x33, 0x66, 0x99));
    // The bar is drawn over the screen area, in the header's tint.
    EXPECT_EQ(content.view()->snapshot().pixels().pixelColor(160, 2), QColor(0x33, 0x66, 0x99));

    // A new bar at every layout.
    QPointer<iOSNavigationBarView> before = bar;
    content.refresh();
    EXPECT_TRUE(before.isNull());
    EXPECT_NE(content.navBarView(), nullptr);
}

// A control kept at its canvas's right edge, filled blue.
class EdgeSwatch : public View {
public:
    using View::View;

protected:
    void drawRect(QPainter& painter, const QRectF&) override { painter.fillRect(bounds(), Qt::blue); }
};

// A note of what to set lies in a strip between the bar and the page, on the
// device and in the page's picture: the page's first row shows whole under it,
// and goes back under the bar once the note goes.
TEST(DeviceContent, ANoteTakesAStripAboveThePageAndCoversNoRow)
{
    auto display = controller();
    display->setiPhone5Mode();
    auto shown = screen("SimpleView", true);
    auto* page = dynamic_cast<iOSSimpleView*>(shown->canvas()->rootItem());
    ASSERT_NE(page, nullptr);
    // The page's first row: blue across the top of the canvas, 44 high.
    auto* row = new EdgeSwatch(QRectF(0, 0, 320, 44));
    row->setAutoresizingMask(View::WidthSizable | View::MaxYMargin);
    page->view()->addSubview(row);
    display->setBasicView(shown.get());

    // The first blue row from the top of column x, -1 without any.
    auto firstBlue = [](const QImage& drawn, int x) {
        for (int y = 0; y < drawn.height(); ++y)
            if (drawn.pixelColor(x, y) == QColor(Qt::blue))
                return y;
        return -1;
    };
    auto blueRows = [](const QImage& drawn, int x) {
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y)
            count += drawn.pixelColor(x, y) == QColor(Qt::blue);
        return count;
    };
    const QColor pale(255, 247, 217);
    auto live = [&] { return display->deviceManager()->view()->snapshot().pixels().convertToFormat(QImage::Format_RGB32); };
    auto pictured = [&] { return shown->generateImage().pixels().convertToFormat(QImage::Format_RGB32); };
    ASSERT_EQ(firstBlue(live(), 160), 64);

    page->setAlertMessage("Enter the feed's address in the inspector.", OverlayAlertView::Kind::ToSet);
    for (const auto& [where, drawn] : {std::pair{"live", live()}, std::pair{"picture", pictured()}}) {
        SCOPED_TRACE(where);
        ASSERT_EQ(drawn.size(), QSize(320, 568));
        int lastPale = -1;
        for (int y = 0; y < drawn.height(); ++y)
            if (drawn.pixelColor(300, y) == pale)
                lastPale = y;
        EXPECT_GT(lastPale, 64) << "the note under the bar";
        EXPECT_GT(firstBlue(drawn, 160), lastPale) << "the row starts under the note";
        EXPECT_EQ(blueRows(drawn, 160), 44) << "the whole row shows";
        EXPECT_EQ(blueRows(drawn, 300), 44);
    }

    page->refresh(); // the note goes
    EXPECT_EQ(firstBlue(live(), 160), 64);
    EXPECT_EQ(firstBlue(pictured(), 160), 64);
}

TEST(FakeDeviceContent, ScreenPictureHasTheBarOverTheCanvasLaidOutForTheDevice)
{
    QVariantMap header = previewPage("SimpleView", true);
    header.insert({{"HeaderType", integer(4)}, {"HeaderTintColor", "336699"}, {"HeaderHasRightButton", integer(1)},
                   {"ModeBackground", integer(1)}, {"BackgroundColor", "FF0000"}});
    BasicView shown;
    shown.initWithDictionary(header);
    shown.canvas()->createRootItem(header);
    shown.canvas()->rootItem()->refresh();

    // The live canvas view is neither moved nor resized by a picture.
    const QRectF canvasFrame = shown.canvas()->view()->frame();
    const Image picture = FakeDeviceContent::pictureOfScreen(&shown, QSizeF(320, 568));
    EXPECT_EQ(shown.canvas()->view()->frame(), canvasFrame);
    EXPECT_EQ(shown.canvas()->view()->parentWidget(), nullptr);
    ASSERT_EQ(picture.size(), QSizeF(320, 568));
    const QImage pixels = picture.pixels();
    EXPECT_EQ(pixels.pixelColor(160, 2), QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(pixels.pixelColor(160, 300), QColor(Qt::red));
    EXPECT_EQ(pixels.pixelColor(160, 566), QColor(Qt::red));
    // The screen's own picture is the same composition, bar included.
    const Image own = shown.generateImage();
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(own.pixels().pixelColor(own.pixels().width() / 2, 2), QColor(0x33, 0x66, 0x99));

    // On a wider device the page is pictured laid out for it, not stretched:
    // a control at the right edge stays as wide as it is.
    auto* swatch = new EdgeSwatch(QRectF(canvasFrame.width() - 20, 100, 20, 100));
    swatch->setAutoresizingMask(View::MinXMargin);
    shown.canvas()->view()->addSubview(swatch);
    const QImage wide = FakeDeviceContent::pictureOfScreen(&shown, QSizeF(1024, 768)).pixels();
    ASSERT_EQ(wide.size(), QSize(1024, 768));
    EXPECT_EQ(wide.pixelColor(1014, 64 + 150), QColor(Qt::blue));
    EXPECT_EQ(wide.pixelColor(980, 64 + 150), QColor(Qt::red));
    EXPECT_EQ(shown.canvas()->view()->frame(), canvasFrame);
    EXPECT_EQ(swatch->frame(), QRectF(canvasFrame.width() - 20, 100, 20, 100));

    // In a picture the right button keeps its own tint.
    FakeDeviceContent content(QRectF(0, 0, 320, 568));
    content.setDeviceSize(QSizeF(320, 568));
    content.setBasicView(&shown);
    ASSERT_NE(content.navBarView(), nullptr);
    EXPECT_FALSE(content.navBarView()->rightButton()->tintColor().isValid());
    content.setBasicView(nullptr); // keeps the screen
    EXPECT_EQ(content.basicView(), &shown);
    EXPECT_TRUE(FakeDeviceContent::pictureOfScreen(nullptr, QSizeF(320, 568)).isNull());
}

TEST(CenteringClipView, CentresASmallDocumentAndKeepsTheCentrePointOfALargeOne)
{
    ScrollView scroll(QRectF(0, 0, 400, 300));
    auto* clip = new CenteringClipView();
    scroll.setContentView(clip);
    auto* document = new View(QRectF(0, 0, 201, 100));
    scroll.setDocumentView(document);
    // Smaller: centred with a negative offset, rounded half away from zero.
    EXPECT_EQ(clip->boundsOrigin(), QPointF(-100, -100)); // (201 - 400) / 2 = -99.5
    EXPECT_EQ(document->geometry().topLeft(), QPoint(100, 100));

    // Larger: the scroll point stays inside the document.
    document->setFrame(QRectF(0, 0, 1000, 800));
    const QSizeF b = clip->frame().size();
    EXPECT_EQ(clip->constrainScrollPoint(QPointF(-50, 5000)), QPointF(0, 800 - b.height()));
    clip->scrollToPoint(clip->constrainScrollPoint(QPointF(300, 200)));
    const QPointF centre = (QPointF(300, 200) + QPointF(b.width(), b.height()) / 2);
    EXPECT_DOUBLE_EQ(clip->viewPoint().x(), centre.x() / 1000);
    EXPECT_DOUBLE_EQ(clip->viewPoint().y(), centre.y() / 800);

    // The window grows: the same document point stays under the centre.
    scroll.setFrame(QRectF(0, 0, 600, 500));
    const QSizeF grown = clip->frame().size();
    EXPECT_NEAR(clip->boundsOrigin().x() + grown.width() / 2, centre.x(), 0.5);
    EXPECT_NEAR(clip->boundsOrigin().y() + grown.height() / 2, centre.y(), 0.5);
}

TEST(CenteringClipView, MeasuresFromTheDocumentsOwnOrigin)
{
    // The preview puts a new stage where the old one was scrolled to.
    ScrollView scroll(QRectF(0, 0, 400, 300));
    auto* clip = new CenteringClipView();
    clip->setViewPoint(QPointF(0.5, 0.5));
    scroll.setContentView(clip);
    struct Row {
        QRectF document;
        QPoint shownAt; // the document's top-left corner in the scroll view
    };
    for (const Row& row : {Row{QRectF(150, -60, 200, 100), QPoint(100, 100)},   // smaller: centred
                           Row{QRectF(150, -60, 1000, 800), QPoint(-300, -250)}, // larger: its centre in the middle
                           Row{QRectF(-90, 30, 400, 340), QPoint(0, -20)}}) {
        clip->setViewPoint(QPointF(0.5, 0.5));
        auto* document = new View(row.document);
        scroll.setDocumentView(document);
        EXPECT_EQ(document->mapTo(&scroll, QPoint()), row.shownAt) << row.document.x();
        // Scrolling stops at the document's edges, wherever it lies.
        clip->scrollToPoint(clip->constrainScrollPoint(QPointF(1e6, 1e6)));
        const QRect shown(document->mapTo(&scroll, QPoint()), document->size());
        EXPECT_TRUE(shown.contains(QRect(0, 0, 400, 300)) || QRect(0, 0, 400, 300).contains(shown)) << row.document.x();
        EXPECT_EQ(shown.bottom() >= 299, row.document.height() >= 300) << row.document.x();
        delete document;
    }
}

TEST(DisplayDeviceView, BodyDrawing)
{
    // A 480 x 320 screen: a 520 x 520 body whose button circle starts at y = 420.
    DisplayDeviceView body(QRectF(0, 0, 520, 520));
    const QImage pixels = body.snapshot().pixels();
    auto at = [&](int x, int y) { return pixels.pixelColor(x, y); };
    EXPECT_EQ(at(260, 300), QColor(204, 204, 204));   // the case
    EXPECT_EQ(at(260, 510).alpha(), 0);               // the lowest 30 points
    EXPECT_EQ(at(5, 5).alpha(), 0);                   // the rounded corner
    EXPECT_EQ(at(260, 85), QColor(Qt::black));        // screen outline, top
    EXPECT_EQ(at(20, 200), QColor(Qt::black));        // screen outline, left
    EXPECT_EQ(at(260, 420), QColor(Qt::black));       // top of the button circle
    EXPECT_EQ(at(260, 418), QColor(204, 204, 204));   // just above it
    EXPECT_EQ(at(260, 50), QColor(Qt::black));        // the speaker slot
    EXPECT_EQ(DisplayDeviceView::screenRect(QSizeF(520, 520)), QRectF(20, 85, 480, 320));
}
