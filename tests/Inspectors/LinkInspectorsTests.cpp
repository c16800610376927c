/*
 * Unit tests of two link inspectors. For Quick Links they cover the switch and the address field
 * in each row, dragging rows to reorder them, and how a cell places its controls and paints
 * itself. For iTunes they cover the search sheet against a local server, what OK and Cancel do,
 * which answer wins when searches overlap, how a failure is reported, and how answers are cleaned
 * by artist. Subclasses of the modules replace the data manager's restart or start with a counter,
 * so a test can see when the module would reload without any real loading.
 */
#include "Inspectors/InspectorITunesController.h"
#include "Inspectors/InspectorQuickLinksController.h"
#include "Inspectors/QuickLinksCell.h"
#include "Inspectors/QuickLinksCellManager.h"
#include "Inspectors/QuickLinksTableView.h"
#include "Modules/ModuleITunes.h"
#include "Modules/ModuleQuickLinks.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/PropertyList.h"
#include "support/FieldTyping.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"
#include "support/Snapshot.h"
#include "support/TestEventLoop.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Answer = LocalHttpServer::Answer;

// Counts reloads rather than performing them, so a test can count how often an edit in the
// inspector makes the module reload.
class CountingQuickLinks : public ModuleQuickLinks {
public:
    int restarts = 0;
    void restartDataManager() override { ++restarts; }
};

// The same for iTunes: a start is counted, not performed, showing which inspector edits trigger a
// fetch.
class CountingITunes : public ModuleITunes {
public:
    int starts = 0;
    void startDataManager() override { ++starts; }
};

// Builds one entry with the keys the module stores: Title, Image, Link and Active.
QVariantMap link(const QString& title, const QString& address, bool active = true)
{
    return {{"Title", title}, {"Image", "QuickLinksWeb.png"}, {"Link", address}, {"Active", active}};
}

// Reads the titles in entry order, which is how the drag test checks the order after a move.
QStringList quickLinkTitles(ModuleQuickLinks& module)
{
    QStringList list;
    for (const QVariant& entry : module.quickLinks())
        list << entry.toMap().value("Title").toString();
    return list;
}

TEST(QuickLinksInspector, SwitchesAndLinksGoIntoTheModuleEntries)
{
    CountingQuickLinks module;
    // The second link starts inactive, so two of the three entries are active.
    module.quickLinks() = {link("Mail", "a@example.com"), link("Internet", "www.example.com", false),
                           link("Facebook", "www.facebook.com")};
    InspectorQuickLinksController inspector;
    inspector.setItem(&module);
    ASSERT_EQ(inspector.itemsManager().size(), 3);
    QuickLinksCellManager* mail = inspector.itemsManager()[0];
    EXPECT_TRUE(mail->view()->isChecked());
    EXPECT_FALSE(inspector.itemsManager()[1]->view()->isChecked());
    EXPECT_TRUE(inspector.itemsManager()[1]->textFieldView()->isEnabled()) << "enabled until its box is clicked";
    // Each row is 72 high, so three links make the view 216 high.
    EXPECT_EQ(inspector.view()->height(), 3 * 72);
    saveSnapshot(inspector.view(), "inspector-quick-links.png");

    QTest::mouseClick(mail->view(), Qt::LeftButton);
    EXPECT_FALSE(mail->textFieldView()->isEnabled());
    EXPECT_EQ(module.quickLinkAtIndex(0).value("Active"), false);
    // Mail and Internet are now both inactive, so only Facebook is left as a source item.
    EXPECT_EQ(module.numberOfSourceItems(), 1) << "the page's list loses the service";
    EXPECT_EQ(module.restarts, 1);

    // An empty address is stored as an empty Link, not removed, and it counts as a second reload.
    typeAndReturn(inspector.itemsManager()[2]->textFieldView(), "");
    ASSERT_TRUE(module.quickLinkAtIndex(2).contains("Link"));
    EXPECT_EQ(module.quickLinkAtIndex(2).value("Link"), "");
    EXPECT_EQ(module.quickLinkAtIndex(0).value("Active"), false) << "another row's change stays";
    EXPECT_EQ(module.restarts, 2);

    // Shown again: every field enabled, whatever the switch.
    inspector.setItem(&module);
    for (QuickLinksCellManager* manager : inspector.itemsManager())
        EXPECT_TRUE(manager->textFieldView()->isEnabled());
    EXPECT_FALSE(inspector.itemsManager()[0]->view()->isChecked());

    // A module of fewer services leaves no control of the former rows.
    CountingQuickLinks other;
    other.quickLinks() = {link("Twitter", "www.twitter.com")};
    inspector.setItem(&other);
    // Controls of the earlier rows are gone from the table, not just hidden.
    EXPECT_EQ(inspector.tableView()->findChildren<QCheckBox*>().size(), 1);
    EXPECT_EQ(inspector.tableView()->findChildren<QLineEdit*>().size(), 1);
    EXPECT_EQ(inspector.view()->height(), 72);
}

