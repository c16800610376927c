/*
 * Tests the drawing and geometry of shared widgets: NSLabel styling and centring, ColorView and
 * CircleView fills, ColorButton swatches, UIFlatButton outlines and strokes, and OVPageControl
 * dots, colours, hit testing and delegate calls. Most checks render a widget with snapshot or
 * Image::render and read single pixels, so each expected value follows from the frame sizes set in
 * that test. The anonymous-namespace helpers read a pixel, find the rows holding dark ink, send a
 * press-and-release click and record page-control delegate calls. The last test composes several
 * widgets in one window and can save the grab to a file named by an environment variable.
 */
#include "Extensions/CircleView.h"
#include "Extensions/ColorButton.h"
#include "Extensions/ColorView.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVPageControl.h"
#include "Extensions/OVPageControlDelegate.h"
#include "Extensions/UIFlatButton.h"

#include "Extensions/ImageExtensions.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QColor pixel(const Image& image, int x, int y)
{
    return image.pixels().pixelColor(x, y);
}

// Rows holding pixels darker than mid grey.
std::pair<int, int> inkRows(const QImage& image)
{
    // first and last stay -1 when no pixel qualifies. A pixel qualifies when it is more than half
    // opaque and its grey level is below 128.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 128 && qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                // One qualifying pixel is enough to mark a row, so the rest of that row is
                // skipped.
                break;
            }
    return {first, last};
}

// Sends a left-button press, then a release, at the same local point; sendEvent delivers each one
// at once, so the click is handled before this returns.
void click(QWidget& widget, QPointF at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// Keeps every control and page index the delegate is told about, in order.
struct RecordingDelegate : OVPageControlDelegate {
    QList<std::pair<OVPageControl*, qint64>> calls;
    void pageControl(OVPageControl* control, qint64 index) override { calls.append({control, index}); }
};

} // namespace

TEST(NSLabel, StyleIsFixedWhenTextIsSet)
{
    NSLabel label(QRectF(0, 0, 200, 20));
    QFont font;
    font.setPixelSize(12);
    label.setFont(font);
    label.setTextColor(Qt::red);
    label.setTextAlignment(2);
    label.setText("Title");
    // The style is captured from the font, colour and alignment at the moment setText runs.
    EXPECT_EQ(label.cell().styledValue().maximumLineHeight, 14);
    EXPECT_EQ(label.cell().styledValue().color, QColor(Qt::red));
    EXPECT_EQ(label.cell().styledValue().alignment, 2);

    // A null text changes nothing; later colour and alignment wait for the next text.
    label.setTextColor(Qt::blue);
    label.setTextAlignment(0);
    // A null QString is ignored, so neither the text nor the style changes.
    label.setText(QString());
    EXPECT_EQ(label.text(), "Title");
    EXPECT_EQ(label.cell().styledValue().color, QColor(Qt::red));
    EXPECT_EQ(label.cell().styledValue().alignment, 2);
    // An empty but non-null text is accepted and replaces the title.
    label.setText("");
    EXPECT_EQ(label.text(), "");

    QFont fractional;
    // A fractional point size of 12.9 still yields a maximum line height of 14.
    fractional.setPointSizeF(12.9);
    label.setFont(fractional);
    label.setText("x");
    EXPECT_EQ(label.cell().styledValue().maximumLineHeight, 14);
}

