// A list refresh rebuilds every row from its cell template: the template is
// parsed once per file, then each row is built and filled from its item. Rows
// must cost well under a millisecond each so a list of news redraws at once.
#include "Lists/CellTemplate.h"
#include "Lists/iOSTableCellGeneric.h"
#include "Platform/CacheName.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& cacheFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// News items whose pictures are in the cache, as after a feed's first refresh.
QList<QVariantMap> newsItems(int count)
{
    QImage picture(120, 90, QImage::Format_ARGB32);
    picture.fill(QColor(0x5A, 0x9B, 0xD5));
    QList<QVariantMap> items;
    for (int i = 0; i < count; ++i) {
        const QString address = QStringLiteral("http://127.0.0.1:9/pictures/%1.jpg").arg(i);
        picture.save(QDir(cacheFolder().path()).filePath(cacheNameForURL(address)), "PNG");
        items.append({
            {"DataManagerItemTitle", QStringLiteral("Headline number %1 of the day").arg(i)},
            {"DataManagerItemDescription", QStringLiteral("<p>Body of item %1 with <b>markup</b> &amp; entities.</p>").arg(i).repeated(8)},
            {"DataManagerItemPubDate", QDateTime::currentDateTime().addDays(-i)},
            {"DataManagerItemImage", address},
        });
    }
    return items;
}

void parseTemplate(benchmark::State& state)
{
    const QString path = ResourceLocator::shared().pathForResource(CellTemplate::fileNameForStyle("TableCellNews_1"));
    for (auto _ : state)
        benchmark::DoNotOptimize(PropertyList::read(path));
}
BENCHMARK(parseTemplate)->Unit(benchmark::kMicrosecond);

// 100 rows of "TableCellNews_1": look the template up, build, fill.
void buildAndFillRows(benchmark::State& state)
{
    const QList<QVariantMap> items = newsItems(100);
    for (auto _ : state) {
        for (const QVariantMap& item : items) {
            iOSTableCellGeneric row;
            row.initWithModel(*CellTemplate::templateForStyle("TableCellNews_1"), 320);
            row.setCachePath(cacheFolder().path());
            row.setContentItem(item);
            row.refresh();
            benchmark::DoNotOptimize(row.rowHeight());
        }
    }
    state.SetItemsProcessed(state.iterations() * items.size());
}
BENCHMARK(buildAndFillRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "parse \"iOSTableCellNews_1.xml\" / build and fill 100 news rows from it (pictures cached)");
    benchmark::AddCustomContext("goal", "a row well under 1 ms");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
