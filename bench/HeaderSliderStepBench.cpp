// One step of a news module's header slider in a project of 30 modules, until
// the page is shown again with the new count, the inspector column rebuilt
// (the cell-style thumbnails included) and both the preview and the column
// painted.
#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "Canvas/DisplayController.h"
#include "Design/AppDesignController.h"
#include "Design/HeaderItemsControls.h"
#include "App/TemplateManager.h"
#include "Inspectors/InspectorNewsLayoutController.h"
#include "Inspectors/ModuleListController.h"
#include "Inspectors/TemplateController.h"
#include "Inspectors/ModulePropertiesController.h"
#include "Platform/UserDefaults.h"
#include "BenchProject.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QImage>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// Builds a splash module followed by modules - 1 more, which cycle through the five kinds. With 30
// modules, i runs from 1 to 29: NewsRSS, Infos, YouTube and Weather each appear 6 times and Flickr
// 5 times. Kind and index together make each UUID distinct.
QString makeProject(QTemporaryDir& dir, int modules)
{
    const char* kinds[] = {"ModuleNewsRSS", "ModuleInfos", "ModuleYouTube", "ModuleWeather", "ModuleFlickr"};
    QVariantList list{QVariantMap{{"identifier", "ModuleSplashscreen"}, {"UUID", "UUID-SplashScreen"},
                                  {"Title", "Splash"}, {"Active", true}}};
    for (int i = 1; i < modules; ++i) {
        // Because of (i - 1) % 5, module 1 is always a ModuleNewsRSS.
        const QString kind = kinds[(i - 1) % 5];
        list.append(QVariantMap{{"identifier", kind}, {"UUID", QString("UUID-%1_%2").arg(kind).arg(i)},
                                {"Title", QString("Module %1").arg(i)}, {"Active", true}});
    }
    return BenchProject::save(dir, "Thirty", list);
}

// Everything before the loop is setup and is not timed: the project is saved, the window is opened
// and shown, the first news module is selected and the header checkbox is turned on. Only the
// slider steps and the two renders are timed.
void BM_HeaderSliderStep(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = makeProject(dir, 30);
    MainWindowController window;
    window.showWindow();
    window.openProjectAt(path);
    // If the progress overlay does not go away before waitFor gives up, the run is skipped.
    if (!BenchProject::waitFor([&] { return !window.progressOverlay(); })) {
        state.SkipWithError("the project did not start");
        return;
    }
    AppDesignController* workspace = window.appDesignController();
    // The first news module.
    workspace->moduleListController()->selectModule(
        window.templateController()->templateManager()->modulesWithIdentifier("ModuleNewsRSS").first().get());
    HeaderItemsControls* header = InspectorNewsLayoutController::sharedController()->headerControls();
    header->checkBox()->setChecked(true);
    QWidget* preview = workspace->displayController()->view();
    QWidget* column = ModulePropertiesController::sharedController().view();
    // Both pictures are allocated once, at the widgets' current sizes, so iterations time
    // rendering rather than allocation.
    QImage previewPicture(preview->size(), QImage::Format_ARGB32_Premultiplied);
    QImage columnPicture(column->size(), QImage::Format_ARGB32_Premultiplied);
    // count alternates 3, 2, 3… starting at 3, so every setValue differs from the slider's
    // previous value. A QSlider emits no change when it is set to the value it already holds.
    int count = 2;
    for (auto _ : state) {
        count = count == 2 ? 3 : 2;
        header->slider()->setValue(count);
        preview->render(&previewPicture);
        column->render(&columnPicture);
        // DoNotOptimize on the pixel data keeps the compiler from dropping the renders.
        benchmark::DoNotOptimize(previewPicture.bits());
        benchmark::DoNotOptimize(columnPicture.bits());
    }
}
// The benchmark takes no argument, so there is a single run, reported in milliseconds.
BENCHMARK(BM_HeaderSliderStep)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "one step of a news module's header slider in a 30-module project: the page shown anew, the inspector column rebuilt with its thumbnails, preview and column drawn");
    // Application setup and the run itself are left to runWindowBenchmarks, which gets argc and
    // argv unchanged.
    return BenchProject::runWindowBenchmarks(argc, argv);
}
