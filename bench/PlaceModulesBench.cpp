// A project of 50 modules of the place and page kinds (map, places of
// interest, weather, contact, quick links, information, share-and-rate,
// mail), opened in the main window until it has started, and the
// unsaved-changes check that runs after every edit: every module's settings
// gathered and compared with what was last saved.
#include "BenchProject.h"

namespace {

QString makeProject(QTemporaryDir& dir, int modules)
{
    return BenchProject::save(dir, "Places",
                              BenchProject::modulesOfKinds({"ModuleMapLocation", "ModulePOIList", "ModulePOIMap",
                                                            "ModuleWeather", "ModuleContactFull", "ModuleQuickLinks",
                                                            "ModuleInfos", "ModuleShareRate", "ModuleMail"},
                                                           modules));
}

void BM_OpenPlaceModulesProject(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = makeProject(dir, int(state.range(0)));
    for (auto _ : state) {
        MainWindowController window;
        if (!BenchProject::open(window, path)) {
            state.SkipWithError("the project did not start");
            return;
        }
    }
}
BENCHMARK(BM_OpenPlaceModulesProject)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UnsavedChangesCheck(benchmark::State& state)
{
    QTemporaryDir dir;
    BenchProject::measureUnsavedChangesCheck(state, makeProject(dir, int(state.range(0))));
}
BENCHMARK(BM_UnsavedChangesCheck)->Arg(50)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "a project of 50 place and page modules (map, places of interest, weather, contact, quick links, information, share-and-rate, mail) opened in the main window until started / the unsaved-changes check on it");
    return BenchProject::runWindowBenchmarks(argc, argv);
}
