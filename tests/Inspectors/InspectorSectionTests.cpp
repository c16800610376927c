/*
 * Tests of the inspector column and its folding sections. They cover the fixed geometry of the
 * header, how a click on the header restacks the sections under it, ordering by index, who holds
 * the inspectors' bodies, and how the width follows a scroll view or the column's own frame. The
 * helpers build a coloured body, wrap it in a titled section with an index, click the header band,
 * and read the top of each section in shown order. Snapshots are written only when
 * ORVALIS_SNAPSHOT_DIR is set, so a normal run touches no files.
 */
#include "Extensions/NSLabel.h"
#include "Inspectors/OVInspectorView.h"
#include "Inspectors/OVInspectorViewContainer.h"
#include "Inspectors/OVInspectorViewHeader.h"
#include "Inspectors/OVInspectorWithHeaderView.h"
#include "Platform/ImageView.h"
#include "Platform/ScrollView.h"

#include <QDir>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An inspector's view of the given height, drawn in one colour.
View* body(double height, const QColor& color = QColor(200, 220, 255))
{
    // The 300 wide frame is only a start: WidthSizable lets the column set the body's width, as
    // the 320 wide body in the folding test shows.
    auto* view = new View(QRectF(0, 0, 300, height));
    view->setAutoresizingMask(View::WidthSizable);
    // A filled background makes the body's colour show in the column's snapshot, so pixel checks
    // can tell the body apart from the header band.
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
    return view;
}

// setBody makes the section the body's parent, and the index, not the adding order, sets where the
// column shows the section.
OVInspectorWithHeaderView* section(const QString& title, QWidget* content, qint64 index)
{
    auto* s = new OVInspectorWithHeaderView();
    s->setName(title);
    s->setBody(content);
    s->setIndex(index);
    return s;
}

void click(OVInspectorWithHeaderView* s)
{
    // y 20 is the middle of the 40 high header, and x 200 falls on the title field, well past the
    // chevron at x 16 to 36.
    QTest::mouseClick(s->header(), Qt::LeftButton, {}, QPoint(200, 20));
}

QList<double> tops(const OVInspectorViewContainer& column)
{
    // Follows inspectorViews(), so the list is in shown order and not in adding order.
    QList<double> y;
    for (const OVInspectorView* s : column.inspectorViews())
        y << s->frame().y();
    return y;
}

void saveSnapshot(View& view, const QString& name)
{
    // With the variable unset or empty nothing is saved; otherwise name is a file inside that
    // directory.
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        view.snapshot().pixels().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
}

TEST(InspectorSections, HeaderIs500By40WithChevronAndTitleFromItsBottomLeft)
{
    // A null rect and an arbitrary one both end as 500 by 40, so the header ignores the frame it
    // is given.
    for (const QRectF& given : {QRectF(), QRectF(7, 9, 120, 300)}) {
        OVInspectorViewHeader header(given);
        EXPECT_EQ(header.frame(), QRectF(0, 0, 500, 40));
        EXPECT_FALSE(header.isFlipped());
        // The header is not flipped, so y counts up from the bottom: 40 - 12 - 20 puts the
        // chevron's top 8 down on screen.
        EXPECT_EQ(header.button()->frame(), QRectF(16, 12, 20, 20)) << "y (40 - 16) / 2, not centred";
        EXPECT_EQ(header.nameField()->frame(), QRectF(48, 8, 492, 24));
        // Measured from the bottom left: on screen the chevron's top is 8 down.
        EXPECT_EQ(header.button()->geometry(), QRect(16, 8, 20, 20));
        // The title field is 24 high at y 8, and 40 - 8 - 24 = 8, so its frame and its geometry
        // agree.
        EXPECT_EQ(header.nameField()->geometry(), QRect(48, 8, 492, 24));
        // 0.502 of full scale rounds to 128, the grey that the folding test reads on the header's
        // top and bottom lines.
        EXPECT_EQ(header.dashColor(), QColor::fromRgbF(0.502f, 0.502f, 0.502f));
        EXPECT_EQ(header.button()->image().size(), QSizeF(20, 20));
        EXPECT_EQ(header.nameField()->font().pixelSize(), 16);
        EXPECT_EQ(header.nameField()->textColor(), QColor(150, 150, 150));
    }
}