TEST(QuickLinksInspector, DraggedRowsMoveWithTheirControls)
{
    CountingQuickLinks module;
    InspectorQuickLinksController inspector;
    // writeRows packs the dragged row into the mime data, and acceptDrop drops it before row to.
    auto drag = [&](int from, int to) {
        QMimeData data;
        EXPECT_TRUE(inspector.writeRows(inspector.tableView(), from, &data));
        return inspector.acceptDrop(inspector.tableView(), &data, to);
    };
    struct Row {
        int from;
        int to;
        QStringList order;
    };
    // Moving down lands one place earlier, since removing the row shifts the rest up: 0 to 2 gives
    // B A C D, and 1 to 4 sends B to the end. 3 to 0 puts D first, and 2 to 2 changes nothing.
    const Row rows[] = {
        {0, 2, {"B", "A", "C", "D"}},
        {3, 0, {"D", "A", "B", "C"}},
        {1, 4, {"A", "C", "D", "B"}},
        {2, 2, {"A", "B", "C", "D"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(row.from).arg(row.to).toStdString());
        // The links are reset for each row because the previous drag reordered them.
        module.quickLinks() = {link("A", "a"), link("B", "b"), link("C", "c"), link("D", "d")};
        inspector.setItem(&module);
        QuickLinksCellManager* moved = inspector.itemsManager()[row.from];
        EXPECT_TRUE(drag(row.from, row.to));
        EXPECT_EQ(quickLinkTitles(module), row.order);
        // 'A' + from is the letter the moved row had, so at is where it now stands.
        const int at = int(row.order.indexOf(QString(QChar('A' + row.from))));
        EXPECT_EQ(inspector.itemsManager()[at], moved) << "the row keeps its controls";
        EXPECT_EQ(inspector.tableView()->findChildren<QLineEdit*>()[0]->parent(), inspector.tableView());
    }

    // What is not a drag of this table's rows moves nothing, and is still taken.
    module.quickLinks() = {link("A", "a"), link("B", "b")};
    inspector.setItem(&module);
    const int restarts = module.restarts;
    QMimeData foreign;
    // The payload is well formed, but it is dropped on another table, so nothing moves.
    foreign.setData(InspectorQuickLinksController::PasteboardType, PropertyList::toXml(QVariantMap{{"StartingRow", 0}}));
    QuickLinksTableView elsewhere(&inspector);
    EXPECT_TRUE(inspector.acceptDrop(&elsewhere, &foreign, 1));
    EXPECT_FALSE(inspector.writeRows(&elsewhere, 0, &foreign));
    // A start row past the end, a negative one and one that is not a number are each taken but
    // move nothing.
    for (const QVariant& starting : {QVariant(5), QVariant(-1), QVariant("x")}) {
        QMimeData data;
        data.setData(InspectorQuickLinksController::PasteboardType,
                     PropertyList::toXml(QVariantMap{{"StartingRow", starting}}));
        EXPECT_TRUE(inspector.acceptDrop(inspector.tableView(), &data, 0));
    }
    QMimeData outOfRange;
    // Row 0 is written properly, but the target 3 lies past the two rows.
    inspector.writeRows(inspector.tableView(), 0, &outOfRange);
    EXPECT_TRUE(inspector.acceptDrop(inspector.tableView(), &outOfRange, 3));
    QMimeData empty;
    EXPECT_TRUE(inspector.acceptDrop(inspector.tableView(), &empty, 0));
    EXPECT_EQ(quickLinkTitles(module), QStringList({"A", "B"}));
    // None of these drops reloads the module.
    EXPECT_EQ(module.restarts, restarts);
}

TEST(QuickLinksCell, PlacesTheControlsAndPaintsTheRow)
{
    QuickLinksCellManager manager;
    QWidget table;
    // 288 is four rows of 72, and the cell is placed as the third, from y 144.
    table.resize(340, 288);
    QuickLinksCell cell;
    cell.setManager(&manager);
    cell.setServiceName("Mail");
    const QRectF third(0, 144, 340, 72);
    cell.placeControls(third, &table);
    EXPECT_EQ(manager.view()->parentWidget(), &table);
    // The middle of the third row is 144 + 36 = 180.
    EXPECT_EQ(manager.view()->y() + manager.view()->height() / 2.0, 180) << "the box is centred on the row";
    EXPECT_EQ(manager.view()->x(), 8);
    EXPECT_EQ(manager.textFieldView()->geometry().topLeft(), QPoint(72, 176));
    // The service name starts 8 below the row's top, at 144 + 8 = 152, in line with the text field
    // at x 72.
    EXPECT_EQ(QuickLinksCell::serviceNameOrigin(third), QPointF(72, 152));
    EXPECT_TRUE(manager.display());
    EXPECT_EQ(manager.description(), "display is 1 and active is 0");

    // The gradient runs from the top; a highlighted row is darker, its name white.
    struct Row {
        bool highlighted;
        int top;
        int bottom;
        QColor text;
    };
    const Row rows[] = {{false, 240, 225, QColor(50, 50, 50)}, {true, 200, 175, Qt::white}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.highlighted);
        QImage image(340, 72, QImage::Format_RGB32);
        // Forty full blocks surely cover the pixel at (80, 16), so it reads the pen's colour and
        // not the background.
        cell.setServiceName(QString(40, QChar(0x2588))); // full blocks: text pixels are the pen's colour
        cell.setSlider(false);
        QPainter painter(&image);
        cell.drawWithFrame(painter, QRectF(0, 0, 340, 72), row.highlighted);
        painter.end();
        // An unhighlighted row goes from grey 240 at the top to 225 at the bottom, and a
        // highlighted one from 200 to 175, each within 2.
        EXPECT_NEAR(qGray(image.pixel(4, 0)), row.top, 2);
        EXPECT_NEAR(qGray(image.pixel(4, 71)), row.bottom, 2);
        EXPECT_EQ(image.pixelColor(80, 16), row.text);
        EXPECT_NEAR(qGray(image.pixel(330, 36)), qGray(image.pixel(4, 36)), 1) << "no handle without the slider";
    }

    // With no image the frame is empty.
    EXPECT_EQ(cell.imageFrameForCellFrame(QRectF(0, 0, 300, 72)), QRectF());
    cell.setImage(Image(QImage(20, 20, QImage::Format_ARGB32)));
    // (72 - 20) / 2 = 26 gives the image's top.
    EXPECT_EQ(cell.imageFrameForCellFrame(QRectF(0, 0, 300, 72)), QRectF(3, 26, 20, 20));
    // For a 71 high row, (71 - 20) / 2 = 25.5, which comes out as 26.
    EXPECT_EQ(cell.imageFrameForCellFrame(QRectF(0, 0, 300, 71)), QRectF(3, 26, 20, 20)) << "rounded up";
    EXPECT_FALSE(cell.imageSlider().isNull()) << "the drag handle picture is a resource";
}

