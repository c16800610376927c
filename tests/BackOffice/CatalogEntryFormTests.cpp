#include "BackOffice/CatalogEntryController.h"
#include "BackOffice/CatalogEntryGenericController.h"
#include "BackOffice/PriceField.h"

#include "App/OneProject.h"
#include "Canvas/CanvasProject.h"
#include "Extensions/DataExtensions.h"
#include "Feeds/DataManagerKeys.h"
#include "Platform/FlatRTFD.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"
#include "support/Snapshot.h"
#include "support/WriteFile.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

QVariantMap field(const QString& type, const QString& key, const QString& name = "Label")
{
    QVariantMap field{{"Type", type}, {"Key", key}};
    if (!name.isEmpty())
        field.insert("Name", name);
    return field;
}

QVariantMap menuField(const QString& key)
{
    QVariantMap menu = field("Menu", key);
    menu.insert("MenuItems", QVariantList{QVariantMap{{"Title", "Easy"}, {"Tag", qint64(7)}},
                                          QVariantMap{{"Title", "Hard"}, {"Tag", qint64(9)}}});
    return menu;
}

// A form over field descriptions of the test's own, in a project with a folder.
class CatalogForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        project.setSavePath(dir.filePath("Trip"));
        QDir().mkpath(project.projectPath()); // the bundle, as New makes it
        CanvasProject::setProject(&project);
        table->setUUID("Table-F");
        form->setTable(table);
    }
    void TearDown() override
    {
        ResourceLocator::shared().setResourcesPath(QString());
        reloadLocalizedStrings();
        form->setTableName(QString());
        form->buildView();
        CanvasProject::setProject(nullptr);
    }
    // Builds the form from a description holding these fields.
    void build(const QVariantList& fields)
    {
        const QString resources = dir.filePath("Resources");
        QDir().mkpath(resources + "/Fields");
        QDir().mkpath(resources + "/Strings");
        for (const QFileInfo& strings : QDir(ORVALIS_SOURCE_RESOURCES "/Strings").entryInfoList({"*.json"}))
            QFile::copy(strings.filePath(), resources + "/Strings/" + strings.fileName());
        ASSERT_TRUE(PropertyList::write(QVariantMap{{"Fields", fields}}, resources + "/Fields/Test.xml"));
        ResourceLocator::shared().setResourcesPath(resources);
        reloadLocalizedStrings();
        form->setTableName("Test");
        form->buildView();
    }
    QWidget* control(int row) const { return form->tableControls().at(row).control; }
    CatalogItemPtr show(const QVariantMap& values)
    {
        auto record = std::make_shared<CatalogItem>();
        record->setValues(values);
        form->displayItem(record);
        return record;
    }

    QTemporaryDir dir;
    OneProject project;
    LocalDBTablePtr table = std::make_shared<LocalDBTable>();
    CatalogEntryGenericController* form = CatalogEntryGenericController::sharedController();
};

TEST_F(CatalogForm, LaysOutOneRowPerFieldKind)
{
    build({field("TextField", DataManagerItemTitle), field("TextFieldPrice", "Price"), field("TextView", "NotesData"),
           field("DropImage", "Picture"), menuField("Level"),
           field("MapLocation", "MapLocation"), field("Separator", "Separator"), field("Slider", "Odd", QString())});

    QList<QLabel*> labels;
    for (QLabel* label : form->contentView()->findChildren<QLabel*>())
        if (label->x() == 16)
            labels.append(label);
    std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    QList<int> tops;
    for (QLabel* label : labels)
        tops.append(label->y());
    // The unknown kind gets its label and no height.
    ASSERT_EQ(tops, (QList<int>{16, 55, 94, 360, 526, 562, 828, 844}));
    EXPECT_EQ(labels.last()->text(), "");
    EXPECT_EQ(labels.first()->text(), "Label");
    EXPECT_EQ(form->contentView()->frame(), QRectF(0, 0, 600, 844));

    ASSERT_EQ(form->tableControls().size(), 8);
    const struct {
        int row;
        QRect frame;
    } frames[] = {{0, {120, 13, 400, 23}}, {2, {120, 94, 400, 250}},
                  {3, {120, 360, 400, 150}}, {5, {120, 562, 370, 180}}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.row);
        ASSERT_TRUE(control(f.row));
        EXPECT_EQ(control(f.row)->geometry(), f.frame);
    }
    // The price field's width is the largest price's (PriceFieldShowsTheLargestPriceWhole).
    ASSERT_TRUE(control(1));
    EXPECT_EQ(control(1)->geometry().topLeft(), QPoint(120, 52));
    EXPECT_EQ(control(1)->height(), 23);
    EXPECT_EQ(control(4)->pos(), QPoint(120, 522));
    EXPECT_FALSE(control(6)); // a separator edits nothing
    EXPECT_FALSE(control(7));
    EXPECT_EQ(form->longitudeField()->geometry(), QRect(200, 752, 80, 23));
    EXPECT_EQ(form->latitudeField()->geometry(), QRect(380, 752, 80, 23));
    EXPECT_EQ(form->geocodingButton()->geometry(), QRect(500, 562, 24, 24));
    EXPECT_EQ(form->keyWithControl(control(3)), "Picture");
    EXPECT_EQ(form->keyWithControl(form->longitudeField()), "");
}

