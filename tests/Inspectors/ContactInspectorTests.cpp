/*
 * Unit-tests the contact inspector against an in-memory ModuleContactFull, with no project. It
 * covers adding each link kind from the popup, per-keystroke edits, map coordinates, deleting
 * rows, and moving rows through drag data the controller both writes and reads. A subclass counts
 * refresh calls, so the tests can tell edits that redraw the module from edits that only store
 * values. Link order and contents are always read straight from the module's links list.
 */
#include "Inspectors/ContactLinksTableView.h"
#include "Inspectors/InspectorContactCellButton.h"
#include "Inspectors/InspectorContactCellHeader.h"
#include "Inspectors/InspectorContactCellMap.h"
#include "Inspectors/InspectorContactController.h"
#include "Modules/ModuleContactFull.h"
#include "Platform/PropertyList.h"
#include "support/FieldTyping.h"
#include "support/Snapshot.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CountingContact : public ModuleContactFull {
public:
    int refreshes = 0;
    // Counting replaces the real refresh, so a test can compare the count before and after an
    // action.
    void refresh() override { ++refreshes; }
};

// Titles in order are enough to check additions, deletions and moves.
QStringList linkTitles(const ModuleContactFull& module)
{
    QStringList list;
    for (const QVariant& link : module.links())
        list << link.toMap().value("Title").toString();
    return list;
}

// The kind is chosen by its popup text before add is clicked. findText gives -1 for an unknown
// title, which clears the selection.
void addKind(InspectorContactController& inspector, const QString& title)
{
    inspector.linksPopup()->setCurrentIndex(inspector.linksPopup()->findText(title));
    QTest::mouseClick(inspector.addButton(), Qt::LeftButton);
}

TEST(ContactInspector, AddsEditsAndDeletesLinks)
{
    CountingContact module;
    InspectorContactController inspector;
    inspector.setItem(&module);
    EXPECT_TRUE(inspector.itemsViews().isEmpty());
    // Seven kinds, one for each row in the table below.
    ASSERT_EQ(inspector.linksPopup()->count(), 7);

    struct Row {
        const char* title;
        int type;
        QVariant data;
        QVariant imageName;
        double height;
    };
    // Each kind is checked for its stored Type, default Data and pictogram name, and for its row
    // height. Heights are 140 for the header, 80 for the map and 48 for each of the five button
    // kinds. Header and map store no Data or ImageName, so both read back as invalid QVariants.
    const Row rows[] = {
        {"Image Header", 99, {}, {}, 140},
        {"Map", 90, {}, {}, 80},
        {"Call us", 1, "+1 555 624 456", "PictoPhone", 48},
        {"Email", 2, "", "PictoMail", 48},
        {"Website", 3, "", "PictoWeb", 48},
        {"Twitter", 4, "", "PictoTwitter", 48},
        {"Facebook", 5, "", "PictoFacebook", 48},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        addKind(inspector, row.title);
        // The new link is last() because each addition appends.
        const QVariantMap link = module.links().last().toMap();
        EXPECT_EQ(link.value("Title"), row.title);
        EXPECT_EQ(link.value("Type").toInt(), row.type);
        EXPECT_EQ(link.value("Data"), row.data);
        EXPECT_EQ(link.value("ImageName"), row.imageName);
        EXPECT_EQ(inspector.itemsViews().last()->frame().height(), row.height);
    }
    // Seven additions give seven refreshes, one each.
    EXPECT_EQ(module.refreshes, 7);
    // Index 2 is the third kind added, the phone button.
    auto* call = dynamic_cast<InspectorContactCellButton*>(inspector.itemsViews()[2]);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->dataTextField()->text(), "+1 555 624 456");
    EXPECT_FALSE(call->image().isNull()) << "the phone pictogram";
    EXPECT_TRUE(dynamic_cast<InspectorContactCellMap*>(inspector.itemsViews()[1]));
    EXPECT_TRUE(dynamic_cast<InspectorContactCellHeader*>(inspector.itemsViews()[0]));
    saveSnapshot(inspector.view(), "inspector-contact.png");

    // A second "Email" is a link of its own; typing writes at each keystroke, redrawing nothing.
    addKind(inspector, "Email");
    // Index 3 is the first Email, added fourth. The new one sits at index 7, so the next two
    // checks show that typing reaches only the link of the field typed into.
    auto* first = dynamic_cast<InspectorContactCellButton*>(inspector.itemsViews()[3]);
    ASSERT_TRUE(first);
    const int refreshes = module.refreshes;
    QTest::keyClicks(first->dataTextField(), "hi@cafe.example");
    EXPECT_EQ(module.links()[3].toMap().value("Data"), "hi@cafe.example");
    EXPECT_EQ(module.links()[7].toMap().value("Data"), "");
    // The label already holds the kind's title, so typing "!" at its end gives "Email!".
    QTest::keyClicks(first->labelTextField(), "!");
    EXPECT_EQ(module.links()[3].toMap().value("Title"), "Email!");
    // The count is unchanged since it was read: keystrokes store values without redrawing.
    EXPECT_EQ(module.refreshes, refreshes);

    // The map row: "0.0" without coordinates; the picker's answer with six decimals.
    auto* map = dynamic_cast<InspectorContactCellMap*>(inspector.itemsViews()[1]);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->longitudeTextField()->text(), "0.0");
    EXPECT_EQ(map->latitudeTextField()->text(), "0.0");
    // The picker passes latitude first. Both values are stored as strings with six decimals, so
    // 48.8566 becomes "48.856600", and this path refreshes exactly once.
    map->searchMapDidSetLocation(48.8566, 2.3522);
    EXPECT_EQ(module.links()[1].toMap().value("Latitude"), "48.856600");
    EXPECT_EQ(module.links()[1].toMap().value("Longitude"), "2.352200");
    EXPECT_EQ(map->latitudeTextField()->text(), "48.856600");
    EXPECT_EQ(module.refreshes, refreshes + 1);
    // Text typed into the field is stored without parsing, so even a non-number is kept.
    typeAndReturn(map->longitudeTextField(), "east");
    EXPECT_EQ(module.links()[1].toMap().value("Longitude"), "east") << "stored as typed";

    // Delete takes the row's own index; the rows are rebuilt at once.
    QTest::mouseClick(inspector.itemsViews()[2]->findChild<QPushButton*>("DeleteLink"), Qt::LeftButton);
    // Pending deferred deletions run here so the old row views are gone before the rebuilt list is
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Eight links less the phone leaves seven, the rest keeping their former order.
    EXPECT_EQ(linkTitles(module), QStringList({"Image Header", "Map", "Email!", "Website", "Twitter", "Facebook", "Email"}));
    EXPECT_EQ(inspector.itemsViews().size(), 7);
    // Each rebuilt row reports its own position, which later deletes rely on to act on the right
    // link.
    for (int i = 0; i < inspector.itemsViews().size(); ++i)
        EXPECT_EQ(dynamic_cast<InspectorContactCellView*>(inspector.itemsViews()[i])->index(), i);
}

