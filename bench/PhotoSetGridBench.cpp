// The photo-sets screen refreshes its grid each time the photo feed reports
// one more photo, and every refresh makes every tile anew, reading its cover
// from the cache folder. An account of 200 sets thus costs 200 full refreshes
// while it loads; one must stay within a frame (16 ms).
#include "Lists/iOSGridView.h"
#include "Lists/iOSGridViewView.h"
#include "Platform/CacheName.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int setCount = 200;

QTemporaryDir& cacheFolder()
{
    static QTemporaryDir dir;
    return dir;
}

QString thumbnail(qint64 index)
{
    return QStringLiteral("http://127.0.0.1:9/thumbs/%1_q.jpg").arg(index);
}

// 150 x 150 JPEG covers, as the feed stores its square thumbnails.
void writeCovers()
{
    static bool written = false;
    if (written)
        return;
    written = true;
    QImage cover(150, 150, QImage::Format_RGB32);
    for (int i = 0; i < setCount; ++i) {
        cover.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
        QPainter(&cover).fillRect(30, 30, 90, 60, Qt::white);
        cover.save(QDir(cacheFolder().path()).filePath(cacheNameForURL(thumbnail(i))), "JPEG", 85);
    }
}

class Sets : public iOSGridViewDataSource {
public:
    qint64 numberOfSourceItems() override { return setCount; }
    QVariantMap itemSourceAtIndex(qint64 index) override
    {
        return {{"DataManagerItemUUID", QString::number(72157600000000000ll + index)},
                {"DataManagerItemTitle", QStringLiteral("Album %1 of the summer").arg(index)}};
    }
    QVariantMap coverPhotoWithSetID(const QString& setID) override
    {
        return {{"DataManagerItemThumbnail", thumbnail(setID.toLongLong() - 72157600000000000ll)}};
    }
};

std::unique_ptr<iOSGridView> photoSetGrid(const std::shared_ptr<Sets>& sets)
{
    writeCovers();
    auto grid = std::make_unique<iOSGridView>();
    grid->initWithDictionary({{"Type", "GridView"}, {"FrameSizeWidth", 320}, {"FrameSizeHeight", 480}});
    grid->setCachePath(cacheFolder().path());
    grid->setDataSource(sets);
    return grid;
}

// A refresh and the events it posts, which the screen's event loop handles
// before the next notification comes: left queued, they would make every
// later widget deletion scan an ever longer queue.
void refreshAndSettle(iOSGridView& grid)
{
    grid.refresh();
    QCoreApplication::sendPostedEvents();
}

void refreshOnce(benchmark::State& state)
{
    auto sets = std::make_shared<Sets>();
    auto grid = photoSetGrid(sets);
    for (auto _ : state)
        refreshAndSettle(*grid);
    state.SetItemsProcessed(state.iterations() * setCount);
}
BENCHMARK(refreshOnce)->Unit(benchmark::kMillisecond);

// One refresh per arriving photo, as the account loads.
void refreshSeries(benchmark::State& state)
{
    auto sets = std::make_shared<Sets>();
    auto grid = photoSetGrid(sets);
    for (auto _ : state) {
        for (int arrived = 0; arrived < setCount; ++arrived)
            refreshAndSettle(*grid);
    }
}
BENCHMARK(refreshSeries)->Unit(benchmark::kMillisecond);

// The grid drawn at screen size after a refresh.
void draw(benchmark::State& state)
{
    auto sets = std::make_shared<Sets>();
    auto grid = photoSetGrid(sets);
    grid->refresh();
    QImage canvas(320, 480, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        canvas.fill(Qt::transparent);
        grid->gridView()->render(&canvas);
    }
}
BENCHMARK(draw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "photo-set grid of 200 sets, 150×150 JPEG covers cached: one refresh / the 200 refreshes of an account loading, one per arriving photo / one draw at 320×480");
    benchmark::AddCustomContext("goal", "one refresh within a frame (16 ms)");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