TEST_F(CatalogForm, ShowsAndSavesTextsPricesAndMenus)
{
    build({field("TextField", DataManagerItemTitle), field("TextFieldPrice", "Price"),
           menuField("Level")});
    auto* title = qobject_cast<QLineEdit*>(control(0));
    auto* price = qobject_cast<QLineEdit*>(control(1));
    auto* menu = qobject_cast<QComboBox*>(control(2));

    const struct {
        QVariant stored;
        const char* shown;
    } prices[] = {{QVariant(), "0.00"}, {"abc", "0.00"}, {"1999", "19.99"}, {"5", "0.05"}};
    for (const auto& p : prices) {
        show(p.stored.isValid() ? QVariantMap{{"Price", p.stored}} : QVariantMap());
        EXPECT_EQ(price->text(), p.shown);
    }

    // No menu value: the first item is selected, and saving stores its tag.
    CatalogItemPtr record = show({{DataManagerItemTitle, "Soup"}});
    EXPECT_EQ(title->text(), "Soup");
    EXPECT_EQ(menu->currentIndex(), 0);
    price->setText("12,5");
    form->saveCurrentItem();
    EXPECT_EQ(record->value("Price"), QVariant("1250"));
    EXPECT_EQ(record->value("Level"), QVariant(qint64(7)));
    // A record without identifier gets one once; later saves keep it.
    const QString uuid = record->value(DataManagerItemUUID).toString();
    EXPECT_TRUE(uuid.startsWith("Entry-")) << uuid.toStdString();
    EXPECT_EQ(uuid.size(), 6 + 36);
    form->saveCurrentItem();
    EXPECT_EQ(record->value(DataManagerItemUUID).toString(), uuid);

    show({{"Level", qint64(9)}});
    EXPECT_EQ(menu->currentText(), "Hard");

    // The title and a menu choice reach the record at once, before any save.
    record = show({{DataManagerItemTitle, "Old"}});
    title->setText("New");
    Q_EMIT title->editingFinished();
    EXPECT_EQ(record->value(DataManagerItemTitle), QVariant("New"));
    menu->setCurrentIndex(1);
    Q_EMIT menu->activated(1);
    EXPECT_EQ(record->value("Level"), QVariant(qint64(9)));

    // A value the menu lacks shows the first item; choosing that item is a choice, stored.
    record = show({{"Level", qint64(42)}});
    ASSERT_EQ(menu->currentIndex(), 0);
    menu->showPopup();
    QTRY_VERIFY_WITH_TIMEOUT(menu->view()->isVisible(), 10000);
    QTest::keyClick(menu->view(), Qt::Key_Return);
    form->saveCurrentItem();
    EXPECT_EQ(record->value("Level"), QVariant(qint64(7)));
    EXPECT_TRUE(form->takeRecordChange());
}

TEST_F(CatalogForm, RefusesPricesThatWouldBeMisread)
{
    build({field("TextFieldPrice", "Price")});
    auto* price = qobject_cast<QLineEdit*>(control(0));
    const struct {
        const char* typed;
        const char* stored; // nullptr: refused, the old value stays
        bool tooLarge = false; // the refusal names the largest price
    } cases[] = {{"12.50", "1250"}, {" 7 ", "700"}, {"0,05", "5"}, {"", "0"},       {"-5", nullptr},
                 {"1,234.56", nullptr}, {"1 234", nullptr}, {"1.234", nullptr}, {"12a", nullptr},
                 {"21474836.47", "2147483647"}, {"21474836.48", nullptr, true}, {"30000000", nullptr, true},
                 {"12345678901234567890123", nullptr, true}};
    QLabel* message = form->tableControls().at(0).price->message();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const CatalogItemPtr record = show({{"Price", "4200"}});
        price->setText(c.typed);
        form->saveCurrentItem();
        EXPECT_EQ(record->value("Price").toString(), c.stored ? c.stored : "4200");
        EXPECT_EQ(message->isVisibleTo(form->view()), c.stored == nullptr); // a refusal is told
        EXPECT_EQ(message->isVisibleTo(form->view()) && message->text().contains("21474836.47"), c.tooLarge);
        if (!c.stored)
            EXPECT_EQ(price->text(), "42.00") << "the field shows the record's price again";
    }
}

