// Switching the preview's device with a screen of 100 controls shown, and
// making the picture of that screen under its navigation bar.
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/DisplayController.h"
#include "Canvas/FakeDeviceContent.h"
#include "Platform/View.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Wraps the number as a qint64 QVariant, so each size and position in the dictionaries is a 64-bit
// integer rather than an int.
QVariant integer(qint64 value)
{
    return QVariant::fromValue<qint64>(value);
}

std::unique_ptr<BasicView> screen()
{
    // One map sets up both the view and its root item: a 320 by 480 frame with a header titled
    // News.
    const QVariantMap page{{"Type", "SimpleView"}, {"FrameSizeWidth", integer(320)}, {"FrameSizeHeight", integer(480)},
                           {"EnableHeader", true}, {"HeaderTitle", "News"}, {"HeaderType", integer(4)}};
    auto shown = std::make_unique<BasicView>();
    shown->initWithDictionary(page);
    Canvas* canvas = shown->canvas();
    canvas->createRootItem(page);
    // Even i adds a ButtonStandard and odd i a Label. Each control is at y = 5 * i and 30 tall, so
    // they overlap, and the last starts at 495, below the 480 frame.
    for (int i = 0; i < 100; ++i) {
        canvas->addNewItem(QVariantMap{{"Type", i % 2 ? "Label" : "ButtonStandard"},
                                       {"FrameOriginX", integer(10)},
                                       {"FrameOriginY", integer(5 * i)},
                                       {"FrameSizeWidth", integer(200)},
                                       {"FrameSizeHeight", integer(30)},
                                       {"AutoresizingMask", integer(2)}});
    }
    return shown;
}

void BM_DeviceChoiceWithScreen(benchmark::State& state)
{
    DisplayController display;
    display.view()->setFrame(QRectF(0, 0, 1200, 1000));
    auto shown = screen();
    bool tablet = false;
    for (auto _ : state) {
        // Flipping every iteration alternates the iPad and iPhone 5 modes, so each timed step is a
        // real change of device.
        tablet = !tablet;
        if (tablet)
            display.setiPadMode();
        else
            display.setiPhone5Mode();
        // The same screen is set again after each switch, so every timed step includes placing its
        // 100 controls in the new device.
        display.setBasicView(shown.get());
    }
}
BENCHMARK(BM_DeviceChoiceWithScreen)->Unit(benchmark::kMicrosecond);

void BM_ScreenPicture(benchmark::State& state)
{
    auto shown = screen();
    // The picture asked for is 320 by 568, taller than the screen's own 480.
    for (auto _ : state)
        benchmark::DoNotOptimize(FakeDeviceContent::pictureOfScreen(shown.get(), QSizeF(320, 568)));
}
BENCHMARK(BM_ScreenPicture)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "switch device with a 100-control screen shown / a 320×568 screen picture");
    // This must be set before the QApplication is built, so the program runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
