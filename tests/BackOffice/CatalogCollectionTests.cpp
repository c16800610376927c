#include "CatalogEditorFixture.h"
#include "CatalogTestSupport.h"

#include "BackOffice/CatalogBrowserController.h"
#include "BackOffice/CatalogBrowserModel.h"
#include "BackOffice/CatalogCollectionCellView.h"
#include "BackOffice/CatalogCategoriesController.h"
#include "BackOffice/CatalogCollectionController.h"
#include "BackOffice/CatalogEntryGenericController.h"
#include "BackOffice/CatalogPictures.h"
#include "Extensions/StringExtensions.h"
#include "Feeds/DataManagerKeys.h"
#include "support/AddressSpaceLimit.h"
#include "support/PeakMemory.h"
#include "support/TestEventLoop.h"
#include "support/ThreadsTaken.h"
#include "support/WriteFile.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QColumnView>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QProgressBar>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QScrollBar>
#include <QThreadPool>
#include <QTimer>

namespace {

// A table of three records with pictures where the test asks for them.
class CatalogCollectionTest : public CatalogEditorTest {
protected:
    void SetUp() override
    {
        CatalogEditorTest::SetUp();
        LocalDBManager::sharedManager().createTable("Shops", "Store");
        table = LocalDBManager::sharedManager().tableAtIndex(0);
        for (const char* name : {"Harbour", "Market", "Station"}) {
            auto record = std::make_shared<CatalogItem>();
            record->setValue(DataManagerItemTitle, QString::fromLatin1(name));
            table->addRecord(record);
        }
        editor->restart();
    }
    void addPicture(const CatalogItemPtr& record, const QColor& color)
    {
        QImage picture(200, 128, QImage::Format_RGB32);
        picture.fill(color);
        const QString path = dir.filePath(color.name().mid(1) + ".png");
        ASSERT_TRUE(picture.save(path));
        record->setValue(DataManagerItemImage, CatalogPictures::takePicture(table.get(), path));
    }

