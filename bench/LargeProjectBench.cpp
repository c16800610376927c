// Projects at the sizes the application accepts, in the main window: a saved
// Shop project with many products in its shop file opened to its first drawn
// screen, as the application does at every start with the last project.
#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "BenchProject.h"
#include "Store/LocalStore.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

namespace shop {

// The Shop template saved as a project, its shop's products replaced by count
// products spread over its categories, each with one of its pictures.
QString projectWithProducts(QTemporaryDir& dir, int count)
{
    const QString path = BenchProject::saveFromTemplate(dir, "LargeShop", "DoZuriRadariz.bundle");
    if (path.isEmpty())
        return {};
    LocalStore& store = LocalStore::sharedManager();
    const QList<StoreCategoryPtr> categories = store.orderedCategories();
    const QStringList pictures{"Candle.png", "Hoodie.png", "ToteBag.png", "Cap.png", "TShirt.png", "GiftCard.png", "Mug.png"};
    QList<StoreProductPtr> products;
    products.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto product = std::make_shared<StoreProduct>();
        product->setObjectId(QStringLiteral("Product-%1").arg(i, 6, 10, QLatin1Char('0')));
        product->setActive(true);
        product->setIndex(i);
        product->setIndexInCategory(i / qMax(1, int(categories.size())));
        product->setName(QStringLiteral("Product %1").arg(i));
        product->setSubTitle(QStringLiteral("The %1th of the shop").arg(i));
        product->setImageName(pictures.at(i % pictures.size()));
        product->setDescriptionText(QStringLiteral("A product of the large shop, number %1.").arg(i));
        product->setUnitPrice(100 + i % 5000);
        if (!categories.isEmpty())
            product->setCategoryId(categories.at(i % categories.size())->objectId());
        products.append(product);
    }
    store.setNewItems(products);
    OneProject project;
    project.setSavePath(path);
    const bool written = !store.saveStoreWithPath(project.projectPath());
    store.resetStore();
    return written ? path : QString();
}

}

// Opening in a shown window until the first screen is drawn; the window is
// made and shown anew, outside the time, for each open, as at the
// application's start.
void BM_ShopOpen(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = shop::projectWithProducts(dir, int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("the shop project was not made");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<MainWindowController>();
        window->setPanels(std::make_unique<BenchProject::AnsweringPanels>(QString()));
        window->showWindow();
        QImage canvas(window->window()->size(), QImage::Format_ARGB32_Premultiplied);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!BenchProject::open(*window, path)) {
            state.SkipWithError("the project did not start");
            break;
        }
        window->window()->render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopOpen)->Name("ShopOpen")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}

int main(int argc, char** argv)
{
    return BenchProject::runWindowBenchmarks(argc, argv);
}
