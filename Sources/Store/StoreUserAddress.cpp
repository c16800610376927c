#include "Store/StoreUserAddress.h"

#include <QVariantMap>

QString StoreUserAddress::getNameWithEmail(bool) const
{
    QString text("");
    if (!m_firstName.isNull())
        text += m_firstName;
    if (!m_lastName.isNull())
        text += " " + m_lastName;
    return text;
}

QString StoreUserAddress::getAddressIncludeName(bool includeName) const
{
    QString text("");
    if (includeName)
        text += getNameWithEmail(false) + "\n";
    if (!m_address_1.isNull())
        text += m_address_1 + "\n";
    if (!m_address_2.isNull())
        text += m_address_2 + "\n";
    if (!m_notes.isNull())
        text += m_notes + "\n";
    if (!m_zipCode.isNull())
        text += m_zipCode + " ";
    if (!m_city.isNull())
        text += " " + m_city + "\n";
    if (!m_phoneNumber.isNull())
        text += m_phoneNumber;
    return text;
}

QString StoreUserAddress::getAddressForMap() const
{
    QString text("");
    if (!m_address_1.isNull())
        text += m_address_1;
    // The second line is separated like the zip code and the city, so a
    // geocoder sees distinct parts.
    if (!m_address_2.isNull())
        text += ", " + m_address_2;
    if (!m_zipCode.isNull())
        text += ", " + m_zipCode;
    if (!m_city.isNull())
        text += ", " + m_city;
    return text;
}

QString StoreUserAddress::ticketPairLine(const QString& first, const QString& second)
{
    if (!first.isNull() && !second.isNull())
        return first + " " + second;
    return first.isNull() ? second : first;
}

void StoreUserAddress::appendTicketLine(QVariantList& lines, const QString& key, const QString& text)
{
    if (!text.isNull())
        lines.append(QVariantMap{{key, text}});
}

QVariantList StoreUserAddress::linesForTicket() const
{
    QVariantList lines;
    appendTicketLine(lines, "name", m_address_1);
    appendTicketLine(lines, "name", m_address_2);
    appendTicketLine(lines, "name", m_notes);
    appendTicketLine(lines, "name", ticketPairLine(m_zipCode, m_city));
    return lines;
}
