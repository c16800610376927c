#pragma once

#include <QString>
#include <memory>
#include <optional>

// One promo code; value and type are the store service's, passed on uninterpreted.
// Entities are held through StorePromoCodePtr: the shop, its editors and its
// previews share one object and edit it in place.
class StorePromoCode {
public:
    bool active() const { return m_active; }
    void setActive(bool value) { m_active = value; }
    const std::optional<QString>& objectId() const { return m_objectId; }
    void setObjectId(std::optional<QString> value) { m_objectId = std::move(value); }
    const std::optional<QString>& code() const { return m_code; }
    void setCode(std::optional<QString> value) { m_code = std::move(value); }
    qint32 value() const { return m_value; }
    void setValue(qint32 value) { m_value = value; }
    qint32 type() const { return m_type; }
    void setType(qint32 value) { m_type = value; }
    qint32 index() const { return m_index; }
    void setIndex(qint32 value) { m_index = value; }

private:
    bool m_active = false;
    std::optional<QString> m_objectId;
    std::optional<QString> m_code;
    qint32 m_value = 0;
    qint32 m_type = 0;
    qint32 m_index = 0;
};

using StorePromoCodePtr = std::shared_ptr<StorePromoCode>;
