// Projects at the sizes the application accepts, in the main window: a saved
// Shop project with many products in its shop file opened to its first drawn
// screen, as the application does at every start with the last project, and
// its products listed in the Store tab; a catalog of the most rows a catalog
// may hold saved from the window, and one imported through the Catalog menu.
#include "App/MainWindowController.h"
#include "App/OrvAppDelegate.h"
#include "BackOffice/CatalogBrowserController.h"
#include "BackOffice/CatalogBrowserModel.h"
#include "BackOffice/CatalogCollectionController.h"
#include "BackOffice/CatalogEditorController.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/LocalDBTable.h"
#include "BackOffice/StoreCollectionTableView.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StoreLocalProductController.h"
#include "App/OneProject.h"
#include "BenchProject.h"
#include "Design/AppDesignController.h"
#include "Design/CustomTabIconView.h"
#include "Store/LocalStore.h"
#include "support/LongCatalogRows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

namespace shop {

// The Shop template saved as a project, its shop's products replaced by count
// products spread over its categories, each with one of its pictures.
QString projectWithProducts(QTemporaryDir& dir, int count)
{
    const QString path = BenchProject::saveFromTemplate(dir, "LargeShop", "DoZuriRadariz.bundle");
    if (path.isEmpty())
        return {};
    LocalStore& store = LocalStore::sharedManager();
    const QList<StoreCategoryPtr> categories = store.orderedCategories();
    const QStringList pictures{"Candle.png", "Hoodie.png", "ToteBag.png", "Cap.png", "TShirt.png", "GiftCard.png", "Mug.png"};
    QList<StoreProductPtr> products;
    products.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto product = std::make_shared<StoreProduct>();
        product->setObjectId(QStringLiteral("Product-%1").arg(i, 6, 10, QLatin1Char('0')));
        product->setActive(true);
        product->setIndex(i);
        product->setIndexInCategory(i / qMax(1, int(categories.size())));
        product->setName(QStringLiteral("Product %1").arg(i));
        product->setSubTitle(QStringLiteral("The %1th of the shop").arg(i));
        product->setImageName(pictures.at(i % pictures.size()));
        product->setDescriptionText(QStringLiteral("A product of the large shop, number %1.").arg(i));
        product->setUnitPrice(100 + i % 5000);
        if (!categories.isEmpty())
            product->setCategoryId(categories.at(i % categories.size())->objectId());
        products.append(product);
    }
    store.setNewItems(products);
    OneProject project;
    project.setSavePath(path);
    const bool written = !store.saveStoreWithPath(project.projectPath());
    store.resetStore();
    return written ? path : QString();
}

// That project opened in a window made once it is written; nothing, with the
// bench's error said, when it could not be made or did not start.
std::unique_ptr<MainWindowController> openWithProducts(benchmark::State& state, QTemporaryDir& dir, int count)
{
    const QString path = projectWithProducts(dir, count);
    if (path.isEmpty()) {
        state.SkipWithError("the shop project was not made");
        return nullptr;
    }
    auto window = std::make_unique<MainWindowController>();
    window->setPanels(std::make_unique<BenchProject::AnsweringPanels>(QString()));
    if (!BenchProject::open(*window, path)) {
        state.SkipWithError("the project did not start");
        return nullptr;
    }
    return window;
}

}

// Opening in a shown window until the first screen is drawn; the window is
// made and shown anew, outside the time, for each open, as at the
// application's start.
void BM_ShopOpen(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = shop::projectWithProducts(dir, int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("the shop project was not made");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<MainWindowController>();
        window->setPanels(std::make_unique<BenchProject::AnsweringPanels>(QString()));
        window->showWindow();
        QImage canvas(window->window()->size(), QImage::Format_ARGB32_Premultiplied);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!BenchProject::open(*window, path)) {
            state.SkipWithError("the project did not start");
            break;
        }
        window->window()->render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopOpen)->Name("ShopOpen")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The Store tab's product list of the opened shop project: from the choice of
