// A record grid asks its source for every item at each refresh and makes a
// tile when it is first drawn; each drawing renders only the tiles that meet
// the area drawn. A page of 500 records refreshes and draws about as fast as
// one of 100.
#include "Canvas/CanvasClasses.h"
#include "Lists/iOSGridGenericView.h"
#include "Lists/iOSGridGenericViewView.h"
#include "PngFolderArgument.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString& pngFolder()
{
    static QString folder;
    return folder;
}

QTemporaryDir& storeFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// Shop records whose pictures are in the store's image folder, as the shop
// screens hand them to their grids.
class Records : public iOSGridGenericViewDataSource {
public:
    explicit Records(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("record-%1.jpg").arg(i % 20);
            const QString path = QDir(storeFolder().path()).filePath(name);
            if (!QFile::exists(path)) {
                QImage picture(400, 300, QImage::Format_RGB32);
                picture.fill(QColor::fromHsv((i * 37) % 360, 120, 210));
                picture.save(path, "JPEG");
            }
            m_items.append({{"DataManagerItemTitle", QStringLiteral("Record number %1").arg(i)},
                {"DataManagerItemSubTitle", QStringLiteral("A short line about it")},
                {"DataManagerItemImage", name}, {"ImageMode", qint64(3)}});
        }
    }
    qint64 numberOfSourceItems() override { return m_items.size(); }
    QVariantMap itemSourceAtIndex(qint32 index) override { return m_items.value(index); }

private:
    QList<QVariantMap> m_items;
};

// A phone page's grid (320 x 455), as the record pages place it.
std::unique_ptr<iOSGridGenericView> grid(const QString& gridClass, const std::shared_ptr<Records>& records)
{
    auto made = canvasClasses().create("iOSGridGenericView",
        {{"Type", "GenericGridView"}, {"FrameSizeWidth", qint64(320)}, {"FrameSizeHeight", qint64(455)}});
    std::unique_ptr<iOSGridGenericView> control(dynamic_cast<iOSGridGenericView*>(made.release()));
    control->setDataSource(records);
    control->setGridClass(gridClass);
    control->setImagePath(storeFolder().path());
    control->setCachePath(storeFolder().path());
    return control;
}

const char* styleOf(int kind)
{
    return kind == 0 ? "GridCellStore_1" : "GridCellCatalogRecord_1";
}

void refresh(benchmark::State& state)
{
    auto records = std::make_shared<Records>(int(state.range(0)));
    auto control = grid(styleOf(int(state.range(1))), records);
    for (auto _ : state)
        control->refresh();
    state.SetLabel(styleOf(int(state.range(1))));
}
BENCHMARK(refresh)->ArgsProduct({{100, 500}, {0, 1}})->Unit(benchmark::kMillisecond);

void draw(benchmark::State& state)
{
    auto records = std::make_shared<Records>(int(state.range(0)));
    auto control = grid(styleOf(int(state.range(1))), records);
    control->refresh();
    QImage page(320, 455, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        page.fill(Qt::transparent);
        control->view()->render(&page, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(page.constBits());
    }
    state.SetLabel(styleOf(int(state.range(1))));
    if (!pngFolder().isEmpty())
        page.save(QDir(pngFolder()).filePath(QStringLiteral("grid-bench-%1-%2.png").arg(state.range(0)).arg(styleOf(int(state.range(1))))));
}
BENCHMARK(draw)->ArgsProduct({{100, 500}, {0, 1}})->Unit(benchmark::kMillisecond);

// What the user waits for: a refresh and the first drawing, which makes the tiles shown.
void refreshAndDraw(benchmark::State& state)
{
    auto records = std::make_shared<Records>(int(state.range(0)));
    auto control = grid(styleOf(int(state.range(1))), records);
    QImage page(320, 455, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        control->refresh();
        page.fill(Qt::transparent);
        control->view()->render(&page, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(page.constBits());
    }
    state.SetLabel(styleOf(int(state.range(1))));
}
BENCHMARK(refreshAndDraw)->ArgsProduct({{100, 500}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "record grid of 320 × 455 on a phone page: refresh and first drawing of 100 / 500 shop records, 100 / 500 template tiles; the same grids drawn again");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    pngFolder() = takePngFolder(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
