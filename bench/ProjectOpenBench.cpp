// Opening a large project: the settings envelope with many modules and a
// folder of pictures that the image registry decodes.
#include "App/OneProject.h"
#include "Platform/PropertyList.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Creates the project bundle "Big" inside dir, writes images 320 x 480 PNG pictures into its
// images folder, saves modules news modules as its settings and returns the save path. The files
// live in dir, so dir must outlive any use of that path.
QString makeProject(QTemporaryDir& dir, int modules, int images)
{
    OneProject project;
    project.createProjetBundle(dir.filePath("Big"));
    QImage picture(320, 480, QImage::Format_ARGB32);
    for (int i = 0; i < images; ++i) {
        // The hue steps with the index, wrapping at 360, so each of 200 pictures gets its own
        // colour; picture 7 has hue 7.
        picture.fill(QColor::fromHsv(i % 360, 200, 200));
        picture.save(project.imagesPath() + QString("/Image%1.png").arg(i), "PNG");
    }
    QVariantList list;
    for (int i = 0; i < modules; ++i) {
        QVariantMap module{{"identifier", "ModuleNewsRSS"}, {"UUID", QString("UUID-ModuleNewsRSS_%1").arg(i)},
                           {"Title", QString("News %1").arg(i)}, {"Active", true}, {"NumberOfHeaderItems", qint64(3)}};
        // Forty extra keys per module make each module's settings large, beyond the five fixed
        // keys.
        for (int k = 0; k < 40; ++k)
            module.insert(QString("Key%1").arg(k), QString("Value %1 of module %2").arg(k).arg(i));
        list.append(module);
    }
    project.saveSettings(QVariantMap{{"Theme", QVariantMap()}}, QVariantList(), list);
    return project.savePath();
}

void BM_OpenProject(benchmark::State& state)
{
    QTemporaryDir dir;
    // The project is written once, outside the timed loop, so only loadSettingsWithFilename is
    // measured.
    const QString path = makeProject(dir, int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        // A new OneProject on each pass means no earlier load is reused.
        OneProject project;
        benchmark::DoNotOptimize(project.loadSettingsWithFilename(path));
    }
}
// The arguments are {modules, pictures}: the same 50 modules with no pictures and then with 200,
// so the gap between the two runs is the cost of the picture folder.
BENCHMARK(BM_OpenProject)->Args({50, 0})->Args({50, 200})->Unit(benchmark::kMillisecond);

void BM_ImageLookup(benchmark::State& state)
{
    QTemporaryDir dir;
    OneProject project;
    project.loadSettingsWithFilename(makeProject(dir, 1, 200));
    // Image199.png is the last of the 200 pictures written; the project is loaded before the loop,
    // so only the lookup is timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(project.imageWithName("Image199.png"));
}
BENCHMARK(BM_ImageLookup);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "open a project of 50 modules / the same with 200 pictures / one picture looked up");
    // Set before QGuiApplication is constructed, because the platform plugin is chosen at
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    // The application sees argv first; the benchmark library then parses what is left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
