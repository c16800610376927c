/*
 * Tests how ParseSDKManager pushes the local shop to the cloud, with the cloud calls replaced by
 * fakes set in the ServicesTest fixture's services. Each fake records its call in calls and
 * answers on a later main-thread turn through MainThread::post, failing for names listed in
 * refused. Tests therefore wait with waitUntil or settle before checking results. Recorder
 * collects the delegate's start, fail and finish events. The shared LocalStore is reset before and
 * after each test, and fillShop seeds it with categories and products that a push sends and then
 * refiles under cloud ids.
 */
#include "Store/ParseSDKManager.h"

#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "Store/LocalStore.h"

#include "CloudTestSupport.h"

#include <QRandomGenerator>

namespace {

// Turns each delegate callback into a text line, with "(none)" for a missing name. It also counts
// finishes so tests can wait on them.
struct Recorder : ParseSDKManagerDelegate {
    QStringList events;
    int finished = 0;
    void startPushing(const std::optional<QString>& name) override { events << "start " + name.value_or("(none)"); }
    void pushDidFail(const std::optional<QString>& name, const Error& error) override
    {
        events << "fail " + name.value_or("(none)") + " " + QString::number(error.code);
    }
    void pushDidFinish(ParseSDKManager*) override
    {
        ++finished;
        events << "finish";
    }
};

class PushTest : public ServicesTest {
protected:
    void SetUp() override
    {
        LocalStore::sharedManager().resetStore();
        // The manager comes from sharedManager(), so its delegate is set again here to this test's
        // Recorder.
        manager.setDelegate(recorder);
        services.appId = [] { return QString("app-1"); };
        services.versionAPI = [] { return QString("100"); };
        services.projectImagesPath = [] { return QString("/projects/Tea.bundle/Images"); };
        // Fake category create: it records name, app id and version, then answers with "cloud-"
        // plus the name, or with a 500 error when the name is refused.
        services.createCategory = [this](const StoreCategoryPtr& category, const QString& appId, const QString& version,
                                         CloudShopServices::IdCompletion done) {
            calls << "category " + category->name().value_or("") + " " + appId + " " + version;
            const QString name = category->name().value_or("");
            // Answering through a post rather than calling done at once keeps the create
            // asynchronous. That is why a test sees a single call right after firstPush.
            MainThread::post([done, name, this] {
                if (refused.contains(name))
                    done(std::nullopt, Error{"StoreProductsAPI", 500, "refused"});
                else
                    done("cloud-" + name, std::nullopt);
            });
        };
        // Fake product create: it records the category id the product carries when sent, which
        // shows whether that id is already a cloud id. A refused name gets a 400 error.
        services.createProduct = [this](const StoreProductPtr& product, const QString&, const QString&,
                                        CloudShopServices::ValueCompletion done) {
            calls << "product " + product->name().value_or("") + " in " + product->categoryId().value_or("(none)");
            const QString name = product->name().value_or("");
            MainThread::post([done, name, this] {
                if (refused.contains(name))
                    done(QVariant(), Error{"StoreProductsAPI", 400, "refused"});
                else
                    done("cloud-" + name, std::nullopt);
            });
        };
    }
    void TearDown() override
    {
        LocalStore::sharedManager().resetStore();
        ServicesTest::TearDown();
    }

    // Categories get ids Category-i and names Cati. Product i gets Record-i and Prodi, plus
    // category i mod count when there are categories. With 2 categories, Prod0 and Prod2 fall in
    // Cat0 and Prod1 in Cat1.
    void fillShop(int categories, int products)
    {
        QList<StoreCategoryPtr> categoryList;
        for (int i = 0; i < categories; ++i) {
            auto category = std::make_shared<StoreCategory>();
            category->setObjectId(QString("Category-%1").arg(i));
            category->setName(QString("Cat%1").arg(i));
            categoryList << category;
        }
        QList<StoreProductPtr> productList;
        for (int i = 0; i < products; ++i) {
            auto product = std::make_shared<StoreProduct>();
            product->setObjectId(QString("Record-%1").arg(i));
            product->setName(QString("Prod%1").arg(i));
            if (categories > 0)
                product->setCategoryId(QString("Category-%1").arg(i % categories));
            productList << product;
        }
        LocalStore::sharedManager().setNewCategories(categoryList);
        LocalStore::sharedManager().setNewItems(productList);
    }

