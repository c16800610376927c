// Merging a fetch into a news manager's list: each new item is looked up by
// link among the listed ones, then the list is sorted and written to its cache
// file. Half of the fetched links are already listed (updated in place), half
// are new (appended).
#include "Feeds/FeedCache.h"
#include "Feeds/RSSManager.h"
#include "Feeds/RSSParser.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>

namespace {

// Exposes the end of a successful fetch: sort, save, tell.
struct BenchManager : RSSManager {
    using RSSManager::RSSManager;
    using RSSManager::sortSaveAndTell;
};

QVariantMap newsItem(int n)
{
    const QDateTime date = QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc()).addSecs(qint64(n) * 37);
    const QString link = QStringLiteral("https://news.example.test/articles/%1").arg(n);
    const QString title = QStringLiteral("Article number %1").arg(n);
    const QString description = QStringLiteral("<p>Some words about article %1, as a feed would give them.</p>").arg(n);
    const QString pubDate = date.toString(QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    return {{kItemTitle, title},
            {kItemLink, link},
            {kItemDescription, description},
            {kItemPubDate, pubDate},
            {DataManagerItemTitle, title},
            {DataManagerItemLink, link},
            {DataManagerItemDescription, description},
            {DataManagerItemPubDate, date},
            {DataManagerItemFavorite, false}};
}

// A cache of n items; then n fetched items, the first half of them listed already.
void BM_MergeIntoCacheAndSave(benchmark::State& state)
{
    const int n = int(state.range(0));
    QTemporaryDir dir;
    QVariantList cached;
    for (int i = 0; i < n; ++i)
        cached.append(newsItem(i));
    FeedCache::writeItems(dir.filePath("News.plist"), cached);
    QList<QVariantMap> fetched;
    for (int i = n / 2; i < n + n / 2; ++i)
        fetched.append(newsItem(i));

    for (auto _ : state) {
        state.PauseTiming();
        BenchManager manager(QStringLiteral("news.example.test/feed"), dir.path());
        manager.load(); // the cache read, as at a module's start
        state.ResumeTiming();
        for (const QVariantMap& item : std::as_const(fetched))
            manager.addOrUpdate(item);
        manager.sortSaveAndTell();
        benchmark::DoNotOptimize(manager.numberOfItemsInDataManager());
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MergeIntoCacheAndSave)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// The merge alone, without the save, to show it is not quadratic.
void BM_MergeOnly(benchmark::State& state)
{
    const int n = int(state.range(0));
    QVariantList cached;
    for (int i = 0; i < n; ++i)
        cached.append(newsItem(i));
    QList<QVariantMap> fetched;
    for (int i = n / 2; i < n + n / 2; ++i)
        fetched.append(newsItem(i));

    for (auto _ : state) {
        state.PauseTiming();
        BenchManager manager{QString(), QString()};
        manager.setNews(cached);
        state.ResumeTiming();
        for (const QVariantMap& item : std::as_const(fetched))
            manager.addOrUpdate(item);
        benchmark::DoNotOptimize(manager.numberOfItemsInDataManager());
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MergeOnly)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "merge 2,000 / 20,000 fetched items into a cache of as many, sort and save; the merge alone, 2,000 / 20,000");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
