/*
 * Builds the display texts and the ticket lines of one order line. The string builders join the
 * names of option sets or menu components. The ticket builders emit QVariantMap lines with a
 * "type" key. A plain line is followed by its options priced per unit ordered. A menu line is
 * followed by its components, each with options at their own price. Absent lists are read as empty
 * through listOrEmpty, so no builder needs a null check.
 */
#include "Store/StoreOrderItem.h"

#include "Store/StoreMoney.h"

#include <QVariantMap>

namespace {

template <typename T>
const QList<T>& listOrEmpty(const std::optional<QList<T>>& list)
{
    // There is one static empty list per element type, so the returned reference stays valid after
    // the call returns.
    static const QList<T> empty;
    return list ? *list : empty;
}

QString nameOf(const StoreOrderItem& item)
{
    return item.name().value_or(QString());
}

QVariantMap orderLine(const QString& type, const StoreOrderItem& item)
{
    return {{"type", type}, {"name", nameOf(item)}, {"price", item.subtotalPrice()}, {"quantity", item.quantity()}};
}

} // namespace

QString StoreOrderItem::generateOptionsString() const
{
    QString text("");
    for (const StoreOrderOptionSet& set : listOrEmpty(m_optionSets))
        text += set.generateOptionsString();
    return text;
}

QString StoreOrderItem::generateMenuString()
{
    QString text("");
    for (const StoreOrderItem& component : listOrEmpty(m_itemsInMenu))
        text += "- " + nameOf(component) + "\r\n";
    // Each component adds at least four characters ("- " plus "\r\n"). So any non-empty text ends
    // in "\r\n", and the chop drops it.
    if (text.size() > 2)
        text.chop(2);
    // Caching the text in menuItemsString is why this builder is not const.
    m_menuItemsString = text;
    return text;
}

QString StoreOrderItem::generateMenuDetailString() const
{
    QString text("");
    for (const StoreOrderItem& component : listOrEmpty(m_itemsInMenu))
        text += nameOf(component) + " + ";
    // Each component adds at least three characters, so chopping 3 removes exactly the final " +
    // ". For example, "Burger + Fries + " becomes "Burger + Fries".
    if (text.size() > 2)
        text.chop(3);
    return text;
}

QString StoreOrderItem::generateMenuOptionsString() const
{
    QString text("");
    for (const StoreOrderItem& component : listOrEmpty(m_itemsInMenu))
        text += component.generateOptionsString();
    return text;
}

// An ordinary line's options are charged once per unit ordered (multiplier =
// the line's quantity); a menu component's options at their own price (1).
void StoreOrderItem::appendOptionLines(QVariantList& lines, qint32 multiplier) const
{
    for (const StoreOrderOptionSet& set : listOrEmpty(m_optionSets)) {
        for (const StoreOrderOptionItem& option : listOrEmpty(set.optionItems())) {
            const QString optionName = option.name().value_or(QString());
            // The set name is prefixed when present, so set "Sauce" with option "Mayo" gives
            // "Sauce : Mayo".
            const QString name = set.name() ? *set.name() + " : " + optionName : optionName;
            lines.append(QVariantMap{{"type", "orderitemoption"},
                                     {"name", name},
                                     {"price", StoreMoney::times(option.unitPrice(), multiplier)}});
        }
    }
}

QVariantList StoreOrderItem::linesForPrintTicket() const
{
    // The order line itself comes first, carrying its stored subtotal and its quantity.
    QVariantList lines{orderLine("orderitem", *this)};
    if (!m_isMenu) {
        // As an example, an option at 50 on a line of quantity 3 prints at 150.
        appendOptionLines(lines, m_quantity);
        return lines;
    }
    for (const StoreOrderItem& component : listOrEmpty(m_itemsInMenu)) {
        // Component lines carry no price or quantity, since the menu line above already holds the
        // total.
        lines.append(QVariantMap{{"type", "orderitem"}, {"name", nameOf(component)}});
        component.appendOptionLines(lines, 1);
    }
    return lines;
}

QVariantList StoreOrderItem::linesForDetailedTicket() const
{
    // A non-menu line looks the same in both ticket forms.
    if (!m_isMenu)
        return linesForPrintTicket();
    QVariantList lines{orderLine("ordermenu", *this)};
    for (const StoreOrderItem& component : listOrEmpty(m_itemsInMenu)) {
        lines.append(QVariantMap{{"type", "ordermenuitem"},
                                 {"name", nameOf(component)},
                                 {"price", qint64(component.unitPrice())}});
        component.appendOptionLines(lines, 1);
    }
    return lines;
}
