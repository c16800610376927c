// The feed parser against two others on the same bytes: libmrss, the C parser
// closest in kind (loaded at run time, so this program builds without it), and
// Python's feedparser (timed by bench/feedparser_timing.py, reported here as
// manual time). A bare QXmlStreamReader pass shows what the Qt reader alone costs.
//
// Warm rows time parses in a process that has parsed the feed before. The
// application parses a feed when it arrives, often first in its process, so
// the first-parse rows time one parse in a fresh process: this program run
// again with --parse-fresh, parsing on a thread of its own as the application
// does, against feedparser's first parse in a fresh interpreter. A fresh
// process takes every page it writes from the kernel, one fault a page.
#include "Feeds/RSSParser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

#if __has_include(<mrss.h>)
#include <mrss.h>
#define HAVE_MRSS 1
#endif

namespace {

QByteArray lorem(int bytes, int seed)
{
    static const char* words[] = {"feed", "news", "update", "story", "city", "market", "weather", "today",
                                  "report", "local", "video", "photo", "review", "team", "season", "event"};
    QByteArray out;
    out.reserve(bytes + 16);
    for (int i = seed; out.size() < bytes; ++i) {
        out += words[(i * 7 + seed) % 16];
        out += (i % 13 == 12) ? ". " : " ";
    }
    out.truncate(bytes);
    return out;
}

QByteArray rssFeed(int items, int contentBytes)
{
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<rss version=\"2.0\" xmlns:content=\"http://purl.org/rss/1.0/modules/content/\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:media=\"http://search.yahoo.com/mrss/\">\n"
        "<channel>\n<title>Generated news</title>\n<link>https://example.test/</link>\n"
        "<description>A generated feed</description>\n";
    for (int i = 0; i < items; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "<item>\n<title>Item " + n + " " + lorem(40, i) + "</title>\n";
        xml += "<link>https://example.test/articles/" + n + "</link>\n";
        xml += "<description>&lt;p&gt;" + lorem(300, i) + "&lt;/p&gt;</description>\n";
        if (contentBytes > 0)
            xml += "<content:encoded><![CDATA[<div><p>" + lorem(contentBytes, i) + "</p></div>]]></content:encoded>\n";
        xml += "<pubDate>Mon, 03 Mar 2014 10:00:00 GMT</pubDate>\n";
        xml += "<dc:date>2014-03-03T10:00:00Z</dc:date>\n";
        xml += "<guid isPermaLink=\"false\">urn:item:" + n + "</guid>\n";
        xml += "<enclosure url=\"https://example.test/images/" + n + ".jpg\" type=\"image/jpeg\" length=\"12345\"/>\n";
        xml += "<media:thumbnail url=\"https://example.test/thumbs/" + n + ".jpg\" width=\"75\" height=\"50\"/>\n";
        xml += "</item>\n";
    }
    xml += "</channel>\n</rss>\n";
    return xml;
}

QByteArray atomFeed(int entries)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\">\n"
                     "<title>Generated Atom</title>\n<link href=\"https://example.test/\"/>\n"
                     "<updated>2014-03-03T10:00:00Z</updated>\n<id>urn:feed</id>\n";
    for (int i = 0; i < entries; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "<entry>\n<title>Entry " + n + "</title>\n";
        xml += "<link rel=\"alternate\" href=\"https://example.test/entries/" + n + "\"/>\n";
        xml += "<id>urn:entry:" + n + "</id>\n<published>2014-03-01T00:00:00Z</published>\n"
               "<updated>2014-03-02T00:00:00Z</updated>\n";
        xml += "<content type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/xhtml\">";
        for (int p = 0; p < 6; ++p) {
            xml += "<p class=\"para\" id=\"p" + QByteArray::number(p) + "\">" + lorem(120, i + p) + " <em>"
                + lorem(20, p) + "</em> <a href=\"https://example.test/" + n + "\">link</a></p>";
            xml += "<ul><li><strong>" + lorem(30, p) + "</strong></li><li>" + lorem(30, i) + "</li></ul>";
        }
        xml += "</div></content>\n</entry>\n";
    }
    xml += "</feed>\n";
    return xml;
}

QByteArray thumbnailsFeed(int thumbnails)
{
    QByteArray xml = "<rss version=\"2.0\" xmlns:media=\"http://search.yahoo.com/mrss/\"><channel><item>";
    for (int i = 0; i < thumbnails; ++i)
        xml += "<media:thumbnail url=\"https://example.test/t/" + QByteArray::number(i) + ".jpg\"/>";
    return xml + "</item></channel></rss>";
}

struct Feed {
    const char* name;
    QByteArray bytes;
    int items;
};

void report(benchmark::State& state, const Feed& feed)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * feed.bytes.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * feed.items);
}

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

long threadFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

