/*
 * Checks, by sampling rendered pixels, how the content, custom, form and scroll views draw
 * pictures, colours and rows, and what dictionaries they write back. The AreaViews fixture adds
 * two two-colour pictures to a project and makes it the current canvas project for each test. That
 * lets controls naming "tall.png" or "wide.png" find them. The FormView and ScrollView tests use
 * no pictures and run without the fixture. Each test builds a dictionary with item(), passes it to
 * initWithDictionary, then reads pixels from view() or a snapshot, so every expected colour
 * follows from the known picture layouts.
 */
#include "App/OneProject.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/CanvasView.h"
#include "Canvas/iOSContentView.h"
#include "Canvas/iOSCustomView.h"
#include "Canvas/iOSFormView.h"
#include "Canvas/iOSScrollView.h"
#include "WidgetItemFixture.h"
#include "support/ViewPixels.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The second colour fills the whole image first and firstArea is painted over it. For example,
// twoAreas(10, 20, QRect(0, 0, 10, 5), red, blue) gives red rows 0 to 4 and blue rows 5 to 19.
QImage twoAreas(int w, int h, const QRect& firstArea, QColor first, QColor second)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(second);
    // The QPainter is a temporary destroyed at the end of this statement, so painting has ended
    // before the image is returned.
    QPainter(&image).fillRect(firstArea, first);
    return image;
}

// The project whose pictures the controls show.
class AreaViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 10 x 20: the top quarter red, the rest blue.
        project.addImage(twoAreas(10, 20, QRect(0, 0, 10, 5), Qt::red, Qt::blue), "tall.png");
        // 200 x 100: the left half red, the right half blue.
        project.addImage(twoAreas(200, 100, QRect(0, 0, 100, 100), Qt::red, Qt::blue), "wide.png");
        // Controls look pictures up through this current project. TearDown resets it to null
        // because the project dies with the fixture.
        CanvasProject::setProject(&project);
    }
    void TearDown() override { CanvasProject::setProject(nullptr); }

    OneProject project;
};

// The ground a content view shows where no picture covers it.
const QColor lightGrey(170, 170, 170);

} // namespace

TEST_F(AreaViews, ContentViewPictureModes)
{
    struct Row {
        int mode;
        QList<std::tuple<int, int, QColor>> probes; // in a 100 x 80 view
    };
    // Traced for the 10 x 20 picture in a 100 x 80 view. Mode 0 draws it unscaled at the top left:
    // red rows 0 to 4, grey beyond x 10. Mode 1 stretches it by 10 x 4, so red ends at y 20. Mode
    // 2 scales it by 10 to 100 x 200 and crops 60 rows from the top, losing all 50 red rows. Mode
    // 3 scales it by min(10, 4) = 4 to 40 x 80 at x 0.
    const Row rows[] = {
        {0, {{5, 2, Qt::red}, {5, 15, Qt::blue}, {50, 50, lightGrey}}},
        {1, {{50, 10, Qt::red}, {50, 30, Qt::blue}, {99, 79, Qt::blue}}},         // stretched: red to y 20
        {2, {{50, 2, Qt::blue}, {99, 79, Qt::blue}}},                             // filled, centre cropped
        {3, {{20, 10, Qt::red}, {20, 60, Qt::blue}, {60, 10, lightGrey}}},        // fitted 40 x 80, not centred
        {7, {{5, 2, lightGrey}, {50, 50, lightGrey}}},                            // unknown: no picture
        {-1, {{5, 2, lightGrey}}},
    };
    for (const Row& row : rows) {
        // All rows share one set of EXPECTs, so the trace labels each failure with its mode.
        SCOPED_TRACE(row.mode);
        // A fresh dictionary and view for each row keep one mode from leaking into the next.
        QVariantMap dictionary = item("ContentView", 0, 0, 100, 80);
        dictionary.insert("ImageName", "tall.png");
        dictionary.insert("ImageMode", integer(row.mode));
        iOSContentView content;
        content.initWithDictionary(dictionary);
        for (const auto& [x, y, colour] : row.probes)
            EXPECT_EQ(pixel(content.view(), x, y), colour) << x << "," << y;
    }
}

