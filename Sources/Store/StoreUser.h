#pragma once

#include "Store/StoreUserAddress.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

// The customer of an order.
class StoreUser {
public:
    QString userId() const { return m_userId; }
    void setUserId(const QString& value) { m_userId = value; }
    QString userName() const { return m_userName; }
    void setUserName(const QString& value) { m_userName = value; }
    QString userEMail() const { return m_userEMail; }
    void setUserEMail(const QString& value) { m_userEMail = value; }
    QString userPhoneNumber() const { return m_userPhoneNumber; }
    void setUserPhoneNumber(const QString& value) { m_userPhoneNumber = value; }
    const std::optional<QList<StoreUserAddress>>& userAddresses() const { return m_userAddresses; }
    void setUserAddresses(std::optional<QList<StoreUserAddress>> value) { m_userAddresses = std::move(value); }

    // A ticket shows the delivery address, never the customer's own details.
    QVariantList linesForTicket() const { return {}; }

private:
    QString m_userId;
    QString m_userName;
    QString m_userEMail;
    QString m_userPhoneNumber;
    std::optional<QList<StoreUserAddress>> m_userAddresses;
};
