// A content page's list rebuilds every row at each refresh from its data
// source: the generic list (at most seven news rows) must redraw well within
// a frame, and a feed list of a thousand tweets, every one a template row,
// within half a second. Pictures are in the cache folder, as after a feed's
// first load.
#include "Canvas/CanvasClasses.h"
#include "Lists/iOSListFeedGeneric.h"
#include "Lists/iOSListGeneric.h"
#include "Platform/CacheName.h"
#include "Platform/PictureFileCache.h"
#include "Platform/View.h"
#include "PngFolderArgument.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString g_pngFolder;

QTemporaryDir& cacheFolder()
{
    static QTemporaryDir dir;
    return dir;
}

class Items : public iOSListGenericDataSource {
public:
    explicit Items(int count)
    {
        QImage picture(120, 90, QImage::Format_ARGB32);
        picture.fill(QColor(0x5A, 0x9B, 0xD5));
        for (int i = 0; i < count; ++i) {
            const QString address = QStringLiteral("http://127.0.0.1:9/pictures/%1.png").arg(i);
            picture.save(QDir(cacheFolder().path()).filePath(cacheNameForURL(address)), "PNG");
            m_items.append({
                {"DataManagerItemTitle", QStringLiteral("Headline number %1 of the day").arg(i)},
                {"DataManagerItemDescription",
                 QStringLiteral("<p>Body of item %1 with <b>markup</b> &amp; <img src=\"%2\"> entities.</p>").arg(i).arg(address)},
                {"DataManagerItemPubDate", QDateTime::currentDateTime().addSecs(-600 * i)},
                {"DataManagerItemImage", address},
                {"name", QStringLiteral("Harbour office %1").arg(i)},
                {"screen_name", QStringLiteral("harbour%1").arg(i)},
            });
        }
    }
    qint64 numberOfSourceItems() override { return m_items.size(); }
    QVariantMap itemSourceAtIndex(qint32 index) override { return m_items.value(index); }

private:
    QList<QVariantMap> m_items;
};

// A phone screen's list; rows below its frame are built but not drawn.
template <class List>
std::unique_ptr<List> makeList(const QString& className, const QString& type)
{
    auto made = canvasClasses().create(className, {{"Type", type}, {"FrameSizeWidth", 320}, {"FrameSizeHeight", 568}});
    return std::unique_ptr<List>(dynamic_cast<List*>(made.release()));
}

// Refresh from the source, then draw the list. Cold: every picture file is
// decoded again, as at the list's first refresh after the project opens.
template <class List>
void refreshAndDraw(benchmark::State& state, List& list, const std::shared_ptr<Items>& items, const char* pngName, bool cold = false)
{
    list.setCachePath(cacheFolder().path());
    list.setDataSource(items);
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            PictureFileCache::clear();
            state.ResumeTiming();
        }
        list.refresh();
        benchmark::DoNotOptimize(list.view()->snapshot());
    }
    state.SetItemsProcessed(state.iterations() * items->numberOfSourceItems());
    if (!g_pngFolder.isEmpty())
        list.view()->snapshot().pixels().save(QDir(g_pngFolder).filePath(pngName));
}

void genericListOfSeven(benchmark::State& state)
{
    auto list = makeList<iOSListGeneric>("iOSListGeneric", "ListGeneric");
    refreshAndDraw(state, *list, std::make_shared<Items>(12), "generic-list.png");
}
BENCHMARK(genericListOfSeven)->Unit(benchmark::kMillisecond);

void feedListOfThousand(benchmark::State& state)
{
    auto list = makeList<iOSListFeedGeneric>("iOSListFeedGeneric", "ListFeedGeneric");
    refreshAndDraw(state, *list, std::make_shared<Items>(1000), "feed-list.png");
}
BENCHMARK(feedListOfThousand)->Unit(benchmark::kMillisecond);

void feedListOfThousandFirstRefresh(benchmark::State& state)
{
    auto list = makeList<iOSListFeedGeneric>("iOSListFeedGeneric", "ListFeedGeneric");
    refreshAndDraw(state, *list, std::make_shared<Items>(1000), "feed-list.png", true);
}
BENCHMARK(feedListOfThousandFirstRefresh)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "refresh and draw a generic list of 7 news rows / a feed list of 1,000 tweet rows (template rows, pictures in the cache folder) / the same with every picture decoded again, as at the first refresh");
    benchmark::AddCustomContext("goal", "7 rows within a frame (16 ms); 1,000 rows within 0.5 s");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_pngFolder = takePngFolder(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