TEST_F(AreaViews, ContentViewGroundColourAndPlace)
{
    QVariantMap dictionary = item("ContentView", 40, 60, 100, 80);
    dictionary.insert("Hidden", true);
    dictionary.insert("Identifier", "content");
    iOSContentView content;
    content.initWithDictionary(dictionary);
    // The 40, 60 origin in the dictionary is not kept: the content view is expected at 0, 0.
    EXPECT_EQ(content.frame(), QRectF(0, 0, 100, 80));
    EXPECT_EQ(content.autoresizingMask(), 55);
    EXPECT_EQ(pixel(content.view(), 50, 40), lightGrey);
    content.setBackgroundColor(QColor(0, 128, 0));
    // The refresh is what carries the new colour into the drawn view before it is sampled.
    content.refresh();
    EXPECT_EQ(pixel(content.view(), 50, 40), QColor(0, 128, 0));

    // Its own dictionary: the current frame, no base keys but the identifier.
    const QVariantMap expected = {{"Type", "ContentView"}, {"Identifier", "content"}, {"FrameOriginX", integer(0)},
                                  {"FrameOriginY", integer(0)}, {"FrameSizeWidth", integer(100)},
                                  {"FrameSizeHeight", integer(80)}, {"ImageMode", integer(0)}};
    // ImageMode 0 is written even though no picture was named.
    EXPECT_EQ(content.dictionary(), expected);

    // A name that finds no picture keeps the one shown before.
    content.setSettings({{"ImageName", "tall.png"}});
    EXPECT_EQ(pixel(content.view(), 5, 2), Qt::red);
    content.setSettings({{"ImageName", "missing.png"}, {"RetinaImageName", "missing@2x.png"}});
    EXPECT_EQ(pixel(content.view(), 5, 2), Qt::red);
    // The settings keep the names that found nothing, while the view keeps the old picture.
    EXPECT_EQ(content.settings(), (QVariantMap{{"ImageName", "missing.png"}, {"RetinaImageName", "missing@2x.png"},
                                               {"ImageMode", integer(0)}}));
}

TEST_F(AreaViews, CustomViewPictureModes)
{
    struct Row {
        int mode;
        QList<std::tuple<int, int, QColor>> probes; // in a 100 x 100 view without a colour
    };
    const Row rows[] = {
        {0, {{90, 50, Qt::red}, {99, 99, Qt::red}}},                          // unscaled: only the red half shows
        {1, {{40, 90, Qt::red}, {60, 90, Qt::blue}}},                         // stretched to 100 x 100
        {2, {{40, 25, Qt::red}, {60, 25, Qt::blue}, {50, 75, Qt::transparent}}}, // fitted: 100 x 50
        {3, {{90, 50, Qt::red}}},                                             // unscaled
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        QVariantMap dictionary = item("CustomView", 5, 6, 100, 100);
        dictionary.insert("ImageName", "wide.png");
        dictionary.insert("ImageMode", integer(row.mode));
        iOSCustomView custom;
        custom.initWithDictionary(dictionary);
        // Unlike the content view, the custom view keeps the origin from its dictionary.
        EXPECT_EQ(custom.frame(), QRectF(5, 6, 100, 100));
        for (const auto& [x, y, colour] : row.probes) {
            const QColor seen = pixel(custom.view(), x, y);
            // A clear probe is checked by alpha alone, so its red, green and blue channels do not
            // matter.
            if (colour.alpha() == 0)
                EXPECT_EQ(seen.alpha(), 0) << x << "," << y;
            else
                EXPECT_EQ(seen, colour) << x << "," << y;
        }
    }
}

