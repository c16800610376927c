// The sheet that fills an empty cloud shop with the project's shop: the
// catalogue service on a local https server, the shop saved on the test Parse
// server.
#include "App/MainWindowTestSupport.h"

#include "App/OneProject.h"
#include "BackOffice/PushStoreController.h"
#include "Platform/Image.h"
#include "Platform/Localized.h"
#include "Platform/ResourceLocator.h"
#include "Store/CloudShopServices.h"
#include "Store/CloudShopSetup.h"
#include "Store/LocalStore.h"
#include "Store/ParseSDKManager.h"
#include "Store/PushJournal.h"

#include "../Store/CloudTestSupport.h"

#include <QLabel>
#include <QMutex>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

namespace {

using Answer = LocalHttpServer::Answer;

QString part(const LocalHttpServer::Request& request, const QString& name)
{
    for (const auto& p : request.multipartParts()) {
        if (p.name == name)
            return QString::fromUtf8(p.data);
    }
    return "(none)";
}

class PushStoreTest : public ParseFolderTest {
protected:
    void SetUp() override
    {
        ParseFolderTest::SetUp();
        ResourceLocator::shared().setResourcesPath(ORVALIS_SOURCE_RESOURCES);
        reloadLocalizedStrings();
        HTTPClient::shared().addTrustedCertificate(catalogue.caCertificate());
        qputenv("ORVALIS_STORE_HOST", QString("127.0.0.1:%1").arg(catalogue.port()).toUtf8());
        ASSERT_TRUE(CloudShopSetup::configureWithAppOptions(
            {{"appId", server->applicationId()}, {"serverURL", server->serverURL().toString()}}));
        CloudShopSetup::installServices();
        CloudShopServices::shared().projectImagesPath = [this] { return folder.path(); };
        server->deleteAll("Store");

        cloudAnswer("/rest/getcategories", "categories", QVariantList());
        cloudAnswer("/rest/getproducts", "products", QVariantList());
        catalogue.route("POST", "/rest/createopeninghour", [this, journal = journalPath()](const LocalHttpServer::Request& request) {
            {
                // Planted before any day is answered.
                QMutexLocker planting(&plantingJournal);
                if (blockJournalAtHours.exchange(false))
                    QDir().mkdir(journal);
            }
            const QString day = part(request, "dayIndex");
            if (day == failingDay)
                return Answer::json(QVariantMap{{"result", 500}, {"message", "closed"}});
            QMutexLocker making(&makingDays);
            madeDays << QVariantMap{{"objectId", QString("day-%1").arg(madeDays.size())}, {"storeId", part(request, "storeId")}, {"dayIndex", day}};
            if (day == lostDay)
                return lostDayAnswer;
            Answer answer = Answer::json(QVariantMap{{"result", 201}});
            if (heldDays.contains(day))
                answer.heldUntil = [this] { return hoursReleased.load(); };
            return answer;
        });
        // The days the online store made for the shop asked about, keyed as it lists records.
        catalogue.route("GET", "/rest/getopeninghours", [this](const LocalHttpServer::Request& request) {
            QMutexLocker making(&makingDays);
            QVariantMap days;
            for (const QVariant& day : std::as_const(madeDays))
                if (day.toMap()["storeId"] == request.queryValue("storeId"))
                    days.insert(QString("key_%1").arg(days.size()), day);
            return Answer::json(QVariantMap{{"result", 200}, {"content", QVariantMap{{"openinghours", days}}}});
        });
        catalogue.route("POST", "/rest/createcategory", [this](const LocalHttpServer::Request& request) {
            const QString name = part(request, "name");
            Answer answer = name == refused ? Answer::json(QVariantMap{{"result", 500}, {"message", "no room"}})
                                            : Answer::json(QVariantMap{{"result", 201},
                                                                       {"content", QVariantMap{{"createcategory", QVariantMap{{"objectId", "cloud-" + name}}}}}});
            answer.delayMs = categoryDelayMs;
            return answer;
        });
        catalogue.route("POST", "/rest/createproduct", [](const LocalHttpServer::Request& request) {
            return Answer::json(QVariantMap{{"result", 201}, {"content", QVariantMap{{"createproduct", "cloud-" + part(request, "name")}}}});
        });

        makeShop();

        push()->setStatusObserver([this](const QString& status, const QString& error) {
            lines << (error.isEmpty() ? status : status + " | " + error);
        });
    }
    // Three categories and five products, one without a category, under
    // their ids in the project.
    void makeShop()
    {
        LocalStore& shop = LocalStore::sharedManager();
        shop.resetStore();
        shop.setPath(folder.path());
        QList<StoreCategoryPtr> categories;
        for (const char* name : {"Teas", "Cakes", "Gifts"}) {
            auto category = std::make_shared<StoreCategory>();
            category->setObjectId(QString("local-") + name);
            category->setName(QString(name));
            categories << category;
        }
        shop.setNewCategories(categories);
        QList<StoreProductPtr> products;
        const QList<std::pair<const char*, std::optional<QString>>> items = {
            {"Assam", "local-Teas"}, {"Brownie", "local-Cakes"}, {"Card", std::nullopt}, {"Darjeeling", "local-Teas"}, {"Easel", "local-Gifts"}};
        for (const auto& [name, category] : items) {
            auto product = std::make_shared<StoreProduct>();
            product->setObjectId(QString("local-") + name);
            product->setName(QString(name));
            product->setCategoryId(category);
            products << product;
        }
        shop.setNewItems(products);
    }
    void TearDown() override
    {
        catalogue.shutdown(); // its routes read the members below it
        push()->setStatusObserver({});
        push()->window()->hide();
        ASSERT_TRUE(waitUntil([&] { return !push()->isPushing() && !ParseSDKManager::sharedManager().isPushing(); }));
        qunsetenv("ORVALIS_STORE_HOST");
        CloudShopServices::shared() = CloudShopServices();
        CloudShopSetup::configureWithAppOptions({});
        LocalStore::sharedManager().resetStore();
        ResourceLocator::shared().setResourcesPath({});
        reloadLocalizedStrings();
    }

