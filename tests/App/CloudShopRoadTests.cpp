// The cloud shop's roads through the application's own set-up (what main
// calls): every service installed, the push of a local shop with its
// pictures, and the pictures of a cloud shop fetched into the cache when its
// project opens, where the shop screens find them. The shop is saved on the test Parse
// server; the catalogue service is a local https server.
#include "App/MainWindowTestSupport.h"

#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "BackOffice/PushStoreController.h"
#include "Extensions/DownloadFixtures.h"
#include "Platform/Image.h"
#include "Store/CloudShopServices.h"
#include "Store/LocalStore.h"
#include "Store/ParseSDKManager.h"
#include "Store/ParseStore.h"
#include "StoreModules/StoreScreen.h"
#include "support/ParseTestServer.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

#include <atomic>

namespace {

using Answer = LocalHttpServer::Answer;

QVariantMap envelope(const QString& key, const QVariant& content)
{
    return {{"result", 200}, {"content", QVariantMap{{key, content}}}};
}

class CloudShopRoadTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        server = ParseTestServer::shared();
        ASSERT_TRUE(server);
        HTTPClient::shared().addTrustedCertificate(catalogue.caCertificate());
        qputenv("ORVALIS_STORE_HOST", QString("127.0.0.1:%1").arg(catalogue.port()).toUtf8());
        CloudShopServices::shared() = CloudShopServices();
        CloudShopSetup::installServices();
        for (const char* read : {"/rest/getcategories", "/rest/getproducts", "/rest/getoptions", "/rest/getmodifiersets",
                                 "/rest/getmenus", "/rest/getsets"})
            catalogue.route("GET", read, Answer::json(QVariantMap{{"result", 404}, {"message", "none"}}));
    }
    void TearDown() override
    {
        if (PushStoreController* push = PushStoreController::existingController()) {
            push->window()->hide();
            waitUntil([&] { return !push->isPushing() && !ParseSDKManager::sharedManager().isPushing(); });
        }
        MainWindowTest::TearDown();
        qunsetenv("ORVALIS_STORE_HOST");
        CloudShopServices::shared() = CloudShopServices();
        LocalStore::sharedManager().resetStore();
    }

    QVariantMap cloudOptions() const
    {
        return {{"appId", server->applicationId()}, {"serverURL", server->serverURL().toString()}};
    }
    QList<LocalHttpServer::Request> requestsTo(const QByteArray& path) const
    {
        QList<LocalHttpServer::Request> found;
        for (const auto& request : catalogue.requests())
            if (request.path == path)
                found << request;
        return found;
    }
    static QByteArray partOf(const LocalHttpServer::Request& request, const QString& name)
    {
        for (const auto& part : request.multipartParts())
            if (part.name == name)
                return part.data;
        return {};
    }

    // An empty online store that makes whatever it is sent, and the window
    // project's shop: two categories and three products, each with a picture
    // of its own in the project's shop folder. Gives each record's picture.
    QMap<QString, QByteArray> shopWithPictures()
    {
        OneProject* project = window->oneProject();
        EXPECT_TRUE(CloudShopSetup::configureWithAppOptions(cloudOptions()));
        server->deleteAll("Store");
        catalogue.route("GET", "/rest/getcategories", Answer::json(envelope("categories", QVariantList())));
        catalogue.route("GET", "/rest/getproducts", Answer::json(envelope("products", QVariantList())));
        catalogue.route("POST", "/rest/createopeninghour", Answer::json(QVariantMap{{"result", 201}}));
        catalogue.route("POST", "/rest/createcategory", [](const LocalHttpServer::Request& request) {
            const QString name = QString::fromUtf8(partOf(request, "name"));
            return Answer::json(QVariantMap{{"result", 201}, {"content", QVariantMap{{"createcategory", QVariantMap{{"objectId", "cloud-" + name}}}}}});
        });
        catalogue.route("POST", "/rest/createproduct", [](const LocalHttpServer::Request& request) {
            return Answer::json(QVariantMap{{"result", 201}, {"content", QVariantMap{{"createproduct", "cloud-" + QString::fromUtf8(partOf(request, "name"))}}}});
        });

        LocalStore& shop = LocalStore::sharedManager();
        shop.resetStore();
        shop.setPath(project->projectPath());
        QMap<QString, QByteArray> pictures;
        const auto picture = [&](const QString& record, const QColor& colour) {
            const QString name = record + ".png";
            pictures.insert(record, DownloadFixtures::png(colour, QSize(24, 24)));
            QFile file(QDir(project->storeImagesPath()).filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(pictures.value(record));
            return std::optional<QString>(name);
        };
        QList<StoreCategoryPtr> categories;
        for (const auto& [name, colour] : {std::pair{"Teas", QColor(Qt::red)}, std::pair{"Cakes", QColor(Qt::green)}}) {
            auto category = std::make_shared<StoreCategory>();
            category->setObjectId(QString("local-") + name);
            category->setName(QString(name));
            category->setImageName(picture(name, colour));
            categories << category;
        }
        shop.setNewCategories(categories);
        QList<StoreProductPtr> products;
        for (const auto& [name, category, colour] : {std::tuple{"Assam", "local-Teas", QColor(Qt::blue)},
                                                     std::tuple{"Darjeeling", "local-Teas", QColor(Qt::yellow)},
                                                     std::tuple{"Brownie", "local-Cakes", QColor(Qt::magenta)}}) {
            auto product = std::make_shared<StoreProduct>();
            product->setObjectId(QString("local-") + name);
            product->setName(QString(name));
            product->setCategoryId(QString(category));
            product->setImageName(picture(name, colour));
            products << product;
        }
        shop.setNewItems(products);
        return pictures;
    }

    // Store > Create Cloud Store > Continue; meanwhile does whatever is asked
    // while the push runs, then waits for its end, every record sent. Not
    // with a shop or online store set up wrongly.
    void pushThroughTheSheet(const std::function<void()>& meanwhile = {})
    {
        ASSERT_FALSE(HasFailure());
        PushStoreController* push = PushStoreController::sharedController();
        push->window()->show();
        push->setWarningPush();
        ASSERT_TRUE(waitUntil([&] { return !push->warningActivity()->isVisible(); }, 20000));
        ASSERT_TRUE(push->warningContinueButton()->isVisible()) << push->warningTextLabel()->text().toStdString();
        push->warningContinueButton()->click();
        if (meanwhile)
            meanwhile();
        ASSERT_TRUE(waitUntil([&] { return !push->isPushing(); }, 20000));
        EXPECT_TRUE(ParseSDKManager::sharedManager().failures().isEmpty());
    }

    // The picture the catalogue service was sent with each record, by its name.
    QMap<QString, QByteArray> picturesHeld() const
    {
        QMap<QString, QByteArray> held;
        for (const auto& request : requestsTo("/rest/createcategory") + requestsTo("/rest/createproduct"))
            held.insert(QString::fromUtf8(partOf(request, "name")), partOf(request, "imageFile"));
        return held;
    }

    ParseTestServer* server = nullptr;
    LocalHttpServer catalogue{LocalHttpServer::Scheme::Https};
};

}