    LocalDBTablePtr table;
    CatalogCollectionController* collection = CatalogCollectionController::sharedController();
};

TEST_F(CatalogCollectionTest, ListsEveryRecordAndEditsThem)
{
    editor->setViewMode(CatalogEditorController::AllRecords);
    EXPECT_EQ(uuids(collection->records()), uuids(table->allRecords()));
    QListView* list = collection->list();
    ASSERT_EQ(list->model()->rowCount(), 3);
    collection->view()->resize(900, 500);
    collection->view()->show();
    EXPECT_EQ(list->visualRect(list->model()->index(1, 0)).height(), 100);

    // Edits of one record are kept when another is selected.
    const CatalogItemList records = table->allRecords();
    collection->selectRow(0);
    CatalogEntryGenericController* form = CatalogEntryGenericController::sharedController();
    EXPECT_EQ(form->item(), records.at(0));
    EXPECT_EQ(collection->currentContent(), form->view());
    auto* title = qobject_cast<QLineEdit*>(form->tableControls().at(0).control);
    ASSERT_TRUE(title);
    title->setText("Old harbour");
    collection->selectRow(1);
    EXPECT_EQ(records.at(0)->title(), "Old harbour");
    const QVariantMap saved = savedDatabase().value("Tables").toList().value(0).toMap();
    EXPECT_EQ(saved.value("Records").toMap().value(records.at(0)->uuid()).toMap().value(DataManagerItemTitle),
              QVariant("Old harbour"));

    // Deleting the selected record removes its row, and its form.
    editor->buttonDeleteRecord();
    EXPECT_EQ(questions, QStringList{"Are you sure you want to delete this record?"});
    EXPECT_EQ(uuids(collection->records()), (QStringList{records.at(0)->uuid(), records.at(2)->uuid()}));
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_FALSE(table->recordWithUUID(records.at(1)->uuid()));
    EXPECT_FALSE(collection->currentContent());
    EXPECT_FALSE(form->item());
    collection->view()->hide();
    editor->setViewMode(CatalogEditorController::Browser);
}

// A photograph of 12000 x 9000 shows in a catalog's category and record
// wells, fitted to the well as in every other well, whether it was dropped
// there or its file came with the catalog. Decoded whole it passes the
// decode's limit, and the wells showed nothing.
TEST_F(CatalogCollectionTest, ALargePhotographShowsFittedInTheCategoryAndRecordWells)
{
    const QColor colour(200, 90, 30);
    const QString photograph = dir.filePath("photograph.jpg");
    {
        QImage pixels(12000, 9000, QImage::Format_RGB888);
        pixels.fill(colour);
        ASSERT_TRUE(pixels.save(photograph, "JPG", 90));
    }
    const QString folder = CatalogPictures::folder(table.get());
    ASSERT_TRUE(QFile::copy(photograph, QDir(folder).filePath("came-with-the-catalog.jpg")));

    const CatalogItemPtr category = table->addCategory("Coast");
    CatalogCategoriesController* categories = CatalogCategoriesController::sharedController();
    categories->setTable(table);
    categories->displayCategory(category);
    collection->selectRow(0);
    CatalogEntryGenericController* form = CatalogEntryGenericController::sharedController();
    WidgetDropZoneImage* recordWell = nullptr;
    for (const auto& entry : form->tableControls())
        if (auto* well = qobject_cast<WidgetDropZoneImage*>(entry.control.data()); well && entry.key == DataManagerItemImage)
            recordWell = well;
    ASSERT_TRUE(recordWell);

    const struct {
        const char* name;
        WidgetDropZoneImage* well;
        CatalogItemPtr item;
    } wells[] = {{"the category's well", categories->dropZone(), category}, {"the record's well", recordWell, form->item()}};
    for (const auto& w : wells) {
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(w.item);
        const auto shownFitted = [&] {
            const Image& shown = w.well->image();
            if (shown.isNull())
                return false;
            const QSize well = (QSizeF(w.well->size()) * w.well->devicePixelRatioF()).toSize();
            EXPECT_EQ(shown.pixelSize(), QSize(12000, 9000).scaled(well, Qt::KeepAspectRatio));
            const QColor at = shown.pixels().pixelColor(shown.pixelSize().width() / 2, shown.pixelSize().height() / 2);
            EXPECT_LE(qAbs(at.red() - colour.red()) + qAbs(at.green() - colour.green()) + qAbs(at.blue() - colour.blue()), 12)
                << at.name().toStdString();
            return true;
        };
        w.item->setValue(DataManagerItemImage, "came-with-the-catalog.jpg");
        w.well->refresh();
        EXPECT_TRUE(shownFitted()) << "the file the catalog came with";
        w.item->setValue(DataManagerItemImage, QString());
        w.well->refresh();
        ASSERT_TRUE(w.well->image().isNull());
        EXPECT_TRUE(w.well->performDragOperation({photograph}));
        EXPECT_TRUE(shownFitted()) << "dropped";
    }
    EXPECT_TRUE(questions.isEmpty()) << questions.join("; ").toStdString();
    categories->displayCategory(nullptr);
    categories->setTable(nullptr);
}

TEST_F(CatalogCollectionTest, DrawsPictureAndCutTitle)
{
    const QSizeF cell(400, 100);
    Image picture = Image::render(QSizeF(200, 128), [](QPainter& painter) { painter.fillRect(0, 0, 200, 128, Qt::red); });
    const QString title = "A very long name for a shop that never ends and goes on and on and on and on";
    const Image drawn = Image::render(cell, [&](QPainter& painter) {
        painter.fillRect(QRectF(QPointF(), cell), Qt::white);
        CatalogCollectionCellView::drawCell(painter, QRectF(QPointF(), cell), title, picture);
    });
    const QImage pixels = drawn.pixels();
    // 100 x 64 at x = 8, centred: rows 18 to 81.
    const struct {
        int x, y;
        bool red = true;
    } probes[] = {{8, 18}, {107, 81}, {58, 50}, {7, 50, false}, {108, 50, false}, {58, 17, false}, {58, 82, false}};
    for (const auto& p : probes) {
        const QColor color = pixels.pixelColor(p.x, p.y);
        EXPECT_EQ(color == QColor(Qt::red), p.red) << p.x << "," << p.y;
    }
    // The title starts at 130, is cut to 400 - 104 points without an ellipsis.
    const QString shown = StringExtensions::reduceToSize(title, 296, CatalogCollectionCellView::titleFont());
    EXPECT_LT(shown.size(), title.size());
    EXPECT_TRUE(title.startsWith(shown));
    int left = cell.width(), right = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 109; x < pixels.width(); ++x)
            if (pixels.pixelColor(x, y) != QColor(Qt::white)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GE(left, 130);
    EXPECT_GT(right, 300); // a long title reaches the cell's edge
    snapshot(drawn, "CatalogCollectionCell");
}

TEST_F(CatalogCollectionTest, SnapshotsOfTheBrowserAndTheList)
{
    const CatalogItemList records = table->allRecords();
    addPicture(records.at(0), QColor("#2e86c1"));
    addPicture(records.at(2), QColor("#d35400"));
    records.at(0)->setValue(DataManagerItemAddress1, "1 Quay Street");
    records.at(0)->setValue(DataManagerItemCity, "Portsmouth");
    editor->restart();

    QWidget* view = editor->catalogView();
    view->resize(1200, 760);
    view->show();
    CatalogBrowserController::sharedController()->selectItem(table->root()->items().at(0));
    QApplication::processEvents();
    const Image browser = Image::fromWidget(view);
    EXPECT_FALSE(browser.isNull());
    snapshot(browser, "CatalogBrowserStoreRecord");

    editor->setViewMode(CatalogEditorController::AllRecords);
    collection->selectRow(2);
    QApplication::processEvents();
    const Image list = Image::fromWidget(view);
    snapshot(list, "CatalogAllRecords");
    // The first row's picture shows in the list (blue at x = 8 + 50, centred in its row).
    const QPoint rowCentre = collection->list()->mapTo(view, collection->list()->visualRect(collection->list()->model()->index(0, 0)).center());
    const QColor seen = list.pixels().pixelColor(collection->list()->mapTo(view, QPoint(0, 0)).x() + 58, rowCentre.y());
    EXPECT_EQ(seen, QColor("#2e86c1"));
    view->hide();
    editor->setViewMode(CatalogEditorController::Browser);
}

// Scrolls views at once instead of in an animation.
class NoScrollAnimation : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        return hint == SH_Widget_Animation_Duration ? 0 : QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

TEST_F(CatalogCollectionTest, ARecordChosenInTheBrowserLeavesItsCategoriesOnView)
{
    const CatalogItemPtr chairs = table->addCategory("Chairs");
    table->addCategory("Tables");
    auto oak = std::make_shared<CatalogItem>();
    oak->setValue(DataManagerItemTitle, QString("Oak chair"));
    table->addRecord(oak, chairs);
    editor->restart();

    QWidget* view = editor->catalogView();
    view->resize(900, 600);
    view->show();
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    // A scroll that a choice starts has then happened when the choice is
    // made; animated, it would still be under way (and the view ignores a
    // choice made while it runs).
    NoScrollAnimation immediate;
    browser->browser()->setStyle(&immediate);
    const auto restoreStyle = qScopeGuard([&] { browser->browser()->setStyle(nullptr); });
    // Room for the categories' and the records' columns, not for a third.
    browser->browser()->setColumnWidths({150, 150, 150});
    browser->selectItem(chairs);
    QApplication::sendPostedEvents(); // the columns' layout
    const int beforeRecord = browser->browser()->horizontalScrollBar()->value();
    browser->selectItem(oak);
    QApplication::sendPostedEvents();
    EXPECT_EQ(browser->browser()->currentIndex().data().toString(), "Oak chair");
    EXPECT_EQ(browser->browser()->horizontalScrollBar()->value(), beforeRecord)
        << "choosing a record scrolled the categories out of view";
    view->hide();
}

TEST_F(CatalogCollectionTest, ImportsACSVFileIntoTheCurrentTable)
{
    writeFile(dir.filePath("shops.csv"),
              "Name;Kind;About;Tags;Hours;ZIP;Street;Phone\r\n"
              "Bakery;x;\"Bread; cakes\";y;8-18;75001;1 Main St;0102\r\n"
              "Kiosk;x;News\n");
    editor->openImporterWithFile(dir.filePath("shops.csv"));
    ASSERT_TRUE(waitUntil([&] { return editor->importer() != nullptr; }));
    EXPECT_TRUE(editor->importButton()->isEnabled());
    EXPECT_TRUE(editor->importStatus()->text().contains("3")); // the short row's line
    editor->buttonImport();
    const CatalogItemList records = table->allRecords();
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(records.at(3)->values().value(DataManagerItemTitle), QVariant("Bakery"));
    EXPECT_EQ(records.at(3)->values().value(DataManagerItemDescription), QVariant("Bread; cakes"));
    EXPECT_EQ(records.at(3)->values().value(DataManagerItemHoraires), QVariant("8-18"));
    EXPECT_EQ(records.at(3)->values().value(DataManagerItemPostalCode), QVariant("75001"));
    EXPECT_EQ(records.at(3)->values().value(DataManagerItemAddress1), QVariant("1 Main St"));
    EXPECT_EQ(records.at(3)->values().value(DataManagerItemPhoneNumber), QVariant("0102"));
    EXPECT_FALSE(records.at(4)->values().contains(DataManagerItemPostalCode));
    EXPECT_EQ(savedDatabase().value("Tables").toList().value(0).toMap().value("Records").toMap().size(), 5);
    EXPECT_EQ(CatalogBrowserController::sharedController()->model()->rowCount(), 5);

    // Cancelled, or a file that cannot be read: nothing is added.
    editor->openImporterWithFile(dir.filePath("shops.csv"));
    editor->buttonCancelImport();
    writeFile(dir.filePath("latin1.csv"), "Name\nCaf\xe9\n");
    editor->openImporterWithFile(dir.filePath("latin1.csv"));
    ASSERT_TRUE(waitUntil([&] { return editor->importer() != nullptr; }));
    EXPECT_FALSE(editor->importButton()->isEnabled());
    EXPECT_TRUE(editor->importStatus()->text().contains("UTF-8"));
    editor->buttonImport();
    EXPECT_EQ(table->allRecords().size(), 5);

    // A header line alone: the sheet says the file holds no rows and adds nothing.
    writeFile(dir.filePath("empty.csv"), "Name;Kind;About\r\n");
    editor->openImporterWithFile(dir.filePath("empty.csv"));
    ASSERT_TRUE(waitUntil([&] { return editor->importStatus()->text().contains("holds"); }));
    EXPECT_FALSE(editor->importButton()->isEnabled());
    EXPECT_EQ(editor->importStatus()->text(), "“empty.csv” holds no rows below its header line: nothing will be added.");
    editor->buttonImport();
    EXPECT_EQ(table->allRecords().size(), 5);

    // The sheet is used again: a longer status than the last one still shows
    // every line, the label as tall as its wrapped text.
    editor->buttonCancelImport();
    editor->openImporterWithFile(dir.filePath("shops.csv"));
    ASSERT_TRUE(waitUntil([&] { return editor->importer() != nullptr; }));
    const QLabel* status = editor->importStatus();
    EXPECT_GE(status->height(), status->heightForWidth(status->width()));
    snapshot(Image::fromWidget(editor->importSheet()), "CatalogImportSummary");
}

// The views on show take an import's rows as inserted ones, a few hundred
// at a time: neither model is reset, so the record chosen before stays
// chosen with its form, in the browser and in the list of all records.
TEST_F(CatalogCollectionTest, AnImportInsertsItsRowsAndKeepsTheChosenRecord)
{
    QByteArray csv = "Name;Kind\n";
    for (int i = 0; i < 450; ++i) // more than one part of the filing
        csv += "Shop " + QByteArray::number(i) + ";x\n";
    writeFile(dir.filePath("many.csv"), csv);
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    CatalogEntryGenericController* form = CatalogEntryGenericController::sharedController();
    const CatalogItemPtr market = table->allRecords().at(1);
    const struct {
        const char* name;
        qint32 mode;
    } cases[] = {{"browser", CatalogEditorController::Browser}, {"all records", CatalogEditorController::AllRecords}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor->restart();
        editor->setViewMode(c.mode);
        editor->catalogView()->resize(1100, 600);
        editor->catalogView()->show();
        if (c.mode == CatalogEditorController::Browser)
            browser->selectItem(market);
        else
            collection->selectRow(1);
        QApplication::processEvents();
        ASSERT_EQ(form->item(), market);
        const qint64 before = table->numberOfRecords();

        static QStringList complaints;
        complaints.clear();
        const QtMessageHandler usual = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
            if (context.category && QByteArray(context.category).startsWith("qt.modeltest"))
                complaints << message;
        });
        const auto restore = qScopeGuard([usual] { qInstallMessageHandler(usual); });
        int resets = 0;
        for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(browser->model()), collection->list()->model()}) {
            // Each insertion is checked against what the model then answers.
            new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Warning, editor->catalogView());
            QObject::connect(model, &QAbstractItemModel::modelReset, editor->catalogView(), [&resets] { ++resets; });
        }
        const auto untie = qScopeGuard([&] {
            for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(browser->model()), collection->list()->model()})
                QObject::disconnect(model, nullptr, editor->catalogView(), nullptr);
            qDeleteAll(editor->catalogView()->findChildren<QAbstractItemModelTester*>(Qt::FindDirectChildrenOnly));
            editor->catalogView()->hide();
            editor->setViewMode(CatalogEditorController::Browser);
        });

        editor->openImporterWithFile(dir.filePath("many.csv"));
        ASSERT_TRUE(waitUntil([&] { return editor->importer() != nullptr; }));
        editor->buttonImport();
        QApplication::processEvents();
        LocalDBManager::sharedManager().waitForBackgroundSave();

        ASSERT_EQ(table->numberOfRecords(), before + 450);
        EXPECT_EQ(resets, 0);
        EXPECT_TRUE(complaints.isEmpty()) << complaints.join('\n').toStdString();
        EXPECT_EQ(browser->model()->rowCount(), before + 450);
        EXPECT_EQ(browser->model()->index(int(before) + 449, 0).data(), QVariant("Shop 449"));
        EXPECT_EQ(uuids(collection->records()), uuids(table->allRecords()));
        EXPECT_EQ(collection->list()->model()->rowCount(), before + 450);
        EXPECT_EQ(form->item(), market);
        if (c.mode == CatalogEditorController::Browser) {
            EXPECT_EQ(browser->selectedItem(), market);
            EXPECT_EQ(browser->currentRecord(), market);
            EXPECT_EQ(browser->shownContent(), form->view());
        } else {
            EXPECT_EQ(collection->list()->currentIndex().row(), 1);
            EXPECT_EQ(collection->currentRecord(), market);
            EXPECT_EQ(collection->currentContent(), form->view());
        }
    }
}

