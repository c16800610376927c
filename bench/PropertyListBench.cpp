// Reading and writing a settings-like property list of about 5 MB: nested
// dictionaries and arrays of strings, integers, reals and booleans, as a large
// project's settings file holds them.
#include "Platform/PropertyList.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds one widget record that mixes the property list's value kinds: strings (one holding <&>,
// which XML must escape), an array of two integers and two reals, an integer, a boolean, a real
// and a nested dictionary. The identifier cycles through 17 names, so index 17 gives "Widget0".
QVariantMap widget(int page, int index)
{
    return {
        {"identifier", QString("Widget%1").arg(index % 17)},
        {"Type", QString("iOSButton")},
        {"title", QString("Page %1 — item %2 <&>").arg(page).arg(index)},
        {"frame", QVariantList{qint64(index * 3), qint64(page * 7), 320.5, 44.25}},
        {"autoresizingMask", qint64(18)},
        {"hidden", index % 5 == 0},
        {"alpha", 0.75},
        {"colors", QVariantMap{{"background", QString("#FFCC00")}, {"text", QString("#101010")}}},
    };
}

// About 5 MB of XML.
const QVariant& settings()
{
    // The static is built on the first call only, as 200 pages of 40 widgets, 8,000 widget records
    // in all; every benchmark then shares that same value.
    static const QVariant root = [] {
        QVariantList pages;
        for (int page = 0; page < 200; ++page) {
            QVariantList widgets;
            for (int index = 0; index < 40; ++index)
                widgets.append(widget(page, index));
            pages.append(QVariantMap{{"name", QString("Page%1").arg(page)}, {"widgets", widgets},
                                     {"tabBarIndex", qint64(page)}, {"visible", true}});
        }
        // The root dictionary holds the page array next to two scalar keys, as a settings file
        // does.
        return QVariant(QVariantMap{{"pages", pages}, {"version", qint64(3)}, {"appName", QString("Bench")}});
    }();
    return root;
}

void toXml(benchmark::State& state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray xml = PropertyList::toXml(settings());
        // The XML sizes are summed over all passes, so SetBytesProcessed reports throughput in
        // bytes per second.
        bytes += xml.size();
        benchmark::DoNotOptimize(xml.constData());
    }
    state.SetBytesProcessed(bytes);
}

void fromXml(benchmark::State& state)
{
    // The XML is made once before the loop, so only parsing is timed.
    const QByteArray xml = PropertyList::toXml(settings());
    for (auto _ : state) {
        const auto root = PropertyList::fromData(xml);
        // A failed parse marks the run as skipped, but the loop still runs to its end.
        if (!root)
            state.SkipWithError("unreadable");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
    // Reports the input size in millions of bytes; 5,400,000 bytes shows as 5.4.
    state.counters["MB"] = xml.size() / 1e6;
}

void writeFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings.plist");
    // The byte count is the toXml length of the same value, so it can be reported without reading
    // the file back.
    const qint64 size = PropertyList::toXml(settings()).size();
    for (auto _ : state) {
        if (!PropertyList::write(settings(), path))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void readFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings.plist");
    PropertyList::write(settings(), path);
    const qint64 size = PropertyList::toXml(settings()).size();
    // A round trip is checked before timing: if the value read back differs from the one built,
    // the run is skipped and no pass is timed.
    if (PropertyList::read(path) != settings()) {
        state.SkipWithError("read back differs");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(PropertyList::read(path));
    state.SetBytesProcessed(state.iterations() * size);
}

}

BENCHMARK(toXml)->Unit(benchmark::kMillisecond);
BENCHMARK(fromXml)->Unit(benchmark::kMillisecond);
BENCHMARK(writeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(readFile)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "a settings-like property list of 5.4 MB: to XML / from XML / write a file / read a file");
    QCoreApplication app(argc, argv);
    // The first call builds the shared value here, so no benchmark pays for it.
    settings(); // built before any timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