TEST(ContactInspector, DraggedRowsMoveAndForeignDropsAreIgnored)
{
    CountingContact module;
    InspectorContactController inspector;
    // A fresh three-link list for each case, each link titled by its starting position.
    auto links = [] {
        return QVariantList{QVariantMap{{"Title", "0"}, {"Type", 1}}, QVariantMap{{"Title", "1"}, {"Type", 2}},
                            QVariantMap{{"Title", "2"}, {"Type", 3}}};
    };
    struct Row {
        int from;
        int to;
        QStringList order;
    };
    // Targets count slots in the list before the move. 0 to 3 puts the first row after the last, 2
    // to 0 puts the last row first, and 1 to 1 leaves the order unchanged yet still counts as an
    // accepted drop with a refresh.
    const Row rows[] = {
        {0, 3, {"1", "2", "0"}},
        {2, 0, {"2", "0", "1"}},
        {1, 1, {"0", "1", "2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(row.from).arg(row.to).toStdString());
        module.links() = links();
        inspector.setItem(&module);
        const View* before = inspector.itemsViews()[0];
        const int refreshes = module.refreshes;
        QMimeData data;
        inspector.writeRows(inspector.tableView(), row.from, &data);
        // writeRows followed by acceptDrop on the same table is the round trip a drag inside the
        // table makes.
        EXPECT_TRUE(inspector.acceptDrop(inspector.tableView(), &data, row.to));
        EXPECT_EQ(linkTitles(module), row.order);
        EXPECT_NE(inspector.itemsViews()[0], before) << "the rows are rebuilt";
        EXPECT_EQ(module.refreshes, refreshes + 1);
    }

    module.links() = links();
    inspector.setItem(&module);
    const int refreshes = module.refreshes;
    QMimeData own;
    inspector.writeRows(inspector.tableView(), 0, &own);
    // What does not move a row of this table is refused, not taken and dropped.
    ContactLinksTableView elsewhere(&inspector);
    EXPECT_FALSE(inspector.acceptDrop(&elsewhere, &own, 2)) << "another table's rows";
    EXPECT_FALSE(inspector.acceptDrop(nullptr, &own, 2)) << "a drag from outside the application's tables";
    // With three links the highest target slot is 3, so 4 is refused.
    EXPECT_FALSE(inspector.acceptDrop(inspector.tableView(), &own, 4)) << "past the end";
    // Hand-built data whose StartingRow is past the last row, negative, or not a number; each one
    // is refused.
    for (const QVariant& starting : {QVariant(3), QVariant(-1), QVariant("x")}) {
        QMimeData data;
        data.setData(InspectorContactController::PasteboardType,
                     PropertyList::toXml(QVariantMap{{"StartingRow", starting}}));
        EXPECT_FALSE(inspector.acceptDrop(inspector.tableView(), &data, 0));
    }
    QMimeData empty;
    // Data with no entry of the pasteboard type is refused as well.
    EXPECT_FALSE(inspector.acceptDrop(inspector.tableView(), &empty, 0));
    EXPECT_EQ(linkTitles(module), QStringList({"0", "1", "2"}));
    // None of the refusals changed the order or caused a refresh.
    EXPECT_EQ(module.refreshes, refreshes);

    // Without a module on show there is nothing to move.
    inspector.setItem(nullptr);
    // own still names a valid row 0 of this table, so the refusal here comes only from there being
    // no module.
    EXPECT_FALSE(inspector.acceptDrop(inspector.tableView(), &own, 2));
    EXPECT_EQ(linkTitles(module), QStringList({"0", "1", "2"}));
}

} // namespace
