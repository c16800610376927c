/*
 * Tests for the full contact page module, built through the module factory inside an open project.
 * A helper creates the module from default identifier, UUID and title settings plus any overrides.
 * One test refreshes the page and checks the stacked link items, the map pin, the background mode
 * forced into the settings, and that a refresh rebuilds from the current links. The other checks
 * that links are stored as separate records and that the settings survive being used to create the
 * module again.
 */
#include "ScreenFixture.h"

#include "App/ModuleClasses.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasView.h"
#include "Canvas/iOSSimpleView.h"
#include "Lists/iOSLayoutTable.h"
#include "Modules/ModuleContactFull.h"
#include "Platform/MapAnnotation.h"
#include "Platform/TileMapView.h"
#include "Platform/View.h"
#include "Widgets/iOSButtonContact.h"
#include "Widgets/iOSImageView.h"
#include "Widgets/iOSMapView.h"
#include "support/IntegerValue.h"

namespace {

using ContactPage = OpenProject;

std::shared_ptr<ModuleContactFull> contact(const QVariantMap& extra = {})
{
    QVariantMap settings{{"identifier", "ModuleContactFull"}, {"UUID", "contact"}, {"Title", "Contact"}};
    // QVariantMap::insert of a map overwrites equal keys, so callers can replace the default UUID
    // or title as well as add keys.
    settings.insert(extra);
    // The factory's raw pointer is owned by the temporary shared_ptr; if the module is not a
    // ModuleContactFull the cast gives null, the object is freed, and the caller's ASSERT_TRUE
    // fails.
    return std::dynamic_pointer_cast<ModuleContactFull>(std::shared_ptr<OneModule>(createModule(settings)));
}

TEST_F(ContactPage, LinksMakeAColumnOfFullWidthItems)
{
    const QVariantList links{
        QVariantMap{{"Title", "Image Header"}, {"Type", integer(99)}},
        QVariantMap{{"Title", "Call us"}, {"Type", integer(1)}, {"ImageName", "PictoPhone"}, {"Data", "+33 1 23 45 67 89"}},
        QVariantMap{{"Title", "Map"}, {"Type", integer(90)}, {"Latitude", "48.856600"}, {"Longitude", "2.352200"}},
        QVariantMap{{"Title", "Fax"}, {"Type", integer(7)}, {"Data", "fax"}},
    };
    // The page says colour background; the contact page always shows its picture.
    auto module = contact({{"Links", links}, {"MainViewSettings", QVariantMap{{"ModeBackground", integer(0)}}}});
    ASSERT_TRUE(module);
    // The first page's UUID carries the suffix _1.
    EXPECT_EQ(module->pageAtIndex(0), "UUID-PageContactFull_1");
    // The item views under the layout are checked only after this refresh.
    module->refresh();

    auto* root = dynamic_cast<iOSSimpleView*>(project.viewWithUUID(module->pageAtIndex(0)));
    ASSERT_TRUE(root);
    // A ModeBackground of 0 was given, yet the root view reports 3, and the stored settings are
    // rewritten to match.
    EXPECT_EQ(root->modeBackground(), 3);
    EXPECT_EQ(root->imageMode(), 2);
    EXPECT_EQ(module->settings().value("MainViewSettings").toMap().value("ModeBackground"), QVariant(integer(3)));

    auto* layout = dynamic_cast<iOSLayoutTable*>(root->viewWithIdentifier("Layout"));
    ASSERT_TRUE(layout);
    // Only direct children count, so subviews inside an item do not add to the four.
    const QList<QWidget*> items = layout->view()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    struct Row {
        QRect frame;
        int mask;
    };
    // Each item starts 16 below the end of the one before, from a top of 8: 8+140+16 = 164,
    // 164+50+16 = 230, 230+140+16 = 386. A mask of -1 skips the autoresizing check for that row.
    const Row rows[] = {{{0, 8, 320, 140}, 11}, {{0, 164, 320, 50}, -1}, {{0, 230, 320, 140}, 15}, {{0, 386, 320, 50}, -1}};
    ASSERT_EQ(items.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* view = dynamic_cast<View*>(items[i]);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->frame().toRect(), rows[i].frame);
        if (rows[i].mask >= 0)
            EXPECT_EQ(view->autoresizingMask(), rows[i].mask);
    }

    // The map pins the record's place, given as texts, read as floats.
    const QList<TileMapView*> maps = layout->view()->findChildren<TileMapView*>();
    ASSERT_EQ(maps.size(), 1);
    ASSERT_EQ(maps[0]->annotations().size(), 1);
    // The strings "48.856600" and "2.352200" must come back as exactly these float values.
    EXPECT_EQ(maps[0]->annotations()[0]->coordinate(), (MapCoordinate{48.856600f, 2.352200f}));
    // The pin gets no title, even though the link's Title is "Map".
    EXPECT_EQ(maps[0]->annotations()[0]->title(), "");

    // Each refresh starts again from the current links.
    module->links().removeFirst();
    module->refresh();
    EXPECT_EQ(layout->view()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 3);

    // The pixels are taken on every run; they are written out only when ORVALIS_SNAPSHOT_DIR names
    // a folder.
    const QImage shot = project.basicViews().last()->canvas()->view()->snapshot().pixels();
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        shot.save(QString::fromLocal8Bit(dir) + "/contact-page.png");
}

TEST_F(ContactPage, LinksAreWrittenBackAndAddedAsSeparateRecords)
{
    auto module = contact();
    // A new module writes an empty Links list, not an absent key.
    EXPECT_EQ(module->settings().value("Links"), QVariant(QVariantList()));
    const QVariantMap call{{"Title", "Call us"}, {"Type", integer(1)}, {"ImageName", "PictoPhone"}, {"Data", "1"}};
    module->addLink(call);
    module->addLink(call);
    // Editing the first record must leave the second equal to the original, so each added link is
    // its own copy.
    module->links()[0] = QVariantMap{{"Title", "Edited"}};
    ASSERT_EQ(module->links().size(), 2);
    EXPECT_EQ(module->links()[1].toMap(), call);

    // The saved settings go in as overrides, and the settings read back must equal them exactly.
    auto reopened = contact(module->settings());
    EXPECT_EQ(reopened->settings(), module->settings());
}

}
