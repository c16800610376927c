/*
 * End-to-end tests of the iTunes inspector inside the main window. A module is selected through
 * the module list, and an artist is found in the inspector's search sheet against a store that
 * answers on loopback. The first test checks that the chosen artist reaches the module, fills its
 * preview with songs, and is still there after saving and reopening. The second destroys the main
 * window with the sheet open and checks that the same inspector controller and sheet serve the
 * next window.
 */
#include "InspectorRoadTest.h"
#include "Inspectors/InspectorITunesController.h"
#include "Modules/ModuleITunes.h"
#include "Modules/MyGenericITunes.h"
#include "support/OutsideServicesFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using Answer = LocalHttpServer::Answer;

// An iTunes module in the main window; the store answers on loopback: a
// search for "Band" finds artist 42, whose one album has three songs.
class LinkInspectorsRoadTest : public InspectorRoadTest {
protected:
    // Both the search and the lookup endpoint name the local server.
    LinkInspectorsRoadTest()
        : services({{"iTunes", QVariantMap{{"SearchEndpoint", store.url().toString()},
                                           {"LookupEndpoint", store.url().toString()}}}})
    {
        store.route("GET", "/search", [](const LocalHttpServer::Request& request) {
            QVariantList results;
            // Only "Band" finds anything: two tracks of one artist, which the sheet shows as a
            // single row.
            if (request.queryValue("term") == "Band")
                results = {QVariantMap{{"artistId", 42}, {"artistName", "Band"}, {"trackName", "One"}},
                           QVariantMap{{"artistId", 42}, {"artistName", "Band"}, {"trackName", "Two"}}};
            return Answer::json(QVariantMap{{"results", results}});
        });
        store.route("GET", "/lookup", [](const LocalHttpServer::Request& request) {
            // Looking up artist 42 gives album 101, and looking up 101 gives its three tracks. Any
            // other id gets a 404.
            if (request.queryValue("id") == "42")
                return Answer::json(QVariantMap{{"results", QVariantList{
                    QVariantMap{{"wrapperType", "artist"}, {"artistId", 42}},
                    QVariantMap{{"collectionId", 101}, {"collectionName", "First"}}}}});
            if (request.queryValue("id") == "101")
                return Answer::json(QVariantMap{{"results", QVariantList{
                    QVariantMap{{"collectionId", 101}, {"collectionName", "First"}},
                    QVariantMap{{"trackId", 1}, {"trackName", "First 1"}},
                    QVariantMap{{"trackId", 2}, {"trackName", "First 2"}},
                    QVariantMap{{"trackId", 3}, {"trackName", "First 3"}}}}});
            return Answer::text("unknown", 404);
        });
    }

    void SetUp() override
    {
        // The base SetUp runs first, then the template is written with a splash screen and the
        // iTunes module under "UUID-Music".
        InspectorRoadTest::SetUp();
        writeTemplateOf({module("ModuleSplashscreen", "UUID-SplashScreen", "Splash"),
                         module("ModuleITunes", "UUID-Music", "Music")});
    }

    // The module is looked up again on each call, so the checks after reopening read the module
    // the manager holds at that time.
    ModuleITunes* music() { return dynamic_cast<ModuleITunes*>(manager()->moduleWithUUID("UUID-Music").get()); }

    LocalHttpServer store;
    OutsideServicesFixture services;
};

TEST_F(LinkInspectorsRoadTest, AnArtistFoundInTheSearchShowsItsAlbumsAndIsKept)
{
    const QString place = savedProject("Records");
    select("UUID-Music");
    InspectorITunesController* inspector = panel().iTunesController();
    ASSERT_EQ(inspector->currentModule(), music());

    QTest::mouseClick(inspector->searchButtonView(), Qt::LeftButton);
    ASSERT_TRUE(inspector->searchWindow()->isVisible());
    EXPECT_EQ(inspector->searchWindow()->parentWidget(), window->window()) << "a sheet of the main window";
    inspector->searchField()->clear(); // the shared sheet keeps the last search
    QTest::keyClicks(inspector->searchField(), "Band");
    QTableWidget* table = inspector->searchTableView();
    // One row is expected because both tracks in the answer share artist 42.
    ASSERT_TRUE(waitUntil([&] { return table->rowCount() == 1; }));
    table->selectRow(0);
    QTest::mouseClick(inspector->okButton(), Qt::LeftButton);

    ModuleITunes* module = music();
    EXPECT_EQ(module->artistName(), "Band");
    EXPECT_EQ(module->iTunesID(), "42");
    // Three matches the tracks the /lookup route gives for album 101. The longer 10 s wait leaves
    // time for the requests that lead there.
    ASSERT_TRUE(waitUntil([&] { return music()->genericSound() && music()->genericSound()->numberOfSourceItems() == 3; },
                          10000))
        << "the preview lists the artist's songs";

    // Saving and reopening shows that the artist's name and id are kept in the project.
    saveAndWait();
    ASSERT_TRUE(openAndStart(place));
    EXPECT_EQ(music()->artistName(), "Band");
    EXPECT_EQ(music()->iTunesID(), "42");
}

// The inspector outlives the main window, and its search sheet with it: the
// next window shows the sheet again, and the search still works.
TEST_F(LinkInspectorsRoadTest, TheSearchSheetServesTheNextMainWindow)
{
    const QString place = savedProject("Records");
    select("UUID-Music");
    InspectorITunesController* inspector = panel().iTunesController();
    QTest::mouseClick(inspector->searchButtonView(), Qt::LeftButton);
    ASSERT_TRUE(inspector->searchWindow()->isVisible());

    // Destroying the main window with the sheet open leaves the sheet in place but hidden.
    window.reset(); // with the sheet open
    ASSERT_TRUE(inspector->searchWindow()) << "the sheet went down with the window";
    EXPECT_FALSE(inspector->searchWindow()->isVisible());
    // The new window gets its panels from the same script before the project is opened again.
    window = std::make_unique<MainWindowController>();
    window->setPanels(std::make_unique<ScriptedPanels>(script));
    window->showWindow();
    ASSERT_TRUE(openAndStart(place));
    select("UUID-Music");
    ASSERT_EQ(panel().iTunesController(), inspector);

    QTest::mouseClick(inspector->searchButtonView(), Qt::LeftButton);
    ASSERT_TRUE(inspector->searchWindow()->isVisible());
    // Reopened, the same sheet belongs to the new main window.
    EXPECT_EQ(inspector->searchWindow()->parentWidget(), window->window());
    inspector->searchField()->clear();
    QTest::keyClicks(inspector->searchField(), "Band");
    EXPECT_TRUE(waitUntil([&] { return inspector->searchTableView()->rowCount() == 1; }));
    // Closing the sheet leaves no search open at the end of the test.
    inspector->cancelSearch();
}

} // namespace
