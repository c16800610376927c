#include "Store/CloudShopServices.h"

#include "Platform/Localized.h"

CloudShopServices& CloudShopServices::shared()
{
    static CloudShopServices services;
    return services;
}

Error CloudShopServices::missingService(const QString& name)
{
    return Error{"CloudShop", -1, Localized("CloudShopServiceMissing").arg(name)};
}