TEST(NSLabel, VerticalCentring)
{
    NSLabel label(QRectF(50, 60, 200, 30));
    QFont font;
    font.setPixelSize(12);
    label.setFont(font);
    label.setText("Hello");
    const double line = label.cell().cellHeight();
    // The line must fit within 14, so the 30-high centring check has room.
    ASSERT_LE(line, 14);
    // A rectangle 30 high for text 14 high: 14 high, 8 lower.
    const QRectF rect = label.cell().drawingRectForBounds(QRectF(0, 0, 200, 30));
    EXPECT_EQ(rect.height(), line);
    // For a 14-high line, the top is (30 - 14) / 2 = 8.
    EXPECT_EQ(rect.top(), (30 - line) / 2);
    // Text higher than the rectangle moves nothing.
    EXPECT_EQ(label.cell().drawingRectForBounds(QRectF(0, 0, 200, 10)), QRectF(2, 0, 196, 10));

    // The ink sits in the middle of the label, whatever its height.
    for (double height : {30.0, 60.0}) {
        // Only the frame's height changes; the snapshot redraws the text centred in the new
        // height.
        label.setFrame(QRectF(50, 60, 200, height));
        const auto [top, bottom] = inkRows(label.snapshot().pixels());
        ASSERT_GE(top, 0);
        // (top + bottom + 1) / 2 is the middle of the inked rows; it must lie within 2.5 pixels of
        // the label's middle, which is 15 for a height of 30.
        EXPECT_NEAR((top + bottom + 1) / 2.0, height / 2, 2.5) << "height " << height;
    }
}

TEST(ColorViews, FillsCopyAndCircles)
{
    ColorView background(QRectF(0, 0, 20, 20));
    background.setColor(Qt::red);
    // Created as a child of background, so the snapshot of background includes it over the central
    // 10 x 10 area.
    ColorView* glass = new ColorView(QRectF(5, 5, 10, 10), &background);
    glass->setColor(QColor(0, 0, 255, 128));
    const Image shot = background.snapshot();
    EXPECT_EQ(pixel(shot, 1, 1), QColor(Qt::red));
    // Half-transparent pixels, not a blend with the red beneath.
    EXPECT_EQ(pixel(shot, 10, 10).alpha(), 128);
    // Red 0 with alpha 128 shows that the child's colour replaces what lies beneath it instead of
    // blending over it.
    EXPECT_EQ(pixel(shot, 10, 10).red(), 0);

    CircleView circle(QRectF(0, 0, 20, 10));
    circle.setColor(Qt::green);
    const Image disc = circle.snapshot();
    EXPECT_EQ(pixel(disc, 10, 5), QColor(Qt::green));
    // (0, 0) lies outside the ellipse inscribed in the 20 x 10 frame, so it stays transparent.
    EXPECT_EQ(pixel(disc, 0, 0).alpha(), 0);
}

TEST(ColorButton, SwatchIsTwelvePointsSmaller)
{
    ColorButton button;
    button.resize(24, 24);
    button.setColor(Qt::red);
    // A 24 x 24 button gives a 12 x 12 swatch, twelve points smaller.
    EXPECT_EQ(button.iconSize(), QSize(12, 12));
    EXPECT_EQ(button.icon().pixmap(12, 12).toImage().pixelColor(6, 6), QColor(Qt::red));
    button.resize(12, 30);
    button.setColor(Qt::blue);
    // A button 12 wide has nothing left after the twelve-point reduction, so the new colour
    // produces a null icon.
    EXPECT_TRUE(button.icon().isNull());
}

TEST(UIFlatButton, FaceIsClippedToTheRoundedOutline)
{
    UIFlatButton button(QRectF(0, 0, 80, 24));
    button.setTintColor(QColor(200, 40, 40));
    const Image face = button.snapshot();
    // Rounded rectangle (1, 1, 78, 22) of radius 3, in the tint itself.
    EXPECT_EQ(pixel(face, 40, 12), QColor(200, 40, 40));
    // Pixels just inside each side of the rounded rectangle are fully tinted.
    EXPECT_EQ(pixel(face, 1, 12), QColor(200, 40, 40));
    EXPECT_EQ(pixel(face, 78, 12), QColor(200, 40, 40));
    EXPECT_EQ(pixel(face, 40, 1), QColor(200, 40, 40));
    EXPECT_EQ(pixel(face, 40, 22), QColor(200, 40, 40));
    EXPECT_EQ(pixel(face, 3, 3), QColor(200, 40, 40));
    // Each point one pixel outside the outline, and each frame corner, stays transparent.
    for (QPoint outside : {QPoint(0, 12), QPoint(79, 12), QPoint(40, 0), QPoint(40, 23), QPoint(0, 0), QPoint(79, 23)})
        EXPECT_EQ(pixel(face, outside.x(), outside.y()).alpha(), 0) << outside.x() << "," << outside.y();
    // (1, 1) is inside the bounding box but cut away by the radius-3 corner, so it is only partly
    // covered.
    EXPECT_LT(pixel(face, 1, 1).alpha(), 100); // cut corner
    EXPECT_LT(pixel(face, 78, 22).alpha(), 100);

    // With no inner border, the face reaches the frame corner at (0, 0).
    button.setInnerBorderWidth(0);
    EXPECT_EQ(pixel(button.snapshot(), 0, 0), QColor(200, 40, 40));
}

