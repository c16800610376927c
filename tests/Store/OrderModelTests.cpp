/*
 * Checks how the order model turns order lines, option sets, menus, addresses and the shop into
 * display strings and ticket line lists. The helpers in the anonymous namespace build the inputs.
 * option makes a one-unit option item, optionSet groups items under an optional name, line fills
 * an order line whose subtotal is unit price times quantity, and menu marks such a line as a menu
 * with component lines. entry builds the QVariantMap that a ticket line is compared with. The
 * expectations are exact strings and lists, so spacing, separators, key sets and entry order are
 * all part of what is checked.
 */
#include "Store/StoreOrder.h"

#include <gtest/gtest.h>

namespace {

StoreOrderOptionItem option(const QString& name, int price = 0)
{
    StoreOrderOptionItem item;
    item.setName(name);
    item.setQuantity(1);
    item.setUnitPrice(price);
    return item;
}

StoreOrderOptionSet optionSet(const std::optional<QString>& name, QList<StoreOrderOptionItem> options)
{
    StoreOrderOptionSet set;
    set.setName(name);
    set.setOptionItems(options);
    return set;
}

StoreOrderItem line(const QString& name, int quantity, int unitPrice, QList<StoreOrderOptionSet> sets = {})
{
    StoreOrderItem item;
    item.setName(name);
    item.setQuantity(quantity);
    item.setUnitPrice(unitPrice);
    // The product is widened to qint64 before multiplying. So 100000 × 100000 in
    // PricesPastThirtyTwoBits gives 10000000000 rather than an overflowed int.
    item.setSubtotalPrice(qint64(unitPrice) * quantity);
    item.setOptionSets(sets);
    return item;
}

StoreOrderItem menu(const QString& name, int quantity, int unitPrice, QList<StoreOrderItem> components)
{
    // line is called without option sets, so a menu built here has none unless they are set
    // afterwards, as the meal in OptionPricesFollowTheLineQuantityButNotInMenus does.
    StoreOrderItem item = line(name, quantity, unitPrice);
    item.setIsMenu(true);
    item.setItemsInMenu(components);
    return item;
}

// Builds an expected ticket entry. A later pair with the same key replaces an earlier one, since
// QVariantMap::insert overwrites.
QVariantMap entry(std::initializer_list<std::pair<QString, QVariant>> values)
{
    QVariantMap map;
    for (const auto& [key, value] : values)
        map.insert(key, value);
    return map;
}

} // namespace

TEST(StoreOrderTexts, OptionSetText)
{
    // A set renders as its name, " : ", its items joined by " + ", all in parentheses, then a
    // trailing space. A set with no items renders nothing, name or not.
    EXPECT_EQ(optionSet("Sauce", {option("Ketchup"), option("Mayo")}).generateOptionsString(), "(Sauce : Ketchup + Mayo) ");
    EXPECT_EQ(optionSet("Size", {option("Large")}).generateOptionsString(), "(Size : Large) ");
    EXPECT_EQ(optionSet("Sauce", {}).generateOptionsString(), "");
    EXPECT_EQ(StoreOrderOptionSet().generateOptionsString(), "");
    // Without a name the parenthesis still opens.
    EXPECT_EQ(optionSet(std::nullopt, {option("Ketchup"), option("Mayo")}).generateOptionsString(), "(Ketchup + Mayo) ");

    StoreOrderItem item = line("Burger", 1, 500, {optionSet("Sauce", {option("Ketchup"), option("Mayo")}),
                                                  optionSet("Size", {option("Large")})});
    // An item's options text is its sets' texts concatenated in order, with the trailing spaces
    // doing the separating.
    EXPECT_EQ(item.generateOptionsString(), "(Sauce : Ketchup + Mayo) (Size : Large) ");
    EXPECT_EQ(StoreOrderItem().generateOptionsString(), "");
}

