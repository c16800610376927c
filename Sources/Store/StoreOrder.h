#pragma once

#include "Store/StoreOrderItem.h"
#include "Store/StoreStore.h"
#include "Store/StoreUser.h"
#include "Store/StoreUserAddress.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

// One order placed in the app's shop, as the store server describes it.
// A plain value: it owns its lines, customer, delivery address and shop
// record; records the reader may leave absent are optionals.
class StoreOrder {
public:
    const std::optional<QString>& objectId() const { return m_objectId; }
    void setObjectId(std::optional<QString> value) { m_objectId = std::move(value); }
    const std::optional<QString>& storeId() const { return m_storeId; }
    void setStoreId(std::optional<QString> value) { m_storeId = std::move(value); }
    const std::optional<QString>& userId() const { return m_userId; }
    void setUserId(std::optional<QString> value) { m_userId = std::move(value); }
    const std::optional<QString>& deliveryJobId() const { return m_deliveryJobId; }
    void setDeliveryJobId(std::optional<QString> value) { m_deliveryJobId = std::move(value); }
    QDateTime createdAt() const { return m_createdAt; }
    void setCreatedAt(const QDateTime& value) { m_createdAt = value; }
    int testStatus() const { return m_testStatus; }
    void setTestStatus(int value) { m_testStatus = value; }
    int status() const { return m_status; }
    void setStatus(int value) { m_status = value; }
    int source() const { return m_source; }
    void setSource(int value) { m_source = value; }
    const std::optional<QList<StoreOrderItem>>& orderItems() const { return m_orderItems; }
    void setOrderItems(std::optional<QList<StoreOrderItem>> value) { m_orderItems = std::move(value); }
    int deliveryFee() const { return m_deliveryFee; }
    void setDeliveryFee(int value) { m_deliveryFee = value; }
    int paymentAt() const { return m_paymentAt; }
    void setPaymentAt(int value) { m_paymentAt = value; }
    int delivery() const { return m_delivery; }
    void setDelivery(int value) { m_delivery = value; }
    QDateTime deliveryTime() const { return m_deliveryTime; }
    void setDeliveryTime(const QDateTime& value) { m_deliveryTime = value; }
    const std::optional<QString>& notes() const { return m_notes; }
    void setNotes(std::optional<QString> value) { m_notes = std::move(value); }
    const std::optional<QString>& promoCode() const { return m_promoCode; }
    void setPromoCode(std::optional<QString> value) { m_promoCode = std::move(value); }
    qint64 promoCodeReduction() const { return m_promoCodeReduction; }
    void setPromoCodeReduction(qint64 value) { m_promoCodeReduction = value; }
    qint64 reduction() const { return m_reduction; }
    void setReduction(qint64 value) { m_reduction = value; }
    qint64 subTotal() const { return m_subTotal; }
    void setSubTotal(qint64 value) { m_subTotal = value; }
    qint64 total() const { return m_total; }
    void setTotal(qint64 value) { m_total = value; }
    const std::optional<StoreUser>& user() const { return m_user; }
    void setUser(std::optional<StoreUser> value) { m_user = std::move(value); }
    const std::optional<StoreUserAddress>& userAddress() const { return m_userAddress; }
    void setUserAddress(std::optional<StoreUserAddress> value) { m_userAddress = std::move(value); }
    // The shop that took the order, holding only what an order carries: its
    // id, name and address; null when absent. Held like every shop entity,
    // so copies of one order share it.
    const StoreStorePtr& store() const { return m_store; }
    void setStore(StoreStorePtr value) { m_store = std::move(value); }

    // Ticket lines of every order line, one after the other; the detailed
    // form puts a separator between two order lines.
    QVariantList linesForPrintTicket() const;
    QVariantList linesForDetailedTicket() const;
    // Block lines ("text") of the shop and of the delivery address; empty
    // without the record.
    QVariantList linesStoreForTicket() const;
    QVariantList linesUserForTicket() const;

private:
    std::optional<QString> m_objectId;
    std::optional<QString> m_storeId;
    std::optional<QString> m_userId;
    std::optional<QString> m_deliveryJobId;
    QDateTime m_createdAt;
    int m_testStatus = 0;
    int m_status = 0;
    int m_source = 0;
    std::optional<QList<StoreOrderItem>> m_orderItems;
    int m_deliveryFee = 0;
    int m_paymentAt = 0;
    int m_delivery = 0;
    QDateTime m_deliveryTime;
    std::optional<QString> m_notes;
    std::optional<QString> m_promoCode;
    qint64 m_promoCodeReduction = 0;
    qint64 m_reduction = 0;
    qint64 m_subTotal = 0;
    qint64 m_total = 0;
    std::optional<StoreUser> m_user;
    std::optional<StoreUserAddress> m_userAddress;
    StoreStorePtr m_store;
};