// Products until the window is drawn with it. select_ms: a selection change
// to another row, drawn, at the top of the list and (end_select_ms) after a
// jump to its last row.
void BM_StoreTab(benchmark::State& state)
{
    QTemporaryDir dir;
    const int count = int(state.range(0));
    const std::unique_ptr<MainWindowController> opened = shop::openWithProducts(state, dir, count);
    if (!opened)
        return;
    MainWindowController& window = *opened;
    // The project's own shop, categories first, as the tab opens.
    window.appDesignController()->customTabView()->setSelectedTab(3);
    StoreEditorController* editor = StoreEditorController::sharedController();
    editor->editLocalStore();
    QCoreApplication::processEvents();
    if (window.appDesignController()->currentFirstView() != editor->storeView()) {
        state.SkipWithError("the Store tab does not show the shop");
        return;
    }
    StoreLocalProductController* list = StoreLocalProductController::sharedController();
    QImage canvas(window.window()->size(), QImage::Format_ARGB32_Premultiplied);
    const auto selectAndDraw = [&](int row) {
        QElapsedTimer clock;
        clock.start();
        list->oTableView()->selectRow(row);
        window.window()->render(&canvas);
        return clock.nsecsElapsed() / 1e6;
    };
    double select = 0;
    double endSelect = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor->oTypeSegmentedControl()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        editor->oTypeSegmentedControl()->setCurrentIndex(1);
        window.window()->render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
        state.PauseTiming();
        if (list->numberOfRows() != count) {
            state.SkipWithError("the list does not show every product");
            break;
        }
        select += selectAndDraw(1);
        selectAndDraw(count - 2);
        endSelect += selectAndDraw(count - 1);
        state.ResumeTiming();
    }
    state.counters["select_ms"] = select / double(state.iterations());
    state.counters["end_select_ms"] = endSelect / double(state.iterations());
}
BENCHMARK(BM_StoreTab)->Name("StoreTab")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

namespace catalog {

// A CSV file of `rows` shops of about 300 bytes each, as a shop owner's export gives them.
void writeShopsCsv(const QString& csv, qint64 rows)
{
    QFile file(csv);
    file.open(QIODevice::WriteOnly);
    QByteArray text = "Name;Kind;About;Tags;Hours;ZIP;Street;Phone\r\n";
    for (qint64 i = 0; i < rows; ++i)
        text += QStringLiteral("Shop %1;store;Open all year, closed on holidays %2;a;9-18;%3;%1 Long Street;+33 1 23 45 67 89\r\n")
                    .arg(i)
                    .arg(QString(200, QLatin1Char('x')))
                    .arg(10000 + i % 90000)
                    .toUtf8();
    file.write(text);
}

// How often a wait under LoopGaps asks whether the work is done (see
// BenchProject::waitFor).
constexpr int kTurnPollMs = 1;

// The longest time the event loop did not turn, from now until end(): a
// 1 ms timer notes each turn.
class LoopGaps {
public:
    explicit LoopGaps(double& longest)
        : m_longest(longest)
    {
        m_ticks.setTimerType(Qt::PreciseTimer);
        m_ticks.setInterval(1);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] { note(); });
        m_clock.start();
        m_ticks.start();
    }
    // The stretch from the last turn until the work was seen done counts too.
    void end()
    {
        note();
        m_ticks.stop();
    }

private:
    void note()
    {
        const qint64 now = m_clock.nsecsElapsed();
        if (m_lastTick >= 0)
            m_longest = std::max(m_longest, (now - m_lastTick) / 1e6);
        m_lastTick = now;
    }
    double& m_longest;
    QElapsedTimer m_clock;
    QTimer m_ticks;
    qint64 m_lastTick = -1;
};

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A saved project whose catalog holds `rows` records of about 500 bytes of
// text each, as a CSV import of long rows makes them.
QString projectWithCatalog(qint64 rows)
{
    const QString path = BenchProject::save(folder(), QStringLiteral("Catalog%1").arg(rows),
                                            BenchProject::modulesOfKinds({QStringLiteral("ModuleCatalog")}, 3));
    LocalDBManager& db = LocalDBManager::sharedManager();
    db.resetDatabase();
    db.setPath(path + QStringLiteral(".bundle/Contents/Resources"));
    db.createTable(QStringLiteral("Shops"), QStringLiteral("Store"));
    db.tableAtIndex(0)->addRecords(LocalDBTable::recordsFromRows(longCatalogRows(rows), CatalogEditorController::importMapping()));
    db.quickSave();
    db.resetDatabase();
    return path;
}

