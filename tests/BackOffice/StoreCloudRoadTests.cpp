// The Store tab's cloud product list on the real services: the catalogue on
// a local https server, the products saved on the test Parse server.
#include "App/MainWindowTestSupport.h"

#include "App/OneProject.h"
#include "BackOffice/StoreCollectionTableView.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StoreParseCategoryController.h"
#include "BackOffice/StoreParseProductController.h"
#include "BackOffice/StoreProductController.h"
#include "Design/CustomTabIconView.h"
#include "Store/CloudShopServices.h"
#include "Store/CloudShopSetup.h"
#include "Store/LocalStore.h"

#include "support/ParseTestServer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMutex>
#include <QNetworkReply>
#include <QTcpServer>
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
        catalogue.shutdown(); // its routes read the members below it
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
    // Products of those names on the Parse server and in the catalogue,
    // and the Store tab on the cloud product list showing them.
    QStringList openCloudProducts(const QStringList& names)
    {
        QStringList ids;
        for (const QString& name : names) {
            const auto id = parse->create("Product", {{"name", name}, {"offset", ids.size()}});
            if (!id)
                return {};
            ids << *id;
            QMutexLocker lock(&mutex);
            cloudProducts << QVariantMap{{"objectId", *id}, {"name", name}, {"index", ids.size() - 1}};
        }
        savedProject("Cloud");
        manager()->addModule(module("ModuleStore", "UUID-ModuleStore_1", "Shop"));
        if (!CloudShopSetup::configureWithAppOptions(
                {{"appId", parse->applicationId()}, {"serverURL", parse->serverURL().toString()}}))
            return {};
        CloudShopSetup::installServices();
        GlobalCatalogManager::sharedManager().setCatalogReads({});
        window->oneProject()->setParseInitialized(true);
        window->oneProject()->setParseConnected(true);
        window->appDesignController()->customTabView()->setSelectedTab(3);
        StoreEditorController::sharedController()->oTypeSegmentedControl()->setCurrentIndex(1);
        if (!waitUntil([&] { return shownNames() == names; }, 20000) || !settle(20000))
            return {};
        return ids;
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
    // The tab's opening copy has read what it reads: this catalogue does not
    // take the edits saved on Parse, so a read after the edit would undo it.
    ASSERT_TRUE(settle(20000));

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
    // The server stores a batch one object after another: wait for all three.
    EXPECT_TRUE(waitUntil([&] { return cloudOffset(ids[0]) == 2 && cloudOffset(ids[1]) == 0 && cloudOffset(ids[2]) == 1; }, 20000))
        << "offsets " << cloudOffset(ids[0]) << ", " << cloudOffset(ids[1]) << ", " << cloudOffset(ids[2]);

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
    ASSERT_TRUE(settle(20000));

    // A delete is followed by one reading.
    reads = productReads();
    table->selectRow(0);
    products()->deleteRecord();
    ASSERT_TRUE(waitUntil([&] { return products()->numberOfRows() == 2; }, 20000));
    ASSERT_TRUE(settle(20000)) << "the delete's reading ended";
    EXPECT_EQ(productReads(), reads + 1);
}

