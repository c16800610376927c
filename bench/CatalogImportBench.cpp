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

// About 500 bytes a row: eight fields, one of them quoted with ";" and a line break.
QString csvFile(qint64 rows)
{
    const QString path = folder().filePath(QStringLiteral("rows-%1.csv").arg(rows));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("Name;Kind;Description;Tags;Hours;ZIP;Street;Phone\r\n");
    const QByteArray about = QByteArray(380, 'x');
    for (qint64 i = 0; i < rows; ++i) {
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pythonYardstick();
    return 0;
}