    ParseSDKManager& manager = ParseSDKManager::sharedManager();
    // Kept in a shared_ptr so a test can reset it and check a push whose delegate is gone.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    QStringList calls;
    QStringList refused;
};

}

TEST_F(PushTest, PushesCategoriesThenProductsWithTheirCloudCategory)
{
    fillShop(2, 3);
    LocalStore::sharedManager().recordWithUUID("Record-1")->setImageName(QString("scone.jpg"));
    manager.firstPush();
    // Right after firstPush only the first category create has been made. The others follow one at
    // a time as answers arrive.
    EXPECT_EQ(calls.size(), 1); // one call at a time
    ASSERT_TRUE(waitUntil([&] { return recorder->finished > 0; }));
    ASSERT_TRUE(settle());

    EXPECT_EQ(recorder->events, QStringList({"start Cat0", "start Cat1", "start Prod0", "start Prod1", "start Prod2", "finish"}));
    // Categories are created first, so each product is sent with its category's cloud id; Prod2
    // follows i mod 2 back to cloud-Cat0.
    EXPECT_EQ(calls, QStringList({"category Cat0 app-1 100", "category Cat1 app-1 100", "product Prod0 in cloud-Cat0",
                                  "product Prod1 in cloud-Cat1", "product Prod2 in cloud-Cat0"}));
    EXPECT_TRUE(manager.failures().isEmpty());

    // The local shop is filed under the cloud ids.
    const LocalStore& shop = LocalStore::sharedManager();
    EXPECT_EQ(shop.allCategories().keys(), QStringList({"cloud-Cat0", "cloud-Cat1"}));
    EXPECT_EQ(shop.allRecords().keys(), QStringList({"cloud-Prod0", "cloud-Prod1", "cloud-Prod2"}));
    // Only the product given an image name gets the project's images path with "/Store" appended.
    // The other keeps no path.
    EXPECT_EQ(shop.recordWithUUID("cloud-Prod1")->imagePath(), "/projects/Tea.bundle/Images/Store");
    EXPECT_EQ(shop.recordWithUUID("cloud-Prod0")->imagePath(), std::nullopt);
}

TEST_F(PushTest, AFailedCreateIsReportedAndThePushGoesOn)
{
    fillShop(2, 3); // Prod0 and Prod2 in Cat0, Prod1 in Cat1
    refused = {"Cat0", "Prod1"};
    LogCapture log;
    manager.firstPush();
    ASSERT_TRUE(waitUntil([&] { return recorder->finished > 0; }));

    // The products of the refused category are held back, never sent under
    // an id the cloud does not know.
    EXPECT_EQ(recorder->events, QStringList({"start Cat0", "fail Cat0 500", "start Cat1", "start Prod0", "fail Prod0 0",
                                             "start Prod1", "fail Prod1 400", "start Prod2", "fail Prod2 0", "finish"}));
    // Four failures, in event order: Cat0, Prod0, Prod1, Prod2. Index 2 is Prod1's 400 refusal.
    // Prod0 and Prod2 failed with code 0 without any create call.
    ASSERT_EQ(manager.failures().size(), 4);
    EXPECT_EQ(manager.failures()[0].name, "Cat0");
    EXPECT_EQ(manager.failures()[2].error.code, 400);
    EXPECT_TRUE(log.contains("Error in push category : Cat0"));
    EXPECT_TRUE(log.contains("Error in push item : Prod1"));
    EXPECT_EQ(calls, QStringList({"category Cat0 app-1 100", "category Cat1 app-1 100", "product Prod1 in cloud-Cat1"}));
    // One category stays unsent (Cat0), and all three products do. Prod1 was refused itself; the
    // other two were held back with their category.
    EXPECT_EQ(manager.unsentCategories().size(), 1);
    EXPECT_EQ(manager.unsentItems().size(), 3);
    // A refused category keeps its local id, and so do its products.
    EXPECT_TRUE(LocalStore::sharedManager().allCategories().contains("Category-0"));
    EXPECT_TRUE(LocalStore::sharedManager().allRecords().contains("Record-2"));
    EXPECT_EQ(LocalStore::sharedManager().recordWithUUID("Record-2")->categoryId(), "Category-0");

    // Pushing the rest sends each record that did not arrive, once, and its
    // products find the category's new cloud id.
    refused.clear();
    calls.clear();
    recorder->events.clear();
    // pushRest starts a push of what is left and returns true. With nothing left it returns false,
    // as checked below.
    ASSERT_TRUE(manager.pushRest());
    ASSERT_TRUE(waitUntil([&] { return recorder->finished > 1; }));
    // Cat1 is not sent again, and Prod1 is sent with the cloud-Cat1 id the first push obtained.
    EXPECT_EQ(calls, QStringList({"category Cat0 app-1 100", "product Prod0 in cloud-Cat0", "product Prod1 in cloud-Cat1",
                                  "product Prod2 in cloud-Cat0"}));
    EXPECT_TRUE(manager.failures().isEmpty());
    EXPECT_TRUE(manager.unsentCategories().isEmpty() && manager.unsentItems().isEmpty());
    EXPECT_FALSE(manager.pushRest()) << "nothing is left to send";
    EXPECT_EQ(LocalStore::sharedManager().allCategories().keys(), QStringList({"cloud-Cat0", "cloud-Cat1"}));
    EXPECT_EQ(LocalStore::sharedManager().allRecords().keys(), QStringList({"cloud-Prod0", "cloud-Prod1", "cloud-Prod2"}));
}