    static PushStoreController* push() { return PushStoreController::sharedController(); }

    // A directory there keeps the push's journal from being begun.
    QString journalPath() const { return PushJournal::path(folder.path()); }
    // Every name sent in a create call, sorted.
    QString sentNames() const
    {
        QStringList sent;
        for (const QByteArray path : {"/rest/createcategory", "/rest/createproduct"})
            for (const auto& request : requestsTo(path))
                sent << part(request, "name");
        sent.sort();
        return sent.join(' ');
    }
    // The one shop in the online store, whose are all the opening hours
    // sent; their days, sorted.
    QString sentDaysOfTheOneShop() const
    {
        const QVariantList shops = server->findAll("Store").value_or(QVariantList());
        if (shops.size() != 1)
            return QString("%1 shops").arg(shops.size());
        const QString shopId = shops.first().toMap().value("objectId").toString();
        QStringList days;
        for (const auto& request : requestsTo("/rest/createopeninghour"))
            days << (part(request, "storeId") == shopId ? part(request, "dayIndex") : "another shop's");
        days.sort();
        return days.join(' ');
    }

    // The days the online store made for its one shop, sorted.
    QString madeDaysOfTheOneShop()
    {
        const QVariantList shops = server->findAll("Store").value_or(QVariantList());
        if (shops.size() != 1)
            return QString("%1 shops").arg(shops.size());
        QMutexLocker making(&makingDays);
        QStringList days;
        for (const QVariant& day : std::as_const(madeDays))
            if (day.toMap()["storeId"] == shops.first().toMap().value("objectId"))
                days << day.toMap()["dayIndex"].toString();
        days.sort();
        return days.join(' ');
    }

    // What a push that ended sent: the shop's days to one shop, every
    // category and product once, and one end.
    void expectTheShopSentOnce(const char* days) const
    {
        EXPECT_EQ(sentDaysOfTheOneShop().toStdString(), days);
        EXPECT_EQ(sentNames().toStdString(), "Assam Brownie Cakes Card Darjeeling Easel Gifts Teas");
        EXPECT_EQ(lines.count("Finished"), 1) << lines.join("\n").toStdString();
    }

    void cloudAnswer(const QByteArray& path, const QString& key, const QVariantList& list)
    {
        catalogue.route("GET", path, Answer::json(QVariantMap{{"result", 200}, {"content", QVariantMap{{key, list}}}}));
    }
    QList<LocalHttpServer::Request> requestsTo(const QByteArray& path) const
    {
        QList<LocalHttpServer::Request> found;
        for (const auto& request : catalogue.requests()) {
            if (request.path == path)
                found << request;
        }
        return found;
    }
    // Opens the sheet on the warning pane and waits for the cloud shop's reading.
    void openSheet()
    {
        push()->window()->show();
        push()->setWarningPush();
        ASSERT_TRUE(waitUntil([&] { return !push()->warningActivity()->isVisible(); }, 20000));
    }
    void pushAndWaitForTheEnd()
    {
        ASSERT_TRUE(push()->warningContinueButton()->isVisible());
        push()->warningContinueButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));
    }
    // The whole shop pushed afresh into an empty online store, which makes
    // day 3 but answers its create with lost.
    void pushLosingTheAnswerOfDay3(const Answer& lost)
    {
        makeShop();
        server->deleteAll("Store");
        catalogue.clearRequests();
        lines.clear();
        {
            QMutexLocker making(&makingDays);
            madeDays.clear();
            lostDay = "3";
            lostDayAnswer = lost;
        }
        openSheet();
        pushAndWaitForTheEnd();
    }

    LocalHttpServer catalogue{LocalHttpServer::Scheme::Https};
    QString failingDay;
    QString refused;
    QStringList heldDays; // set before the push; answered once hoursReleased
    std::atomic_bool hoursReleased{false};
    // The first opening hours sent plant a directory at journalPath(): the
    // shop is made by then, and the categories cannot start.
    std::atomic_bool blockJournalAtHours{false};
    QMutex plantingJournal;
    int categoryDelayMs = 0;
    QStringList lines;
    // The days the online store made; the one whose answer it replaces by lostDayAnswer.
    QMutex makingDays;
    QVariantList madeDays;
    QString lostDay;
    Answer lostDayAnswer;
};

TEST_F(PushStoreTest, ACloudShopThatHoldsSomethingIsNotFilled)
{
    cloudAnswer("/rest/getcategories", "categories", {QVariantMap{{"objectId", "c1"}, {"name", "Old"}}});
    openSheet();
    EXPECT_EQ(push()->currentView(), push()->warningView());
    EXPECT_TRUE(push()->warningTextLabel()->text().contains("holds 1 category and 0 products.")) << push()->warningTextLabel()->text().toStdString();
    EXPECT_TRUE(push()->warningCancelButton()->isVisible());
    EXPECT_FALSE(push()->warningContinueButton()->isVisible());

    // A reading that fails says why and offers only Cancel.
    catalogue.route("GET", "/rest/getproducts", Answer::json(QVariantMap{{"result", 500}, {"message", "maintenance"}}));
    openSheet();
    EXPECT_TRUE(push()->warningTextLabel()->text().contains("maintenance")) << push()->warningTextLabel()->text().toStdString();
    EXPECT_FALSE(push()->warningContinueButton()->isVisible());
    push()->warningCancelButton()->click();
    EXPECT_FALSE(push()->window()->isVisible());
}

