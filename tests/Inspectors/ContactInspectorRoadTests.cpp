#include "InspectorRoadTest.h"
#include "Inspectors/InspectorContactCellButton.h"
#include "Inspectors/InspectorContactController.h"
#include "Modules/ModuleContactFull.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {

class ContactInspectorRoadTest : public InspectorRoadTest {
protected:
    void SetUp() override
    {
        InspectorRoadTest::SetUp();
        QVariantMap contact = module("ModuleContactFull", "UUID-Contact", "Contact");
        contact["Links"] = QVariantList{
            QVariantMap{{"Title", "Email"}, {"Type", qint64(2)}, {"Data", "hi@cafe.example"}, {"ImageName", "PictoMail"}}};
        writeTemplateOf({module("ModuleSplashscreen", "UUID-SplashScreen", "Splash"), contact});
    }
    ModuleContactFull* contact()
    {
        return dynamic_cast<ModuleContactFull*>(manager()->moduleWithUUID("UUID-Contact").get());
    }
    static QStringList titles(const ModuleContactFull* module)
    {
        QStringList list;
        for (const QVariant& link : module->links())
            list << link.toMap().value("Title").toString() + "=" + link.toMap().value("Data").toString();
        return list;
    }
};

TEST_F(ContactInspectorRoadTest, ACallButtonAddedTypedAndMovedToTheTopIsKept)
{
    const QString place = savedProject("Cafe");
    select("UUID-Contact");
    InspectorContactController* inspector = panel().contactController();
    ASSERT_EQ(inspector->module(), contact());

    inspector->linksPopup()->setCurrentIndex(inspector->linksPopup()->findText("Call us"));
    QTest::mouseClick(inspector->addButton(), Qt::LeftButton);
    ASSERT_EQ(inspector->itemsViews().size(), 2);
    auto* call = dynamic_cast<InspectorContactCellButton*>(inspector->itemsViews()[1]);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->dataTextField()->text(), "+1 555 624 456");

    call->dataTextField()->selectAll();
    QTest::keyClick(call->dataTextField(), Qt::Key_Backspace);
    QTest::keyClicks(call->dataTextField(), "+33 1 23 45 67 89");
    QMimeData drag;
    inspector->writeRows(inspector->tableView(), 1, &drag);
    inspector->acceptDrop(inspector->tableView(), &drag, 0);
    EXPECT_EQ(titles(contact()), QStringList({"Call us=+33 1 23 45 67 89", "Email=hi@cafe.example"}));

    window->save();
    ASSERT_TRUE(openAndStart(place));
    EXPECT_EQ(titles(contact()), QStringList({"Call us=+33 1 23 45 67 89", "Email=hi@cafe.example"}));
}

} // namespace