TEST_F(AreaViews, CustomViewColourAndDictionary)
{
    // Without a colour the parent shows through.
    View parent(QRectF(0, 0, 50, 50));
    iOSCustomView custom;
    custom.initWithDictionary(item("CustomView", 10, 10, 20, 20));
    parent.addSubview(custom.view());
    // Point 20, 20 of the parent lies inside the custom view at 10, 10, so alpha 0 means neither
    // view draws there.
    EXPECT_EQ(pixel(&parent, 20, 20).alpha(), 0);
    EXPECT_FALSE(custom.dictionary().contains("ImageMode"));
    EXPECT_FALSE(custom.dictionary().contains("BackgroundColor"));

    QVariantMap dictionary = item("CustomView", 10, 10, 20, 20);
    dictionary.insert("BackgroundColor", "#00ff00");
    dictionary.insert("ImageMode", integer(2));
    iOSCustomView green;
    green.initWithDictionary(dictionary);
    EXPECT_EQ(pixel(green.view(), 10, 10), Qt::green);
    // The colour is written back as upper-case hex without the leading '#'.
    EXPECT_EQ(green.dictionary().value("BackgroundColor"), QVariant("00FF00"));
    EXPECT_FALSE(green.dictionary().contains("ImageMode")); // only with a picture name

    // The 200 x 100 picture fitted into 20 x 20 scales by 0.1 to 20 x 10 at the top, so row 5 is
    // red and row 15 shows the green ground.
    green.setBackgroundImage("wide.png");
    EXPECT_EQ(pixel(green.view(), 5, 5), Qt::red);
    EXPECT_EQ(pixel(green.view(), 5, 15), Qt::green); // fitted 20 x 10
    EXPECT_EQ(green.dictionary().value("ImageMode"), integer(2));
}

TEST(FormView, RowGeometry)
{
    QVariantMap dictionary = item("FormView", 0, 0, 320, 120);
    dictionary.insert("Items", QVariantList{QVariantMap{{"Placeholder", "Name"}}, QVariantMap{{"Placeholder", "Email"}}});
    iOSFormView form;
    form.initWithDictionary(dictionary);
    EXPECT_EQ(form.autoresizingMask(), 0);
    // The written dictionary is expected to hold an empty Items list, although two items were
    // read.
    EXPECT_EQ(form.dictionary().value("Items").toList(), QVariantList());
    const QImage image = form.view()->snapshot().pixels();

    auto isWhite = [&](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::white); };
    // Rows holding placeholder text (grey-blue, darker than the lines).
    auto textInRows = [&](int top, int bottom) {
        // Rows are scanned top to bottom and left to right, and the scan stops at the first pixel
        // darker than red 190. It counts as text only if that pixel lies at x 20 or beyond, so a
        // line reaching x 0 gives false.
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).red() < 190)
                    return x >= 20;
        return false;
    };
    EXPECT_FALSE(isWhite(5, 0));   // top line
    EXPECT_FALSE(isWhite(5, 119)); // bottom line at h - 1
    EXPECT_TRUE(isWhite(5, 2));
    EXPECT_TRUE(isWhite(10, 47));   // the separator starts at x 20
    // The separator may fall on row 46 or 47, so only one of the two needs to be non-white.
    EXPECT_FALSE(isWhite(100, 47) && isWhite(100, 46));
    EXPECT_TRUE(textInRows(12, 37));
    EXPECT_TRUE(textInRows(59, 84));
    EXPECT_FALSE(textInRows(1, 12));
    EXPECT_FALSE(textInRows(37, 59));
    EXPECT_FALSE(textInRows(85, 118));
    // Below the last field the panel is plain white.
    EXPECT_EQ(image.pixelColor(200, 100), QColor(Qt::white));
}