// The cloud form's edits leave as the user leaves a field, not only when
// another row is chosen; what is still being typed is sent before the
// application quits, and the quit waits for the server's answer.
TEST_F(StoreCloudRoadTest, FormEditsAreSentAsAFieldIsLeftAndBeforeQuit)
{
    const QStringList ids = openCloudProducts({"Assam", "Brownie"});
    ASSERT_EQ(ids.size(), 2);
    StoreProductController* form = StoreProductController::sharedController();
    StoreCollectionTableView* table = products()->oTableView();
    table->selectRow(0);
    QTest::keyClicks(form->oTitle(), " tea");
    EXPECT_EQ(products()->filteredProducts()[0]->name(), "Assam tea") << "the row follows the form";
    QTest::keyClick(form->oTitle(), Qt::Key_Return);
    EXPECT_FALSE(form->modified()) << "on its way: a row change would not send it again";
    ASSERT_TRUE(waitUntil([&] { return cloudName(ids[0]) == "Assam tea"; }, 20000));
    ASSERT_TRUE(waitUntil([&] {
        const StoreProductPtr local = LocalStore::sharedManager().allRecords().value(ids[0]);
        return local && local->name() == "Assam tea";
    }));
    EXPECT_EQ(table->selectedRow(), 0);
    EXPECT_EQ(form->product(), products()->filteredProducts()[0]);

    // A price typed, the field still being edited, then Quit: the quit waits
    // for the cloud to take it.
    form->oPrice()->setFocus();
    QTest::keyClicks(form->oPrice(), "4.50");
    std::optional<bool> quits;
    script.answers = {MainWindowPanels::SaveChanges::Discard};
    window->applicationShouldTerminate([&](bool quit) { quits = quit; });
    EXPECT_FALSE(quits) << "the answer is not there yet";
    ASSERT_TRUE(waitUntil([&] { return quits.has_value(); }, 20000));
    EXPECT_TRUE(*quits);
    EXPECT_EQ(parse->fetch("Product", ids[0]).value_or(QVariantMap())["size1Price"].toInt(), 450);
    EXPECT_TRUE(script.record.alerts.isEmpty());

    // A refused edit stops the quit once, says why and that the next quit
    // drops it, and stays in the form; the next quit goes on without it.
    QTest::keyClicks(form->oTitle(), "!");
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    ASSERT_TRUE(CloudShopSetup::configureWithAppOptions(
        {{"appId", parse->applicationId()}, {"serverURL", QString("https://127.0.0.1:%1/parse").arg(closedPort)}}));
    quits.reset();
    script.answers = {MainWindowPanels::SaveChanges::Discard};
    window->applicationShouldTerminate([&](bool quit) { quits = quit; });
    ASSERT_TRUE(waitUntil([&] { return quits.has_value(); }, 30000));
    EXPECT_FALSE(*quits);
    ASSERT_EQ(script.record.alerts.size(), 1);
    EXPECT_EQ(script.record.alerts[0].first, Localized("STORE_CLOUD_NOT_SAVED"));
    EXPECT_TRUE(script.record.alerts[0].first.endsWith("if it is refused again, closing or quitting drops it."))
        << "the alert says what the next quit does";
    EXPECT_TRUE(form->modified());
    EXPECT_EQ(script.answers.size(), 1) << "stopped before the question about the project";
    quits.reset();
    window->applicationShouldTerminate([&](bool quit) { quits = quit; });
    ASSERT_TRUE(waitUntil([&] { return quits.has_value(); }, 30000));
    EXPECT_TRUE(*quits);
    EXPECT_EQ(cloudName(ids[0]), "Assam tea");
}

