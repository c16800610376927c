// Loading and saving "Store.xml" for a shop of 10,000 products: every edit in
// the back office saves the whole shop, and opening a project loads it.
#include "Store/LocalStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Each of the three benchmarks counts its items processed by this number, and the load benchmark
// checks it against the number of records read back.
constexpr int kProducts = 10000;
constexpr int kCategories = 50;

// Builds 50 categories and then 10,000 products. Product i goes to category i % 50 at position i /
// 50 in it. For example, product 123 goes to "Category-23" at position 2, after products 23 and
// 73. So each category holds 200 products.
void fill(LocalStore& store)
{
    QList<StoreCategoryPtr> categories;
    for (int i = 0; i < kCategories; ++i) {
        auto c = std::make_shared<StoreCategory>();
        c->setObjectId(QStringLiteral("Category-%1").arg(i));
        c->setName(QStringLiteral("Category %1").arg(i));
        c->setIndex(i);
        c->setActive(true);
        c->setImageName(QStringLiteral("category-%1.jpg").arg(i));
        categories << c;
    }
    store.setNewCategories(categories);

    QList<StoreProductPtr> products;
    // The same 512 bytes go to every product, so each saved record carries a data field of fixed
    // size.
    const QByteArray rtfd(512, 'r');
    for (int i = 0; i < kProducts; ++i) {
        auto p = std::make_shared<StoreProduct>();
        p->setObjectId(QStringLiteral("Record-%1").arg(i));
        p->setName(QStringLiteral("Product number %1").arg(i));
        p->setSubTitle(QStringLiteral("A short subtitle"));
        p->setDescriptionText(QStringLiteral("A plain description of the product, a sentence or two long."));
        p->setDescriptionHTML(QStringLiteral("<p>A <b>formatted</b> description of product %1.</p>").arg(i));
        p->setDescriptionData(rtfd);
        p->setImageName(QStringLiteral("product-%1.jpg").arg(i));
        p->setImageURL(QStringLiteral("https://example.invalid/images/product-%1.jpg").arg(i));
        p->setIndex(i);
        p->setIndexInCategory(i / kCategories);
        p->setCategoryId(QStringLiteral("Category-%1").arg(i % kCategories));
        // Prices run from 100 to 10,099, one per product.
        p->setUnitPrice(100 + i);
        // Products 0, 7, 14 … 9,996 are switched off, which is 1,429 of the 10,000.
        p->setActive(i % 7 != 0);
        products << p;
    }
    store.setNewItems(products);
}

void BM_SaveShop(benchmark::State& state)
{
    // The temporary folder and the saved file go away when the benchmark returns.
    QTemporaryDir dir;
    LocalStore store;
    fill(store);
    // Every iteration writes the whole shop again into the same folder, over the previous file.
    for (auto _ : state) {
        if (store.saveStoreWithPath(dir.path()))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_SaveShop)->Unit(benchmark::kMillisecond);

void BM_LoadShop(benchmark::State& state)
{
    QTemporaryDir dir;
    {
        // The writer lives only in this block, so the timed loads read only what it left on disk.
        LocalStore writer;
        fill(writer);
        if (writer.saveStoreWithPath(dir.path()))
            state.SkipWithError("save failed");
    }
    for (auto _ : state) {
        // A fresh store each iteration, so every load starts empty; its construction and
        // destruction are timed too.
        LocalStore store;
        // The count check confirms that all 10,000 products came back, not just that the call
        // returned.
        if (store.loadStoreWithPath(dir.path()) || store.numberOfRecords() != kProducts)
            state.SkipWithError("load failed");
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_LoadShop)->Unit(benchmark::kMillisecond);

// A list drawing every row asks for records by position.
void BM_RecordsByPosition(benchmark::State& state)
{
    LocalStore store;
    fill(store);
    for (auto _ : state) {
        // Asks for every position from 0 to 9,999 once per iteration; DoNotOptimize keeps each
        // lookup from being dropped.
        for (qint64 i = 0; i < kProducts; ++i)
            benchmark::DoNotOptimize(store.recordAtIndex(i));
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_RecordsByPosition)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "shop of 10,000 products in Store.xml: save / load / records by position");
    // Nothing is drawn here, so a core application without widgets is enough.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
