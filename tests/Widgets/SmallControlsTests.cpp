#include "Canvas/Canvas.h"
#include "Canvas/CanvasClasses.h"
#include "Canvas/WidgetItemFixture.h"
#include "Widgets/LoremIpsum.h"
#include "Widgets/iOSActivity.h"
#include "Widgets/iOSActivityView.h"
#include "Widgets/iOSFacebookFeed.h"
#include "Widgets/iOSSegmentedControl.h"
#include "Widgets/iOSSegmentedControlView.h"
#include "Widgets/iOSSwitch.h"
#include "Widgets/iOSTextField.h"
#include "Widgets/iOSTextView.h"
#include "Widgets/iOSTextViewView.h"
#include "support/IntegerValue.h"
#include "support/ViewPixels.h"

#include <QDir>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<iOSView> makeControl(const QString& type, QVariantMap item = {})
{
    item.insert("Type", type);
    return canvasClasses().create("iOS" + type, item);
}

template <typename T>
std::unique_ptr<T> madeControl(const QString& type, const QVariantMap& item = {})
{
    return std::unique_ptr<T>(dynamic_cast<T*>(makeControl(type, item).release()));
}

QVariantMap withStyle(QVariantMap item)
{
    item.insert("style", integer(2));
    return item;
}

// The rows and columns of pixels darker than the threshold inside the area.
QRect inkAbove(const QImage& image, const QRect& area, int threshold)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 128 && qGray(p) < threshold)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

// Each control's sizes, mask, which base keys it reads and what it writes back.
TEST(SmallControls, KeysSizesAndMasks)
{
    const QVariantMap base {{"Identifier", "id7"}, {"Hidden", true}, {"AutoresizingMask", integer(18)}, {"Style", integer(5)}};
    struct Row {
        const char* type;
        QVariantMap item;
        QRectF frame;
        int mask;
        bool readsIdentifier;
        QVariantMap written;   // keys written back with these values
        QStringList absent;    // keys not written back
    };
    const Row rows[] = {
        {"TextField", base, {0, 0, 90, 31}, 36, false,
         {{"style", integer(0)}, {"Title", "TextField title"}, {"Placeholder", "This is a TextField"}, {"Hidden", false}},
         {"Background", "Identifier"}},
        {"TextField", sized(50, 20, {{"style", integer(3)}, {"Background", "Paper"}}), {0, 0, 50, 20}, 36, false,
         {{"style", integer(3)}, {"Background", "Paper"}}, {}},
        {"TextView", base, {0, 0, 0, 0}, 18, true, {{"Text", loremIpsumParagraph()}, {"FontSize", integer(0)}, {"Hidden", true}},
         {"FontName"}},
        {"TextView", {{"Text", "Hi"}, {"FontSize", integer(30)}, {"FontName", "Serif"}}, {}, 0, false,
         {{"Text", "Hi"}, {"FontSize", integer(0)}}, {"FontName"}},
        {"SearchBar", sized(0, 44, withStyle(base)), {0, 0, 0, 44}, 39, false,
         {{"style", integer(0)}, {"Placeholder", "This is a TextField"}}, {"Identifier"}},
        {"SegmentedControl", base, {}, 18, true, {{"Style", integer(5)}, {"Hidden", true}}, {}},
        {"Slider", base, {0, 0, 120, 23}, 18, true,
         {{"Tag", integer(0)}, {"MinValue", integer(0)}, {"MaxValue", integer(0)}, {"Hidden", true}},
         {"SliderMin", "SliderMax", "Knob"}},
        {"Slider", sized(200, 0, {{"MinValue", integer(40)}, {"MaxValue", integer(60)}, {"Knob", "../../etc/passwd"}}),
         {0, 0, 200, 23}, 0, false, {{"MinValue", integer(40)}, {"MaxValue", integer(60)}, {"Knob", "../../etc/passwd"}}, {}},
        {"Switch", base, {}, 33, false, {{"Type", "Switch"}}, {"Identifier", "style", "Style", "On"}},
        {"Progress", base, {0, 0, 150, 30}, 31, false, {{"Hidden", false}}, {"Identifier"}},
        {"ProgressBar", sized(0, 20, base), {0, 0, 150, 6}, 18, false, {{"FrameSizeHeight", integer(6)}}, {"Identifier"}},
        {"Activity", sized(0, 50, base), {0, 0, 37, 50}, 33, false, {{"style", integer(0)}, {"AutoresizingMask", integer(33)}},
         {"Identifier"}},
        {"Activity", {{"style", integer(2)}}, {0, 0, 37, 37}, 33, false, {{"style", integer(2)}}, {}},
        {"OpenGLView", sized(100, 50, base), {0, 0, 100, 50}, 33, false, {{"Type", "OpenGLView"}}, {"Identifier"}},
        {"FacebookFeed", base, {}, 39, true, {{"Hidden", false}}, {"DataManagerValue"}},
        {"FacebookFeed", {{"DataManagerValue", "page-42"}}, {}, 39, false, {{"DataManagerValue", "page-42"}}, {}},
        {"BlurredView", base, {}, 33, true, {{"Hidden", true}, {"Type", "BlurredView"}}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        const auto control = makeControl(r.type, r.item);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->type(), r.type);
        EXPECT_EQ(control->frame(), r.frame);
        EXPECT_EQ(control->autoresizingMask(), r.mask);
        EXPECT_EQ(control->identifier() == "id7", r.readsIdentifier);
        const QVariantMap written = control->dictionary();
        for (auto it = r.written.cbegin(); it != r.written.cend(); ++it)
            EXPECT_EQ(written.value(it.key()), it.value()) << it.key().toStdString();
        for (const QString& key : r.absent)
            EXPECT_FALSE(written.contains(key)) << key.toStdString();
    }
}

