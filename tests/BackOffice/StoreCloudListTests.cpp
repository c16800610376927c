// The Store tab on a project with a cloud shop: the cloud category and product
// lists against an in-memory catalogue service, what they send, and what
// reaches "Store.xml".
#include "App/MainWindowTestSupport.h"

#include "App/OneProject.h"
#include "BackOffice/StoreCategoryController.h"
#include "BackOffice/StoreCollectionTableView.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StoreParseCategoryController.h"
#include "BackOffice/StoreParseProductController.h"
#include "BackOffice/StoreProductController.h"
#include "Design/CustomTabIconView.h"
#include "Store/CloudShopServices.h"
#include "Store/LocalStore.h"
#include "Store/ParseSDKManager.h"
#include "Store/ParseStore.h"
#include "support/ReadFile.h"

#include <QLineEdit>
#include <QMimeData>
#include <QTabBar>
#include <QTest>

namespace {

// The catalogue service's categories and products, kept in memory; its
// answers arrive on a later turn of the main loop, as the network's do.
struct FakeCatalogue {
    // Category records as the service holds them, keyed by "objectId" and "name"; an update also
    // writes "offset", which the categories given at the start of a test do not have.
    QList<QVariantMap> categories;
    QList<QVariantMap> products;
    // Bumped on each list request, so a test can tell whether a fetch went out and how many went
    // out since it last looked.
    int categoryReads = 0;
    int productReads = 0;
    QStringList updates;            // names of the categories updated, in order
    QStringList failingUpdates;     // names whose update the service refuses
    bool holdUpdates = false;       // keep update answers until the test releases them
    bool holdReads = false;         // keep the lists' answers too
    bool holdCreates = false;       // and the creations'
    // Answers kept back while a hold flag is set, in the order they were asked; a test releases
    // one by calling it, so it decides both when and in what order they arrive.
    QList<std::function<void()>> heldAnswers;
    // One counter serves both category and product creation, so a test that expects nothing sent
    // to the cloud checks that it stays at zero.
    int created = 0;

