// The catalog database is written whole at every selection change in the
// editors, so a save must not stall a click; and a records grid asks for
// every row, each question once flattening the tree, so a refresh reads the
// table once and answers from that reading.
#include "App/ModuleClasses.h"
#include "App/OneProject.h"
#include "BackOffice/LocalDBManager.h"
#include "Canvas/CanvasProject.h"
#include "Feeds/DataManagerKeys.h"
#include "Platform/PropertyList.h"
#include "StoreModules/ModuleCatalog.h"
#include "StoreModules/MyGenericCatalogRecordGrid.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// One table of records in ten categories, each record with a 2 KB RTF description.
void fill(qint64 records)
{
    LocalDBManager& db = LocalDBManager::sharedManager();
    db.resetDatabase();
    db.setPath(folder().path());
    db.createTable(QStringLiteral("Recipes"), QStringLiteral("Recipe"));
    const LocalDBTablePtr table = db.tableAtIndex(0);
    QByteArray rtf = "{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Helvetica;}}\\f0\\fs24 ";
    while (rtf.size() < 2040)
        rtf += "Slowly simmer the stock with the vegetables, then season. \\par ";
    rtf += "}";
    QList<CatalogItemPtr> categories;
    for (int c = 0; c < 10; ++c)
        categories.append(table->addCategory(QStringLiteral("Category %1").arg(c)));
    for (qint64 i = 0; i < records; ++i) {
        auto record = CatalogItem::fromDictionary({{DataManagerItemTitle, QStringLiteral("Recipe %1").arg(i)},
                                                   {DataManagerItemSubTitle, QStringLiteral("%1 min").arg(i % 90)},
                                                   {DataManagerItemDescriptionData, rtf}});
        table->addRecord(record, categories.at(int(i % 10)));
    }
}

void save(benchmark::State& state)
{
    fill(state.range(0));
    for (auto _ : state)
        LocalDBManager::sharedManager().quickSave();
    state.SetBytesProcessed(state.iterations() * QFileInfo(folder().filePath("Database.xml")).size());
}
BENCHMARK(save)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same without the file: what building the text costs.
void encode(benchmark::State& state)
{
    fill(state.range(0));
    for (auto _ : state) {
        const QVariantMap top{{"Version", qint64(200)}, {"Tables", LocalDBManager::sharedManager().savedTables()}};
        benchmark::DoNotOptimize(PropertyList::toXml(top).size());
    }
}
BENCHMARK(encode)->Arg(10000)->Unit(benchmark::kMillisecond);

void load(benchmark::State& state)
{
    fill(state.range(0));
    LocalDBManager& db = LocalDBManager::sharedManager();
    db.quickSave();
    for (auto _ : state) {
        db.resetDatabase();
        db.loadDatabaseWithPath(folder().path());
    }
}
BENCHMARK(load)->Arg(10000)->Unit(benchmark::kMillisecond);

// The records grid of a catalog module: one refresh reads and hands over every record.
void recordsGridRefresh(benchmark::State& state)
{
    fill(state.range(0));
    OneProject project;
    CanvasProject::setProject(&project);
    {
        auto module = std::dynamic_pointer_cast<ModuleCatalog>(createModule(
            {{"identifier", "ModuleCatalog"}, {"UUID", "UUID-ModuleCatalog_1"}, {"TableName", "Recipes"}}));
        for (auto _ : state)
            module->genericRecordGrid()->refresh();
    }
    CanvasProject::setProject(nullptr);
}
BENCHMARK(recordsGridRefresh)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "catalog database of 10,000 records with 2 KB RTF descriptions: save / XML text alone / load; records grid refresh of 1,000 / 5,000 records");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