TEST(SmallControls, CanvasGivesTextFieldsStyleOne)
{
    Canvas canvas(QRectF(0, 0, 320, 480));
    QVariantMap page {{"Type", "SimpleView"}, {"FrameSizeWidth", integer(320)}, {"FrameSizeHeight", integer(480)}};
    canvas.createRootItem(page);
    auto* field = dynamic_cast<iOSTextField*>(canvas.addNewItem({{"Type", "TextField"}, {"style", integer(0)}}));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->dictionary().value("style"), integer(1));
    // The border shows: a black frame along the edge, white inside, grey text from x 4.
    const QImage image = renderARGB32(field->view());
    EXPECT_EQ(image.pixel(0, 15), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(2, 15), qRgb(255, 255, 255));
    const QRect ink = inkAbove(image, QRect(1, 1, 88, 29), 230);
    EXPECT_GE(ink.left(), 4);
    EXPECT_LE(ink.left(), 6);
    EXPECT_NEAR(ink.center().y(), 15.5, 3);
}

TEST(SmallControls, TextViewKeepsShownTextWhenGivenNone)
{
    auto control = madeControl<iOSTextView>("TextView", sized(200, 100, {{"Text", "First"}}));
    ASSERT_NE(control, nullptr);
    QTextEdit* area = control->textViewView()->textArea();
    EXPECT_EQ(area->toPlainText(), "First");
    EXPECT_FALSE(area->isReadOnly());
    control->setText(QString());
    EXPECT_TRUE(control->text().isNull());
    EXPECT_FALSE(control->dictionary().contains("Text"));
    EXPECT_EQ(area->toPlainText(), "First");
    control->setText("Second");
    EXPECT_EQ(area->toPlainText(), "Second");
}

TEST(SmallControls, SegmentListsAndKeys)
{
    auto absent = madeControl<iOSSegmentedControl>("SegmentedControl");
    EXPECT_EQ(absent->segmentedView()->segments(), QVariantList({"Item 1", "Item 2"}));

    const QVariantList mixed {QVariantMap {{"Type", "String"}, {"Title", "A"}}, QVariantMap {{"Type", "Image"}, {"Image", "x"}},
                              QVariantMap {{"Type", "String"}}, QVariantMap {{"Type", "String"}, {"Title", integer(7)}},
                              QVariantMap {{"Type", "String"}, {"Title", "B"}}};
    auto control = madeControl<iOSSegmentedControl>("SegmentedControl", {{"Segments", mixed}});
    // The number stays in the model's list, the view shows texts only.
    EXPECT_EQ(control->numberOfSegments(), 3u);
    EXPECT_EQ(control->segmentedView()->segments(), QVariantList({"A", "B"}));
    const QVariantList written {QVariantMap {{"Type", "String"}, {"Title", "A"}}, QVariantMap {{"Type", "String"}, {"Title", "B"}}};
    EXPECT_EQ(control->dictionary().value("Segments"), written);

    control->setTitle("C", 99); // past the end: appended, not padded
    EXPECT_EQ(control->numberOfSegments(), 4u);
    EXPECT_EQ(control->titleForSegmentAtIndex(3), "C");
    EXPECT_TRUE(control->titleForSegmentAtIndex(4).isNull());
    EXPECT_TRUE(control->titleForSegmentAtIndex(1).isNull());

    // Pictures are kept but never written into the page's file.
    control->setImage(Image::transparent(QSizeF(4, 4)), 0);
    EXPECT_FALSE(control->imageForSegmentAtIndex(0).isNull());
    EXPECT_TRUE(control->titleForSegmentAtIndex(0).isNull());
    const QVariantList afterImage = control->dictionary().value("Segments").toList();
    ASSERT_EQ(afterImage.size(), 2);
    EXPECT_EQ(afterImage[0].toMap().value("Title"), "B");

    // setItems overwrites from the start and keeps what lies past its end.
    control->setItems({"X", integer(5), "Y"});
    EXPECT_EQ(control->titleForSegmentAtIndex(0), "X");
    EXPECT_EQ(control->titleForSegmentAtIndex(1), "Y");
    EXPECT_EQ(control->titleForSegmentAtIndex(3), "C");
    EXPECT_EQ(control->segmentedView()->segments(), QVariantList({"X", "Y", "B", "C"}));

    control->removeSegmentAtIndex(4);
    control->removeSegmentAtIndex(-1);
    EXPECT_EQ(control->numberOfSegments(), 4u);
    control->removeSegmentAtIndex(0);
    control->addSegment();
    EXPECT_EQ(control->segmentedView()->segments(), QVariantList({"Y", "B", "C", "New"}));

    auto empty = madeControl<iOSSegmentedControl>("SegmentedControl", {{"Segments", QVariantList()}});
    EXPECT_EQ(empty->numberOfSegments(), 0u);
    EXPECT_EQ(empty->dictionary().value("Segments"), QVariantList());
}