TEST(StoreOrderTexts, MenuTexts)
{
    StoreOrderItem burger = line("Burger", 1, 0, {optionSet("Sauce", {option("Mayo")})});
    StoreOrderItem fries = line("Fries", 1, 0);

    StoreOrderItem two = menu("Menu", 1, 900, {burger, fries});
    // Components are listed one per line as "- name", joined by CRLF with no trailing break. The
    // detail string joins the bare names with " + ".
    EXPECT_EQ(two.generateMenuString(), "- Burger\r\n- Fries");
    EXPECT_EQ(two.menuItemsString(), "- Burger\r\n- Fries");
    EXPECT_EQ(two.generateMenuDetailString(), "Burger + Fries");
    // Only the components' option sets reach the menu options string: Burger's Mayo appears and
    // Fries adds nothing.
    EXPECT_EQ(two.generateMenuOptionsString(), "(Sauce : Mayo) ");

    StoreOrderItem one = menu("Menu", 1, 900, {fries});
    EXPECT_EQ(one.generateMenuString(), "- Fries");
    EXPECT_EQ(one.generateMenuDetailString(), "Fries");
    EXPECT_EQ(one.generateMenuOptionsString(), "");

    StoreOrderItem none = menu("Menu", 1, 900, {});
    EXPECT_EQ(none.generateMenuString(), "");
    // With no components, menuItemsString still holds a value, while generateMenuString is empty.
    EXPECT_TRUE(none.menuItemsString());
    EXPECT_EQ(none.generateMenuDetailString(), "");
    EXPECT_EQ(none.generateMenuOptionsString(), "");
}

TEST(StoreOrderTexts, AddressTexts)
{
    StoreUserAddress full;
    full.setFirstName("A");
    full.setLastName("B");
    full.setAddress_1("L1");
    full.setAddress_2("L2");
    full.setNotes("N");
    full.setZipCode("Z");
    full.setCity("C");
    full.setPhoneNumber("P");
    // Names share one line. The address lines, notes, zip and city (separated by two spaces) and
    // phone follow, joined with "\n".
    EXPECT_EQ(full.getAddress(), "A B\nL1\nL2\nN\nZ  C\nP");
    EXPECT_EQ(full.getAddressIncludeName(false), "L1\nL2\nN\nZ  C\nP");
    EXPECT_EQ(full.getNameWithEmail(true), "A B");
    // The map form keeps only the address lines, zip and city, joined by ", ". It drops names,
    // notes and phone.
    EXPECT_EQ(full.getAddressForMap(), "L1, L2, Z, C");

    // These partial addresses pin the separators left when fields are absent. A lone zip keeps its
    // trailing space, a lone city keeps a leading space and a newline, and a lone last name keeps
    // the space before it.
    StoreUserAddress zip;
    zip.setZipCode("Z");
    EXPECT_EQ(zip.getAddressIncludeName(false), "Z ");
    StoreUserAddress city;
    city.setCity("C");
    EXPECT_EQ(city.getAddressIncludeName(false), " C\n");
    StoreUserAddress last;
    last.setLastName("B");
    EXPECT_EQ(last.getNameWithEmail(false), " B");
    EXPECT_EQ(last.getAddress(), " B\n");

    StoreUserAddress map;
    map.setAddress_1("L1");
    map.setZipCode("Z");
    map.setCity("C");
    EXPECT_EQ(map.getAddressForMap(), "L1, Z, C");
}