TEST_F(CloudShopRoadTest, TheApplicationsSetUpInstallsEveryServiceAndNamesTheOpenProjectsFolder)
{
    const CloudShopServices& services = CloudShopServices::shared();
    EXPECT_EQ(services.missingServices(), QStringList());
    savedProject("Shop");
    OneProject* project = window->oneProject();
    ASSERT_TRUE(project);
    EXPECT_EQ(services.projectImagesPath(), project->imagesPath());
    // The push reads the shop's pictures from its "Store" folder.
    EXPECT_EQ(QDir(services.projectImagesPath()).filePath("Store"), project->storeImagesPath());
}

TEST_F(CloudShopRoadTest, APushOfALocalShopSendsEveryPicture)
{
    savedProject("Shop");
    OneProject* project = window->oneProject();
    const QMap<QString, QByteArray> pictures = shopWithPictures();
    ASSERT_NO_FATAL_FAILURE(pushThroughTheSheet());

    // The catalogue service holds every picture, byte for byte, under its record.
    EXPECT_EQ(picturesHeld(), pictures);
    // The local records still name the project's shop folder.
    for (const StoreProductPtr& product : LocalStore::sharedManager().arrayRecords())
        EXPECT_EQ(product->imagePath(), project->storeImagesPath());
}

// A new project's first save moves it, pictures and all, out of its temporary
// folder, which goes: the records sent after the save read their pictures
// where the project is then.
TEST_F(CloudShopRoadTest, APushSendsEveryPictureOfANewProjectFirstSavedMidway)
{
    newProject();
    ASSERT_TRUE(waitUntil([&] { return started(); }));
    OneProject* project = window->oneProject();
    const QMap<QString, QByteArray> pictures = shopWithPictures();
    const QString before = project->storeImagesPath();

    // The first category's answer waits for the save.
    auto saved = std::make_shared<std::atomic_bool>(false);
    catalogue.route("POST", "/rest/createcategory", [saved](const LocalHttpServer::Request& request) {
        const QString name = QString::fromUtf8(partOf(request, "name"));
        Answer answer = Answer::json(QVariantMap{{"result", 201}, {"content", QVariantMap{{"createcategory", QVariantMap{{"objectId", "cloud-" + name}}}}}});
        answer.heldUntil = [saved] { return saved->load(); };
        return answer;
    });
    ASSERT_NO_FATAL_FAILURE(pushThroughTheSheet([&] {
        const auto release = qScopeGuard([&] { saved->store(true); });
        ASSERT_TRUE(waitUntil([&] { return !requestsTo("/rest/createcategory").isEmpty(); }, 20000));
        script.savePlaces.push_back(dir.filePath("Shop"));
        ASSERT_TRUE(saveAndWait());
        ASSERT_FALSE(QFileInfo::exists(before)) << "the pictures moved with the project";
    }));

    EXPECT_EQ(picturesHeld(), pictures);
    for (const StoreProductPtr& product : LocalStore::sharedManager().arrayRecords())
        EXPECT_EQ(product->imagePath(), project->storeImagesPath());
}

