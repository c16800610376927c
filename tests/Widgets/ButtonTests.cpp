/*
 * Exercises every button kind: each is built by class name from an item map, then checked for its
 * default frame and autoresizing mask, the keys written back by dictionary(), the keys traded
 * through settings(), and the pixels its view renders. The Buttons fixture adds three pictures to
 * a project and makes it the current CanvasProject for each test, so picture names in items
 * resolve to them. Drawing checks read single pixel colours from the snapshot, or the bounding box
 * of everything drawn.
 */
#include "App/OneProject.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasClasses.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/CanvasView.h"
#include "Canvas/WidgetItemFixture.h"
#include "Widgets/ButtonCaption.h"
#include "Widgets/iOSButton.h"
#include "Widgets/iOSButtonContact.h"
#include "Widgets/iOSButtonCustom.h"
#include "Widgets/iOSButtonFlat.h"
#include "Widgets/iOSButtonFlatView.h"
#include "Widgets/iOSButtonFullWidth.h"
#include "Widgets/iOSButtonFullWidthView.h"
#include "Widgets/iOSButtonImage.h"
#include "Widgets/iOSButtonLarge.h"
#include "Widgets/iOSButtonView.h"
#include "support/FilledImage.h"
#include "support/IntegerValue.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Every control here comes from the canvasClasses() registry, found by class name, with the item
// map as its stored state.
std::unique_ptr<iOSView> makeButton(const QString& className, const QVariantMap& item)
{
    return canvasClasses().create(className, item);
}

template <typename T>
std::unique_ptr<T> madeButton(const QString& className, const QVariantMap& item)
{
    // release() moves ownership out, so the typed pointer becomes the only owner; each caller
    // passes a class name that matches T.
    auto control = makeButton(className, item);
    return std::unique_ptr<T>(dynamic_cast<T*>(control.release()));
}

// Renders the control's view through snapshot(); every pixel probe in this file reads the image
// returned here.
QImage pixels(iOSView* control)
{
    return control->view()->snapshot().pixels();
}

// The box of the pixels drawn at all (alpha above half).
QRect buttonInk(const QImage& image, const QRect& area = QRect())
{
    // A null area stands for the whole image. Each pixel whose alpha exceeds 128 is united into
    // the box, so the result is the smallest rectangle holding all of them, and with none it stays
    // an empty QRect, read by the tests as nothing drawn. Example: an opaque 32 x 32 square at (8,
    // 9) gives QRect(8, 9, 32, 32).
    const QRect within = area.isNull() ? image.rect() : area;
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Columns 0-9 red, 10 green, 11 blue, 12-19 yellow, 20-29 magenta: which
// columns a sliced background took shows in the colours it leaves.
QImage slices()
{
    // The new ARGB32 image starts with unset pixels, but the five fills together cover columns
    // 0-29 on all 20 rows, so every pixel ends up opaque.
    QImage image(30, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 10, 20, Qt::red);
    painter.fillRect(10, 0, 1, 20, Qt::green);
    painter.fillRect(11, 0, 1, 20, Qt::blue);
    painter.fillRect(12, 0, 8, 20, Qt::yellow);
    painter.fillRect(20, 0, 10, 20, Qt::magenta);
    return image;
}

class Buttons : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Items refer to these names in ImageName, AlternateImageName and Picto; any other name,
        // such as nowhere.png, resolves to nothing.
        project.addImage(slices(), "slices.png");
        project.addImage(filled(20, 20, Qt::white), "square.png");
        project.addImage(filled(64, 32, Qt::white), "wide.png");
        // The project is a member of the fixture, so TearDown clears the global pointer before
        // that member is destroyed.
        CanvasProject::setProject(&project);
    }
    void TearDown() override { CanvasProject::setProject(nullptr); }

    OneProject project;
};

} // namespace

