#include "Store/StoreOrder.h"

#include <QVariantMap>

QVariantList StoreOrder::linesForPrintTicket() const
{
    QVariantList lines;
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
        if (i > 0)
            lines.append(QVariantMap{{"type", "separator"}});
        lines += m_orderItems->at(i).linesForDetailedTicket();
    }
    return lines;
}

QVariantList StoreOrder::linesUserForTicket() const
{
    QVariantList lines;
    if (!m_userAddress)
        return lines;
    const StoreUserAddress& address = *m_userAddress;
    StoreUserAddress::appendTicketLine(lines, "text", StoreUserAddress::ticketPairLine(address.firstName(), address.lastName()));
    StoreUserAddress::appendTicketLine(lines, "text", address.address_1());
    StoreUserAddress::appendTicketLine(lines, "text", address.address_2());
    StoreUserAddress::appendTicketLine(lines, "text", StoreUserAddress::ticketPairLine(address.zipCode(), address.city()));
    StoreUserAddress::appendTicketLine(lines, "text", address.phoneNumber());
    return lines;
}
