#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// A shop's account at the Stuart courier service.
// Entities are held through StoreStuartSettingsPtr: the shop, its editors and its
// previews share one object and edit it in place.
class StoreStuartSettings {
public:
    // Fills a new account from one decoded JSON object. A missing key or a JSON
    // null leaves its field at the default; "active" is on when non-zero.
    static std::shared_ptr<StoreStuartSettings> importForJSON(const QVariantMap& json);

    const std::optional<QString>& objectId() const { return m_objectId; }
    void setObjectId(std::optional<QString> value) { m_objectId = std::move(value); }
    bool active() const { return m_active; }
    void setActive(bool value) { m_active = value; }
    const std::optional<QString>& storeId() const { return m_storeId; }
    void setStoreId(std::optional<QString> value) { m_storeId = std::move(value); }
    const std::optional<QString>& client_email() const { return m_client_email; }
    void setClient_email(std::optional<QString> value) { m_client_email = std::move(value); }
    const std::optional<QString>& api_client() const { return m_api_client; }
    void setApi_client(std::optional<QString> value) { m_api_client = std::move(value); }
    const std::optional<QString>& api_secret() const { return m_api_secret; }
    void setApi_secret(std::optional<QString> value) { m_api_secret = std::move(value); }
    const std::optional<QString>& pickupAddress_1() const { return m_pickupAddress_1; }
    void setPickupAddress_1(std::optional<QString> value) { m_pickupAddress_1 = std::move(value); }
    const std::optional<QString>& pickupAddress_2() const { return m_pickupAddress_2; }
    void setPickupAddress_2(std::optional<QString> value) { m_pickupAddress_2 = std::move(value); }
    const std::optional<QString>& pickupZipCode() const { return m_pickupZipCode; }
    void setPickupZipCode(std::optional<QString> value) { m_pickupZipCode = std::move(value); }
    const std::optional<QString>& pickupCity() const { return m_pickupCity; }
    void setPickupCity(std::optional<QString> value) { m_pickupCity = std::move(value); }

private:
    std::optional<QString> m_objectId;
    bool m_active = false;
    std::optional<QString> m_storeId;
    std::optional<QString> m_client_email;
    std::optional<QString> m_api_client;
    std::optional<QString> m_api_secret;
    std::optional<QString> m_pickupAddress_1;
    std::optional<QString> m_pickupAddress_2;
    std::optional<QString> m_pickupZipCode;
    std::optional<QString> m_pickupCity;
};

using StoreStuartSettingsPtr = std::shared_ptr<StoreStuartSettings>;