// A large file is read by a worker: the window's event loop keeps turning
// and the sheet shows progress; Cancel leaves the catalog as it was; an
// import's records are saved and there when the database is read again; a
// file past the limit is refused in the sheet before anything is read, and
// one that would take the catalog past its most rows once it is read.
TEST_F(CatalogCollectionTest, ALargeImportLeavesTheWindowFreeAndCanBeCancelled)
{
    const QString path = dir.filePath("large.csv");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Name;Kind;About;Tags;Hours;ZIP;Street;Phone\n");
        QByteArray block;
        for (int i = 0; i < 1000; ++i)
            block += "Shop;store;\"Open; all year\";a;9-18;75001;1 Long Street;+33 1 23 45 67 89 " + QByteArray(200, 'x') + "\n";
        for (int i = 0; i < 99; ++i) // with the 3 records there, the most a catalog holds: 100,000 rows, about 28 MB
            file.write(block);
        file.write(block.left(block.size() / 1000 * 997));
    }
    ASSERT_LT(QFileInfo(path).size(), CatalogEditorController::maximumImportBytes);

    // Cancelled while reading: the loop turned, progress showed, nothing was added.
    int turns = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
    ticker.start(10);
    editor->openImporterWithFile(path);
    EXPECT_TRUE(editor->isReadingImport());
    EXPECT_FALSE(editor->importButton()->isEnabled());
    EXPECT_TRUE(editor->importStatus()->text().contains(QString::number(CatalogEditorController::maximumImportRows)))
        << editor->importStatus()->text().toStdString();
    ASSERT_TRUE(waitUntil([&] { return editor->importProgress()->value() > 0; }, 20000));
    EXPECT_GT(turns, 0);
    snapshot(Image::fromWidget(editor->importSheet()), "CatalogImportReading");
    editor->buttonCancelImport();
    EXPECT_FALSE(editor->isReadingImport());
    EXPECT_EQ(table->numberOfRecords(), 3);
    // The cancelled read has ended, and added nothing.
    EXPECT_TRUE(settle(30000));
    EXPECT_EQ(table->numberOfRecords(), 3);

    // Read to the end while the loop turns, then imported and saved.
    turns = 0;
    editor->openImporterWithFile(path);
    ASSERT_TRUE(waitUntil([&] { return editor->importer() != nullptr; }, 60000));
    EXPECT_GT(turns, 5);
    ASSERT_TRUE(editor->importButton()->isEnabled());
    // The window turns while the records are filed, not only between the
    // steps after: its timers see the catalog partly filled.
    int turnsWhileFiling = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 records = table->numberOfRecords();
        if (records > 3 && records < 100000)
            ++turnsWhileFiling;
    });
    editor->buttonImport();
    EXPECT_EQ(table->numberOfRecords(), 100000);
    EXPECT_GT(turnsWhileFiling, 1);
    ticker.stop();
    LocalDBManager& database = LocalDBManager::sharedManager();
    database.waitForBackgroundSave();
    const qint64 written = QFileInfo(QDir(project.projectPath()).filePath(LocalDBManager::fileName)).size();
    EXPECT_NEAR(double(database.fileBytes()), double(written), written * 0.05) << "the bound on the file goes by its size";
    database.resetDatabase();
    ASSERT_FALSE(database.loadDatabaseWithPath(project.projectPath()));
    ASSERT_EQ(database.numberOfTables(), 1);
    EXPECT_EQ(database.tableAtIndex(0)->numberOfRecords(), 100000);
    EXPECT_EQ(database.tableAtIndex(0)->recordAtIndex(99999)->title(), "Shop");
    table = database.tableAtIndex(0);
    editor->restart();

    // One row more than the catalog holds: read, then refused with the reason, nothing added.
    writeFile(dir.filePath("one.csv"), "Name;Kind\nKiosk;x\n");
    editor->openImporterWithFile(dir.filePath("one.csv"));
    ASSERT_TRUE(waitUntil([&] { return editor->importer() != nullptr; }));
    EXPECT_FALSE(editor->importButton()->isEnabled());
    EXPECT_TRUE(editor->importStatus()->text().contains("already holds 100000")) << editor->importStatus()->text().toStdString();
    editor->buttonImport();
    EXPECT_EQ(table->numberOfRecords(), 100000);

    // Past the limit: said at once, nothing read, nothing added.
    const QString huge = dir.filePath("huge.csv");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(200ll << 20)); // sparse: no need to write it
    }
    editor->openImporterWithFile(huge);
    EXPECT_FALSE(editor->isReadingImport());
    EXPECT_FALSE(editor->importButton()->isEnabled());
    EXPECT_TRUE(editor->importStatus()->text().contains("200 MB")) << editor->importStatus()->text().toStdString();
    snapshot(Image::fromWidget(editor->importSheet()), "CatalogImportTooLarge");
    editor->buttonImport();
    EXPECT_EQ(table->numberOfRecords(), 100000);
}

