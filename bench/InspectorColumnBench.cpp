// Selecting a module in a project of 40 modules until the inspector column is
// rebuilt and drawn with the preview: the page put on the device, the column
// emptied, the dispatch's sections stacked (with the picture lists it builds),
// then the device preview and the column painted.
#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "Canvas/DisplayController.h"
#include "Design/AppDesignController.h"
#include "Design/CustomTabIconView.h"
#include "Design/ThemeCustomController.h"
#include "Design/ThemeStyleController.h"
#include "App/TemplateManager.h"
#include "Inspectors/ModuleListController.h"
#include "Inspectors/ModulePropertiesController.h"
#include "Inspectors/TemplateController.h"
#include "Inspectors/OVInspectorViewContainer.h"
#include "Platform/UserDefaults.h"
#include "BenchProject.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// The kinds whose columns have the most sections come round in turn.
QString makeProject(QTemporaryDir& dir, int modules)
{
    const char* kinds[] = {"ModuleInfos", "ModuleQuickLinks", "ModuleContactFull", "ModuleNewsRSS",
                           "ModuleYouTube", "ModuleWeather", "ModuleFlickr", "ModuleTwitter"};
    QVariantList list{QVariantMap{{"identifier", "ModuleSplashscreen"}, {"UUID", "UUID-SplashScreen"},
                                  {"Title", "Splash"}, {"Active", true}}};
    for (int i = 1; i < modules; ++i) {
        const QString kind = kinds[i % 8];
        list.append(QVariantMap{{"identifier", kind}, {"UUID", QString("UUID-%1_%2").arg(kind).arg(i)},
                                {"Title", QString("Module %1").arg(i)}, {"Active", true}});
    }
    return BenchProject::save(dir, "Forty", list);
}

bool startProject(MainWindowController& window, const QString& path, benchmark::State& state)
{
    window.showWindow();
    window.openProjectAt(path);
    if (BenchProject::waitFor([&] { return !window.progressOverlay(); }))
        return true;
    state.SkipWithError("the project did not start");
    return false;
}

void BM_SelectModuleToColumnAndPreview(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = makeProject(dir, int(state.range(0)));
    MainWindowController window;
    if (!startProject(window, path, state))
        return;
    AppDesignController* workspace = window.appDesignController();
    QWidget* preview = workspace->displayController()->view();
    QWidget* column = ModulePropertiesController::sharedController().view();
    QImage previewPicture(preview->size(), QImage::Format_ARGB32_Premultiplied);
    QImage columnPicture(column->size(), QImage::Format_ARGB32_Premultiplied);
    int row = 1;
    qint64 sections = 0;
    for (auto _ : state) {
        workspace->moduleListController()->selectModule(
            window.templateController()->templateManager()->moduleAtIndex(row).get());
        if (state.range(1)) {
            preview->render(&previewPicture);
            column->render(&columnPicture);
            benchmark::DoNotOptimize(previewPicture.bits());
            benchmark::DoNotOptimize(columnPicture.bits());
        }
        sections += ModulePropertiesController::sharedController().containerView()->inspectorViews().size();
        row = row % (int(state.range(0)) - 1) + 1;
    }
    state.counters["sections"] = benchmark::Counter(double(sections), benchmark::Counter::kAvgIterations);
}
// The second argument: 1 draws the preview and the column, 0 leaves the drawing out.
BENCHMARK(BM_SelectModuleToColumnAndPreview)->Args({40, 1})->Args({40, 0})->Unit(benchmark::kMillisecond);

// A navigation bar colour picked on the style page of a 40-module project:
// the theme given to every module, then the preview drawn with the new bars.
void BM_ThemeColourPickToPreview(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = makeProject(dir, int(state.range(0)));
    MainWindowController window;
    if (!startProject(window, path, state))
        return;
    AppDesignController* workspace = window.appDesignController();
    workspace->customTabView()->setSelectedTab(1);
    ThemeStyleController* style = workspace->styleAndNavigationController()->styleController();
    QWidget* preview = workspace->displayController()->view();
    QImage previewPicture(preview->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        style->navBarColorChanged(QColor::fromHsv(step++ * 7 % 360, 200, 200));
        preview->render(&previewPicture);
        benchmark::DoNotOptimize(previewPicture.bits());
    }
}
BENCHMARK(BM_ThemeColourPickToPreview)->Arg(40)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "select a module of a 40-module project: page on the device, inspector column emptied and refilled by the dispatch, preview and column drawn / the same without the drawing");
    benchmark::AddCustomContext("goal", "median ≤ 5 ms CPU, every repetition ≤ 8 ms");
    return BenchProject::runWindowBenchmarks(argc, argv);
}