// Each row builds one kind and checks its frame size, its mask, chosen written keys with their
// values, and keys that must be absent. An empty item takes the kind's default size; a zero width
// takes the default width but keeps the given height, while a negative width is kept. Some kinds
// replace a given mask of 18 (33, 8 or 39 by kind), and hex colours are written back in upper
// case.
TEST_F(Buttons, KeysDefaultsMasksAndWriteBack)
{
    struct Row {
        const char* name;
        const char* className;
        QVariantMap item;
        QSizeF size;
        int mask;
        QVariantMap written;
        QStringList absent;
    };
    // A map value for ActionViewUUID must be written back as the same map.
    const QVariantMap uuid = {{"Page", "P1"}};
    const Row rows[] = {
        {"empty system button", "iOSButton", {}, {60, 31}, 0,
         {{"Type", "Button"}, {"Style", integer(0)}, {"Title", "Button"}, {"TextColor", "FFFFFF"}, {"Tag", integer(0)}},
         {"ImageName", "Identifier"}},
        {"zero width", "iOSButton", sized(0, 50, {{"AutoresizingMask", integer(18)}}), {60, 50}, 18, {}, {}},
        {"negative width stays", "iOSButton", sized(-5, 20, {{"ImageName", "slices.png"}, {"Style", integer(1)}}), {-5, 20}, 0,
         {{"ImageName", "slices.png"}, {"Style", integer(1)}}, {}},
        {"custom ignores TextColor", "iOSButtonCustom", {{"TextColor", "FF0000"}, {"Identifier", "c1"}, {"ImageMode", integer(1)}},
         {60, 31}, 0, {{"Type", "ButtonCustom"}, {"Identifier", "c1"}, {"ImageMode", integer(1)}, {"Tag", integer(0)}, {"Title", "Button"}},
         {"TextColor", "Style"}},
        {"large", "iOSButtonLarge", {{"Color", integer(2)}, {"Action", integer(3)}, {"ActionViewUUID", uuid}, {"Style", integer(1)},
                                     {"AutoresizingMask", integer(18)}},
         {278, 45}, 33, {{"Type", "ButtonLarge"}, {"Color", integer(2)}, {"Action", integer(3)}, {"ActionViewUUID", uuid}, {"Title", "Button"}},
         {"Style", "TextColor"}},
        {"standard", "iOSButtonStandard", {{"Identifier", "s"}, {"AutoresizingMask", integer(18)}}, {90, 30}, 33,
         {{"Type", "ButtonStandard"}, {"Title", "Button"}, {"Action", integer(0)}}, {"ActionViewUUID", "Identifier"}},
        {"image", "iOSButtonImage", {{"ImageName", "square.png"}, {"AlternateImageName", "wide.png"}, {"AutoresizingMask", integer(5)}},
         {32, 32}, 5, {{"Type", "ButtonImage"}, {"ImageName", "square.png"}, {"AlternateImageName", "wide.png"}, {"Tag", integer(0)}},
         {"Identifier"}},
        {"flat", "iOSButtonFlat", {{"Identifier", "f"}, {"AutoresizingMask", integer(18)}, {"BGColor", "00ff00"}}, {320, 32}, 8,
         {{"Type", "ButtonFlat"}, {"Identifier", "f"}, {"Title", "Button"}, {"Tag", integer(0)}, {"BGColor", "00FF00"}},
         {"BorderColor", "TextColor"}},
        {"full width", "iOSButtonFullWidth", {{"Identifier", "ButtonOrder"}, {"AutoresizingMask", integer(18)}}, {320, 45}, 8,
         {{"Type", "ButtonFullWidth"}, {"Identifier", "ButtonOrder"}, {"Title", "Button"}, {"Tag", integer(0)}},
         {"BGColor", "MarginH", "Corner", "Border"}},
        {"contact", "iOSButtonContact", {{"AutoresizingMask", integer(18)}, {"Picto", "square.png"}}, {320, 32}, 39,
         {{"Type", "ButtonContact"}, {"Title", "Button"}, {"BGAlpha", integer(50)}, {"Tag", integer(0)}, {"Picto", "square.png"}},
         {"BGColor", "TextColor", "Identifier"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto control = makeButton(r.className, r.item);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->frame().size(), r.size);
        EXPECT_EQ(control->autoresizingMask(), r.mask);
        const QVariantMap written = control->dictionary();
        // The mask is checked through the accessor and again as the integer written back, so one
        // expected value covers both.
        EXPECT_EQ(written.value("AutoresizingMask"), integer(r.mask));
        for (auto it = r.written.cbegin(); it != r.written.cend(); ++it)
            EXPECT_EQ(written.value(it.key()), it.value()) << it.key().toStdString();
        for (const QString& key : r.absent)
            EXPECT_FALSE(written.contains(key)) << key.toStdString();
    }
}

// Settings never carry Identifier, and Tag given in settings is ignored; a key missing from new
// settings is not simply kept, as the contact band's drop from 50 to 0 shows.
TEST_F(Buttons, SettingsExchangeOnlyTheButtonsOwnKeys)
{
    // The contact band: 50 when built without "BGAlpha", 0 after settings without it.
    auto contact = madeButton<iOSButtonContact>("iOSButtonContact", {{"Identifier", "c"}, {"TextColor", "FFFFFF"}, {"Tag", integer(4)}});
    EXPECT_EQ(contact->bgAlpha(), 50);
    EXPECT_FALSE(contact->settings().contains("Identifier"));
    contact->setSettings({{"Title", "Call"}, {"Tag", integer(9)}});
    EXPECT_EQ(contact->bgAlpha(), 0);
    EXPECT_EQ(contact->tag(), 4);
    EXPECT_EQ(contact->settings().value("TextColor"), QVariant("FFFFFF")); // kept
    EXPECT_EQ(contact->settings().value("Title"), QVariant("Call"));

    // Title Order, missing from the new settings, falls back to Button while TextColor keeps
    // FF0000; BGColor is taken and Tag 7 is not, so Tag stays 2.
    for (const char* className : {"iOSButtonFlat", "iOSButtonFullWidth"}) {
        SCOPED_TRACE(className);
        auto control = makeButton(className, {{"Identifier", "ButtonOrder"}, {"Title", "Order"}, {"TextColor", "FF0000"}, {"Tag", integer(2)}});
        EXPECT_FALSE(control->settings().contains("Identifier"));
        control->setSettings({{"BGColor", "0000FF"}, {"Tag", integer(7)}});
        const QVariantMap expected = {{"Title", "Button"}, {"TextColor", "FF0000"}, {"BGColor", "0000FF"}, {"Tag", integer(2)}};
        EXPECT_EQ(control->settings(), expected);
    }

    // The image button takes only its picture from settings.
    auto image = madeButton<iOSButtonImage>("iOSButtonImage", {{"ImageName", "square.png"}});
    // AlternateImageName and Tag are both dropped, so settings() still holds only the first
    // ImageName.
    image->setSettings({{"AlternateImageName", "wide.png"}, {"Tag", integer(3)}});
    EXPECT_EQ(image->settings(), (QVariantMap{{"ImageName", "square.png"}}));
    image->setSettings({{"ImageName", "wide.png"}});
    EXPECT_EQ(image->imageName(), "wide.png");

    // The store screens restyle the full-width button and refresh it; nothing of that is saved.
    auto order = madeButton<iOSButtonFullWidth>("iOSButtonFullWidth", {{"Identifier", "ButtonOrder"}});
    order->setBorder(true);
    order->setMarginH(10);
    order->setCorner(6);
    order->refresh();
    EXPECT_EQ(order->dictionary().value("Identifier"), QVariant("ButtonOrder"));
    // MarginV is also checked, though it is never set here: none of the styling keys may be
    // written.
    for (const char* key : {"MarginH", "MarginV", "Corner", "Border"})
        EXPECT_FALSE(order->dictionary().contains(key)) << key;
}

// Renders the custom button's picture in each ImageMode at several widths and probes row 2, inside
// the 20-row picture.
TEST_F(Buttons, CustomBackgroundSlices)
{
    struct Row {
        qint64 width;
        qint64 mode;
        QList<std::pair<int, QColor>> probes; // column at row 2 and its colour
    };
    // QColor equality compares all four channels, so an undrawn pixel must read as transparent
    // black.
    const QColor none(0, 0, 0, 0);
    // Mode 1 keeps columns 0-9 and 20-29 as fixed ends and stretches column 11 between them: at
    // width 60 blue runs over 10-49 and magenta fills 50-59, so green and yellow never show. At 20
    // the ends meet; at 15 only five red columns come before the ten magenta ones. Mode 0 draws
    // the picture once at its own 30-column width, so column 30 is empty; modes 2 and 3 leave row
    // 2 empty.
    const Row rows[] = {
        {60, 1, {{0, Qt::red}, {9, Qt::red}, {10, Qt::blue}, {49, Qt::blue}, {50, Qt::magenta}, {59, Qt::magenta}}},
        {20, 1, {{9, Qt::red}, {10, Qt::magenta}, {19, Qt::magenta}}},
        {15, 1, {{4, Qt::red}, {5, Qt::magenta}, {14, Qt::magenta}}},
        {60, 0, {{0, Qt::red}, {10, Qt::green}, {11, Qt::blue}, {29, Qt::magenta}, {30, none}}},
        {60, 2, {{0, none}, {29, none}}},
        {60, 3, {{0, none}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(QStringLiteral("width %1 mode %2").arg(r.width).arg(r.mode).toStdString());
        auto button = makeButton("iOSButtonCustom", sized(r.width, 31, {{"ImageName", "slices.png"}, {"ImageMode", integer(r.mode)}}));
        const QImage image = pixels(button.get());
        for (const auto& [x, color] : r.probes)
            EXPECT_EQ(image.pixelColor(x, 2), color) << "x " << x;
        EXPECT_EQ(image.pixelColor(0, 25).alpha(), 0); // the picture keeps its own height
    }

    // The system button draws its picture whole from the top-left corner, never sliced.
    auto system = makeButton("iOSButton", sized(60, 31, {{"ImageName", "slices.png"}, {"Title", ""}}));
    EXPECT_EQ(pixels(system.get()).pixelColor(11, 2), QColor(Qt::blue));
    EXPECT_EQ(pixels(system.get()).pixelColor(40, 2).alpha(), 0);
    // A name that resolves to nothing leaves only the caption.
    auto missing = makeButton("iOSButtonCustom", sized(60, 31, {{"ImageName", "nowhere.png"}, {"Title", ""}}));
    // The empty title draws no caption, so an empty ink box proves that no picture was drawn
    // either.
    EXPECT_TRUE(buttonInk(pixels(missing.get())).isEmpty());
}

TEST_F(Buttons, ClassicLooks)
{
    // Style 1: a rounded outline along the bounds, corners cut.
    auto outlined = makeButton("iOSButton", sized(100, 31, {{"Style", integer(1)}, {"Title", ""}}));
    QImage image = pixels(outlined.get());
    // The top-middle pixel is drawn and dark and the left-middle one is drawn, while (1, 1)
    // outside the rounded corner and the centre stay transparent: an outline, not a fill.
    EXPECT_GT(image.pixelColor(50, 0).alpha(), 0);
    EXPECT_LT(image.pixelColor(50, 0).value(), 60);
    EXPECT_GT(image.pixelColor(0, 15).alpha(), 0);
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(image.pixelColor(50, 15).alpha(), 0);

    // Style 10: the pictogram alone at its size in the top-left corner, whatever the title and picture.
    auto contact = makeButton("iOSButton", sized(100, 40, {{"Style", integer(10)}, {"Title", "Hidden"}, {"ImageName", "slices.png"}}));
    const QRect pictogram = buttonInk(pixels(contact.get()));
    EXPECT_FALSE(pictogram.isEmpty());
    EXPECT_TRUE(QRect(0, 0, 30, 30).contains(pictogram)) << pictogram.x() << "," << pictogram.y() << " " << pictogram.width() << "x" << pictogram.height();

    // Style 2: nothing at all.
    auto other = makeButton("iOSButton", sized(100, 40, {{"Style", integer(2)}, {"ImageName", "slices.png"}}));
    EXPECT_TRUE(buttonInk(pixels(other.get())).isEmpty());

    // A caption with no colour falls back to the 12-point font in black; with one, 14-point bold.
    const ButtonCaption plain("Button", QColor(), 14, true);
    EXPECT_EQ(plain.font().pixelSize(), 12);
    EXPECT_FALSE(plain.font().bold());
    EXPECT_EQ(plain.color(), QColor(Qt::black));
    // The custom button ignores TextColor, so its caption takes the 12-point fallback, while the
    // system button with a colour gets 14-point bold and inks a wider box for the same text. In
    // the 120 x 31 frame the small caption is centred within 2 points of x 60 and 3 of y 15, and
    // its centre pixel is dark.
    auto custom = makeButton("iOSButtonCustom", sized(120, 31, {{"Title", "Wide caption"}}));
    auto system = makeButton("iOSButton", sized(120, 31, {{"Title", "Wide caption"}, {"TextColor", "000000"}}));
    const QRect small = buttonInk(pixels(custom.get()));
    const QRect large = buttonInk(pixels(system.get()));
    EXPECT_GT(large.width(), small.width());
    EXPECT_NEAR(small.center().x(), 60, 2);
    EXPECT_NEAR(small.center().y(), 15, 3);
    EXPECT_LT(pixels(custom.get()).pixelColor(small.center()).value(), 128);
}

TEST_F(Buttons, LargeAndStandardPictures)
{
    struct Row {
        qint64 color;
        bool red; // the red face shows at (100, 5)
        bool picture;
    };
    // At (100, 5) Color 2 must show an opaque red face and Color 0 an opaque face that is not red,
    // while 3 and -1 leave that pixel less than opaque.
    for (const Row& r : {Row{2, true, true}, Row{0, false, true}, Row{3, false, false}, Row{-1, false, false}}) {
        SCOPED_TRACE(r.color);
        auto large = madeButton<iOSButtonLarge>("iOSButtonLarge", {{"Color", integer(r.color)}, {"Title", ""}});
        const QColor face = pixels(large.get()).pixelColor(100, 5);
        EXPECT_EQ(face.alpha() == 255, r.picture);
        EXPECT_EQ(face.red() > face.green() + 80, r.red);
    }

    // The standard button stretches one column between its ends: every row of the middle is even.
    auto standard = makeButton("iOSButtonStandard", sized(200, 30, {{"Title", ""}}));
    const QImage image = pixels(standard.get());
    // Columns 30 and 170 both lie in the stretched middle of the 200-wide button, so equal colours
    // on every row show one source column repeated.
    for (int y = 0; y < 30; ++y)
        EXPECT_EQ(image.pixelColor(30, y), image.pixelColor(170, y)) << "y " << y;
    EXPECT_GT(image.pixelColor(100, 15).blue(), image.pixelColor(100, 15).red() + 80);
    // (0, 0) and (199, 29) fall outside the rounded ends, while (197, 15) at mid height is inside.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // rounded ends
    EXPECT_EQ(image.pixelColor(199, 29).alpha(), 0);
    EXPECT_EQ(image.pixelColor(197, 15).alpha(), 255);
}

TEST_F(Buttons, FlatAndFullWidthGeometry)
{
    // The flat caption sits two points above the centre.
    EXPECT_EQ(iOSButtonFlatView::captionOrigin({320, 32}, {60, 17}), QPointF(130, 5.5));

    auto flat = makeButton("iOSButtonFlat", {{"BGColor", "00FF00"}, {"Title", ""}});
    EXPECT_TRUE(buttonInk(pixels(flat.get())).isEmpty()); // no border colour, no border; the background stays unpainted
    // With no size in the item, the flat button takes its default 320 x 32, so x 160 and y 16
    // probe the middle of its edges.
    auto framed = makeButton("iOSButtonFlat", {{"BorderColor", "FF0000"}, {"Title", ""}});
    QImage image = pixels(framed.get());
    EXPECT_EQ(image.pixelColor(160, 0).red(), 255);
    EXPECT_GT(image.pixelColor(160, 0).alpha(), 200);
    EXPECT_GT(image.pixelColor(0, 16).alpha(), 200);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // rounded corner
    EXPECT_EQ(image.pixelColor(160, 16).alpha(), 0);

    // From an item alone: no margins, square corners, the whole view filled.
    auto whole = makeButton("iOSButtonFullWidth", {{"BGColor", "00FF00"}, {"Title", ""}});
    image = pixels(whole.get());
    // The opposite corners of the default 320 x 45 frame both read pure green.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(319, 44), QColor(Qt::green));

    // Margins 10 and 5, radius 6, from the bottom-left: the fill is (10, 5, 300, 35).
    for (bool border : {false, true}) {
        SCOPED_TRACE(border);
        // The fill is the frame less a margin on each side: 320 - 2 x 10 = 300 wide and 45 - 2 x 5
        // = 35 high. Probes at x 8 and at y 3 and 41 fall in the margins and must be empty; (160,
        // 39) lies inside the fill near its bottom edge, where blue shows only when the border is
        // on.
        auto order = madeButton<iOSButtonFullWidth>("iOSButtonFullWidth", {{"BGColor", "FF0000"}, {"BorderColor", "0000FF"}, {"Title", ""}});
        order->setMarginH(10);
        order->setMarginV(5);
        order->setCorner(6);
        order->setBorder(border);
        order->refresh();
        auto* view = qobject_cast<iOSButtonFullWidthView*>(order->view());
        EXPECT_EQ(view->shapeRect(), QRectF(10, 5, 300, 35));
        image = pixels(order.get());
        EXPECT_EQ(image.pixelColor(160, 22), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(8, 22).alpha(), 0);
        EXPECT_EQ(image.pixelColor(160, 3).alpha(), 0);
        EXPECT_EQ(image.pixelColor(160, 41).alpha(), 0);
        EXPECT_EQ(image.pixelColor(10, 39).alpha(), 0); // rounded bottom-left corner
        EXPECT_EQ(image.pixelColor(160, 39).blue() > 60, border);
    }

    // No background colour fills nothing; a border without a colour strokes nothing.
    auto bare = madeButton<iOSButtonFullWidth>("iOSButtonFullWidth", {{"Title", ""}});
    bare->setBorder(true);
    bare->refresh();
    EXPECT_TRUE(buttonInk(pixels(bare.get())).isEmpty());
}

// Checks the contact band's pictogram, caption and translucent background, and how the image
// button fits its picture.
TEST_F(Buttons, ContactAndImageGeometry)
{
    // A 320 x 50 band: the pictogram spans x 8-40 and y 9-41 from the bottom, tinted in the text colour.
    struct Row {
        QVariantMap colour;
        QColor tint;
    };
    for (const Row& r : {Row{{{"TextColor", "FF0000"}}, Qt::red}, Row{{}, Qt::black}}) {
        QVariantMap item = sized(320, 50, {{"Picto", "square.png"}, {"Title", ""}});
        item.insert(r.colour);
        auto contact = makeButton("iOSButtonContact", item);
        const QImage image = pixels(contact.get());
        // The 20 x 20 picture is drawn into a 32 x 32 box; its centre (24, 25) takes the tint,
        // black when no TextColor is given.
        EXPECT_EQ(buttonInk(image), QRect(8, 9, 32, 32));
        EXPECT_EQ(image.pixelColor(24, 25), r.tint);
    }
    // The caption starts at x 48 and rests on y 17 from the bottom, without a pictogram too.
    auto caption = makeButton("iOSButtonContact", sized(320, 50, {{"Title", "HELLO"}, {"Picto", "nowhere.png"}}));
    const QRect text = buttonInk(pixels(caption.get()));
    // Even without a pictogram the caption starts near x 48, and its bottom lies between 25 and 33
    // points from the top of the 50-point band.
    EXPECT_NEAR(text.left(), 48, 2);
    EXPECT_LE(text.bottom(), 50 - 17);
    EXPECT_GT(text.bottom(), 50 - 17 - 8);

    // The band: "BGAlpha" percent of "BGColor", nothing without a colour.
    struct Band {
        QVariantMap item;
        int alpha;
    };
    // BGAlpha is a percentage of full opacity: 100 gives 255, 250 is held at 255, the default 50
    // gives about 128, and 0 gives 0; with no BGColor nothing is drawn whatever the alpha. The
    // probe at (300, 25) lies right of any caption or pictogram.
    const Band bands[] = {{{{"BGColor", "0000FF"}, {"BGAlpha", integer(100)}}, 255},
                          {{{"BGColor", "0000FF"}, {"BGAlpha", integer(250)}}, 255},
                          {{{"BGColor", "0000FF"}}, 128},
                          {{{"BGColor", "0000FF"}, {"BGAlpha", integer(0)}}, 0},
                          {{{"BGAlpha", integer(100)}}, 0}};
    for (const Band& b : bands) {
        auto band = makeButton("iOSButtonContact", sized(320, 50, b.item));
        EXPECT_NEAR(pixels(band.get()).pixelColor(300, 25).alpha(), b.alpha, 1);
    }

    // The image button fits its picture against the left edge, centred vertically.
    auto square = makeButton("iOSButtonImage", sized(100, 40, {{"ImageName", "square.png"}, {"AlternateImageName", "wide.png"}}));
    // The 20 x 20 picture fitted to the 40-point height becomes 40 x 40 against the left edge.
    EXPECT_EQ(buttonInk(pixels(square.get())), QRect(0, 0, 40, 40));
    auto wide = makeButton("iOSButtonImage", {{"ImageName", "wide.png"}});
    // wide.png, 64 x 32, fitted into the default 32 x 32 frame becomes 32 x 16, centred at y (32 -
    // 16) / 2 = 8.
    EXPECT_EQ(buttonInk(pixels(wide.get())), QRect(0, 8, 32, 16));
    auto nothing = makeButton("iOSButtonImage", {{"ImageName", "nowhere.png"}});
    EXPECT_TRUE(buttonInk(pixels(nothing.get())).isEmpty());
}

// Builds a 320 x 480 page holding every kind and look, saves the rendering when a directory is
// given, and checks one pixel of the restyled order button.
TEST_F(Buttons, PageOfEveryKind)
{
    // A page as a person sees it: every button kind and look on a grey ground.
    Canvas canvas;
    canvas.createRootItem({{"Type", "SimpleView"}, {"FrameSizeWidth", integer(320)}, {"FrameSizeHeight", integer(480)}});
    // Takes the item by value and adds the four frame keys, so each call returns a new map.
    auto at = [](qint64 x, qint64 y, qint64 w, qint64 h, QVariantMap item) {
        item.insert({{"FrameOriginX", integer(x)}, {"FrameOriginY", integer(y)}, {"FrameSizeWidth", integer(w)},
                     {"FrameSizeHeight", integer(h)}});
        return item;
    };
    canvas.addNewItem(at(0, 0, 320, 480, {{"Type", "Label"}, {"Title", ""}, {"BackgroundColor", "D8DCE2"}}));
    canvas.addNewItem(at(10, 10, 90, 31, {{"Type", "Button"}, {"Title", "System"}, {"TextColor", "1F4E79"}}));
    canvas.addNewItem(at(115, 10, 90, 31, {{"Type", "Button"}, {"Title", "Outline"}, {"Style", integer(1)}, {"TextColor", "000000"}}));
    canvas.addNewItem(at(220, 10, 60, 31, {{"Type", "Button"}, {"Style", integer(10)}}));
    canvas.addNewItem(at(10, 50, 140, 31, {{"Type", "ButtonCustom"}, {"Title", "Custom", }, {"ImageName", "slices.png"}, {"ImageMode", integer(1)}}));
    canvas.addNewItem(at(170, 50, 90, 30, {{"Type", "ButtonStandard"}, {"Title", "Done"}}));
    // One large button for each Color 0, 1 and 2, spaced 50 points apart down the page.
    for (qint64 color = 0; color < 3; ++color)
        canvas.addNewItem(at(21, 90 + 50 * color, 0, 0, {{"Type", "ButtonLarge"}, {"Title", "Large"}, {"Color", integer(color)}}));
    canvas.addNewItem(at(10, 245, 40, 40, {{"Type", "ButtonImage"}, {"ImageName", "wide.png"}}));
    canvas.addNewItem(at(0, 290, 0, 0, {{"Type", "ButtonFlat"}, {"Title", "Flat"}, {"BorderColor", "1F4E79"}, {"TextColor", "1F4E79"}}));
    auto* order = dynamic_cast<iOSButtonFullWidth*>(canvas.addNewItem(
        at(0, 330, 0, 0, {{"Type", "ButtonFullWidth"}, {"Identifier", "ButtonOrder"}, {"Title", "Order"}, {"BGColor", "2E8B57"},
                          {"BorderColor", "0B3D20"}, {"TextColor", "FFFFFF"}})));
    ASSERT_NE(order, nullptr);
    order->setBorder(true);
    order->setMarginH(10);
    order->setMarginV(5);
    order->setCorner(6);
    order->refresh();
    for (int i = 0; i < 2; ++i)
        canvas.addNewItem(at(0, 385 + 50 * i, 320, 44, {{"Type", "ButtonContact"}, {"Title", i ? "www.example.org" : "555 0100"},
                                                         {"Picto", "square.png"}, {"TextColor", "FFFFFF"}, {"BGColor", "000000"},
                                                         {"BGAlpha", integer(40)}}));

    const QImage image = canvas.view()->snapshot().pixels();
    // Setting the snapshot directory variable keeps buttons.png for a check by eye; without it
    // nothing is written.
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + "/buttons.png");
    // (30, 352) is 30 in and 22 down from the order button's origin, inside its 10 and 5 margins,
    // where the fill must read exactly 2E8B57.
    EXPECT_EQ(image.pixelColor(30, 352), QColor(0x2E, 0x8B, 0x57)); // the order button's fill
}
