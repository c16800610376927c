/*
 * Checks ImportOrders::importOrders, which turns a parsed JSON list into StoreOrder values with a
 * user, an address, a shop, lines, menu components and option sets. The helpers parse text and
 * pull out the single order or the single line, so each test spells out only the fields it checks.
 * The cases fix the lenient integer conversion, the one date format that is accepted, the menu
 * flag, and line totals derived from quantity and unit price.
 */
#include "Store/ImportOrders.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// A document that is not a list gives an empty list.
QVariantList ordersJson(const char* text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.toVariant().toList();
}

// value(0) returns a default order when there is none, so a wrong count fails the test without
// reading past the end.
StoreOrder onlyOrder(const char* text)
{
    const QList<StoreOrder> orders = ImportOrders::importOrders(ordersJson(text));
    EXPECT_EQ(orders.size(), 1);
    return orders.value(0);
}

// Wraps a single line in an order's "orderItems" array and returns it, or a default line.
StoreOrderItem onlyLine(const char* lineText)
{
    const StoreOrder order = onlyOrder(QByteArray("[{\"orderItems\": [") + lineText + "]}]");
    EXPECT_TRUE(order.orderItems() && order.orderItems()->size() == 1);
    return order.orderItems() ? order.orderItems()->value(0) : StoreOrderItem();
}

} // namespace

TEST(ImportOrders, EmptyInputAndKeylessOrder)
{
    EXPECT_TRUE(ImportOrders::importOrders({}).isEmpty());

    // An empty object still gets an empty line list, plus user and shop objects without ids. The
    // address stays absent, the date invalid and the total 0.
    const StoreOrder order = onlyOrder("[{}]");
    ASSERT_TRUE(order.orderItems());
    EXPECT_TRUE(order.orderItems()->isEmpty());
    ASSERT_TRUE(order.user());
    EXPECT_FALSE(order.user()->userId());
    EXPECT_FALSE(order.userAddress());
    ASSERT_TRUE(order.store());
    EXPECT_FALSE(order.store()->storeId());
    EXPECT_FALSE(order.store()->name());
    EXPECT_FALSE(order.storeId());
    EXPECT_FALSE(order.createdAt().isValid());
    EXPECT_FALSE(order.objectId());
    EXPECT_EQ(order.total(), 0);

    // Elements that are not objects still give one order each.
    EXPECT_EQ(ImportOrders::importOrders(ordersJson("[null, 3, [], {}]")).size(), 4);
}

TEST(ImportOrders, OrderFields)
{
    // Traced: "source" "2" gives 2, and "status" 3.9 gives 3. true gives 1, "7 days" gives 7, "x"
    // gives 0, and "1400" gives 1400. An empty "notes" is present but empty, while a null
    // "promoCode" is absent. The user's "firstName" becomes userName.
    const StoreOrder order = onlyOrder(R"([{
        "id_order": "o1", "source": "2", "status": 3.9, "notes": "", "promoCode": null,
        "promoCodeReduction": -5, "paymentAt": true, "delivery": "7 days", "deliveryFee": "x",
        "subtotal": 1250, "total": "1400",
        "user": {"objectId": "u1", "email": "a@b.c", "firstName": "Ana", "phoneNumber": null},
        "userAddress": {"userAddressID": "a1", "firstName": "Ana", "lastName": null, "address": "1 rue Haute",
                        "address_2": "", "notes": "Code", "zipcode": "75001", "city": "Paris", "phoneNumber": "0102"}
    }])");
    EXPECT_EQ(order.objectId(), "o1");
    EXPECT_EQ(order.source(), 2);
    EXPECT_EQ(order.status(), 3);
    EXPECT_EQ(order.notes(), "");
    EXPECT_TRUE(order.notes());
    EXPECT_FALSE(order.promoCode());
    EXPECT_EQ(order.promoCodeReduction(), -5);
    EXPECT_EQ(order.paymentAt(), 1);
    EXPECT_EQ(order.delivery(), 7);
    EXPECT_EQ(order.deliveryFee(), 0);
    EXPECT_EQ(order.subTotal(), 1250);
    EXPECT_EQ(order.total(), 1400);

    ASSERT_TRUE(order.user());
    EXPECT_EQ(order.user()->userId(), "u1");
    EXPECT_EQ(order.user()->userEMail(), "a@b.c");
    EXPECT_EQ(order.user()->userName(), "Ana");
    EXPECT_FALSE(order.user()->userPhoneNumber());
    EXPECT_FALSE(order.user()->userAddresses());

    ASSERT_TRUE(order.userAddress());
    const StoreUserAddress& address = *order.userAddress();
    EXPECT_EQ(address.addressId(), "a1");
    EXPECT_FALSE(address.lastName());
    EXPECT_EQ(address.address_1(), "1 rue Haute");
    EXPECT_EQ(address.address_2(), "");
    // getAddress joins its lines with "\n". With the null last name the first line is just "Ana",
    // and the empty address_2 leaves a blank line. The zip code and city are joined by two spaces.
    EXPECT_EQ(address.getAddress(), "Ana\n1 rue Haute\n\nCode\n75001  Paris\n0102");

    EXPECT_FALSE(onlyOrder(R"([{"userAddress": null}])").userAddress());
}