TEST_F(PushStoreTest, PushesTheShopItsWeekThenCategoriesThenProductsUnderTheirCloudIds)
{
    refused = "Cakes";
    openSheet();
    EXPECT_TRUE(push()->warningTextLabel()->text().contains("3 categories and 5 products")) << push()->warningTextLabel()->text().toStdString();
    if (const QByteArray snapshots = qgetenv("ORVALIS_SNAPSHOT_DIR"); !snapshots.isEmpty())
        Image::fromWidget(push()->window()).pixels().save(QDir(QString::fromLocal8Bit(snapshots)).filePath("PushStoreReady.png"));
    pushAndWaitForTheEnd();

    // Categories and products go in the local shop's order; the error line is
    // emptied before each category and kept through the products.
    const QString held = Localized("PUSH_STORE_CATEGORY_NOT_SENT");
    EXPECT_EQ(lines, QStringList({"Starting",
                                  "Pushing category 1 of 3 - Cakes",
                                  "Error pushing category 1 of 3 - Cakes | no room",
                                  "Pushing category 2 of 3 - Gifts",
                                  "Pushing category 3 of 3 - Teas",
                                  "Pushing record 1 of 5 - Assam",
                                  "Pushing record 2 of 5 - Brownie",
                                  "Error pushing record 2 of 5 - Brownie | " + held,
                                  "Pushing record 3 of 5 - Card | " + held,
                                  "Pushing record 4 of 5 - Darjeeling | " + held,
                                  "Pushing record 5 of 5 - Easel | " + held,
                                  QString("Not everything reached the cloud shop: 2 of 3 categories and 4 of 5 products were sent.") + " | "
                                      + Localized("PUSH_STORE_NOT_SENT").arg("Cakes, Brownie") + "\n" + held}));
    // The refused category and the product waiting for it are named; the sheet stays.
    EXPECT_TRUE(push()->window()->isVisible());

    const auto shops = server->findAll("Store");
    ASSERT_TRUE(shops);
    ASSERT_EQ(shops->size(), 1);
    const QVariantMap shop = shops->first().toMap();
    EXPECT_EQ(shop["name"], "The Incredible Store");
    EXPECT_EQ(shop["deliveryDelay"].toInt(), 2);
    EXPECT_EQ(shop["takeAwayDelay"].toInt(), 20);

    QStringList week;
    for (const auto& request : requestsTo("/rest/createopeninghour")) {
        EXPECT_EQ(part(request, "storeId"), shop["objectId"].toString());
        week << part(request, "dayIndex") + " " + part(request, "hourBeginMorning").right(8) + "-" +
                    part(request, "hourEndAfternoon").right(8);
    }
    week.sort();
    QStringList expectedWeek;
    const QDateTime midnight = QDate::currentDate().startOfDay().toUTC();
    for (int day = 1; day <= 7; ++day)
        expectedWeek << QString("%1 %2-%3").arg(day).arg(midnight.addSecs(60).toString("HH:mm:ss"), midnight.addSecs(86340).toString("HH:mm:ss"));
    EXPECT_EQ(week, expectedWeek);

    QStringList sentProducts;
    for (const auto& request : requestsTo("/rest/createproduct"))
        sentProducts << part(request, "name") + " in " + part(request, "categoryId");
    // A product whose category did not reach the cloud is held back: the
    // cloud would file it under an id it does not know.
    EXPECT_EQ(sentProducts, QStringList({"Assam in cloud-Teas", "Card in (none)", "Darjeeling in cloud-Teas",
                                         "Easel in cloud-Gifts"}));

    // The local shop is filed under the cloud ids, on disk too.
    const LocalStore& local = LocalStore::sharedManager();
    EXPECT_EQ(local.allCategories().keys(), QStringList({"cloud-Gifts", "cloud-Teas", "local-Cakes"}));
    EXPECT_EQ(local.allRecords().value("cloud-Darjeeling")->categoryId(), "cloud-Teas");
    LocalStore::sharedManager().resetStore();
    ASSERT_FALSE(LocalStore::sharedManager().loadStoreWithPath(folder.path()));
    EXPECT_EQ(LocalStore::sharedManager().allRecords().keys(),
              QStringList({"cloud-Assam", "cloud-Card", "cloud-Darjeeling", "cloud-Easel", "local-Brownie"}));
}

// The create form carries what the store service expects and no price or
// description; each created product is then completed on the Parse backend.
// A product whose completion fails is named, and Try Again completes it
// without a second create.
TEST_F(PushStoreTest, CreatedProductsAreCompletedWithTheirPriceAndDescription)
{
    server->deleteAll("Product");
    // The service makes each product on the backend and answers its id;
    // "Easel" gets an id the backend does not know, so its completion fails.
    QMap<QString, QString> cloudIds;
    for (const char* name : {"Assam", "Brownie", "Card", "Darjeeling"}) {
        const auto id = server->create("Product", {{"name", name}});
        ASSERT_TRUE(id);
        cloudIds.insert(name, *id);
    }
    cloudIds.insert("Easel", "gone");
    catalogue.route("POST", "/rest/createproduct", [cloudIds](const LocalHttpServer::Request& request) {
        return Answer::json(QVariantMap{{"result", 201}, {"content", QVariantMap{{"createproduct", cloudIds.value(part(request, "name"))}}}});
    });
    int n = 0;
    for (const StoreProductPtr& product : LocalStore::sharedManager().arrayRecords()) {
        product->setUnitPrice(450 + 100 * ++n);
        product->setDescriptionText(*product->name() + " described");
    }
    openSheet();
    pushAndWaitForTheEnd();

    for (const auto& request : requestsTo("/rest/createproduct")) {
        QStringList fields;
        for (const auto& p : request.multipartParts())
            fields << p.name;
        fields.sort();
        QStringList expected{"active", "appId", "modifierSets", "name", "offset", "taxes", "version"};
        if (part(request, "name") != "Card") // the one without a category
            expected << "categoryId";
        expected.sort();
        EXPECT_EQ(fields, expected);
    }
    EXPECT_EQ(requestsTo("/rest/createproduct").size(), 5);
    for (const StoreProductPtr& product : LocalStore::sharedManager().arrayRecords()) {
        const QString name = *product->name();
        if (name == "Easel")
            continue;
        const QVariantMap cloud = server->fetch("Product", cloudIds.value(name)).value_or(QVariantMap());
        EXPECT_EQ(cloud["size1Price"].toInt(), product->unitPrice()) << name.toStdString();
        EXPECT_EQ(cloud["desc"].toString(), name + " described");
        EXPECT_EQ(cloud["name"].toString(), name);
    }
    EXPECT_TRUE(push()->window()->isVisible()) << "one product is without its price";
    EXPECT_EQ(push()->statusLabel()->text(), QString("Not everything reached the cloud shop: 3 of 3 categories and 5 of 5 products were sent."));
    EXPECT_TRUE(push()->errorStatusLabel()->text().startsWith(Localized("PUSH_STORE_NOT_COMPLETED").arg("Easel")))
        << push()->errorStatusLabel()->text().toStdString();

    push()->tryAgainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));
    EXPECT_EQ(requestsTo("/rest/createproduct").size(), 5) << "a product in the cloud is not made twice";
    EXPECT_EQ(lines.mid(lines.lastIndexOf("Starting")).filter("Pushing record").size(), 1);
    EXPECT_TRUE(push()->errorStatusLabel()->text().startsWith(Localized("PUSH_STORE_NOT_COMPLETED").arg("Easel")));
}

