// The shop lists' table on lists longer than any widget may be tall: every row
// is reached by the scroll bar, a click, the arrow keys and a selection.
#include "BackOffice/StoreCollectionCellView.h"
#include "BackOffice/StoreCollectionRowView.h"
#include "BackOffice/StoreCollectionTableView.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Rows named after their number, made only when the table asks for them.
class CountedRows : public StoreCollectionTableDelegate {
public:
    explicit CountedRows(int count)
        : count(count)
    {
    }
    int numberOfRows() const override { return count; }
    void prepareCell(StoreCollectionCellView& cell, int row) override
    {
        auto product = std::make_shared<StoreProduct>();
        product->setName(QStringLiteral("Product %1").arg(row));
        cell.setRecord(product);
    }
    void tableSelectionDidChange(int row) override { told.append(row); }
    QMimeData* writeRow(int row) override { return StoreCollectionTableView::rowData(pasteboardType(), row); }
    QString pasteboardType() const override { return QStringLiteral("test.rows"); }
    bool acceptDrop(const QMimeData*, int) override { return false; }

    int count;
    QList<int> told;
};

}

TEST(StoreCollectionTable, EveryRowOfAListTallerThanAnyWidgetIsReached)
{
    constexpr int rowHeight = StoreCollectionTableView::rowHeight;
    // Past the largest widget height, and past the pixels an int counts.
    for (const int count : {200000, 30000000}) {
        SCOPED_TRACE(count);
        CountedRows rows(count);
        StoreCollectionTableView table;
        table.setDelegate(&rows);
        table.resize(400, 350);
        table.show();
        table.reloadData();
        ASSERT_EQ(table.numberOfRows(), count);
        const int viewHeight = table.viewport()->height();
        const auto onScreen = [&](int row) {
            StoreCollectionRowView* view = table.rowView(row);
            return view && view->geometry().bottom() >= 0 && view->geometry().top() < viewHeight;
        };
        const auto click = [&](int row) {
            StoreCollectionRowView* view = table.rowView(row);
            ASSERT_TRUE(view);
            QTest::mouseClick(table.rowsView(), Qt::LeftButton, {}, view->geometry().center());
        };

        QScrollBar* bar = table.verticalScrollBar();
        bar->setValue(bar->maximum());
        EXPECT_EQ(table.rowsOnView().second, count - 1);
        ASSERT_TRUE(table.cellView(count - 1));
        EXPECT_EQ(table.cellView(count - 1)->recordName(), QStringLiteral("Product %1").arg(count - 1));
        EXPECT_EQ(table.rowView(count - 1)->geometry().bottom() + 1, viewHeight) << "the last row ends at the bottom";
        EXPECT_LE(table.rowsView()->height(), viewHeight);
        EXPECT_LE(table.rowsView()->findChildren<StoreCollectionRowView*>().size(), viewHeight / rowHeight + 6);

        // A click picks the row under the pointer; the arrow keys go on from it.
        click(count - 2);
        EXPECT_EQ(table.selectedRow(), count - 2);
        QTest::keyClick(table.rowsView(), Qt::Key_Down);
        QTest::keyClick(table.rowsView(), Qt::Key_Down);
        EXPECT_EQ(table.selectedRow(), count - 1) << "no row past the last";
        EXPECT_TRUE(table.rowView(count - 1)->isSelected());

        // A selection anywhere scrolls its row wholly into view, from either side.
        for (const int row : {count / 2, 0, count / 3 + 7, count - 1}) {
            SCOPED_TRACE(row);
            table.selectRow(row);
            ASSERT_TRUE(onScreen(row));
            EXPECT_GE(table.rowView(row)->geometry().top(), 0);
            EXPECT_LE(table.rowView(row)->geometry().bottom() + 1, viewHeight);
            EXPECT_EQ(table.cellView(row)->recordName(), QStringLiteral("Product %1").arg(row));
            EXPECT_TRUE(table.rowView(row)->isSelected());
        }
        table.selectRow(count / 3 + 7);
        click(count / 3 + 8);
        QTest::keyClick(table.rowsView(), Qt::Key_Up);
        QTest::keyClick(table.rowsView(), Qt::Key_Up);
        EXPECT_EQ(rows.told.mid(rows.told.size() - 3), (QList<int>{count / 3 + 8, count / 3 + 7, count / 3 + 6}));

        // A drop far down lands between the rows it is dropped between.
        const double boundary = double(qint64(count - 1) * rowHeight);
        EXPECT_EQ(table.dropRowAt(boundary - 10), count - 1);
        EXPECT_EQ(table.dropRowAt(boundary + 50), -1);
        EXPECT_EQ(table.dropRowAt(boundary + rowHeight + 5), count);
    }
}
