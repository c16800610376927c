/*
 * Reads typed values from a widget dictionary, each key looked up once with a fixed default when
 * absent, and writes a frame back as four whole-number entries.
 */
#include "Canvas/WidgetKeys.h"

#include "Extensions/ColorExtensions.h"
#include "Extensions/GeometryFunctions.h"

namespace WidgetKeys {

// absent is returned only when the key is missing; a present key of any kind goes through
// int32Value.
qint32 intValue(const QVariantMap& dictionary, const QString& key, qint32 absent)
{
    const auto it = dictionary.constFind(key);
    if (it == dictionary.cend())
        return absent;
    return int32Value(*it);
}

bool boolValue(const QVariantMap& dictionary, const QString& key)
{
    const auto it = dictionary.constFind(key);
    if (it == dictionary.cend())
        return false;
    // A text is judged by its first non-blank character: "Yes" and "2" read true, "No", "0" and
    // "-1" false.
    if (it->typeId() == QMetaType::QString) {
        // A text is true when it starts with Y, y, T, t or a non-zero digit.
        const QString text = it->toString().trimmed();
        if (text.isEmpty())
            return false;
        const QChar c = text.at(0);
        return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
    }
    // Any other kind is true when it is a non-zero number or converts to true.
    return it->toDouble() != 0 || it->toBool();
}

QString stringValue(const QVariantMap& dictionary, const QString& key)
{
    const auto it = dictionary.constFind(key);
    if (it == dictionary.cend())
        return QString();
    QString text = it->toString();
    // Keeps present values apart from absent ones: a present value that converts to no text reads
    // as an empty text, not a null one.
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

QColor colorValue(const QVariantMap& dictionary, const QString& key)
{
    const auto it = dictionary.constFind(key);
    if (it == dictionary.cend())
        return QColor();
    return ColorExtensions::colorWithHexString(it->toString());
}

QRectF frame(const QVariantMap& dictionary)
{
    return RectFromFrameDictionary(dictionary);
}

void writeFrame(QVariantMap& dictionary, const QRectF& frame)
{
    // Each value is truncated to a whole number before it is stored: a width of 12.7 is written as
    // 12.
    dictionary.insert(QStringLiteral("FrameOriginX"), integer(trunc32(frame.x())));
    dictionary.insert(QStringLiteral("FrameOriginY"), integer(trunc32(frame.y())));
    dictionary.insert(QStringLiteral("FrameSizeWidth"), integer(trunc32(frame.width())));
    dictionary.insert(QStringLiteral("FrameSizeHeight"), integer(trunc32(frame.height())));
}

}
