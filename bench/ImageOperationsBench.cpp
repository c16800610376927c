// Picture operations that run while the preview draws or publishes, and a
// large picture dropped on a well.
#include "App/OneProject.h"
#include "Canvas/WidgetDropZoneImage.h"
#include "Extensions/ImageExtensions.h"
#include "Inspectors/ProjectImageCopy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

// A poster of 6000×4000 pixels in a PNG of a few hundred kilobytes (a
// gradient and a few shapes) dropped on a picture well whose owner takes it
// into a saved project as the inspectors' owners do: fitted into 4096
// pixels, the fitted copy written, copied into the project and read back.
// The drop runs on the window's thread from end to end, so its wall time is
// the window's longest pause; copy_MB is the fitted copy the owner took.
void dropLargePNG(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("poster.png"));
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
        if (!poster.save(path, "PNG")) {
            state.SkipWithError("the poster could not be written");
            return;
        }
    }
    struct Owner : WidgetDropZoneImageDelegate {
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
    WidgetDropZoneImage well(QRectF(0, 0, 200, 200));
    double copied = 0;
    for (auto _ : state) {
        // A project of its own each time: its copy is read anew, never found
        // decoded by its path.
        QTemporaryDir projectFolder;
        OneProject project;
        project.createProjetBundle(projectFolder.filePath(QStringLiteral("Drop")));
        Owner owner;
        owner.project = &project;
        well.setDelegate(&owner);
        QElapsedTimer clock;
        clock.start();
        well.performDragOperation({path});
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        well.setDelegate(nullptr);
        if (owner.name.isEmpty()) {
            state.SkipWithError("the poster was not taken");
            return;
        }
        copied = double(owner.bytes) / 1e6;
    }
    state.counters["copy_MB"] = copied;
}
BENCHMARK(dropLargePNG)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "tint 60×60 / fill-crop 2048×1536 → 320×480 / size-capped JPEG 1024×768 / a 6000×4000 PNG poster dropped on a picture well and taken into a saved project, the window's pause (wall) and the fitted copy's size");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
