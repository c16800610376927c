// The Flickr cache file with 10,000 photo records: the photo-set chain reads
// it when a screen opens and saves it twice per chain.
#include "Feeds/DataManagerKeys.h"
#include "Feeds/FlickrAPI.h"
#include "Feeds/FlickrManager.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds a cache map with two keys: "Sets", where each set lists 100 photo ids, and "PhotosInfos",
// which maps every id to its record. A photo joins a set only when its hundred fills, so 10,050
// photos give 100 sets and the last 50 ids appear in no set.
QVariantMap cacheOf(int photos)
{
    QVariantMap infos;
    QVariantList sets;
    QVariantList ids;
    for (int i = 0; i < photos; ++i) {
        // The 64-bit literal keeps the sum out of int range. For 10,000 photos the ids run from
        // 5000000000 to 5000009999.
        const QString id = QString::number(5000000000LL + i);
        infos.insert(id, QVariantMap{{DataManagerItemUUID, id},
                                     {DataManagerItemTitle, QStringLiteral("Photo number %1 of the set").arg(i)},
                                     {DataManagerItemImage, "https://farm1.example.test/1/" + id + "_b.jpg"},
                                     {DataManagerItemThumbnail, "https://farm1.example.test/1/" + id + "_t.jpg"}});
        ids.append(id);
        // For 10,000 photos this closes exactly 100 sets. Their ids count up from 72157 by the
        // set's index.
        if (ids.size() == 100) {
            sets.append(QVariantMap{{DataManagerItemUUID, QString::number(72157 + sets.size())},
                                    {DataManagerItemTitle, "A set"},
                                    {DataManagerItemNumberOfItems, qint64(100)},
                                    {DataManagerItemSubTitle, "100 photos"},
                                    {"photos", ids}});
            // The list is emptied so that the next set starts with no ids.
            ids.clear();
        }
    }
    return {{"Sets", sets}, {"PhotosInfos", infos}};
}

// The cache is built once, outside the loop, so only writeCache is timed. Every iteration writes
// into the same folder. A false return ends the run with an error.
void saveCache(benchmark::State& state)
{
    QTemporaryDir dir;
    const QVariantMap cache = cacheOf(int(state.range(0)));
    for (auto _ : state)
        if (!FlickrAPI::writeCache(dir.path(), cache))
            state.SkipWithError("not written");
}

// The file is written once before the loop. Each iteration then builds a fresh manager on that
// folder, and the timing counts its construction.
void loadCache(benchmark::State& state)
{
    QTemporaryDir dir;
    FlickrAPI::writeCache(dir.path(), cacheOf(int(state.range(0))));
    for (auto _ : state) {
        FlickrManager manager(QStringLiteral("account"), dir.path());
        // numberOfSets is passed to DoNotOptimize so the manager's result is kept.
        benchmark::DoNotOptimize(manager.numberOfSets());
    }
}

}

BENCHMARK(saveCache)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(loadCache)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "\"FlickrManager.plist\" of 10,000 photo records: save (keeping the other manager's keys) / load");
    // The application object exists before any benchmark runs and lives until main returns.
    QCoreApplication app(argc, argv);
    // Initialize takes the benchmark flags out of argc and argv before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
