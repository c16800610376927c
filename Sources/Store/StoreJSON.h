#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// How the shop readers take values out of the store server's decoded JSON
// (objects as QVariantMap, arrays as QVariantList, null as a nullptr variant).
// A missing key and a JSON null read like a fresh entity's field: absent text,
// 0, off.
namespace StoreJSON {

bool isNull(const QVariant& value);
bool isNumber(const QVariant& value); // booleans included

// A JSON string as it stands; anything else is no text.
std::optional<QString> text(const QVariant& value);
// A number truncated toward zero (saturated at 32 bits), a boolean as 1 or 0,
// or the leading decimal integer of a text; anything else 0.
qint32 integer(const QVariant& value);
// A number or boolean, or the leading decimal number of a text; anything else 0.
double real(const QVariant& value);
// On when a number or boolean is non-zero; texts and anything else are off.
bool nonZero(const QVariant& value);
// On exactly when the integer reading is 1 (2 and -1 are off).
bool isOne(const QVariant& value);

QVariantMap object(const QVariant& value); // empty unless an object
QVariantList list(const QVariant& value);  // empty unless an array
// The array that a JSON text holds; nothing when the text does not parse to one.
std::optional<QVariantList> listInText(const QVariant& value);

} // namespace StoreJSON
