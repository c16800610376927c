/*
 * Readers over decoded JSON variants. Each checks the variant's type and falls back to the empty
 * or zero value that the header names, so callers need no null checks. Number detection and
 * integer reading are delegated to RestEnvelope, and real, nonZero and isOne build on them.
 */
#include "Store/StoreJSON.h"

#include "WebServices/RestEnvelope.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace StoreJSON {

bool isNull(const QVariant& value)
{
    // An invalid variant is what a missing key reads as, and a nullptr-typed one is a JSON null.
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

bool isNumber(const QVariant& value)
{
    return RestEnvelope::isNumber(value);
}

std::optional<QString> text(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

qint32 integer(const QVariant& value)
{
    return RestEnvelope::intValue(value);
}

double real(const QVariant& value)
{
    // Booleans count as numbers here and are mapped to 1 or 0 explicitly.
    if (isNumber(value))
        return value.typeId() == QMetaType::Bool ? (value.toBool() ? 1 : 0) : value.toDouble();
    if (value.typeId() != QMetaType::QString)
        return 0;
    // The leading decimal number: blanks, a sign, digits with one point, an exponent.
    static const QRegularExpression leading(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?)"));
    const QRegularExpressionMatch match = leading.match(value.toString());
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

bool nonZero(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // The Bool case is handled above. A text is off even when it holds a number, because only
    // number-typed variants pass.
    return isNumber(value) && value.toDouble() != 0;
}

bool isOne(const QVariant& value)
{
    return integer(value) == 1;
}

QVariantMap object(const QVariant& value)
{
    // This is a type check, not a conversion: a list or a text gives an empty map.
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

QVariantList list(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

std::optional<QVariantList> listInText(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8(), &error);
    // Valid JSON that is an object or a scalar, not an array, is also refused.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array().toVariantList();
}

} // namespace StoreJSON
