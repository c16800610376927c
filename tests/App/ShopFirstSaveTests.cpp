#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayDeviceView.h"
#include "Design/AppDesignController.h"
#include "MainWindowTestSupport.h"
#include "Platform/Image.h"
#include "Store/LocalStore.h"
#include "StoreModules/ModuleStore.h"
#include "support/ApplicationResources.h"
#include "support/Snapshot.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

// The application's shop template, with the pages and cells the phone draws
// it with, in the test's resources.
QString copyShopTemplate(const QString& resources)
{
    copyApplicationResources(resources);
    const QString from = ORVALIS_SOURCE_RESOURCES "/Templates/DoZuriRadariz.bundle";
    const QString to = resources + "/Templates/DoZuriRadariz.bundle";
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copy = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(copy).path());
        QFile::copy(file, copy);
    }
    return to;
}

class ShopFirstSaveTest : public MainWindowTest {};

} // namespace

// File > New > Shop, then the first save, which moves the new project from
// its temporary place into its bundle: the Products page, first shown after
// it, draws each product's picture as the project opened again does.
TEST_F(ShopFirstSaveTest, TheProductsPageAfterAFirstSaveDrawsItsPictures)
{
    window->createNewProjectWithTemplate({{"BundlePath", copyShopTemplate(resources)}});
    ASSERT_TRUE(waitUntil([&] { return started(); }));
    // The page chosen as the Shop module's inspector chooses it.
    const auto productsPage = [&] {
        std::shared_ptr<ModuleStore> shop;
        for (const OneModulePtr& module : *manager()->modules())
            if (auto found = std::dynamic_pointer_cast<ModuleStore>(module))
                shop = found;
        EXPECT_TRUE(shop);
        AppDesignController* design = window->appDesignController();
        design->setSelectedModuleUUID(shop ? shop->UUID() : QString());
        design->setSelectedPage(1);
        design->refreshDisplayNewPage();
        design->refreshDisplay();
        return Image::fromWidget(design->displayController()->displayDeviceView()).pixels();
    };
    const QString before = window->oneProject()->storeImagesPath();
    const QString place = dir.filePath("Shop");
    script.savePlaces.push_back(place);
    ASSERT_TRUE(saveAndWait());
    ASSERT_FALSE(QFileInfo::exists(before)) << "the pictures moved with the project";
    const QImage saved = productsPage();
    saveSnapshot(saved, "shop-products-after-first-save.png");

    ASSERT_TRUE(openAndStart(place));
    const QImage opened = productsPage();
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(saved, opened);
}

// A push runs while the new project is first saved, into a free place or
// over a project there (written beside it, then swapped in): the push's
// notes follow the shop into the saved bundle, and a stop after the save
// loses none of them.
TEST_F(ShopFirstSaveTest, APushsNotesFollowTheShopIntoItsFirstSave)
{
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "over a project there" : "into a free place");
        newProject();
        ASSERT_TRUE(waitUntil([&] { return started(); }));
        LocalStore& shop = LocalStore::sharedManager();
        const auto ended = qScopeGuard([&] { shop.endPush(); });
        auto category = std::make_shared<StoreCategory>();
        category->setObjectId("local-A");
        shop.setNewCategories({category});
        QList<StoreProductPtr> products;
        for (const QString& id : {"p1", "p2"}) {
            products << std::make_shared<StoreProduct>();
            products.last()->setObjectId(id);
            products.last()->setCategoryId("local-A");
        }
        shop.setNewItems(products);
        ASSERT_FALSE(shop.startPush({"local-A", "p1", "p2"}, {}));
        ASSERT_FALSE(shop.notePushed("p1", "cloud-p1", true));
        products[0]->setObjectId("cloud-p1");

        const QString place = dir.filePath(replacing ? "Replaced" : "Free");
        if (replacing) {
            writePlist({{"AppName", "Old"}}, place + ".bundle/Contents/Resources/Settings");
            script.replaceAnswers = {true};
        }
        script.savePlaces = {place};
        ASSERT_TRUE(saveAndWait());
        ASSERT_FALSE(shop.notePushed("p2", "cloud-p2", false));
        products[1]->setObjectId("cloud-p2");

        // Stopped here: the saved project's shop as its next open reads it.
        const QString folder = place + ".bundle/Contents/Resources";
        LocalStore reopened;
        reopened.setPath(folder);
        ASSERT_FALSE(reopened.loadStoreWithPath(folder));
        EXPECT_EQ(reopened.allRecords().keys().join(' ').toStdString(), "cloud-p1 cloud-p2");
        EXPECT_EQ(QStringList(reopened.unsentIds().cbegin(), reopened.unsentIds().cend()).join(' ').toStdString(), "local-A");
        EXPECT_EQ(QStringList(reopened.incompleteIds().cbegin(), reopened.incompleteIds().cend()).join(' ').toStdString(), "cloud-p1");
    }
}