TEST_F(CloudShopRoadTest, AProjectWithACloudShopFetchesEveryProductPictureIntoTheCache)
{
    // A published project whose app has a cloud shop.
    newProject();
    window->oneProject()->setServerAppID(42);
    const QString place = dir.filePath("Cloud");
    script.savePlaces.push_back(place);
    saveAndWait();
    const QList<std::pair<QString, QColor>> items = {
        {"Assam", QColor(200, 30, 30)}, {"Darjeeling", QColor(30, 160, 60)}, {"Brownie", QColor(40, 70, 200)}};
    QVariantList cloudProducts;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString name = items[i].first;
        cloudProducts << QVariantMap{{"objectId", "cloud-" + name}, {"name", name},    {"active", 1},
                                     {"index", i},               {"price1", 450}, {"imageName", name + ".png"},
                                     {"imageUrl", catalogue.url("/pictures/" + name + ".png").toString()}};
        catalogue.route("GET", ("/pictures/" + name + ".png").toUtf8(),
                        Answer::text(DownloadFixtures::png(items[i].second, QSize(160, 160)), 200, "image/png"));
    }
    catalogue.route("GET", "/rest/getproducts", Answer::json(envelope("products", cloudProducts)));
    catalogue.route("GET", "/rest/getcategories", Answer::json(envelope("categories", QVariantList())));
    answerAppInfo({{"options", optionsText(cloudOptions())}});
    GlobalCatalogManager::sharedManager().setCatalogReads({}); // the application's own catalogue client

    // An empty cache.
    const QString cache = ParseStore::sharedManager().cacheImagesPath();
    QDir(cache).removeRecursively();

    ASSERT_TRUE(openAndStart(place));
    ASSERT_TRUE(window->oneProject()->parseConnected()) << script.record.alerts.size();
    for (const auto& [name, colour] : items)
        ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(QDir(cache).filePath(name + ".png")); }, 20000))
            << name.toStdString();
    EXPECT_TRUE(script.record.alerts.isEmpty());

    // The shop screens of the preview find every product's picture in the
    // cache, none being in the project.
    for (const auto& [name, colour] : items) {
        ASSERT_FALSE(QFileInfo::exists(QDir(window->oneProject()->storeImagesPath()).filePath(name + ".png")));
        const Image picture = StoreScreen::shopPicture(name + ".png", QSizeF(160, 160));
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        EXPECT_EQ(picture.pixels().pixelColor(80, 80), colour) << name.toStdString();
    }
}