TEST_F(PushTest, EmptyShopsAndOneSidedShops)
{
    // With an empty shop the finish event comes before firstPush returns, and no call is made.
    manager.firstPush();
    EXPECT_EQ(recorder->events, QStringList({"finish"})); // before firstPush returns
    EXPECT_TRUE(calls.isEmpty());

    recorder->events.clear();
    fillShop(0, 2);
    manager.firstPush();
    // With no categories the push begins with the first product, whose start event arrives before
    // firstPush returns.
    EXPECT_EQ(recorder->events, QStringList({"start Prod0"})); // the first product at once
    ASSERT_TRUE(waitUntil([&] { return recorder->events.contains("finish"); }));

    recorder->events.clear();
    LocalStore::sharedManager().resetStore();
    fillShop(2, 0);
    manager.firstPush();
    ASSERT_TRUE(waitUntil([&] { return recorder->events.contains("finish"); }));
    EXPECT_EQ(recorder->events, QStringList({"start Cat0", "start Cat1", "finish"}));

    // A gone delegate is told nothing and the push still runs.
    recorder.reset();
    calls.clear();
    manager.firstPush();
    // Even with the delegate released, the two categories are created again.
    EXPECT_TRUE(waitUntil([&] { return calls.size() == 2; }));
}

// A product whose create went unanswered, its name or category changed in
// the shop since: the online record its create made is found under the name
// and category that create carried, taken as the shop's product, and left to
// be completed with the change (a product with nothing else to complete too).
TEST_F(PushTest, ALostCreateIsFoundUnderWhatItCarriedAndCompletedWithTheChangeSince)
{
    // Each row is a change made to the shop's product after its create went out, with whether the
    // found product should then be incomplete.
    const struct {
        const char* change;
        std::function<void(StoreProduct&)> edit;
        bool incomplete;
    } rows[] = {
        {"none", {}, false},
        {"renamed", [](StoreProduct& product) { product.setName(QString("Prod0 renamed")); }, true},
        {"moved to another category", [](StoreProduct& product) { product.setCategoryId(QString("cloud-Cat1")); }, true},
    };
    LocalStore& shop = LocalStore::sharedManager();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.change);
        shop.resetStore();
        fillShop(0, 1);
        const StoreProductPtr product = shop.recordWithUUID("Record-0");
        product->setCategoryId(QString("cloud-Cat0"));
        // Record-0 is marked as left by a push, and its create is noted as carrying its name and
        // cloud-Cat0, with noteSending returning false. setUncertainIds then marks that create's
        // answer as lost.
        shop.setLeftByPush({"Record-0"}, {});
        ASSERT_FALSE(shop.noteSending("Record-0", {product->name(), product->categoryId()}));
        shop.setUncertainIds({"Record-0"});
        // The edit comes after noteSending, so the create still carries Prod0 in cloud-Cat0 while
        // the shop's product may now differ.
        if (row.edit)
            row.edit(*product);

        auto listed = std::make_shared<StoreProduct>();
        listed->setObjectId(QString("online-Prod0"));
        listed->setName(QString("Prod0"));
        listed->setCategoryId(QString("cloud-Cat0"));
        // The listing holds an online product matching what the create carried. takeUncertain
        // files the shop's own product under the online id and clears Record-0's unsent, uncertain
        // and sent-as state.
        ParseSDKManager::takeUncertain({}, {listed});
        EXPECT_EQ(shop.recordWithUUID("online-Prod0"), product);
        EXPECT_TRUE(shop.unsentIds().isEmpty());
        EXPECT_TRUE(shop.uncertainIds().isEmpty());
        EXPECT_FALSE(shop.sentAs("Record-0"));
        // Only a renamed or moved product is left incomplete, to be updated later with its change.
        EXPECT_EQ(shop.incompleteIds().contains("online-Prod0"), row.incomplete);
    }
}

