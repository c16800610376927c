// Painting a page-template picker that shows all 25 layout thumbnails: each
// thumbnail's picture is drawn once and kept, so a repaint only copies them.
// The first painting (building and drawing the 25 thumbnails) is measured apart.
#include "Design/CustomPageTemplateSelector.h"
#include "Design/CustomPageTemplateSelectorView.h"
#include "Design/PageTemplates.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

PageTemplateList allThumbnails()
{
    using P = PageTemplates;
    PageTemplateList list = {
        P::pageLayoutGrid("a"), P::pageLayoutList("a"), P::pageLayoutListWithHeader("a"), P::pageLayoutSlide("a"),
        P::pageSlideProduct("a"), P::pageStoreListWithHeader("a"), P::pageSlideProductFullscreen("a"),
        P::pageSlideProductHalfPage("a"), P::pageGridCatalogCategory_1("a"), P::pageGridCatalogCategory_2("a"),
        P::pageGridCatalogCategory_3("a"), P::pageListCatalogCategory_1("a"), P::pageListCatalogCategory_2("a"),
        P::pageListCatalogCategory_3("a"), P::pageNews_Type_1("a"), P::pageNews_Type_2("a"), P::pageNews_Type_3("a"),
        P::pageNews_Type_4("a"), P::pageGridPhotosSets("a"), P::pageListPhotosSets("a"), P::pageVideos_Type_1("a"),
        P::pageVideos_Type_2("a"), P::pageVideos_Type_3("a"), P::pageTwitter_Type_1(0), P::pageTwitter_Type_2(1),
    };
    return list;
}

void BM_PaintPickerOf25(benchmark::State& state)
{
    CustomPageTemplateSelector picker(QRectF(0, 0, 3000, 160));
    picker.setPageTemplates(allThumbnails());
    picker.setSelectedIndex(3);
    picker.refresh();
    // Painted into one screen-like buffer, as a window repaints; the first
    // painting draws the thumbnails' pictures.
    CustomPageTemplateSelectorView* row = picker.selectorView();
    QImage screen(row->size(), QImage::Format_ARGB32_Premultiplied);
    row->render(&screen);
    for (auto _ : state) {
        row->render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_PaintPickerOf25)->Unit(benchmark::kMillisecond);

void BM_BuildAndFirstPaintOf25(benchmark::State& state)
{
    for (auto _ : state) {
        CustomPageTemplateSelector picker(QRectF(0, 0, 3000, 160));
        picker.setPageTemplates(allThumbnails());
        picker.refresh();
        benchmark::DoNotOptimize(picker.selectorView()->snapshot());
    }
}
BENCHMARK(BM_BuildAndFirstPaintOf25)->Unit(benchmark::kMillisecond);

void BM_Build25(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(allThumbnails());
}
BENCHMARK(BM_Build25)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "paint a layout picker of all 25 thumbnails (pictures kept) / build the 25 and paint them first / build them alone");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
