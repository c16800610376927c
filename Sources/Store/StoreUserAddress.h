#pragma once

#include <QString>
#include <QVariantList>

// A delivery address of an order. A field is "present" when it holds a text,
// the empty text included; an absent field is a null QString.
class StoreUserAddress {
public:
    QString addressId() const { return m_addressId; }
    void setAddressId(const QString& value) { m_addressId = value; }
    QString firstName() const { return m_firstName; }
    void setFirstName(const QString& value) { m_firstName = value; }
    QString lastName() const { return m_lastName; }
    void setLastName(const QString& value) { m_lastName = value; }
    QString address_1() const { return m_address_1; }
    void setAddress_1(const QString& value) { m_address_1 = value; }
    QString address_2() const { return m_address_2; }
    void setAddress_2(const QString& value) { m_address_2 = value; }
    QString notes() const { return m_notes; }
    void setNotes(const QString& value) { m_notes = value; }
    QString zipCode() const { return m_zipCode; }
    void setZipCode(const QString& value) { m_zipCode = value; }
    QString city() const { return m_city; }
    void setCity(const QString& value) { m_city = value; }
    QString phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString& value) { m_phoneNumber = value; }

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
    static QString ticketPairLine(const QString& first, const QString& second);
    // One block line per present text, under the given key.
    static void appendTicketLine(QVariantList& lines, const QString& key, const QString& text);

private:
    QString m_addressId;
    QString m_firstName;
    QString m_lastName;
    QString m_address_1;
    QString m_address_2;
    QString m_notes;
    QString m_zipCode;
    QString m_city;
    QString m_phoneNumber;
};
