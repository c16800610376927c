#pragma once

#include <QString>
#include <memory>
#include <optional>

// One postal code a shop delivers to, with its fee and smallest order amount as
// the store service gives them.
// Entities are held through StoreDeliveryZonePtr: the shop, its editors and its
// previews share one object and edit it in place.
class StoreDeliveryZone {
public:
    const std::optional<QString>& objectId() const { return m_objectId; }
    void setObjectId(std::optional<QString> value) { m_objectId = std::move(value); }
    bool active() const { return m_active; }
    void setActive(bool value) { m_active = value; }
    const std::optional<QString>& storeId() const { return m_storeId; }
    void setStoreId(std::optional<QString> value) { m_storeId = std::move(value); }
    const std::optional<QString>& storeName() const { return m_storeName; }
    void setStoreName(std::optional<QString> value) { m_storeName = std::move(value); }
    const std::optional<QString>& zipcode() const { return m_zipcode; }
    void setZipcode(std::optional<QString> value) { m_zipcode = std::move(value); }
    qint32 index() const { return m_index; }
    void setIndex(qint32 value) { m_index = value; }
    qint32 value() const { return m_value; }
    void setValue(qint32 value) { m_value = value; }
    qint32 orderMinAmount() const { return m_orderMinAmount; }
    void setOrderMinAmount(qint32 value) { m_orderMinAmount = value; }

private:
    std::optional<QString> m_objectId;
    bool m_active = false;
    std::optional<QString> m_storeId;
    std::optional<QString> m_storeName;
    std::optional<QString> m_zipcode;
    qint32 m_index = 0;
    qint32 m_value = 0;
    qint32 m_orderMinAmount = 0;
};

using StoreDeliveryZonePtr = std::shared_ptr<StoreDeliveryZone>;