// The iTunes search answering on loopback: "two words" finds ten tracks of two
// artists, "none" nothing, "slow" after a while, "down" fails.
class ITunesInspectorTest : public ::testing::Test {
protected:
    // Only the search endpoint is set, pointing at the local server.
    ITunesInspectorTest()
        : services({{"iTunes", QVariantMap{{"SearchEndpoint", server.url().toString()}}}})
    {
        server.route("GET", "/search", [](const LocalHttpServer::Request& request) {
            const QString term = request.queryValue("term");
            if (term == "two words") {
                QVariantList tracks;
                for (int n = 0; n < 10; ++n) {
                    // Tracks 3, 6, 7, 8 and 9 belong to Duo (909) and the other five to Band (42).
                    const bool second = n == 3 || n >= 6;
                    tracks.append(QVariantMap{{"trackName", QStringLiteral("Song %1").arg(n)},
                                              {"artistId", second ? 909 : 42},
                                              {"artistName", second ? "Duo" : "Band"}});
                }
                // After the inserts, the list holds one entry whose id is the string "7" and one
                // with no id at all. The sheet keeps "No id" but drops "Wrong type", leaving three
                // rows.
                tracks.insert(5, QVariantMap{{"artistId", "7"}, {"artistName", "Wrong type"}});
                tracks.insert(6, QVariantMap{{"artistName", "No id"}});
                return Answer::json(QVariantMap{{"resultCount", tracks.size()}, {"results", tracks}});
            }
            if (term == "slow") {
                Answer answer = Answer::json(QVariantMap{{"results", QVariantList{QVariantMap{{"artistId", 1}, {"artistName", "Late"}}}}});
                // The 400 ms delay lets a later search be answered before this one.
                answer.delayMs = 400;
                return answer;
            }
            if (term == "down")
                return Answer::text("down", 503);
            return Answer::json(QVariantMap{{"results", QVariantList{}}});
        });
    }

