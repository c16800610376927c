// A podcast fetch's work on its answer: parse the feed, build one episode per
// item (looking for its enclosure file), merge by guid (one guid in ten comes
// twice) and sort newest first. Files are looked for in an empty folder.
#include "Feeds/PodcastsManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>

namespace {

QByteArray feed(int n)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>Show</title>"
                      "<image><url>https://cdn.example.test/cover.jpg</url></image>\n";
    const QDateTime start(QDate(2020, 1, 1), QTime(6, 0), QTimeZone::utc());
    for (int i = 0; i < n; ++i) {
        const int id = i % 10 == 9 ? i - 1 : i;
        const QByteArray date = start.addSecs(qint64((i * 7919) % n) * 3600)
                                    .toString(QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"))
                                    .toUtf8();
        text += "<item><title>Episode " + QByteArray::number(i) + "</title><guid>https://show.example.test/ep/"
            + QByteArray::number(id) + "</guid><link>https://show.example.test/" + QByteArray::number(i)
            + "</link><description>What we talk about in episode " + QByteArray::number(i)
            + ", at some length, as show notes do.</description><pubDate>" + date
            + "</pubDate><enclosure url=\"https://cdn.example.test/audio/ep" + QByteArray::number(i)
            + ".mp3\" length=\"48213911\" type=\"audio/mpeg\"/></item>\n";
    }
    return text + "</channel></rss>";
}

void BM_ParseAndMerge(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QByteArray bytes = feed(n);
    QTemporaryDir dir;
    PodcastsManager manager(QStringLiteral("feed://show.example.test/rss"), dir.path());
    for (auto _ : state) {
        const std::optional<Error> error = manager.takeFeed(bytes);
        if (error)
            state.SkipWithError("not a feed");
        benchmark::DoNotOptimize(manager.numberOfPodcasts());
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ParseAndMerge)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "parse a podcast feed, merge by guid and sort: 500 / 1,000 / 2,000 / 4,000 episodes");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
