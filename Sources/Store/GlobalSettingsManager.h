#pragma once

#include "Platform/Error.h"
#include "Store/StoreGlobalSettings.h"

#include <QVariantMap>
#include <functional>
#include <optional>

// Reads and saves the app's shop-wide settings, with its shops, on the store
// server's settings service, for the app id and interface version that
// GlobalStore holds at the time of each call. Keeps nothing between calls.
// Completions run exactly once, on the main thread.
class GlobalSettingsManager {
public:
    using SettingsCompletion =
        std::function<void(const StoreGlobalSettingsPtr& settings, const std::optional<Error>& error)>;
    using Completion = std::function<void(const std::optional<Error>& error)>;

    static GlobalSettingsManager& sharedManager();

    // A new copy of the currency table by ISO 4217 letter code.
    static QVariantMap currencies_ISO_4217();

    // The settings with the app's shops, in the server's order; inactive shops
    // only when includeInactive is set. Settings that the answer lacks read as
    // empty ones.
    void getStoreSettings(bool includeInactive, SettingsCompletion completion);
    // The settings alone (no shop list).
    void getGlobalSettingsWithCompletionBlock(SettingsCompletion completion);
    // Updates the record the settings name, or creates one and records its new
    // id in the settings, so that saving them again updates that record.
    void saveGlobalSettings(const StoreGlobalSettingsPtr& settings, Completion completion);

private:
    GlobalSettingsManager() = default;
};
