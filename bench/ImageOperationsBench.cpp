// Picture operations that run while the preview draws or publishes, and a
// large picture dropped on a well.
#include "App/OneProject.h"
#include "Canvas/WidgetDropZoneImage.h"
#include "Extensions/ImageExtensions.h"
#include "Inspectors/ProjectImageCopy.h"
#include "Platform/ImageReading.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

Image picture(QSize size)
{
    QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(3);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            pixels.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFFu));
    return Image(pixels);
}

void tintIcon(benchmark::State& state)
{
    const Image icon = picture({60, 60});
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageExtensions::blendImageWithColor(icon, QColor(41, 128, 185)));
}
BENCHMARK(tintIcon);

void fillBackground(benchmark::State& state)
{
    const Image background = picture({2048, 1536});
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageExtensions::imageByScalingProportionallyToFillSize(background, QSizeF(320, 480)));
}
BENCHMARK(fillBackground)->Unit(benchmark::kMillisecond);

void cappedJPEG(benchmark::State& state)
{
    const Image photo = picture({1024, 768});
    // A limit that takes most of the nineteen steps.
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageExtensions::dataFromImage(photo, 100000));
}
BENCHMARK(cappedJPEG)->Unit(benchmark::kMillisecond);

// A picture of 6000×4000 pixels: a poster (a gradient and a few shapes, a
// PNG of a few hundred kilobytes), or a photograph, the same with noise in
// every pixel as a camera export or a scan has (a fixed seed: every run
// writes the same file).
QImage largePicture(bool noisy)
{
    QImage poster(6000, 4000, QImage::Format_RGB32);
    QPainter painter(&poster);
    QLinearGradient sky(0, 0, 0, 4000);
    sky.setColorAt(0, QColor(20, 60, 140));
    sky.setColorAt(1, QColor(240, 180, 90));
    painter.fillRect(poster.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 240, 200));
    painter.drawEllipse(QPoint(4500, 1200), 600, 600);
    painter.setBrush(QColor(30, 40, 30));
    painter.drawRect(0, 3200, 6000, 800);
    painter.end();
    if (!noisy)
        return poster;
    std::mt19937 random(152);
    std::normal_distribution<float> grain(0.0f, 4.0f);
    const auto grained = [&](int channel) { return qBound(0, channel + int(std::lround(grain(random))), 255); };
    for (int y = 0; y < poster.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(poster.scanLine(y));
        for (int x = 0; x < poster.width(); ++x)
            line[x] = qRgb(grained(qRed(line[x])), grained(qGreen(line[x])), grained(qBlue(line[x])));
    }
    return poster;
}

// Takes a dropped picture into a saved project as the inspectors' owners
// do: copied into the project and read back.
struct DropOwner : WidgetDropZoneImageDelegate {
    OneProject* project = nullptr;
    QString name;
    qint64 bytes = 0;
    void widgetDropZoneImage(WidgetDropZoneImage*, const QString& imagePath) override
    {
        bytes = QFileInfo(imagePath).size();
        name = ProjectImageCopy::copyIntoProject(project, imagePath);
        if (!name.isEmpty())
            benchmark::DoNotOptimize(project->imageWithName(name));
    }
};

// The large picture at path dropped on a picture well whose owner takes it
// into a project of its own (its copy is read anew, never found decoded by
// its path): fitted into 4096 pixels, the fitted copy written, copied into
// the project and read back. The drop runs on the window's thread from end
// to end, so its wall time is the window's longest pause. With uncompressed,
// the well's steps are taken here with the copy written uncompressed (as the
// drop wrote it before its copy was compressed), the reference the drop is
// measured beside. Seconds, or a negative number when the picture was not
// taken; owner.bytes is the size of the copy it took.
double dropOnce(WidgetDropZoneImage& well, const QString& path, bool uncompressed, DropOwner& owner)
{
    QTemporaryDir projectFolder;
    OneProject project;
    project.createProjetBundle(projectFolder.filePath(QStringLiteral("Drop")));
    owner.project = &project;
    QElapsedTimer clock;
    clock.start();
    if (uncompressed) {
        const Image fitted = ImageReading::fitted(path, QSize(4096, 4096));
        QTemporaryDir folder;
        const QString copy = folder.filePath(QFileInfo(path).fileName());
        QImageWriter writer(copy, "png");
        writer.setQuality(100);
        if (fitted.isNull() || !writer.write(fitted.pixels()))
            return -1;
        owner.widgetDropZoneImage(&well, copy);
    } else {
        well.setDelegate(&owner);
        well.performDragOperation({path});
        well.setDelegate(nullptr);
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    return owner.name.isEmpty() ? -1 : seconds;
}

// The drop of a large PNG, the poster or the photograph, beside its
// reference run in turn with it, each first every other time; copy_MB and
// uncompressed_MB are the copies the owner took.
void dropLarge(benchmark::State& state, bool photograph)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(photograph ? QStringLiteral("photograph.png") : QStringLiteral("poster.png"));
    // The photograph is written fast: only its reading is timed.
    QImageWriter source(path, "png");
    source.setQuality(photograph ? 85 : -1);
    if (!source.write(largePicture(photograph))) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    WidgetDropZoneImage well(QRectF(0, 0, 200, 200));
    double uncompressed = 0;
    double dropped = 0;
    double copied = 0;
    double uncompressedCopy = 0;
    int round = 0;
    for (auto _ : state) {
        const bool dropFirst = round++ % 2 == 0;
        DropOwner first;
        DropOwner second;
        const double firstTime = dropOnce(well, path, !dropFirst, first);
        const double secondTime = dropOnce(well, path, dropFirst, second);
        if (firstTime < 0 || secondTime < 0) {
            state.SkipWithError("the picture was not taken");
            return;
        }
        const double dropTime = dropFirst ? firstTime : secondTime;
        state.SetIterationTime(dropTime);
        dropped += dropTime;
        uncompressed += dropFirst ? secondTime : firstTime;
        copied = double((dropFirst ? first : second).bytes) / 1e6;
        uncompressedCopy = double((dropFirst ? second : first).bytes) / 1e6;
    }
    const double iterations = double(state.iterations());
    state.counters["copy_MB"] = copied;
    state.counters["uncompressed_s"] = uncompressed / iterations;
    state.counters["uncompressed_MB"] = uncompressedCopy;
    state.counters["over_uncompressed_x"] = dropped / uncompressed;
}
void dropLargePNG(benchmark::State& state)
{
    dropLarge(state, false);
}
BENCHMARK(dropLargePNG)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
// The photograph's row under the poster's name, which earlier results keep.
benchmark::internal::Benchmark* const dropLargePhotograph =
    benchmark::RegisterBenchmark("dropLargePNG/photograph", dropLarge, true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "tint 60×60 / fill-crop 2048×1536 → 320×480 / size-capped JPEG 1024×768 / a 6000×4000 PNG poster or photograph dropped on a picture well and taken into a saved project, the window's pause (wall) and the fitted copy's size, beside the same drop with its copy written uncompressed");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
