/*
 * Reads typed values from a settings map, turning each missing or wrong-kind value into the
 * caller's absent value.
 */
#include "Modules/SettingsValues.h"

#include "Extensions/ColorExtensions.h"

#include <cmath>
#include <limits>

namespace SettingsValues {

QString text(const QVariantMap& settings, const QString& key)
{
    const auto it = settings.constFind(key);
    if (it == settings.cend() || it->typeId() != QMetaType::QString)
        return QString();
    QString value = it->toString();
    // A present text never reads as null, so callers such as color() can tell an empty text from
    // an absent key.
    if (value.isNull())
        value = QLatin1String("");
    return value;
}

qint32 integer(const QVariantMap& settings, const QString& key, qint32 absent)
{
    const auto it = settings.constFind(key);
    if (it == settings.cend())
        return absent;
    switch (it->typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        // Property-list integers are 64-bit; the setting is 32-bit, as stored.
        return qint32(it->toLongLong());
    case QMetaType::Double:
    // Reals are cut toward zero: 2.9 gives 2 and -2.9 gives -2. NaN, infinities and values beyond
    // the 32-bit range read as absent.
    case QMetaType::Float: {
        const double number = it->toDouble();
        if (!std::isfinite(number) || number < double(std::numeric_limits<qint32>::min())
            || number > double(std::numeric_limits<qint32>::max()))
            return absent;
        return qint32(std::trunc(number));
    }
    default:
        return absent;
    }
}

std::optional<QVariantMap> dictionary(const QVariantMap& settings, const QString& key)
{
    const auto it = settings.constFind(key);
    if (it == settings.cend() || it->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return it->toMap();
}

QColor color(const QVariantMap& settings, const QString& key, const QColor& fallback)
{
    const QString hex = text(settings, key);
    // Only absence falls back here. An empty text goes on to the hex parser and falls back only if
    // that gives no valid colour.
    if (hex.isNull())
        return fallback;
    const QColor read = ColorExtensions::colorWithHexString(hex);
    return read.isValid() ? read : fallback;
}

}
