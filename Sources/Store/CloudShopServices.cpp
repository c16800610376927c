/*
 * Keeps a single set of store-service callbacks and reports which of them are not installed.
 * missingServices names each empty slot, and missingService wraps one name in an error.
 */
#include "Store/CloudShopServices.h"

#include "Platform/Localized.h"

#include <iterator>

CloudShopServices& CloudShopServices::shared()
{
    // A function-local static, built on first use and shared by every caller afterwards.
    static CloudShopServices services;
    return services;
}

Error CloudShopServices::missingService(const QString& name)
{
    // Always domain "CloudShop" and code -1; only the name inside the localized text differs.
    return Error{"CloudShop", -1, Localized("CloudShopServiceMissing").arg(name)};
}

QStringList CloudShopServices::missingServices() const
{
    const std::pair<const char*, bool> installed[] = {
        {"appId", bool(appId)},
        {"versionAPI", bool(versionAPI)},
        {"getCategories", bool(getCategories)},
        {"getProducts", bool(getProducts)},
        {"createCategory", bool(createCategory)},
        {"updateCategory", bool(updateCategory)},
        {"createProduct", bool(createProduct)},
        {"updateProduct", bool(updateProduct)},
        {"createOpeningHours", bool(createOpeningHours)},
        {"getOpeningHours", bool(getOpeningHours)},
        {"updateStore", bool(updateStore)},
        {"loadedCategories", bool(loadedCategories)},
        {"loadedProducts", bool(loadedProducts)},
        {"loadedMenus", bool(loadedMenus)},
        {"addImageToDownload", bool(addImageToDownload)},
        {"projectImagesPath", bool(projectImagesPath)},
    };
    // A service added to the struct must be named here too.
    static_assert(sizeof(CloudShopServices) == std::size(installed) * sizeof(std::function<void()>));
    QStringList missing;
    // The names come out in table order, one for each empty callback; an empty list means every
    // service is set.
    for (const auto& [name, present] : installed)
        if (!present)
            missing << QString::fromLatin1(name);
    return missing;
}