TEST_F(PushStoreTest, AFailedOpeningHourStartsTheCategoriesOnce)
{
    // Day 2 is refused at once; five days stay unanswered while the categories
    // and products go (on the one connection of six they leave free).
    failingDay = "2";
    heldDays = {"3", "4", "5", "6", "7"};
    openSheet();
    push()->warningContinueButton()->click();
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/rest/createproduct").size() == 5 && !ParseSDKManager::sharedManager().isPushing(); },
                          20000));
    ASSERT_TRUE(runPostedCalls());
    // Days on their way are neither sent nor to be sent again: the push is not
    // over, says nothing of them and offers no Try Again.
    EXPECT_TRUE(push()->isPushing());
    EXPECT_EQ(lines.last(), "Pushing record 5 of 5 - Easel");
    EXPECT_FALSE(push()->tryAgainButton()->isVisible());
    hoursReleased = true;
    ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo("/rest/createopeninghour").size(), 7);
    EXPECT_EQ(requestsTo("/rest/createcategory").size(), 3);
    EXPECT_EQ(requestsTo("/rest/createproduct").size(), 5);
    // The day that was refused is said, and Try Again sends that day alone.
    EXPECT_EQ(lines.last(), QString("Not everything reached the cloud shop: 3 of 3 categories and 5 of 5 products were sent.") + " "
                                + Localized("PUSH_STORE_HOURS_OF_ONE_DAY_NOT_SENT"))
        << lines.join("\n").toStdString();
    EXPECT_TRUE(push()->window()->isVisible());
    failingDay.clear();
    push()->tryAgainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));
    EXPECT_EQ(requestsTo("/rest/createopeninghour").size(), 8);
    EXPECT_EQ(part(requestsTo("/rest/createopeninghour").last(), "dayIndex"), "2");
    EXPECT_EQ(requestsTo("/rest/createcategory").size(), 3);
    EXPECT_EQ(requestsTo("/rest/createproduct").size(), 5);
    EXPECT_EQ(lines.count("Finished"), 1);
}

// A day the online store made whose answer was lost (the connection closed
// unanswered, or anything but the service's answer in its place) is looked
// for among the shop's days before Try Again sends it again: found there, it
// is not made twice.
TEST_F(PushStoreTest, ADayWhoseAnswerWasLostIsLookedForBeforeItIsSentAgain)
{
    Answer closed;
    closed.drop = Answer::Drop::AfterRequest;
    const struct {
        const char* answer;
        Answer lost;
    } rows[] = {
        {"the connection closed unanswered", closed},
        {"a gateway's 502 page", Answer::text("<html><body><h1>502 Bad Gateway</h1></body></html>", 502, "text/html")},
        {"a gateway's 524 page", Answer::text("<html><body>A timeout occurred</body></html>", 524, "text/html")},
        {"a page in place of the service's answer", Answer::text("<html><body>Welcome</body></html>", 200, "text/html")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        pushLosingTheAnswerOfDay3(row.lost);
        ASSERT_TRUE(settle());
        ASSERT_EQ(lines.last(), QString("Not everything reached the cloud shop: 3 of 3 categories and 5 of 5 products were sent.") + " "
                                    + Localized("PUSH_STORE_HOURS_OF_ONE_DAY_NOT_SENT"))
            << lines.join("\n").toStdString();
        push()->tryAgainButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));
        ASSERT_TRUE(settle());
        EXPECT_EQ(madeDaysOfTheOneShop().toStdString(), "1 2 3 4 5 6 7");
        expectTheShopSentOnce("1 2 3 4 5 6 7");
    }
}

// The days read before Try Again answered as the service's success but with
// no list of days in it tells nothing of the day whose answer was lost: it is
// not sent again, and stays named as not sent.
TEST_F(PushStoreTest, ADaysReadWithoutAListSendsNoDayAgain)
{
    const struct {
        const char* answer;
        QVariantMap json;
    } rows[] = {
        {"no content", {{"result", 200}}},
        {"no days in the content", {{"result", 200}, {"content", QVariantMap{}}}},
        {"days that are no list", {{"result", 200}, {"content", QVariantMap{{"openinghours", "none"}}}}},
    };
    Answer closed;
    closed.drop = Answer::Drop::AfterRequest;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        catalogue.route("GET", "/rest/getopeninghours", Answer::json(row.json));
        pushLosingTheAnswerOfDay3(closed);
        ASSERT_TRUE(settle());
        push()->tryAgainButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));
        ASSERT_TRUE(settle());
        EXPECT_EQ(madeDaysOfTheOneShop().toStdString(), "1 2 3 4 5 6 7");
        EXPECT_TRUE(lines.last().startsWith(QString("Not everything reached the cloud shop: 3 of 3 categories and 5 of 5 products were sent.") + " "
                                            + Localized("PUSH_STORE_HOURS_OF_ONE_DAY_NOT_SENT")))
            << lines.join("\n").toStdString();
    }
}