    // Each row reads as name, space, id, so an entry with no id ends in a space.
    QStringList listed() const
    {
        QStringList rows;
        QTableWidget* table = inspector.searchTableView();
        for (int row = 0; row < table->rowCount(); ++row)
            rows << table->item(row, 0)->text() + " " + table->item(row, 1)->text();
        return rows;
    }
    // This waits only until the newest request the server received carries the term. It does not
    // show that the sheet has shown the answer.
    bool lastSearchAnswered(const QString& term)
    {
        return waitUntil([&] {
            const QList<LocalHttpServer::Request> requests = server.requests();
            return !requests.isEmpty() && requests.last().queryValue("term") == term;
        });
    }

    LocalHttpServer server;
    OutsideServicesFixture services;
    InspectorITunesController inspector;
};

TEST_F(ITunesInspectorTest, TheSearchListsOneRowAnArtistAndOKTakesIt)
{
    CountingITunes module;
    module.setArtistName("Old");
    module.setITunesID("1");
    // Setting the module fills both fields from it.
    inspector.setModule(&module);
    EXPECT_EQ(inspector.artistNameField()->text(), "Old");
    EXPECT_EQ(inspector.iTunesIDField()->text(), "1");

    inspector.searchButton();
    ASSERT_TRUE(inspector.searchWindow()->isVisible());
    QTest::keyClicks(inspector.searchField(), "two words");
    // Typing the term starts the search, and the wait is for the three rows of cleaned artists.
    ASSERT_TRUE(waitUntil([&] { return inspector.searchTableView()->rowCount() == 3; }));
    // The space in the term goes out as %20.
    EXPECT_TRUE(server.requests().last().rawQuery.contains("term=two%20words")) << server.requests().last().rawQuery.constData();
    EXPECT_EQ(listed(), QStringList({"Band 42", "Duo 909", "No id "}));
    saveSnapshot(inspector.searchWindow(), "itunes-search-sheet.png");

    // OK without a chosen row takes nothing.
    EXPECT_FALSE(inspector.okButton()->isEnabled());
    // Called directly with no row chosen, OK leaves the sheet open and starts nothing.
    inspector.OKSearch();
    EXPECT_TRUE(inspector.searchWindow()->isVisible());
    EXPECT_EQ(module.starts, 0);

    // Cancel keeps the module; reopening shows the term and the list.
    inspector.searchTableView()->selectRow(1);
    QTest::mouseClick(inspector.searchWindow()->findChild<QPushButton*>("Cancel"), Qt::LeftButton);
    EXPECT_FALSE(inspector.searchWindow()->isVisible());
    EXPECT_EQ(module.artistName(), "Old");
    EXPECT_EQ(module.starts, 0);
    inspector.searchButton();
    EXPECT_EQ(inspector.searchField()->text(), "two words");
    EXPECT_EQ(listed().size(), 3);

    // Row 1 is Duo 909, so the module takes that name and id, and fetches once.
    inspector.searchTableView()->selectRow(1);
    ASSERT_TRUE(inspector.okButton()->isEnabled());
    QTest::mouseClick(inspector.okButton(), Qt::LeftButton);
    EXPECT_FALSE(inspector.searchWindow()->isVisible());
    EXPECT_EQ(module.artistName(), "Duo");
    EXPECT_EQ(module.iTunesID(), "909");
    EXPECT_EQ(inspector.iTunesIDField()->text(), "909");
    EXPECT_EQ(module.starts, 1);

    // By hand: the name is only shown, a new id is fetched.
    typeAndReturn(inspector.artistNameField(), "Duo (live)");
    EXPECT_EQ(module.artistName(), "Duo (live)");
    EXPECT_EQ(module.starts, 1);
    typeAndReturn(inspector.iTunesIDField(), "77");
    EXPECT_EQ(module.iTunesID(), "77");
    EXPECT_EQ(module.starts, 2);
}