// File > Save chosen from the running loop, as the menu item is, once each
// iteration; longest_gap_ms: the longest time the loop did not turn from the
// choice until the save was seen done. False (the case skipped) when a save
// did not land.
bool timeSaves(benchmark::State& state, MainWindowController& window, const char* notSaved)
{
    double longest = 0;
    for (auto _ : state) {
        bool saved = false;
        LoopGaps gaps(longest);
        QTimer::singleShot(5, [&] {
            window.save([&](bool ok, bool) { saved = ok; });
        });
        if (!BenchProject::waitFor([&] { return saved; }, 20000, kTurnPollMs)) {
            state.SkipWithError(notSaved);
            return false;
        }
        // The stretch from the last turn of the loop until the save was seen done.
        gaps.end();
    }
    state.counters["longest_gap_ms"] = longest;
    return true;
}

}

// File > Save of a project whose catalog holds 100,000 rows, the most a
// catalog may hold. The window must go on answering while the catalog is
// written: longest_gap_ms is the longest time its event loop did not turn (a
// 1 ms timer records the gaps from the moment Save is chosen until the save
// is on disk).
void BM_CatalogSave(benchmark::State& state)
{
    const QString path = catalog::projectWithCatalog(state.range(0));
    const QString database = path + QStringLiteral(".bundle/Contents/Resources/") + LocalDBManager::fileName;
    MainWindowController window;
    if (!BenchProject::open(window, path)) {
        state.SkipWithError("the project did not start");
        return;
    }
    if (LocalDBManager::sharedManager().tableAtIndex(0)->numberOfRecords() != state.range(0)) {
        state.SkipWithError("the catalog was not read");
        return;
    }
    if (!catalog::timeSaves(state, window, "the catalog was not saved"))
        return;
    state.counters["file_MB"] = double(QFileInfo(database).size()) / (1 << 20);
}
BENCHMARK(BM_CatalogSave)->Name("CatalogSave")->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// File > Save of the Shop project of 100,000 products: the shop's file is
// written with the project while the window goes on answering. longest_gap_ms
// is the longest time its event loop did not turn, from the moment Save is
// chosen until the save is on disk.
void BM_ShopSave(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::unique_ptr<MainWindowController> opened = shop::openWithProducts(state, dir, int(state.range(0)));
    if (!opened)
        return;
    MainWindowController& window = *opened;
    if (LocalStore::sharedManager().numberOfRecords() != state.range(0)) {
        state.SkipWithError("the shop was not read");
        return;
    }
    const QString file = LocalStore::sharedManager().path() + QStringLiteral("/Store.xml");
    if (!catalog::timeSaves(state, window, "the shop was not saved"))
        return;
    state.counters["file_MB"] = double(QFileInfo(file).size()) / (1 << 20);
}
BENCHMARK(BM_ShopSave)->Name("ShopSave")->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The catalog editor's Import of a CSV file of `rows` rows into an empty
// catalog of the open project, from the click to the catalog on disk:
// longest_gap_ms is the longest time the window's event loop did not turn.
void BM_CatalogImport(benchmark::State& state)
{
    const QString path = catalog::projectWithCatalog(0);
    const QString csv = catalog::folder().filePath(QStringLiteral("import.csv"));
    catalog::writeShopsCsv(csv, state.range(0));
    MainWindowController window;
    if (!BenchProject::open(window, path)) {
        state.SkipWithError("the project did not start");
        return;
    }
    CatalogEditorController* editor = CatalogEditorController::sharedController();
    LocalDBManager& db = LocalDBManager::sharedManager();
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor->restart();
        editor->openImporterWithFile(csv);
        if (!BenchProject::waitFor([&] { return editor->importer() != nullptr; })) {
            state.SkipWithError("the file was not read");
            return;
        }
        state.ResumeTiming();
        catalog::LoopGaps gaps(longest);
        bool clicked = false;
        QTimer::singleShot(5, [&] {
            editor->buttonImport();
            clicked = true;
        });
        if (!BenchProject::waitFor([&] { return clicked && !db.backgroundSaveUnderWay(); }, 10000, catalog::kTurnPollMs)) {
            state.SkipWithError("the catalog was not saved");
            return;
        }
        gaps.end();
        if (db.tableAtIndex(0)->numberOfRecords() != state.range(0)) {
            state.SkipWithError("the rows were not imported");
            return;
        }
    }
    state.counters["longest_gap_ms"] = longest;
}
BENCHMARK(BM_CatalogImport)->Name("CatalogImport")->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same import as the user meets it in the shown window: Catalog ▸ Import
// CSV File… chosen from the running loop with the catalog editor on show
// (its browser, or with range(1) its list of all records), the sheet reading
// the file, Import clicked once the sheet offers it, the rows filed, the
// browser and the lists filled and drawn, the catalog saved. The time runs
// from the menu to the catalog on disk; longest_pause_ms is the longest time
// the window's event loop did not turn in all of it and in the 200 ms after,
// the sheet, the models and the redraws included.
void BM_CatalogImportInWindow(benchmark::State& state)
{
    const qint64 rows = state.range(0);
    const QString path = catalog::projectWithCatalog(0);
    const QString csv = catalog::folder().filePath(QStringLiteral("import-window.csv"));
    catalog::writeShopsCsv(csv, rows);
    MainWindowController window;
    window.setPanels(std::make_unique<BenchProject::AnsweringPanels>(QString()));
    if (!BenchProject::open(window, path)) {
        state.SkipWithError("the project did not start");
        return;
    }
    OrvAppDelegate menus;
    menus.setMainWindow(&window);
    CatalogEditorController* editor = CatalogEditorController::sharedController();
    editor->setFileChooser([csv] { return std::optional<QString>(csv); });
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    CatalogCollectionController* collection = CatalogCollectionController::sharedController();
    LocalDBManager& db = LocalDBManager::sharedManager();
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The project's empty catalog on show.
        menus.editCatalogs();
        editor->setViewMode(state.range(1) ? CatalogEditorController::AllRecords : CatalogEditorController::Browser);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        catalog::LoopGaps gaps(longest);
        QTimer::singleShot(5, [&] { menus.importCatalogFile(); });
        bool asked = false;
        bool clicked = false;
        // Import is clicked from the loop once the sheet offers it, as a user would.
        if (!BenchProject::waitFor([&] {
                if (asked)
                    return true;
                if (!editor->importButton()->isEnabled() || !editor->importSheet()->isVisible())
                    return false;
                asked = true;
                QTimer::singleShot(0, [&] {
                    editor->importButton()->click();
                    clicked = true;
                });
                return true;
            }, 120000, catalog::kTurnPollMs)) {
            state.SkipWithError("the sheet did not offer the import");
            return;
        }
        if (!BenchProject::waitFor([&] {
                // The lists show the rows last, after the save was asked for.
                return clicked && !editor->importSheet()->isVisible() && browser->model()->rowCount() == rows
                    && collection->records().size() == rows && !db.backgroundSaveUnderWay();
            }, 120000, catalog::kTurnPollMs)) {
            state.SkipWithError("the rows were not imported and saved");
            return;
        }
        state.PauseTiming();
        // The pauses go on being noted while the window draws what came in.
        QElapsedTimer settle;
        settle.start();
        BenchProject::waitFor([&] { return settle.elapsed() >= 200; }, 10000, catalog::kTurnPollMs);
        gaps.end();
        state.ResumeTiming();
    }
    state.counters["longest_pause_ms"] = longest;
}
BENCHMARK(BM_CatalogImportInWindow)
    ->Name("CatalogImportInWindow")
    ->ArgNames({"rows", "all_records"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "a saved Shop project of 10,000 / 100,000 products opened to its first drawn screen; File ▸ Save of a project whose catalog holds 100,000 rows, and of the Shop project of 100,000 products (ShopSave), each with the longest time the window's event loop did not run; the catalog editor's Import of a 100,000-row CSV file, from the click until the catalog is on disk, with the longest time the loop did not run; the same import as the user meets it (CatalogImportInWindow): chosen from the Catalog menu with the editor's browser or its list of all records on show, the sheet reading the file, Import clicked, the rows listed and drawn, until the catalog is on disk, with the longest pause of the window's loop; the Store tab's product list of that shop chosen and drawn, then one selection change (10,000 / 100,000 products)");
    benchmark::AddCustomContext("goal", "100,000 products ≤ 3,000 ms and ≤ 12× the 10,000 row; longest gaps ≤ 30 ms (the shop's save ≤ 100 ms); the import's longest pause in the window ≤ 100 ms");
    return BenchProject::runWindowBenchmarks(argc, argv);
}