TEST(UIFlatButton, OutlinesAndBorderStyles)
{
    UIFlatButton button(QRectF(0, 0, 80, 24));
    // An inset of 1 gives the rectangle (1, 1, 78, 22) inside the 80 x 24 frame.
    EXPECT_EQ(button.pathForButton(1).boundingRect(), QRectF(1, 1, 78, 22));
    QPainterPath square;
    square.addRect(QRectF(6, 6, 68, 12));
    EXPECT_EQ(button.pathForButton(6), square); // radius 4 - 6 gives a plain rectangle
    button.setButtonInsets({2, 3, 0, 0});
    // The first inset, 2, moves y and the second, 3, moves x; the other insets are zero, so the
    // size stays 80 x 24.
    EXPECT_EQ(button.pathForButton(0).boundingRect(), QRectF(3, 2, 80, 24));
    button.setButtonInsets({});

    // Border widths 1, 4 and 12 give stroke offsets of 0.5, 1 and 2.
    for (auto [width, offset] : {std::pair{1.0, 0.5}, {12.0, 2.0}, {4.0, 1.0}}) {
        button.setButtonBorderWidth(width);
        EXPECT_EQ(button.strokeOffset(), offset);
    }
    // The width goes back to 1, so the stroke images below use its 0.5 offset.
    button.setButtonBorderWidth(1);

    // stroke sets the stroke type and renders strokeButton, unselected, into a fresh 80 x 24
    // image.
    auto stroke = [&](int type) {
        button.setStrokeType(type);
        return Image::render(QSizeF(80, 24), [&](QPainter& p) { button.strokeButton(p, Qt::blue, false); });
    };
    // Types 0, 5 and -1 draw nothing at the centre.
    for (int none : {0, 5, -1}) {
        const Image empty = stroke(none);
        EXPECT_EQ(pixel(empty, 40, 12).alpha(), 0) << none;
    }
    EXPECT_EQ(pixel(stroke(1), 40, 12), QColor(Qt::blue));
    const Image raised = stroke(2);
    EXPECT_EQ(pixel(raised, 40, 0), QColor(230, 230, 230)); // the grey shows above the offset face
    EXPECT_EQ(pixel(raised, 40, 12), QColor(Qt::blue));
    // Stroke type 4: the gradient starts at the bottom (light) and ends at the top (dark).
    const Image shaded = stroke(4);
    EXPECT_GT(qGray(shaded.pixels().pixel(40, 23)), 190);
    EXPECT_LT(qGray(shaded.pixels().pixel(40, 1)), 70);
    // With inversion on and the button drawn as selected, the gradient flips: dark at the bottom
    // and light at the top.
    button.setInvertGraidentOnSelected(true);
    const Image inverted = Image::render(QSizeF(80, 24), [&](QPainter& p) { button.strokeButton(p, Qt::blue, true); });
    EXPECT_LT(qGray(inverted.pixels().pixel(40, 23)), 70);
    EXPECT_GT(qGray(inverted.pixels().pixel(40, 1)), 140);
}

