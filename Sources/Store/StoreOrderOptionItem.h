#pragma once

#include <QString>
#include <optional>

// One option chosen on an order line or a menu component. The order reader
// fills the name, the option set's name, the quantity (1) and the price; the
// other fields stay at their defaults.
class StoreOrderOptionItem {
public:
    const std::optional<QString>& objectId() const { return m_objectId; }
    void setObjectId(std::optional<QString> value) { m_objectId = std::move(value); }
    const std::optional<QString>& optionSetId() const { return m_optionSetId; }
    void setOptionSetId(std::optional<QString> value) { m_optionSetId = std::move(value); }
    const std::optional<QString>& optionSetName() const { return m_optionSetName; }
    void setOptionSetName(std::optional<QString> value) { m_optionSetName = std::move(value); }
    const std::optional<QString>& name() const { return m_name; }
    void setName(std::optional<QString> value) { m_name = std::move(value); }
    int quantity() const { return m_quantity; }
    void setQuantity(int value) { m_quantity = value; }
    int unitPrice() const { return m_unitPrice; }
    void setUnitPrice(int value) { m_unitPrice = value; }
    int unitTaxes() const { return m_unitTaxes; }
    void setUnitTaxes(int value) { m_unitTaxes = value; }
    int taxRate() const { return m_taxRate; }
    void setTaxRate(int value) { m_taxRate = value; }
    // Sums of money are 64-bit: a unit price times a quantity overflows 32 bits.
    qint64 subtotalPrice() const { return m_subtotalPrice; }
    void setSubtotalPrice(qint64 value) { m_subtotalPrice = value; }
    qint64 subtotalTaxes() const { return m_subtotalTaxes; }
    void setSubtotalTaxes(qint64 value) { m_subtotalTaxes = value; }

private:
    std::optional<QString> m_objectId;
    std::optional<QString> m_optionSetId;
    std::optional<QString> m_optionSetName;
    std::optional<QString> m_name;
    int m_quantity = 0;
    int m_unitPrice = 0;
    int m_unitTaxes = 0;
    int m_taxRate = 0;
    qint64 m_subtotalPrice = 0;
    qint64 m_subtotalTaxes = 0;
};