    // Puts records into the QVariantList shape that the category read's completion takes.
    static QVariantList list(const QList<QVariantMap>& records)
    {
        QVariantList out;
        for (const QVariantMap& record : records)
            out << record;
        return out;
    }
};

// The main window fixture with the shared CloudShopServices swapped for closures over `cloud`;
// SetUp keeps a copy of the real services and TearDown puts it back.
class StoreCloudListTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        CloudShopServices& services = CloudShopServices::shared();
        // Copied before any member is replaced, so TearDown restores every service, not only the
        // ones replaced here.
        saved = services;
        GlobalCatalogManager::CatalogReads reads = catalogReads(false);
        // Cloud category reads go through GlobalCatalogManager rather than CloudShopServices. The
        // answer is copied when asked, so a change to cloud.categories made after the request does
        // not reach that answer.
        reads.getCategories = [this](const QString&, const QString&, GlobalCatalogManager::ValueCompletion done) {
            ++cloud.categoryReads;
            const QVariantList answer = FakeCatalogue::list(cloud.categories);
            answerLater([done, answer] { done(answer, std::nullopt); }, cloud.holdReads);
        };
        GlobalCatalogManager::sharedManager().setCatalogReads(reads);
        // Records each update's name and, unless the name is listed as failing, writes the name
        // and index into the record with the same objectId. The record changes before the answer
        // is delivered, so a read made in between already sees the new values.
        services.updateCategory = [this](const StoreCategoryPtr& category, const QString&, const QString&,
                                         CloudShopServices::StatusCompletion done) {
            const QString name = category->name().value_or("");
            cloud.updates << name;
            const bool fails = cloud.failingUpdates.contains(name);
            if (!fails) {
                for (QVariantMap& record : cloud.categories) {
                    if (record["objectId"] == category->objectId().value_or("")) {
                        record["name"] = name;
                        record["offset"] = category->index();
                    }
                }
            }
            // On refusal the error carries "refused", which the tests then expect as the alert's
            // text.
            answerLater([done, fails] { done(fails ? std::optional(Error{"StoreProductsAPI", 500, "refused"}) : std::nullopt); },
                        cloud.holdUpdates);
        };
        services.createCategory = [this](const StoreCategoryPtr& category, const QString&, const QString&,
                                         CloudShopServices::IdCompletion done) {
            // Ids run "new1", "new2" and so on. The record goes straight into cloud.categories, so
            // the next category read returns the new category.
            const QString id = QString("new%1").arg(++cloud.created);
            cloud.categories << QVariantMap{{"objectId", id}, {"name", category->name().value_or("")}};
            answerLater([done, id] { done(id, std::nullopt); }, cloud.holdCreates);
        };
        // Builds a StoreProduct from each record. A category id is set only when the record has
        // one, so a product without it belongs to no category.
        services.getProducts = [this](const QString&, const QString&, CloudShopServices::ListCompletion<StoreProductPtr> done) {
            ++cloud.productReads;
            QList<StoreProductPtr> list;
            for (const QVariantMap& record : cloud.products) {
                auto product = std::make_shared<StoreProduct>();
                product->setObjectId(record["objectId"].toString());
                product->setName(record["name"].toString());
                product->setIndex(record["index"].toInt());
                if (record.contains("categoryId"))
                    product->setCategoryId(record["categoryId"].toString());
                list << product;
            }
            answerLater([done, list] { done(list, std::nullopt); }, cloud.holdReads);
        };
        // This path always answers an empty list and is never held; the reads the tests count and
        // hold come through the catalogue manager above.
        services.getCategories = [](const QString&, const QString&, CloudShopServices::ListCompletion<StoreCategoryPtr> done) {
            MainThread::post([done] { done(QList<StoreCategoryPtr>(), std::nullopt); });
        };
        // Stores the index the controller sent, which lets a test check where a new product was
        // placed. Its answer is always posted and never held.
        services.createProduct = [this](const StoreProductPtr& product, const QString&, const QString&,
                                        CloudShopServices::ValueCompletion done) {
            const QString id = QString("created-p%1").arg(++cloud.created);
            cloud.products << QVariantMap{{"objectId", id}, {"name", product->name().value_or("")}, {"index", product->index()}};
            MainThread::post([done, id] { done(id, std::nullopt); });
        };
    }
    void TearDown() override
    {
        // Restored before the base teardown, so nothing that runs while the window is taken down
        // uses the fakes.
        CloudShopServices::shared() = saved;
        MainWindowTest::TearDown();
    }

    // On a later turn of the main loop, or when the test releases it.
    void answerLater(std::function<void()> answer, bool held)
    {
        // A held answer is not posted at all and only runs when the test calls it from
        // heldAnswers.
        if (held)
            cloud.heldAnswers << std::move(answer);
        else
            MainThread::post(std::move(answer));
    }

    StoreEditorController* editor() const { return StoreEditorController::sharedController(); }
    StoreParseCategoryController* categories() const { return StoreParseCategoryController::sharedController(); }
    StoreParseProductController* products() const { return StoreParseProductController::sharedController(); }

    // The open project gets a shop module and starts on its cloud shop, whose
    // products its start reads before the Store tab can open.
    void startCloudShop()
    {
        // The shop module must be in the project, and the cloud shop marked initialized and
        // connected, before updateProducts reads the cloud products.
        manager()->addModule(module("ModuleStore", "UUID-ModuleStore_1", "Shop"));
        window->oneProject()->setParseInitialized(true);
        window->oneProject()->setParseConnected(true);
        // The outer optional tells whether the completion has run, the inner one whether it
        // brought an error; the start must complete and bring no error.
        std::optional<std::optional<Error>> started;
        ParseStore::sharedManager().updateProducts([&started](const std::optional<Error>& error) { started = error; });
        ASSERT_TRUE(waitUntil([&] { return started.has_value(); }));
        ASSERT_FALSE(*started);
    }
    // A project whose cloud shop is set up, its Store tab on the cloud
    // categories; before the tab opens, the project's own shop gets localShop.
    void openCloudShop(const QStringList& localShop = {}, const QString& name = "Cloud")
    {
        savedProject(name);
        // Own categories go into the local shop of the project just opened. They are saved only
        // when there are some, and the save must report no failure.
        for (const QString& name : localShop)
            LocalStore::sharedManager().addCategory(name);
        if (!localShop.isEmpty())
            ASSERT_FALSE(LocalStore::sharedManager().quickSave());
        startCloudShop();
        // Tab 3 must bring up the store view, on source 1; the tests see source 0 when the kept
        // local shop is shown instead.
        window->appDesignController()->customTabView()->setSelectedTab(3);
        ASSERT_EQ(window->appDesignController()->currentFirstView(), editor()->storeView());
        ASSERT_EQ(editor()->source(), 1);
        // The tab is open once at least one category read has gone out and the table holds as many
        // rows as the cloud has categories.
        ASSERT_TRUE(waitUntil([&] { return cloud.categoryReads > 0 && categories()->numberOfRows() == cloud.categories.size(); }));
        settle();
    }
    // Lets posted answers arrive.
    void settle()
    {
        // Several passes, because an answer posted while another answer is handled is only
        // delivered on a later pass.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    QVariantMap storeFile() const
    {
        // A missing or unreadable Store.xml gives an empty map, so the saved names are then empty.
        const auto root = PropertyList::read(window->oneProject()->projectPath() + "/Store.xml");
        return root ? PropertyList::plain(*root).toMap() : QVariantMap();
    }
    QMap<QString, StoreCategoryPtr> savedCategories() const
    {
        // The map is keyed by objectId, which is how the tests look up "c1" and "c2".
        return LocalStore::importCategories(storeFile().value("Categories").toMap());
    }
    QStringList savedNames() const
    {
        QStringList names;
        for (const StoreCategoryPtr& category : savedCategories())
            names << category->name().value_or("");
        // Sorted, so the file's order never matters; shownNames keeps the table's order and is the
        // one that checks reordering.
        names.sort();
        return names;
    }
    QStringList shownNames() const
    {
        QStringList names;
        for (const StoreCategoryPtr& category : categories()->filteredCategories())
            names << category->name().value_or("");
        return names;
    }

    FakeCatalogue cloud;
    CloudShopServices saved;
};