// A file the sheet admits by its size may hold far more rows than one
// import adds, or rows of hundreds of fields: it is read within memory of
// the order of the file and of what an import keeps, and refused with the
// reason when it holds too many rows. Memory running out during the read
// refuses the file with that reason, and the program goes on. (The reader
// once kept every row whole first: 4.3 GB and 110 s for 33,000,000 lines,
// 2 GB for rows of 331 fields, and an abort when memory ran out.)
TEST_F(CatalogCollectionTest, AFileTheSheetAdmitsIsReadWithinBoundedMemoryOrRefused)
{
    const QString tall = dir.filePath("tall.csv");
    {
        QFile file(tall);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Name\n");
        const QByteArray lines = QByteArray("a\n").repeated(1000000);
        for (int i = 0; i < 33; ++i)
            file.write(lines);
    }
    const QString wide = dir.filePath("wide.csv");
    {
        QFile file(wide);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray row = QByteArray("a;").repeated(330) + "a\n";
        file.write(row);
        for (int i = 0; i < 99; ++i)
            file.write(row.repeated(1000));
        file.write(row.repeated(996));
        file.write("a;a\n"); // 99,997 rows: with the 3 there, the most a catalog holds
    }
    const struct {
        QString path;
        QString status;
        bool canImport;
    } cases[] = {
        {tall, "“tall.csv” holds 33000000 rows; one import adds at most 100000. Nothing was added: split the file and import the parts one by one.", false},
        {wide, "“wide.csv” holds 99997 rows; they will be added at the end of the catalog “Shops”.\n\n"
               "These lines have fewer than 8 fields; the missing fields stay empty: 99998.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const qint64 bytes = QFileInfo(c.path).size();
        ASSERT_LT(bytes, CatalogEditorController::maximumImportBytes);
        resetPeakMemory();
        const qint64 before = peakMemorySinceReset();
        editor->openImporterWithFile(c.path);
        ASSERT_TRUE(waitUntil([&] { return editor->importer() != nullptr; }, 60000));
        const qint64 peak = peakMemorySinceReset() - before;
        EXPECT_EQ(editor->importStatus()->text(), c.status);
        EXPECT_EQ(editor->importButton()->isEnabled(), c.canImport);
        if (before > 0)
            EXPECT_LT(peak, 5 * bytes) << "peak " << (peak >> 20) << " MB for a file of " << (bytes >> 20) << " MB";
        editor->buttonCancelImport();
        EXPECT_EQ(table->numberOfRecords(), 3);
    }

    writeFile(dir.filePath("one.csv"), "Name\nKiosk\n");
    editor->openImporterWithFile(dir.filePath("one.csv"));
    ASSERT_TRUE(waitUntil([&] { return editor->importer() != nullptr; }));
    editor->buttonImport();
    EXPECT_EQ(table->numberOfRecords(), 4);
}

// A header of tens of millions of fields, then one row: the import keeps
// only the columns it reads, the header's too, so the file is read within
// 1 GB where the process may map no more than 3 GB. (Every header field was
// once kept: 2.6 to 3.2 GB, and under the cap the reader wrote through a
// block it failed to get.)
TEST_F(CatalogCollectionTest, AHeaderOfMillionsOfFieldsIsReadWithinBoundedMemory)
{
    const QByteArray row = "Kiosk;store;About;a;9-18;75001;1 Long Street;+33 1 23 45 67 89\n";
    const struct {
        const char* file;
        QByteArray field;
        int count;
    } cases[] = {{"fields.csv", "x;", 31500000}, {"empty.csv", ";", 66000000}};
    // The child has none of this process's threads: a save still running
    // here would never end there, and drawing there would hand its parts to
    // the pool's threads of here.
    LocalDBManager::sharedManager().waitForBackgroundSave();
    QThreadPool::globalInstance()->waitForDone();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(c.file);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            const QByteArray block = c.field.repeated(c.count / 100);
            for (int i = 0; i < 100; ++i)
                ASSERT_EQ(file.write(block), block.size());
            file.write("\n" + row);
        }
        ASSERT_LT(QFileInfo(path).size(), CatalogEditorController::maximumImportBytes);
        const QString status = QString("“%1” holds 1 rows; they will be added at the end of the catalog “Shops”.").arg(c.file);
        const std::string ended = runWithinAddressSpace(3ll << 30, 90000, [&] {
            resetPeakMemory();
            const qint64 before = peakMemorySinceReset();
            editor->openImporterWithFile(path);
            if (!waitUntil([&] { return editor->importer() != nullptr; }, 60000))
                return 1;
            const qint64 peak = peakMemorySinceReset() - before;
            std::fprintf(stderr, "%s: peak %lld MB\n", c.file, peak >> 20);
            if (before > 0 && peak > (1ll << 30))
                return 2;
            if (editor->importStatus()->text() != status) {
                std::fprintf(stderr, "%s\n", qPrintable(editor->importStatus()->text()));
                return 3;
            }
            return editor->importer()->entryAtIndex(0).value(0) == "Kiosk" ? 0 : 4;
        });
        EXPECT_EQ(ended, "exit 0");
        QFile::remove(path);
    }
}