// One refused edit, one alert. The alert takes the focus, and the field's end
// of editing that follows must not send the edit again (each send opened the
// next alert); the edit stays in the form until a deliberate step (another
// row) sends it again.
TEST_F(StoreCloudRoadTest, ARefusedEditIsToldOnceAndWaitsForADeliberateStep)
{
    StoreProductController* form = StoreProductController::sharedController();
    form->displayItem(nullptr); // not an earlier test's unsent edit
    const QStringList ids = openCloudProducts({"Assam", "Brownie"});
    ASSERT_EQ(ids.size(), 2);
    ASSERT_TRUE(script.record.alerts.isEmpty());
    LocalHttpServer down(LocalHttpServer::Scheme::Https); // answers every request with an error
    HTTPClient::shared().addTrustedCertificate(down.caCertificate());
    ASSERT_TRUE(CloudShopSetup::configureWithAppOptions(
        {{"appId", parse->applicationId()}, {"serverURL", QString("https://127.0.0.1:%1/parse").arg(down.port())}}));
    StoreCollectionTableView* table = products()->oTableView();
    table->selectRow(0);
    QTest::keyClicks(form->oTitle(), " tea");
    QTest::keyClick(form->oTitle(), Qt::Key_Return);
    // Each refusal's alert moves the focus: the field's end of editing follows.
    const auto alertTakesTheFocus = [&] {
        for (int i = 0; i < 3; ++i) {
            form->endEditing();
            ASSERT_TRUE(settle(20000)) << "what the end of editing sent was answered";
        }
    };

    ASSERT_TRUE(waitUntil([&] { return script.record.alerts.size() == 1; }, 20000));
    alertTakesTheFocus();
    EXPECT_EQ(script.record.alerts.size(), 1);
    EXPECT_EQ(down.requests().size(), 1);
    EXPECT_TRUE(form->modified());
    EXPECT_EQ(form->product()->name(), "Assam tea");

    // Another row is a deliberate step: sent again, refused again, told once more.
    table->selectRow(1);
    ASSERT_TRUE(waitUntil([&] { return script.record.alerts.size() == 2; }, 20000));
    alertTakesTheFocus();
    EXPECT_EQ(script.record.alerts.size(), 2);
    EXPECT_EQ(down.requests().size(), 2);
    EXPECT_EQ(table->selectedRow(), 0);
    EXPECT_EQ(form->product()->name(), "Assam tea");

    // The server is back: the next row change saves the edit.
    ASSERT_TRUE(CloudShopSetup::configureWithAppOptions(
        {{"appId", parse->applicationId()}, {"serverURL", parse->serverURL().toString()}}));
    table->selectRow(1);
    ASSERT_TRUE(waitUntil([&] { return cloudName(ids[0]) == "Assam tea"; }, 20000));
    EXPECT_EQ(script.record.alerts.size(), 2);
}