TEST_F(ITunesInspectorTest, TermsStayWholeAndOnlyTheLatestAnswerCounts)
{
    inspector.searchButton();
    // "&", "=" and "+" stay inside the one term value.
    inspector.searchField()->setText("AC&DC=1+2");
    ASSERT_TRUE(lastSearchAnswered("AC&DC=1+2"));
    // &, = and + stay inside the value, so the query has a single item.
    EXPECT_EQ(server.requests().last().query.size(), 1);

    inspector.searchField()->setText("two words");
    ASSERT_TRUE(waitUntil([&] { return listed().size() == 3; }));
    // An empty answer empties the list.
    inspector.searchField()->setText("");
    ASSERT_TRUE(waitUntil([&] { return listed().isEmpty(); }));
    EXPECT_EQ(server.requests().last().queryValue("term"), "");

    // The slow answer to an older term never replaces the newer one's.
    inspector.searchField()->setText("slow");
    inspector.searchField()->setText("two words");
    ASSERT_TRUE(waitUntil([&] { return listed().size() == 3; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(listed().size(), 3);

    // A failure keeps the rows and is logged without the term.
    LogCapture log;
    inspector.searchField()->setText("down");
    // A 503 is logged, and the rows from the last good answer stay.
    ASSERT_TRUE(waitUntil([&] { return log.contains("iTunes search failed"); }));
    EXPECT_EQ(listed().size(), 3);
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains("term=")) << line.toStdString();
    // ... and said under the field, in the sheet.
    EXPECT_FALSE(inspector.searchStatusLabel()->isHidden());
    // The label must start with the localized failure text for status 503, minus its last
    // character.
    EXPECT_TRUE(inspector.searchStatusLabel()->text().startsWith(
        Localized("INSPECTOR_ITUNES_SEARCH_FAILED").arg(Localized("HTTPErrorStatus").arg(503)).chopped(1)))
        << inspector.searchStatusLabel()->text().toStdString();
    // The next good answer hides the label again.
    inspector.searchField()->setText("two words");
    ASSERT_TRUE(waitUntil([&] { return inspector.searchStatusLabel()->isHidden(); })) << "an answer clears it";
}

TEST(ITunesInspector, AnswersAreCleanedByArtist)
{
    // Only entries that are maps with a whole-number id, or with no id, and a text name are kept.
    // Here 5.0 counts as the same artist as 5 and is dropped, while both entries with no id stay.
    const QVariantList results{
        QVariantMap{{"artistId", 5}, {"artistName", "A"}},
        QVariantMap{{"artistId", 5.0}, {"artistName", "A again"}},
        QVariantMap{{"artistName", "no id"}},
        QVariantMap{{"artistName", "no id either"}},
        QVariantMap{{"artistId", QVariantList{}}, {"artistName", "list id"}},
        QVariantMap{{"artistId", 6}, {"artistName", 3}},
        QString("not an entry"),
        QVariantMap{{"artistId", qint64(1234567890123)}, {"artistName", "B"}},
    };
    const QVariantList kept = InspectorITunesController::sortAndClean(results);
    QStringList names;
    for (const QVariant& entry : kept)
        names << entry.toMap().value("artistName").toString();
    // The kept entries come out in the order they were given.
    EXPECT_EQ(names, QStringList({"A", "no id", "no id either", "B"}));
    // A large id prints in full, and 909.0 prints with no fraction.
    EXPECT_EQ(InspectorITunesController::idText(qint64(1234567890123)), "1234567890123");
    EXPECT_EQ(InspectorITunesController::idText(909.0), "909");
}

} // namespace
