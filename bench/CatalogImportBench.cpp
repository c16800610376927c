// Importing a large semicolon-separated file into a catalog: the file is read
// and split, every row becomes a record, and the database is written once.
// Each step must grow linearly with the rows. Python's csv module reading the
// same file is the yardstick for the reading step (printed at the end).
#include "BackOffice/CSVImporter.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/CatalogEditorController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

enum class Rows { Long, Short };

// Long rows are about 500 bytes: eight fields, one of them quoted with ";"
// and a line break. Short ones are about 60, as a list of names and numbers.
QString csvFile(qint64 rows, Rows kind = Rows::Long)
{
    const QString path = folder().filePath(QStringLiteral("%1-%2.csv").arg(QLatin1String(kind == Rows::Long ? "rows" : "short")).arg(rows));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("Name;Kind;Description;Tags;Hours;ZIP;Street;Phone\r\n");
    const QByteArray about = QByteArray(380, 'x');
    for (qint64 i = 0; i < rows; ++i) {
        if (kind == Rows::Short) {
            file.write(QStringLiteral("Shop %1;s;Open;a;9-18;%2;%1 Street;0102\n").arg(i).arg(10000 + i % 90000).toUtf8());
            continue;
        }
        file.write(QStringLiteral("Shop %1;store;\"Open all year; closed on\r\nholidays ").arg(i).toUtf8() + about
                   + QStringLiteral("\";a,b;9-18;%1;%2 Long Street;+33 1 23 45 67 89\r\n").arg(10000 + i % 90000).arg(i).toUtf8());
    }
    return path;
}

void read(benchmark::State& state)
{
    const QString path = csvFile(state.range(0));
    for (auto _ : state) {
        CSVImporter importer(path);
        benchmark::DoNotOptimize(importer.numberOfEntries());
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(read)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Read, import into an empty table and write the database once.
void importAndSave(benchmark::State& state)
{
    const QString path = csvFile(state.range(0));
    LocalDBManager& db = LocalDBManager::sharedManager();
    for (auto _ : state) {
        state.PauseTiming();
        db.resetDatabase();
        db.setPath(folder().path());
        db.createTable(QStringLiteral("Shops"), QStringLiteral("Store"));
        state.ResumeTiming();
        CSVImporter importer(path);
        db.tableAtIndex(0)->import(importer.entries(), CatalogEditorController::importMapping());
        db.quickSave();
    }
}
BENCHMARK(importAndSave)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The import alone, without the file: records made and filed.
void importOnly(benchmark::State& state)
{
    const QString path = csvFile(state.range(0));
    const CSVImporter importer(path);
    LocalDBManager& db = LocalDBManager::sharedManager();
    for (auto _ : state) {
        state.PauseTiming();
        db.resetDatabase();
        db.createTable(QStringLiteral("Shops"), QStringLiteral("Store"));
        state.ResumeTiming();
        db.tableAtIndex(0)->import(importer.entries(), CatalogEditorController::importMapping());
    }
}
BENCHMARK(importOnly)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// What a person waits for with short lines: the file read and imported, the
// database saved, then read again as when the project is reopened. Each
// step is a counter of its own, in seconds.
void importSaveReopen(benchmark::State& state)
{
    const QString path = csvFile(state.range(0), Rows::Short);
    LocalDBManager& db = LocalDBManager::sharedManager();
    for (auto _ : state) {
        db.resetDatabase();
        db.setPath(folder().path());
        db.createTable(QStringLiteral("Shops"), QStringLiteral("Store"));
        QElapsedTimer timer;
        timer.start();
        CSVImporter importer(path);
        db.tableAtIndex(0)->import(importer.entries(), CatalogEditorController::importMapping());
        const double imported = timer.nsecsElapsed() / 1e9;
        timer.restart();
        db.quickSave();
        const double saved = timer.nsecsElapsed() / 1e9;
        db.resetDatabase();
        timer.restart();
        db.loadDatabaseWithPath(folder().path());
        const double reopened = timer.nsecsElapsed() / 1e9;
        state.counters["import_s"] = imported;
        state.counters["save_s"] = saved;
        state.counters["reopen_s"] = reopened;
        state.counters["file_MB"] = double(QFile(folder().filePath(QStringLiteral("Database.xml"))).size()) / (1 << 20);
        db.resetDatabase();
    }
}
// One repetition: the largest file takes minutes, and the steps are timed apart.
BENCHMARK(importSaveReopen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

void pythonYardstick()
{
    const QString path = csvFile(100000);
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,sys,time\nt=time.perf_counter()\nrows=list(csv.reader(open(sys.argv[1], newline='', "
                                 "encoding='utf-8-sig'), delimiter=';'))\nprint('%d rows, %.0f ms' % (len(rows)-1, "
                                 "(time.perf_counter()-t)*1000))"),
                  path});
    if (python.waitForFinished(120000))
        std::printf("Python csv module, same 100,000-row file (%lld bytes): %s", QFile(path).size(),
                    python.readAllStandardOutput().constData());
}

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "CSV files of 25,000 / 50,000 / 100,000 rows of about 500 bytes: read and split / rows made into records / read, imported and one database save; 100,000 short rows imported, saved and the project reopened");
    benchmark::AddCustomContext("goal", "linear in the rows");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pythonYardstick();
    return 0;
}