// Every refused call of the cloud lists is said once, where it happened: the
// reload that follows adds no second message, and the list still shows the
// record. A server that cannot be reached takes the tick off the cloud
// picture; the next answer gives it back.
TEST_F(StoreCloudRoadTest, RefusedCallsAreToldOnceAndTheCloudPictureFollowsTheServer)
{
    const QStringList ids = openCloudProducts({"Assam", "Brownie"});
    ASSERT_EQ(ids.size(), 2);
    StoreEditorController* editor = StoreEditorController::sharedController();
    const Answer refused = Answer::json(QVariantMap{{"result", 500}, {"message", "The shop is locked"}});
    catalogue.route("DELETE", "/rest/deleteproduct", refused);
    catalogue.route("POST", "/rest/createproduct", refused);
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* message;
    };
    const Case cases[] = {
        {"delete", [&] { products()->oTableView()->selectRow(0); products()->deleteRecord(); }, "STORE_CLOUD_NOT_DELETED"},
        {"create", [&] { editor->iconNewRecord(); }, "STORE_CLOUD_NOT_CREATED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.record.alerts.clear();
        const int reads = productReads();
        c.act();
        ASSERT_TRUE(waitUntil([&] { return productReads() > reads && products()->numberOfRows() == 2; }, 20000));
        ASSERT_TRUE(settle(20000)) << "the reload ended";
        ASSERT_EQ(script.record.alerts.size(), 1);
        EXPECT_EQ(script.record.alerts[0].first, Localized(c.message));
        EXPECT_TRUE(script.record.alerts[0].second.contains("The shop is locked")) << script.record.alerts[0].second.toStdString();
        EXPECT_EQ(shownNames(), QStringList({"Assam", "Brownie"}));
        EXPECT_TRUE(editor->cloudReachable()) << "a refusal is the server answering";
    }

    // The same for the categories.
    catalogue.route("GET", "/rest/getcategories",
                    Answer::json(QVariantMap{{"result", 200},
                                             {"content", QVariantMap{{"categories", QVariantList{QVariantMap{
                                                                          {"objectId", "c1"}, {"name", "Tea"}}}}}}}));
    catalogue.route("DELETE", "/rest/deletecategory", refused);
    catalogue.route("POST", "/rest/createcategory", refused);
    StoreParseCategoryController* categories = StoreParseCategoryController::sharedController();
    editor->oTypeSegmentedControl()->setCurrentIndex(0);
    ASSERT_TRUE(waitUntil([&] { return categories->numberOfRows() == 1; }, 20000));
    ASSERT_TRUE(settle(20000));
    const Case categoryCases[] = {
        {"category delete", [&] { categories->oTableView()->selectRow(0); categories->deleteCategory(); }, "STORE_CLOUD_NOT_DELETED"},
        {"category create", [&] { categories->newCategory("Cakes"); }, "STORE_CLOUD_NOT_CREATED"},
    };
    for (const Case& c : categoryCases) {
        SCOPED_TRACE(c.name);
        script.record.alerts.clear();
        const int reads = int(std::count_if(catalogue.requests().cbegin(), catalogue.requests().cend(),
                                            [](const auto& r) { return r.path == "/rest/getcategories"; }));
        c.act();
        ASSERT_TRUE(waitUntil([&] {
            return std::count_if(catalogue.requests().cbegin(), catalogue.requests().cend(),
                                 [](const auto& r) { return r.path == "/rest/getcategories"; }) > reads;
        }, 20000));
        ASSERT_TRUE(settle(20000)) << "the reload ended";
        ASSERT_EQ(script.record.alerts.size(), 1);
        EXPECT_EQ(script.record.alerts[0].first, Localized(c.message));
        EXPECT_TRUE(script.record.alerts[0].second.contains("The shop is locked"));
        EXPECT_EQ(categories->numberOfRows(), 1);
    }
    editor->oTypeSegmentedControl()->setCurrentIndex(1);
    ASSERT_TRUE(waitUntil([&] { return shownNames() == QStringList({"Assam", "Brownie"}); }, 20000));
    ASSERT_TRUE(settle(20000));

    // The server goes away: the reading says so and the tick goes.
    script.record.alerts.clear();
    catalogue.stop();
    products()->refreshProducts();
    ASSERT_TRUE(waitUntil([&] { return !script.record.alerts.isEmpty(); }, 20000));
    EXPECT_EQ(script.record.alerts[0].first, Localized("STORE_CLOUD_NOT_LOADED"));
    EXPECT_FALSE(editor->cloudReachable());
    EXPECT_EQ(editor->oImageViewParse()->toolTip(), Localized("STORE_CLOUD_NOT_REACHED"));
    EXPECT_EQ(shownNames(), QStringList({"Assam", "Brownie"})) << "the list shows what was read last";
    ASSERT_TRUE(catalogue.start());
    products()->refreshProducts();
    ASSERT_TRUE(waitUntil([&] { return editor->cloudReachable(); }, 20000));
    EXPECT_EQ(editor->oImageViewParse()->toolTip(), Localized("STORE_CLOUD_CONNECTED"));
    EXPECT_EQ(script.record.alerts.size(), 1);
}

// Which failures take the tick off: those where no server answered.
TEST(StoreCloudPicture, LosesItsTickOnlyWhenNoServerAnswers)
{
    StoreEditorController* editor = StoreEditorController::sharedController();
    struct Case {
        const char* name;
        std::optional<Error> error;
        bool reachable;
    };
    const Case cases[] = {
        {"timed out", Error{"Network", QNetworkReply::TimeoutError, "timed out"}, false},
        {"an answer", std::nullopt, true},
        {"unknown host", Error{"Network", QNetworkReply::HostNotFoundError, "not found"}, false},
        {"an HTTP error is an answer", Error{"HTTP", 500, "Internal Server Error"}, true},
        {"refused connection", Error{"Network", QNetworkReply::ConnectionRefusedError, "refused"}, false},
        {"the service's own refusal is an answer", Error{"StoreProductsAPI", 403, "not allowed"}, true},
        {"offline", Error{"Network", QNetworkReply::TemporaryNetworkFailureError, "offline"}, false},
        {"an answer again", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor->cloudCallAnswered(c.error);
        EXPECT_EQ(editor->cloudReachable(), c.reachable);
    }
}

} // namespace