TEST(OVPageControl, RowGeometry)
{
    OVPageControl control(QRectF(0, 0, 200, 30));
    EXPECT_FALSE(control.rowFrame()); // no row before the first change
    control.setNumberOfPages(5);
    // Five 10-wide dots with the default margin of 5 make 5*10 + 4*5 = 70; centred in 200 x 30,
    // that gives x = (200 - 70) / 2 = 65 and y = (30 - 10) / 2 = 10.
    EXPECT_EQ(control.rowFrame(), QRectF(65, 10, 70, 10));
    EXPECT_EQ(control.sizeHint(), QSize(70, 10));

    control.setFrame(QRectF(0, 0, 100, 21));
    control.setNumberOfPages(4);
    // Four dots make 4*10 + 3*5 = 55 wide; x = (100 - 55) / 2 = 22.5 and y = (21 - 10) / 2 = 5.5,
    // both floored.
    EXPECT_EQ(control.rowFrame(), QRectF(22, 5, 55, 10)); // floor(22.5), floor(5.5)

    // The margin waits for the next rebuild.
    control.setIndicatorMargin(1);
    EXPECT_EQ(control.rowFrame(), QRectF(22, 5, 55, 10));
    control.setCurrentPage(0);
    // setCurrentPage rebuilds the row, and margin 1 gives 4*10 + 3*1 = 43.
    EXPECT_EQ(control.rowFrame()->width(), 43);

    OVPageControl single(QRectF(0, 0, 100, 20));
    single.setHidesForSinglePage(true);
    single.setNumberOfPages(1);
    // With hiding on, neither one page nor zero pages leaves a row.
    EXPECT_FALSE(single.rowFrame());
    single.setNumberOfPages(0);
    EXPECT_FALSE(single.rowFrame());
    single.setHidesForSinglePage(false);
    single.setNumberOfPages(1);
    ASSERT_EQ(single.cells().size(), 1);
    // With hiding off, one page gives one cell, and that cell's state is on.
    EXPECT_TRUE(single.cells()[0].state());
}

TEST(OVPageControl, DotsColoursAndHitArea)
{
    OVPageControl control(QRectF(0, 0, 100, 21));
    control.setNumberOfPages(4);
    control.setCurrentPage(1);
    // Unflipped: the row's y of 5 is from the bottom, so the dots cover rows 6 to 15.
    const Image shot = control.snapshot();
    // Dot 0 spans x 22 to 31 and dot 1 spans x 37 to 46; each dot is 10 wide and followed by a
    // 5-pixel gap.
    EXPECT_EQ(pixel(shot, 27, 11), QColor(170, 170, 170)); // light grey
    EXPECT_EQ(pixel(shot, 42, 11), QColor(85, 85, 85));    // current page, dark grey
    EXPECT_EQ(pixel(shot, 34, 11).alpha(), 0);             // gap
    // Row 3 lies above the dots, which cover rows 6 to 15.
    EXPECT_EQ(pixel(shot, 27, 3).alpha(), 0);

    EXPECT_EQ(control.cellIndexAt(QPointF(27, 11)), 0);
    EXPECT_EQ(control.cellIndexAt(QPointF(22, 6)), 0);   // the square's corner
    EXPECT_EQ(control.cellIndexAt(QPointF(34, 11)), -1); // gap
    // Row 16 is just below the dot squares, so no cell is hit.
    EXPECT_EQ(control.cellIndexAt(QPointF(27, 16)), -1);
    EXPECT_EQ(control.cellIndexAt(QPointF(72, 11)), 3);

    RecordingDelegate delegate;
    control.setDelegate(&delegate);
    // A click on dot 2, which spans x 52 to 61, makes it the current page and tells the delegate
    // once, with the control and index 2.
    click(control, QPointF(57, 11));
    EXPECT_EQ(control.currentPage(), 2);
    ASSERT_EQ(delegate.calls.size(), 1);
    EXPECT_EQ(delegate.calls[0], std::make_pair(&control, qint64(2)));
    click(control, QPointF(35, 11)); // between dots
    EXPECT_EQ(control.currentPage(), 2);
    // A click in a gap changes nothing and calls no delegate.
    EXPECT_EQ(delegate.calls.size(), 1);

    OVPageControlDelegate silent; // answers nothing
    control.setDelegate(&silent);
    click(control, QPointF(27, 11));
    // The page changes even when the delegate overrides nothing.
    EXPECT_EQ(control.currentPage(), 0);
}

