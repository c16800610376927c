/*
 * Drives the contact inspector inside a saved project the way a user would. The fixture writes a
 * template with a splash module and a contact module holding one link, and each test selects that
 * contact and works its inspector's controls. One test adds a link, retypes its data, drags it to
 * the top, and checks that order and text survive a save and reopen. The other checks that each
 * kind of link edit marks the project unsaved at once.
 */
#include "InspectorRoadTest.h"
#include "Inspectors/InspectorContactCellButton.h"
#include "Inspectors/InspectorContactController.h"
#include "Modules/ModuleContactFull.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

class ContactInspectorRoadTest : public InspectorRoadTest {
protected:
    void SetUp() override
    {
        InspectorRoadTest::SetUp();
        QVariantMap contact = module("ModuleContactFull", "UUID-Contact", "Contact");
        // The contact starts with one link, so an added link lands at row 1 and dragging it to row
        // 0 puts it first.
        contact["Links"] = QVariantList{
            QVariantMap{{"Title", "Email"}, {"Type", qint64(2)}, {"Data", "hi@cafe.example"}, {"ImageName", "PictoMail"}}};
        writeTemplateOf({module("ModuleSplashscreen", "UUID-SplashScreen", "Splash"), contact});
    }
    ModuleContactFull* contact()
    {
        // The module is looked up by UUID on every call instead of being cached, so after the
        // reopen it reads what the manager holds then. dynamic_cast gives null if that module is
        // not a ModuleContactFull.
        return dynamic_cast<ModuleContactFull*>(manager()->moduleWithUUID("UUID-Contact").get());
    }
    static QStringList titles(const ModuleContactFull* module)
    {
        // Each link becomes "Title=Data", so one list comparison checks order, labels and contents
        // together.
        QStringList list;
        for (const QVariant& link : module->links())
            list << link.toMap().value("Title").toString() + "=" + link.toMap().value("Data").toString();
        return list;
    }
};

TEST_F(ContactInspectorRoadTest, ACallButtonAddedTypedAndMovedToTheTopIsKept)
{
    // The returned place is kept for reopening the project after the save.
    const QString place = savedProject("Cafe");
    select("UUID-Contact");
    InspectorContactController* inspector = panel().contactController();
    ASSERT_EQ(inspector->module(), contact());

    // The popup selection decides which kind the add button creates.
    inspector->linksPopup()->setCurrentIndex(inspector->linksPopup()->findText("Call us"));
    QTest::mouseClick(inspector->addButton(), Qt::LeftButton);
    // There are two views: the link from SetUp and the added one.
    ASSERT_EQ(inspector->itemsViews().size(), 2);
    auto* call = dynamic_cast<InspectorContactCellButton*>(inspector->itemsViews()[1]);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->dataTextField()->text(), "+1 555 624 456");

    // Select-all then Backspace empties the field before typing, so it ends up holding only the
    // new number.
    call->dataTextField()->selectAll();
    QTest::keyClick(call->dataTextField(), Qt::Key_Backspace);
    QTest::keyClicks(call->dataTextField(), "+33 1 23 45 67 89");
    QMimeData drag;
    // writeRows packs row 1 into the drag data, and acceptDrop at index 0 moves it above the
    // existing link. This is the same path a drag inside the table takes.
    inspector->writeRows(inspector->tableView(), 1, &drag);
    inspector->acceptDrop(inspector->tableView(), &drag, 0);
    EXPECT_EQ(titles(contact()), QStringList({"Call us=+33 1 23 45 67 89", "Email=hi@cafe.example"}));

    saveAndWait();
    ASSERT_TRUE(openAndStart(place));
    // The same list after reopening shows that the typed data and the new order went into the
    // saved project.
    EXPECT_EQ(titles(contact()), QStringList({"Call us=+33 1 23 45 67 89", "Email=hi@cafe.example"}));
}

TEST_F(ContactInspectorRoadTest, EveryLinkEditMarksTheProjectUnsavedAtOnce)
{
    savedProject("Cafe");
    select("UUID-Contact");
    InspectorContactController* inspector = panel().contactController();
    // QList::value gives nullptr for a missing row instead of reading past the end.
    auto button = [&](int row) { return dynamic_cast<InspectorContactCellButton*>(inspector->itemsViews().value(row)); };
    struct Step {
        const char* what;
        std::function<void()> edit;
    };
    // The steps share state and run in order. Add appends a Website link after the existing one,
    // and the title edit types onto row 0, giving "Email us". The drag moves the Website row to
    // the top, and the delete removes that moved row, so only the retitled link is left.
    const Step steps[] = {
        {"a link added", [&] { QTest::mouseClick(inspector->addButton(), Qt::LeftButton); }},
        {"a title typed, then Return",
         [&] {
             QTest::keyClicks(button(0)->labelTextField(), " us");
             QTest::keyClick(button(0)->labelTextField(), Qt::Key_Return);
         }},
        {"a row dragged",
         [&] {
             QMimeData drag;
             inspector->writeRows(inspector->tableView(), 1, &drag);
             inspector->acceptDrop(inspector->tableView(), &drag, 0);
         }},
        {"a link deleted", [&] { QTest::mouseClick(button(0)->deleteButton(), Qt::LeftButton); }},
    };
    // This is set once before the loop, so the add step creates a Website link.
    inspector->linksPopup()->setCurrentIndex(inspector->linksPopup()->findText("Website"));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        bool saved = false;
        // Saving before each step clears the mark, so the check after the step sees only what that
        // one edit did. The callback's first argument reports whether the save succeeded.
        window->save([&](bool ok, bool) { saved = ok; });
        ASSERT_TRUE(saved);
        ASSERT_FALSE(marked());
        step.edit();
        // The check runs straight after the edit with no event loop in between, so the edit itself
        // has to set the mark.
        EXPECT_TRUE(marked());
    }
    EXPECT_EQ(titles(contact()), QStringList({"Email us=hi@cafe.example"}));
}

} // namespace
