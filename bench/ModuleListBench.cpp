// The module list's rows rebuilt for a project of 40 modules, each with its
// own 256-pixel icon, as after every add, move, rename or deletion: one row
// per module with its 32 x 32 black icon (kept from the last rebuild), then
// the rows placed and drawn, the old ones destroyed.
#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "Design/AppDesignController.h"
#include "Inspectors/AppModulesTableView.h"
#include "Inspectors/ModuleListController.h"
#include "Platform/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "BenchProject.h"

namespace {

QString makeProject(QTemporaryDir& dir, int modules)
{
    const char* kinds[] = {"ModuleInfos", "ModuleQuickLinks", "ModuleContactFull", "ModuleNewsRSS"};
    QVariantList list{QVariantMap{{"identifier", "ModuleSplashscreen"}, {"UUID", "UUID-SplashScreen"}, {"Title", "Splash"}},
                      QVariantMap{{"identifier", "ModuleMenu"}, {"UUID", "UUID-Menu"}, {"Title", "Menu"}}};
    OneProject project;
    project.createProjetBundle(dir.filePath("Forty"));
    project.setAppName("Forty");
    for (int i = 2; i < modules; ++i) {
        const QString kind = kinds[i % 4];
        const QString uuid = QString("UUID-%1_%2").arg(kind).arg(i);
        list.append(QVariantMap{{"identifier", kind}, {"UUID", uuid}, {"Title", QString("Module %1").arg(i)}, {"Active", true}});
        QImage icon(256, 256, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter(&icon).fillRect(QRect(64, 64 + i, 128, 100), QColor(40, 40, 40));
        icon.save(QDir(project.imagesPath()).filePath(uuid + "_256.png"));
    }
    project.saveSettings(QVariantMap{{"Theme", QVariantMap()}}, QVariantList(), list);
    return project.savePath();
}

bool waitFor(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    poll.start(0);
    loop.exec();
    return done();
}

void BM_ModuleRowsRebuilt(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = makeProject(dir, int(state.range(0)));
    MainWindowController window;
    window.showWindow();
    window.openProjectAt(path);
    if (!waitFor([&] { return !window.progressOverlay(); })) {
        state.SkipWithError("the project did not start");
        return;
    }
    ModuleListController* list = window.appDesignController()->moduleListController();
    QWidget* table = list->tableView();
    table->resize(230, 48 * int(state.range(0)));
    QImage picture(table->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        list->reloadFeatures();
        if (state.range(1))
            table->render(&picture);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmark::DoNotOptimize(picture.bits());
    }
    state.counters["rows"] = double(list->numberOfRows());
}
// The second argument: 1 draws the rows, 0 leaves the drawing out.
BENCHMARK(BM_ModuleRowsRebuilt)->Args({40, 1})->Args({40, 0})->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "module list of a 40-module project, each with its own 256-px icon: rows rebuilt, placed and drawn / the same without the drawing");
    return BenchProject::runWindowBenchmarks(argc, argv);
}
