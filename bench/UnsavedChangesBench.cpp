// The main window's unsaved-changes check on an open project of 50 modules
// of the common kinds. It runs after every click, key and drop in the
// application, so it must stay well under a millisecond.
#include "BenchProject.h"

namespace {

void BM_DirtyCheckAfterAnEdit(benchmark::State& state)
{
    QTemporaryDir dir;
    const QStringList kinds{"ModuleNewsRSS", "ModuleYouTube",    "ModuleContactFull", "ModuleBrowser",
                            "ModuleFlickr",  "ModuleQuickLinks", "ModuleMapLocation", "ModuleShareRate"};
    BenchProject::measureUnsavedChangesCheck(
        state, BenchProject::save(dir, "Big", BenchProject::modulesOfKinds(kinds, int(state.range(0)))));
    state.counters["modules"] = double(state.range(0));
}
BENCHMARK(BM_DirtyCheckAfterAnEdit)->Arg(50)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "the main window's unsaved-changes check on an open project of 50 modules of the common kinds, after an edit");
    benchmark::AddCustomContext("goal", "well under 1 ms");
    return BenchProject::runWindowBenchmarks(argc, argv);
}
