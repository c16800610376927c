/*
 * Holds an order's customer: an identifier, name, mail, phone number and a list of addresses, all
 * optional so that an absent field can be told apart from an empty one. Besides plain accessors,
 * the class has only an empty ticket block.
 */
#pragma once

#include "Store/StoreUserAddress.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

// The customer of an order.
class StoreUser {
public:
    // Getters return references into the object; a reference stays valid while the object lives
    // and until the matching setter replaces the value.
    const std::optional<QString>& userId() const { return m_userId; }
    void setUserId(std::optional<QString> value) { m_userId = std::move(value); }
    const std::optional<QString>& userName() const { return m_userName; }
    void setUserName(std::optional<QString> value) { m_userName = std::move(value); }
    const std::optional<QString>& userEMail() const { return m_userEMail; }
    void setUserEMail(std::optional<QString> value) { m_userEMail = std::move(value); }
    const std::optional<QString>& userPhoneNumber() const { return m_userPhoneNumber; }
    void setUserPhoneNumber(std::optional<QString> value) { m_userPhoneNumber = std::move(value); }
    const std::optional<QList<StoreUserAddress>>& userAddresses() const { return m_userAddresses; }
    void setUserAddresses(std::optional<QList<StoreUserAddress>> value) { m_userAddresses = std::move(value); }

    // A ticket shows the delivery address, never the customer's own details.
    QVariantList linesForTicket() const { return {}; }

private:
    std::optional<QString> m_userId;
    std::optional<QString> m_userName;
    std::optional<QString> m_userEMail;
    std::optional<QString> m_userPhoneNumber;
    // Addresses are held by value, not through shared pointers, so copying a user copies its
    // addresses. A nullopt here means no list was given, as opposed to an empty list.
    std::optional<QList<StoreUserAddress>> m_userAddresses;
};
