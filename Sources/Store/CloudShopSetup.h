#pragma once

#include <QVariantMap>

// Points the cloud shop's clients at the app of the project being opened. The
// project document calls configureWithAppOptions with the "options" of the
// app's record on the maker's service before it loads anything of the cloud
// shop; the application calls installServices once at start-up.
class CloudShopSetup {
public:
    CloudShopSetup() = delete;

    // The interface version of the store server that the clients speak.
    static constexpr const char* APIVersion = "100";

    // With both an "appId" and an https "serverURL" in the options, points the
    // Parse client at that backend and gives the app id and the interface
    // version to the store settings client, to GlobalStore, to the catalog
    // loader and to the catalog cache, dropping what they held of another app,
    // and answers true. Otherwise forgets every cloud id, the loaded catalog,
    // the cache and the shop settings, so that nothing of an earlier project's
    // cloud shop stays in reach, and answers false: the project starts offline.
    static bool configureWithAppOptions(const QVariantMap& options);

    // Gives the cloud shop (CloudShopServices) every service: the cloud ids of
    // the store settings client, its update of a shop, the catalogue client's
    // calls (its reads turned into entities), the catalog loader's lists, the
    // picture download queue and the images folder of the open project.
    static void installServices();
};
