/*
 * Turns decoded order objects into StoreOrder values: importOrders sends each element to
 * readOrder, which reads the order's scalar fields, dates, shop, lines, user and address through
 * smaller readers. Lines go through readLine, which reads menu components and option sets and
 * derives subtotals from the unit figures. Objects and arrays are taken with QVariant::toMap and
 * toList, so a value of the wrong kind reads as an empty object or array; a JSON null is told
 * apart only where isJsonNull checks it.
 */
#include "Store/ImportOrders.h"

#include "Store/StoreJSON.h"
#include "Store/StoreMoney.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <QVariantMap>

namespace {

// Tells a JSON null apart from a missing key, which gives an invalid variant with another type id.
bool isJsonNull(const QVariant& value)
{
    return value.typeId() == QMetaType::Nullptr;
}

// Only a JSON string fills a text field; null, numbers and containers leave it absent.
std::optional<QString> readText(const QVariantMap& object, const QString& key)
{
    return StoreJSON::text(object.value(key));
}

// A 32-bit integer from a number (fraction dropped), a boolean (1 or 0) or a
// text holding a decimal integer; anything else, null and a missing key read as 0.
int readInt(const QVariantMap& object, const QString& key)
{
    return StoreJSON::integer(object.value(key));
}

// "yyyy-MM-dd HH:mm:ss.SSSSSS" in UTC, parsed by hand: Qt's own patterns stop
// at milliseconds. The fraction keeps its milliseconds.
QDateTime parseServerDate(const QString& text)
{
    // Built once; the anchors demand exactly six fraction digits, so a time with three or none
    // does not match.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})\\.(\\d{6})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // left(3) keeps the milliseconds and drops the rest without rounding: a fraction of 123789
    // gives 123 ms.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                     match.captured(7).left(3).toInt());
    // The pattern checks only digit counts, so an impossible month, day or hour such as 13 or 25
    // gets this far and gives a null QDateTime.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, QTimeZone::utc());
}

// A date object: {"date": "...", ...}; anything else gives no date.
QDateTime readDate(const QVariant& value)
{
    // toMap yields an empty map for a non-object, so a string, a null or a missing value all end
    // in a null QDateTime.
    const QVariant date = value.toMap().value("date");
    return date.typeId() == QMetaType::QString ? parseServerDate(date.toString()) : QDateTime();
}

QList<StoreOrderOptionSet> readOptionSets(const QVariant& value, bool withOptionSetName)
{
    QList<StoreOrderOptionSet> sets;
    // toList gives an empty list for a null or a non-array, so such a value yields no sets.
    for (const QVariant& element : value.toList()) {
        const QVariantMap object = element.toMap();
        StoreOrderOptionSet set;
        set.setObjectId(readText(object, "objectId"));
        set.setName(readText(object, "name"));
        QList<StoreOrderOptionItem> options;
        for (const QVariant& optionElement : object.value("content").toList()) {
            const QVariantMap optionObject = optionElement.toMap();
            StoreOrderOptionItem option;
            option.setName(readText(optionObject, "name"));
            // A menu component's options never take the repeated set name.
            if (withOptionSetName)
                option.setOptionSetName(readText(optionObject, "optionSetName"));
            // Each option counts once; no quantity is read from the option record.
            option.setQuantity(1);
            option.setUnitPrice(readInt(optionObject, "price"));
            options.append(option);
        }
        set.setOptionItems(options);
        sets.append(set);
    }
    return sets;
}

// A component always has quantity 1 and no id or taxes; a null "options" and a missing one both
// give an empty option list.
StoreOrderItem readMenuComponent(const QVariantMap& object)
{
    StoreOrderItem component;
    component.setName(readText(object, "name"));
    component.setQuantity(1);
    component.setUnitPrice(readInt(object, "unitPrice"));
    const QVariant options = object.value("options");
    component.setOptionSets(isJsonNull(options) ? QList<StoreOrderOptionSet>() : readOptionSets(options, false));
    return component;
}

StoreOrderItem readLine(const QVariantMap& object)
{
    StoreOrderItem line;
    line.setObjectId(readText(object, "objectId"));
    line.setName(readText(object, "name"));
    line.setQuantity(readInt(object, "quantity"));
    line.setUnitPrice(readInt(object, "unitPrice"));
    line.setUnitTaxes(readInt(object, "unitTaxes"));
    line.setTaxRate(readInt(object, "taxRate"));
    // Only a value that readInt turns into 1 marks a menu; 2 or a missing key do not.
    line.setIsMenu(readInt(object, "isMenu") == 1);
    if (line.isMenu()) {
        QList<StoreOrderItem> components;
        for (const QVariant& element : object.value("items").toList())
            components.append(readMenuComponent(element.toMap()));
        line.setItemsInMenu(components);
        // generateMenuString takes no arguments, so the components must already be on the line.
        line.generateMenuString();
    }
    const QVariant options = object.value("options");
    // A null "options" leaves the line's option sets untouched, while a missing key sets an empty
    // list.
    if (!isJsonNull(options))
        line.setOptionSets(readOptionSets(options, true));
    // Subtotals are computed from the unit figures and quantity rather than read, so they must
    // follow the setters above.
    line.setSubtotalPrice(StoreMoney::times(line.unitPrice(), line.quantity()));
    line.setSubtotalTaxes(StoreMoney::times(line.unitTaxes(), line.quantity()));
    return line;
}

StoreUserAddress readAddress(const QVariantMap& object)
{
    StoreUserAddress address;
    address.setAddressId(readText(object, "userAddressID"));
    address.setFirstName(readText(object, "firstName"));
    address.setLastName(readText(object, "lastName"));
    address.setAddress_1(readText(object, "address"));
    address.setAddress_2(readText(object, "address_2"));
    address.setNotes(readText(object, "notes"));
    address.setZipCode(readText(object, "zipcode"));
    address.setCity(readText(object, "city"));
    address.setPhoneNumber(readText(object, "phoneNumber"));
    return address;
}

StoreStorePtr readStore(const QVariantMap& object, StoreOrder& order)
{
    auto store = std::make_shared<StoreStore>();
    // As a side effect this sets the order's storeId, so an order whose "store" is null has no
    // storeId.
    order.setStoreId(readText(object, "storeId"));
    store->setStoreId(order.storeId());
    store->setName(readText(object, "name"));
    store->setAddress(readText(object, "address"));
    store->setAddress_2(readText(object, "address_2"));
    store->setZipCode(readText(object, "zipcode"));
    store->setCity(readText(object, "city"));
    return store;
}

StoreOrder readOrder(const QVariantMap& object)
{
    StoreOrder order;
    order.setCreatedAt(readDate(object.value("createdAt")));
    order.setObjectId(readText(object, "id_order"));
    order.setSource(readInt(object, "source"));
    // A missing "store" still gives an (empty) shop record; only null gives none.
    const QVariant store = object.value("store");
    if (!isJsonNull(store))
        order.setStore(readStore(store.toMap(), order));
    order.setStatus(readInt(object, "status"));
    order.setNotes(readText(object, "notes"));
    order.setPromoCode(readText(object, "promoCode"));
    order.setPromoCodeReduction(readInt(object, "promoCodeReduction"));
    order.setPaymentAt(readInt(object, "paymentAt"));
    order.setDelivery(readInt(object, "delivery"));
    order.setDeliveryFee(readInt(object, "deliveryFee"));
    order.setDeliveryTime(readDate(object.value("deliveryTime")));
    order.setSubTotal(readInt(object, "subtotal"));
    order.setTotal(readInt(object, "total"));

    QList<StoreOrderItem> lines;
    for (const QVariant& element : object.value("orderItems").toList())
        lines.append(readLine(element.toMap()));
    order.setOrderItems(lines);

    // The user is always set, from an empty map when "user" is missing or not an object; the user
    // name comes from "firstName".
    const QVariantMap userObject = object.value("user").toMap();
    StoreUser user;
    user.setUserId(readText(userObject, "objectId"));
    user.setUserEMail(readText(userObject, "email"));
    user.setUserName(readText(userObject, "firstName"));
    user.setUserPhoneNumber(readText(userObject, "phoneNumber"));
    order.setUser(user);

    // A null address is read as no address rather than an empty one.
    const QVariant address = object.value("userAddress");
    // The key check together with the null check leaves the address unset both when the key is
    // missing and when it is null.
    if (object.contains("userAddress") && !isJsonNull(address))
        order.setUserAddress(readAddress(address.toMap()));
    return order;
}

} // namespace

QList<StoreOrder> ImportOrders::importOrders(const QVariantList& orders)
{
    QList<StoreOrder> result;
    result.reserve(orders.size());
    // Every element gives an order, even one that is not an object: it reads as an empty map, so
    // every field stays empty or zero.
    for (const QVariant& element : orders)
        result.append(readOrder(element.toMap()));
    return result;
}