TEST(FormView, FieldsWithoutPlaceholdersStillTakeTheirRows)
{
    QVariantMap dictionary = item("FormView", 0, 0, 320, 200);
    dictionary.insert("Items", QVariantList{QVariantMap{}, QVariantMap{}, QVariantMap{}});
    iOSFormView form;
    form.initWithDictionary(dictionary);
    const QImage image = form.view()->snapshot().pixels();
    // Separators at 47 and 94, from x 20.
    for (int y : {47, 94})
        EXPECT_FALSE(image.pixelColor(100, y) == QColor(Qt::white) && image.pixelColor(100, y - 1) == QColor(Qt::white)) << y;
    // Row 141 is where a third separator would sit at the 47-point spacing.
    EXPECT_EQ(image.pixelColor(100, 141), QColor(Qt::white)); // none after the last field

    iOSFormView empty;
    // With no Items the panel still draws its top line and a white inside.
    empty.initWithDictionary(item("FormView", 0, 0, 100, 50));
    const QImage panel = empty.view()->snapshot().pixels();
    EXPECT_NE(panel.pixelColor(50, 0), QColor(Qt::white));
    EXPECT_EQ(panel.pixelColor(50, 25), QColor(Qt::white));
}

TEST(ScrollView, DrawsNothingOfItsOwn)
{
    iOSScrollView scroll;
    scroll.initWithDictionary(item("ScrollView", 0, 10, 100, 100));
    EXPECT_EQ(scroll.autoresizingMask(), 39);
    // Alpha 0 at the centre shows the scroll view paints no ground.
    EXPECT_EQ(pixel(scroll.view(), 50, 50).alpha(), 0);
}

TEST_F(AreaViews, SamplePageDrawsItsControls)
{
    // A content page with a coloured area holding a picture, and a form.
    Canvas canvas;
    QVariantMap content = item("ContentView", 0, 0, 320, 480);
    content.insert("ImageName", "tall.png");
    content.insert("ImageMode", integer(3));
    // The 10 x 20 picture fitted in 320 x 480 scales by min(32, 24) = 24 to 240 x 480 at the left.
    // Its red then covers rows 0 to 119, and columns beyond 240 show the ground.
    canvas.createRootItem(content);
    QVariantMap area = item("CustomView", 20, 250, 280, 100);
    area.insert("BackgroundColor", "F5A623");
    QVariantMap picture = item("CustomView", 10, 10, 120, 80);
    picture.insert("ImageName", "wide.png");
    picture.insert("ImageMode", integer(2));
    // The picture's origin is relative to the area, so on the page it sits at 30, 260. Fitting 200
    // x 100 into 120 x 80 scales by 0.6 to 120 x 60: red at x 30 to 89, blue at x 90 to 149, rows
    // 260 to 319.
    area.insert("Items", QVariantList{picture});
    canvas.addNewItem(area);
    QVariantMap form = item("FormView", 0, 370, 320, 106);
    form.insert("Items", QVariantList{QVariantMap{{"Placeholder", "Your name"}}, QVariantMap{{"Placeholder", "Your e-mail"}}});
    canvas.addNewItem(form);

    const QImage image = canvas.view()->snapshot().pixels();
    // The PNG is written only when the variable is set, for looking at by eye, and no assertion
    // depends on it.
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + "/canvas-sample.png");
    EXPECT_EQ(image.size(), QSize(320, 480));
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::red));       // the page picture, fitted 240 x 480
    EXPECT_EQ(image.pixelColor(300, 50), lightGrey);             // beside it, the ground
    EXPECT_EQ(image.pixelColor(290, 340), QColor(0xF5, 0xA6, 0x23));
    EXPECT_EQ(image.pixelColor(40, 280), QColor(Qt::red));       // picture at (30, 260), 120 x 60
    EXPECT_EQ(image.pixelColor(140, 280), QColor(Qt::blue));
    // Row 335 lies below the 60-row picture but inside the area, which ends at y 350.
    EXPECT_EQ(image.pixelColor(140, 335), QColor(0xF5, 0xA6, 0x23));
    EXPECT_EQ(image.pixelColor(300, 400), QColor(Qt::white));    // the form
}
