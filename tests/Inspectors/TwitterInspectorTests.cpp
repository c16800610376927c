/*
 * Tests the Twitter inspector against a module subclass that counts data-manager restarts and
 * refreshes. Committing the account field rewrites the account and restarts the data manager, with
 * no refresh. Picking a colour in the shared popover writes only the well opened last and
 * refreshes once, with no restart.
 */
#include "Extensions/ColorButton.h"
#include "Inspectors/InspectorTwitterController.h"
#include "Modules/ModuleTwitter.h"
#include "Platform/ColorPopover.h"
#include "support/FieldTyping.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CountingTwitter : public ModuleTwitter {
public:
    int restarts = 0;
    int refreshes = 0;
    // Both hooks only count, so the tests see which one the inspector called.
    void restartDataManager() override { ++restarts; }
    void refresh() override { ++refreshes; }
};

TEST(TwitterInspector, DropsOneLeadingAtAndFetchesAgain)
{
    CountingTwitter module;
    module.setTwitterAccount("orvalis");
    module.setHeaderTextColor(Qt::black);
    module.setHeaderAccountTextColor(Qt::gray);
    InspectorTwitterController inspector;
    // A null item is accepted and leaves the inspector with no module.
    inspector.setItem(nullptr);
    EXPECT_EQ(inspector.module(), nullptr) << "no module: nothing changes";
    inspector.setItem(&module);
    EXPECT_EQ(inspector.accountField()->text(), "orvalis");

    // Only one leading @ is removed: "@@name" keeps one, and an @ elsewhere, as in "a@b", stays.
    const QList<QPair<QString, QString>> rows{{"@name", "name"}, {"name", "name"}, {"@@name", "@name"}, {"", ""}, {"a@b", "a@b"}};
    int restarts = 0;
    for (const auto& [typed, stored] : rows) {
        SCOPED_TRACE(typed.toStdString());
        typeAndReturn(inspector.accountField(), typed);
        EXPECT_EQ(module.twitterAccount(), stored);
        // Every commit restarts once, the empty one included.
        EXPECT_EQ(module.restarts, ++restarts);
    }
    EXPECT_EQ(module.refreshes, 0);
}

TEST(TwitterInspector, ColoursGoToTheWellOpenedLast)
{
    CountingTwitter module;
    module.setHeaderTextColor(Qt::black);
    module.setHeaderAccountTextColor(Qt::gray);
    InspectorTwitterController inspector;
    inspector.setItem(&module);
    ColorPopover* popover = ColorPopover::shared();

    QTest::mouseClick(inspector.textColorButton(), Qt::LeftButton);
    EXPECT_EQ(popover->color(), QColor(Qt::black));
    // The popover takes each well's colour as it opens: black, then gray.
    QTest::mouseClick(inspector.accountTextColorButton(), Qt::LeftButton);
    EXPECT_EQ(popover->color(), QColor(Qt::gray));
    popover->setColor(Qt::red);
    popover->hide();
    EXPECT_EQ(module.headerAccountTextColor(), QColor(Qt::red));
    EXPECT_EQ(module.headerTextColor(), QColor(Qt::black)) << "only the colour of the well opened last";
    // A colour change refreshes once and does not restart the data manager.
    EXPECT_EQ(module.refreshes, 1);
    EXPECT_EQ(module.restarts, 0);
}

} // namespace
