#pragma once

#include <QString>
#include <memory>
#include <optional>

// One tax rate, its value as the store service expresses it.
// Entities are held through StoreTaxRatePtr: the shop, its editors and its
// previews share one object and edit it in place.
class StoreTaxRate {
public:
    const std::optional<QString>& objectId() const { return m_objectId; }
    void setObjectId(std::optional<QString> value) { m_objectId = std::move(value); }
    const std::optional<QString>& name() const { return m_name; }
    void setName(std::optional<QString> value) { m_name = std::move(value); }
    qint32 value() const { return m_value; }
    void setValue(qint32 value) { m_value = value; }

private:
    std::optional<QString> m_objectId;
    std::optional<QString> m_name;
    qint32 m_value = 0;
};

using StoreTaxRatePtr = std::shared_ptr<StoreTaxRate>;