TEST(ImportOrders, ShopRecord)
{
    // A shop record sets both the order's storeId and its store object.
    const StoreOrder order = onlyOrder(R"([{"store": {"storeId": "s1", "name": "Rivoli", "address": "2 rue Basse",
        "address_2": null, "zipcode": "75004", "city": "Paris", "phoneNumber": "0102"}}])");
    EXPECT_EQ(order.storeId(), "s1");
    ASSERT_TRUE(order.store());
    EXPECT_EQ(order.store()->storeId(), "s1");
    EXPECT_EQ(order.store()->name(), "Rivoli");
    EXPECT_EQ(order.store()->address(), "2 rue Basse");
    EXPECT_FALSE(order.store()->address_2());
    EXPECT_EQ(order.store()->zipCode(), "75004");
    EXPECT_EQ(order.store()->city(), "Paris");
    // An order carries no shop phone number.
    EXPECT_FALSE(order.store()->phoneNumber());

    // A null "store" leaves both absent, whereas a missing key (as with "{}" above) still gives an
    // empty store object.
    const StoreOrder none = onlyOrder(R"([{"store": null}])");
    EXPECT_FALSE(none.store());
    EXPECT_FALSE(none.storeId());
}

TEST(ImportOrders, IntegerForms)
{
    struct Row { const char* value; int expected; };
    // Numbers truncate toward zero, and booleans give 1 or 0. Text is read as a leading signed
    // integer after spaces, stopping at the first non-digit (" 42abc" gives 42, "-7.5" gives -7).
    // Values beyond int clamp to its limits, and null, arrays and objects give 0.
    const Row rows[] = {
        {"12", 12}, {"-3", -3}, {"2.9", 2}, {"-2.9", -2}, {"true", 1}, {"false", 0}, {"null", 0},
        {"\"42\"", 42}, {"\" 42abc\"", 42}, {"\"-7.5\"", -7}, {"\"+8\"", 8}, {"\"abc\"", 0}, {"\"\"", 0},
        {"\"99999999999\"", 2147483647}, {"1e12", 2147483647}, {"-1e12", -2147483648}, {"[1]", 0}, {"{}", 0},
    };
    for (const Row& row : rows) {
        const StoreOrder order = onlyOrder(QByteArray("[{\"status\": ") + row.value + "}]");
        EXPECT_EQ(order.status(), row.expected) << row.value;
    }
}

TEST(ImportOrders, Dates)
{
    // Only the "date" text counts, and it is read as UTC whatever "timezone" says. The six-digit
    // fraction is cut to milliseconds, so .999999 gives 999.
    const StoreOrder order = onlyOrder(R"([{
        "createdAt": {"date": "2019-03-04 17:05:09.123456", "timezone_type": 3, "timezone": "Europe/Paris"},
        "deliveryTime": {"date": "2019-12-31 23:59:59.999999"}
    }])");
    EXPECT_EQ(order.createdAt().toMSecsSinceEpoch(),
              QDateTime(QDate(2019, 3, 4), QTime(17, 5, 9, 123), QTimeZone::utc()).toMSecsSinceEpoch());
    EXPECT_EQ(order.deliveryTime().toUTC(), QDateTime(QDate(2019, 12, 31), QTime(23, 59, 59, 999), QTimeZone::utc()));

    // All of these leave the date invalid: a missing, empty or null date, a bare string, fewer
    // fraction digits, an impossible day, or a "T" separator.
    const char* noDate[] = {
        R"([{"createdAt": {}}])",
        R"([{"createdAt": {"date": ""}}])",
        R"([{"createdAt": null}])",
        R"([{"createdAt": "2019-03-04 17:05:09.123456"}])",
        R"([{"createdAt": {"date": "2019-03-04 17:05:09"}}])",
        R"([{"createdAt": {"date": "2019-03-04 17:05:09.123"}}])",
        R"([{"createdAt": {"date": "2019-02-30 17:05:09.123456"}}])",
        R"([{"createdAt": {"date": "2019-03-04T17:05:09.123456"}}])",
    };
    for (const char* text : noDate)
        EXPECT_FALSE(onlyOrder(text).createdAt().isValid()) << text;
}

TEST(ImportOrders, MenuFlag)
{
    struct Row { const char* value; bool menu; };
    // Only 1, true and "1" mark a menu, while 2 and "yes" do not. Components are kept only for a
    // menu line, even though every row carries "items".
    const Row rows[] = {{"1", true}, {"true", true}, {"\"1\"", true}, {"0", false}, {"2", false},
                        {"false", false}, {"null", false}, {"\"yes\"", false}};
    for (const Row& row : rows) {
        const StoreOrderItem item = onlyLine(QByteArray(R"({"name": "Meal", "items": [{"name": "Burger"}], "isMenu": )") + row.value + "}");
        EXPECT_EQ(item.isMenu(), row.menu) << row.value;
        EXPECT_EQ(bool(item.itemsInMenu()), row.menu) << row.value;
    }
    EXPECT_FALSE(onlyLine(R"({"name": "Tea"})").isMenu());
}