void ours(benchmark::State& state, const Feed* feed)
{
    // Untimed: the first parse is the first-parse row's.
    RSSParser(feed->bytes).parse();
    long faults = 0;
    for (auto _ : state) {
        const long before = threadFaults();
        {
            RSSParser parser(feed->bytes);
            if (!parser.parse() || parser.items().size() != feed->items) {
                state.SkipWithError("the parser did not read the feed");
                return;
            }
            benchmark::DoNotOptimize(parser.items());
        }
        faults += threadFaults() - before;
    }
    report(state, *feed);
    // What a parse takes from the kernel once the process has parsed the feed.
    state.counters["page_faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The linearity goal compares two feeds' parses, but the warm rows of each
// are timed a minute apart, and this shared machine's speed drifts between
// them by more than the goal's margin. Here they are parsed in turn, one
// parse of the large feed and then ten of the small, so that the drift
// touches both alike; the ratio is of their medians (CPU time of this
// thread), each parse timed with its items let go as in the warm rows.
void inTurn(benchmark::State& state, const Feed* small, const Feed* large)
{
    const auto timeOne = [](const Feed& feed) {
        const double start = threadSeconds();
        bool read = false;
        {
            RSSParser parser(feed.bytes);
            read = parser.parse() && parser.items().size() == feed.items;
        }
        return read ? threadSeconds() - start : -1.0;
    };
    timeOne(*small);
    timeOne(*large);
    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    for (auto _ : state) {
        largeTimes.push_back(timeOne(*large));
        for (int i = 0; i < 10; ++i)
            smallTimes.push_back(timeOne(*small));
        if (largeTimes.back() < 0 || *std::min_element(smallTimes.end() - 10, smallTimes.end()) < 0) {
            state.SkipWithError("the parser did not read the feed");
            return;
        }
    }
    const double smallMedian = median(smallTimes);
    state.counters["small_ms"] = smallMedian * 1e3;
    state.counters["large_ms"] = median(largeTimes) * 1e3;
    state.counters["ratio_x"] = smallMedian > 0 ? median(largeTimes) / smallMedian : 0.0;
}

// The child's side of firstParse: parses the file's feed count times on a
// thread of its own and prints, a line a parse, its thread's CPU seconds, the
// items read and the page faults taken.
int parseFresh(const char* path, int count)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = file.readAll();
    std::string lines;
    std::thread worker([&] {
        for (int i = 0; i < count; ++i) {
            const long faults = threadFaults();
            const double start = threadSeconds();
            qsizetype items = -1;
            {
                RSSParser parser(bytes);
                if (parser.parse())
                    items = parser.items().size();
            }
            const double seconds = threadSeconds() - start;
            lines += std::to_string(seconds) + ' ' + std::to_string(items) + ' '
                + std::to_string(threadFaults() - faults) + '\n';
        }
    });
    worker.join();
    std::fputs(lines.c_str(), stdout);
    return 0;
}

// Each repetition is the median of five child processes, by their parse's
// thread CPU: a single fresh parse of a small feed lasts half a millisecond,
// and one alone on this shared machine was a third off either way.
void firstParse(benchmark::State& state, const Feed* feed)
{
    QTemporaryFile file;
    if (!file.open() || file.write(feed->bytes) != feed->bytes.size() || !file.flush()) {
        state.SkipWithError("cannot write the feed file");
        return;
    }
    std::vector<std::pair<double, double>> children; // seconds, page faults
    for (int child = 0; child < 5; ++child) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {"--parse-fresh", file.fileName()});
        if (!process.waitForFinished(10 * 60 * 1000) || process.exitCode() != 0) {
            state.SkipWithError("the parsing child did not run");
            return;
        }
        const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
        if (fields.value(1).toInt() != feed->items) {
            state.SkipWithError("the parser did not read the feed");
            return;
        }
        children.emplace_back(fields.value(0).toDouble(), fields.value(2).toDouble());
    }
    std::sort(children.begin(), children.end());
    const auto [seconds, faults] = children[children.size() / 2];
    for (auto _ : state)
        state.SetIterationTime(seconds);
    report(state, *feed);
    state.counters["page_faults"] = faults;
}

void streamReaderFloor(benchmark::State& state, const Feed* feed)
{
    for (auto _ : state) {
        QXmlStreamReader reader(feed->bytes);
        reader.setNamespaceProcessing(false);
        qsizetype events = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++events;
        }
        benchmark::DoNotOptimize(events);
    }
    report(state, *feed);
}

#ifdef HAVE_MRSS
struct Mrss {
    decltype(&mrss_parse_buffer) parse = nullptr;
    decltype(&mrss_free) free = nullptr;
};

const Mrss& mrss()
{
    static const Mrss library = [] {
        Mrss m;
        if (void* handle = dlopen("libmrss.so.0", RTLD_NOW)) {
            m.parse = reinterpret_cast<decltype(&mrss_parse_buffer)>(dlsym(handle, "mrss_parse_buffer"));
            m.free = reinterpret_cast<decltype(&mrss_free)>(dlsym(handle, "mrss_free"));
        }
        return m;
    }();
    return library;
}