// The online store's categories and products deleted after a push, its shop
// and week still there: Create Cloud Store again goes on with that shop and
// its days, sending the whole shop to it.
TEST_F(PushStoreTest, PushingAgainIntoTheShopWhoseCatalogueWasDeletedMakesNoSecondShop)
{
    openSheet();
    pushAndWaitForTheEnd();
    ASSERT_TRUE(settle());
    expectTheShopSentOnce("1 2 3 4 5 6 7");

    // The fixture's online catalogue reads empty, as once the user deleted everything there.
    openSheet();
    pushAndWaitForTheEnd();
    ASSERT_TRUE(settle());
    EXPECT_EQ(server->findAll("Store").value_or(QVariantList()).size(), 1);
    EXPECT_EQ(madeDaysOfTheOneShop().toStdString(), "1 2 3 4 5 6 7");
    EXPECT_EQ(requestsTo("/rest/createcategory").size(), 6);
    EXPECT_EQ(requestsTo("/rest/createproduct").size(), 10);
    EXPECT_EQ(lines.count("Finished"), 2) << lines.join("\n").toStdString();
}

// A new run knows nothing of the shop an earlier one made: the online store's
// shop and its week, its catalogue deleted, are found there, and Create Cloud
// Store goes on with them.
TEST_F(PushStoreTest, PushingIntoTheShopOfAnEarlierRunMakesNoSecondShopNorDay)
{
    const std::optional<QString> shopId = server->create("Store", {{"name", "The Incredible Store"}});
    ASSERT_TRUE(shopId);
    {
        QMutexLocker making(&makingDays);
        for (int day = 1; day <= 7; ++day)
            madeDays << QVariantMap{{"objectId", QString("day-%1").arg(day)}, {"storeId", *shopId}, {"dayIndex", QString::number(day)}};
    }
    openSheet();
    pushAndWaitForTheEnd();
    ASSERT_TRUE(settle());
    EXPECT_EQ(madeDaysOfTheOneShop().toStdString(), "1 2 3 4 5 6 7");
    EXPECT_TRUE(requestsTo("/rest/createopeninghour").isEmpty());
    EXPECT_EQ(sentNames().toStdString(), "Assam Brownie Cakes Card Darjeeling Easel Gifts Teas");
    EXPECT_EQ(lines.count("Finished"), 1) << lines.join("\n").toStdString();
}

// The backend made the shop, but a gateway's page came in its answer's place:
// Try Again finds that shop and goes on with it.
TEST_F(PushStoreTest, TryAgainAfterAShopCreateWhoseAnswerWasLostMakesNoSecondShop)
{
    struct Shops {
        QMutex lock;
        QVariantList made;
    };
    const auto shops = std::make_shared<Shops>();
    LocalHttpServer backend{LocalHttpServer::Scheme::Https};
    backend.route("POST", "/parse/classes/Store", [shops](const LocalHttpServer::Request&) {
        QMutexLocker locker(&shops->lock);
        shops->made << QVariantMap{{"objectId", QString("shop-%1").arg(shops->made.size())}};
        return Answer::text("<html><body><h1>502 Bad Gateway</h1></body></html>", 502, "text/html");
    });
    backend.route("GET", "/parse/classes/Store", [shops](const LocalHttpServer::Request&) {
        QMutexLocker locker(&shops->lock);
        return Answer::json(QVariantMap{{"results", shops->made}});
    });
    ASSERT_FALSE(ParseClient::shared().initialize(server->applicationId(), backend.url("/parse")));

    openSheet();
    pushAndWaitForTheEnd();
    ASSERT_TRUE(lines.last().startsWith(Localized("PUSH_STORE_SHOP_NOT_CREATED") + " | ")) << lines.last().toStdString();
    ASSERT_TRUE(waitUntil([&] { return push()->tryAgainButton()->isVisible(); }, 20000));
    push()->tryAgainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));
    ASSERT_TRUE(settle());
    {
        QMutexLocker locker(&shops->lock);
        EXPECT_EQ(shops->made.size(), 1);
    }
    QStringList days;
    for (const auto& request : requestsTo("/rest/createopeninghour"))
        days << part(request, "storeId") + ":" + part(request, "dayIndex");
    days.sort();
    EXPECT_EQ(days.join(' ').toStdString(), "shop-0:1 shop-0:2 shop-0:3 shop-0:4 shop-0:5 shop-0:6 shop-0:7");
    EXPECT_EQ(sentNames().toStdString(), "Assam Brownie Cakes Card Darjeeling Easel Gifts Teas");
    EXPECT_EQ(lines.count("Finished"), 1) << lines.join("\n").toStdString();
    backend.shutdown();
}

// A shop of categories alone, one of them refused: the others were sent, and
// the sheet says so and names the one left, which Try Again sends.
TEST_F(PushStoreTest, ARefusedCategoryOfAShopWithoutProductsIsNamedAsNotSent)
{
    refused = "Cakes";
    LocalStore::sharedManager().setNewItems({});
    openSheet();
    pushAndWaitForTheEnd();
    EXPECT_EQ(lines.last(), QString("Not everything reached the cloud shop: 2 of 3 categories and 0 of 0 products were sent.") + " | "
                                + Localized("PUSH_STORE_NOT_SENT").arg("Cakes") + "\nno room")
        << lines.join("\n").toStdString();
    EXPECT_TRUE(push()->tryAgainButton()->isVisible());

    refused.clear();
    push()->tryAgainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));
    EXPECT_EQ(lines.last(), "Finished");
    EXPECT_EQ(requestsTo("/rest/createcategory").size(), 4);
    EXPECT_EQ(part(requestsTo("/rest/createcategory").last(), "name"), "Cakes");
}

