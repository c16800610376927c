// Writing the app's icon and launch PNGs before a device test or publishing:
// the 18 icon files from a 1024 × 1024 icon and the 5 launch files (4 of
// them from a 1242 × 2208 picture) into a project's images folder.
#include "App/OneProject.h"
#include "Canvas/CanvasProject.h"
#include "Modules/ModuleSplashscreen.h"

#include <QApplication>
#include <QImage>
#include <QStandardPaths>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QImage picture(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A gradient, so the PNG encoder has real work to do.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 128));
    return image;
}

void BM_Generate23Files(benchmark::State& state)
{
    QTemporaryDir folder;
    OneProject project;
    // The bundle's folders, as New makes them: nothing else makes them.
    QDir().mkpath(folder.filePath("App.bundle/Contents/Resources"));
    project.setSavePath(folder.filePath("App"));
    CanvasProject::setProject(&project);
    project.addImage(picture(QSize(1024, 1024)), "icon.png");
    project.addImage(picture(QSize(640, 960)), "small.png");
    project.addImage(picture(QSize(1242, 2208)), "large.png");
    ModuleSplashscreen splash;
    splash.setSettings({{"identifier", "ModuleSplashscreen"},
                        {"Icon512", "icon.png"},
                        {"IPhone4Splashscreen", "small.png"},
                        {"IPhone6PlusSplashscreen", "large.png"}});
    for (auto _ : state) {
        if (splash.generateIcons() || splash.generateSplashScreens()) {
            state.SkipWithError("generation failed");
            break;
        }
    }
    CanvasProject::setProject(nullptr);
}
BENCHMARK(BM_Generate23Files)->Unit(benchmark::kMillisecond)->UseRealTime();

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "the app's 18 icon PNGs from a 1024×1024 icon and 5 launch PNGs (4 from a 1242×2208 picture)");
    QStandardPaths::setTestModeEnabled(true);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
