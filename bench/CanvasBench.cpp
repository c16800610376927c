// Building a page of 200 simulated controls on a canvas and saving it back.
#include "Canvas/Canvas.h"
#include "Canvas/iOSView.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Every number in the control and page maps goes through this, so each is stored as a qint64
// QVariant rather than an int.
QVariant integer(qint64 value)
{
    return QVariant::fromValue<qint64>(value);
}

// Identifier is type and running index, so it is unique on the page; for index 9, "Label_9" lands
// at x 10 + 9 % 7 = 12 and y 20 * (9 % 20) = 180, and y starts over at 0 every 20 indexes.
QVariantMap control(const QString& type, int index)
{
    return {{"Type", type},
            {"Identifier", QString("%1_%2").arg(type).arg(index)},
            {"FrameOriginX", integer(10 + index % 7)},
            {"FrameOriginY", integer(20 * (index % 20))},
            {"FrameSizeWidth", integer(120)},
            {"FrameSizeHeight", integer(30)},
            {"AutoresizingMask", integer(2)},
            {"Title", QString("Control %1").arg(index)},
            {"TextColor", "336699"}};
}

// 200 controls: 30 custom views each holding a label, a button and a switch,
// 20 layout tables of two labels each, and 20 more plain items.
QVariantList pageItems()
{
    static const QStringList plain = {"Label", "Button", "ImageView", "TextField", "Slider",
                                      "ButtonFlat", "SearchBar", "ProgressBar"};
    // The tree holds 30 * 4 + 20 * 3 + 20 = 200 controls under 70 top-level items.
    QVariantList items;
    // One counter runs through all three loops, so no two controls share an identifier: it reaches
    // 120 after the custom views, 180 after the layout tables and 200 at the end.
    int index = 0;
    for (int i = 0; i < 30; ++i) {
        QVariantMap custom = control("CustomView", index++);
        custom.insert("BackgroundColor", "EEEEEE");
        custom.insert("Items", QVariantList{control("Label", index++), control("Button", index++), control("Switch", index++)});
        items.append(custom);
    }
    for (int i = 0; i < 20; ++i) {
        QVariantMap layout = control("LayoutTable", index++);
        layout.insert("Items", QVariantList{control("Label", index++), control("Label", index++)});
        items.append(layout);
    }
    for (int i = 0; i < 20; ++i)
        items.append(control(plain.at(i % plain.size()), index++));
    return items;
}

// Counts the control itself plus every descendant, depth first, so the total includes the root it
// is given.
int countControls(const iOSView* control)
{
    int count = 1;
    for (const iOSView* child : control->items())
        count += countControls(child);
    return count;
}

void BM_BuildAndSavePage(benchmark::State& state)
{
    const QVariantMap page{{"Type", "SimpleView"}, {"FrameSizeWidth", integer(320)}, {"FrameSizeHeight", integer(480)},
                           {"UUID", "UUID-Bench"}, {"EnableHeader", true}};
    const QVariantList items = pageItems();
    qsizetype saved = 0;
    int controls = 0;
    // Each iteration builds a new Canvas from the same maps, so the time covers creating the root,
    // adding every item and saving.
    for (auto _ : state) {
        Canvas canvas;
        canvas.createRootItem(page);
        for (const QVariant& item : items)
            canvas.addNewItem(item.toMap());
        const QVariantMap dictionary = canvas.savedCanvas();
        // Only the top-level entries of the saved "Items" list are counted here, not the nested
        // ones.
        saved = dictionary.value("Items").toList().size();
        // Minus one leaves out the page itself.
        controls = countControls(canvas.rootItem()) - 1;
        benchmark::DoNotOptimize(dictionary);
    }
    // The counters keep the values from the last iteration.
    state.counters["rootItems"] = double(saved);
    state.counters["controls"] = controls;
}
BENCHMARK(BM_BuildAndSavePage)->Unit(benchmark::kMillisecond);

void BM_SavePage(benchmark::State& state)
{
    // The page is built once before the loop, so only savedCanvas is timed.
    const QVariantMap page{{"Type", "SimpleView"}, {"FrameSizeWidth", integer(320)}, {"FrameSizeHeight", integer(480)}};
    Canvas canvas;
    canvas.createRootItem(page);
    for (const QVariant& item : pageItems())
        canvas.addNewItem(item.toMap());
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas.savedCanvas());
}
BENCHMARK(BM_SavePage)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "build a page of 200 controls and save it back / the save alone");
    // A platform already set in the environment is kept, and offscreen is used only when none is
    // set.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
