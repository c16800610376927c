#pragma once

#include <QString>
#include <optional>
#include <QVariantList>

// A delivery address of an order. A field is "present" when it holds a text,
// the empty text included.
class StoreUserAddress {
public:
    const std::optional<QString>& addressId() const { return m_addressId; }
    void setAddressId(std::optional<QString> value) { m_addressId = std::move(value); }
    const std::optional<QString>& firstName() const { return m_firstName; }
    void setFirstName(std::optional<QString> value) { m_firstName = std::move(value); }
    const std::optional<QString>& lastName() const { return m_lastName; }
    void setLastName(std::optional<QString> value) { m_lastName = std::move(value); }
    const std::optional<QString>& address_1() const { return m_address_1; }
    void setAddress_1(std::optional<QString> value) { m_address_1 = std::move(value); }
    const std::optional<QString>& address_2() const { return m_address_2; }
    void setAddress_2(std::optional<QString> value) { m_address_2 = std::move(value); }
    const std::optional<QString>& notes() const { return m_notes; }
    void setNotes(std::optional<QString> value) { m_notes = std::move(value); }
    const std::optional<QString>& zipCode() const { return m_zipCode; }
    void setZipCode(std::optional<QString> value) { m_zipCode = std::move(value); }
    const std::optional<QString>& city() const { return m_city; }
    void setCity(std::optional<QString> value) { m_city = std::move(value); }
    const std::optional<QString>& phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(std::optional<QString> value) { m_phoneNumber = std::move(value); }

    // "First Last"; the flag changes nothing and is kept for the callers.
    QString getNameWithEmail(bool withEmail) const;
    // One field a line; the zip code and the city share a line.
    QString getAddressIncludeName(bool includeName) const;
    QString getAddress() const { return getAddressIncludeName(true); }
    // "L1, L2, Z, C", for a map search.
    QString getAddressForMap() const;
    // Ticket lines under "name": the address lines, notes, then zip code and city.
    QVariantList linesForTicket() const;

    // A ticket block line of two fields (zip code and city, first and last
    // name): "A B" when both are present, else whichever is; null when neither.
    static std::optional<QString> ticketPairLine(const std::optional<QString>& first, const std::optional<QString>& second);
    // One block line per present text, under the given key.
    static void appendTicketLine(QVariantList& lines, const QString& key, const std::optional<QString>& text);

private:
    std::optional<QString> m_addressId;
    std::optional<QString> m_firstName;
    std::optional<QString> m_lastName;
    std::optional<QString> m_address_1;
    std::optional<QString> m_address_2;
    std::optional<QString> m_notes;
    std::optional<QString> m_zipCode;
    std::optional<QString> m_city;
    std::optional<QString> m_phoneNumber;
};
