// The project's shop following its online store, driven through the push
// sheet's and the Store tab's own controllers: the online store's catalogue
// is a stand-in on loopback that keeps what it is sent, the shop and the
// products' details are saved on the test Parse server.
#include "App/MainWindowTestSupport.h"

#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "BackOffice/CatalogEditorController.h"
#include "BackOffice/LocalStoreSaving.h"
#include "BackOffice/PushStoreController.h"
#include "BackOffice/StoreCategoryController.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StoreLocalCategoryController.h"
#include "BackOffice/StoreLocalProductController.h"
#include "BackOffice/StoreParseCategoryController.h"
#include "BackOffice/StoreParseProductController.h"
#include "BackOffice/StoreProductController.h"
#include "Design/CustomTabIconView.h"
#include "Platform/BackgroundWork.h"
#include "Platform/ExternalBrowser.h"
#include "Platform/Image.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/PropertyList.h"
#include "Store/CloudShopChanges.h"
#include "Store/CloudShopServices.h"
#include "Store/CloudShopSetup.h"
#include "Store/LocalStore.h"
#include "Store/ParseSDKManager.h"
#include "Store/PushJournal.h"

#include "support/ParseTestServer.h"

#include <QApplication>
#include <QJsonDocument>
#include <QMessageBox>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMutex>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTcpServer>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Answer = LocalHttpServer::Answer;

constexpr int kStoreTab = 3;

Answer listAnswer(const QString& key, const QVariantList& list)
{
    return Answer::json(QVariantMap{{"result", 200}, {"content", QVariantMap{{key, list}}}});
}

QByteArray partOf(const LocalHttpServer::Request& request, const QString& name)
{
    for (const auto& part : request.multipartParts())
        if (part.name == name)
            return part.data;
    return {};
}

class StoreCloudFollowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        parse = ParseTestServer::shared();
        ASSERT_NE(parse, nullptr);
        parse->deleteAll("Product");
        parse->deleteAll("Store");
        HTTPClient::shared().addTrustedCertificate(online.caCertificate());
        qputenv("ORVALIS_STORE_HOST", QString("127.0.0.1:%1").arg(online.port()).toUtf8());
        // The application's own catalogue client reads the stand-in.
        GlobalCatalogManager::sharedManager().setCatalogReads({});
        for (const char* read : {"/rest/getoptions", "/rest/getmodifiersets", "/rest/getmenus", "/rest/getsets"})
            online.route("GET", read, listAnswer("none", {}));
        online.route("GET", "/rest/getcategories", [this](const LocalHttpServer::Request& request) {
            QMutexLocker lock(&mutex);
            Answer answer = listAnswer("categories", request.queryValue("appId") == kOtherApp ? otherCategories : categories);
            answer.heldUntil = [this] { return !holdCategories; };
            return answer;
        });
        online.route("GET", "/rest/getproducts", [this](const LocalHttpServer::Request& request) {
            QMutexLocker lock(&mutex);
            if (!holdChanges)
                for (const auto& land : std::exchange(landing, {}))
                    land();
            if (productsDown)
                return Answer::json(QVariantMap{{"result", 500}, {"message", "down"}});
            Answer answer = listAnswer("products", request.queryValue("appId") == kOtherApp ? otherProducts : products);
            answer.heldUntil = [this] { return !holdProducts; };
            return answer;
        });
        // A delete is done at once; its answer may be held.
        online.route("DELETE", "/rest/deleteproduct", [this](const LocalHttpServer::Request& request) {
            QMutexLocker lock(&mutex);
            products.removeIf([&](const QVariant& p) { return p.toMap()["objectId"] == request.queryValue("productId"); });
            Answer answer = Answer::json(QVariantMap{{"result", 200}});
            answer.heldUntil = [this] { return !holdChanges; };
            return answer;
        });
        online.route("POST", "/rest/createopeninghour", Answer::json(QVariantMap{{"result", 201}}));
        online.route("POST", "/rest/createcategory", [this](const LocalHttpServer::Request& request) {
            QMutexLocker lock(&mutex);
            if (categories.size() + 1 == categoryAnswerLostOf && !lostAnswerMakes) {
                categoryAnswerLostOf = -1;
                return lostAnswer;
            }
            const QString id = QString("cloud-category-%1").arg(categories.size() + 1);
            categories << QVariantMap{{"objectId", id}, {"name", QString::fromUtf8(partOf(request, "name"))}, {"offset", categories.size()}};
            if (categories.size() == categoryAnswerLostOf)
                return lostAnswer;
            return Answer::json(QVariantMap{{"result", 201}, {"content", QVariantMap{{"createcategory", QVariantMap{{"objectId", id}}}}}});
        });
        online.route("POST", "/rest/updatecategory", [this](const LocalHttpServer::Request& request) {
            QMutexLocker lock(&mutex);
            for (QVariant& listed : categories)
                if (listed.toMap()["objectId"].toString() == QString::fromUtf8(partOf(request, "categoryId"))) {
                    QVariantMap renamed = listed.toMap();
                    renamed["name"] = QString::fromUtf8(partOf(request, "name"));
                    listed = renamed;
                }
            Answer answer = Answer::json(QVariantMap{{"result", 200}});
            answer.heldUntil = [this] { return !holdCategoryEdits; };
            return answer;
        });
        // Each product made takes the next Parse product set aside for it,
        // where the push writes its price.
        online.route("POST", "/rest/createproduct", [this](const LocalHttpServer::Request& request) {
            QMutexLocker lock(&mutex);
            Answer answer = [&] {
                if (productsRefused || parseIds.isEmpty())
                    return Answer::json(QVariantMap{{"result", 503}, {"message", "The server is gone"}});
                if (products.size() + 1 == answerLostOf && !lostAnswerMakes) {
                    answerLostOf = -1;
                    return lostAnswer;
                }
                const QString id = parseIds.takeFirst();
                products << QVariantMap{{"objectId", id},
                                        {"name", QString::fromUtf8(partOf(request, "name"))},
                                        {"categoryId", QString::fromUtf8(partOf(request, "categoryId"))},
                                        {"offset", products.size()}};
                if (products.size() == refuseAfter)
                    productsRefused = true;
                if (products.size() == answerLostOf)
                    return lostAnswer;
                return Answer::json(QVariantMap{{"result", 201}, {"content", QVariantMap{{"createproduct", id}}}});
            }();
            if (++productRequests == heldProductAnswer)
                answer.heldUntil = [this] { return !holdProductAnswer; };
            return answer;
        });
    }
    void TearDown() override
    {
        if (PushStoreController* push = PushStoreController::existingController()) {
            push->window()->hide();
            waitUntil([&] { return !push->isPushing() && !ParseSDKManager::sharedManager().isPushing(); }, kLongWaitMs);
        }
        holdCategories = false;
        holdCategoryEdits = false;
        holdChanges = false;
        holdProducts = false;
        holdProductAnswer = false;
        holdSets = false;
        online.shutdown(); // its routes read the members below
        MainWindowTest::TearDown();
        LocalStore::sharedManager().resetStore();
    }

    QVariantMap cloudOptions(const QString& appId = {}) const
    {
        return {{"appId", appId.isEmpty() ? parse->applicationId() : appId}, {"serverURL", parse->serverURL().toString()}};
    }
    // Parse products for the next count products the online store makes;
    // those not writable take no write but the master key's (their ACL).
    void setAsideParseProducts(int count, bool writable = true)
    {
        for (int i = 0; i < count; ++i) {
            QVariantMap fields{{"name", "set aside"}};
            if (!writable)
                fields.insert("ACL", QVariantMap());
            const auto id = parse->create("Product", fields);
            ASSERT_TRUE(id);
            QMutexLocker lock(&mutex);
            parseIds << *id;
        }
    }
    // A published project with a shop module whose app names the test Parse
    // server (and the online store of that app id), saved at dir/name; opened
    // and started in the cloud.
    QString cloudProject(const QString& name, const QString& appId = {})
    {
        newProject();
        manager()->addModule(module("ModuleStore", "UUID-ModuleStore_1", "Shop"));
        window->oneProject()->setServerAppID(42);
        const QString place = dir.filePath(name);
        script.savePlaces.push_back(place);
        saveAndWait();
        answerAppInfo({{"options", optionsText(cloudOptions(appId))}});
        EXPECT_TRUE(openAndStart(place));
        return place;
    }
    // The project's own shop: three categories and count products over
    // them, product i priced 100 + i, written to Store.xml.
    // A shop project saved with the id of an app the maker's service made
    // since (as Preview makes one) while its record named no online store,
    // opened again; the catalogue's last read waits while holdSets is set.
    void openAppMadeSinceSaved(const QString& name)
    {
        online.route("GET", "/rest/getsets", [this](const LocalHttpServer::Request&) {
            Answer answer = listAnswer("none", {});
            answer.heldUntil = [this] { return !holdSets; };
            return answer;
        });
        setAsideParseProducts(20);
        newProject();
        manager()->addModule(module("ModuleStore", "UUID-ModuleStore_1", "Shop"));
        window->oneProject()->setServerAppID(42);
        const QString place = dir.filePath(name);
        script.savePlaces.push_back(place);
        saveAndWait();
        answerAppInfo({{"options", optionsText({})}});
        ASSERT_TRUE(openAndStart(place));
    }
    static void ownShop(int count)
    {
        LocalStore& shop = LocalStore::sharedManager();
        QList<StoreCategoryPtr> categories;
        for (const char* name : {"Teas", "Cakes", "Breads"}) {
            auto category = std::make_shared<StoreCategory>();
            category->setObjectId(QString("local-") + name);
            category->setName(QString(name));
            category->setIndex(int(categories.size()));
            categories << category;
        }
        shop.setNewCategories(categories);
        QList<StoreProductPtr> items;
        for (int i = 0; i < count; ++i) {
            auto product = std::make_shared<StoreProduct>();
            product->setObjectId(QString("local-product-%1").arg(i));
            product->setName(QString("Product %1").arg(i));
            product->setCategoryId(categories[i % 3]->objectId());
            product->setUnitPrice(100 + i);
            product->setIndex(i);
            items << product;
        }
        shop.setNewItems(items);
        ASSERT_TRUE(LocalStoreSaving::quickSave());
    }
    // The project's one product pushed to an online store that took no price
    // for it, the sheet closed: its cloud id.
    QString incompleteProduct(const QString& project)
    {
        setAsideParseProducts(1, false);
        QString id;
        {
            QMutexLocker lock(&mutex);
            id = parseIds.value(0);
        }
        cloudProject(project);
        ownShop(1);
        pushThroughTheSheet();
        PushStoreController::sharedController()->abortButton()->click(); // Close
        EXPECT_TRUE(settle(kLongWaitMs));
        return id;
    }
    // The Store tab's online products, count of them listed and settled.
    StoreParseProductController* onlineProducts(qsizetype count)
    {
        chooseStoreTab();
        StoreEditorController::sharedController()->oTypeSegmentedControl()->setCurrentIndex(1);
        StoreParseProductController* list = StoreParseProductController::sharedController();
        EXPECT_TRUE(waitUntil([&] { return list->filteredProducts().size() == count; }, kLongWaitMs));
        EXPECT_TRUE(settle(kLongWaitMs));
        return list;
    }
    // The online store at the product of that id's Parse path saves it
    // itself, keeping its name in the lists and noting each price it is sent
    // (savedPrices), answering while holdChanges is off; the shop's calls go
    // there. Gives that path.
    QByteArray keepProductSaves(const QString& id)
    {
        const QByteArray path = "/parse/classes/Product/" + id.toUtf8();
        online.route("PUT", path, [this, id](const LocalHttpServer::Request& request) {
            QMutexLocker lock(&mutex);
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            for (QVariant& product : products)
                if (product.toMap()["objectId"] == id && body.contains("name")) {
                    QVariantMap edited = product.toMap();
                    edited["name"] = body.value("name").toString();
                    product = edited;
                }
            savedPrices << qint64(body.value("size1Price").toDouble());
            Answer answer = Answer::json(QVariantMap{{"updatedAt", "2026-12-16T04:00:00.000Z"}});
            answer.heldUntil = [this] { return !holdChanges; };
            return answer;
        });
        // Create Cloud Store asks the backend for the app's shop record: the
        // ones the test Parse server holds now.
        online.route("GET", "/parse/classes/Store",
                     Answer::json(QVariantMap{{"results", parse->findAll("Store").value_or(QVariantList())}}));
        EXPECT_TRUE(CloudShopSetup::configureWithAppOptions(
            {{"appId", parse->applicationId()}, {"serverURL", QString("https://127.0.0.1:%1/parse").arg(online.port())}}));
        return path;
    }
    QList<qint64> pricesSaved()
    {
        QMutexLocker lock(&mutex);
        return savedPrices;
    }
    // The online store's one product renamed "Product 0 renamed" in the Store
    // tab's online lists, its save (at path) held on its way.
    void renameOnline(const QByteArray& path)
    {
        StoreParseProductController* list = onlineProducts(1);
        ASSERT_FALSE(HasFailure());
        holdChanges = true;
        list->oTableView()->selectRow(0);
        StoreProductController* form = StoreProductController::sharedController();
        QTest::keyClicks(form->oTitle(), " renamed");
        QTest::keyClick(form->oTitle(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return reads(path) > 0; }, kLongWaitMs));
    }
    // The online store's one product priced 5.00 in the Store tab's online
    // lists, its save (at path) held on its way.
    void priceOnline(const QByteArray& path)
    {
        StoreParseProductController* list = onlineProducts(1);
        ASSERT_FALSE(HasFailure());
        holdChanges = true;
        list->oTableView()->selectRow(0);
        QLineEdit* price = StoreProductController::sharedController()->oPrice();
        price->selectAll();
        QTest::keyClicks(price, "5");
        QTest::keyClick(price, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return reads(path) > 0; }, kLongWaitMs));
    }
    // Store > Create Cloud Store, then Continue, to the push's end.
    void pushThroughTheSheet()
    {
        window->createCloudStore();
        PushStoreController* push = PushStoreController::sharedController();
        ASSERT_TRUE(waitUntil([&] { return push->warningContinueButton()->isVisible(); }, kLongWaitMs))
            << push->warningTextLabel()->text().toStdString();
        push->warningContinueButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
    }
    // Four products pushed to an online store that takes none of their
    // places, the sheet closed: Teas holds Product 0 and Product 3, at the
    // project's places 1 and 2. Gives their Parse ids.
    void placelessProducts(const QString& project, QStringList* ids)
    {
        setAsideParseProducts(4, false);
        {
            QMutexLocker lock(&mutex);
            *ids = parseIds;
        }
        cloudProject(project);
        ownShop(4);
        LocalStore& shop = LocalStore::sharedManager();
        for (const StoreProductPtr& product : shop.arrayRecords())
            product->setIndexInCategory(product->name() == "Product 0" ? 1 : product->name() == "Product 3" ? 2 : 0);
        ASSERT_TRUE(LocalStoreSaving::quickSave());
        pushThroughTheSheet();
        PushStoreController::sharedController()->abortButton()->click(); // Close
        ASSERT_TRUE(settle(kLongWaitMs));
        ASSERT_EQ(shop.incompleteIds().size(), 4);
    }
    void chooseStoreTab() { window->appDesignController()->customTabView()->setSelectedTab(kStoreTab); }
    // Store > Switch to Local Store, the record of that name selected in the
    // own shop's categories or products, for its form to edit.
    void selectInOwnShop(bool product, const QString& name)
    {
        window->switchToLocalStore(true);
        StoreEditorController::sharedController()->oTypeSegmentedControl()->setCurrentIndex(product ? 1 : 0);
        const auto select = [&](auto* list, const auto& records) {
            ASSERT_TRUE(waitUntil([&] { return list->numberOfRows() == records.size() && !records.isEmpty(); }, kLongWaitMs));
            const auto found = std::find_if(records.cbegin(), records.cend(), [&](const auto& record) { return record->name() == name; });
            ASSERT_NE(found, records.cend()) << name.toStdString();
            list->oTableView()->selectRow(int(found - records.cbegin()));
        };
        if (product)
            select(StoreLocalProductController::sharedController(), StoreLocalProductController::sharedController()->filteredProducts());
        else
            select(StoreLocalCategoryController::sharedController(), StoreLocalCategoryController::sharedController()->filteredCategories());
    }
    // Closed (the push sheet first) and opened again in a new window.
    void reopen(const QString& place, const std::function<void()>& whileClosed = {})
    {
        if (PushStoreController* push = PushStoreController::existingController(); push && push->window()->isVisible())
            push->abortButton()->click();
        closeAndWait();
        if (whileClosed)
            whileClosed();
        showNewWindow();
        ASSERT_TRUE(openAndStart(place));
    }
    // An online store holding nothing, which loses the answer to the create
    // of its second category, or else of that product.
    void emptyOnlineStore(bool categoryLost, int productLost)
    {
        QMutexLocker lock(&mutex);
        categories.clear();
        products.clear();
        parseIds.clear();
        answerLostOf = categoryLost ? -1 : productLost;
        categoryAnswerLostOf = categoryLost ? 2 : -1;
    }
    // The push sheet hidden, the project closed, and a new empty window: the
    // next road of a table starts there.
    void closeIntoNewWindow()
    {
        PushStoreController::sharedController()->window()->hide();
        ASSERT_TRUE(settle(kLongWaitMs));
        closeAndWait();
        showNewWindow();
    }
    void showNewWindow()
    {
        window = std::make_unique<MainWindowController>();
        window->setPanels(std::make_unique<ScriptedPanels>(script));
        window->showWindow();
    }
    void chooseAnotherTab() { window->appDesignController()->customTabView()->setSelectedTab(0); }
    // Catalog > Edit Catalogs > Sync…, then Start: what the sync sheet then
    // says, or nothing once it gave way to Send the Rest of the Shop's sheet.
    static std::string syncStart()
    {
        CatalogEditorController* editor = CatalogEditorController::sharedController();
        editor->sync();
        EXPECT_TRUE(editor->syncStartButton()->isEnabled()) << editor->syncStatus()->text().toStdString();
        editor->syncStartButton()->click();
        return editor->syncSheet()->isVisible() ? editor->syncStatus()->text().toStdString() : std::string();
    }
    // An online store that holds nothing and will fail nothing, for the next project.
    void emptyOnlineStore()
    {
        {
            QMutexLocker lock(&mutex);
            categories.clear();
            products.clear();
            parseIds.clear();
            refuseAfter = -1;
            productsRefused = false;
            answerLostOf = -1;
            heldProductAnswer = -1;
            productRequests = 0;
        }
        parse->deleteAll("Product");
        parse->deleteAll("Store");
        online.clearRequests();
    }
    // Sync > Start with nothing left of a push: Create Cloud Store's sheet
    // says the online store holds the shop (three categories and count
    // products) and offers only Cancel, which sends nothing.
    void syncFindsTheShopOnline(int count)
    {
        const int made = reads("/rest/createproduct") + reads("/rest/createcategory") + reads("/rest/createopeninghour");
        const qsizetype parseProducts = parse->findAll("Product").value_or(QVariantList()).size();
        const qsizetype shops = parse->findAll("Store").value_or(QVariantList()).size();
        EXPECT_EQ(syncStart(), "");
        PushStoreController* push = PushStoreController::sharedController();
        EXPECT_EQ(push->window()->windowTitle(), Localized("PUSH_STORE_TITLE"));
        const QString holds = Localized("PUSH_STORE_MESSAGE_STORE_LOADED")
                                  .arg(LocalStoreSaving::categoryCount(3), LocalStoreSaving::productCount(count));
        ASSERT_TRUE(waitUntil([&] { return push->warningActivity()->isHidden() && push->warningTextLabel()->text() == holds; }, kLongWaitMs))
            << push->warningTextLabel()->text().toStdString();
        EXPECT_FALSE(push->warningContinueButton()->isVisible());
        push->warningCancelButton()->click();
        ASSERT_TRUE(settle(kLongWaitMs));
        EXPECT_FALSE(push->window()->isVisible());
        EXPECT_EQ(reads("/rest/createproduct") + reads("/rest/createcategory") + reads("/rest/createopeninghour"), made);
        EXPECT_EQ(parse->findAll("Product").value_or(QVariantList()).size(), parseProducts);
        EXPECT_EQ(parse->findAll("Store").value_or(QVariantList()).size(), shops);
    }
    // The project closed, its sheets first, and a new window for the next one.
    void nextWindow()
    {
        if (CatalogEditorController* editor = CatalogEditorController::existingController())
            editor->closeSync();
        PushStoreController::sharedController()->window()->hide();
        ASSERT_TRUE(settle(kLongWaitMs));
        closeAndWait();
        window = std::make_unique<MainWindowController>();
        window->setPanels(std::make_unique<ScriptedPanels>(script));
        window->showWindow();
    }

    // Store.xml as the project holds it: product names with their prices.
    QMap<QString, qint64> fileProducts() const
    {
        QFile file(QDir(LocalStore::sharedManager().path()).filePath("Store.xml"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QVariantMap top = PropertyList::fromData(file.readAll()).value_or(QVariant()).toMap();
        QMap<QString, qint64> found;
        for (const StoreProductPtr& product : LocalStore::importProducts(top.value("Records").toMap()))
            found.insert(product->name().value_or(QString()), product->unitPrice());
        return found;
    }
    // Store.xml holds every product of the own shop; those the online store
    // lacks with their prices (the stand-in lists products without theirs).
    void expectEveryProductKept(int count)
    {
        const QMap<QString, qint64> file = fileProducts();
        const QMap<QString, qint64> own = ownProducts(count);
        EXPECT_EQ(file.keys(), own.keys());
        const QStringList online = onlineProductNames();
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            if (!online.contains(it.key()))
                EXPECT_EQ(file.value(it.key()), it.value()) << it.key().toStdString();
    }
    static QMap<QString, qint64> ownProducts(int count)
    {
        QMap<QString, qint64> all;
        for (int i = 0; i < count; ++i)
            all.insert(QString("Product %1").arg(i), 100 + i);
        return all;
    }
    // The online store's products by name, each made once.
    QStringList onlineProductNames()
    {
        QMutexLocker lock(&mutex);
        QStringList names;
        for (const QVariant& product : std::as_const(products))
            names << product.toMap()["name"].toString();
        names.sort();
        return names;
    }
    QMap<QString, qint64> parsePrices()
    {
        QMap<QString, qint64> prices;
        QVariantList made;
        {
            QMutexLocker lock(&mutex);
            made = products;
        }
        for (const QVariant& product : std::as_const(made)) {
            const QVariantMap stored = parse->fetch("Product", product.toMap()["objectId"].toString()).value_or(QVariantMap());
            prices.insert(product.toMap()["name"].toString(), stored["size1Price"].toLongLong());
        }
        return prices;
    }
    int reads(const QByteArray& path) const
    {
        int count = 0;
        for (const auto& request : online.requests())
            count += request.path == path;
        return count;
    }
    qsizetype copyAlerts() const
    {
        return std::count_if(script.record.alerts.cbegin(), script.record.alerts.cend(),
                             [](const auto& alert) { return alert.first == Localized("STORE_CLOUD_COPIED_OVER_LOCAL"); });
    }

    // The online store at Parse path of the product of that id keeps the
    // name and price it is sent, lists them, and notes each price
    // (savedPrices), answering while holdChanges is off; down: the shop's
    // calls go to a port where nothing listens.
    void keepProductPrices(const QString& id, bool down = false)
    {
        online.route("PUT", "/parse/classes/Product/" + id.toUtf8(), [this, id](const LocalHttpServer::Request& request) {
            QMutexLocker lock(&mutex);
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            // A held save lands with its answer: a list read meanwhile lacks it.
            const auto land = [this, id, body] {
                for (QVariant& product : products)
                    if (product.toMap()["objectId"] == id) {
                        QVariantMap edited = product.toMap();
                        edited["name"] = body.value("name").toString();
                        edited["price1"] = qint64(body.value("size1Price").toDouble());
                        product = edited;
                    }
            };
            if (holdChanges)
                landing << land;
            else
                land();
            savedPrices << qint64(body.value("size1Price").toDouble());
            Answer answer = Answer::json(QVariantMap{{"updatedAt", "2026-12-16T04:00:00.000Z"}});
            answer.heldUntil = [this] { return !holdChanges; };
            return answer;
        });
        quint16 port = online.port();
        if (down) {
            QTcpServer probe;
            EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        EXPECT_TRUE(CloudShopSetup::configureWithAppOptions(
            {{"appId", parse->applicationId()}, {"serverURL", QString("https://127.0.0.1:%1/parse").arg(port)}}));
    }
    // A project whose online store holds Assam at 3.50, shown in the Store
    // tab's online products, 4.44 typed as its price and Return; the
    // online store down (the edit refused) or its answer held.
    void priceTypedOnline(bool down)
    {
        StoreProductController::sharedController()->displayItem(nullptr); // not an earlier test's unsent edit
        {
            QMutexLocker lock(&mutex);
            categories << QVariantMap{{"objectId", "cloud-Teas"}, {"name", "Teas"}, {"offset", 0}};
            products << QVariantMap{{"objectId", "cloud-product-0"}, {"name", "Assam"}, {"categoryId", "cloud-Teas"}, {"offset", 0}, {"price1", 350}};
        }
        cloudProject("Waiting");
        keepProductPrices("cloud-product-0");
        StoreParseProductController* list = onlineProducts(1);
        ASSERT_FALSE(HasFailure());
        list->oTableView()->selectRow(0);
        QLineEdit* price = StoreProductController::sharedController()->oPrice();
        ASSERT_EQ(price->text(), "3.50");
        keepProductPrices("cloud-product-0", down);
        holdChanges = !down;
        const qsizetype alerts = script.record.alerts.size();
        price->setFocus();
        price->selectAll();
        QTest::keyClicks(price, "4.44");
        QTest::keyClick(price, Qt::Key_Return);
        if (down)
            ASSERT_TRUE(waitUntil([&] { return script.record.alerts.size() > alerts; }, kLongWaitMs));
        else
            ASSERT_TRUE(waitUntil([&] { return reads("/parse/classes/Product/cloud-product-0") > 0; }, kLongWaitMs));
    }

    ParseTestServer* parse = nullptr;
    QMutex mutex;
    QVariantList categories;
    QVariantList products;
    // The online store of another app.
    static constexpr const char* kOtherApp = "other-app";
    QVariantList otherCategories;
    QVariantList otherProducts;
    QStringList parseIds;
    QList<qint64> savedPrices; // see keepProductSaves
    QList<std::function<void()>> landing; // see keepProductPrices
    int refuseAfter = -1; // the online store goes away once it made that many products
    bool productsRefused = false;
    int answerLostOf = -1; // the product the online store makes but closes the connection without answering for
    int categoryAnswerLostOf = -1; // the same for a category
    // What those two get in place of the service's answer, and whether the
    // online store made them all the same.
    Answer lostAnswer = [] {
        Answer closed;
        closed.drop = Answer::Drop::AfterRequest;
        return closed;
    }();
    bool lostAnswerMakes = true;
    bool productsDown = false;
    int productRequests = 0;
    int heldProductAnswer = -1; // the create request whose answer waits while holdProductAnswer
    std::atomic_bool holdCategories{false};
    std::atomic_bool holdCategoryEdits{false}; // the answers to /rest/updatecategory
    std::atomic_bool holdChanges{false};
    std::atomic_bool holdProducts{false};
    std::atomic_bool holdProductAnswer{false};
    std::atomic_bool holdSets{false}; // the answers to /rest/getsets, the catalogue's last read
    LocalHttpServer online{LocalHttpServer::Scheme::Https};
};

}

// A push run whole, then the Store tab: the copy takes the products the
// online store holds now, not the empty list read before the push.
TEST_F(StoreCloudFollowTest, APushRunWholeLeavesEveryProductInTheProject)
{
    setAsideParseProducts(20);
    cloudProject("Whole");
    ownShop(20);
    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs));
    pushThroughTheSheet();
    ASSERT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty());
    ASSERT_TRUE(settle(kLongWaitMs));

    EXPECT_EQ(onlineProductNames().size(), 20);
    EXPECT_EQ(fileProducts().keys(), ownProducts(20).keys());
    EXPECT_EQ(LocalStore::sharedManager().allCategories().size(), 3);
    EXPECT_EQ(copyAlerts(), 0) << script.record.alerts.value(0).second.toStdString();
}

