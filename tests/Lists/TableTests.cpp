#include "Canvas/Canvas.h"
#include "Canvas/CanvasClasses.h"
#include "Canvas/CanvasView.h"
#include "Canvas/RowClasses.h"
#include "Extensions/NSLabel.h"
#include "Lists/iOSTableCell.h"
#include "Lists/iOSTableView.h"
#include "Lists/iOSTableViewCellSeparator.h"
#include "Lists/iOSTableViewHeader.h"
#include "Lists/iOSTableViewView.h"
#include "support/IntegerValue.h"
#include "support/ViewPixels.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<iOSTableView> table(qint64 width = 320, qint64 height = 400, QVariantMap extra = {})
{
    extra.insert({{"Type", "ListPlain"}, {"FrameSizeWidth", integer(width)}, {"FrameSizeHeight", integer(height)}});
    auto made = canvasClasses().create("iOSTableView", extra);
    return std::unique_ptr<iOSTableView>(dynamic_cast<iOSTableView*>(made.release()));
}

std::unique_ptr<iOSTableCell> plainRow(qint32 height, qint32 width = 320)
{
    auto cell = std::make_unique<iOSTableCell>();
    cell->initWithDictionary({}, width);
    cell->setRowHeight(height);
    return cell;
}

const QColor lightGrey(170, 170, 170);

} // namespace

TEST(TableCell, BaseRowIsMadeAtTheListsWidth)
{
    auto cell = plainRow(44);
    EXPECT_EQ(cell->type(), "ListCell");
    EXPECT_EQ(cell->rowHeight(), 44);
    EXPECT_EQ(cell->frame(), QRectF(0, 0, 320, 44));
    EXPECT_EQ(cell->originalFrame(), QRectF(0, 0, 320, 44));
    EXPECT_EQ(cell->autoresizingMask(), 39);
    ASSERT_NE(cell->cellView(), nullptr);
    EXPECT_FALSE(cell->cellView()->translucent());
}

TEST(TableCell, RefreshPaintsTheRowsBackground)
{
    struct Row {
        const char* name;
        qint32 mode;
        QColor color;
        QColor expected; // invalid: nothing painted
    };
    const Row rows[] = {
        {"white", 0, QColor(), Qt::white},
        {"colour", 1, QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)},
        {"colour without one", 1, QColor(), QColor()},
        {"a menu's mode paints nothing", 4, Qt::red, QColor()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto cell = plainRow(44);
        cell->setModeBackground(r.mode);
        cell->setBackgroundColor(r.color);
        cell->setTranslucent(true);
        cell->refresh();
        EXPECT_TRUE(cell->cellView()->translucent());
        // The background follows the row when a table widens it.
        cell->setFrame(QRectF(0, 0, 400, 60));
        const QColor seen = pixel(cell->view(), 390, 55);
        if (r.expected.isValid())
            EXPECT_EQ(seen, r.expected);
        else
            EXPECT_EQ(seen.alpha(), 0);
    }
}

TEST(TableCell, RowStylesAreMadeOnlyByRegisteredName)
{
    struct TallRow : iOSTableCell {
        void initWithDictionary(const QVariantMap& item, qint32 width)
        {
            initRow<iOSTableCellView>("Tall", item.value("height").toInt(), width);
        }
    };
    iOSTableCellRegistry registry;
    registerRow<TallRow>(registry, "iOSTall");
    auto made = registry.create("iOSTall", {{"height", 80}}, 300);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type(), "Tall");
    EXPECT_EQ(made->frame(), QRectF(0, 0, 300, 80));
    EXPECT_EQ(registry.create("iOSShort", {}, 300), nullptr);
    EXPECT_EQ(rowClasses().create("iOSTableCellNoSuchStyle", {}, 320), nullptr);
}