TEST(ImportOrders, LinesMenusAndOptions)
{
    // subtotalPrice is quantity times unit price (3 × 250 = 750), and subtotalTaxes is 3 × 20 =
    // 60. Each "content" entry becomes an option item of quantity 1, and a text price "30" reads
    // 30.
    const StoreOrderItem tea = onlyLine(R"({
        "objectId": "l1", "name": "Tea", "quantity": 3, "unitPrice": 250, "unitTaxes": 20, "taxRate": 10,
        "options": [{"objectId": "s1", "name": "Milk", "content": [
            {"name": "Oat", "optionSetName": "Milk", "price": 40}, {"name": "Soy", "price": "30"}]},
            {"objectId": null, "name": null}]})");
    EXPECT_EQ(tea.objectId(), "l1");
    EXPECT_EQ(tea.subtotalPrice(), 750);
    EXPECT_EQ(tea.subtotalTaxes(), 60);
    EXPECT_EQ(tea.taxRate(), 10);
    EXPECT_FALSE(tea.itemsInMenu());
    ASSERT_TRUE(tea.optionSets());
    ASSERT_EQ(tea.optionSets()->size(), 2);
    const StoreOrderOptionSet milk = tea.optionSets()->at(0);
    EXPECT_EQ(milk.objectId(), "s1");
    ASSERT_EQ(milk.optionItems()->size(), 2);
    EXPECT_EQ(milk.optionItems()->at(0).optionSetName(), "Milk");
    EXPECT_EQ(milk.optionItems()->at(0).unitPrice(), 40);
    EXPECT_EQ(milk.optionItems()->at(0).quantity(), 1);
    EXPECT_EQ(milk.optionItems()->at(1).unitPrice(), 30);
    EXPECT_FALSE(milk.optionItems()->at(1).optionSetName());
    const StoreOrderOptionSet bare = tea.optionSets()->at(1);
    EXPECT_FALSE(bare.name());
    ASSERT_TRUE(bare.optionItems());
    EXPECT_TRUE(bare.optionItems()->isEmpty());

    // A null "options" leaves the list absent, while a missing key gives an empty list.
    EXPECT_FALSE(onlyLine(R"({"options": null})").optionSets());
    ASSERT_TRUE(onlyLine(R"({})").optionSets());
    EXPECT_TRUE(onlyLine(R"({})").optionSets()->isEmpty());

    // The line subtotal is 2 × 900 = 1800. menuItemsString lists component names as "- name"
    // joined by CRLF.
    const StoreOrderItem meal = onlyLine(R"({
        "name": "Meal", "quantity": 2, "unitPrice": 900, "isMenu": 1,
        "options": [{"name": "Drink", "content": [{"name": "Cola", "price": 0}]}],
        "items": [
            {"name": "Burger", "unitPrice": 600, "quantity": 5,
             "options": [{"name": "Sauce", "content": [{"name": "Mayo", "optionSetName": "Sauce", "price": 50}]}]},
            {"name": "Fries", "unitPrice": 300, "options": null}]})");
    EXPECT_EQ(meal.subtotalPrice(), 1800);
    EXPECT_EQ(meal.menuItemsString(), "- Burger\r\n- Fries");
    ASSERT_TRUE(meal.optionSets());
    EXPECT_EQ(meal.optionSets()->size(), 1);
    ASSERT_EQ(meal.itemsInMenu()->size(), 2);
    const StoreOrderItem burger = meal.itemsInMenu()->at(0);
    // A component always has quantity 1 and subtotal 0, whatever its record says, and keeps its
    // own unit price.
    EXPECT_EQ(burger.quantity(), 1);
    EXPECT_EQ(burger.unitPrice(), 600);
    EXPECT_EQ(burger.subtotalPrice(), 0);
    EXPECT_FALSE(burger.isMenu());
    // A component's options never take the repeated set name.
    EXPECT_FALSE(burger.optionSets()->at(0).optionItems()->at(0).optionSetName());
    EXPECT_EQ(burger.optionSets()->at(0).optionItems()->at(0).unitPrice(), 50);
    // For a component, a null "options" gives an empty list, unlike a top-level line, where it
    // leaves the list absent.
    const StoreOrderItem fries = meal.itemsInMenu()->at(1);
    ASSERT_TRUE(fries.optionSets());
    EXPECT_TRUE(fries.optionSets()->isEmpty());

    // Sums that pass 32 bits stay exact.
    EXPECT_EQ(onlyLine(R"({"quantity": 100000, "unitPrice": 100000})").subtotalPrice(), 10000000000LL);
}
