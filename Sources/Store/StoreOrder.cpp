/*
 * Turns an order into ticket lines, each a QVariantMap with a "type" key. The item lines come from
 * each StoreOrderItem's own builders, which the order joins in list order. The shop and
 * delivery-address blocks go through StoreUserAddress's line helpers. Each builder returns an
 * empty list when its source record is absent.
 */
#include "Store/StoreOrder.h"

#include <QVariantMap>

QVariantList StoreOrder::linesForPrintTicket() const
{
    QVariantList lines;
    // An absent item list gives no lines, the same as an empty one.
    if (m_orderItems) {
        for (const StoreOrderItem& item : *m_orderItems)
            lines += item.linesForPrintTicket();
    }
    return lines;
}

QVariantList StoreOrder::linesForDetailedTicket() const
{
    QVariantList lines;
    if (!m_orderItems)
        return lines;
    for (qsizetype i = 0; i < m_orderItems->size(); ++i) {
        // A separator goes only between neighbours. With three items, separators follow items 0
        // and 1, with none before the first or after the last.
        if (i > 0)
            lines.append(QVariantMap{{"type", "separator"}});
        lines += m_orderItems->at(i).linesForDetailedTicket();
    }
    return lines;
}

QVariantList StoreOrder::linesStoreForTicket() const
{
    QVariantList lines;
    if (!m_store)
        return lines;
    StoreUserAddress::appendTicketLine(lines, "text", m_store->name());
    StoreUserAddress::appendTicketLine(lines, "text", m_store->address());
    StoreUserAddress::appendTicketLine(lines, "text", m_store->address_2());
    // The zip code and city go through one pair helper, so they make up a single ticket line.
    StoreUserAddress::appendTicketLine(lines, "text", StoreUserAddress::ticketPairLine(m_store->zipCode(), m_store->city()));
    StoreUserAddress::appendTicketLine(lines, "text", m_store->phoneNumber());
    return lines;
}

QVariantList StoreOrder::linesUserForTicket() const
{
    QVariantList lines;
    if (!m_userAddress)
        return lines;
    const StoreUserAddress& address = *m_userAddress;
    // The first and last names are joined through the same pair helper as the zip code and city
    // below.
    StoreUserAddress::appendTicketLine(lines, "text", StoreUserAddress::ticketPairLine(address.firstName(), address.lastName()));
    StoreUserAddress::appendTicketLine(lines, "text", address.address_1());
    StoreUserAddress::appendTicketLine(lines, "text", address.address_2());
    StoreUserAddress::appendTicketLine(lines, "text", StoreUserAddress::ticketPairLine(address.zipCode(), address.city()));
    StoreUserAddress::appendTicketLine(lines, "text", address.phoneNumber());
    return lines;
}
