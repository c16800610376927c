#pragma once

#include <QString>
#include <memory>
#include <optional>

// One option of an option set. Prices are hundredths of the currency unit; the
// subtotals are kept in 64 bits so that a price times a quantity never wraps.
// Entities are held through StoreProductOptionItemPtr: the shop, its editors and its
// previews share one object and edit it in place.
class StoreProductOptionItem {
public:
    const std::optional<QString>& objectId() const { return m_objectId; }
    void setObjectId(std::optional<QString> value) { m_objectId = std::move(value); }
    bool active() const { return m_active; }
    void setActive(bool value) { m_active = value; }
    const std::optional<QString>& optionSetId() const { return m_optionSetId; }
    void setOptionSetId(std::optional<QString> value) { m_optionSetId = std::move(value); }
    const std::optional<QString>& name() const { return m_name; }
    void setName(std::optional<QString> value) { m_name = std::move(value); }
    qint32 quantity() const { return m_quantity; }
    void setQuantity(qint32 value) { m_quantity = value; }
    qint32 unitPrice() const { return m_unitPrice; }
    void setUnitPrice(qint32 value) { m_unitPrice = value; }
    qint32 unitTaxes() const { return m_unitTaxes; }
    void setUnitTaxes(qint32 value) { m_unitTaxes = value; }
    qint32 taxRate() const { return m_taxRate; }
    void setTaxRate(qint32 value) { m_taxRate = value; }
    qint64 subtotalPrice() const { return m_subtotalPrice; }
    void setSubtotalPrice(qint64 value) { m_subtotalPrice = value; }
    qint64 subtotalTaxes() const { return m_subtotalTaxes; }
    void setSubtotalTaxes(qint64 value) { m_subtotalTaxes = value; }

private:
    std::optional<QString> m_objectId;
    bool m_active = false;
    std::optional<QString> m_optionSetId;
    std::optional<QString> m_name;
    qint32 m_quantity = 0;
    qint32 m_unitPrice = 0;
    qint32 m_unitTaxes = 0;
    qint32 m_taxRate = 0;
    qint64 m_subtotalPrice = 0;
    qint64 m_subtotalTaxes = 0;
};

using StoreProductOptionItemPtr = std::shared_ptr<StoreProductOptionItem>;
