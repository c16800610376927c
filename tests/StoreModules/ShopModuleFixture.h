#pragma once

#include "Modules/ModuleFixture.h"

#include "Extensions/DownloadFixtures.h"
#include "Store/LocalStore.h"
#include "Store/ParseStore.h"
#include "support/WriteFile.h"

#include <QDir>
#include <QTemporaryDir>

// An open project with a bundle of its own and an empty local shop, filled
// by the test: categories and products, with pictures in the project's shop
// folder or in the cloud shop's picture cache.
class ShopModuleFixture : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        ASSERT_FALSE(project.createProjetBundle(bundles.filePath("Shop")).has_value());
        LocalStore::sharedManager().resetStore();
        LocalStore::sharedManager().setPath(project.projectPath());
    }
    void TearDown() override
    {
        LocalStore::sharedManager().resetStore();
        ModuleFixture::TearDown();
    }

    StoreCategoryPtr addCategory(const QString& name, qint32 index, const std::optional<QString>& picture = {})
    {
        LocalStore& shop = LocalStore::sharedManager();
        const QList<StoreCategoryPtr> before = shop.arrayCategories();
        shop.addCategory(name);
        for (const StoreCategoryPtr& category : shop.arrayCategories()) {
            if (before.contains(category))
                continue;
            category->setIndex(index);
            category->setImageName(picture);
            return category;
        }
        return nullptr;
    }
    StoreProductPtr addProduct(const QString& id, const QString& name, qint32 price,
                               const std::optional<QString>& picture = {})
    {
        auto product = std::make_shared<StoreProduct>();
        product->setObjectId(id);
        product->setName(name);
        product->setUnitPrice(price);
        product->setImageName(picture);
        LocalStore::sharedManager().addRecord(product);
        return product;
    }
    // A picture of one colour in the project's shop folder or in the cloud shop's cache.
    void shopPicture(const QString& name, const QColor& color) const
    {
        writeFile(QDir(project.storeImagesPath()).filePath(name), DownloadFixtures::png(color, QSize(40, 40)));
    }
    void cloudPicture(const QString& name, const QColor& color) const
    {
        writeFile(QDir(ParseStore::sharedManager().cacheImagesPath()).filePath(name),
                  DownloadFixtures::png(color, QSize(40, 40)));
    }

    QTemporaryDir bundles;
};