TEST(InspectorSections, FoldAndUnfoldRestackTheColumn)
{
    // The column starts 10 high, and adding sections resizes it to their sum.
    OVInspectorViewContainer column(QRectF(0, 0, 320, 10));
    QPointer<View> firstBody = body(200);
    auto* first = section("Header", firstBody, 0);
    auto* second = section("Configure Background", body(120, QColor(255, 230, 200)), 1);
    column.addInspectorView(first, true);
    column.addInspectorView(second, true);
    column.show();

    // The two chevron pictures are taken once, so each step can check which of them the button
    // shows.
    const QImage chevronDown = first->header()->chevronDownImage().pixels();
    const QImage chevronUp = first->header()->chevronUpImage().pixels();
    ASSERT_NE(chevronDown, chevronUp);
    EXPECT_EQ(first->name(), "Header");
    EXPECT_EQ(first->header()->title(), "Header");

    struct Step {
        const char* what;
        double firstHeight;
        bool bodyShown;
        double secondTop;
        double columnHeight;
        int fill; // grey level of the header band
        bool chevronUp;
    };
    // Expanded, the first section is 40 + 200 = 240 and the second one starts there, making the
    // column 240 + 40 + 120 = 400. Folded, it is 40, and the column is 40 + 160 = 200.
    const Step steps[] = {
        {"added: expanded", 240, true, 240, 400, 240, false},
        {"first click folds", 40, false, 40, 200, 250, true},
        {"second click unfolds", 240, true, 240, 400, 240, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The first step checks the state right after adding, with no click.
        if (&step != &steps[0])
            click(first);
        EXPECT_EQ(first->frame(), QRectF(0, 0, 320, step.firstHeight));
        EXPECT_EQ(first->collapsed(), !step.bodyShown);
        EXPECT_EQ(first->header()->collapsed(), !step.bodyShown);
        EXPECT_EQ(firstBody->isVisible(), step.bodyShown);
        // Folding only hides the body. Its frame stays 200 high at y 40.
        EXPECT_EQ(firstBody->frame(), QRectF(0, 40, 320, 200)) << "the body keeps its height under the header";
        EXPECT_EQ(second->frame().y(), step.secondTop);
        EXPECT_EQ(column.frame().height(), step.columnHeight);
        const QImage band = column.snapshot().pixels();
        // x 300 is past the title on the 40 high band, so the pixel shows the band's fill, 240
        // unfolded and 250 folded.
        EXPECT_EQ(band.pixelColor(300, 20), QColor(step.fill, step.fill, step.fill));
        EXPECT_EQ(band.pixelColor(300, 0), QColor(128, 128, 128)) << "top line";
        EXPECT_EQ(band.pixelColor(300, 39), QColor(128, 128, 128)) << "bottom line";
        EXPECT_EQ(first->header()->button()->image().pixels(), step.chevronUp ? chevronUp : chevronDown);
    }

    // The state it already has changes nothing.
    first->setExpanded(false);
    EXPECT_EQ(first->frame().height(), 240);
    // Folding the second section leaves 240 + 40 = 280.
    click(second);
    EXPECT_EQ(column.frame().height(), 280);
    saveSnapshot(column, "inspector-sections-folded.png");
}

TEST(InspectorSections, ColumnOrdersByIndexAndGivesBodiesBack)
{
    // The column starts 0 high and is 260 wide, a width every section takes on.
    OVInspectorViewContainer column(QRectF(0, 0, 260, 0));
    QList<QPointer<View>> bodies;
    QList<OVInspectorWithHeaderView*> added;
    // Added 2, 0, 1, then a second 1: shown 0, 1, 1 (in adding order), 2.
    for (qint64 index : {2, 0, 1, 1}) {
        // Bodies are 10, 20, 30 and 40 high in adding order, so the sections are 50, 60, 70 and
        // 80. Shown as index 0 (60), 1 (70), 1 (80), 2 (50), they start at 0, 60, 130 and 210, for
        // a column of 260.
        bodies << body(10 * (added.size() + 1));
        added << section(QString::number(index), bodies.last(), index);
        column.addInspectorView(added.last(), true);
    }
    const QList<OVInspectorView*> expected{added[1], added[2], added[3], added[0]};
    EXPECT_EQ(column.inspectorViews(), expected);
    EXPECT_EQ(tops(column), (QList<double>{0, 60, 130, 210}));
    EXPECT_EQ(column.frame().height(), 260);
    for (const OVInspectorView* s : column.inspectorViews())
        EXPECT_EQ(s->frame().width(), 260);

    // Adding a section again changes nothing, not even its place.
    column.addInspectorView(added[0], -5, true);
    EXPECT_EQ(column.inspectorViews(), expected);
    column.addInspectorView(added[0], true);
    EXPECT_EQ(column.inspectorViews(), expected);

    // The same body in a new section leaves the old one; emptying the column
    // destroys the sections but not the inspectors' views.
    QPointer<OVInspectorWithHeaderView> reused = section("again", bodies[1], 9);
    EXPECT_EQ(bodies[1]->parentWidget(), reused.data());
    EXPECT_EQ(added[1]->bodyView(), bodies[1].data()) << "the old section still names it";
    // Replacing the body leaves the old one with no parent and hidden.
    reused->setBody(bodies[0]);
    EXPECT_EQ(bodies[1]->parentWidget(), nullptr);
    EXPECT_FALSE(bodies[1]->isVisible());
    delete reused;
    // The QPointer checks below show the bodies outlive the removed sections, with no parent, so
    // the test deletes them itself.
    column.removeAllInspectorViews();
    EXPECT_TRUE(column.inspectorViews().isEmpty());
    EXPECT_EQ(column.frame().height(), 0);
    for (const QPointer<View>& b : bodies) {
        ASSERT_TRUE(b);
        EXPECT_EQ(b->parentWidget(), nullptr);
    }
    qDeleteAll(bodies);
}

TEST(InspectorSections, PlainSectionTakesTheBodyFrameAndHeaderlessStaysFortyHigh)
{
    // A plain view has a white background and starts unfolded.
    OVInspectorView plain;
    EXPECT_EQ(plain.backgroundColor(), QColor(Qt::white));
    EXPECT_FALSE(plain.collapsed());
    View* content = body(90);
    content->setFrame(QRectF(0, 0, 200, 90));
    // With no header, the section takes the body's frame as its own.
    plain.setBody(content);
    EXPECT_EQ(plain.frame(), QRectF(0, 0, 200, 90));
    plain.setExpanded(true);
    EXPECT_TRUE(content->isHidden());
    EXPECT_EQ(plain.frame().height(), 90) << "a plain section hides its body without folding";

    // A section with a name but no body, never added to a column, is 0 high.
    OVInspectorWithHeaderView empty;
    empty.setName("Set your default location");
    EXPECT_EQ(empty.frame().height(), 0);
    OVInspectorViewContainer column(QRectF(0, 0, 250, 0));
    auto* noBody = new OVInspectorWithHeaderView();
    // With no body the section is just the 40 high header and has no width until a column gives it
    // one.
    noBody->setBody(nullptr);
    EXPECT_EQ(noBody->frame(), QRectF(0, 0, 0, 40)) << "the header alone, as wide as nothing";
    column.addInspectorView(noBody, true);
    // Toggling a section that has no body leaves it at the header's 40.
    noBody->setExpanded(true);
    noBody->setExpanded(false);
    EXPECT_EQ(noBody->frame(), QRectF(0, 0, 250, 40)) << "header alone";
}

TEST(InspectorSections, WidthFollowsTheScrollViewAndTheColumnsOwnFrame)
{
    // The scroll view is 300 wide, and the column inside it starts 100 wide.
    ScrollView scroll(QRectF(0, 0, 300, 200));
    auto* column = new OVInspectorViewContainer(QRectF(0, 0, 100, 0));
    scroll.setDocumentView(column);
    column->addInspectorView(section("a", body(150), 0), true);
    column->addInspectorView(section("b", body(150), 1), true);
    // Each section is 40 + 150 = 190, so the second starts at 190 and the column is 380.
    EXPECT_EQ(column->frame().width(), 300) << "widened to the visible width";
    EXPECT_EQ(column->inspectorViews()[1]->frame(), QRectF(0, 190, 300, 190));
    EXPECT_EQ(column->frame().height(), 380);

    // Outside a scroll view the column keeps the width it was built with.
    OVInspectorViewContainer alone(QRectF(0, 0, 100, 0));
    alone.addInspectorView(section("a", body(50), 0), true);
    EXPECT_EQ(alone.inspectorViews()[0]->frame().width(), 100);
    // The new width reaches the sections, but the 999 height gives way to the content's 40 + 50 =
    // 90.
    alone.setFrame(QRectF(0, 0, 420, 999));
    EXPECT_EQ(alone.inspectorViews()[0]->frame(), QRectF(0, 0, 420, 90));
    EXPECT_EQ(alone.frame(), QRectF(0, 0, 420, 90));
}

} // namespace