// A product found online after a lost answer, moved since into a category the
// online store refused: its completion would point the online product at an
// id the online store does not know, and count it complete. It waits, still
// incomplete, until a later push has sent the category.
TEST_F(PushTest, AFoundProductMovedIntoAnUnsentCategoryIsCompletedOnlyOnceTheCategoryIsSent)
{
    LocalStore& shop = LocalStore::sharedManager();
    fillShop(2, 1);
    const StoreProductPtr product = shop.recordWithUUID("Record-0");
    product->setCategoryId(QString("cloud-Cat0"));
    // Record-0 and Category-1 are left unsent, and the product's create is noted with cloud-Cat0
    // and marked as lost. The product is then moved to the local, still unsent Category-1.
    shop.setLeftByPush({"Record-0", "Category-1"}, {});
    ASSERT_FALSE(shop.noteSending("Record-0", {product->name(), product->categoryId()}));
    shop.setUncertainIds({"Record-0"});
    product->setCategoryId(QString("Category-1"));
    // The fake listing returns the online product under its original name and category, so the
    // push can find the lost create.
    services.getProducts = [](const QString&, const QString&, CloudShopServices::ListCompletion<StoreProductPtr> done) {
        auto listed = std::make_shared<StoreProduct>();
        listed->setObjectId(QString("online-Prod0"));
        listed->setName(QString("Prod0"));
        listed->setCategoryId(QString("cloud-Cat0"));
        MainThread::post([done, listed] { done(QList<StoreProductPtr>{listed}, std::nullopt); });
    };
    services.updateProduct = [this](const StoreProductPtr& updated, CloudShopServices::StatusCompletion done) {
        calls << "update " + updated->name().value_or("") + " in " + updated->categoryId().value_or("(none)");
        MainThread::post([done] { done(std::nullopt); });
    };

    // With Cat1 refused, the first pushRest only tries that category. The found product is filed
    // under its online id but not updated, so it stays incomplete.
    refused = {"Cat1"};
    ASSERT_TRUE(manager.pushRest());
    ASSERT_TRUE(waitUntil([&] { return recorder->finished == 1; }));
    EXPECT_EQ(calls.join(" | ").toStdString(), "category Cat1 app-1 100");
    EXPECT_EQ(shop.recordWithUUID("online-Prod0"), product);
    EXPECT_EQ(shop.incompleteIds(), QSet<QString>({"online-Prod0"}));
    EXPECT_EQ(shop.unsentIds(), QSet<QString>({"Category-1"}));

    refused.clear();
    calls.clear();
    ASSERT_TRUE(manager.pushRest());
    ASSERT_TRUE(waitUntil([&] { return recorder->finished == 2; }));
    // Once Cat1 has a cloud id, the product update carries it, and the product counts as complete.
    EXPECT_EQ(calls.join(" | ").toStdString(), "category Cat1 app-1 100 | update Prod0 in cloud-Cat1");
    EXPECT_TRUE(shop.incompleteIds().isEmpty());
    EXPECT_TRUE(shop.unsentIds().isEmpty());
}

