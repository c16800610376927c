// Switching the preview's device with a screen of 100 controls shown, and
// making the picture of that screen under its navigation bar.
#include "Canvas/Canvas.h"
#include "Canvas/DisplayController.h"
#include "Canvas/FakeDeviceContent.h"
#include "Platform/View.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QVariant integer(qint64 value)
{
    return QVariant::fromValue<qint64>(value);
}

std::unique_ptr<Canvas> screen()
{
    auto canvas = std::make_unique<Canvas>();
    canvas->createRootItem({{"Type", "SimpleView"}, {"FrameSizeWidth", integer(320)}, {"FrameSizeHeight", integer(480)},
                            {"EnableHeader", true}, {"HeaderTitle", "News"}});
    for (int i = 0; i < 100; ++i) {
        canvas->addNewItem(QVariantMap{{"Type", i % 2 ? "Label" : "ButtonStandard"},
                                       {"FrameOriginX", integer(10)},
                                       {"FrameOriginY", integer(5 * i)},
                                       {"FrameSizeWidth", integer(200)},
                                       {"FrameSizeHeight", integer(30)},
                                       {"AutoresizingMask", integer(2)}});
    }
    return canvas;
}

void BM_DeviceChoiceWithScreen(benchmark::State& state)
{
    DisplayController display;
    display.view()->setFrame(QRectF(0, 0, 1200, 1000));
    auto canvas = screen();
    bool tablet = false;
    for (auto _ : state) {
        tablet = !tablet;
        if (tablet)
            display.setiPadMode();
        else
            display.setiPhone5Mode();
        display.setCanvas(canvas.get());
    }
}
BENCHMARK(BM_DeviceChoiceWithScreen)->Unit(benchmark::kMicrosecond);

void BM_ScreenPicture(benchmark::State& state)
{
    auto canvas = screen();
    for (auto _ : state)
        benchmark::DoNotOptimize(FakeDeviceContent::pictureOfScreen(canvas.get(), QSizeF(320, 568)));
}
BENCHMARK(BM_ScreenPicture)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
