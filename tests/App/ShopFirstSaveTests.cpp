#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayDeviceView.h"
#include "Design/AppDesignController.h"
#include "MainWindowTestSupport.h"
#include "Platform/Image.h"
#include "StoreModules/ModuleStore.h"
#include "support/ApplicationResources.h"
#include "support/Snapshot.h"

#include <QDirIterator>
#include <QFileInfo>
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