TEST(SmallControls, SegmentWidths)
{
    struct Row {
        double W;
        quint64 n;
        qint32 w;
    } const rows[] = {{100, 3, 32}, {100, 1, 98}, {100, 2, 49}, {99, 2, 48}, {10, 4, 1}, {100, 0, 0}, {2, 2, -1}, {8, 2, 3}, {0, 3, -1}};
    for (const Row& r : rows)
        EXPECT_EQ(iOSSegmentedControlView::segmentWidth(r.W, r.n), r.w) << r.W << " " << r.n;
}

// With a strip of red left cap, green column and blue right cap, and no
// divider, where each part lands shows the caps and the widened middles.
TEST(SmallControls, SegmentGrounds)
{
    const Image strip = Image::render(QSizeF(23, 49), [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 11, 49), Qt::red);
        p.fillRect(QRectF(11, 0, 1, 49), Qt::green);
        p.fillRect(QRectF(12, 0, 11, 49), Qt::blue);
    });
    struct Probe {
        int x;
        QRgb colour; // 0: nothing drawn
    };
    struct Row {
        int n;
        QList<Probe> probes;
    } const rows[] = {
        // One segment: left cap, then the column to the end, no right cap (the border covers 0 and 99).
        {1, {{2, qRgb(255, 0, 0)}, {11, qRgb(255, 0, 0)}, {12, qRgb(0, 255, 0)}, {97, qRgb(0, 255, 0)}}},
        // Two: 49 wide at 1 and 51, the gap between them at 50 where the divider would be.
        {2, {{2, qRgb(255, 0, 0)}, {49, qRgb(0, 255, 0)}, {50, 0}, {51, qRgb(0, 255, 0)}, {88, qRgb(0, 255, 0)}, {89, qRgb(0, 0, 255)}, {97, qRgb(0, 0, 255)}}},
        // Middle segment at 34, 32 wide, its column running 22 further, under the next divider (66).
        {3, {{33, 0}, {34, qRgb(0, 255, 0)}, {66, qRgb(0, 255, 0)}, {67, qRgb(0, 255, 0)}, {87, qRgb(0, 255, 0)}, {88, qRgb(0, 0, 255)}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        QVariantList segments;
        for (int i = 0; i < r.n; ++i)
            segments.append(QVariantMap {{"Type", "String"}, {"Title", ""}});
        auto control = madeControl<iOSSegmentedControl>("SegmentedControl", sized(100, 30, {{"Segments", segments}}));
        iOSSegmentedControlView* view = control->segmentedView();
        view->setButtonImage(strip);
        view->setDividerImage(Image());
        const QImage image = renderARGB32(view);
        for (const Probe& p : r.probes) {
            const QRgb pixel = image.pixel(p.x, 15);
            if (p.colour == 0)
                EXPECT_EQ(qAlpha(pixel), 0) << p.x;
            else
                EXPECT_EQ(pixel, p.colour) << p.x;
        }
    }
}

TEST(SmallControls, SegmentDividerUpsideDownAndEmptyControl)
{
    auto control = madeControl<iOSSegmentedControl>("SegmentedControl", sized(100, 30));
    // Two segments: w 49, the divider at w + 1; the picture fades towards its bottom.
    const QImage image = renderARGB32(control->view());
    EXPECT_LT(qAlpha(image.pixel(50, 4)), qAlpha(image.pixel(50, 25)));

    auto empty = madeControl<iOSSegmentedControl>("SegmentedControl", sized(100, 30, {{"Segments", QVariantList()}}));
    const QImage border = renderARGB32(empty->view());
    EXPECT_EQ(qAlpha(border.pixel(50, 15)), 0);
    EXPECT_EQ(border.pixel(50, 0), qRgb(0, 122, 255));
    EXPECT_EQ(qAlpha(border.pixel(0, 0)), 0); // the rounded corner
}

TEST(SmallControls, SearchBarIcons)
{
    auto bar = makeControl("SearchBar", sized(320, 44));
    const QImage image = renderARGB32(bar->view());
    // Last inked rows: the magnifier's bottom edge 14 above the bottom, the clear button's 12.
    const QRect magnifier = inkAbove(image, QRect(20, 0, 14, 36), 215);
    const QRect clear = inkAbove(image, QRect(288, 0, 14, 36), 215);
    EXPECT_EQ(magnifier.bottom(), 44 - 14 - 1);
    EXPECT_EQ(clear.bottom(), 44 - 12 - 1);
    EXPECT_GE(magnifier.left(), 20);
    EXPECT_GE(clear.left(), 288);
    // The field is white between its caps, the bar's ground shows above it.
    EXPECT_EQ(image.pixel(250, 22), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(250, 2), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(image.pixel(250, 2)), 255);
    // Nothing to tile at width 0.
    EXPECT_TRUE(renderARGB32(makeControl("SearchBar", sized(0, 44))->view()).isNull());
}

TEST(SmallControls, SliderKnobCentredWhateverTheRange)
{
    const QImage wide = renderARGB32(makeControl("Slider", sized(120, 40, {{"MinValue", integer(0)}, {"MaxValue", integer(100)}}))->view());
    const QImage narrow = renderARGB32(makeControl("Slider", sized(120, 40, {{"MinValue", integer(40)}, {"MaxValue", integer(60)}}))->view());
    EXPECT_EQ(wide, narrow);
    // The knob alone reaches above the track: centred on 60 and 20.
    QRect knob;
    QRect track;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (qAlpha(wide.pixel(x, y)) < 128)
                continue;
            (x < 40 || x >= 80 ? track : knob) |= QRect(x, y, 1, 1);
        }
    }
    EXPECT_NEAR((knob.left() + knob.right() + 1) / 2.0, 60, 0.5);
    EXPECT_NEAR((knob.top() + knob.bottom() + 1) / 2.0, 20, 0.5);
    // The track spans the width inside a 9-high band from (40 - 9) / 2.
    EXPECT_LE(track.left(), 1);
    EXPECT_GE(track.right(), 118);
    EXPECT_GE(track.top(), 15);
    EXPECT_LE(track.bottom(), 25);
}