// Day 2 refused while five days are on their way, and the categories refused
// at their start (the shop's file cannot note it): Try Again is offered once
// the others have answered, and sends day 2 alone, never a day on its way.
TEST_F(PushStoreTest, TryAgainAfterARefusedStartWaitsForTheDaysOnTheirWay)
{
    failingDay = "2";
    heldDays = {"3", "4", "5", "6", "7"};
    const QDir shop(folder.path());
    const QString journal = QFileInfo(PushJournal::path(folder.path())).fileName();
    blockJournalAtHours = true;
    auto planted = qScopeGuard([&] { shop.rmdir(journal); });
    openSheet();
    push()->warningContinueButton()->click();
    ASSERT_TRUE(waitUntil([&] { return push()->statusLabel()->text() == Localized("PUSH_STORE_NOT_STARTED"); }, 20000));
    ASSERT_TRUE(runPostedCalls());
    EXPECT_FALSE(push()->isPushing());
    EXPECT_FALSE(push()->tryAgainButton()->isVisible()) << "five days are on their way";
    planted.dismiss();
    ASSERT_TRUE(shop.rmdir(journal));
    failingDay.clear();
    hoursReleased = true;
    ASSERT_TRUE(waitUntil([&] { return push()->tryAgainButton()->isVisible(); }, 20000));
    push()->tryAgainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));
    ASSERT_TRUE(settle());
    QStringList days;
    for (const auto& request : requestsTo("/rest/createopeninghour"))
        days << part(request, "dayIndex");
    days.sort();
    EXPECT_EQ(days.join(' ').toStdString(), "1 2 2 3 4 5 6 7");
}

// The categories refused at their start (the shop's file cannot note it):
// nothing of the shop went, so Try Again, once the file can be written,
// sends all of it.
TEST_F(PushStoreTest, TryAgainAfterARefusedStartSendsTheWholeShop)
{
    const QDir shop(folder.path());
    const QString journal = QFileInfo(PushJournal::path(folder.path())).fileName();
    ASSERT_TRUE(shop.mkdir(journal));
    auto planted = qScopeGuard([&] { shop.rmdir(journal); });
    openSheet();
    pushAndWaitForTheEnd();
    ASSERT_EQ(push()->statusLabel()->text(), Localized("PUSH_STORE_NOT_STARTED"));
    ASSERT_TRUE(requestsTo("/rest/createcategory").isEmpty());
    planted.dismiss();
    ASSERT_TRUE(shop.rmdir(journal));
    push()->tryAgainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo("/rest/createcategory").size(), 3);
    EXPECT_EQ(requestsTo("/rest/createproduct").size(), 5);
    EXPECT_EQ(requestsTo("/rest/createopeninghour").size(), 7);
    EXPECT_EQ(lines.count("Finished"), 1) << lines.join("\n").toStdString();
}

