// A news module with 1,000 articles in hand, its plain list page shown in the
// phone preview: refreshing the list screen and drawing the page as the
// preview lays it out, and the module's whole refresh (list and article pages).
#include "App/ModuleClasses.h"
#include "App/OneProject.h"
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/CanvasView.h"
#include "Canvas/DisplayController.h"
#include "Feeds/DataManagerKeys.h"
#include "Feeds/RSSManager.h"
#include "Modules/ModuleNewsRSS.h"
#include "Modules/MyGenericList.h"
#include "PngFolderArgument.h"
#include "Platform/Image.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

// No server answers there: the module's own fetch fails and the cache stays.
const QString kFeed = QStringLiteral("http://127.0.0.1:9/news.rss");
QString pngFolder;

struct NewsPreview {
    OneProject project;
    std::shared_ptr<ModuleNewsRSS> module;
    DisplayController display;
    BasicView* page = nullptr;

    NewsPreview()
    {
        CanvasProject::setProject(&project);
        module = std::dynamic_pointer_cast<ModuleNewsRSS>(createModule(
            {{"identifier", "ModuleNewsRSS"}, {"UUID", "UUID-NewsBench"}, {"Title", "News"}, {"NewsURL", kFeed}}));
        QVariantList news;
        const QDateTime first = QDateTime::fromSecsSinceEpoch(1'780'000'000, Qt::UTC);
        for (int n = 0; n < 1000; ++n) {
            news.append(QVariantMap{{DataManagerItemTitle, QStringLiteral("Article number %1 of the town news").arg(n)},
                                    {DataManagerItemDescription, QStringLiteral("<p>The text of article %1.</p>").arg(n)},
                                    {DataManagerItemLink, QStringLiteral("https://news.example.org/%1").arg(n)},
                                    {DataManagerItemPubDate, first.addSecs(-3600 * n)},
                                    {DataManagerItemFavorite, false}});
        }
        // As a fetch leaves them (the cache file itself keeps the newest 500).
        module->rssManager()->setNews(news);
        display.view()->setFrame(QRectF(0, 0, 1000, 900));
        display.setiPhoneMode();
        page = project.basicViewForUUID(module->pageAtIndex(0));
        display.setBasicView(page);
    }
    ~NewsPreview()
    {
        display.setBasicView(nullptr);
        module.reset();
        CanvasProject::setProject(nullptr);
    }
};

void BM_RefreshAndDrawListPage(benchmark::State& state)
{
    NewsPreview preview;
    Image drawn;
    for (auto _ : state) {
        preview.module->genericNews()->refresh();
        drawn = Image::fromWidget(preview.page->canvas()->view());
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["items"] = double(preview.module->numberOfSourceItems());
    if (!pngFolder.isEmpty())
        drawn.pixels().save(QDir(pngFolder).filePath("NewsListBench.png"));
}
BENCHMARK(BM_RefreshAndDrawListPage)->Unit(benchmark::kMillisecond);

void BM_ModuleRefresh(benchmark::State& state)
{
    NewsPreview preview;
    for (auto _ : state)
        preview.module->refresh();
}
BENCHMARK(BM_ModuleRefresh)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "news module with 1,000 articles, plain list page in the phone preview: list screen refresh and the page drawn / the module's whole refresh (list and article pages)");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    pngFolder = takePngFolder(argc, argv);
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
