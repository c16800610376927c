// The workspace's icon tab bar: which slot a click selects, who is told, and
// the colours the slots are drawn in.
#include "Design/CustomTabIconView.h"
#include "Design/CustomTabIconViewDelegate.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Tabs : CustomTabIconViewDataSource, CustomTabIconViewDelegate {
    quint32 count = 6;
    QList<qint32> told;
    quint32 numberOfTabsInTabView(CustomTabIconView*) override { return count; }
    QVariantMap tabViewObjectValueAtIndex(CustomTabIconView*, qint32 index) override
    {
        if (index >= 5)
            return {};
        return {{"Title", QString("Tab %1").arg(index)}, {"Icon", "IconModules"}};
    }
    void tabViewDidSelectTab(CustomTabIconView*, qint32 index) override { told.append(index); }
};

}

TEST(CustomTabIconView, ClicksSelectTheSlotUnderThemAndSpareTheRestAtTheRight)
{
    Tabs tabs;
    CustomTabIconView bar(QRectF(0, 0, 500, 60));
    bar.setDataSource(&tabs);
    bar.setDelegate(&tabs);

    struct Row {
        double x;
        bool passedOn;
        qint32 selected; // -1: nothing told
    };
    // Six slots of trunc(500 / 6) = 83 points; the last two points take no click.
    for (const Row& row : {Row{84, true, 1}, Row{0, true, 0}, Row{82.9, true, 0}, Row{497, true, 5},
                           Row{499, false, -1}, Row{-3, true, -1}}) {
        tabs.told.clear();
        EXPECT_EQ(bar.clickAtX(row.x), row.passedOn) << row.x;
        EXPECT_EQ(bar.tabItemWidth(), 83);
        EXPECT_EQ(tabs.told, row.selected < 0 ? QList<qint32>() : QList<qint32>{row.selected}) << row.x;
    }

    // The selected slot selected again is told again, so its action runs again.
    tabs.told.clear();
    bar.setSelectedTab(2);
    bar.setSelectedTab(2);
    EXPECT_EQ(tabs.told, (QList<qint32>{2, 2}));

    // A bar of one slot never changes its selection by a click.
    tabs.count = 1;
    tabs.told.clear();
    EXPECT_TRUE(bar.clickAtX(10));
    EXPECT_TRUE(tabs.told.isEmpty());
    EXPECT_EQ(bar.selectedTabItem(), 2);

    // So does a bar narrower than its slots, which has no slot to click.
    tabs.count = 6;
    bar.setFrame(QRectF(0, 0, 4, 60));
    EXPECT_TRUE(bar.clickAtX(0));
    EXPECT_TRUE(tabs.told.isEmpty());
}

TEST(CustomTabIconView, TheSelectedSlotIsBlueTheOthersGreyAndTheSixthEmpty)
{
    Tabs tabs;
    CustomTabIconView bar(QRectF(0, 0, 600, 60));
    bar.setDataSource(&tabs);
    bar.setSelectedTab(1);
    const QImage pixels = bar.snapshot().pixels();

    // The icon of slot i lies 30 x 30 points centred in its 100-point slot, 24
    // points above the bottom edge: (35..65, 6..36) from the top.
    const auto iconColours = [&](int slot) {
        QSet<QRgb> colours;
        for (int y = 6; y < 36; ++y)
            for (int x = slot * 100 + 35; x < slot * 100 + 65; ++x)
                if (qAlpha(pixels.pixel(x, y)) == 255 && pixels.pixel(x, y) != qRgb(255, 255, 255))
                    colours.insert(pixels.pixel(x, y) & 0xffffff);
        return colours;
    };
    EXPECT_TRUE(iconColours(1).contains(qRgb(33, 131, 247) & 0xffffff));
    for (int slot : {0, 2, 3, 4}) {
        EXPECT_TRUE(iconColours(slot).contains(qRgb(77, 77, 77) & 0xffffff)) << slot;
        EXPECT_FALSE(iconColours(slot).contains(qRgb(33, 131, 247) & 0xffffff)) << slot;
    }
    // Slot 5 has no entry and draws nothing, selected or not.
    EXPECT_TRUE(iconColours(5).isEmpty());
    bar.setSelectedTab(5);
    const QImage afterwards = bar.snapshot().pixels();
    for (int slot = 0; slot < 6; ++slot)
        for (int x = slot * 100; x < slot * 100 + 100; x += 3)
            for (int y = 0; y < 60; y += 3)
                ASSERT_NE(afterwards.pixel(x, y) & 0xffffff, qRgb(33, 131, 247) & 0xffffff) << x << "," << y;
}
