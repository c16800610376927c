// The feed parser against two others on the same bytes: libmrss, the C parser
// closest in kind (loaded at run time, so this program builds without it), and
// Python's feedparser (timed by bench/feedparser_timing.py, reported here as
// manual time). A bare QXmlStreamReader pass shows what the Qt reader alone costs.
#include "Feeds/RSSParser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <malloc.h>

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

void ours(benchmark::State& state, const Feed* feed)
{
    // Untimed: the first parse takes its memory from the kernel page by page,
    // the timed ones reuse it (see main).
    RSSParser(feed->bytes).parse();
    for (auto _ : state) {
        RSSParser parser(feed->bytes);
        if (!parser.parse() || parser.items().size() != feed->items) {
            state.SkipWithError("the parser did not read the feed");
            return;
        }
        benchmark::DoNotOptimize(parser.items());
    }
    report(state, *feed);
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
// iteration's time.
void feedparser(benchmark::State& state, const Feed* feed)
{
    QTemporaryFile file;
    if (!file.open() || file.write(feed->bytes) != feed->bytes.size() || !file.flush()) {
        state.SkipWithError("cannot write the feed file");
        return;
    }
    const QString script = QDir(QStringLiteral(ORVALIS_BENCH_DIR)).filePath("feedparser_timing.py");
    QProcess process;
    process.start(python(), {script, file.fileName(), "2"});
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
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "RSS of 20 / 2,000 / 20,000 items; 100 items of 50 KB; Atom XHTML of 2,000 entries; one item of 50,000 thumbnails: our parser (RSSParser, CPU time), libmrss, Python's feedparser (timed by its script, wall) and the bare XML stream reader");
    benchmark::AddCustomContext("goal", "linear in the feed: 20,000 items at most 12× 2,000 items; at least 30× feedparser's speed on every feed");
    // glibc gives memory back to the kernel: a freed heap's top once it passes
    // a threshold, and a block past another one (expat's copy of a large feed)
    // as soon as it is freed. The small feeds' parses stay under both and
    // reuse their pages; the large ones took theirs again at every parse, a
    // page fault a page (tens of microseconds each on a virtual machine).
    // Every row keeps what it frees, so that all of them time the parse.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    QCoreApplication app(argc, argv);
    static const Feed feeds[] = {
        {"rss2/20", rssFeed(20, 0), 20},
        {"rss2/2000", rssFeed(2000, 0), 2000},
        {"rss2/20000", rssFeed(20000, 0), 20000},
        {"rss2-content50k/100", rssFeed(100, 50 * 1024), 100},
        {"atom-xhtml/2000", atomFeed(2000), 2000},
    };
    // A crafted item: tens of thousands of thumbnails must stay linear.
    static const Feed crafted = {"thumbnails50000", thumbnailsFeed(50000), 1};
    benchmark::RegisterBenchmark("RSSParser/thumbnails50000", ours, &crafted)->Unit(benchmark::kMillisecond);
    for (const Feed& feed : feeds) {
        const std::string name = feed.name;
        benchmark::RegisterBenchmark(("RSSParser/" + name).c_str(), ours, &feed)->Unit(benchmark::kMillisecond);
#ifdef HAVE_MRSS
        benchmark::RegisterBenchmark(("libmrss/" + name).c_str(), libmrss, &feed)->Unit(benchmark::kMillisecond);
#endif
        benchmark::RegisterBenchmark(("feedparser/" + name).c_str(), feedparser, &feed)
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
