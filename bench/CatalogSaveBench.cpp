// File > Save of a project whose catalog holds 100,000 rows, the most a
// catalog may hold, in the main window. The window must go on answering
// while the catalog is written: longest_gap_ms is the longest time its event
// loop did not turn (a 1 ms timer records the gaps from the moment Save is
// chosen until the save is on disk).
#include "BenchProject.h"

#include "BackOffice/CatalogEditorController.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/LocalDBTable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {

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
    QList<QStringList> lines;
    lines.reserve(rows);
    const QString about(380, QLatin1Char('x'));
    for (qint64 i = 0; i < rows; ++i)
        lines.append({QStringLiteral("Shop %1").arg(i), QStringLiteral("store"),
                      QStringLiteral("Open all year; closed on\r\nholidays ") + about, QStringLiteral("a,b"),
                      QStringLiteral("9-18"), QString::number(10000 + i % 90000),
                      QStringLiteral("%1 Long Street").arg(i), QStringLiteral("+33 1 23 45 67 89")});
    db.tableAtIndex(0)->addRecords(LocalDBTable::recordsFromRows(lines, CatalogEditorController::importMapping()));
    db.quickSave();
    db.resetDatabase();
    return path;
}

void CatalogSave(benchmark::State& state)
{
    const QString path = projectWithCatalog(state.range(0));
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
    double longest = 0;
    for (auto _ : state) {
        bool saved = false;
        QElapsedTimer clock;
        qint64 lastTick = -1;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(1);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (lastTick >= 0)
                longest = std::max(longest, (now - lastTick) / 1e6);
            lastTick = now;
        });
        clock.start();
        ticks.start();
        // Chosen from the running loop, as the menu item is.
        QTimer::singleShot(5, [&] {
            window.save([&](bool ok, bool) { saved = ok; });
        });
        if (!BenchProject::waitFor([&] { return saved; })) {
            state.SkipWithError("the catalog was not saved");
            return;
        }
        // The stretch from the last turn of the loop until the save was seen done.
        longest = std::max(longest, (clock.nsecsElapsed() - lastTick) / 1e6);
        ticks.stop();
    }
    state.counters["longest_gap_ms"] = longest;
    state.counters["file_MB"] = double(QFileInfo(database).size()) / (1 << 20);
}
BENCHMARK(CatalogSave)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