void libmrss(benchmark::State& state, const Feed* feed)
{
    if (!mrss().parse || !mrss().free) {
        state.SkipWithError("libmrss.so.0 not installed (Debian libmrss0)");
        return;
    }
    QByteArray bytes = feed->bytes;
    for (auto _ : state) {
        mrss_t* doc = nullptr;
        if (mrss().parse(bytes.data(), size_t(bytes.size()), &doc) != MRSS_OK || !doc) {
            state.SkipWithError("libmrss did not read the feed");
            return;
        }
        int items = 0;
        for (mrss_item_t* item = doc->item; item; item = item->next)
            ++items;
        mrss().free(doc);
        if (items != feed->items) {
            state.SkipWithError("libmrss read another number of items");
            return;
        }
    }
    report(state, *feed);
}
#endif

QString python()
{
    return QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

// Runs the Python timing once and reports its median per parse as every
// iteration's time; with first, the time of the interpreter's first parse.
void feedparser(benchmark::State& state, const Feed* feed, bool first)
{
    QTemporaryFile file;
    if (!file.open() || file.write(feed->bytes) != feed->bytes.size() || !file.flush()) {
        state.SkipWithError("cannot write the feed file");
        return;
    }
    const QString script = QDir(QStringLiteral(ORVALIS_BENCH_DIR)).filePath("feedparser_timing.py");
    QProcess process;
    process.start(python(), {script, file.fileName(), first ? "--first" : "2"});
    if (!process.waitForFinished(30 * 60 * 1000) || process.exitCode() != 0) {
        state.SkipWithError("python3 with feedparser (Debian python3-feedparser) did not run");
        return;
    }
    const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
    const double seconds = fields.value(0).toDouble();
    if (fields.value(1).toInt() != feed->items) {
        state.SkipWithError("feedparser read another number of items");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(seconds);
    report(state, *feed);
}

}

int main(int argc, char** argv)
{
    // A child of firstParse: nothing else runs in its process before the parse.
    if (argc >= 3 && std::string(argv[1]) == "--parse-fresh")
        return parseFresh(argv[2], argc >= 4 ? std::max(1, std::atoi(argv[3])) : 1);
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "RSS of 20 / 2,000 / 20,000 items; 100 items of 50 KB; Atom XHTML of 2,000 entries; one item of 50,000 thumbnails: our parser (RSSParser, CPU time, warm; InTurn: 20,000 items and 2,000 parsed in turn, each parse's median and their ratio; FirstParse: its first parse in a fresh process, CPU of the parsing thread, the median of five processes, with its page faults), libmrss, Python's feedparser (timed by its script, wall; FirstParse: the first parse in a fresh interpreter, CPU) and the bare XML stream reader");
    benchmark::AddCustomContext("goal", "linear in the feed: 20,000 items at most 12× 2,000 items, parsed in turn (RSSParserInTurn · ratio_x); warm, at least 30× feedparser's speed on every feed and libmrss's on every feed; a first parse at least 20× feedparser's first parse");
    // Their manual time is a thread's CPU time, not wall time.
    benchmark::AddCustomContext("cpu_cases", "FirstParse/");
    QCoreApplication app(argc, argv);
    static const Feed feeds[] = {
        {"rss2/20", rssFeed(20, 0), 20},
        {"rss2/2000", rssFeed(2000, 0), 2000},
        {"rss2/20000", rssFeed(20000, 0), 20000},
        {"rss2-content50k/100", rssFeed(100, 50 * 1024), 100},
        {"atom-xhtml/2000", atomFeed(2000), 2000},
    };
    benchmark::RegisterBenchmark("RSSParserInTurn/rss2/2000-and-20000", inTurn, &feeds[1], &feeds[2])
        ->Unit(benchmark::kMillisecond)
        ->Iterations(8);
    // A crafted item: tens of thousands of thumbnails must stay linear.
    static const Feed crafted = {"thumbnails50000", thumbnailsFeed(50000), 1};
    benchmark::RegisterBenchmark("RSSParser/thumbnails50000", ours, &crafted)->Unit(benchmark::kMillisecond);
    for (const Feed& feed : feeds) {
        const std::string name = feed.name;
        benchmark::RegisterBenchmark(("RSSParser/" + name).c_str(), ours, &feed)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RSSParserFirstParse/" + name).c_str(), firstParse, &feed)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
#ifdef HAVE_MRSS
        benchmark::RegisterBenchmark(("libmrss/" + name).c_str(), libmrss, &feed)->Unit(benchmark::kMillisecond);
#endif
        benchmark::RegisterBenchmark(("feedparser/" + name).c_str(), feedparser, &feed, false)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark(("feedparserFirstParse/" + name).c_str(), feedparser, &feed, true)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark(("QXmlStreamReaderOnly/" + name).c_str(), streamReaderFloor, &feed)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