TEST(PlainTable, RowsStackUnderTheHeaderAtTheirHeights)
{
    auto plain = table(320, 400);
    iOSTableViewView* view = plain->tableView();
    ASSERT_NE(view, nullptr);
    auto* header = new iOSTableViewHeader(QRectF(0, 0, 320, 43.6));
    view->setHeader(header);
    for (qint32 height : {44, 60, 44})
        plain->addRow(plainRow(height));
    plain->refresh();

    const qreal expectedY[] = {43, 87, 147};
    ASSERT_EQ(plain->numberOfLines(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        iOSTableCell* cell = plain->cellAtIndex(i);
        EXPECT_EQ(cell->frame(), QRectF(0, expectedY[i], 320, cell->rowHeight()));
        EXPECT_EQ(cell->originalFrame().y(), 0); // stacking moves the row, not its design frame
        EXPECT_EQ(cell->view()->parentWidget(), view);
    }
    EXPECT_EQ(header->frame(), QRectF(0, 0, 320, 43.6));
    // The view shows the table's own list.
    EXPECT_EQ(view->displayedCells(), &plain->items());

    // Without a list only the header stays.
    view->setCells(nullptr);
    EXPECT_EQ(view->subviews(), QList<View*>{header});
    EXPECT_EQ(view->headerView(), header);
    EXPECT_EQ(plain->numberOfLines(), 3);
}

TEST(PlainTable, AddAndRemoveRows)
{
    auto plain = table();
    plain->addRow(plainRow(50));
    plain->addRow(plainRow(44));
    EXPECT_EQ(plain->cellAtIndex(0)->frame().y(), 0);
    EXPECT_EQ(plain->cellAtIndex(1)->frame().y(), 50);
    EXPECT_EQ(plain->cellAtIndex(1)->view()->parentWidget(), plain->view());

    // An index that names no row does nothing.
    for (qint32 index : {-1, 2, 99})
        plain->removeRowAtIndex(index);
    EXPECT_EQ(plain->numberOfLines(), 2);
    EXPECT_EQ(plain->cellAtIndex(2), nullptr);

    plain->removeRowAtIndex(0);
    ASSERT_EQ(plain->numberOfLines(), 1);
    EXPECT_EQ(plain->cellAtIndex(0)->frame().y(), 0);
    EXPECT_EQ(plain->view()->subviews().size(), 1);
}

TEST(PlainTable, KeysAndConstruction)
{
    // A plain control: identifier, hidden flag and mask are not read; sizes of 0 stay.
    auto plain = table(0, 0, {{"Identifier", "List"}, {"Hidden", true}, {"AutoresizingMask", integer(2)}});
    EXPECT_EQ(plain->type(), "ListPlain");
    EXPECT_EQ(plain->identifier(), QString());
    EXPECT_FALSE(plain->isHidden());
    EXPECT_EQ(plain->autoresizingMask(), 39);
    EXPECT_EQ(plain->frame(), QRectF());
    EXPECT_EQ(plain->cellRowHeight(), 44);
    EXPECT_EQ(plain->dictionary().value("CellRowHeight"), integer(44));
    EXPECT_EQ(table(320, 400, {{"CellRowHeight", integer(0)}})->cellRowHeight(), 0);
}

TEST(PlainTable, Grounds)
{
    auto plain = table(100, 100);
    plain->addRow(plainRow(20, 100));
    EXPECT_EQ(pixel(plain->view(), 50, 60), QColor(Qt::white));

    plain->tableView()->setBackgroundColor(QColor(0, 0x80, 0));
    EXPECT_EQ(pixel(plain->view(), 50, 60), QColor(0, 0x80, 0));

    plain->setTranslucent(true);
    plain->refresh();
    EXPECT_EQ(pixel(plain->view(), 50, 60).alpha(), 0);
    EXPECT_EQ(pixel(plain->view(), 50, 10), QColor(Qt::white)); // the row paints its own ground
}

TEST(PlainTable, HeaderAndSeparator)
{
    iOSTableViewHeader header(QRectF(0, 0, 320, 43));
    header.layoutSubviews();
    EXPECT_EQ(header.titleLabel()->frame(), QRectF(8, 0, 304, 43));
    EXPECT_EQ(header.titleLabel()->textColor(), QColor(Qt::white));
    EXPECT_EQ(header.backgroundView()->frame(), QRectF(0, 0, 320, 43));
    EXPECT_EQ(pixel(&header, 300, 40), QColor(Qt::white)); // the background's default mode

    iOSTableViewCellSeparator separator(QRectF(0, 0, 50, 1));
    EXPECT_EQ(pixel(&separator, 25, 0), lightGrey);
    separator.setColor(Qt::red);
    EXPECT_EQ(pixel(&separator, 49, 0), QColor(Qt::red));
}

TEST(PlainTable, PageOfLabelsAndStandardRows)
{
    // A page as a person sees it: labels in three alignments, then a plain
    // table under a coloured header with a row in each style and accessory.
    Canvas canvas;
    canvas.createRootItem({{"Type", "SimpleView"}, {"FrameSizeWidth", integer(320)}, {"FrameSizeHeight", integer(480)}});
    const char* titles[] = {"Left", "Centred", "Right"};
    for (int alignment = 0; alignment < 3; ++alignment) {
        canvas.addNewItem({{"Type", "Label"}, {"Title", titles[alignment]}, {"Alignment", integer(alignment)},
                           {"FontSize", integer(17)}, {"FontBold", integer(alignment == 1)},
                           {"TextColor", "1F4E79"}, {"BackgroundColor", "EAF1F8"},
                           {"FrameOriginX", integer(10)}, {"FrameOriginY", integer(10 + 35 * alignment)},
                           {"FrameSizeWidth", integer(300)}, {"FrameSizeHeight", integer(30)}});
    }
    const struct {
        qint64 style;
        qint64 accessory;
        const char* text;
        const char* detail;
    } rows[] = {{0, 0, "Plain row", nullptr}, {1, 1, "Wi-Fi", "Home"}, {2, 2, "Phone", "555 0100"},
                {3, 3, "Subtitle", "A detail under the text"}, {0, 10, "Notifications", nullptr}};
    QVariantList cells;
    for (const auto& r : rows) {
        QVariantMap cellItem = {{"Type", "ListCellStd"}, {"style", integer(r.style)}, {"accessory", integer(r.accessory)},
                                {"text", r.text}};
        if (r.detail)
            cellItem.insert("detailedText", r.detail);
        cells.append(cellItem);
    }
    auto* plain = dynamic_cast<iOSTableView*>(canvas.addNewItem(
        {{"Type", "ListPlain"}, {"FrameOriginY", integer(120)}, {"FrameSizeHeight", integer(360)},
         {"CellRowHeight", integer(56)}, {"Items", cells}}));
    ASSERT_NE(plain, nullptr);
    auto* header = new iOSTableViewHeader(QRectF(0, 0, 320, 43));
    header->backgroundView()->setMode(1);
    header->backgroundView()->setColor(QColor(0x1F, 0x4E, 0x79));
    header->titleLabel()->setText("SETTINGS");
    header->layoutSubviews();
    plain->tableView()->setHeader(header);
    plain->refresh();

    const QImage image = canvas.view()->snapshot().pixels();
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + "/plain-table.png");
    const QPoint table(0, 120);
    EXPECT_EQ(image.pixelColor(table + QPoint(300, 40)), QColor(0x1F, 0x4E, 0x79)); // header ground
    EXPECT_EQ(image.pixelColor(table + QPoint(200, 43 + 56 * 5 + 10)), QColor(Qt::white)); // under the rows
    EXPECT_EQ(plain->cellAtIndex(4)->frame(), QRectF(0, 43 + 56 * 4, 320, 56));
}