// A start whose products read failed, then the Store tab once the server
// is back: the tab asks again, and the copy takes both lists read then.
TEST_F(StoreCloudFollowTest, AFailedReadAtTheStartIsAskedAgainByTheStoreTab)
{
    {
        QMutexLocker lock(&mutex);
        for (const char* name : {"Teas", "Cakes", "Breads"})
            categories << QVariantMap{{"objectId", QString("cloud-") + name}, {"name", name}, {"offset", categories.size()}};
        for (int i = 0; i < 8; ++i)
            products << QVariantMap{{"objectId", QString("cloud-product-%1").arg(i)}, {"name", QString("Product %1").arg(i)},
                                    {"categoryId", "cloud-Teas"}, {"price1", 100 + i}, {"offset", i}};
        productsDown = true;
    }
    cloudProject("Start");
    ASSERT_FALSE(window->oneProject()->parseConnected());
    ASSERT_TRUE(script.record.alerts.contains({Localized("Parse_Server_Not_Responding_Title"), Localized("Parse_Server_Not_Responding_Infos")}));

    // Still down: the page says the online store could not be reached, and the tab asked.
    const int before = reads("/rest/getproducts");
    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs));
    StoreEditorController* store = StoreEditorController::sharedController();
    EXPECT_EQ(window->appDesignController()->currentFirstView(), store->noStoreView());
    EXPECT_EQ(store->messageLabel()->text(), Localized("STORE_CLOUD_STORE_NOT_CONNECTED"));
    EXPECT_GT(reads("/rest/getproducts"), before);

    // Back: choosing the tab again shows the online store, copied whole.
    {
        QMutexLocker lock(&mutex);
        productsDown = false;
    }
    chooseAnotherTab();
    chooseStoreTab();
    ASSERT_TRUE(waitUntil([&] { return window->oneProject()->parseConnected(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(window->appDesignController()->currentFirstView(), store->storeView());
    EXPECT_EQ(fileProducts(), ownProducts(8));
}

// A start whose app record could not be read: the tab says the online store
// could not be reached (it may well exist), asks the service for the record
// again, and shows the online store once both answer.
TEST_F(StoreCloudFollowTest, AnAppRecordNotReadAtTheStartIsAskedAgainByTheStoreTab)
{
    {
        QMutexLocker lock(&mutex);
        categories << QVariantMap{{"objectId", "cloud-Teas"}, {"name", "Teas"}, {"offset", 0}};
        for (int i = 0; i < 8; ++i)
            products << QVariantMap{{"objectId", QString("cloud-product-%1").arg(i)}, {"name", QString("Product %1").arg(i)},
                                    {"categoryId", "cloud-Teas"}, {"price1", 100 + i}, {"offset", i}};
    }
    newProject();
    manager()->addModule(module("ModuleStore", "UUID-ModuleStore_1", "Shop"));
    window->oneProject()->setServerAppID(42);
    const QString place = dir.filePath("Unread");
    script.savePlaces.push_back(place);
    saveAndWait();
    answerAppInfo({}, 503);
    ASSERT_TRUE(openAndStart(place));
    ASSERT_FALSE(window->oneProject()->parseInitialized());
    const auto recordReads = [&] {
        const QList<LocalHttpServer::Request> asked = web.requests();
        return std::count_if(asked.cbegin(), asked.cend(), [](const auto& request) { return request.path == "/rest/appinfo"; });
    };

    // Still refused: the page says so, with no offer to create the online store.
    const qsizetype before = recordReads();
    chooseStoreTab();
    StoreEditorController* store = StoreEditorController::sharedController();
    EXPECT_EQ(window->appDesignController()->currentFirstView(), store->noStoreView());
    EXPECT_EQ(store->messageLabel()->text(), Localized("STORE_CLOUD_STORE_NOT_CONNECTED"));
    EXPECT_FALSE(store->noStoreButton()->isVisibleTo(store->noStoreView()));
    ASSERT_TRUE(waitUntil([&] { return recordReads() > before; }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(store->messageLabel()->text(), Localized("STORE_CLOUD_STORE_NOT_CONNECTED"));

    // Back: choosing the tab again shows the online store, copied whole.
    answerAppInfo({{"options", optionsText(cloudOptions())}});
    chooseAnotherTab();
    chooseStoreTab();
    ASSERT_TRUE(waitUntil([&] { return window->oneProject()->parseConnected(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(window->appDesignController()->currentFirstView(), store->storeView());
    EXPECT_EQ(fileProducts(), ownProducts(8));

    // A record that names no online store: the page says there is none.
    closeAndWait();
    window = std::make_unique<MainWindowController>();
    window->setPanels(std::make_unique<ScriptedPanels>(script));
    window->showWindow();
    answerAppInfo({}, 503);
    ASSERT_TRUE(openAndStart(place));
    answerAppInfo({{"options", optionsText({})}});
    chooseStoreTab();
    EXPECT_TRUE(waitUntil([&] { return store->messageLabel()->text() == Localized("STORE_NO_CLOUD_STORE"); }, kLongWaitMs));
    EXPECT_TRUE(store->noStoreButton()->isVisibleTo(store->noStoreView()));
}

// A push cut midway, its sheet closed, the project closed and reopened: the
// products the online store never received stay in the project's file with
// their prices whatever the Store tab copies, and Store > Send the Rest of
// the Shop sends each of them once.
TEST_F(StoreCloudFollowTest, APushCutMidwayLeavesTheRestInTheProjectToBeSentLater)
{
    setAsideParseProducts(20);
    {
        QMutexLocker lock(&mutex);
        refuseAfter = 7;
    }
    const QString place = cloudProject("Cut");
    ownShop(20);
    pushThroughTheSheet();
    PushStoreController* push = PushStoreController::sharedController();
    ASSERT_TRUE(push->statusLabel()->text().contains("3 of 3 categories and 7 of 20 products"))
        << push->statusLabel()->text().toStdString();
    push->abortButton()->click(); // Close
    ASSERT_TRUE(settle(kLongWaitMs));
    expectEveryProductKept(20);

    // The Store tab copies the online store's 7 products: the 13 others stay.
    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs));
    expectEveryProductKept(20);
    EXPECT_EQ(LocalStore::sharedManager().allCategories().size(), 3);
    EXPECT_EQ(copyAlerts(), 0);

    // Closed and opened again: still there, and still kept by the tab's copy.
    closeAndWait();
    window = std::make_unique<MainWindowController>();
    window->setPanels(std::make_unique<ScriptedPanels>(script));
    window->showWindow();
    ASSERT_TRUE(openAndStart(place));
    ASSERT_TRUE(window->oneProject()->parseConnected());
    expectEveryProductKept(20);
    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs));
    expectEveryProductKept(20);

    // The server back, the rest is sent from the project: each product once, with its price.
    {
        QMutexLocker lock(&mutex);
        productsRefused = false;
        refuseAfter = -1;
    }
    window->sendRestOfShop();
    ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
    ASSERT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty()) << push->errorStatusLabel()->text().toStdString();
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(onlineProductNames(), QStringList(ownProducts(20).keys()));
    EXPECT_EQ(parsePrices(), ownProducts(20));
    expectEveryProductKept(20);
    EXPECT_TRUE(LocalStore::sharedManager().unsentIds().isEmpty());
    // Nothing is left: a second time sends nothing.
    window->sendRestOfShop();
    EXPECT_EQ(push->currentView(), push->alertView());
    EXPECT_EQ(onlineProductNames().size(), 20);
}

namespace {

// Where the kill falls in the 9th product's push: as its price goes out, or
// while its create is on its way (the online store made it, its answer is
// not read yet).
enum class KillAt { Price, Create };

class StoreCloudKillTest : public StoreCloudFollowTest, public testing::WithParamInterface<KillAt> {};

}

// A push ended by a kill in the 9th product's push (the online store made
// it, and takes nothing more): the project's shop files as they lay at that
// moment, opened again, hold all 20 products. The Store tab keeps what the
// online store lacks, and Send the Rest completes the 9th and makes the 11
// others, each once. The kill is the shop's files taken as they lie between
// two turns of the window's loop and put back once the project is closed:
// what the program held in memory since goes, as a kill takes it.
TEST_P(StoreCloudKillTest, APushEndedByAKillLosesNothingAndMakesNothingTwice)
{
    // One more than the shop needs: a product made twice is seen there.
    setAsideParseProducts(21);
    const QString place = cloudProject("Killed");
    ownShop(20);
    const QDir resources(LocalStore::sharedManager().path());
    const auto shopFiles = [](const QDir& folder) {
        return folder.entryList({"*Store.xml*"}, QDir::Files | QDir::Hidden);
    };
    QTemporaryDir killed;
    QString inFlight;
    const auto kill = [&](const StoreProductPtr& product) {
        inFlight = product->name().value_or(QString());
        for (const QString& name : shopFiles(resources))
            ASSERT_TRUE(QFile::copy(resources.filePath(name), QDir(killed.path()).filePath(name)));
        QMutexLocker lock(&mutex);
        productsRefused = true;
    };
    const Error killedError{"Killed", 0, "The program was killed"};
    CloudShopServices& services = CloudShopServices::shared();
    const auto makeProduct = services.createProduct;
    const auto completeProduct = services.updateProduct;
    const auto putBack = qScopeGuard([&] {
        services.createProduct = makeProduct;
        services.updateProduct = completeProduct;
    });
    int creates = 0;
    int completions = 0;
    services.createProduct = [&](const StoreProductPtr& product, const QString& appId, const QString& api,
                                 CloudShopServices::ValueCompletion done) {
        if (++creates != 9 || GetParam() != KillAt::Create)
            return makeProduct(product, appId, api, done);
        makeProduct(product, appId, api, [&, product, done](const QVariant&, const std::optional<Error>&) {
            kill(product);
            done({}, killedError);
        });
    };
    services.updateProduct = [&](const StoreProductPtr& product, CloudShopServices::StatusCompletion done) {
        if (++completions == 9 && GetParam() == KillAt::Price) {
            kill(product);
            MainThread::post([done, killedError] { done(killedError); });
            return;
        }
        // The online store lists the price its back end holds.
        completeProduct(product, [this, product, done](const std::optional<Error>& error) {
            QMutexLocker lock(&mutex);
            for (QVariant& listed : products)
                if (!error && listed.toMap()["objectId"] == product->objectId().value_or(QString())) {
                    QVariantMap priced = listed.toMap();
                    priced["price1"] = product->unitPrice();
                    listed = priced;
                }
            lock.unlock();
            done(error);
        });
    };
    pushThroughTheSheet();
    PushStoreController* push = PushStoreController::sharedController();
    push->abortButton()->click(); // Close
    ASSERT_TRUE(settle(kLongWaitMs));
    ASSERT_EQ(completions, GetParam() == KillAt::Price ? 9 : 8);
    ASSERT_EQ(onlineProductNames().size(), 9);
    ASSERT_TRUE(onlineProductNames().contains(inFlight));
    closeAndWait();
    for (const QString& name : shopFiles(resources))
        ASSERT_TRUE(QFile::remove(resources.filePath(name)));
    for (const QString& name : shopFiles(QDir(killed.path())))
        ASSERT_TRUE(QFile::copy(QDir(killed.path()).filePath(name), resources.filePath(name)));

    // Opened again: the Store tab copies the online store's 9 products, the
    // one without its price as the project has it, and keeps the 11 it lacks.
    window = std::make_unique<MainWindowController>();
    window->setPanels(std::make_unique<ScriptedPanels>(script));
    window->showWindow();
    ASSERT_TRUE(openAndStart(place));
    ASSERT_TRUE(window->oneProject()->parseConnected());
    expectEveryProductKept(20);
    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs));
    expectEveryProductKept(20);
    EXPECT_EQ(fileProducts().value(inFlight), ownProducts(20).value(inFlight)) << inFlight.toStdString();
    EXPECT_EQ(LocalStore::sharedManager().allCategories().size(), 3);
    EXPECT_EQ(copyAlerts(), 0);

    // The rest sent from the project: each product made once, with its price.
    {
        QMutexLocker lock(&mutex);
        productsRefused = false;
    }
    window->sendRestOfShop();
    ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
    ASSERT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty()) << push->errorStatusLabel()->text().toStdString();
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(onlineProductNames(), QStringList(ownProducts(20).keys()));
    EXPECT_EQ(parsePrices(), ownProducts(20));
    EXPECT_EQ(fileProducts(), ownProducts(20));
    EXPECT_TRUE(LocalStore::sharedManager().unsentIds().isEmpty());
    EXPECT_TRUE(LocalStore::sharedManager().incompleteIds().isEmpty());
    EXPECT_EQ(shopFiles(resources), QStringList({"Store.xml"}));
}

INSTANTIATE_TEST_SUITE_P(Moments, StoreCloudKillTest, testing::Values(KillAt::Price, KillAt::Create),
                         [](const auto& info) { return info.param == KillAt::Price ? "AsAPriceGoesOut" : "WhileACreateIsOnItsWay"; });

namespace {

// Where a save of the project waits as the push's last answer comes: a new
// project's first save writing the catalogs into its new place, the temporary
// one gone (the shop's file is written next), the same save writing the
// shop's file there, and a save of a project saved before writing it.
enum class EndDuring { FirstSaveCatalogs, FirstSaveShop, SaveShop };

class StoreCloudSaveTest : public StoreCloudFollowTest, public testing::WithParamInterface<EndDuring> {
protected:
    // Holds the jobs of the file asked for after it until `go` (at the
    // latest 30 s): a save asked meanwhile waits for that file.
    static void holdWrites(const QString& file, const std::shared_ptr<std::atomic_bool>& go)
    {
        BackgroundWork::start(QFileInfo(file).absoluteFilePath(), [go] {
            const QDeadlineTimer deadline(30000);
            while (!*go && !deadline.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    // The products' names the ids stand for in the shop.
    static QStringList namesOf(const LocalStore& shop, const QSet<QString>& ids)
    {
        QStringList names;
        for (const QString& id : ids)
            if (const StoreProductPtr product = shop.recordWithUUID(id))
                names << product->name().value_or(QString());
            else
                names << "no product " + id;
        names.sort();
        return names;
    }
};

}

// A push whose last answer comes while a save of its project waits for a
// file: the push's end lands in the project's place with the save, and
// nothing says the shop was not saved. The shop's file then names as unsent
// just what the online store lacks, with no notes of the push left beside
// it; the project opened again sends that rest, each product once.
TEST_P(StoreCloudSaveTest, APushEndingWhileASaveWaitsLosesNothingAndSaysNothingFalse)
{
    const bool firstSave = GetParam() != EndDuring::SaveShop;
    // One more than the shop needs: a product made twice is seen there.
    setAsideParseProducts(7);
    const QString place = dir.filePath("Saved");
    const QString folder = QDir::cleanPath(place + ".bundle/Contents/Resources");
    if (firstSave) {
        newProject();
        ASSERT_TRUE(waitUntil([&] { return started(); }));
        manager()->addModule(module("ModuleStore", "UUID-ModuleStore_1", "Shop"));
        window->oneProject()->setServerAppID(42);
        window->oneProject()->setAppInfos({{"options", cloudOptions()}});
        ASSERT_TRUE(CloudShopSetup::configureWithAppOptions(cloudOptions()));
        script.savePlaces = {place};
    } else {
        cloudProject("Saved");
    }
    ownShop(6);
    // The online store makes four products and refuses the two others; the
    // answer of the last waits.
    {
        QMutexLocker lock(&mutex);
        refuseAfter = 4;
        heldProductAnswer = 6;
    }
    holdProductAnswer = true;
    window->createCloudStore();
    PushStoreController* push = PushStoreController::sharedController();
    ASSERT_TRUE(waitUntil([&] { return push->warningContinueButton()->isVisible(); }, kLongWaitMs))
        << push->warningTextLabel()->text().toStdString();
    push->warningContinueButton()->click();
    ASSERT_TRUE(waitUntil([&] { return reads("/rest/createproduct") == 6; }, kLongWaitMs));

    // The save waits for its file; the push's answer comes, and the file is
    // written once the push has ended. Shared with the jobs, which may end
    // after this scope.
    auto catalogsGo = std::make_shared<std::atomic_bool>(false);
    auto catalogsWritten = std::make_shared<std::atomic_bool>(false);
    auto shopGo = std::make_shared<std::atomic_bool>(false);
    const auto released = qScopeGuard([&] {
        *catalogsGo = true;
        *shopGo = true;
        holdProductAnswer = false;
    });
    const bool holdsCatalogs = GetParam() != EndDuring::FirstSaveShop;
    if (holdsCatalogs)
        holdWrites(folder + "/Database.xml", catalogsGo);
    if (GetParam() != EndDuring::FirstSaveCatalogs)
        holdWrites(folder + "/Store.xml", shopGo);
    const auto waitsForTheHeldFile = [&] {
        if (!BackgroundWork::isWaiting())
            return false;
        const QString shop = QDir::cleanPath(LocalStore::sharedManager().path());
        switch (GetParam()) {
        case EndDuring::FirstSaveCatalogs:
            // The project moved; its first wait is the catalogs'.
            return QDir::cleanPath(window->oneProject()->projectPath()) == folder;
        case EndDuring::FirstSaveShop:
            return shop == folder;
        case EndDuring::SaveShop:
            // Past the catalogs, the shop's write waits behind the hold.
            return *catalogsWritten && BackgroundWork::runningJobs() >= 2;
        }
        return false;
    };
    bool answered = false;
    QTimer midway;
    QObject::connect(&midway, &QTimer::timeout, [&] {
        if (GetParam() == EndDuring::SaveShop && !*catalogsGo && BackgroundWork::isWaiting()) {
            *catalogsGo = true;
            BackgroundWork::start(folder + "/Database.xml", [catalogsWritten] { *catalogsWritten = true; });
        }
        if (!answered && waitsForTheHeldFile()) {
            answered = true;
            holdProductAnswer = false;
        }
        if (answered && !ParseSDKManager::sharedManager().isPushing()) {
            *catalogsGo = true;
            *shopGo = true;
        }
    });
    midway.start(1);
    ASSERT_TRUE(saveAndWait());
    midway.stop();
    ASSERT_TRUE(answered) << "the push's last answer came while the save waited";
    ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    ASSERT_TRUE(push->statusLabel()->text().contains("3 of 3 categories and 4 of 6 products"))
        << push->statusLabel()->text().toStdString();
    push->abortButton()->click(); // Close
    ASSERT_TRUE(settle(kLongWaitMs));

    QStringList alerts;
    for (const auto& [message, info] : std::as_const(script.record.alerts))
        alerts << message + " | " + info;
    EXPECT_EQ(alerts.join('\n').toStdString(), "");
    EXPECT_FALSE(window->hasUnsavedChanges());
    EXPECT_EQ(QDir::cleanPath(LocalStore::sharedManager().path()), folder);
    EXPECT_EQ(QDir(folder).entryList({"*Store.xml*"}, QDir::Files | QDir::Hidden), QStringList({"Store.xml"}));
    QStringList lacking = ownProducts(6).keys();
    for (const QString& name : onlineProductNames())
        lacking.removeOne(name);
    ASSERT_EQ(lacking.size(), 2);
    {
        LocalStore file;
        file.setPath(folder);
        ASSERT_FALSE(file.loadStoreWithPath(folder));
        EXPECT_EQ(file.allRecords().size(), 6);
        EXPECT_EQ(namesOf(file, file.unsentIds()), lacking);
        EXPECT_EQ(file.incompleteIds().size(), 0);
    }

    // Opened again, the rest sent: each product made once, with its price.
    closeAndWait();
    window = std::make_unique<MainWindowController>();
    window->setPanels(std::make_unique<ScriptedPanels>(script));
    window->showWindow();
    answerAppInfo({{"options", optionsText(cloudOptions())}});
    ASSERT_TRUE(openAndStart(place));
    ASSERT_TRUE(window->oneProject()->parseConnected());
    EXPECT_EQ(namesOf(LocalStore::sharedManager(), LocalStore::sharedManager().unsentIds()), lacking);
    {
        QMutexLocker lock(&mutex);
        productsRefused = false;
        refuseAfter = -1;
    }
    window->sendRestOfShop();
    ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
    ASSERT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty()) << push->errorStatusLabel()->text().toStdString();
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(onlineProductNames(), QStringList(ownProducts(6).keys()));
    EXPECT_EQ(parsePrices(), ownProducts(6));
    EXPECT_EQ(fileProducts(), ownProducts(6));
    EXPECT_TRUE(LocalStore::sharedManager().unsentIds().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Moments, StoreCloudSaveTest,
                         testing::Values(EndDuring::FirstSaveCatalogs, EndDuring::FirstSaveShop, EndDuring::SaveShop),
                         [](const auto& info) {
                             switch (info.param) {
                             case EndDuring::FirstSaveCatalogs:
                                 return "AsAFirstSaveWritesTheCatalogs";
                             case EndDuring::FirstSaveShop:
                                 return "AsAFirstSaveWritesTheShop";
                             case EndDuring::SaveShop:
                                 break;
                             }
                             return "AsASaveWritesTheShop";
                         });

// An answer of the online store's lists that comes after the Store tab left
// them touches nothing: Switch to Local Store from another tab, and the
// project's own shop chosen while the server is slow, a product added there.
TEST_F(StoreCloudFollowTest, AnAnswerForListsTheTabNoLongerShowsIsDropped)
{
    {
        QMutexLocker lock(&mutex);
        categories << QVariantMap{{"objectId", "cloud-Teas"}, {"name", "Teas"}, {"offset", 0}};
        products << QVariantMap{{"objectId", "cloud-product-0"}, {"name", "Assam"}, {"categoryId", "cloud-Teas"}, {"offset", 0}};
    }
    const struct {
        const char* road;
        std::function<void()> leave;
    } roads[] = {
        {"Switch to Local Store from another tab", [this] { window->switchToLocalStore(true); }},
        {"the own shop chosen on the tab",
         [this] {
             chooseStoreTab();
             StoreEditorController::sharedController()->editLocalStore();
         }},
    };
    cloudProject("Slow");
    StoreEditorController* store = StoreEditorController::sharedController();
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        chooseAnotherTab();
        ownShop(2);
        const qsizetype alerts = copyAlerts();
        holdCategories = true;
        const int asked = reads("/rest/getcategories");
        road.leave();
        ASSERT_TRUE(waitUntil([&] { return reads("/rest/getcategories") > asked; }, kLongWaitMs));
        ASSERT_EQ(store->source(), 0);
        store->oTypeSegmentedControl()->setCurrentIndex(1);
        store->iconNewRecord();
        ASSERT_EQ(LocalStore::sharedManager().numberOfRecords(), 3);
        holdCategories = false;
        ASSERT_TRUE(settle(kLongWaitMs));
        EXPECT_EQ(LocalStore::sharedManager().numberOfRecords(), 3);
        EXPECT_EQ(fileProducts().size(), 3);
        EXPECT_EQ(copyAlerts(), alerts);
        // Back to the online store for the next road.
        store->switchToLocalStore(false);
        ASSERT_TRUE(settle(kLongWaitMs));
    }
}

// Send the Rest of the Shop when what a push left names no record the shop
// still holds (the user deleted them, or the file names ids gone since):
// the sheet says nothing is left and sends nothing.
TEST_F(StoreCloudFollowTest, TheRestNamingNoRecordOfTheShopSendsNothing)
{
    setAsideParseProducts(3);
    {
        QMutexLocker lock(&mutex);
        refuseAfter = 1;
    }
    cloudProject("Gone");
    ownShop(3);
    pushThroughTheSheet();
    PushStoreController* push = PushStoreController::sharedController();
    push->abortButton()->click(); // Close
    ASSERT_TRUE(settle(kLongWaitMs));
    LocalStore& shop = LocalStore::sharedManager();
    ASSERT_EQ(shop.unsentIds().size(), 2);
    {
        QMutexLocker lock(&mutex);
        productsRefused = false;
        refuseAfter = -1;
    }
    const struct {
        const char* road;
        std::function<void()> leave;
    } roads[] = {
        {"the unsent products deleted in the project's shop",
         [&shop] {
             for (const QString& id : shop.unsentIds())
                 shop.deleteRecordWithUUID(id);
         }},
        {"the file naming ids no longer in the shop", [&shop] { shop.setLeftByPush({"no-such-product"}, {"no-such-either"}); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        road.leave();
        ASSERT_TRUE(LocalStoreSaving::quickSave());
        const int made = reads("/rest/createproduct");
        window->sendRestOfShop();
        ASSERT_TRUE(settle(kLongWaitMs));
        EXPECT_EQ(push->currentView(), push->alertView()) << push->statusLabel()->text().toStdString();
        EXPECT_EQ(reads("/rest/createproduct"), made);
        EXPECT_EQ(push->window()->windowTitle(), Localized("PUSH_STORE_REST_TITLE"));
        push->window()->hide();
        ASSERT_TRUE(settle(kLongWaitMs));
    }
}

// A product the online store holds without its price (the push could not
// write it), renamed in the online lists: the project keeps its price beside
// the new name, still to be sent, and Send the Rest of the Shop completes the
// product with both, making it no second time.
TEST_F(StoreCloudFollowTest, AProductRenamedOnlineBeforeItsPriceWentKeepsTheProjectsPrice)
{
    setAsideParseProducts(2);
    setAsideParseProducts(2, false); // the last two take no price
    QStringList ids;
    {
        QMutexLocker lock(&mutex);
        ids = parseIds;
    }
    cloudProject("Priced");
    ownShop(4);
    pushThroughTheSheet();
    PushStoreController* push = PushStoreController::sharedController();
    push->abortButton()->click(); // Close
    ASSERT_TRUE(settle(kLongWaitMs));
    ASSERT_EQ(LocalStore::sharedManager().incompleteIds(), QSet<QString>({ids[2], ids[3]}));
    for (const QString& id : {ids[2], ids[3]}) // the server takes writes again
        ASSERT_TRUE(parse->update("Product", id, {{"ACL", QVariantMap{{"*", QVariantMap{{"read", true}, {"write", true}}}}}}));

    // Renamed in the online lists.
    StoreParseProductController* list = onlineProducts(4);
    ASSERT_FALSE(HasFailure());
    StoreEditorController* store = StoreEditorController::sharedController();
    const auto shown = std::find_if(list->filteredProducts().cbegin(), list->filteredProducts().cend(),
                                    [&](const StoreProductPtr& product) { return product->objectId() == ids[3]; });
    ASSERT_NE(shown, list->filteredProducts().cend());
    const QString name = (*shown)->name().value_or(QString());
    const qint64 price = ownProducts(4).value(name);
    ASSERT_GT(price, 0) << name.toStdString();
    list->oTableView()->selectRow(int(shown - list->filteredProducts().cbegin()));
    StoreProductController* form = StoreProductController::sharedController();
    QTest::keyClicks(form->oTitle(), " renamed");
    QTest::keyClick(form->oTitle(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !store->cloudEditsPending(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    ASSERT_EQ(parse->fetch("Product", ids[3]).value_or(QVariantMap())["name"].toString(), name + " renamed");
    EXPECT_EQ(fileProducts().value(name + " renamed", -1), price);
    EXPECT_TRUE(LocalStore::sharedManager().incompleteIds().contains(ids[3]));

    // The rest sent from another tab (this stand-in lists what it made, not
    // what Parse holds): the renamed product completed, made once.
    chooseAnotherTab();
    window->sendRestOfShop();
    ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
    ASSERT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty()) << push->errorStatusLabel()->text().toStdString();
    ASSERT_TRUE(settle(kLongWaitMs));
    const QVariantMap stored = parse->fetch("Product", ids[3]).value_or(QVariantMap());
    EXPECT_EQ(stored["name"].toString(), name + " renamed");
    EXPECT_EQ(stored["size1Price"].toLongLong(), price);
    EXPECT_EQ(parse->fetch("Product", ids[2]).value_or(QVariantMap())["size1Price"].toLongLong(), 102);
    EXPECT_EQ(reads("/rest/createproduct"), 4);
    EXPECT_EQ(fileProducts().value(name + " renamed", -1), price);
    EXPECT_TRUE(LocalStore::sharedManager().incompleteIds().isEmpty());
}

// An online edit answered once the tab shows the project's own shop, where
// the user edited the same product: the local edit stays. The online store
// holds the edit, and the tab's next copy of it brings it.
TEST_F(StoreCloudFollowTest, AnEditAnsweredAfterTheTabLeftTheOnlineListsLeavesTheLocalEditAlone)
{
    {
        QMutexLocker lock(&mutex);
        categories << QVariantMap{{"objectId", "cloud-Teas"}, {"name", "Teas"}, {"offset", 0}};
        products << QVariantMap{{"objectId", "cloud-product-0"}, {"name", "Assam"}, {"categoryId", "cloud-Teas"}, {"offset", 0}};
    }
    // This online store keeps its products' edits itself, answering when let.
    online.route("PUT", "/parse/classes/Product/cloud-product-0", [this](const LocalHttpServer::Request& request) {
        QMutexLocker lock(&mutex);
        QVariantMap product = products[0].toMap();
        product["name"] = QJsonDocument::fromJson(request.body).object().value("name").toString();
        products[0] = product;
        Answer answer = Answer::json(QVariantMap{{"updatedAt", "2026-12-16T04:00:00.000Z"}});
        answer.heldUntil = [this] { return !holdChanges; };
        return answer;
    });
    cloudProject("Late");
    ASSERT_TRUE(CloudShopSetup::configureWithAppOptions(
        {{"appId", parse->applicationId()}, {"serverURL", QString("https://127.0.0.1:%1/parse").arg(online.port())}}));
    // The tab's copy, then the products list read anew: the project's record
    // and the online list's are two objects.
    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs));
    StoreEditorController* store = StoreEditorController::sharedController();
    store->oTypeSegmentedControl()->setCurrentIndex(1);
    StoreParseProductController* list = StoreParseProductController::sharedController();
    ASSERT_TRUE(waitUntil([&] { return list->filteredProducts().size() == 1; }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    ASSERT_EQ(fileProducts().keys(), QStringList({"Assam"}));

    // Renamed online, the answer held; meanwhile the own shop is chosen and
    // the same product renamed there.
    holdChanges = true;
    StoreProductController* form = StoreProductController::sharedController();
    list->oTableView()->selectRow(0);
    QTest::keyClicks(form->oTitle(), " online");
    QTest::keyClick(form->oTitle(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return reads("/parse/classes/Product/cloud-product-0") > 0; }, kLongWaitMs));
    window->switchToLocalStore(true);
    store->oTypeSegmentedControl()->setCurrentIndex(1);
    StoreLocalProductController* own = StoreLocalProductController::sharedController();
    ASSERT_TRUE(waitUntil([&] { return own->numberOfRows() == 1; }, kLongWaitMs));
    own->oTableView()->selectRow(0);
    QTest::keyClicks(form->oTitle(), " here");
    store->saveIfNeeded();
    ASSERT_EQ(fileProducts().keys(), QStringList({"Assam here"}));

    holdChanges = false;
    ASSERT_TRUE(waitUntil([&] { return !store->cloudEditsPending(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(fileProducts().keys(), QStringList({"Assam here"}));

    // Back on the online lists: their copy brings what the online store holds.
    store->switchToLocalStore(false);
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(fileProducts().keys(), QStringList({"Assam online"}));
}

// A change still on its way to one project's online store: another app's
// project follows its own online store meanwhile, and the first project,
// opened again, copies its store only once the change is answered.
TEST_F(StoreCloudFollowTest, AChangeOnItsWayHoldsBackOnlyTheCopiesOfItsOwnOnlineStore)
{
    {
        QMutexLocker lock(&mutex);
        categories << QVariantMap{{"objectId", "cloud-Teas"}, {"name", "Teas"}, {"offset", 0}};
        for (const char* name : {"Assam", "Darjeeling"})
            products << QVariantMap{{"objectId", QString("cloud-") + name}, {"name", name}, {"categoryId", "cloud-Teas"}, {"offset", products.size()}};
        otherCategories << QVariantMap{{"objectId", "other-Cakes"}, {"name", "Cakes"}, {"offset", 0}};
        otherProducts << QVariantMap{{"objectId", "other-Brownie"}, {"name", "Brownie"}, {"categoryId", "other-Cakes"}, {"offset", 0}};
    }
    const QString first = cloudProject("First");
    StoreParseProductController* list = onlineProducts(2);
    ASSERT_FALSE(HasFailure());
    StoreEditorController* store = StoreEditorController::sharedController();
    ASSERT_EQ(fileProducts().keys(), QStringList({"Assam", "Darjeeling"}));

    // Darjeeling deleted online; the answer held.
    holdChanges = true;
    const auto shown = std::find_if(list->filteredProducts().cbegin(), list->filteredProducts().cend(),
                                    [](const StoreProductPtr& product) { return product->name() == "Darjeeling"; });
    ASSERT_NE(shown, list->filteredProducts().cend());
    list->oTableView()->selectRow(int(shown - list->filteredProducts().cbegin()));
    list->deleteRecord();
    ASSERT_TRUE(waitUntil([&] { return reads("/rest/deleteproduct") > 0; }, kLongWaitMs));

    const auto openWindow = [this] {
        closeAndWait();
        window = std::make_unique<MainWindowController>();
        window->setPanels(std::make_unique<ScriptedPanels>(script));
        window->showWindow();
    };
    // Another app's project: its shop follows its own online store.
    openWindow();
    cloudProject("Second", kOtherApp);
    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs, 1));
    EXPECT_EQ(fileProducts().keys(), QStringList({"Brownie"}));

    // The first project opened again, its change still on its way: nothing copied.
    openWindow();
    answerAppInfo({{"options", optionsText(cloudOptions())}});
    ASSERT_TRUE(openAndStart(first));
    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs, 1));
    ASSERT_EQ(CloudShopChanges::readStamp(), 0u) << "the change was answered or dropped";
    EXPECT_EQ(fileProducts().keys(), QStringList({"Assam", "Darjeeling"}));

    // Answered: the tab's next copy takes the online store.
    holdChanges = false;
    ASSERT_TRUE(waitUntil([] { return CloudShopChanges::readStamp() != 0; }, kLongWaitMs));
    chooseAnotherTab();
    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(fileProducts().keys(), QStringList({"Assam"}));
}

// A product the online store holds without its price, renamed in the online
// lists, the answer coming once another tab is chosen: the project's shop,
// which has not changed that product since, takes the new name beside its
// own price (Send the Rest would otherwise send the old name back), and the
// tab's next copy keeps both.
TEST_F(StoreCloudFollowTest, AnIncompleteProductsEditAnsweredAfterTheTabLeftIsTakenByTheProject)
{
    const QString id = incompleteProduct("Dropped");
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(LocalStore::sharedManager().incompleteIds(), QSet<QString>({id}));
    const QByteArray path = keepProductSaves(id);

    ASSERT_NO_FATAL_FAILURE(renameOnline(path));
    StoreEditorController* store = StoreEditorController::sharedController();
    chooseAnotherTab();
    holdChanges = false;
    ASSERT_TRUE(waitUntil([&] { return !store->cloudEditsPending(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    ASSERT_EQ(onlineProductNames(), QStringList({"Product 0 renamed"}));
    EXPECT_EQ(fileProducts(), (QMap<QString, qint64>{{"Product 0 renamed", 100}}));

    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(fileProducts(), (QMap<QString, qint64>{{"Product 0 renamed", 100}}));
    EXPECT_TRUE(LocalStore::sharedManager().incompleteIds().contains(id));
}

// A product the online store holds without its price, priced in the online
// lists and then priced at nothing on purpose: the project's shop follows the
// user's last price, so Send the Rest of the Shop sends no earlier one over it.
TEST_F(StoreCloudFollowTest, AProductPricedOnlineBeforeItsPriceWentKeepsTheUsersLastPrice)
{
    const QString id = incompleteProduct("Free");
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(LocalStore::sharedManager().incompleteIds(), QSet<QString>({id}));
    ASSERT_TRUE(parse->update("Product", id, {{"ACL", QVariantMap{{"*", QVariantMap{{"read", true}, {"write", true}}}}}}));

    StoreParseProductController* list = onlineProducts(1);
    ASSERT_FALSE(HasFailure());
    StoreEditorController* store = StoreEditorController::sharedController();
    list->oTableView()->selectRow(0);
    QLineEdit* price = StoreProductController::sharedController()->oPrice();
    for (const qint64 set : {500, 0}) {
        price->selectAll();
        QTest::keyClicks(price, QString::number(set / 100));
        QTest::keyClick(price, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !store->cloudEditsPending(); }, kLongWaitMs));
        ASSERT_TRUE(settle(kLongWaitMs));
        ASSERT_EQ(parse->fetch("Product", id).value_or(QVariantMap())["size1Price"].toLongLong(), set);
        EXPECT_EQ(fileProducts().value("Product 0", -1), set);
    }
}

// A product the online store holds without its price, priced in the online
// lists, the answer coming once the tab left them, then Send the Rest of the
// Shop before any copy: the user's last price goes, the online one or, when
// the product was priced in the project's own shop while the answer was on
// its way, that one. Only looking at it there changes nothing.
enum class Meanwhile { AnotherTab, LookedAtInTheProject, PricedInTheProject };
class StoreCloudLatePriceTest : public StoreCloudFollowTest, public testing::WithParamInterface<Meanwhile> {};

TEST_P(StoreCloudLatePriceTest, AProductPricedOnlineAnsweredAfterTheTabLeftSendsTheUsersLastPriceWithTheRest)
{
    const bool pricedInTheProject = GetParam() == Meanwhile::PricedInTheProject;
    const QString id = incompleteProduct("Late price");
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(LocalStore::sharedManager().incompleteIds(), QSet<QString>({id}));
    const QByteArray path = keepProductSaves(id);

    priceOnline(path);
    ASSERT_FALSE(HasFailure());
    StoreEditorController* store = StoreEditorController::sharedController();
    QLineEdit* price = StoreProductController::sharedController()->oPrice();
    if (GetParam() == Meanwhile::AnotherTab) {
        chooseAnotherTab();
    } else {
        window->switchToLocalStore(true);
        store->oTypeSegmentedControl()->setCurrentIndex(1);
        StoreLocalProductController* own = StoreLocalProductController::sharedController();
        ASSERT_TRUE(waitUntil([&] { return own->numberOfRows() == 1; }, kLongWaitMs));
        own->oTableView()->selectRow(0);
        ASSERT_EQ(StoreProductController::sharedController()->product(), LocalStore::sharedManager().recordWithUUID(id));
        if (pricedInTheProject) {
            price->selectAll();
            QTest::keyClicks(price, "7");
            store->saveIfNeeded();
            ASSERT_EQ(fileProducts().value("Product 0", -1), 700);
        }
    }
    holdChanges = false;
    ASSERT_TRUE(waitUntil([&] { return !store->cloudEditsPending(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    ASSERT_EQ(pricesSaved(), QList<qint64>({500}));
    const qint64 last = pricedInTheProject ? 700 : 500;
    EXPECT_EQ(fileProducts().value("Product 0", -1), last);
    if (GetParam() == Meanwhile::LookedAtInTheProject)
        EXPECT_EQ(price->text().toStdString(), "5.00") << "the project's form shows what its shop took";

    window->sendRestOfShop();
    PushStoreController* push = PushStoreController::sharedController();
    ASSERT_TRUE(waitUntil([&] { return !push->isPushing() && reads(path) > 1; }, kLongWaitMs));
    ASSERT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty()) << push->errorStatusLabel()->text().toStdString();
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(pricesSaved(), QList<qint64>({500, last}));
    EXPECT_EQ(fileProducts().value("Product 0", -1), last);
    EXPECT_TRUE(LocalStore::sharedManager().incompleteIds().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Late, StoreCloudLatePriceTest,
                         testing::Values(Meanwhile::AnotherTab, Meanwhile::LookedAtInTheProject, Meanwhile::PricedInTheProject),
                         [](const testing::TestParamInfo<Meanwhile>& info) {
                             return info.param == Meanwhile::AnotherTab           ? "Untouched"
                                    : info.param == Meanwhile::LookedAtInTheProject ? "LookedAtInTheProjectMeanwhile"
                                                                                    : "PricedInTheProjectMeanwhile";
                         });

// A product the online store holds without its price, renamed in the online
// lists, priced in the project's own shop while that answer was on its way,
// then Send the Rest of the Shop: both the new name and the project's price
// go, neither over the other.
TEST_F(StoreCloudFollowTest, AnOnlineRenameAnsweredAfterAPriceSetInTheProjectKeepsBoth)
{
    const QString id = incompleteProduct("Both");
    ASSERT_FALSE(HasFailure());
    const QByteArray path = keepProductSaves(id);

    ASSERT_NO_FATAL_FAILURE(renameOnline(path));
    StoreEditorController* store = StoreEditorController::sharedController();
    window->switchToLocalStore(true);
    store->oTypeSegmentedControl()->setCurrentIndex(1);
    StoreLocalProductController* own = StoreLocalProductController::sharedController();
    ASSERT_TRUE(waitUntil([&] { return own->numberOfRows() == 1; }, kLongWaitMs));
    own->oTableView()->selectRow(0);
    QLineEdit* price = StoreProductController::sharedController()->oPrice();
    price->selectAll();
    QTest::keyClicks(price, "7");
    store->saveIfNeeded();
    ASSERT_EQ(fileProducts(), (QMap<QString, qint64>{{"Product 0", 700}}));
    holdChanges = false;
    ASSERT_TRUE(waitUntil([&] { return !store->cloudEditsPending(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    ASSERT_EQ(onlineProductNames(), QStringList({"Product 0 renamed"}));
    EXPECT_EQ(fileProducts(), (QMap<QString, qint64>{{"Product 0 renamed", 700}}));

    window->sendRestOfShop();
    PushStoreController* push = PushStoreController::sharedController();
    ASSERT_TRUE(waitUntil([&] { return !push->isPushing() && reads(path) > 1; }, kLongWaitMs));
    ASSERT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty()) << push->errorStatusLabel()->text().toStdString();
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(onlineProductNames(), QStringList({"Product 0 renamed"}));
    EXPECT_EQ(pricesSaved().value(pricesSaved().size() - 1), 700);
}

// A product the online store holds without its price, priced in the online
// lists, Send the Rest of the Shop chosen from another tab while that edit's
// answer is still on its way: the rest waits for it, and the online store
// ends with the user's price, as the project's shop does, not the project's
// older one sent after it.
TEST_F(StoreCloudFollowTest, SendTheRestWhileAnOnlineEditIsAnsweredSendsNoOlderPriceAfterIt)
{
    const QString id = incompleteProduct("Rest meanwhile");
    ASSERT_FALSE(HasFailure());
    const QByteArray path = keepProductSaves(id);
    priceOnline(path);
    ASSERT_FALSE(HasFailure());
    chooseAnotherTab();
    window->sendRestOfShop();
    PushStoreController* push = PushStoreController::sharedController();
    EXPECT_TRUE(push->isPushing());
    holdChanges = false;
    ASSERT_TRUE(waitUntil([&] { return reads(path) == 2 && !StoreEditorController::sharedController()->cloudEditsPending()
                                       && !push->isPushing() && !ParseSDKManager::sharedManager().isPushing(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    ASSERT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty()) << push->errorStatusLabel()->text().toStdString();
    EXPECT_EQ(pricesSaved().value(pricesSaved().size() - 1), 500) << "the online store's last price";
    EXPECT_EQ(fileProducts().value("Product 0", -1), 500);
}

// Send the Rest of the Shop waiting for an online edit's answer, its sheet
// closed: nothing was sent, so the push ends with the sheet, and Send the
// Rest chosen again before the answer sends the rest once it comes.
TEST_F(StoreCloudFollowTest, SendTheRestChosenAgainAfterItsSheetClosedWhileItWaitedSendsTheRest)
{
    const QString id = incompleteProduct("Closed meanwhile");
    ASSERT_FALSE(HasFailure());
    const QByteArray path = keepProductSaves(id);
    priceOnline(path);
    ASSERT_FALSE(HasFailure());
    chooseAnotherTab();
    window->sendRestOfShop();
    PushStoreController* push = PushStoreController::sharedController();
    ASSERT_TRUE(push->isPushing());
    push->abortButton()->click();
    EXPECT_FALSE(push->isPushing());

    window->sendRestOfShop();
    EXPECT_TRUE(push->isPushing());
    holdChanges = false;
    ASSERT_TRUE(waitUntil([&] { return reads(path) == 2 && !StoreEditorController::sharedController()->cloudEditsPending()
                                       && !push->isPushing() && !ParseSDKManager::sharedManager().isPushing(); }, kLongWaitMs))
        << push->statusLabel()->text().toStdString();
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(pricesSaved(), (QList<qint64>{500, 500}));
    EXPECT_TRUE(LocalStore::sharedManager().incompleteIds().isEmpty());
}

// Send the Rest of the Shop waiting for an online delete's answer when its
// project's window closes, another app's project with a rest of its own
// opened meanwhile: the answer sends nothing of that project's shop.
TEST_F(StoreCloudFollowTest, SendTheRestWaitingWhenItsProjectClosesSendsNothingOfTheNextOne)
{
    const auto openWindow = [this] {
        closeAndWait();
        window = std::make_unique<MainWindowController>();
        window->setPanels(std::make_unique<ScriptedPanels>(script));
        window->showWindow();
    };
    // Another app's project whose shop names its products as never sent.
    const QString second = cloudProject("Second", kOtherApp);
    ownShop(3);
    {
        const QString file = QDir(LocalStore::sharedManager().path()).filePath("Store.xml");
        QVariantMap top = PropertyList::read(file).value_or(QVariant()).toMap();
        top.insert("UnsentToOnlineStore", QStringList({"local-Teas", "local-Cakes", "local-Breads", "local-product-0",
                                                        "local-product-1", "local-product-2"}));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(PropertyList::toXml(top));
    }
    PushStoreController* push = PushStoreController::sharedController();

    openWindow();
    ASSERT_FALSE(HasFailure());
    incompleteProduct("First");
    ASSERT_FALSE(HasFailure());
    StoreParseProductController* list = onlineProducts(1);
    ASSERT_FALSE(HasFailure());
    holdChanges = true;
    list->oTableView()->selectRow(0);
    list->deleteRecord();
    ASSERT_TRUE(waitUntil([&] { return reads("/rest/deleteproduct") > 0; }, kLongWaitMs));
    chooseAnotherTab();
    window->sendRestOfShop();
    ASSERT_TRUE(push->isPushing());

    openWindow();
    ASSERT_FALSE(HasFailure());
    answerAppInfo({{"options", optionsText(cloudOptions(kOtherApp))}});
    ASSERT_TRUE(openAndStart(second));
    const QSet<QString> unsent = LocalStore::sharedManager().unsentIds();
    ASSERT_FALSE(unsent.isEmpty());
    const int sent = reads("/rest/createcategory") + reads("/rest/createproduct");
    holdChanges = false;
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(reads("/rest/createcategory") + reads("/rest/createproduct"), sent) << "the first project's rest ran on this one";
    EXPECT_EQ(LocalStore::sharedManager().unsentIds(), unsent);
    EXPECT_FALSE(push->isPushing());
}

// Products the online store holds without their places, the second of a
// category moved to the top in the online lists: the project's shop takes the
// user's order, the first place too, not the project's older places.
TEST_F(StoreCloudFollowTest, AProductMovedToTheTopOnlineBeforeItsPlaceWentKeepsTheUsersOrder)
{
    QStringList ids;
    ASSERT_NO_FATAL_FAILURE(placelessProducts("Moved", &ids));
    for (const QString& id : ids)
        ASSERT_TRUE(parse->update("Product", id, {{"ACL", QVariantMap{{"*", QVariantMap{{"read", true}, {"write", true}}}}}}));

    StoreParseProductController* list = onlineProducts(4);
    ASSERT_FALSE(HasFailure());
    StoreEditorController* store = StoreEditorController::sharedController();
    QComboBox* filter = store->oFilterCategoriesPopup();
    filter->setCurrentIndex(filter->findText("Teas"));
    store->changeCategoryFilter();
    ASSERT_TRUE(waitUntil([&] { return list->filteredProducts().size() == 2; }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    const QString first = list->filteredProducts()[0]->name().value_or(QString());
    const QString second = list->filteredProducts()[1]->name().value_or(QString());
    std::unique_ptr<QMimeData> drag(list->writeRow(1));
    list->acceptDrop(drag.get(), 0);
    ASSERT_TRUE(settle(kLongWaitMs));
    const auto place = [](const QString& name) {
        for (const StoreProductPtr& product : LocalStore::sharedManager().arrayRecords())
            if (product->name() == name)
                return product->indexInCategory();
        return -1;
    };
    EXPECT_EQ(place(second), 0);
    EXPECT_EQ(place(first), 1);
}

// Products of one category reordered in the online lists, another category
// chosen in the filter before the online store answers: the places the
// reorder gave go to the products it moved, and the other category's
// products keep the project's places, still to be sent.
TEST_F(StoreCloudFollowTest, AReorderAnsweredOnceAnotherCategoryIsShownPlacesTheProductsItMoved)
{
    setAsideParseProducts(4, false); // they take no place
    QStringList ids;
    {
        QMutexLocker lock(&mutex);
        ids = parseIds;
    }
    cloudProject("Refiltered");
    ownShop(4); // Teas holds Product 0 and Product 3, Cakes Product 1
    {
        LocalStore& shop = LocalStore::sharedManager();
        for (const StoreProductPtr& product : shop.arrayRecords())
            product->setIndexInCategory(product->name() == "Product 2" ? 0 : product->name() == "Product 3" ? 2 : 1);
        ASSERT_TRUE(LocalStoreSaving::quickSave());
    }
    pushThroughTheSheet();
    PushStoreController::sharedController()->abortButton()->click(); // Close
    ASSERT_TRUE(settle(kLongWaitMs));
    ASSERT_EQ(LocalStore::sharedManager().incompleteIds().size(), 4);
    // This online store takes its products' saves itself, answering when let.
    for (const QString& id : ids)
        online.route("PUT", "/parse/classes/Product/" + id.toUtf8(), [this](const LocalHttpServer::Request&) {
            Answer answer = Answer::json(QVariantMap{{"updatedAt", "2026-12-16T04:00:00.000Z"}});
            answer.heldUntil = [this] { return !holdChanges; };
            return answer;
        });
    ASSERT_TRUE(CloudShopSetup::configureWithAppOptions(
        {{"appId", parse->applicationId()}, {"serverURL", QString("https://127.0.0.1:%1/parse").arg(online.port())}}));

    StoreParseProductController* list = onlineProducts(4);
    ASSERT_FALSE(HasFailure());
    StoreEditorController* store = StoreEditorController::sharedController();
    QComboBox* filter = store->oFilterCategoriesPopup();
    const auto showCategory = [&](const QString& name, int count) {
        filter->setCurrentIndex(filter->findText(name));
        store->changeCategoryFilter();
        return waitUntil([&] { return list->filteredProducts().size() == count; }, kLongWaitMs);
    };
    ASSERT_TRUE(showCategory("Teas", 2));
    ASSERT_TRUE(settle(kLongWaitMs));
    const QString first = list->filteredProducts()[0]->name().value_or(QString());
    const QString second = list->filteredProducts()[1]->name().value_or(QString());
    holdChanges = true;
    std::unique_ptr<QMimeData> drag(list->writeRow(1));
    list->acceptDrop(drag.get(), 0);
    const auto saves = [&] {
        const auto all = online.requests();
        return std::count_if(all.cbegin(), all.cend(), [](const auto& request) { return request.method == "PUT"; });
    };
    ASSERT_TRUE(waitUntil([&] { return saves() == 2; }, kLongWaitMs));
    // Its list is read once the reorder is answered, which finds the filter moved.
    filter->setCurrentIndex(filter->findText("Cakes"));
    store->changeCategoryFilter();
    ASSERT_TRUE(settle(kLongWaitMs, 2));
    holdChanges = false;
    ASSERT_TRUE(waitUntil([&] { return list->filteredProducts().size() == 1; }, kLongWaitMs));
    ASSERT_TRUE(waitUntil([&] { return !store->cloudEditsPending(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    const auto place = [](const QString& name) {
        for (const StoreProductPtr& product : LocalStore::sharedManager().arrayRecords())
            if (product->name() == name)
                return product->indexInCategory();
        return -1;
    };
    EXPECT_EQ(place(second), 0);
    EXPECT_EQ(place(first), 1);
    EXPECT_EQ(place("Product 1"), 1) << "a product the reorder did not place";
}

// Products of a category reordered in the online lists, one of the two saves
// refused: the place the online store took for the other is the user's, and
// the tab's next copy keeps it rather than the project's older one.
TEST_F(StoreCloudFollowTest, AReorderRefusedInPartKeepsThePlaceTheOnlineStoreTook)
{
    QStringList ids;
    ASSERT_NO_FATAL_FAILURE(placelessProducts("HalfMoved", &ids));

    StoreParseProductController* list = onlineProducts(4);
    ASSERT_FALSE(HasFailure());
    StoreEditorController* store = StoreEditorController::sharedController();
    QComboBox* filter = store->oFilterCategoriesPopup();
    filter->setCurrentIndex(filter->findText("Teas"));
    store->changeCategoryFilter();
    ASSERT_TRUE(waitUntil([&] { return list->filteredProducts().size() == 2; }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    const QString first = list->filteredProducts()[0]->name().value_or(QString());
    const QString second = list->filteredProducts()[1]->name().value_or(QString());
    // The product moved to the top takes its place; the other's save is refused.
    const QString refusedId = list->filteredProducts()[0]->objectId().value_or(QString());
    ASSERT_TRUE(parse->update("Product", list->filteredProducts()[1]->objectId().value_or(QString()),
                              {{"ACL", QVariantMap{{"*", QVariantMap{{"read", true}, {"write", true}}}}}}));
    std::unique_ptr<QMimeData> drag(list->writeRow(1));
    list->acceptDrop(drag.get(), 0);
    ASSERT_TRUE(waitUntil([&] { return !store->cloudEditsPending(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    ASSERT_EQ(parse->fetch("Product", refusedId).value_or(QVariantMap())["indexInCategory"].toInt(), 0);

    chooseAnotherTab();
    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs));
    const auto place = [](const QString& name) {
        for (const StoreProductPtr& product : LocalStore::sharedManager().arrayRecords())
            if (product->name() == name)
                return product->indexInCategory();
        return -1;
    };
    EXPECT_EQ(place(second), 0);
    EXPECT_EQ(place(first), first == "Product 0" ? 1 : 2) << "refused online: the project's";
}

// The 8th product's create made in the online store but its answer lost
// (or the 2nd category's): Try Again and Send the Rest look for it there
// under the name (and category) its create carried, though the user renamed
// or moved it since in the project's own shop, before making it, and
// complete the one they find with the project's record. Every record is
// online once, as the project holds it, each product with its price.
TEST_F(StoreCloudFollowTest, ACreateWhoseAnswerWasLostIsNotMadeTwice)
{
    // Product 15 is the product whose answer is lost, Cakes the category.
    const auto renameProduct15 = [this] {
        selectInOwnShop(true, "Product 15");
        QTest::keyClicks(StoreProductController::sharedController()->oTitle(), " renamed");
        StoreEditorController::sharedController()->saveIfNeeded();
    };
    const auto moveProduct15ToCakes = [this] {
        selectInOwnShop(true, "Product 15");
        StoreProductController* form = StoreProductController::sharedController();
        form->oCategoryPopup()->setCurrentIndex(form->oCategoryPopup()->findText("Cakes"));
        form->changeCategory();
        StoreEditorController::sharedController()->saveIfNeeded();
    };
    const auto renameCakes = [this] {
        selectInOwnShop(false, "Cakes");
        QTest::keyClicks(StoreCategoryController::sharedController()->oCategoryTitle(), " renamed");
        StoreEditorController::sharedController()->saveIfNeeded();
    };
    const struct {
        const char* road;
        std::function<void(const QString& place)> sendTheRest;
        bool categoryLost = false;
        // Product 15 and Cakes as the project holds them once the rest is sent.
        QString product15 = "Product 15";
        QString category15 = "Teas";
        QString cakes = "Cakes";
    } roads[] = {
        {"Try Again", [](const QString&) { PushStoreController::sharedController()->tryAgainButton()->click(); }},
        {"a category's answer lost, then Try Again",
         [](const QString&) { PushStoreController::sharedController()->tryAgainButton()->click(); }, true},
        {"the Store tab's copy, then Try Again",
         [this](const QString&) {
             chooseStoreTab();
             ASSERT_TRUE(settle(kLongWaitMs));
             EXPECT_EQ(LocalStore::sharedManager().numberOfRecords(), 20) << "the product the online store made is the project's";
             EXPECT_EQ(fileProducts().value("Product 15"), 115);
             PushStoreController::sharedController()->tryAgainButton()->click();
         }},
        {"the Store tab's copy while Try Again reads the online store",
         [this](const QString&) {
             holdProducts = true;
             const int asked = reads("/rest/getproducts");
             PushStoreController::sharedController()->tryAgainButton()->click();
             ASSERT_TRUE(waitUntil([&] { return reads("/rest/getproducts") > asked; }, kLongWaitMs));
             // The tab shows the online store's lists, read before Try Again's is answered.
             chooseStoreTab();
             StoreEditorController* store = StoreEditorController::sharedController();
             ASSERT_TRUE(waitUntil([&] {
                 return window->appDesignController()->currentFirstView() == store->storeView() && HTTPClient::shared().requestsInFlight() == 1;
             }, kLongWaitMs));
             holdProducts = false;
         }},
        {"Try Again while the online store's products cannot be read, then again",
         [this](const QString&) {
             PushStoreController* push = PushStoreController::sharedController();
             {
                 QMutexLocker lock(&mutex);
                 productsDown = true;
             }
             push->tryAgainButton()->click();
             ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
             EXPECT_TRUE(push->errorStatusLabel()->text().startsWith(Localized("PUSH_STORE_NOT_SENT").arg("Product 15")))
                 << push->errorStatusLabel()->text().toStdString();
             EXPECT_EQ(onlineProductNames().size(), 20) << "not made while it may be there";
             EXPECT_EQ(LocalStore::sharedManager().uncertainIds().size(), 1);
             {
                 QMutexLocker lock(&mutex);
                 productsDown = false;
             }
             push->tryAgainButton()->click();
         }},
        {"Close, reopen, Send the Rest",
         [this](const QString& place) {
             reopen(place);
             window->sendRestOfShop();
         }},
        {"the product renamed in the project's own shop, then Try Again",
         [&](const QString&) {
             renameProduct15();
             PushStoreController::sharedController()->tryAgainButton()->click();
         },
         false, "Product 15 renamed"},
        {"Close, reopen, the product moved to another category in the project's own shop, Send the Rest",
         [&](const QString& place) {
             reopen(place);
             moveProduct15ToCakes();
             window->sendRestOfShop();
         },
         false, "Product 15", "Cakes"},
        {"a category's answer lost, Close, reopen, the category renamed in the project's own shop, Send the Rest",
         [&](const QString& place) {
             reopen(place);
             renameCakes();
             window->sendRestOfShop();
         },
         true, "Product 15", "Teas", "Cakes renamed"},
        {"Close, the shop's file as an older version writes it, reopen, Send the Rest",
         [this](const QString& place) {
             const QString file = QDir(LocalStore::sharedManager().path()).filePath("Store.xml");
             reopen(place, [&] {
                 QVariantMap top = PropertyList::read(file).value_or(QVariant()).toMap();
                 ASSERT_TRUE(top.contains("UncertainInOnlineStore"));
                 ASSERT_TRUE(top.remove("SentToOnlineStoreAs"));
                 ASSERT_TRUE(PropertyList::write(top, file));
             });
             window->sendRestOfShop();
         }},
    };
    int project = 0;
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        emptyOnlineStore(road.categoryLost, 8);
        parse->deleteAll("Product");
        parse->deleteAll("Store");
        setAsideParseProducts(21); // room for the product made twice
        const QString place = cloudProject(QString("Lost%1").arg(++project));
        ownShop(20);
        pushThroughTheSheet();
        PushStoreController* push = PushStoreController::sharedController();
        ASSERT_TRUE(push->statusLabel()->text().contains(road.categoryLost ? "2 of 3 categories and 13 of 20 products"
                                                                           : "3 of 3 categories and 19 of 20 products"))
            << push->statusLabel()->text().toStdString();
        ASSERT_TRUE(settle(kLongWaitMs));

        road.sendTheRest(place);
        ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
        ASSERT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty()) << push->errorStatusLabel()->text().toStdString();
        ASSERT_TRUE(settle(kLongWaitMs));
        EXPECT_EQ(onlineProductNames().join(", ").toStdString(), QStringList(ownProducts(20).keys()).join(", ").toStdString());
        EXPECT_EQ(parsePrices(), ownProducts(20));
        QMap<QString, qint64> held = ownProducts(20);
        held.insert(road.product15, held.take("Product 15"));
        EXPECT_EQ(fileProducts().keys().join(", ").toStdString(), held.keys().join(", ").toStdString());
        EXPECT_EQ(LocalStore::sharedManager().numberOfRecords(), 20);
        QStringList categoryNames;
        {
            QMutexLocker lock(&mutex);
            EXPECT_EQ(categories.size(), 3);
            QStringList categoryIds;
            for (const QVariant& category : std::as_const(categories)) {
                categoryIds << category.toMap()["objectId"].toString();
                categoryNames << category.toMap()["name"].toString();
            }
            for (const QVariant& product : std::as_const(products))
                EXPECT_TRUE(categoryIds.contains(product.toMap()["categoryId"].toString())) << product.toMap()["name"].toString().toStdString();
        }
        EXPECT_EQ(LocalStore::sharedManager().allCategories().size(), 3);
        // The online store holds the user's edits: the category's name, the product's name and category.
        categoryNames.sort();
        QStringList ownNames{"Breads", road.cakes, "Teas"};
        ownNames.sort();
        EXPECT_EQ(categoryNames.join(", ").toStdString(), ownNames.join(", ").toStdString());
        QStringList projectNames;
        for (const StoreCategoryPtr& category : LocalStore::sharedManager().allCategories())
            projectNames << category->name().value_or(QString());
        projectNames.sort();
        EXPECT_EQ(projectNames.join(", ").toStdString(), ownNames.join(", ").toStdString());
        const auto product15 = std::find_if(LocalStore::sharedManager().allRecords().cbegin(), LocalStore::sharedManager().allRecords().cend(),
                                            [&](const StoreProductPtr& product) { return product->name() == road.product15; });
        ASSERT_NE(product15, LocalStore::sharedManager().allRecords().cend());
        const StoreCategoryPtr category15 = LocalStore::sharedManager().allCategories().value((*product15)->categoryId().value_or(QString()));
        ASSERT_TRUE(category15);
        EXPECT_EQ(category15->name(), road.category15);
        const QVariantMap online15 = parse->fetch("Product", product15.key()).value_or(QVariantMap());
        EXPECT_EQ(online15["name"].toString(), road.product15);
        EXPECT_EQ(online15["categoryId"].toMap()["objectId"].toString(), category15->objectId());
        EXPECT_FALSE(ParseSDKManager::hasRest());
        ASSERT_NO_FATAL_FAILURE(closeIntoNewWindow());
    }
}

// A create the online store carried out, answered by a gateway's error page
// or anything else than the service's JSON, may have made the record: Try
// Again looks for it there first and takes it, so each record is online
// once. The service's own refusal, though its status is an error, made
// nothing: it is not looked for, and Try Again makes the record.
TEST_F(StoreCloudFollowTest, ACreateAnsweredByAGatewayIsNotMadeTwice)
{
    const struct {
        const char* answer;
        bool category;
        Answer lost;
        bool made = true;
    } rows[] = {
        {"a gateway's 502 page for a product", false, Answer::text("<html><body><h1>502 Bad Gateway</h1></body></html>", 502, "text/html")},
        {"a gateway's 504 page for a category", true, Answer::text("<html><body><h1>504 Gateway Time-out</h1></body></html>", 504, "text/html")},
        {"a 524 page for a product", false, Answer::text("<html><body>A timeout occurred</body></html>", 524, "text/html")},
        {"a gateway's own JSON for a product", false, Answer::json(QVariantMap{{"message", "Endpoint request timed out"}}, 504)},
        {"a page in place of the service's answer for a category", true, Answer::text("<html><body>Welcome</body></html>", 200, "text/html")},
        {"the service's refusal with an error status", false, Answer::json(QVariantMap{{"result", 400}, {"message", "refused"}}, 400), false},
    };
    int project = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        emptyOnlineStore(row.category, 2);
        {
            QMutexLocker lock(&mutex);
            lostAnswer = row.lost;
            lostAnswerMakes = row.made;
        }
        parse->deleteAll("Product");
        parse->deleteAll("Store");
        setAsideParseProducts(5); // room for the product made twice
        cloudProject(QString("Gateway%1").arg(++project));
        ownShop(4);
        pushThroughTheSheet();
        PushStoreController* push = PushStoreController::sharedController();
        ASSERT_TRUE(push->statusLabel()->text().contains(row.category ? "2 of 3 categories" : "3 of 3 categories and 3 of 4 products"))
            << push->statusLabel()->text().toStdString();
        ASSERT_TRUE(settle(kLongWaitMs));
        EXPECT_EQ(LocalStore::sharedManager().uncertainIds().size(), row.made ? 1 : 0);

        push->tryAgainButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
        ASSERT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty()) << push->errorStatusLabel()->text().toStdString();
        ASSERT_TRUE(settle(kLongWaitMs));
        const std::string eachOnce = QStringList(ownProducts(4).keys()).join(", ").toStdString();
        EXPECT_EQ(onlineProductNames().join(", ").toStdString(), eachOnce);
        EXPECT_EQ(parsePrices(), ownProducts(4));
        {
            QMutexLocker lock(&mutex);
            EXPECT_EQ(categories.size(), 3);
        }
        // The Parse server holds each product once, completed under its name.
        QStringList parseNames;
        for (const QVariant& product : parse->findAll("Product").value_or(QVariantList()))
            if (product.toMap()["name"] != "set aside")
                parseNames << product.toMap()["name"].toString();
        parseNames.sort();
        EXPECT_EQ(parseNames.join(", ").toStdString(), eachOnce);
        EXPECT_FALSE(ParseSDKManager::hasRest());
        ASSERT_NO_FATAL_FAILURE(closeIntoNewWindow());
    }
}

// A push whose only loss is a category with no products, its answer lost;
// Close, reopen, Send the Rest: the category found online is all there was
// to do, and the sheet ends with the project's file naming it by its online id.
TEST_F(StoreCloudFollowTest, SendTheRestThatOnlyFindsALostCategoryEnds)
{
    setAsideParseProducts(1);
    {
        QMutexLocker lock(&mutex);
        categoryAnswerLostOf = 2;
    }
    const QString place = cloudProject("LostCategory");
    const auto reopen = [&] {
        closeAndWait();
        window = std::make_unique<MainWindowController>();
        window->setPanels(std::make_unique<ScriptedPanels>(script));
        window->showWindow();
        return openAndStart(place);
    };
    ownShop(1); // "Cakes", the second category, holds no product
    pushThroughTheSheet();
    PushStoreController* push = PushStoreController::sharedController();
    push->abortButton()->click(); // Close
    ASSERT_TRUE(settle(kLongWaitMs));
    ASSERT_EQ(LocalStore::sharedManager().uncertainIds().size(), 1);

    ASSERT_TRUE(reopen());
    window->sendRestOfShop();
    ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_FALSE(push->window()->isVisible()) << push->statusLabel()->text().toStdString();
    {
        QMutexLocker lock(&mutex);
        EXPECT_EQ(categories.size(), 3);
    }

    // The file says so: opened again, nothing is left to send.
    ASSERT_TRUE(reopen());
    EXPECT_TRUE(LocalStore::sharedManager().allCategories().contains("cloud-category-2"));
    EXPECT_FALSE(ParseSDKManager::hasRest());
}

// A category the online store holds without the project's later name (found
// there after a lost answer), renamed in the online lists, its answer coming
// once the tab left them while Send the Rest of the Shop waits for it: the
// project's shop takes the user's name, and the rest writes no older one over it.
TEST_F(StoreCloudFollowTest, AnIncompleteCategoryRenamedOnlineWhileTheRestWaitsKeepsTheUsersName)
{
    setAsideParseProducts(1);
    const QString place = cloudProject("RenamedCategory");
    ownShop(1);
    pushThroughTheSheet();
    PushStoreController* push = PushStoreController::sharedController();
    push->abortButton()->click(); // Close
    ASSERT_TRUE(settle(kLongWaitMs));
    ASSERT_TRUE(LocalStore::sharedManager().allCategories().contains("cloud-category-2"));
    const QString file = QDir(LocalStore::sharedManager().path()).filePath("Store.xml");
    reopen(place, [&] {
        QVariantMap top = PropertyList::read(file).value_or(QVariant()).toMap();
        top.insert("IncompleteInOnlineStore", QStringList({"cloud-category-2"}));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(PropertyList::toXml(top));
    });
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(ParseSDKManager::hasRest());

    chooseStoreTab();
    StoreEditorController::sharedController()->oTypeSegmentedControl()->setCurrentIndex(0);
    StoreParseCategoryController* list = StoreParseCategoryController::sharedController();
    ASSERT_TRUE(waitUntil([&] { return list->filteredCategories().size() == 3; }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    const auto cakes = std::find_if(list->filteredCategories().cbegin(), list->filteredCategories().cend(),
                                    [](const StoreCategoryPtr& category) { return category->name() == "Cakes"; });
    ASSERT_NE(cakes, list->filteredCategories().cend());
    holdCategoryEdits = true;
    list->oTableView()->selectRow(int(cakes - list->filteredCategories().cbegin()));
    QLineEdit* title = StoreCategoryController::sharedController()->oCategoryTitle();
    QTest::keyClicks(title, " renamed");
    QTest::keyClick(title, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return reads("/rest/updatecategory") == 1; }, kLongWaitMs));

    chooseAnotherTab();
    window->sendRestOfShop();
    ASSERT_TRUE(push->isPushing());
    holdCategoryEdits = false;
    ASSERT_TRUE(waitUntil([&] { return !StoreEditorController::sharedController()->cloudEditsPending() && !push->isPushing()
                                       && !ParseSDKManager::sharedManager().isPushing(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    {
        QMutexLocker lock(&mutex);
        QStringList names;
        for (const QVariant& category : std::as_const(categories))
            names << category.toMap()["name"].toString();
        names.sort();
        EXPECT_EQ(names.join(", ").toStdString(), "Breads, Cakes renamed, Teas");
    }
    const StoreCategoryPtr own = LocalStore::sharedManager().allCategories().value("cloud-category-2");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->name(), "Cakes renamed");
    EXPECT_FALSE(ParseSDKManager::hasRest());
    EXPECT_EQ(reads("/rest/updatecategory"), 2);
}

// Try Again reads the online store for the product whose answer was lost,
// then cannot note its start beside the shop's file: the sheet stays, says
// why, and Try Again sends the rest once the notes can be written.
TEST_F(StoreCloudFollowTest, TryAgainRefusedAfterItsLookInTheOnlineStoreSaysWhy)
{
    setAsideParseProducts(21);
    {
        QMutexLocker lock(&mutex);
        answerLostOf = 8;
    }
    cloudProject("LostNotNoted");
    ownShop(20);
    pushThroughTheSheet();
    PushStoreController* push = PushStoreController::sharedController();
    ASSERT_EQ(LocalStore::sharedManager().uncertainIds().size(), 1);
    const QDir folder(LocalStore::sharedManager().path());
    const QString journal = QFileInfo(PushJournal::path(folder.path())).fileName();
    ASSERT_TRUE(folder.mkdir(journal));
    auto planted = qScopeGuard([&] { folder.rmdir(journal); });

    const int asked = reads("/rest/getproducts");
    push->tryAgainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_GT(reads("/rest/getproducts"), asked);
    EXPECT_FALSE(ParseSDKManager::sharedManager().isPushing());
    EXPECT_TRUE(push->window()->isVisible());
    EXPECT_EQ(push->statusLabel()->text(), Localized("PUSH_STORE_NOT_STARTED"));
    EXPECT_TRUE(push->errorStatusLabel()->text().contains(journal)) << push->errorStatusLabel()->text().toStdString();
    EXPECT_TRUE(push->tryAgainButton()->isVisible());

    planted.dismiss();
    ASSERT_TRUE(folder.rmdir(journal));
    push->tryAgainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
    ASSERT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty()) << push->errorStatusLabel()->text().toStdString();
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(onlineProductNames(), QStringList(ownProducts(20).keys()));
    EXPECT_EQ(parsePrices(), ownProducts(20));
    EXPECT_FALSE(ParseSDKManager::hasRest());
}

// Catalog > Edit Catalogs > Sync… > Start on a project whose online store
// holds its shop, whole or in part (after Create Cloud Store, or copied in
// by the Store tab): what the online store lacks goes, through Send the Rest
// of the Shop's sheet (a record whose create may have arrived looked for
// there first, one without its price completed); with nothing left of a
// push, Create Cloud Store's sheet says the online store holds the shop, or
// fills an empty one with the shop never sent. Every category and product
// is online once.
TEST_F(StoreCloudFollowTest, SyncSendsOnlyWhatTheOnlineStoreLacks)
{
    enum class Start { Rest, Holds, Empty }; // the sheet Start gives way to
    const auto pushed = [this](const QString& name) {
        cloudProject(name);
        ownShop(3);
        pushThroughTheSheet();
        if (PushStoreController* push = PushStoreController::sharedController(); push->window()->isVisible())
            push->abortButton()->click(); // Close
    };
    const struct {
        const char* road;
        std::function<void(const QString& name)> shop;
        Start start;
    } roads[] = {
        {"an empty online store, the project's shop never sent",
         [this](const QString& name) {
             setAsideParseProducts(3);
             cloudProject(name);
             ownShop(3);
         },
         Start::Empty},
        {"Create Cloud Store sent the whole shop",
         [&](const QString& name) {
             setAsideParseProducts(4); // room for a product made twice
             pushed(name);
         },
         Start::Holds},
        {"the Store tab copied the online store in",
         [this](const QString& name) {
             setAsideParseProducts(1);
             for (int i = 0; i < 3; ++i) {
                 const auto id = parse->create("Product", {{"name", QString("Product %1").arg(i)}, {"size1Price", 100 + i}});
                 ASSERT_TRUE(id);
                 QMutexLocker lock(&mutex);
                 categories << QVariantMap{{"objectId", QString("cloud-category-%1").arg(i + 1)},
                                           {"name", QStringList({"Teas", "Cakes", "Breads"})[i]},
                                           {"offset", i}};
                 products << QVariantMap{{"objectId", *id}, {"name", QString("Product %1").arg(i)},
                                         {"categoryId", QString("cloud-category-%1").arg(i + 1)}, {"offset", i}};
             }
             cloudProject(name);
             chooseStoreTab();
             ASSERT_TRUE(settle(kLongWaitMs));
             ASSERT_EQ(LocalStore::sharedManager().numberOfRecords(), 3);
         },
         Start::Holds},
        {"a push cut midway",
         [&](const QString& name) {
             setAsideParseProducts(4);
             {
                 QMutexLocker lock(&mutex);
                 refuseAfter = 1;
             }
             pushed(name);
             QMutexLocker lock(&mutex);
             productsRefused = false;
             refuseAfter = -1;
         },
         Start::Rest},
        {"a product's create answer lost",
         [&](const QString& name) {
             setAsideParseProducts(4);
             {
                 QMutexLocker lock(&mutex);
                 answerLostOf = 2;
             }
             pushed(name);
             ASSERT_EQ(LocalStore::sharedManager().uncertainIds().size(), 1);
         },
         Start::Rest},
        {"a product online without its price",
         [&](const QString& name) {
             setAsideParseProducts(1, false);
             setAsideParseProducts(3);
             pushed(name);
             ASSERT_EQ(LocalStore::sharedManager().incompleteIds().size(), 1);
             const QString id = *LocalStore::sharedManager().incompleteIds().cbegin();
             ASSERT_TRUE(parse->update("Product", id, {{"ACL", QVariantMap{{"*", QVariantMap{{"read", true}, {"write", true}}}}}}));
         },
         Start::Rest},
    };
    int project = 0;
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        emptyOnlineStore();
        road.shop(QString("Sync%1").arg(++project));
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(settle(kLongWaitMs));
        ASSERT_EQ(ParseSDKManager::hasRest(), road.start == Start::Rest);
        PushStoreController* push = PushStoreController::sharedController();

        if (road.start == Start::Holds) {
            syncFindsTheShopOnline(3);
        } else {
            EXPECT_EQ(syncStart(), "");
            EXPECT_EQ(push->window()->windowTitle(), Localized(road.start == Start::Rest ? "PUSH_STORE_REST_TITLE" : "PUSH_STORE_TITLE"));
            if (road.start == Start::Empty) {
                ASSERT_TRUE(waitUntil([&] { return push->warningContinueButton()->isVisible(); }, kLongWaitMs))
                    << push->warningTextLabel()->text().toStdString();
                EXPECT_EQ(push->warningTextLabel()->text(), Localized("PUSH_STORE_MESSAGE_STORE_EMPTY")
                                                                .arg(LocalStoreSaving::categoryCount(3), LocalStoreSaving::productCount(3)));
                push->warningContinueButton()->click();
            }
            ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
            ASSERT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty()) << push->errorStatusLabel()->text().toStdString();
            ASSERT_TRUE(settle(kLongWaitMs));
            EXPECT_FALSE(push->window()->isVisible()) << push->statusLabel()->text().toStdString();
        }
        EXPECT_EQ(onlineProductNames().join(", ").toStdString(), "Product 0, Product 1, Product 2");
        EXPECT_EQ(parsePrices(), ownProducts(3));
        {
            QMutexLocker lock(&mutex);
            EXPECT_EQ(categories.size(), 3);
        }
        EXPECT_LE(parse->findAll("Store").value_or(QVariantList()).size(), 1);
        if (road.start == Start::Empty) { // the whole shop, once
            EXPECT_EQ(parse->findAll("Store").value_or(QVariantList()).size(), 1);
            EXPECT_EQ(reads("/rest/createcategory"), 3);
            EXPECT_EQ(reads("/rest/createproduct"), 3);
            EXPECT_EQ(reads("/rest/createopeninghour"), 7);
        }
        // Now nothing is left, whatever the road: the online store holds the shop.
        syncFindsTheShopOnline(3);
        EXPECT_EQ(onlineProductNames().size(), 3);
        nextWindow();
    }
}

// Sync > Start while a sending of the shop runs or waits (Create Cloud
// Store's push closed with a create on its way, Send the Rest waiting for an
// online edit's answer) starts nothing and says so; that sending ends as it
// would have, and Start then sends what is left, each record once.
TEST_F(StoreCloudFollowTest, SyncStartsNothingWhileASendingOfTheShopRunsOrWaits)
{
    const struct {
        const char* road;
        std::function<void()> start; // leaves one request on its way
        std::function<void()> release;
        int count; // the project's products
    } roads[] = {
        {"Create Cloud Store's push, its sheet closed while a product's create is on its way",
         [this] {
             setAsideParseProducts(4);
             cloudProject("BusyPush");
             ownShop(3);
             {
                 QMutexLocker lock(&mutex);
                 heldProductAnswer = 2;
             }
             holdProductAnswer = true;
             window->createCloudStore();
             PushStoreController* push = PushStoreController::sharedController();
             ASSERT_TRUE(waitUntil([&] { return push->warningContinueButton()->isVisible(); }, kLongWaitMs));
             push->warningContinueButton()->click();
             ASSERT_TRUE(waitUntil([&] { return reads("/rest/createproduct") == 2; }, kLongWaitMs));
             push->abortButton()->click();
         },
         [this] { holdProductAnswer = false; }, 3},
        {"Send the Rest waiting for an online edit's answer",
         [this] {
             const QString id = incompleteProduct("BusyRest");
             ASSERT_FALSE(HasFailure());
             priceOnline(keepProductSaves(id));
             ASSERT_FALSE(HasFailure());
             chooseAnotherTab();
             window->sendRestOfShop();
         },
         [this] { holdChanges = false; }, 1},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        emptyOnlineStore();
        road.start();
        ASSERT_FALSE(HasFailure());
        PushStoreController* push = PushStoreController::sharedController();
        ASSERT_TRUE(push->isPushing());
        const int made = reads("/rest/createproduct") + reads("/rest/createcategory");

        EXPECT_EQ(syncStart(), Localized("PUSH_STORE_BUSY").toStdString());
        EXPECT_TRUE(settle(kLongWaitMs, 1));
        EXPECT_EQ(reads("/rest/createproduct") + reads("/rest/createcategory"), made);
        CatalogEditorController::sharedController()->closeSync();
        road.release();
        ASSERT_TRUE(waitUntil([&] { return !push->isPushing() && !ParseSDKManager::sharedManager().isPushing(); }, kLongWaitMs));
        ASSERT_TRUE(settle(kLongWaitMs));
        if (ParseSDKManager::hasRest()) {
            EXPECT_EQ(syncStart(), "");
            ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
            ASSERT_TRUE(settle(kLongWaitMs));
        }
        syncFindsTheShopOnline(road.count);
        EXPECT_EQ(onlineProductNames(), QStringList(ownProducts(road.count).keys())) << onlineProductNames().join(", ").toStdString();
        {
            QMutexLocker lock(&mutex);
            EXPECT_EQ(categories.size(), 3);
        }
        nextWindow();
    }
}

// An online edit refused, waiting in the form: the window's close button does
// what Quit does. The first one stops, says why and keeps the window; the
// next goes on and ends the program, leaving none running without a window
// (the refusal's alert held it up).
TEST_F(StoreCloudFollowTest, TheCloseButtonWithAnEditWaitingDoesWhatQuitDoes)
{
    ASSERT_NO_FATAL_FAILURE(priceTypedOnline(true));
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    int quits = 0;
    delegate.quitWithLastWindow([&quits] { ++quits; });
    window->setPanels(MainWindowPanels::platformPanels()); // alerts as the user sees them
    const auto alertShown = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        return static_cast<QMessageBox*>(nullptr);
    };

    window->window()->close();
    ASSERT_TRUE(waitUntil([&] { return alertShown() != nullptr; }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_TRUE(window->window()->isVisible());
    EXPECT_TRUE(StoreProductController::sharedController()->modified());
    alertShown()->accept();

    window->window()->close();
    ASSERT_TRUE(waitUntil([&] { return !window->window()->isVisible(); }, kLongWaitMs));
    Q_EMIT qApp->lastWindowClosed(); // as the application's loop says it
    EXPECT_TRUE(waitUntil([&] { return quits > 0; }, kLongWaitMs)) << "the program runs on";
    EXPECT_EQ(alertShown(), nullptr);
    StoreProductController::sharedController()->displayItem(nullptr); // not the next test's edit
}

// A list of the online products opened again while an edit waits (refused
// and held in the form, or on its way) shows the waiting edit's price, and
// the next edit sends no older price online nor into Store.xml. A category
// chosen in the filter reads the list again as well.
enum class Waits { RefusedProjectReopened, OnItsWayListShownAgain, OnItsWayListFiltered };
class StoreCloudWaitingEditTest : public StoreCloudFollowTest, public testing::WithParamInterface<Waits> {};

TEST_P(StoreCloudWaitingEditTest, AListOpenedAgainShowsTheWaitingEditAndSendsNoOlderPrice)
{
    const bool refused = GetParam() == Waits::RefusedProjectReopened;
    ASSERT_NO_FATAL_FAILURE(priceTypedOnline(refused));
    StoreEditorController* store = StoreEditorController::sharedController();
    if (refused) {
        window->window()->close(); // stopped once, saying why
        ASSERT_TRUE(settle(kLongWaitMs));
        answerAppInfo({{"options", optionsText(cloudOptions())}});
        reopen(dir.filePath("Waiting"));
        ASSERT_FALSE(HasFailure());
        keepProductPrices("cloud-product-0"); // the online store is back
        chooseStoreTab();
    } else if (GetParam() == Waits::OnItsWayListShownAgain) {
        store->oTypeSegmentedControl()->setCurrentIndex(0);
        ASSERT_TRUE(settle(kLongWaitMs, 1));
    }
    if (GetParam() == Waits::OnItsWayListFiltered) {
        QComboBox* filter = store->oFilterCategoriesPopup();
        filter->setCurrentIndex(filter->findText("Teas"));
        store->changeCategoryFilter();
    } else {
        store->oTypeSegmentedControl()->setCurrentIndex(1);
    }
    if (!refused) {
        ASSERT_TRUE(settle(kLongWaitMs, 1));
        holdChanges = false;
    }
    StoreParseProductController* list = StoreParseProductController::sharedController();
    StoreProductController* form = StoreProductController::sharedController();
    ASSERT_TRUE(waitUntil([&] { return list->filteredProducts().size() == 1 && pricesSaved().contains(444); }, kLongWaitMs));
    ASSERT_TRUE(waitUntil([&] { return !store->cloudEditsPending(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(form->oPrice()->text(), "4.44");
    EXPECT_EQ(list->filteredProducts()[0]->unitPrice(), 444);
    EXPECT_EQ(form->product(), list->filteredProducts()[0]);

    // The next edit: a new name, with the price the user typed.
    QTest::keyClicks(form->oTitle(), " tea");
    QTest::keyClick(form->oTitle(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return fileProducts().contains("Assam tea"); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(pricesSaved().value(pricesSaved().size() - 1), 444);
    EXPECT_EQ(fileProducts(), (QMap<QString, qint64>{{"Assam tea", 444}}));
}

INSTANTIATE_TEST_SUITE_P(Waiting, StoreCloudWaitingEditTest,
                         testing::Values(Waits::RefusedProjectReopened, Waits::OnItsWayListShownAgain, Waits::OnItsWayListFiltered),
                         [](const testing::TestParamInfo<Waits>& info) {
                             return info.param == Waits::RefusedProjectReopened   ? "RefusedThenProjectReopened"
                                    : info.param == Waits::OnItsWayListShownAgain ? "OnItsWayThenListShownAgain"
                                                                                  : "OnItsWayThenListFiltered";
                         });

// A category renamed online, its answer on its way while the products and
// then the categories are shown again: the category list read meanwhile
// shows the rename, and the next edit sends no older name.
TEST_F(StoreCloudFollowTest, ACategoryListShownAgainWhileARenameIsOnItsWayKeepsTheRename)
{
    StoreCategoryController::sharedController()->displayCategory(nullptr); // not an earlier test's unsent edit
    {
        QMutexLocker lock(&mutex);
        categories << QVariantMap{{"objectId", "cloud-Teas"}, {"name", "Teas"}, {"offset", 0}};
        products << QVariantMap{{"objectId", "cloud-product-0"}, {"name", "Assam"}, {"categoryId", "cloud-Teas"}, {"offset", 0}, {"price1", 350}};
    }
    cloudProject("Renamed");
    onlineProducts(1);
    ASSERT_FALSE(HasFailure());
    // A rename lands with its answer, held while holdChanges: a list read meanwhile lacks it.
    online.route("POST", "/rest/updatecategory", [this](const LocalHttpServer::Request& request) {
        QMutexLocker lock(&mutex);
        const QString name = QString::fromUtf8(partOf(request, "name"));
        const auto land = [this, name] {
            QVariantMap renamed = categories[0].toMap();
            renamed["name"] = name;
            categories[0] = renamed;
        };
        if (holdChanges)
            landing << land;
        else
            land();
        Answer answer = Answer::json(QVariantMap{{"result", 200}});
        answer.heldUntil = [this] { return !holdChanges; };
        return answer;
    });
    online.route("GET", "/rest/getcategories", [this](const LocalHttpServer::Request&) {
        QMutexLocker lock(&mutex);
        if (!holdChanges)
            for (const auto& land : std::exchange(landing, {}))
                land();
        return listAnswer("categories", categories);
    });
    StoreEditorController* store = StoreEditorController::sharedController();
    StoreParseCategoryController* list = StoreParseCategoryController::sharedController();
    store->oTypeSegmentedControl()->setCurrentIndex(0);
    ASSERT_TRUE(waitUntil([&] { return list->filteredCategories().size() == 1; }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    list->oTableView()->selectRow(0);
    holdChanges = true;
    QLineEdit* title = StoreCategoryController::sharedController()->oCategoryTitle();
    QTest::keyClicks(title, " renamed");
    QTest::keyClick(title, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return reads("/rest/updatecategory") == 1; }, kLongWaitMs));
    store->oTypeSegmentedControl()->setCurrentIndex(1);
    ASSERT_TRUE(settle(kLongWaitMs, 1));
    store->oTypeSegmentedControl()->setCurrentIndex(0);
    ASSERT_TRUE(settle(kLongWaitMs, 1));
    holdChanges = false;
    ASSERT_TRUE(waitUntil([&] { return !store->cloudEditsPending(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(title->text(), "Teas renamed");

    // The next edit: a subtitle, with the name the user gave.
    QLineEdit* subtitle = StoreCategoryController::sharedController()->oCategorySubTitle();
    subtitle->setFocus();
    QTest::keyClicks(subtitle, "Leaves");
    QTest::keyClick(subtitle, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return reads("/rest/updatecategory") == 2; }, kLongWaitMs));
    ASSERT_TRUE(waitUntil([&] { return !store->cloudEditsPending(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    {
        QMutexLocker lock(&mutex);
        EXPECT_EQ(categories[0].toMap()["name"].toString(), "Teas renamed");
    }
    const StoreCategoryPtr own = LocalStore::sharedManager().allCategories().value("cloud-Teas");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->name(), "Teas renamed");
}

// Switch to Local Store in a project with an online store: a line over the
// project's own lists says whose they are and that what is changed in them
// is replaced when the project is opened again. So it is: the opening copies
// the online store over them, and the copy's alert counts a product renamed
// and repriced there as replaced.
TEST_F(StoreCloudFollowTest, TheOwnListsOfAProjectWithAnOnlineStoreSayWhoseTheyAreAndTheCopyCountsWhatItReplaced)
{
    {
        QMutexLocker lock(&mutex);
        categories << QVariantMap{{"objectId", "cloud-Teas"}, {"name", "Teas"}, {"offset", 0}};
        products << QVariantMap{{"objectId", "cloud-product-0"}, {"name", "Assam"}, {"categoryId", "cloud-Teas"}, {"offset", 0}, {"price1", 350}};
    }
    StoreProductController::sharedController()->displayItem(nullptr); // not an earlier test's unsent edit
    cloudProject("Words");
    onlineProducts(1);
    // The products read anew, after the copies: the project's record and the
    // online list's are two objects (a copy shares the objects it copies).
    StoreParseProductController::sharedController()->refreshProducts();
    ASSERT_TRUE(settle(kLongWaitMs));
    ASSERT_FALSE(HasFailure());
    StoreEditorController* store = StoreEditorController::sharedController();
    ASSERT_EQ(fileProducts(), (QMap<QString, qint64>{{"Assam", 350}}));
    EXPECT_FALSE(store->localListsNote()->isVisibleTo(store->storeView())) << "the online lists need no word";

    ASSERT_NO_FATAL_FAILURE(selectInOwnShop(true, "Assam"));
    ASSERT_EQ(store->source(), 0);
    EXPECT_TRUE(store->localListsNote()->isVisibleTo(store->storeView()));
    EXPECT_EQ(store->localListsNote()->text(), Localized("STORE_LOCAL_LISTS_OF_ONLINE_STORE"));
    EXPECT_TRUE(store->localListsNote()->text().contains(
        "What you change here is replaced by the online store's lists when the project is opened again"))
        << "the line says what the opening below does";
    StoreProductController* form = StoreProductController::sharedController();
    QTest::keyClicks(form->oTitle(), " own");
    form->oPrice()->selectAll();
    QTest::keyClicks(form->oPrice(), "4");
    store->saveIfNeeded();
    ASSERT_EQ(fileProducts(), (QMap<QString, qint64>{{"Assam own", 400}}));
    if (const QByteArray folder = qgetenv("ORVALIS_SNAPSHOT_DIR"); !folder.isEmpty()) {
        store->storeView()->resize(1100, 640);
        Image::fromWidget(store->storeView()).pixels().save(QDir(QString::fromLocal8Bit(folder)).filePath("StoreLocalListsOfOnlineStore.png"));
    }

    // Back: the online store's record replaces the project's, and says so.
    const qsizetype alerts = copyAlerts();
    answerAppInfo({{"options", optionsText(cloudOptions())}});
    reopen(dir.filePath("Words"));
    ASSERT_FALSE(HasFailure());
    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(store->source(), 1);
    EXPECT_FALSE(store->localListsNote()->isVisibleTo(store->storeView()));
    EXPECT_EQ(fileProducts(), (QMap<QString, qint64>{{"Assam", 350}}));
    ASSERT_EQ(copyAlerts(), alerts + 1);
    EXPECT_EQ(script.record.alerts.last().second.toStdString(),
              Localized("STORE_CLOUD_REPLACED_LOCAL_INFO").arg("0 categories", "1 product").toStdString());
}

// A project whose shop holds categories and products, and an app whose online
// store holds nothing: the Store tab shows the project's shop with a line
// saying the online store is empty and the way to fill it, not empty online
// lists. What the tab offers to make goes into the project's shop beside the
// rest, and the push the line offers sends it all and shows the online lists.
TEST_F(StoreCloudFollowTest, AnEmptyOnlineStoreShowsTheProjectsShopAndOffersThePush)
{
    setAsideParseProducts(21);
    cloudProject("Waiting shop");
    ownShop(20);
    StoreEditorController* store = StoreEditorController::sharedController();
    const auto showsOwnShop = [&] {
        return window->appDesignController()->currentFirstView() == store->storeView() && store->source() == 0
               && store->localListsNote()->isVisibleTo(store->storeView()) && store->localListsNote()->text() == Localized("STORE_ONLINE_STORE_EMPTY")
               && store->pushOwnShopButton()->isVisibleTo(store->storeView());
    };
    chooseStoreTab();
    ASSERT_TRUE(waitUntil(showsOwnShop, kLongWaitMs)) << "source " << store->source();
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(StoreLocalCategoryController::sharedController()->filteredCategories().size(), 3);
    if (const QByteArray folder = qgetenv("ORVALIS_SNAPSHOT_DIR"); !folder.isEmpty()) {
        store->storeView()->resize(1100, 640);
        Image::fromWidget(store->storeView()).pixels().save(QDir(QString::fromLocal8Bit(folder)).filePath("StoreOwnShopOverEmptyOnlineStore.png"));
    }

    // What the tab offers to make: a category and a product, each kept with the rest.
    store->iconNewCategory();
    store->oNewCategoryName()->setText("Soups");
    store->buttonCreateNewCategory();
    store->oTypeSegmentedControl()->setCurrentIndex(1);
    store->iconNewRecord();
    ASSERT_TRUE(settle(kLongWaitMs));
    QMap<QString, qint64> all = ownProducts(20);
    all.insert("New product", 0);
    EXPECT_EQ(fileProducts(), all);
    EXPECT_EQ(LocalStore::sharedManager().allCategories().size(), 4);
    EXPECT_EQ(reads("/rest/createcategory") + reads("/rest/createproduct"), 0);

    // Chosen again, the tab reads the online store again and still shows the project's shop.
    chooseAnotherTab();
    chooseStoreTab();
    ASSERT_TRUE(waitUntil(showsOwnShop, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(fileProducts(), all);

    // The line's button is Store > Create Cloud Store: it sends the shop, then the online lists show.
    store->pushOwnShopButton()->click();
    PushStoreController* push = PushStoreController::sharedController();
    ASSERT_TRUE(waitUntil([&] { return push->warningContinueButton()->isVisible(); }, kLongWaitMs))
        << push->warningTextLabel()->text().toStdString();
    push->warningContinueButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
    ASSERT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty()) << push->errorStatusLabel()->text().toStdString();
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(store->source(), 1);
    EXPECT_FALSE(store->localListsNote()->isVisibleTo(store->storeView()));
    EXPECT_EQ(onlineProductNames(), QStringList(all.keys()));
    EXPECT_EQ(fileProducts().keys(), all.keys());
    EXPECT_EQ(LocalStore::sharedManager().allCategories().size(), 4);
}

// A project whose shop is empty keeps the empty online lists: its first
// category is made in the online store, and the project's shop follows.
TEST_F(StoreCloudFollowTest, AProjectWithAnEmptyShopKeepsTheEmptyOnlineLists)
{
    cloudProject("Bare shop");
    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs));
    StoreEditorController* store = StoreEditorController::sharedController();
    ASSERT_EQ(window->appDesignController()->currentFirstView(), store->storeView());
    ASSERT_EQ(store->source(), 1);
    EXPECT_FALSE(store->localListsNote()->isVisibleTo(store->storeView()));

    store->iconNewCategory();
    store->oNewCategoryName()->setText("Teas");
    store->buttonCreateNewCategory();
    ASSERT_TRUE(waitUntil([&] { return LocalStore::sharedManager().allCategories().size() == 1; }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(reads("/rest/createcategory"), 1);
    EXPECT_EQ(LocalStore::sharedManager().allCategories().value("cloud-category-1")->name(), "Teas");
    EXPECT_EQ(store->source(), 1);
}

// An app made once the project is open, as Preview makes one: the Store tab's
// "Create the online store" and Store > Create Cloud Store read the app's
// record again, as opening the project does, and offer to send the project's
// shop to the online store it now names.
TEST_F(StoreCloudFollowTest, CreatingTheOnlineStoreRightAfterTheAppIsMadeOffersThePush)
{
    QList<QUrl> opened;
    ExternalBrowser::setOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    const auto noOpener = qScopeGuard([] { ExternalBrowser::setOpener({}); });
    StoreEditorController* store = StoreEditorController::sharedController();
    PushStoreController* push = PushStoreController::sharedController();
    // Each road on a project of its own; one that fails leaves the next to be tried.
    const auto road = [&](bool button) {
        opened.clear();
        emptyOnlineStore();
        setAsideParseProducts(20);
        newProject();
        manager()->addModule(module("ModuleStore", "UUID-ModuleStore_1", "Shop"));
        const QString place = dir.filePath(button ? "Previewed" : "Previewed too");
        script.savePlaces.push_back(place);
        saveAndWait();
        answerAppInfo({}, 404);
        ASSERT_TRUE(openAndStart(place));
        ownShop(20);
        chooseStoreTab();
        ASSERT_EQ(window->appDesignController()->currentFirstView(), store->noStoreView());
        ASSERT_EQ(store->messageLabel()->text(), Localized("STORE_NO_CLOUD_STORE"));

        // The app made: its record names its online store.
        window->oneProject()->setServerAppID(42);
        answerAppInfo({{"options", optionsText(cloudOptions())}});
        if (button)
            QTest::mouseClick(store->noStoreButton(), Qt::LeftButton);
        else
            window->createCloudStore();
        ASSERT_TRUE(waitUntil([&] { return push->window()->isVisible() && push->warningContinueButton()->isVisible(); }, kLongWaitMs))
            << push->alertTextLabel()->text().toStdString() << push->warningTextLabel()->text().toStdString();
        EXPECT_TRUE(opened.isEmpty());
        // Behind the sheet the tab shows the project's shop over the empty online store.
        EXPECT_TRUE(waitUntil([&] { return window->appDesignController()->currentFirstView() == store->storeView() && store->source() == 0; },
                              kLongWaitMs));

        push->warningContinueButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
        ASSERT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty()) << push->errorStatusLabel()->text().toStdString();
        ASSERT_TRUE(settle(kLongWaitMs));
        EXPECT_EQ(store->source(), 1);
        EXPECT_EQ(onlineProductNames(), QStringList(ownProducts(20).keys()));
        EXPECT_EQ(fileProducts().keys(), ownProducts(20).keys());
    };
    for (const bool button : {true, false}) {
        SCOPED_TRACE(button ? "the tab's button" : "Store > Create Cloud Store");
        road(button);
        nextWindow();
    }
}

// An app the maker's service holds whose record names no online store (one
// published before it had a shop): "Create the online store" leads to the
// maker's web site, where an online store is made; the push sheet can only
// say there is none.
TEST_F(StoreCloudFollowTest, CreatingTheOnlineStoreOfAnAppWithoutOneOpensTheWebSite)
{
    QList<QUrl> opened;
    ExternalBrowser::setOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    const auto noOpener = qScopeGuard([] { ExternalBrowser::setOpener({}); });
    newProject();
    manager()->addModule(module("ModuleStore", "UUID-ModuleStore_1", "Shop"));
    window->oneProject()->setServerAppID(42);
    const QString place = dir.filePath("Published without a shop");
    script.savePlaces.push_back(place);
    saveAndWait();
    answerAppInfo({{"options", optionsText({})}});
    ASSERT_TRUE(openAndStart(place));
    StoreEditorController* store = StoreEditorController::sharedController();
    chooseStoreTab();
    ASSERT_EQ(window->appDesignController()->currentFirstView(), store->noStoreView());
    ASSERT_EQ(store->messageLabel()->text(), Localized("STORE_NO_CLOUD_STORE"));

    QTest::mouseClick(store->noStoreButton(), Qt::LeftButton);
    PushStoreController* push = PushStoreController::sharedController();
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty() || push->window()->isVisible(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(opened.size(), 1) << "the sheet says: " << push->alertTextLabel()->text().toStdString();
}

// A push of the project's shop to its empty online store cut midway, its
// sheet closed, the Store tab still chosen: what the user makes there next
// is in the project's file or the online store once the tab is shown again.
TEST_F(StoreCloudFollowTest, WhatIsMadeInTheTabAfterAPushCutMidwayIsKept)
{
    setAsideParseProducts(20);
    {
        QMutexLocker lock(&mutex);
        refuseAfter = 7;
    }
    cloudProject("Cut in the tab");
    ownShop(20);
    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs));
    pushThroughTheSheet();
    PushStoreController* push = PushStoreController::sharedController();
    ASSERT_TRUE(push->statusLabel()->text().contains("3 of 3 categories and 7 of 20 products"))
        << push->statusLabel()->text().toStdString();
    push->abortButton()->click(); // Close
    ASSERT_TRUE(settle(kLongWaitMs));
    expectEveryProductKept(20);

    // The server back; a product made in the tab as it now stands.
    setAsideParseProducts(1);
    {
        QMutexLocker lock(&mutex);
        productsRefused = false;
        refuseAfter = -1;
    }
    StoreEditorController* store = StoreEditorController::sharedController();
    const int source = store->source();
    const std::string note = store->localListsNote()->isVisibleTo(store->storeView()) ? store->localListsNote()->text().toStdString() : "";
    store->oTypeSegmentedControl()->setCurrentIndex(1);
    ASSERT_TRUE(settle(kLongWaitMs));
    store->iconNewRecord();
    ASSERT_TRUE(settle(kLongWaitMs));

    chooseAnotherTab();
    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_TRUE(fileProducts().contains("New product") || onlineProductNames().contains("New product"))
        << "made in the " << (source == 0 ? "project's lists under the note: " + note : std::string("online lists"));
    EXPECT_EQ(copyAlerts(), 0) << script.record.alerts.value(script.record.alerts.size() - 1).second.toStdString();
    const QMap<QString, qint64> file = fileProducts();
    for (const QString& name : ownProducts(20).keys())
        EXPECT_TRUE(file.contains(name)) << name.toStdString();
}

// "Create the online store" right after the app is made, the online store's
// catalogue slow to load, and Store > Create Cloud Store chosen meanwhile:
// the push that sheet offers runs to its end, and no sheet opens after it.
TEST_F(StoreCloudFollowTest, APushEndedBeforeTheButtonsReadAnsweredOpensNoSheetAgain)
{
    openAppMadeSinceSaved("Made by Preview");
    if (HasFatalFailure())
        return;
    ownShop(20);
    StoreEditorController* store = StoreEditorController::sharedController();
    chooseStoreTab();
    ASSERT_EQ(store->messageLabel()->text(), Localized("STORE_NO_CLOUD_STORE"));

    answerAppInfo({{"options", optionsText(cloudOptions())}});
    const int sets = reads("/rest/getsets");
    holdSets = true;
    QTest::mouseClick(store->noStoreButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return reads("/rest/getsets") > sets; }, kLongWaitMs));
    pushThroughTheSheet();
    PushStoreController* push = PushStoreController::sharedController();
    ASSERT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty()) << push->errorStatusLabel()->text().toStdString();
    // The catalogue's read still on its way: no settling, only the sheet's end.
    ASSERT_TRUE(waitUntil([&] { return !push->window()->isVisible(); }, kLongWaitMs));
    EXPECT_EQ(onlineProductNames().size(), 20);

    holdSets = false;
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_FALSE(push->window()->isVisible()) << push->warningTextLabel()->text().toStdString();
    EXPECT_EQ(onlineProductNames().size(), 20);
    EXPECT_EQ(fileProducts().keys(), ownProducts(20).keys());
}

// A push of the project's shop shown over its empty online store, cut midway
// with its sheet left on what was not sent: Try Again sends the rest while the
// Store tab reads the online store again (that read held until the push
// ended, or answered at once), and each product reaches the online store once.
TEST_F(StoreCloudFollowTest, TryAgainAfterAPushCutMidwaySendsTheRestWhileTheTabReadsAgain)
{
    StoreEditorController* store = StoreEditorController::sharedController();
    PushStoreController* push = PushStoreController::sharedController();
    // How the tab's read of the online store meets Try Again.
    enum class Read { Answered, Held, Settled };
    const auto road = [&](Read read) {
        const bool held = read == Read::Held;
        emptyOnlineStore();
        setAsideParseProducts(20);
        {
            QMutexLocker lock(&mutex);
            refuseAfter = 7;
        }
        cloudProject(QString("Tried again %1").arg(int(read)));
        ownShop(20);
        chooseStoreTab();
        ASSERT_TRUE(settle(kLongWaitMs));
        ASSERT_TRUE(store->pushOwnShopButton()->isVisibleTo(store->storeView()));
        window->createCloudStore();
        ASSERT_TRUE(waitUntil([&] { return push->warningContinueButton()->isVisible(); }, kLongWaitMs))
            << push->warningTextLabel()->text().toStdString();
        holdCategories = held;
        push->warningContinueButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !push->isPushing() && push->tryAgainButton()->isVisible(); }, kLongWaitMs));
        ASSERT_TRUE(push->statusLabel()->text().contains("3 of 3 categories and 7 of 20 products"))
            << push->statusLabel()->text().toStdString();
        {
            QMutexLocker lock(&mutex);
            productsRefused = false;
            refuseAfter = -1;
        }
        if (read == Read::Settled) {
            ASSERT_TRUE(settle(kLongWaitMs));
            ASSERT_EQ(store->source(), 1);
            ASSERT_TRUE(push->window()->isVisible());
        }
        push->tryAgainButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !push->isPushing() && !ParseSDKManager::sharedManager().isPushing(); }, kLongWaitMs));
        holdCategories = false;
        ASSERT_TRUE(settle(kLongWaitMs));
        EXPECT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty()) << push->errorStatusLabel()->text().toStdString();
        EXPECT_FALSE(push->window()->isVisible()) << push->statusLabel()->text().toStdString();
        EXPECT_EQ(onlineProductNames(), QStringList(ownProducts(20).keys()));
        EXPECT_EQ(fileProducts().keys(), ownProducts(20).keys());
        EXPECT_TRUE(LocalStore::sharedManager().unsentIds().isEmpty());
        EXPECT_EQ(store->source(), 1);
        EXPECT_EQ(copyAlerts(), 0);
    };
    for (const Read read : {Read::Answered, Read::Held, Read::Settled}) {
        SCOPED_TRACE(int(read));
        road(read);
        nextWindow();
    }
}

// Store > Create Cloud Store for an app made since the project was opened,
// its online store's catalogue slow to load, and Store > Send the Rest of
// the Shop chosen meanwhile: the rest goes, its sheet shows its progress to
// the end, and the sheet Create Cloud Store waited for does not take its place.
TEST_F(StoreCloudFollowTest, SendTheRestChosenWhileCreateCloudStoreReadsKeepsItsSheet)
{
    openAppMadeSinceSaved("Rest while reading");
    if (HasFatalFailure())
        return;
    // A shop an earlier push left whole to be sent.
    ownShop(20);
    LocalStore& shop = LocalStore::sharedManager();
    QSet<QString> left;
    for (const StoreCategoryPtr& category : shop.arrayCategories())
        left << category->objectId().value_or(QString());
    for (const StoreProductPtr& product : shop.arrayRecords())
        left << product->objectId().value_or(QString());
    shop.setLeftByPush(left, {});
    ASSERT_TRUE(LocalStoreSaving::quickSave());
    ASSERT_TRUE(ParseSDKManager::hasRest());

    answerAppInfo({{"options", optionsText(cloudOptions())}});
    const int sets = reads("/rest/getsets");
    holdSets = true;
    window->createCloudStore();
    ASSERT_TRUE(waitUntil([&] { return reads("/rest/getsets") > sets; }, kLongWaitMs));
    // The rest on its way, the answer to its first product held.
    {
        QMutexLocker lock(&mutex);
        heldProductAnswer = productRequests + 1;
        refuseAfter = 7; // the online store goes away midway
    }
    holdProductAnswer = true;
    window->sendRestOfShop();
    PushStoreController* push = PushStoreController::sharedController();
    ASSERT_TRUE(waitUntil([&] { return reads("/rest/createproduct") > 0; }, kLongWaitMs))
        << push->alertTextLabel()->text().toStdString() << push->statusLabel()->text().toStdString();
    ASSERT_EQ(push->currentView(), push->storeView());

    // The catalogue read: Create Cloud Store's wait ends with it.
    holdSets = false;
    ASSERT_TRUE(waitUntil([&] { return window->oneProject()->parseConnected(); }, kLongWaitMs));
    EXPECT_EQ(push->currentView(), push->storeView()) << "the sheet shows: " << push->warningTextLabel()->text().toStdString();
    holdProductAnswer = false;
    ASSERT_TRUE(waitUntil([&] { return !push->isPushing() && !ParseSDKManager::sharedManager().isPushing(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    // What was not sent, and Try Again, on view.
    EXPECT_TRUE(push->window()->isVisible());
    EXPECT_EQ(push->currentView(), push->storeView()) << "the sheet shows: " << push->warningTextLabel()->text().toStdString();
    EXPECT_TRUE(push->tryAgainButton()->isVisibleTo(push->window())) << push->statusLabel()->text().toStdString();
    EXPECT_TRUE(push->statusLabel()->text().contains("7 of 20 products")) << push->statusLabel()->text().toStdString();
}

// The project's shop shown over its empty online store, a push of it whose
// products all went while a day of its opening hours is still on its way,
// and the sheet closed: a price typed meanwhile in the tab's own product
// form is in the project's file once its edits are settled (as a close or
// quit settles them), whatever the online store then answers.
TEST_F(StoreCloudFollowTest, APriceTypedWhileAClosedPushAwaitsItsDaysIsKept)
{
    std::atomic_int days{0};
    static std::atomic_bool holdDays{false};
    online.route("POST", "/rest/createopeninghour", [&days](const LocalHttpServer::Request&) {
        // The first refused, the last held.
        const int day = days++;
        if (day == 0)
            return Answer::json(QVariantMap{{"result", 500}, {"message", "down"}});
        Answer answer = Answer::json(QVariantMap{{"result", 201}});
        if (day == 6)
            answer.heldUntil = [] { return !holdDays; };
        return answer;
    });
    const auto release = qScopeGuard([] { holdDays = false; });
    setAsideParseProducts(20);
    cloudProject("Days on their way");
    ownShop(20);
    StoreEditorController* store = StoreEditorController::sharedController();
    chooseStoreTab();
    ASSERT_TRUE(settle(kLongWaitMs));
    ASSERT_TRUE(store->pushOwnShopButton()->isVisibleTo(store->storeView()));
    holdDays = true;
    window->createCloudStore();
    PushStoreController* push = PushStoreController::sharedController();
    ASSERT_TRUE(waitUntil([&] { return push->warningContinueButton()->isVisible(); }, kLongWaitMs));
    push->warningContinueButton()->click();
    ASSERT_TRUE(waitUntil([&] { return reads("/rest/createproduct") == 20 && !ParseSDKManager::sharedManager().isPushing(); }, kLongWaitMs))
        << reads("/rest/createopeninghour") << " days, " << reads("/rest/createcategory") << " categories, " << reads("/rest/createproduct") << " products; " << push->statusLabel()->text().toStdString() << " / " << push->errorStatusLabel()->text().toStdString();
    ASSERT_TRUE(push->isPushing()) << "the days answered already";
    push->abortButton()->click();
    ASSERT_FALSE(push->window()->isVisible());

    // In the tab, still on the project's shop: a product's price typed.
    store->oTypeSegmentedControl()->setCurrentIndex(1);
    StoreLocalProductController* list = StoreLocalProductController::sharedController();
    ASSERT_TRUE(waitUntil([&] { return list->numberOfRows() == 20; }, kLongWaitMs));
    list->oTableView()->selectRow(5);
    StoreProductController* form = StoreProductController::sharedController();
    const StoreProductPtr typed = form->product();
    ASSERT_TRUE(typed);
    const qint64 before = typed->unitPrice();
    QApplication::setActiveWindow(window->window());
    form->oPrice()->setFocus();
    form->oPrice()->selectAll();
    QTest::keyClicks(form->oPrice(), "42");
    ASSERT_NE(typed->unitPrice(), before);

    // The online store's products unread from now on; the days answer.
    {
        QMutexLocker lock(&mutex);
        productsDown = true;
    }
    holdDays = false;
    ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, kLongWaitMs));
    ASSERT_TRUE(settle(kLongWaitMs));
    window->settlePendingEdits();
    ASSERT_TRUE(settle(kLongWaitMs));
    EXPECT_EQ(fileProducts().value(typed->name().value_or(QString())), typed->unitPrice()) << "source " << store->source();
}