// With no room left for a thread's stack the system refuses the reader: the
// file is refused with that reason, and the program goes on.
TEST_F(CatalogCollectionTest, AReaderThatCannotStartRefusesTheFileWithTheReason)
{
    writeFile(dir.filePath("one.csv"), "Name\nKiosk\n");
    LocalDBManager::sharedManager().waitForBackgroundSave();
    QThreadPool::globalInstance()->waitForDone();
    const std::string ended = runWithinAddressSpace(48 << 20, 20000, [&] {
        const ThreadsTaken taken;
        if (!taken.refused())
            return 1;
        editor->openImporterWithFile(dir.filePath("one.csv"));
        if (editor->isReadingImport() || editor->importButton()->isEnabled())
            return 2;
        if (editor->importStatus()->text()
            != "“one.csv” was not read. It could not be started: too little memory was free, or too many tasks were running. "
               "Nothing was added.") {
            std::fprintf(stderr, "%s\n", qPrintable(editor->importStatus()->text()));
            return 3;
        }
        editor->buttonImport();
        return table->numberOfRecords() == 3 ? 0 : 4;
    });
    EXPECT_EQ(ended, "exit 0");
}

// The sync sheet of a project without a cloud offers only Close, whenever
// the sheet is opened.
TEST_F(CatalogCollectionTest, SyncSheetWithoutACloudOffersOnlyClose)
{
    for (int opening = 0; opening < 2; ++opening) {
        editor->sync();
        ASSERT_TRUE(editor->syncSheet()->isVisible());
        EXPECT_FALSE(editor->syncStartButton()->isEnabled()) << "no cloud";
        EXPECT_TRUE(editor->syncCloseButton()->isEnabled()) << opening;
        editor->closeSync();
        EXPECT_FALSE(editor->syncSheet()->isVisible());
    }
}

}