TEST(OVPageControl, ColourDefaultsAreStored)
{
    OVPageControl control;
    EXPECT_EQ(control.selectedColor().rgba(), qRgb(85, 85, 85));
    // An invalid QColor leaves the stored default in place.
    control.setSelectedColor(QColor());
    EXPECT_EQ(control.selectedColor().rgba(), qRgb(85, 85, 85));
    EXPECT_EQ(control.unselectedColor().rgba(), qRgb(170, 170, 170));
    EXPECT_EQ(control.highlightColor().rgba(), qRgb(128, 128, 128));

    // A custom drawing replaces the dots.
    control.setFrame(QRectF(0, 0, 40, 20));
    control.setNumberOfPages(2);
    int drawn = 0;
    // The block receives the painter, each dot's rect, the control and whether that dot is on; it
    // is called once per page.
    control.setDrawingBlock([&](QPainter& p, const QRectF& rect, QWidget* view, bool on, bool) {
        ++drawn;
        EXPECT_EQ(view, &control);
        p.fillRect(rect, on ? Qt::red : Qt::blue);
    });
    const Image shot = control.snapshot();
    EXPECT_EQ(drawn, 2);
    // Two dots in a 40-wide frame start at x = (40 - 25) / 2 = 7.5, floored to 7, so (7, 10) lies
    // in the first dot, which is current and therefore drawn red.
    EXPECT_EQ(pixel(shot, 7, 10), QColor(Qt::red));
}

TEST(SharedViews, Screenshot)
{
    QWidget window;
    window.resize(360, 150);
    window.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(236, 240, 241));
    window.setPalette(palette);

    View* stage = new View(QRectF(0, 0, 360, 150), &window);
    UIFlatButton* flat = new UIFlatButton(QRectF(20, 20, 80, 24), stage);
    flat->setTintColor(QColor(41, 128, 185));
    OVPageControl* dots = new OVPageControl(QRectF(20, 60, 120, 20), stage);
    dots->setNumberOfPages(5);
    dots->setCurrentPage(2);
    NSLabel* label = new NSLabel(QRectF(120, 20, 200, 24), stage);
    QFont font;
    font.setPixelSize(14);
    label->setFont(font);
    label->setTextColor(QColor(44, 62, 80));
    label->setText("Opening hours");
    // The toolbar uses the face as a snapshot, on transparent pixels: the tint itself.
    QLabel* face = new QLabel(&window);
    face->setGeometry(20, 60 + 40, 80, 24);
    // The geometry is set and then moved, so the face ends at (120, 100), 80 x 24.
    face->move(120, 100);
    // The label shows a snapshot of the flat button taken through imageWithView.
    face->setPixmap(QPixmap::fromImage(ImageExtensions::imageWithView(flat).pixels()));
    ColorButton* well = new ColorButton(&window);
    well->setGeometry(20, 100, 44, 28);
    well->setColor(QColor(231, 76, 60));
    window.show();

    const QImage shot = window.grab().toImage();
    // Setting this environment variable to a file path keeps the grab.
    if (!qEnvironmentVariableIsEmpty("ORVALIS_SCREENSHOT"))
        shot.save(qEnvironmentVariable("ORVALIS_SCREENSHOT"));
    // On an opaque background the face blends in overlay mode (its snapshot is the tint itself).
    EXPECT_NE(shot.pixelColor(60, 32), QColor(236, 240, 241));
    // (20, 20) is the flat button's cut corner, where the window colour shows through.
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(236, 240, 241));
    // (160, 112) lies inside the face label at (120, 100); its local point (40, 12) holds the
    // tint.
    EXPECT_EQ(shot.pixelColor(160, 112), QColor(41, 128, 185));
    EXPECT_EQ(shot.pixelColor(120, 100), QColor(236, 240, 241)); // rounded corner
    // Five dots in a 120-wide control start at 20 + (120 - 70) / 2 = 45, so dot 2 spans x 75 to
    // 84.
    EXPECT_EQ(shot.pixelColor(80, 70).rgb(), qRgb(85, 85, 85)); // third dot: current page
}
