// Opening a project of 40 modules in the main window until its first screen
// is drawn in the device preview: settings read, modules made, the start
// against the maker's service (answered offline here), the workspace reset
// and the preview painted.
#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "Platform/UserDefaults.h"
#include "BenchProject.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

QString makeProject(QTemporaryDir& dir, int modules)
{
    const char* kinds[] = {"ModuleNewsRSS", "ModuleYouTube", "ModuleTwitter", "ModuleInfos", "ModuleMapLocation",
                           "ModuleContactFull", "ModuleBrowser", "ModuleFlickr"};
    QVariantList list{QVariantMap{{"identifier", "ModuleSplashscreen"}, {"UUID", "UUID-SplashScreen"},
                                  {"Title", "Splash"}, {"Active", true}}};
    for (int i = 1; i < modules; ++i) {
        const QString kind = kinds[i % 8];
        QVariantMap module{{"identifier", kind}, {"UUID", QString("UUID-%1_%2").arg(kind).arg(i)},
                           {"Title", QString("Module %1").arg(i)}, {"Active", true}, {"NumberOfHeaderItems", qint64(3)}};
        for (int k = 0; k < 20; ++k)
            module.insert(QString("Key%1").arg(k), QString("Value %1 of module %2").arg(k).arg(i));
        list.append(module);
    }
    return BenchProject::save(dir, "Forty", list);
}

// Opens the project in a shown window until its first screen is drawn, as
// many times as the state asks.
void openToFirstScreen(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = makeProject(dir, int(state.range(0)));
    MainWindowController window;
    window.showWindow();
    QImage canvas(window.window()->size(), QImage::Format_ARGB32_Premultiplied);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.openProjectAt(path);
        if (!BenchProject::waitFor([&] { return !window.progressOverlay(); })) {
            state.SkipWithError("the project did not start");
            break;
        }
        window.window()->render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
    }
}

// The first open in the program, as after the application's start: the
// window already made and shown, nothing of a project read or drawn before.
// Registered first, so that it runs first; one iteration and one repetition
// only, since a second would not be the first open.
void BM_FirstOpenProjectToFirstScreen(benchmark::State& state)
{
    openToFirstScreen(state);
}
BENCHMARK(BM_FirstOpenProjectToFirstScreen)->Arg(40)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// The same project opened again and again in one window.
void BM_OpenProjectToFirstScreen(benchmark::State& state)
{
    openToFirstScreen(state);
}
BENCHMARK(BM_OpenProjectToFirstScreen)->Arg(40)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "open a project of 40 modules to its first drawn screen: the first open in the program (one repetition: only the first is a first open) / opened again in the same window");
    benchmark::AddCustomContext("goal", "every first open ≤ 200 ms wall at load ≤ 8");
    return BenchProject::runWindowBenchmarks(argc, argv);
}
