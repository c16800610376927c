// The module model of a large project: building the modules from the
// settings file, and the unsaved-changes check, which writes every module's
// dictionary again and compares it with the last one at each selection change.
#include "App/DuDoreriZazManager.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

QVariantMap settingsFile(int modules)
{
    QVariantList list;
    for (int i = 0; i < modules; ++i) {
        QVariantMap module{{"identifier", i == 1 ? "ModuleMenu" : "ModuleNewsRSS"},
                           {"UUID", QString("UUID-ModuleNewsRSS_%1").arg(i)},
                           {"Title", QString("News %1").arg(i)}, {"Active", true},
                           {"NumberOfHeaderItems", qint64(3)}, {"MetroColorButton", "2980B9"},
                           {"MainPageIdentifier", "PageGenericList"}};
        QVariantMap page;
        for (int k = 0; k < 40; ++k)
            page.insert(QString("Key%1").arg(k), QString("Value %1 of module %2").arg(k).arg(i));
        module.insert("NewsSettings", page);
        list.append(module);
    }
    return {{"version", "2.0"}, {"modules", list}, {"globalModules", QVariantList()}};
}

void BM_LoadModules(benchmark::State& state)
{
    const QVariantMap file = settingsFile(int(state.range(0)));
    for (auto _ : state) {
        DuDoreriZazManager manager;
        manager.setSettings(file);
        benchmark::DoNotOptimize(manager.modules()->size());
    }
}
BENCHMARK(BM_LoadModules)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_UnsavedChangesCheck(benchmark::State& state)
{
    DuDoreriZazManager manager;
    manager.setSettings(settingsFile(int(state.range(0))));
    const QVariantList last = manager.modulesSettings();
    for (auto _ : state) {
        const bool changed = manager.modulesSettings() != last || manager.getSettings().isEmpty();
        benchmark::DoNotOptimize(changed);
    }
}
BENCHMARK(BM_UnsavedChangesCheck)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "build 20 / 200 modules from settings; the unsaved-changes check on 20 / 200 modules");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
