// The Store tab's cloud product list on the real services: the catalogue on
// a local https server, the products saved on the test Parse server.
#include "App/MainWindowTestSupport.h"

#include "App/OneProject.h"
#include "BackOffice/StoreCollectionTableView.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StoreParseProductController.h"
#include "BackOffice/StoreProductController.h"
#include "Design/CustomTabIconView.h"
#include "Store/CloudShopServices.h"
#include "Store/CloudShopSetup.h"
#include "Store/LocalStore.h"

#include "support/ParseTestServer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QMutex>
#include <QTabBar>
#include <QTest>

namespace {

using Answer = LocalHttpServer::Answer;

class StoreCloudRoadTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        saved = CloudShopServices::shared();
        parse = ParseTestServer::shared();
        ASSERT_NE(parse, nullptr);
        parse->deleteAll("Product");
        HTTPClient::shared().addTrustedCertificate(catalogue.caCertificate());
        qputenv("ORVALIS_STORE_HOST", QString("127.0.0.1:%1").arg(catalogue.port()).toUtf8());
        catalogue.route("GET", "/rest/getcategories",
                        Answer::json(QVariantMap{{"result", 200}, {"content", QVariantMap{{"categories", QVariantList()}}}}));
        catalogue.route("GET", "/rest/getproducts", [this](const LocalHttpServer::Request&) {
            QMutexLocker lock(&mutex);
            return Answer::json(QVariantMap{{"result", 200}, {"content", QVariantMap{{"products", cloudProducts}}}});
        });
        catalogue.route("DELETE", "/rest/deleteproduct", [this](const LocalHttpServer::Request& request) {
            QMutexLocker lock(&mutex);
            cloudProducts.removeIf([&](const QVariant& p) { return p.toMap()["objectId"] == request.queryValue("productId"); });
            return Answer::json(QVariantMap{{"result", 200}});
        });
    }
    void TearDown() override
    {
        CloudShopServices::shared() = saved;
        qunsetenv("ORVALIS_STORE_HOST");
        MainWindowTest::TearDown();
    }

    StoreParseProductController* products() const { return StoreParseProductController::sharedController(); }
    int productReads() const
    {
        int reads = 0;
        for (const auto& request : catalogue.requests())
            reads += request.path == "/rest/getproducts";
        return reads;
    }
    QStringList shownNames() const
    {
        QStringList names;
        for (const StoreProductPtr& product : products()->filteredProducts())
            names << product->name().value_or("");
        return names;
    }
    QString cloudName(const QString& id) const { return parse->fetch("Product", id).value_or(QVariantMap())["name"].toString(); }
    int cloudOffset(const QString& id) const { return parse->fetch("Product", id).value_or(QVariantMap())["offset"].toInt(); }

    ParseTestServer* parse = nullptr;
    LocalHttpServer catalogue{LocalHttpServer::Scheme::Https};
    QMutex mutex;
    QVariantList cloudProducts;
    CloudShopServices saved;
};

TEST_F(StoreCloudRoadTest, ProductsEditedReorderedFilteredAndDeleted)
{
    QStringList ids;
    for (const char* name : {"Assam", "Brownie", "Chai"}) {
        const auto id = parse->create("Product", {{"name", name}, {"offset", ids.size()}});
        ASSERT_TRUE(id);
        ids << *id;
        cloudProducts << QVariantMap{{"objectId", *id}, {"name", name}, {"index", ids.size() - 1}};
    }
    savedProject("Cloud");
    manager()->addModule(module("ModuleStore", "UUID-ModuleStore_1", "Shop"));
    ASSERT_TRUE(CloudShopSetup::configureWithAppOptions(
        {{"appId", parse->applicationId()}, {"serverURL", parse->serverURL().toString()}}));
    CloudShopSetup::installServices();
    GlobalCatalogManager::sharedManager().setCatalogReads({});
    window->oneProject()->setParseInitialized(true);
    window->oneProject()->setParseConnected(true);
    // An edit left in the form from another shop is never sent to this one.
    auto stale = std::make_shared<StoreProduct>();
    stale->setObjectId(QString("another-shop"));
    StoreProductController::sharedController()->displayItem(stale);
    QTest::keyClicks(StoreProductController::sharedController()->oTitle(), "Old");
    ASSERT_TRUE(StoreProductController::sharedController()->modified());
    window->appDesignController()->customTabView()->setSelectedTab(3);
    StoreEditorController::sharedController()->oTypeSegmentedControl()->setCurrentIndex(1);
    ASSERT_TRUE(waitUntil([&] { return shownNames() == QStringList({"Assam", "Brownie", "Chai"}); }, 20000));

    // An edited product is saved on the server when another row is chosen,
    // and the local shop follows.
    StoreCollectionTableView* table = products()->oTableView();
    table->selectRow(0);
    QTest::keyClicks(StoreProductController::sharedController()->oTitle(), " tea");
    table->selectRow(1);
    ASSERT_TRUE(waitUntil([&] { return cloudName(ids[0]) == "Assam tea"; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return LocalStore::sharedManager().allRecords().value(ids[0]) &&
                                       LocalStore::sharedManager().allRecords().value(ids[0])->name() == "Assam tea"; }));
    EXPECT_TRUE(script.record.alerts.isEmpty());

    // A drag to the end saves every product's place together.
    std::unique_ptr<QMimeData> drag(products()->writeRow(0));
    products()->acceptDrop(drag.get(), 3);
    ASSERT_TRUE(waitUntil([&] { return cloudOffset(ids[0]) == 2; }, 20000));
    EXPECT_EQ(cloudOffset(ids[1]), 0);
    EXPECT_EQ(cloudOffset(ids[2]), 1);

    // A filter change reads the products again.
    int reads = productReads();
    QComboBox* filter = StoreEditorController::sharedController()->oFilterCategoriesPopup();
    ASSERT_GT(filter->count(), 1);
    filter->setCurrentIndex(1); // "No Category"
    StoreEditorController::sharedController()->changeCategoryFilter();
    ASSERT_TRUE(waitUntil([&] { return productReads() == reads + 1; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return products()->numberOfRows() == 3; }, 20000)); // none has a category
    filter->setCurrentIndex(0);
    StoreEditorController::sharedController()->changeCategoryFilter();
    ASSERT_TRUE(waitUntil([&] { return productReads() == reads + 2; }, 20000));
    spinFor(200);

    // A delete is followed by one reading.
    reads = productReads();
    table->selectRow(0);
    products()->deleteRecord();
    ASSERT_TRUE(waitUntil([&] { return products()->numberOfRows() == 2; }, 20000));
    spinFor(200);
    EXPECT_EQ(productReads(), reads + 1);
}

}