TEST(SmallControls, SwitchIsOffOnWhite)
{
    auto control = madeControl<iOSSwitch>("Switch", sized(60, 40));
    EXPECT_FALSE(control->isOn());
    const QImage image = renderARGB32(control->view());
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(55, 35), qRgb(255, 255, 255));
    // The track's right half, green when on, is white when off.
    const QRgb track = image.pixel(40, 15);
    EXPECT_EQ(track, qRgb(255, 255, 255));
}

TEST(SmallControls, ActivitySpokes)
{
    struct Row {
        qint32 style;
        double r;
        int width;  // whole pixels across the upright spoke
        int length; // its length from the rim
        int grey;
    } const rows[] = {{0, 18.5, 3, 10, 255}, {1, 10, 2, 6, 255}, {2, 10, 2, 6, 128}, {9, 10, 2, 6, 255}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style);
        auto control = madeControl<iOSActivity>("Activity", {{"style", integer(row.style)}});
        EXPECT_EQ(control->activityView()->style(), row.style);
        const QImage image = renderARGB32(control->view());
        EXPECT_EQ(image, renderARGB32(control->view())); // one still frame
        const int cx = int(row.r);
        // The last spoke, straight up, is nearly opaque; it ends length points below the rim.
        const QRgb top = image.pixel(cx, 2);
        EXPECT_NEAR(qAlpha(top), 255 * (0.3 + 0.7 * 11 / 12), 12);
        EXPECT_NEAR(qGray(top), row.grey, 12);
        int inked = 0;
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, 4)) > 128 && std::abs(x - row.r) < 2.5;
        EXPECT_EQ(inked, row.width);
        EXPECT_GT(qAlpha(image.pixel(cx, int(row.r - row.r + row.length) - 1)), 128);
        EXPECT_LT(qAlpha(image.pixel(cx, row.length + 1)), 30);
        // The first spoke, at one o'clock, is the faintest.
        const double d = row.r - 3;
        const QRgb first = image.pixel(int(row.r + d * 0.5), int(row.r - d * 0.866));
        EXPECT_NEAR(qAlpha(first), 255 * 0.3, 25);
        // Nothing behind the spinner.
        EXPECT_EQ(qAlpha(image.pixel(int(row.r), int(row.r))), 0);
    }
}