TEST(StoreOrderTickets, OrderLinesAndSeparators)
{
    StoreOrder order;
    // An order with no items, whether never set or set to an empty list, yields no ticket lines of
    // either kind.
    EXPECT_TRUE(order.linesForPrintTicket().isEmpty());
    order.setOrderItems(QList<StoreOrderItem>());
    EXPECT_TRUE(order.linesForDetailedTicket().isEmpty());

    // A line without options gives one orderitem entry with exactly name, price (the subtotal) and
    // quantity.
    order.setOrderItems(QList<StoreOrderItem>{line("Tea", 1, 200)});
    EXPECT_EQ(order.linesForDetailedTicket(),
              QVariantList{entry({{"type", "orderitem"}, {"name", "Tea"}, {"price", 200}, {"quantity", 1}})});

    // Two separators for three lines, each between two order lines.
    const QVariantMap separator{{"type", "separator"}};
    order.setOrderItems(QList<StoreOrderItem>{line("Tea", 1, 200, {optionSet("Milk", {option("Oat", 30)})}),
                                              line("Cake", 2, 300), line("Juice", 1, 250)});
    // Six entries: Tea, its Oat option, separator, Cake, separator, Juice. That puts the
    // separators at indexes 2 and 4.
    const QVariantList detailed = order.linesForDetailedTicket();
    ASSERT_EQ(detailed.size(), 6);
    EXPECT_EQ(detailed.at(2), separator);
    EXPECT_EQ(detailed.at(4), separator);
    EXPECT_EQ(detailed.count(separator), 2);
    // The print ticket has the same four item and option entries but no separators.
    EXPECT_EQ(order.linesForPrintTicket().count(separator), 0);
    EXPECT_EQ(order.linesForPrintTicket().size(), 4);
}

TEST(StoreOrderTickets, OptionPricesFollowTheLineQuantityButNotInMenus)
{
    // An ordinary line of quantity 2: the option is charged twice.
    StoreOrderItem tea = line("Tea", 2, 200, {optionSet("Milk", {option("Oat", 50)}), optionSet(std::nullopt, {option("Hot", 0)})});
    // Tea at 200 × 2 gives price 400, and the option is multiplied by the line quantity: 50 × 2 =
    // 100. A named set shows "Set : Item", and an unnamed set shows the item name alone.
    const QVariantList teaLines{entry({{"type", "orderitem"}, {"name", "Tea"}, {"price", 400}, {"quantity", 2}}),
                                entry({{"type", "orderitemoption"}, {"name", "Milk : Oat"}, {"price", 100}}),
                                entry({{"type", "orderitemoption"}, {"name", "Hot"}, {"price", 0}})};
    EXPECT_EQ(tea.linesForPrintTicket(), teaLines);
    EXPECT_EQ(tea.linesForDetailedTicket(), teaLines);

    // A menu of quantity 2: its component's option keeps its own price, and
    // the menu's own option sets are not listed.
    StoreOrderItem burger = line("Burger", 1, 600, {optionSet("Sauce", {option("Mayo", 50)})});
    StoreOrderItem fries = line("Fries", 1, 300);
    // Meal at 900 × 2 gives 1800. Burger's Mayo stays at 50 despite the menu quantity of 2, and
    // the Drink set on the menu itself is absent from both ticket forms.
    StoreOrderItem meal = menu("Meal", 2, 900, {burger, fries});
    meal.setOptionSets(QList<StoreOrderOptionSet>{optionSet("Drink", {option("Cola", 100)})});
    // On the print ticket the components are orderitem entries carrying only their name.
    EXPECT_EQ(meal.linesForPrintTicket(),
              (QVariantList{entry({{"type", "orderitem"}, {"name", "Meal"}, {"price", 1800}, {"quantity", 2}}),
                            entry({{"type", "orderitem"}, {"name", "Burger"}}),
                            entry({{"type", "orderitemoption"}, {"name", "Sauce : Mayo"}, {"price", 50}}),
                            entry({{"type", "orderitem"}, {"name", "Fries"}})}));
    // The detailed ticket uses the ordermenu and ordermenuitem types and gives each component its
    // own unit price.
    EXPECT_EQ(meal.linesForDetailedTicket(),
              (QVariantList{entry({{"type", "ordermenu"}, {"name", "Meal"}, {"price", 1800}, {"quantity", 2}}),
                            entry({{"type", "ordermenuitem"}, {"name", "Burger"}, {"price", 600}}),
                            entry({{"type", "orderitemoption"}, {"name", "Sauce : Mayo"}, {"price", 50}}),
                            entry({{"type", "ordermenuitem"}, {"name", "Fries"}, {"price", 300}})}));
}

