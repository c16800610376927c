#pragma once

#include "Store/StoreGlobalSettings.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// The process-wide holder of the shop settings, the shops and the cloud ids
// that the settings requests send. Everything starts absent.
class GlobalStore {
public:
    // The one holder, made on first use (main thread only).
    static GlobalStore& sharedStore();

    const StoreGlobalSettingsPtr& globalSettings() const { return m_globalSettings; }
    void setGlobalSettings(StoreGlobalSettingsPtr value) { m_globalSettings = std::move(value); }
    const std::optional<QList<StoreStorePtr>>& stores() const { return m_stores; }
    void setStores(std::optional<QList<StoreStorePtr>> value) { m_stores = std::move(value); }
    const std::optional<QString>& parseAppId() const { return m_parseAppId; }
    void setParseAppId(std::optional<QString> value) { m_parseAppId = std::move(value); }
    const std::optional<QString>& versionAPI() const { return m_versionAPI; }
    void setVersionAPI(std::optional<QString> value) { m_versionAPI = std::move(value); }

private:
    StoreGlobalSettingsPtr m_globalSettings;
    std::optional<QList<StoreStorePtr>> m_stores;
    std::optional<QString> m_parseAppId;
    std::optional<QString> m_versionAPI;
};