// What would refuse the categories' start and can be known before the shop
// is made refuses the push before it: nothing reaches the online store, and
// pushing again once the cause is gone makes the one shop and sends it whole.
TEST_F(PushStoreTest, AStartRefusedBeforeTheShopIsMadeSendsNothing)
{
    QDir shop(folder.path());
    const QString journal = QFileInfo(journalPath()).fileName();
    const auto picturesFolder = [this] { return folder.path(); };
    struct Case {
        const char* cause;
        std::function<void()> plant;
        std::function<void()> remove;
    };
    const Case cases[] = {
        {"the pictures' folder is not known",
         [] { CloudShopServices::shared().projectImagesPath = [] { return QString(); }; },
         [&] { CloudShopServices::shared().projectImagesPath = picturesFolder; }},
        {"no pictures' folder service", [] { CloudShopServices::shared().projectImagesPath = nullptr; },
         [&] { CloudShopServices::shared().projectImagesPath = picturesFolder; }},
        {"the shop's file cannot be written", [&] { ASSERT_TRUE(shop.remove("Store.xml") && shop.mkdir("Store.xml")); },
         [&] { ASSERT_TRUE(shop.rmdir("Store.xml")); }},
        {"the push's journal cannot be begun", [&] { ASSERT_TRUE(shop.mkdir(journal)); },
         [&] { ASSERT_TRUE(shop.rmdir(journal)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        makeShop();
        LocalStore::sharedManager().recordWithUUID("local-Card")->setImageName(QString("card.png"));
        server->deleteAll("Store");
        catalogue.clearRequests();
        lines.clear();
        c.plant();
        auto planted = qScopeGuard(c.remove);
        openSheet();
        pushAndWaitForTheEnd();
        EXPECT_EQ(push()->statusLabel()->text(), Localized("PUSH_STORE_NOT_STARTED"));
        EXPECT_FALSE(push()->errorStatusLabel()->text().isEmpty());
        EXPECT_TRUE(push()->tryAgainButton()->isVisible());
        ASSERT_TRUE(settle());
        EXPECT_TRUE(server->findAll("Store").value_or(QVariantList{"unread"}).isEmpty());
        EXPECT_TRUE(requestsTo("/rest/createopeninghour").isEmpty());
        EXPECT_TRUE(requestsTo("/rest/createcategory").isEmpty());
        push()->abortButton()->click();
        ASSERT_FALSE(push()->window()->isVisible());
        planted.dismiss();
        c.remove();

        openSheet();
        pushAndWaitForTheEnd();
        ASSERT_TRUE(settle());
        expectTheShopSentOnce("1 2 3 4 5 6 7");
    }
}

// The categories refused at their start once the shop was made (the shop's
// file could no longer note a push), the sheet closed, and Create Cloud Store
// chosen again once the file can be written: the online store holds no
// category nor product, yet it holds the shop of the first push, which the
// second goes on with. A day still on its way when the sheet was closed is
// not sent again: the second push waits for its answer.
TEST_F(PushStoreTest, PushingAgainAfterARefusedStartAndCloseMakesNoSecondShop)
{
    struct Case {
        const char* failingDay;
        QStringList heldDays;
        const char* sentDays;
    };
    const Case cases[] = {
        {"", {}, "1 2 3 4 5 6 7"},
        {"2", {"3", "4", "5", "6", "7"}, "1 2 2 3 4 5 6 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentDays);
        makeShop();
        server->deleteAll("Store");
        catalogue.clearRequests();
        lines.clear();
        failingDay = c.failingDay;
        heldDays = c.heldDays;
        hoursReleased = false;
        blockJournalAtHours = true;
        auto planted = qScopeGuard([&] { QDir().rmdir(journalPath()); });
        openSheet();
        pushAndWaitForTheEnd();
        ASSERT_EQ(push()->statusLabel()->text(), Localized("PUSH_STORE_NOT_STARTED"));
        const int held = int(c.heldDays.size());
        ASSERT_TRUE(settle(5000, held));
        push()->abortButton()->click();
        ASSERT_FALSE(push()->window()->isVisible());
        planted.dismiss();
        ASSERT_TRUE(QDir().rmdir(journalPath()));
        failingDay.clear();

        openSheet();
        push()->warningContinueButton()->click();
        // Nothing more goes out while days are on their way.
        EXPECT_TRUE(settle(5000, held));
        hoursReleased = true;
        ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));
        ASSERT_TRUE(settle());
        expectTheShopSentOnce(c.sentDays);
    }
}

TEST_F(PushStoreTest, AShopThatCannotBeSavedStopsThePush)
{
    openSheet();
    ASSERT_FALSE(ParseClient::shared().initialize("not-this-app", server->serverURL()));
    pushAndWaitForTheEnd();
    EXPECT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.last().startsWith(Localized("PUSH_STORE_SHOP_NOT_CREATED") + " | ")) << lines.last().toStdString();
    EXPECT_TRUE(push()->window()->isVisible());
    if (const QByteArray snapshots = qgetenv("ORVALIS_SNAPSHOT_DIR"); !snapshots.isEmpty())
        Image::fromWidget(push()->window()).pixels().save(QDir(QString::fromLocal8Bit(snapshots)).filePath("PushStoreStopped.png"));
    EXPECT_TRUE(requestsTo("/rest/createopeninghour").isEmpty());
    EXPECT_TRUE(requestsTo("/rest/createcategory").isEmpty());
    push()->abortButton()->click();
    EXPECT_FALSE(push()->window()->isVisible());
}

TEST_F(PushStoreTest, AbortStopsAfterTheCategoryInFlight)
{
    categoryDelayMs = 300;
    openSheet();
    push()->warningContinueButton()->click();
    ASSERT_TRUE(waitUntil([&] { return lines.contains("Pushing category 1 of 3 - Cakes"); }, 20000));
    push()->abortButton()->click();
    EXPECT_FALSE(push()->window()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo("/rest/createcategory").size(), 1);
    EXPECT_TRUE(requestsTo("/rest/createproduct").isEmpty());
    EXPECT_FALSE(lines.contains("Finished"));
    // What reached the cloud is filed under its cloud id, and its products follow it.
    const LocalStore& local = LocalStore::sharedManager();
    EXPECT_EQ(local.allCategories().keys(), QStringList({"cloud-Cakes", "local-Gifts", "local-Teas"}));
    EXPECT_EQ(local.allRecords().value("local-Brownie")->categoryId(), "cloud-Cakes");
}

// Abort before the categories started, while the shop's create or its days
// were on their way: the shop made is the online store's shop, and the next
// Create Cloud Store goes on with it rather than making a second one.
TEST_F(PushStoreTest, AbortBeforeTheCategoriesLeavesTheShopMadeToTheNextPush)
{
    struct Case {
        const char* moment;
        QStringList heldDays;
        const char* sentDays;
    };
    const Case cases[] = {
        {"the shop's create on its way", {}, "1 2 3 4 5 6 7"},
        {"its days on their way", {"3", "4", "5", "6", "7"}, "1 2 3 4 5 6 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        makeShop();
        server->deleteAll("Store");
        catalogue.clearRequests();
        lines.clear();
        heldDays = c.heldDays;
        hoursReleased = false;
        openSheet();
        push()->warningContinueButton()->click();
        if (!c.heldDays.isEmpty())
            ASSERT_TRUE(waitUntil([&] { return requestsTo("/rest/createopeninghour").size() == 7; }, 20000));
        push()->abortButton()->click();
        ASSERT_FALSE(push()->window()->isVisible());
        hoursReleased = true;
        ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));
        ASSERT_TRUE(settle());
        ASSERT_EQ(server->findAll("Store").value_or(QVariantList()).size(), 1);
        EXPECT_TRUE(requestsTo("/rest/createcategory").isEmpty());

        openSheet();
        pushAndWaitForTheEnd();
        ASSERT_TRUE(settle());
        expectTheShopSentOnce(c.sentDays);
    }
}

// The service gone once the shop was made: no day, category nor product
// reached it. Closed, and Create Cloud Store chosen again with the service
// back, the online store reads empty, yet it holds that shop: the push goes
// on with it and sends the whole shop there.
TEST_F(PushStoreTest, PushingAgainAfterAPushThatSentNothingButTheShopMakesNoSecondShop)
{
    openSheet();
    catalogue.stop();
    push()->warningContinueButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));
    ASSERT_TRUE(settle());
    ASSERT_EQ(server->findAll("Store").value_or(QVariantList()).size(), 1);
    push()->abortButton()->click();
    ASSERT_FALSE(push()->window()->isVisible());

    ASSERT_TRUE(catalogue.start());
    lines.clear();
    openSheet();
    pushAndWaitForTheEnd();
    ASSERT_TRUE(settle());
    expectTheShopSentOnce("1 2 3 4 5 6 7");
}