TEST_F(StoreCloudListTest, CategoriesEditedInTheCloudAndMirroredIntoTheLocalShop)
{
    // Four categories with no "offset", so their first update is what gives their records an
    // index.
    cloud.categories = {{{"objectId", "c1"}, {"name", "A"}}, {{"objectId", "c2"}, {"name", "B"}},
                        {{"objectId", "c3"}, {"name", "C"}}, {{"objectId", "c4"}, {"name", "D"}}};
    openCloudShop();
    EXPECT_EQ(shownNames(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(savedNames(), QStringList({"A", "B", "C", "D"}));

    // An edited row is sent once when another row is chosen, then mirrored.
    StoreCategoryController* form = StoreCategoryController::sharedController();
    StoreCollectionTableView* table = categories()->oTableView();
    table->selectRow(0);
    // Typing "2" into the title of row 0 makes "A2"; selecting another row is what sends it.
    QTest::keyClicks(form->oCategoryTitle(), "2");
    table->selectRow(1);
    settle();
    EXPECT_EQ(cloud.updates, QStringList({"A2"}));
    EXPECT_EQ(cloud.categories[0]["name"], "A2");
    EXPECT_EQ(savedNames(), QStringList({"A2", "B", "C", "D"}));
    // After the save the form holds the row just chosen, not the one that was edited.
    EXPECT_EQ(form->category(), categories()->filteredCategories()[1]);

    // A refused save is shown; the row stays selected and modified, the file unchanged.
    cloud.failingUpdates = {"B!"};
    QTest::keyClicks(form->oCategoryTitle(), "!");
    table->selectRow(2);
    settle();
    EXPECT_EQ(cloud.updates.last(), "B!");
    ASSERT_FALSE(script.record.alerts.isEmpty());
    EXPECT_EQ(script.record.alerts.last().second, "refused");
    EXPECT_EQ(table->selectedRow(), 1);
    EXPECT_TRUE(form->modified());
    EXPECT_EQ(savedNames(), QStringList({"A2", "B", "C", "D"}));
    cloud.failingUpdates.clear();
    // Choosing the same row again with nothing refused retries the save that is still pending.
    table->selectRow(2);
    settle();
    EXPECT_EQ(savedNames(), QStringList({"A2", "B!", "C", "D"}));

    // A reorder of four sends four updates together and goes on once, after the last.
    cloud.updates.clear();
    cloud.holdUpdates = true;
    // Shown order is A2, B!, C, D. Row 0 dropped at 3 gives B!, C, A2, D, and every category is
    // sent with its new position.
    std::unique_ptr<QMimeData> drag(categories()->writeRow(0));
    categories()->acceptDrop(drag.get(), 3);
    EXPECT_EQ(cloud.updates, QStringList({"B!", "C", "A2", "D"}));
    ASSERT_EQ(cloud.heldAnswers.size(), 4);
    for (int i = 0; i < 3; ++i)
        cloud.heldAnswers[i]();
    EXPECT_EQ(savedNames(), QStringList({"A2", "B!", "C", "D"}));
    // c1 is A2. It keeps index 0 in the file until all four answers are in, then takes index 2.
    EXPECT_EQ(savedCategories().value("c1")->index(), 0) << "not mirrored before the last answer";
    cloud.heldAnswers[3]();
    EXPECT_EQ(savedCategories().value("c1")->index(), 2);
    EXPECT_EQ(shownNames(), QStringList({"B!", "C", "A2", "D"}));

    // A reorder that partly fails is shown and copies nothing.
    cloud.heldAnswers.clear();
    cloud.holdUpdates = false;
    cloud.failingUpdates = {"C"};
    const int alerts = script.record.alerts.size();
    // Row 0 is now B! (c2), dropped at the end. C's update is refused, so one alert is shown and
    // the file keeps c2 at index 0.
    std::unique_ptr<QMimeData> again(categories()->writeRow(0));
    categories()->acceptDrop(again.get(), 4);
    settle();
    EXPECT_EQ(script.record.alerts.size(), alerts + 1);
    EXPECT_EQ(savedCategories().value("c2")->index(), 0);

    // A create is followed by one fetch, which brings the new category.
    const int reads = cloud.categoryReads;
    editor()->iconNewCategory();
    editor()->oNewCategoryName()->setText("E");
    editor()->buttonCreateNewCategory();
    ASSERT_TRUE(waitUntil([&] { return categories()->numberOfRows() == 5; }));
    EXPECT_EQ(cloud.categoryReads, reads + 1);
    EXPECT_TRUE(savedNames().contains("E"));
}

TEST_F(StoreCloudListTest, AnEmptyCloudShopLeavesTheLocalShopUntilTheCloudListChanges)
{
    // A local HTTPS store whose certificate the client trusts, with the store host pointed at it;
    // the only route is the category delete, answered with result 200.
    LocalHttpServer store(LocalHttpServer::Scheme::Https);
    HTTPClient::shared().addTrustedCertificate(store.caCertificate());
    qputenv("ORVALIS_STORE_HOST", QString("127.0.0.1:%1").arg(store.port()).toUtf8());
    store.route("DELETE", "/rest/deletecategory", LocalHttpServer::Answer::text(R"({"result":200})", 200, "application/json"));

    // The local shop waits to be pushed: opening the tab over the empty cloud
    // shop keeps it, and the tab shows it.
    openCloudShop({"Drinks", "Food"});
    // The cloud shop is empty and the project held Drinks and Food, so the tab falls back to
    // source 0 and the file keeps both.
    EXPECT_TRUE(waitUntil([&] { return editor()->source() == 0; }));
    EXPECT_EQ(savedNames(), QStringList({"Drinks", "Food"}));

    // A project whose own shop is empty: a change made in the cloud list, and
    // the local shop follows it exactly, down to an empty list.
    openCloudShop({}, "Bare");
    editor()->iconNewCategory();
    editor()->oNewCategoryName()->setText("Tea");
    editor()->buttonCreateNewCategory();
    ASSERT_TRUE(waitUntil([&] { return categories()->numberOfRows() == 1; }));
    EXPECT_EQ(savedNames(), QStringList({"Tea"}));
    categories()->oTableView()->selectRow(0);
    // Emptied before the delete, so the read that follows the delete finds no categories.
    cloud.categories.clear();
    categories()->deleteCategory();
    EXPECT_TRUE(waitUntil([&] { return categories()->numberOfRows() == 0; }));
    // Exactly one request reaches the local server, which is the delete.
    EXPECT_EQ(store.requests().size(), 1);
    EXPECT_EQ(savedNames(), QStringList());
    EXPECT_EQ(editor()->source(), 1);
    qunsetenv("ORVALIS_STORE_HOST");
}

TEST_F(StoreCloudListTest, TheCloudShopReplacesTheLocalShopWholeAndSaysWhatOnlyTheProjectHeld)
{
    // The project's own shop: 3 categories and 8 products, each in one of them.
    savedProject("Own shop");
    LocalStore& local = LocalStore::sharedManager();
    QList<StoreCategoryPtr> own;
    // Products go round the three categories by i % 3: Tea gets 0, 3 and 6, Cake 1, 4 and 7, Soup
    // 2 and 5.
    for (const char* name : {"Tea", "Cake", "Soup"})
        own << local.addCategory(name);
    for (int i = 0; i < 8; ++i) {
        auto product = std::make_shared<StoreProduct>();
        product->setObjectId(QString("Record-%1").arg(i));
        product->setName(QString("Own %1").arg(i));
        product->setCategoryId(own[i % 3]->objectId());
        local.addRecord(product);
    }
    ASSERT_FALSE(local.quickSave());

    // Its online store holds other categories, and a product in one of them.
    cloud.categories = {{{"objectId", "c1"}, {"name", "A"}}, {{"objectId", "c2"}, {"name", "B"}},
                        {{"objectId", "c3"}, {"name", "C"}}};
    cloud.products = {{{"objectId", "p1"}, {"name", "Chai"}, {"index", 0}, {"categoryId", "c2"}}};
    startCloudShop();
    // Counted after the start, so only what opening the tab shows is measured.
    const int alerts = script.record.alerts.size();
    window->appDesignController()->customTabView()->setSelectedTab(3);
    ASSERT_TRUE(waitUntil([&] { return categories()->numberOfRows() == 3; }));
    settle();

    // The copy lands whole: the cloud's categories with the cloud's products,
    // none pointing at a category the file does not hold.
    const auto inFile = [&] {
        QStringList records;
        const QVariantMap root = storeFile();
        const auto saved = LocalStore::importCategories(root.value("Categories").toMap());
        for (const StoreProductPtr& product : LocalStore::importProducts(root.value("Records").toMap())) {
            records << product->name().value_or("");
            EXPECT_TRUE(saved.contains(product->categoryId().value_or(""))) << product->name().value_or("").toStdString();
        }
        return records;
    };
    EXPECT_EQ(savedNames(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(inFile(), QStringList({"Chai"}));
    // What only the project held is said gone, once, in words.
    ASSERT_EQ(script.record.alerts.size(), alerts + 1);
    EXPECT_EQ(script.record.alerts.last().first, "This project's shop now follows its online store");
    // The counts are the project's 3 categories and 8 products against the cloud's 3 categories
    // and 1 product.
    EXPECT_EQ(script.record.alerts.last().second,
              "The project's shop held 3 categories and 8 products that the online store does not. "
              "They were replaced by the online store's 3 categories and 1 product.");

    // The user's own change in a cloud list copies the cloud shop whole again, without a word.
    editor()->iconNewCategory();
    editor()->oNewCategoryName()->setText("D");
    editor()->buttonCreateNewCategory();
    ASSERT_TRUE(waitUntil([&] { return categories()->numberOfRows() == 4; }));
    settle();
    EXPECT_EQ(savedNames(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(inFile(), QStringList({"Chai"}));
    // Index 1 of the segmented control switches the editor to the products list.
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    ASSERT_TRUE(waitUntil([&] { return products()->numberOfRows() == 1; }));
    editor()->iconNewRecord();
    // The new product joins Chai, so the file must come to hold two records.
    ASSERT_TRUE(waitUntil([&] { return storeFile().value("Records").toMap().size() == 2; }));
    EXPECT_EQ(savedNames(), QStringList({"A", "B", "C", "D"})) << "the products' copy brings their categories";
    EXPECT_EQ(script.record.alerts.size(), alerts + 1);
}

// Over an empty cloud shop the tab shows the kept local shop: what it offers
// to make goes there, beside what it held, and nothing replaces it.
TEST_F(StoreCloudListTest, WhatTheTabOffersOverAnEmptyCloudShopGoesIntoTheKeptLocalShop)
{
    // Each row is one way to change the shop over an empty cloud, with the category and record
    // names the file must hold afterwards, in sorted order.
    const struct {
        const char* road;
        std::function<void()> change;
        QStringList categories, records;
    } rows[] = {
        {"a category made in the tab",
         [this] {
             editor()->iconNewCategory();
             editor()->oNewCategoryName()->setText("Tea");
             editor()->buttonCreateNewCategory();
         },
         {"Drinks", "Food", "Tea"}, {"Lemonade"}},
        {"a product made in the tab",
         [this] {
             editor()->oTypeSegmentedControl()->setCurrentIndex(1);
             editor()->iconNewRecord();
         },
         {"Drinks", "Food"}, {"Lemonade", "New product"}},
    };
    int run = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.road);
        // A fresh catalogue and a new project name for each row, so no state from the row before
        // is carried over.
        cloud = FakeCatalogue();
        auto own = std::make_shared<StoreProduct>();
        own->setObjectId(QString("Record-own"));
        own->setName(QString("Lemonade"));
        openCloudShop({"Drinks", "Food"}, QString("Kept%1").arg(++run));
        ASSERT_TRUE(waitUntil([&] { return editor()->source() == 0; }));
        // The product's category is chosen only after the tab has opened, using the first category
        // of the local shop that opening kept.
        own->setCategoryId(LocalStore::sharedManager().orderedCategories().first()->objectId());
        LocalStore::sharedManager().addRecord(own);
        ASSERT_FALSE(LocalStore::sharedManager().quickSave());
        const int alerts = script.record.alerts.size();

        row.change();
        settle();
        EXPECT_EQ(savedNames(), row.categories);
        QStringList records;
        for (const StoreProductPtr& product : LocalStore::importProducts(storeFile().value("Records").toMap()))
            records << product->name().value_or("");
        records.sort();
        EXPECT_EQ(records, row.records);
        // Nothing was created in the cloud, and no alert was shown.
        EXPECT_EQ(cloud.created, 0);
        EXPECT_EQ(script.record.alerts.size(), alerts);
    }
}

TEST_F(StoreCloudListTest, NewProductWithoutSelectionGoesToTheEnd)
{
    // Two products at indexes 0 and 1, with no category.
    cloud.products = {{{"objectId", "p1"}, {"name", "One"}, {"index", 0}},
                      {{"objectId", "p2"}, {"name", "Two"}, {"index", 1}}};
    openCloudShop();
    editor()->oTypeSegmentedControl()->setCurrentIndex(1);
    ASSERT_TRUE(waitUntil([&] { return products()->numberOfRows() == 2; }));
    settle();
    // With no row selected, the new product goes after the last one.
    products()->oTableView()->selectRowQuietly(-1);
    editor()->iconNewRecord();
    ASSERT_TRUE(waitUntil([&] { return products()->numberOfRows() == 3; }));
    // Index 2 comes after 0 and 1. The file then holds all three products.
    EXPECT_EQ(cloud.products.last()["index"], 2);
    EXPECT_EQ(storeFile().value("Records").toMap().size(), 3) << "the local shop mirrors the cloud products";
    // A snapshot of the store view is written only when the snapshot folder variable is set.
    if (const QByteArray folder = qgetenv("ORVALIS_SNAPSHOT_DIR"); !folder.isEmpty())
        Image::fromWidget(editor()->storeView()).pixels().save(QDir(QString::fromLocal8Bit(folder)).filePath("StoreCloudProducts.png"));
}

TEST_F(StoreCloudListTest, AnAnswerForAProjectThatHasLeftTouchesNothing)
{
    // Each request goes out for a project with a cloud shop; its answer
    // comes once another project, with a local shop of its own, is open.
    const struct {
        const char* kind;
        std::function<void()> ask;
    } rows[] = {
        {"cloud categories fetched", [this] { categories()->refreshCells(); }},
        {"cloud products fetched", [this] { products()->refreshProducts(); }},
        {"cloud category edit saved",
         [this] {
             StoreCollectionTableView* table = categories()->oTableView();
             table->selectRow(0);
             QTest::keyClicks(StoreCategoryController::sharedController()->oCategoryTitle(), "2");
             table->selectRow(1);
         }},
        {"local shop pushed", [] { EXPECT_FALSE(ParseSDKManager::sharedManager().firstPush()); }},
    };
    int run = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        cloud = FakeCatalogue();
        cloud.categories = {{{"objectId", "c1"}, {"name", "A"}}, {{"objectId", "c2"}, {"name", "B"}}};
        cloud.products = {{{"objectId", "p1"}, {"name", "Tea"}, {"index", 0}, {"categoryId", "c1"}}};
        openCloudShop({}, QString("Cloud%1").arg(++run));
        // With every answer held, each row's request must leave exactly one answer waiting.
        cloud.holdReads = cloud.holdUpdates = cloud.holdCreates = true;
        row.ask();
        ASSERT_EQ(cloud.heldAnswers.size(), 1);

        // Another project, with a local shop of its own, is opened while that answer waits; its
        // Store.xml is read back so the answers can be checked against it.
        savedProject(QString("Own%1").arg(run));
        LocalStore::sharedManager().addCategory("Own");
        ASSERT_FALSE(LocalStore::sharedManager().quickSave());
        const QByteArray file = fileContent(window->oneProject()->projectPath() + "/Store.xml");
        const int alerts = script.record.alerts.size();

        // What the project's leaving sent too (an edit left in the form) is answered as well.
        for (int answers = 0; answers < 3 && !cloud.heldAnswers.isEmpty(); ++answers) {
            cloud.heldAnswers.takeFirst()();
            ASSERT_TRUE(waitUntil([] { return !ParseSDKManager::sharedManager().isPushing(); })) << "the push goes on";
            settle();
        }
        EXPECT_TRUE(cloud.heldAnswers.isEmpty()) << "the answers ask nothing more for the project that left";
        EXPECT_FALSE(editor()->cloudEditsPending()) << "a quit waits for none of them";
        QStringList names;
        for (const StoreCategoryPtr& category : LocalStore::sharedManager().arrayCategories())
            names << category->name().value_or("");
        // Only the new project's own category remains, and it has no records.
        EXPECT_EQ(names, QStringList({"Own"}));
        EXPECT_TRUE(LocalStore::sharedManager().arrayRecords().isEmpty());
        // The file must match, byte for byte, what it held before the answers arrived.
        EXPECT_EQ(fileContent(window->oneProject()->projectPath() + "/Store.xml"), file);
        EXPECT_TRUE(ParseStore::sharedManager().orderedRecords().isEmpty()) << "the cloud cache is the new project's";
        EXPECT_EQ(script.record.alerts.size(), alerts);
    }
}

// Checks StoreParseProductController::filteredRecords on four products, of which only c1 is a
// known category.
TEST(StoreCloudProducts, FilterListsProductsOfGoneCategoriesUnderNoCategory)
{
    // Builds a product with a name, an optional category id and a position within its category.
    auto product = [](const char* name, std::optional<QString> category, int inCategory) {
        auto p = std::make_shared<StoreProduct>();
        p->setName(QString(name));
        p->setCategoryId(std::move(category));
        p->setIndexInCategory(inCategory);
        return p;
    };
    auto category = [](const char* id) {
        auto c = std::make_shared<StoreCategory>();
        c->setObjectId(QString(id));
        return c;
    };
    const QList<StoreProductPtr> all{product("a", "c1", 1), product("b", std::nullopt, 2), product("c", "gone", 0),
                                     product("d", "c1", 0)};
    const QList<StoreCategoryPtr> known{category("c1")};
    struct Case {
        StoreCategoryPtr filter;
        QString names;
    };
    // With no filter, all four come back in input order, "abcd". A filter whose id is not among
    // the known categories lists c (unknown category "gone", position 0) then b (no category,
    // position 2), giving "cb". The c1 filter gives d (position 0) then a (position 1), giving
    // "da".
    for (const Case& c : {Case{nullptr, "abcd"}, Case{category("FFFFFF"), "cb"}, Case{category("c1"), "da"}}) {
        QString names;
        for (const StoreProductPtr& p : StoreParseProductController::filteredRecords(all, known, c.filter))
            names += *p->name();
        EXPECT_EQ(names, c.names);
    }
}

} // namespace
