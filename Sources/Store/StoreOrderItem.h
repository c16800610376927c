#pragma once

#include "Store/StoreOrderOptionSet.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

// One line of an order, or one component of a menu line. Lists that the
// order reader may leave absent are optionals: absent and empty differ.
class StoreOrderItem {
public:
    const std::optional<QString>& objectId() const { return m_objectId; }
    void setObjectId(std::optional<QString> value) { m_objectId = std::move(value); }
    int index() const { return m_index; }
    void setIndex(int value) { m_index = value; }
    const std::optional<QString>& name() const { return m_name; }
    void setName(std::optional<QString> value) { m_name = std::move(value); }
    int quantity() const { return m_quantity; }
    void setQuantity(int value) { m_quantity = value; }
    int unitPrice() const { return m_unitPrice; }
    void setUnitPrice(int value) { m_unitPrice = value; }
    qint64 optionsPrice() const { return m_optionsPrice; }
    void setOptionsPrice(qint64 value) { m_optionsPrice = value; }
    int unitTaxes() const { return m_unitTaxes; }
    void setUnitTaxes(int value) { m_unitTaxes = value; }
    int taxRate() const { return m_taxRate; }
    void setTaxRate(int value) { m_taxRate = value; }
    // unitPrice × quantity and unitTaxes × quantity, kept in 64 bits so that
    // large quantities cannot overflow.
    qint64 subtotalPrice() const { return m_subtotalPrice; }
    void setSubtotalPrice(qint64 value) { m_subtotalPrice = value; }
    qint64 subtotalTaxes() const { return m_subtotalTaxes; }
    void setSubtotalTaxes(qint64 value) { m_subtotalTaxes = value; }
    bool isMenu() const { return m_isMenu; }
    void setIsMenu(bool value) { m_isMenu = value; }
    const std::optional<QString>& orderMenuItemId() const { return m_orderMenuItemId; }
    void setOrderMenuItemId(std::optional<QString> value) { m_orderMenuItemId = std::move(value); }
    const std::optional<QList<StoreOrderItem>>& itemsInMenu() const { return m_itemsInMenu; }
    void setItemsInMenu(std::optional<QList<StoreOrderItem>> value) { m_itemsInMenu = std::move(value); }
    const std::optional<QList<StoreOrderOptionSet>>& optionSets() const { return m_optionSets; }
    void setOptionSets(std::optional<QList<StoreOrderOptionSet>> value) { m_optionSets = std::move(value); }
    const std::optional<QString>& optionsString() const { return m_optionsString; }
    void setOptionsString(std::optional<QString> value) { m_optionsString = std::move(value); }
    const std::optional<QString>& menuItemsString() const { return m_menuItemsString; }
    void setMenuItemsString(std::optional<QString> value) { m_menuItemsString = std::move(value); }

    // The texts of the option sets, one after the other.
    QString generateOptionsString() const;
    // "- Burger\r\n- Fries"; also stored in menuItemsString.
    QString generateMenuString();
    // "Burger + Fries".
    QString generateMenuDetailString() const;
    // The option texts of every component, one after the other.
    QString generateMenuOptionsString() const;

    // Ticket lines of this order line. In the print form a menu's components
    // look like ordinary lines; in the detailed form they have kinds of their own.
    QVariantList linesForPrintTicket() const;
    QVariantList linesForDetailedTicket() const;

private:
    void appendOptionLines(QVariantList& lines, qint32 multiplier) const;

    std::optional<QString> m_objectId;
    int m_index = 0;
    std::optional<QString> m_name;
    int m_quantity = 0;
    int m_unitPrice = 0;
    qint64 m_optionsPrice = 0;
    int m_unitTaxes = 0;
    int m_taxRate = 0;
    qint64 m_subtotalPrice = 0;
    qint64 m_subtotalTaxes = 0;
    bool m_isMenu = false;
    std::optional<QString> m_orderMenuItemId;
    std::optional<QList<StoreOrderItem>> m_itemsInMenu;
    std::optional<QList<StoreOrderOptionSet>> m_optionSets;
    std::optional<QString> m_optionsString;
    std::optional<QString> m_menuItemsString;
};
