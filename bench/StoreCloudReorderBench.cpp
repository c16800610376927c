// A drag reorder of 500 categories in the Store tab's cloud category list:
// from the drop to the continuation, that is all 500 updates answered, the
// local shop written and the rows rebuilt. The catalogue service is kept in
// memory and answers each update on a later turn of the main loop, as the
// network does; its bookkeeping is a hash lookup, so the figure is the list's.
#include "BackOffice/StoreParseCategoryController.h"
#include "BenchProject.h"
#include "Design/AppDesignController.h"
#include "Design/CustomTabIconView.h"
#include "Platform/MainThread.h"
#include "Store/CloudShopServices.h"
#include "Store/GlobalCatalogManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMimeData>
#include <sys/resource.h>

namespace {

// Resident memory now, in MB.
double residentMB()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(getpagesize()) / (1 << 20) : 0;
}

double peakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

void BM_CloudCategoryReorder(benchmark::State& state)
{
    const int count = int(state.range(0));
    QVariantList records;
    for (int i = 0; i < count; ++i)
        records << QVariantMap{{"objectId", QString("c%1").arg(i)}, {"name", QString("Category %1").arg(i)},
                               {"offset", i}};
    QHash<QString, int> offsets; // the service's stored order
    int answered = 0;

    QTemporaryDir dir;
    const QString path = BenchProject::save(dir, "Shop", BenchProject::modulesOfKinds({"ModuleStore"}, 2));
    MainWindowController window;
    if (!BenchProject::open(window, path)) {
        state.SkipWithError("the project did not start");
        return;
    }
    GlobalCatalogManager::CatalogReads reads;
    auto empty = [](const QString&, const QString&, GlobalCatalogManager::ValueCompletion done) {
        MainThread::post([done] { done(QVariantList(), std::nullopt); });
    };
    reads = {empty, empty, empty, empty, empty, empty};
    reads.getCategories = [&records](const QString&, const QString&, GlobalCatalogManager::ValueCompletion done) {
        MainThread::post([done, records] { done(records, std::nullopt); });
    };
    GlobalCatalogManager::sharedManager().setCatalogReads(reads);
    CloudShopServices& services = CloudShopServices::shared();
    const CloudShopServices saved = services;
    services.updateCategory = [&](const StoreCategoryPtr& category, const QString&, const QString&,
                                  CloudShopServices::StatusCompletion done) {
        offsets.insert(category->objectId().value_or(""), category->index());
        MainThread::post([done, &answered] {
            done(std::nullopt);
            ++answered; // after the completion: the last one has run the continuation
        });
    };

    window.oneProject()->setParseInitialized(true);
    window.oneProject()->setParseConnected(true);
    StoreParseCategoryController* list = StoreParseCategoryController::sharedController();
    window.appDesignController()->customTabView()->setSelectedTab(3);
    if (!BenchProject::waitFor([&] { return list->numberOfRows() == count; })) {
        state.SkipWithError("the cloud list did not load");
        return;
    }
    QCoreApplication::processEvents();

    const double before = residentMB();
    for (auto _ : state) {
        answered = 0;
        // The first row dropped below the last, every time a new order of all rows.
        std::unique_ptr<QMimeData> drag(list->writeRow(0));
        list->acceptDrop(drag.get(), count);
        while (answered < count)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    const StoreCategoryPtr last = list->filteredCategories().value(count - 1);
    if (offsets.size() != count || !last || offsets.value(last->objectId().value_or("")) != count - 1)
        state.SkipWithError("the reorder did not reach the service");
    state.counters["rows"] = double(list->numberOfRows());
    state.counters["RSS_growth_MB"] = residentMB() - before;
    state.counters["peak_RSS_MB"] = peakResidentMB();
    services = saved;
    GlobalCatalogManager::sharedManager().setCatalogReads({});
}
BENCHMARK(BM_CloudCategoryReorder)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "drag reorder in the Store tab's cloud category list of 500 / 1,000 categories: from the drop to the continuation (every update answered on a later turn of the loop, \"Store.xml\" written, rows rebuilt)");
    return BenchProject::runWindowBenchmarks(argc, argv);
}
