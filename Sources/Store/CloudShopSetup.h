#pragma once

#include <QVariantMap>

// Points the cloud shop's clients at the app of the project being opened. The
// project document calls it with the "options" of the app's record on the
// maker's service before it loads anything of the cloud shop.
class CloudShopSetup {
public:
    CloudShopSetup() = delete;

    // The interface version of the store server that the clients speak.
    static constexpr const char* APIVersion = "100";

    // With both an "appId" and a "serverURL" in the options, gives the app id
    // and the interface version to the store settings client, to GlobalStore and
    // to the catalog loader (dropping the loader's lists when the app changed)
    // and answers true. Otherwise forgets every cloud id, the loaded catalog and
    // the shop settings, so that nothing of an earlier project's cloud shop stays
    // in reach, and answers false.
    static bool configureWithAppOptions(const QVariantMap& options);
};
