// The two pickers: where they put their pictures, which clicks they report,
// and who moves the highlight.
#include "Design/CustomPageTemplateSelector.h"
#include "Design/CustomPageTemplateSelectorDelegate.h"
#include "Design/CustomPageTemplateSelectorView.h"
#include "Design/CustomPageViewSelector.h"
#include "Design/CustomPageViewSelectorDelegate.h"
#include "Design/PageTemplates.h"
#include "Extensions/ImageExtensions.h"
#include "Platform/ScrollView.h"

#include <QDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QColor kDarkGrey = QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3);

struct TemplateOwner : CustomPageTemplateSelectorDelegate {
    QList<qint64> reported;
    bool accept = false;
    void templateSelector(CustomPageTemplateSelector* selector, qint64 index) override
    {
        reported.append(index);
        if (accept) {
            selector->setSelectedIndex(index);
            selector->refresh();
        }
    }
};

struct MenuOwner : CustomPageViewSelectorDelegate {
    QList<int> reported;
    void templateSelector(CustomPageViewSelector*, int index) override { reported.append(index); }
};

PageTemplateList newsCells()
{
    return {PageTemplates::pageNews_Type_1("TableCellNews_1"), PageTemplates::pageNews_Type_2("TableCellNews_2"),
            PageTemplates::pageNews_Type_3("TableCellNews_4"), PageTemplates::pageNews_Type_4("TableCellNews_5")};
}

void click(QWidget* widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

QList<int> xs(const QVariantList& cells, const char* key)
{
    QList<int> values;
    for (const QVariant& cell : cells)
        values.append(cell.toMap().value(key).toInt());
    return values;
}

// A picker of three thumbnails, 400 points wide.
struct ThreeThumbnails : ::testing::Test {
    ThreeThumbnails()
    {
        picker.setDelegate(&owner);
        picker.setPageTemplates(newsCells().mid(0, 3));
        picker.refresh();
    }
    CustomPageTemplateSelector picker{QRectF(0, 0, 400, 160)};
    TemplateOwner owner;
    CustomPageTemplateSelectorView* row = picker.selectorView();
};

TEST_F(ThreeThumbnails, RowReportsStrictlyInsideClicks)
{
    EXPECT_EQ(row->frame(), QRectF(0, 0, 360, 160));
    EXPECT_TRUE(owner.reported.isEmpty());

    click(row, {60, 80}); // nothing drawn yet: nothing to hit
    EXPECT_TRUE(owner.reported.isEmpty());
    row->snapshot();
    EXPECT_EQ(xs(row->pageCoords(), "X"), QList<int>({10, 130, 250}));
    EXPECT_EQ(xs(row->pageCoords(), "Y"), QList<int>({2, 2, 2}));

    const struct {
        QPoint at;
        QList<qint64> reported;
    } clicks[] = {
        {{120, 80}, {}},    // between two thumbnails
        {{10, 80}, {}},     // left edge
        {{60, 2}, {}},      // top edge
        {{60, 156}, {}},    // bottom edge
        {{60, 80}, {0}},
        {{131, 3}, {1}},
        {{353, 155}, {2}},
    };
    for (const auto& c : clicks) {
        owner.reported.clear();
        click(row, c.at);
        EXPECT_EQ(owner.reported, c.reported) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(ThreeThumbnails, HighlightStaysUntilTheOwnerMovesIt)
{
    auto framed = [&](int x) { return row->snapshot().pixels().pixelColor(x, 80) == kDarkGrey; };
    EXPECT_TRUE(framed(8));
    EXPECT_TRUE(framed(115)); // right side of the frame: 10 + 104 + 1
    EXPECT_FALSE(framed(248));

    click(row, {300, 80});
    EXPECT_EQ(owner.reported, QList<qint64>({2}));
    EXPECT_EQ(picker.selectedIndex(), 0);
    EXPECT_TRUE(framed(8));
    EXPECT_FALSE(framed(248));

    picker.setSelectedIndex(2);
    EXPECT_TRUE(framed(8)); // shown only after refresh
    picker.refresh();
    EXPECT_FALSE(framed(8));
    EXPECT_TRUE(framed(248));

    picker.setSelectedIndex(-1);
    picker.refresh();
    EXPECT_FALSE(framed(8));
    EXPECT_FALSE(framed(248));
}

TEST(CustomPageViewSelector, PicturesWrapToTheWidthAndAClickMovesTheHighlight)
{
    CustomPageViewSelector picker(QRectF(0, 0, 300, 400));
    MenuOwner owner;
    picker.setDelegate(&owner);
    EXPECT_EQ(picker.selectedIndex(), -1);
    for (QColor colour : {Qt::red, Qt::green, Qt::blue})
        picker.addPage(ImageExtensions::imageWithColor(colour, QRectF(0, 0, 50, 75)));
    QImage image = picker.snapshot().pixels();
    EXPECT_EQ(xs(picker.pageSettings(), "X"), QList<int>({20, 150, 20}));
    EXPECT_EQ(xs(picker.pageSettings(), "Y"), QList<int>({20, 20, 190}));
    // Pictures are scaled to 100 x 150; nothing is framed yet.
    EXPECT_EQ(image.pixelColor(21, 21), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(249, 169), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(70, 265), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(19, 265), QColor(Qt::white));

    for (QPoint edge : {QPoint(20, 265), QPoint(70, 190), QPoint(135, 100)})
        click(&picker, edge);
    EXPECT_TRUE(owner.reported.isEmpty());
    EXPECT_EQ(picker.selectedIndex(), -1);

    click(&picker, {70, 265});
    EXPECT_EQ(owner.reported, QList<int>({2}));
    EXPECT_EQ(picker.selectedIndex(), 2);
    image = picker.snapshot().pixels();
    EXPECT_EQ(image.pixelColor(19, 265), kDarkGrey);
    EXPECT_EQ(image.pixelColor(70, 188), kDarkGrey);
    EXPECT_EQ(image.pixelColor(19, 100), QColor(Qt::white));
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath("menu-type-picker.png"));

    picker.reset();
    image = picker.snapshot().pixels();
    EXPECT_TRUE(picker.pageSettings().isEmpty());
    EXPECT_EQ(image.pixelColor(70, 265), QColor(Qt::white));
}

// A layout inspector's picker in a window: the user clicks the third news
// cell, the owner accepts it and the frame moves there.
TEST(CustomPageTemplateSelector, ClickedThumbnailIsChosenByItsOwner)
{
    QWidget window;
    window.resize(500, 170);
    auto* picker = new CustomPageTemplateSelector(QRectF(0, 0, 500, 170), &window);
    TemplateOwner owner;
    owner.accept = true;
    picker->setDelegate(&owner);
    picker->setPageTemplates(newsCells());
    picker->refresh();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint();

    EXPECT_TRUE(picker->scrollView()->hasHorizontalScroller());
    EXPECT_FALSE(picker->scrollView()->hasVerticalScroller());
    click(picker->selectorView(), {250 + 52, 80});
    EXPECT_EQ(owner.reported, QList<qint64>({2}));
    EXPECT_EQ(picker->selectedIndex(), 2);

    const QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.pixelColor(249, 80), kDarkGrey);
    EXPECT_EQ(shot.pixelColor(355, 80), kDarkGrey);
    EXPECT_NE(shot.pixelColor(9, 80), kDarkGrey);
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        shot.save(QDir(QString::fromLocal8Bit(dir)).filePath("page-template-picker.png"));
}

} // namespace