// Prices typed key by key, each followed by Tab: a text that is no price is
// refused as the field is left, with the product form's message, and the
// field shows the record's price again; the record keeps that one when saved.
TEST_F(CatalogForm, PriceIsTakenOrRefusedAsTheFieldIsLeft)
{
    build({field("TextFieldPrice", "Price"), field("TextField", DataManagerItemTitle)});
    auto* price = qobject_cast<QLineEdit*>(control(0));
    QLabel* message = form->tableControls().at(0).price->message();
    QWidget* view = form->view();
    view->show();
    QApplication::setActiveWindow(view);
    const QString largest = Localized("STORE_PRICE_TOO_LARGE").arg("21474836.47");
    const struct {
        const char* typed;
        const char* stored; // nullptr: refused, the record's price stays
        const char* shown;  // after Tab
        QString said;       // the message beside the field; empty: none
    } cases[] = {
        {"12.50", "1250", "12.50", {}},
        {"7", "700", "7", {}},
        {"21474836.47", "2147483647", "21474836.47", {}},
        {"21474836.48", nullptr, "42.00", largest},
        {"30000000", nullptr, "42.00", largest},
        {"12 EUR", nullptr, "42.00", Localized("STORE_PRICE_REFUSED_KEPT").arg("12 EUR")},
        {"1,234.56", nullptr, "42.00", Localized("STORE_PRICE_REFUSED_KEPT").arg("1,234.56")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const CatalogItemPtr record = show({{"Price", "4200"}});
        price->setFocus();
        price->selectAll();
        QTest::keyClick(price, Qt::Key_Backspace);
        QTest::keyClicks(price, c.typed);
        QTest::keyClick(price, Qt::Key_Tab);
        EXPECT_FALSE(price->hasFocus()) << "Tab leaves the field";
        EXPECT_EQ(price->text(), c.shown);
        EXPECT_EQ(message->isVisibleTo(view), !c.said.isEmpty());
        if (!c.said.isEmpty())
            EXPECT_EQ(message->text(), c.said);
        form->saveCurrentItem();
        EXPECT_EQ(record->value("Price").toString(), c.stored ? c.stored : "4200");
    }
    view->hide();
}

// The largest price shows whole in the price field, also framed as refused,
// and every message fits beside it, inside the form and above the next row.
TEST_F(CatalogForm, PriceFieldShowsTheLargestPriceWholeAndItsMessageBesideIt)
{
    build({field("TextFieldPrice", "Price"), field("TextField", "Next")});
    auto* price = qobject_cast<QLineEdit*>(control(0));
    QLabel* message = form->tableControls().at(0).price->message();
    // The distance the cursor moves from the text's start to its end: the
    // text's width when it is not scrolled, less when the field cuts it.
    const auto shownWidth = [price] {
        price->end(false);
        price->grab();
        const int end = price->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        price->home(false);
        price->grab();
        return end - price->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    show({{"Price", "2147483647"}});
    ASSERT_EQ(price->text(), "21474836.47");
    const int whole = price->fontMetrics().horizontalAdvance("21474836.47");
    EXPECT_NEAR(shownWidth(), whole, 1);
    price->setText("30000000");
    form->saveCurrentItem();
    ASSERT_TRUE(message->isVisibleTo(form->view()));
    ASSERT_EQ(price->text(), "21474836.47");
    EXPECT_NEAR(shownWidth(), whole, 1) << "with the refusal's frame";
    form->view()->resize(600, 120);
    saveSnapshot(form->view(), "catalog-price-refused.png");

    EXPECT_GT(message->geometry().left(), price->geometry().right());
    EXPECT_LE(message->geometry().right(), 600 - 16);
    EXPECT_LT(message->geometry().bottom(), control(1)->geometry().top());
    const auto fits = [message] {
        const QRect needed = message->fontMetrics().boundingRect(QRect(0, 0, message->width(), 1000), Qt::TextWordWrap,
                                                                 message->text());
        return needed.width() <= message->width() && needed.height() <= message->height();
    };
    // As the field is left, then the hint while a text is typed.
    for (const QString& typed : {QString("12 EUR"), QString("30000000"), QString(80, '9') + " EUR"}) {
        SCOPED_TRACE(typed.toStdString());
        price->setText(typed);
        form->saveCurrentItem();
        EXPECT_TRUE(fits()) << message->text().toStdString();
    }
    price->selectAll();
    QTest::keyClicks(price, "12 EUR");
    ASSERT_EQ(message->text(), Localized("STORE_PRICE_REFUSED"));
    EXPECT_TRUE(fits());
}

// A record shown and saved without an edit keeps its values as they are,
// whatever the form shows for them; an edit writes what changed and adds no
// empty field. (The form once wrote back every field of a record merely
// selected: some twenty empty ones.)
TEST_F(CatalogForm, WritesOnlyWhatTheUserChanged)
{
    build({field("TextField", DataManagerItemTitle), field("TextField", DataManagerItemCity), field("TextFieldPrice", "Price"),
           menuField("Level"), field("TextView", DataManagerItemDescriptionData), field("TextView", "Notes"),
           field("MapLocation", "MapLocation")});
    const QVariantMap id{{DataManagerItemUUID, "Record-1"}};
    const auto with = [&id](const QVariantMap& values) {
        QVariantMap all = id;
        all.insert(values);
        return all;
    };
    const struct {
        const char* what;
        QVariantMap stored;
    } shown[] = {
        {"a title only", with({{DataManagerItemTitle, "Soup"}})},
        {"a plain description, shown in both text views", with({{DataManagerItemDescription, "Slow cooked"}})},
        {"a menu value the menu lacks", with({{"Level", qint64(42)}})},
        {"a price with a unit", with({{"Price", "1250 EUR"}})},
        {"a number in a text field", with({{DataManagerItemCity, qint64(75001)}})},
        {"a place and its span", with({{DataManagerItemLatitude, 48.85}, {DataManagerItemLongitude, 2.35},
                                       {DataManagerItemLatitudeDelta, 0.02}, {DataManagerItemLongitudeDelta, 0.03}})},
    };
    for (const auto& c : shown) {
        SCOPED_TRACE(c.what);
        const CatalogItemPtr record = show(c.stored);
        form->saveCurrentItem();
        EXPECT_EQ(record->values(), c.stored);
        EXPECT_FALSE(form->takeRecordChange());
    }

    // The city typed: it is written, with the menu's item shown for no value.
    const CatalogItemPtr record = show(with({{DataManagerItemTitle, "Soup"}}));
    qobject_cast<QLineEdit*>(control(1))->setText("Lyon");
    form->saveCurrentItem();
    EXPECT_EQ(record->values(), with({{DataManagerItemTitle, "Soup"}, {DataManagerItemCity, "Lyon"}, {"Level", qint64(7)}}));
    EXPECT_TRUE(form->takeRecordChange());
}

TEST_F(CatalogForm, KeepsRichTextAndPlainText)
{
    build({field("TextView", DataManagerItemDescriptionData), field("TextView", "Notes")});
    auto* rich = qobject_cast<QTextEdit*>(control(0));
    auto* plain = qobject_cast<QTextEdit*>(control(1));

    // Only a plain description: shown, and saved as rich text beside its HTML.
    CatalogItemPtr record = show({{DataManagerItemDescription, "Slow cooked"}});
    EXPECT_EQ(rich->toPlainText(), "Slow cooked");
    plain->setPlainText("Serve hot");
    form->saveCurrentItem();
    const std::optional<StyledText> saved = FlatRTFD::read(record->value(DataManagerItemDescriptionData).toByteArray());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(record->value(DataManagerItemDescriptionHTML).toString().contains("Slow cooked"));
    EXPECT_EQ(record->value(DataManagerItemDescription), QVariant("Slow cooked"));
    EXPECT_EQ(record->value("Notes"), QVariant("Serve hot"));

    // Shown again from what was saved.
    show(record->values());
    EXPECT_EQ(rich->toPlainText(), "Slow cooked");
    EXPECT_EQ(plain->toPlainText(), "Serve hot");

    // Rich text that cannot be read is kept as stored, never replaced by empty text...
    const QByteArray unreadable("not rich text at all");
    record = show({{DataManagerItemDescriptionData, unreadable}, {DataManagerItemDescriptionHTML, "<p>old</p>"}});
    EXPECT_EQ(rich->toPlainText(), "");
    form->saveCurrentItem();
    EXPECT_EQ(record->value(DataManagerItemDescriptionData), QVariant(unreadable));
    EXPECT_EQ(record->value(DataManagerItemDescriptionHTML), QVariant("<p>old</p>"));
    // ...until the user writes new text in its place.
    QTest::keyClicks(rich, "Fresh");
    form->saveCurrentItem();
    EXPECT_TRUE(FlatRTFD::read(record->value(DataManagerItemDescriptionData).toByteArray()));
}

TEST_F(CatalogForm, NamesDroppedPicturesByTheirContent)
{
    build({field("DropImage", DataManagerItemImage)});
    auto* well = qobject_cast<WidgetDropZoneImage*>(control(0));
    ASSERT_TRUE(well);
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString dropped = dir.filePath("photo.png");
    ASSERT_TRUE(red.save(dropped));
    QFile file(dropped);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString expected = DataExtensions::md5String(file.readAll()) + ".png";
    file.close();

    CatalogItemPtr first = show({});
    form->widgetDropZoneImage(well, dropped);
    EXPECT_EQ(first->value(DataManagerItemImage), QVariant(expected));
    EXPECT_TRUE(QFile::exists(form->imagesPath() + "/" + expected));
    EXPECT_EQ(form->imagesPath(), project.imagesPath() + "/Catalogs/Table-F");
    EXPECT_FALSE(form->imageWidgetDropZoneImage(well).isNull());

    // The same picture again: the same name. Another picture at the same path: another name.
    CatalogItemPtr second = show({});
    form->widgetDropZoneImage(well, dropped);
    EXPECT_EQ(second->value(DataManagerItemImage), QVariant(expected));
    red.fill(Qt::blue);
    ASSERT_TRUE(red.save(dropped));
    form->widgetDropZoneImage(well, dropped);
    EXPECT_NE(second->value(DataManagerItemImage), QVariant(expected));
    EXPECT_EQ(first->value(DataManagerItemImage), QVariant(expected));

    // A copy that fails records nothing and says why: the file is gone, or
    // the table's folder was swapped for a link since it was first written
    // to (nothing then reaches the link's target).
    CatalogItemPtr third = show({});
    const QString folder = form->imagesPath();
    const QString outside = dir.filePath("outside");
    struct Refusal {
        QString path;
        std::function<void()> before;
        QString why;
    };
    const QList<Refusal> refusals = {
        {dir.filePath("gone.png"), [] {},
         Localized("PICTURE_SOURCE_UNREADABLE").arg(dir.filePath("gone.png"), "No such file or directory")},
        {dropped,
         [&] {
             ASSERT_TRUE(QDir().mkpath(outside));
             ASSERT_TRUE(QDir(folder).removeRecursively());
             ASSERT_TRUE(QFile::link(outside, folder));
         },
         Localized("PICTURE_FOLDER_LINKED").arg(QFileInfo(folder).fileName())},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.path.toStdString());
        refusal.before();
        LogCapture log;
        form->widgetDropZoneImage(well, refusal.path);
        EXPECT_FALSE(third->value(DataManagerItemImage).isValid());
        EXPECT_TRUE(log.contains(Localized("INSPECTOR_IMAGE_NOT_COPIED_INFO").arg(refusal.why)))
            << log.lines().join("\n").toStdString();
    }
    EXPECT_TRUE(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(CatalogForm, BuildsTheShippedDescriptionsAndNoneForOtherTypes)
{
    CatalogEntryController* front = CatalogEntryController::sharedController();
    for (const char* type : {"Recipe", "Store"}) {
        SCOPED_TRACE(type);
        front->setTableName(type);
        front->buildView();
        EXPECT_GE(form->tableControls().size(), 5);
        EXPECT_EQ(form->keyWithControl(control(0)), DataManagerItemTitle);
    }
    // The store form has the address keys that geocoding reads, and a map.
    QStringList keys;
    for (const auto& entry : form->tableControls())
        keys << entry.key;
    for (const QString& key : {DataManagerItemAddress1, DataManagerItemAddress2, DataManagerItemCity, DataManagerItemPostalCode,
                            DataManagerItemHoraires, DataManagerItemPhoneNumber})
        EXPECT_TRUE(keys.contains(key)) << key.toStdString();
    EXPECT_TRUE(form->mapView());

    // A type without description, and the type that has no form, show nothing
    // of the table shown before.
    for (const char* type : {"RedoVodaravi", "Unknown"}) {
        front->setTableName(type);
        front->buildView();
        EXPECT_TRUE(form->tableControls().isEmpty()) << type;
        EXPECT_FALSE(form->mapView());
        auto record = std::make_shared<CatalogItem>();
        front->displayItem(record);
        front->saveCurrentItem();
        EXPECT_EQ(record->values().keys(), QStringList{DataManagerItemUUID});
    }
}

}