TEST(StoreOrderTickets, PricesPastThirtyTwoBits)
{
    // 100000 × 100000 = 10000000000 and the option's 50000 × 100000 = 5000000000 are both past 32
    // bits, so they are read back through toLongLong.
    StoreOrderItem bulk = line("Flour", 100000, 100000, {optionSet("Bag", {option("Paper", 50000)})});
    const QVariantList lines = bulk.linesForPrintTicket();
    EXPECT_EQ(lines.at(0).toMap().value("price").toLongLong(), 10000000000LL);
    EXPECT_EQ(lines.at(1).toMap().value("price").toLongLong(), 5000000000LL);
}

TEST(StoreOrderTickets, ShopBlock)
{
    StoreOrder order;
    // An order with no store gives no shop lines.
    EXPECT_TRUE(order.linesStoreForTicket().isEmpty());

    auto store = std::make_shared<StoreStore>();
    store->setName("Rivoli");
    store->setAddress("2 rue Basse");
    store->setZipCode("75004");
    store->setPhoneNumber("0102");
    // The store is held by shared pointer, so the edits below to the same object show up in later
    // calls without setting it again.
    order.setStore(store);
    EXPECT_EQ(order.linesStoreForTicket(),
              (QVariantList{entry({{"text", "Rivoli"}}), entry({{"text", "2 rue Basse"}}), entry({{"text", "75004"}}),
                            entry({{"text", "0102"}})}));
    // With a city, zip and city merge into "75004 Paris". An address_2 set to an empty string gets
    // its own empty line, while an unset one got none.
    store->setCity("Paris");
    store->setAddress_2("");
    EXPECT_EQ(order.linesStoreForTicket(),
              (QVariantList{entry({{"text", "Rivoli"}}), entry({{"text", "2 rue Basse"}}), entry({{"text", ""}}),
                            entry({{"text", "75004 Paris"}}), entry({{"text", "0102"}})}));
    // Dropping both zip and city removes their line, leaving name, address, empty address_2 and
    // phone.
    store->setZipCode(std::nullopt);
    store->setCity(std::nullopt);
    EXPECT_EQ(order.linesStoreForTicket().size(), 4);
}

TEST(StoreOrderTickets, AddressBlocks)
{
    StoreOrder order;
    EXPECT_TRUE(order.linesUserForTicket().isEmpty());

    StoreUserAddress address;
    address.setLastName("Martin");
    address.setAddress_1("1 rue Haute");
    address.setAddress_2("");
    address.setNotes("Code 12");
    address.setZipCode("75001");
    address.setPhoneNumber("0102");
    order.setUserAddress(address);
    // The user block uses "text" keys: name, first address line, the empty second line, zip and
    // phone. The notes are left out.
    EXPECT_EQ(order.linesUserForTicket(),
              (QVariantList{entry({{"text", "Martin"}}), entry({{"text", "1 rue Haute"}}), entry({{"text", ""}}),
                            entry({{"text", "75001"}}), entry({{"text", "0102"}})}));
    // The address's own lines use "name" keys, include the notes and leave out name and phone.
    EXPECT_EQ(address.linesForTicket(),
              (QVariantList{entry({{"name", "1 rue Haute"}}), entry({{"name", ""}}), entry({{"name", "Code 12"}}),
                            entry({{"name", "75001"}})}));

    address.setFirstName("Ana");
    address.setCity("Paris");
    order.setUserAddress(address);
    const QVariantList lines = order.linesUserForTicket();
    // With a first name the names join with a space, and with a city the zip line at index 3 reads
    // "75001 Paris".
    EXPECT_EQ(lines.first(), entry({{"text", "Ana Martin"}}));
    EXPECT_EQ(lines.at(3), entry({{"text", "75001 Paris"}}));

    StoreUser user;
    user.setUserName("Ana");
    user.setUserPhoneNumber("0102");
    // A user with a name and phone number still gives no ticket lines.
    EXPECT_TRUE(user.linesForTicket().isEmpty());
}
