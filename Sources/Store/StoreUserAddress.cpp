/*
 * Formats one delivery address as plain text, as a single-line text for a map search, and as
 * ticket block lines. Each formatter appends only the fields that are present, and a present but
 * empty field still adds its separator. Ticket lines are built from ticketPairLine and
 * appendTicketLine, which the other blocks can also use.
 */
#include "Store/StoreUserAddress.h"

#include <QVariantMap>

// If the first name is absent, the result starts with a space before the last name, giving "
// Last". With neither name present, the result is empty.
QString StoreUserAddress::getNameWithEmail(bool) const
{
    QString text("");
    if (m_firstName)
        text += *m_firstName;
    if (m_lastName)
        text += " " + *m_lastName;
    return text;
}

// With includeName, the name line is added even when both names are absent, which leaves an empty
// first line. The phone number comes last and has no line break after it.
QString StoreUserAddress::getAddressIncludeName(bool includeName) const
{
    QString text("");
    if (includeName)
        text += getNameWithEmail(false) + "\n";
    if (m_address_1)
        text += *m_address_1 + "\n";
    if (m_address_2)
        text += *m_address_2 + "\n";
    if (m_notes)
        text += *m_notes + "\n";
    if (m_zipCode)
        text += *m_zipCode + " ";
    if (m_city)
        text += " " + *m_city + "\n";
    if (m_phoneNumber)
        text += *m_phoneNumber;
    return text;
}

// If the first line is absent, the text starts with ", ". For example, only a zip code Z and a
// city C give ", Z, C".
QString StoreUserAddress::getAddressForMap() const
{
    QString text("");
    if (m_address_1)
        text += *m_address_1;
    // The second line is separated like the zip code and the city, so a
    // geocoder sees distinct parts.
    if (m_address_2)
        text += ", " + *m_address_2;
    if (m_zipCode)
        text += ", " + *m_zipCode;
    if (m_city)
        text += ", " + *m_city;
    return text;
}

// Both present gives "A B", only the first gives A, only the second gives B, and neither gives
// nullopt. An empty but present text counts as present.
std::optional<QString> StoreUserAddress::ticketPairLine(const std::optional<QString>& first,
                                                        const std::optional<QString>& second)
{
    if (first && second)
        return *first + " " + *second;
    return first ? first : second;
}

// An absent text adds no line. An empty but present text adds a line whose value is empty.
void StoreUserAddress::appendTicketLine(QVariantList& lines, const QString& key, const std::optional<QString>& text)
{
    if (text)
        lines.append(QVariantMap{{key, *text}});
}

// Each entry is a one-key map under "name", in a fixed order. The names and the phone number are
// not included, and the zip code and city share one entry.
QVariantList StoreUserAddress::linesForTicket() const
{
    QVariantList lines;
    appendTicketLine(lines, "name", m_address_1);
    appendTicketLine(lines, "name", m_address_2);
    appendTicketLine(lines, "name", m_notes);
    appendTicketLine(lines, "name", ticketPairLine(m_zipCode, m_city));
    return lines;
}
