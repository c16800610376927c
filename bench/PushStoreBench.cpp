// The push of a local shop of 200 categories and 2,000 products to the cloud
// shop, from the first category to the local shop written under the cloud
// ids: every record's create call (answered by an in-memory catalogue on a
// later turn of the main loop, as the network answers), its status line, the
// products' categories looked up, the shop filed again and "Store.xml"
// written. The shop record and its week of opening hours come before and are
// not counted.
#include "BackOffice/PushStoreController.h"
#include "Platform/MainThread.h"
#include "Store/CloudShopServices.h"
#include "Store/LocalStore.h"
#include "Store/ParseSDKManager.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCategories = 200;
constexpr int kProducts = 2000;

void fillLocalShop(const QString& folder)
{
    LocalStore& shop = LocalStore::sharedManager();
    shop.resetStore();
    shop.setPath(folder);
    QList<StoreCategoryPtr> categories;
    for (int i = 0; i < kCategories; ++i) {
        auto category = std::make_shared<StoreCategory>();
        category->setObjectId(QStringLiteral("local-category-%1").arg(i));
        category->setName(QStringLiteral("Category %1").arg(i));
        category->setIndex(i);
        categories << category;
    }
    shop.setNewCategories(categories);
    QList<StoreProductPtr> products;
    for (int i = 0; i < kProducts; ++i) {
        auto product = std::make_shared<StoreProduct>();
        product->setObjectId(QStringLiteral("local-product-%1").arg(i));
        product->setName(QStringLiteral("Product %1").arg(i));
        product->setSubTitle(QStringLiteral("A product of the bench shop"));
        product->setCategoryId(QStringLiteral("local-category-%1").arg(i % kCategories));
        product->setIndex(i);
        products << product;
    }
    shop.setNewItems(products);
}

void BM_PushShop(benchmark::State& state)
{
    CloudShopServices& services = CloudShopServices::shared();
    int created = 0;
    services.createCategory = [&](const StoreCategoryPtr&, const QString&, const QString&, CloudShopServices::IdCompletion done) {
        const QString id = QStringLiteral("cloud-c%1").arg(++created);
        MainThread::post([done, id] { done(id, std::nullopt); });
    };
    services.createProduct = [&](const StoreProductPtr&, const QString&, const QString&, CloudShopServices::ValueCompletion done) {
        const QString id = QStringLiteral("cloud-p%1").arg(++created);
        MainThread::post([done, id] { done(id, std::nullopt); });
    };
    PushStoreController* push = PushStoreController::sharedController();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        fillLocalShop(folder.path());
        state.ResumeTiming();

        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!ParseSDKManager::sharedManager().isPushing())
                loop.quit();
        });
        poll.start(0);
        push->pushNextCategory();
        loop.exec();

        state.PauseTiming();
        if (LocalStore::sharedManager().allRecords().size() != kProducts ||
            !LocalStore::sharedManager().allRecords().firstKey().startsWith("cloud-"))
            state.SkipWithError("the shop was not filed under its cloud ids");
        state.ResumeTiming();
    }
    state.counters["records/s"] =
        benchmark::Counter(double(kCategories + kProducts) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PushShop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "push of a local shop of 200 categories and 2,000 products to the cloud shop (catalogue answers in memory, one turn of the main loop each)");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
