// Feed dates and the HTML helpers on the sizes feeds bring: thousands of
// dates per refresh, item bodies up to a megabyte. Both must stay linear.
#include "Extensions/DateOrvalis.h"
#include "Extensions/StringExtensions.h"
#include "Platform/Log.h"

#include <QCoreApplication>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// Dates in the forms the feeds write, each read by a different pattern, so
// that the later patterns (and their failed tries before) are paid for.
QStringList feedDates(int count)
{
    QStringList dates;
    dates.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Days run 1 to 28, so every date exists in February; e.g. i = 30 gives day 3 and minute
        // 30, both zero-padded to two digits.
        const int day = 1 + i % 28;
        const int minute = i % 60;
        // Cycling on i % 5 gives each of the five forms a fifth of the dates, e.g. 1,600 each for
        // 8,000.
        switch (i % 5) {
        case 0:
            dates << QStringLiteral("Sun, %1 Feb 2015 10:%2:30 GMT").arg(day, 2, 10, QChar('0')).arg(minute, 2, 10, QChar('0'));
            break;
        case 1:
            dates << QStringLiteral("2015-02-%1T10:%2:30+0100").arg(day, 2, 10, QChar('0')).arg(minute, 2, 10, QChar('0'));
            break;
        case 2:
            dates << QStringLiteral("2015-02-%1 10:%2:30").arg(day, 2, 10, QChar('0')).arg(minute, 2, 10, QChar('0'));
            break;
        case 3:
            dates << QStringLiteral("2015-02-%1T10:%2:30.000+0000").arg(day, 2, 10, QChar('0')).arg(minute, 2, 10, QChar('0'));
            break;
        default:
            dates << QStringLiteral("2015-02-%1T10:%2:30.123+01:00").arg(day, 2, 10, QChar('0')).arg(minute, 2, 10, QChar('0'));
            break;
        }
    }
    return dates;
}

// A feed item body of about `units` UTF-16 code units: paragraphs, entities, pictures.
QString htmlBody(qsizetype units)
{
    // "%1" is filled with the loop index on each append, so each picture's src differs.
    const QString chunk = QStringLiteral(
        "<p>Tom &amp; Jerry &#8211; the &lt;live&gt; show&nbsp;tonight &rsquo;s best, "
        "caf&eacute; at 3&euro;&#8230;</p>\n<img class=\"wide\" src=\"http://example.org/pictures/%1.jpg\"/>\n");
    QString body;
    // The loop can overshoot units by one chunk at most, and a filled-in index makes a chunk a few
    // characters longer, so this reserve covers the final size.
    body.reserve(units + chunk.size() + 16);
    // The loop stops as soon as body reaches units, so its length ends between units and units
    // plus one chunk.
    for (int i = 0; body.size() < units; ++i)
        body += chunk.arg(i);
    return body;
}

void ConvertDate(benchmark::State& state)
{
    const QStringList dates = feedDates(int(state.range(0)));
    for (auto _ : state) {
        int read = 0;
        for (const QString& text : dates)
            read += DateOrvalis::convertDate(text).isValid();
        benchmark::DoNotOptimize(read);
    }
    // With Complexity(oN), the library fits the times of the runs for 1,000, 2,000, 4,000 and
    // 8,000 dates to a linear curve.
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ConvertDate)->RangeMultiplier(2)->Range(1000, 8000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void DecodeHTML(benchmark::State& state)
{
    const QString body = htmlBody(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(StringExtensions::decodeHTML(body));
    state.SetComplexityN(state.range(0));
    // A QString holds 2-byte UTF-16 code units, so the byte count is the requested length times 2.
    // The real body may be up to one chunk longer.
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}
// Doubling from 1 << 17 to 1 << 20 gives bodies of 128 Ki, 256 Ki, 512 Ki and 1 Mi code units.
BENCHMARK(DecodeHTML)->RangeMultiplier(2)->Range(1 << 17, 1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void RemoveHTMLTags(benchmark::State& state)
{
    const QString body = htmlBody(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(StringExtensions::removeHTMLTagsWithSize(body, 0));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(RemoveHTMLTags)->RangeMultiplier(2)->Range(1 << 17, 1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void ImagesInHTML(benchmark::State& state)
{
    const QString body = htmlBody(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(StringExtensions::imagesInHTMLString(body));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(ImagesInHTML)->RangeMultiplier(2)->Range(1 << 17, 1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "8,000 feed dates (convertDate); on a 1 MB body: decodeHTML / tag stripping / picture search");
    benchmark::AddCustomContext("goal", "linear in the input");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv, so any argument left over is unknown, and
    // the program stops with status 1 before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