TEST_F(PushTest, WithoutThePicturesFolderAShopWithPicturesIsNotSentAndSaysWhy)
{
    // Sending it would lose every picture and end as a success.
    const struct {
        // installed says whether projectImagesPath is set at all; folder is what it returns;
        // pictures says whether the product gets an image name.
        const char* what;
        bool installed;
        QString folder;
        bool pictures;
        std::optional<int> refusal; // ParseSDKManager's code; -1 for the missing service
    } rows[] = {
        {"no folder service", false, {}, true, -1},
        {"no open project", true, {}, true, ParseSDKManager::NoProjectCode},
        {"no pictures to send", false, {}, false, std::nullopt},
        {"the project's folder", true, "/projects/Tea.bundle/Images", true, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        LocalStore::sharedManager().resetStore();
        fillShop(1, 1);
        const StoreProductPtr product = LocalStore::sharedManager().recordWithUUID("Record-0");
        product->setImagePath(QString("/kept"));
        if (row.pictures)
            product->setImageName(QString("scone.jpg"));
        // An empty std::function stands for a missing service. An installed one returns the row's
        // folder, where an empty folder gives NoProjectCode.
        services.projectImagesPath = row.installed ? std::function<QString()>([folder = row.folder] { return folder; })
                                                   : std::function<QString()>();
        calls.clear();
        recorder->events.clear();
        // firstPush returns an error only when it refuses to start; no value means the push has
        // begun.
        const std::optional<Error> refused = manager.firstPush();
        // A refusal must come before any call or event and leave the image path and the pushing
        // state as they were.
        if (row.refusal) {
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->code, *row.refusal);
            if (*row.refusal == -1)
                EXPECT_EQ(refused->description, CloudShopServices::missingService("projectImagesPath").description);
            EXPECT_FALSE(refused->description.isEmpty());
            ASSERT_TRUE(settle());
            EXPECT_TRUE(calls.isEmpty());
            EXPECT_TRUE(recorder->events.isEmpty());
            EXPECT_EQ(product->imagePath(), "/kept");
            EXPECT_FALSE(manager.isPushing());
        } else {
            EXPECT_FALSE(refused);
            ASSERT_TRUE(waitUntil([&] { return recorder->events.contains("finish"); }));
            EXPECT_EQ(calls.size(), 2);
            // Without pictures the path stays "/kept"; with them it becomes the project's folder
            // plus "/Store".
            EXPECT_EQ(product->imagePath(), row.pictures ? "/projects/Tea.bundle/Images/Store" : "/kept");
        }
    }

    // A second push while one runs is refused as busy.
    fillShop(1, 1);
    // The first call starts a push. The second, made before any posted answer has run, is refused
    // with BusyCode.
    EXPECT_FALSE(manager.firstPush());
    const std::optional<Error> busy = manager.firstPush();
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->code, ParseSDKManager::BusyCode);
    ASSERT_TRUE(waitUntil([&] { return !manager.isPushing(); }));
}

TEST(ParseSDKManagerImages, JpegDataStaysUnderTheCapOrGivesNothing)
{
    // A flat picture: small at full size.
    QImage flat(400, 300, QImage::Format_RGB32);
    flat.fill(Qt::darkCyan);
    // A flat colour compresses well, so the data decodes at the picture's own 400 × 300 size.
    const auto small = ParseSDKManager::dataFromImage(flat);
    ASSERT_TRUE(small);
    EXPECT_EQ(QImage::fromData(*small).size(), flat.size());

    // Noise compresses badly: it is scaled down until it fits.
    auto noise = [](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        // The fixed seed makes the noise, and so the encoded sizes, the same on every run. The OR
        // sets the alpha byte so each pixel is opaque.
        QRandomGenerator random(7);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = random.generate() | 0xff000000;
        }
        return image;
    };
    const QImage medium = noise(400, 400);
    const auto scaled = ParseSDKManager::dataFromImage(medium);
    ASSERT_TRUE(scaled);
    EXPECT_LE(scaled->size(), ParseSDKManager::MaximumImageBytes);
    const QSize size = QImage::fromData(*scaled).size();
    EXPECT_LT(size.width(), 400);
    // The first scale that fits: one step larger would not.
    const float scale = float(size.width()) / 400.f;
    const QSize larger(int(400 * (scale + 0.05f)), int(400 * (scale + 0.05f)));
    QByteArray largerData;
    QBuffer buffer(&largerData);
    buffer.open(QIODevice::WriteOnly);
    medium.scaled(larger, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(&buffer, "JPG", 80);
    EXPECT_GT(largerData.size(), ParseSDKManager::MaximumImageBytes);

    // A cap that even a twentieth of the picture does not meet: the loop
    // ends at the smallest scale, with nothing (no empty or negative picture).
    EXPECT_FALSE(ParseSDKManager::dataFromImage(medium, 100));
    EXPECT_FALSE(ParseSDKManager::dataFromImage(QImage()));
}
