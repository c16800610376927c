// Three 500px photo pages of 200 photos each while their pictures arrive: at
// every download notification, one picture more lands in each module's cache
// folder and the three viewers are redrawn. The second run forgets the
// decoded pictures before each redraw, as if every picture were read again.
#include "App/ModuleClasses.h"
#include "App/OneProject.h"
#include "Canvas/CanvasProject.h"
#include "Extensions/DownloadsManager.h"
#include "Feeds/DataManagerKeys.h"
#include "Feeds/FiveHundredspxManager.h"
#include "Feeds/PhotoFiles.h"
#include "Modules/Module500px.h"
#include "Modules/MyGeneric500px.h"
#include "PngFolderArgument.h"
#include "Platform/Image.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PictureFileCache.h"
#include "Widgets/iOSPhotosViewer.h"
#include "Widgets/iOSPhotosViewerView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPhotos = 200;
constexpr int kScreens = 3;
QString pngFolder;

QString photoURL(int n)
{
    return QStringLiteral("https://drscdn.500px.example/photo/%1/m%3D900/v2").arg(n);
}

struct PhotoPages {
    OneProject project;
    QTemporaryDir sources;
    QList<std::shared_ptr<Module500px>> modules;

    PhotoPages()
    {
        CanvasProject::setProject(&project);
        // Photos of the size the service's list gives, each its own picture.
        for (int n = 0; n < kPhotos; ++n) {
            QImage picture(300, 300, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv((n * 7) % 360, 160, 200));
            QPainter painter(&picture);
            painter.drawEllipse(QRect(40 + n % 50, 40, 160, 160));
            painter.end();
            picture.save(sources.filePath(QString::number(n)), "JPEG", 85);
        }
        QVariantList photos;
        for (int n = 0; n < kPhotos; ++n)
            photos.append(QVariantMap{{DataManagerItemImage, photoURL(n)}});
        for (int s = 0; s < kScreens; ++s) {
            const QString uuid = QStringLiteral("UUID-Module500pxBench_%1").arg(s);
            auto module = std::dynamic_pointer_cast<Module500px>(
                createModule({{"identifier", "Module500px"}, {"UUID", uuid}, {"Title", "Photos"}}));
            QDir(module->cachePath()).removeRecursively();
            // As a fetch leaves them.
            module->genericPhotos()->fiveHundredManager()->setPhotos(photos);
            modules.append(module);
        }
    }
    ~PhotoPages()
    {
        for (const auto& module : modules)
            QDir(module->cachePath()).removeRecursively();
        modules.clear();
        CanvasProject::setProject(nullptr);
    }

    // Picture n lands in every module's folder, as its download ends.
    void arrive(int n)
    {
        for (const auto& module : modules)
            QFile::copy(sources.filePath(QString::number(n)), PhotoFiles::pathForURL(module->cachePath(), photoURL(n)));
    }
    Image draw(const std::shared_ptr<Module500px>& module)
    {
        auto* page = project.viewWithUUID(module->pageAtIndex(0));
        auto* viewer = page ? dynamic_cast<iOSPhotosViewer*>(page->viewWithIdentifier("PhotosViewer")) : nullptr;
        return viewer ? Image::fromWidget(viewer->photosViewerView()) : Image();
    }
};

void notificationsWhilePicturesArrive(benchmark::State& state, bool keepDecoded)
{
    PhotoPages pages;
    PictureFileCache::clear();
    int arrived = 0;
    Image drawn;
    for (auto _ : state) {
        state.PauseTiming();
        pages.arrive(arrived++ % kPhotos);
        if (!keepDecoded)
            PictureFileCache::clear();
        state.ResumeTiming();
        NotificationCenter::defaultCenter().post(DownloadManagerItemReceivedNotification);
        // The one redraw of this turn of the event loop, for each page.
        for (const auto& module : pages.modules)
            drawn = pages.draw(module);
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["photos"] = double(pages.modules.first()->genericPhotos()->numberOfImages());
    if (!pngFolder.isEmpty() && keepDecoded)
        drawn.pixels().save(QDir(pngFolder).filePath("PhotoScreensBench.png"));
}

void BM_NotificationRedraw(benchmark::State& state)
{
    notificationsWhilePicturesArrive(state, true);
}
BENCHMARK(BM_NotificationRedraw)->Iterations(kPhotos)->Unit(benchmark::kMillisecond);

void BM_NotificationRedrawDecodingEveryPicture(benchmark::State& state)
{
    notificationsWhilePicturesArrive(state, false);
}
BENCHMARK(BM_NotificationRedrawDecodingEveryPicture)->Iterations(kPhotos)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "three 500px photo pages of 200 photos (300×300 JPEG) while their pictures arrive: one download notification and the three viewers redrawn / the same forgetting every decoded picture before each redraw");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    pngFolder = takePngFolder(argc, argv);
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