TEST_F(PushStoreTest, AServerStoppedMidPushIsToldAndTryAgainSendsOnlyWhatWasNotSent)
{
    // Held by the route too: the server outlives the test's locals.
    const auto brownieArrived = std::make_shared<std::atomic<bool>>(false);
    catalogue.route("POST", "/rest/createproduct", [brownieArrived](const LocalHttpServer::Request& request) {
        if (part(request, "name") == "Brownie")
            *brownieArrived = true;
        Answer answer = Answer::json(QVariantMap{{"result", 201}, {"content", QVariantMap{{"createproduct", "cloud-" + part(request, "name")}}}});
        answer.delayMs = 150;
        return answer;
    });
    openSheet();
    push()->warningContinueButton()->click();
    // The server goes down once the second product has reached it: that one
    // is still answered, the next ones find nobody.
    ASSERT_TRUE(waitUntil([&] { return brownieArrived->load(); }, 20000));
    catalogue.stop();
    ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));

    EXPECT_TRUE(push()->window()->isVisible()) << "a push that failed part-way keeps its sheet";
    EXPECT_EQ(push()->statusLabel()->text(), QString("Not everything reached the cloud shop: 3 of 3 categories and 2 of 5 products were sent."))
        << push()->statusLabel()->text().toStdString() << "\n" << push()->errorStatusLabel()->text().toStdString();
    const QString unsent = push()->errorStatusLabel()->text();
    EXPECT_TRUE(unsent.startsWith(Localized("PUSH_STORE_NOT_SENT").arg("Card, Darjeeling, Easel"))) << unsent.toStdString();
    EXPECT_GT(unsent.size(), Localized("PUSH_STORE_NOT_SENT").arg("Card, Darjeeling, Easel").size()) << "and why";
    EXPECT_TRUE(push()->tryAgainButton()->isVisible());
    EXPECT_EQ(push()->abortButton()->text(), Localized("Close"));
    if (const QByteArray snapshots = qgetenv("ORVALIS_SNAPSHOT_DIR"); !snapshots.isEmpty())
        Image::fromWidget(push()->window()).pixels().save(QDir(QString::fromLocal8Bit(snapshots)).filePath("PushStoreNotAllSent.png"));
    // What reached the cloud already carries its cloud id, on disk too.
    EXPECT_TRUE(LocalStore::sharedManager().allRecords().contains("cloud-Brownie"));
    EXPECT_TRUE(LocalStore::sharedManager().allRecords().contains("local-Card"));

    // The server is back: Try Again completes the shop, each record once.
    ASSERT_TRUE(catalogue.start());
    lines.clear();
    push()->tryAgainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !push()->isPushing(); }, 20000));
    EXPECT_EQ(lines, QStringList({"Starting", "Pushing record 1 of 3 - Card", "Pushing record 2 of 3 - Darjeeling",
                                  "Pushing record 3 of 3 - Easel", "Finished"}));
    EXPECT_FALSE(push()->window()->isVisible());
    QMap<QString, int> sent;
    for (const auto& request : catalogue.requests())
        if (request.path == "/rest/createproduct" || request.path == "/rest/createcategory")
            ++sent[part(request, "name")];
    EXPECT_EQ(sent, (QMap<QString, int>{{"Assam", 1}, {"Brownie", 1}, {"Cakes", 1}, {"Card", 1}, {"Darjeeling", 1},
                                        {"Easel", 1}, {"Gifts", 1}, {"Teas", 1}}));
    EXPECT_EQ(requestsTo("/rest/createopeninghour").size(), 7);
    const auto shops = server->findAll("Store");
    ASSERT_TRUE(shops);
    EXPECT_EQ(shops->size(), 1) << "the shop is made once";
    EXPECT_EQ(LocalStore::sharedManager().allRecords().value("cloud-Darjeeling")->categoryId(), "cloud-Teas");
    LocalStore::sharedManager().resetStore();
    ASSERT_FALSE(LocalStore::sharedManager().loadStoreWithPath(folder.path()));
    EXPECT_EQ(LocalStore::sharedManager().allRecords().keys(),
              QStringList({"cloud-Assam", "cloud-Brownie", "cloud-Card", "cloud-Darjeeling", "cloud-Easel"}));
}

// Store > Create Cloud Store on the main window: why it cannot run, or the
// reading of the cloud shop.
TEST_F(MainWindowTest, CreateCloudStoreTellsWhyItCannotRunOrReadsTheCloudShop)
{
    PushStoreController* push = PushStoreController::sharedController();
    savedProject("Shop");
    window->createCloudStore();
    EXPECT_EQ(push->currentView(), push->alertView());
    EXPECT_EQ(push->alertTextLabel()->text(), Localized("You don't have any store module in your app."));
    EXPECT_EQ(push->window()->parentWidget(), window->window());
    push->alertClose();
    EXPECT_FALSE(push->window()->isVisible());

    manager()->addModule(module("ModuleStore", "UUID-ModuleStore_1", "Shop"));
    window->createCloudStore();
    EXPECT_EQ(push->alertTextLabel()->text(), Localized("PUSH_STORE_MESSAGE_NO_SETTINGS"));
    push->alertClose();

    window->oneProject()->setAppInfos({{"options", QVariantMap{{"appId", "a1"}, {"serverURL", "https://cloud.example/parse"}}}});
    CloudShopServices::shared().getProducts = [](const QString&, const QString&, CloudShopServices::ListCompletion<StoreProductPtr> done) {
        MainThread::post([done] { done(std::nullopt, Error{"StoreProductsAPI", 503, "offline"}); });
    };
    window->createCloudStore();
    EXPECT_EQ(push->currentView(), push->warningView());
    ASSERT_TRUE(waitUntil([&] { return push->warningTextLabel()->text() == "offline"; }));
    EXPECT_FALSE(push->warningContinueButton()->isVisible());
    push->warningCancel();
    CloudShopServices::shared() = CloudShopServices();
    window.reset();
    EXPECT_EQ(push->delegate(), nullptr);
    EXPECT_EQ(push->window()->parentWidget(), nullptr);
}

}