// A body that grows after it was placed (a list gaining a row) takes its
// section and the sections under it along; folded, it changes nothing.
TEST(InspectorSections, ABodyThatGrowsRestacksTheColumn)
{
    // The first section is 40 + 100 = 140 high, so the second starts at 140.
    OVInspectorViewContainer column(QRectF(0, 0, 320, 10));
    QPointer<View> growing = body(100);
    auto* first = section("Contact", growing, 0);
    auto* second = section("Configure Background", body(120), 1);
    column.addInspectorView(first, true);
    column.addInspectorView(second, true);
    column.show();
    EXPECT_EQ(second->frame().y(), 140);

    // Growing the body to 180 makes the first section 220 and the column 220 + 160 = 380, with no
    // call to the column.
    growing->setFrameSize(QSizeF(growing->frame().width(), 180));
    EXPECT_EQ(first->frame().height(), 220);
    EXPECT_EQ(second->frame().y(), 220);
    EXPECT_EQ(column.frame().height(), 380);

    click(first);
    // A body resized while folded changes nothing until unfolding, which then gives 40 + 60 = 100.
    growing->setFrameSize(QSizeF(growing->frame().width(), 60));
    EXPECT_EQ(first->frame().height(), 40) << "a folded section keeps its header's height";
    click(first);
    EXPECT_EQ(first->frame().height(), 100);
    EXPECT_EQ(second->frame().y(), 100);
}
