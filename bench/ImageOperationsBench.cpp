// Picture operations that run while the preview draws or publishes.
#include "Extensions/ImageExtensions.h"

#include <QGuiApplication>
#include <QRandomGenerator>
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

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "tint 60×60 / fill-crop 2048×1536 → 320×480 / size-capped JPEG 1024×768");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