TEST(SmallControls, OpenGLBox)
{
    const QImage image = renderARGB32(makeControl("OpenGLView", sized(100, 50))->view());
    const QRgb grey = qRgb(128, 128, 128);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb blue = qRgb(187, 203, 228);
    const struct {
        int x, y;
        QRgb colour;
    } probes[] = {{0, 0, grey}, {1, 5, grey}, {2, 2, white}, {3, 3, blue}, {96, 46, blue}, {97, 46, white}, {98, 49, grey}, {99, 49, grey}, {10, 40, blue}};
    for (const auto& p : probes)
        EXPECT_EQ(image.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    // The label is centred on the inner box's size from the view's origin
    // (here it is wider than the box and runs over the frame).
    QRect label;
    for (int y = 3; y < 47; ++y)
        for (int x = 3; x < 97; ++x)
            if (qRed(image.pixel(x, y)) > 240 && qBlue(image.pixel(x, y)) > 240)
                label |= QRect(x, y, 1, 1);
    EXPECT_NEAR((label.left() + label.right() + 1) / 2.0, 47, 2);
}

TEST(SmallControls, FacebookFeedSettings)
{
    auto feed = madeControl<iOSFacebookFeed>("FacebookFeed", {{"Identifier", "FacebookFeed"}});
    EXPECT_EQ(feed->identifier(), "FacebookFeed");
    EXPECT_TRUE(feed->settings().isEmpty());
    feed->setSettings({{"DataManagerValue", "one"}});
    feed->setSettings({});
    EXPECT_EQ(feed->settings(), QVariantMap({{"DataManagerValue", "one"}}));
    feed->setSettings({{"DataManagerValue", "two"}});
    EXPECT_EQ(feed->dictionary().value("DataManagerValue"), "two");
    EXPECT_EQ(renderARGB32(feed->view()).isNull(), true); // zero size stays
}

TEST(SmallControls, SnapshotOfEveryControl)
{
    const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ORVALIS_SNAPSHOT_DIR not set";
    const struct {
        const char* type;
        QVariantMap item;
    } rows[] = {
        {"TextField", {{"style", integer(1)}}},
        {"TextField", {{"style", integer(0)}, {"Placeholder", "No border"}}},
        {"TextView", sized(300, 60)},
        {"SearchBar", sized(320, 44, {{"Placeholder", "Search"}})},
        {"SegmentedControl", sized(300, 30)},
        {"SegmentedControl", sized(300, 30, {{"Segments", QVariantList {QVariantMap {{"Type", "String"}, {"Title", "One"}}, QVariantMap {{"Type", "String"}, {"Title", "Two"}}, QVariantMap {{"Type", "String"}, {"Title", "Three"}}, QVariantMap {{"Type", "String"}, {"Title", "A rather long title"}}}}})},
        {"SegmentedControl", sized(100, 30, {{"Segments", QVariantList()}})},
        {"Slider", sized(200, 23)},
        {"Switch", sized(51, 31)},
        {"Progress", {}},
        {"ProgressBar", sized(200, 0)},
        {"Activity", {{"style", integer(0)}}},
        {"Activity", {{"style", integer(1)}}},
        {"Activity", {{"style", integer(2)}}},
        {"OpenGLView", sized(100, 50)},
        {"FacebookFeed", sized(60, 30)},
        {"BlurredView", sized(60, 30)},
    };
    View page(QRectF(0, 0, 340, 760));
    double y = 10;
    std::vector<std::unique_ptr<iOSView>> controls;
    for (const auto& row : rows) {
        auto control = makeControl(row.type, row.item);
        ASSERT_NE(control, nullptr) << row.type;
        const QRectF frame = control->frame();
        control->setFrame(QRectF(QPointF(10, y), frame.size()));
        page.addSubview(control->view());
        y += frame.height() + 10;
        controls.push_back(std::move(control));
    }
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x8E8E93)); // a grey screen, so the white spinners show
    page.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    image.save(QDir(QString::fromLocal8Bit(dir)).filePath("small-controls.png"));
}
