#include "Canvas/WidgetKeys.h"

#include "Extensions/ColorExtensions.h"
#include "Extensions/GeometryFunctions.h"

#include <cmath>
#include <limits>

namespace WidgetKeys {

namespace {

qint32 trunc32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (value <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(value);
}

} // namespace

qint32 intValue(const QVariantMap& dictionary, const QString& key, qint32 absent)
{
    const auto it = dictionary.constFind(key);
    if (it == dictionary.cend())
        return absent;
    if (it->typeId() == QMetaType::QString) {
        // The same leading-integer reading as the frame keys.
        return qint32(RectFromFrameDictionary({{QStringLiteral("FrameOriginX"), *it}}).x());
    }
    if (it->typeId() == QMetaType::Bool)
        return it->toBool() ? 1 : 0;
    return trunc32(it->toDouble());
}

bool boolValue(const QVariantMap& dictionary, const QString& key)
{
    const auto it = dictionary.constFind(key);
    if (it == dictionary.cend())
        return false;
    if (it->typeId() == QMetaType::QString) {
        // A text is true when it starts with Y, y, T, t or a non-zero digit.
        const QString text = it->toString().trimmed();
        if (text.isEmpty())
            return false;
        const QChar c = text.at(0);
        return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
    }
    return it->toDouble() != 0 || it->toBool();
}

QString stringValue(const QVariantMap& dictionary, const QString& key)
{
    const auto it = dictionary.constFind(key);
    if (it == dictionary.cend())
        return QString();
    QString text = it->toString();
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
    dictionary.insert(QStringLiteral("FrameOriginX"), integer(trunc32(frame.x())));
    dictionary.insert(QStringLiteral("FrameOriginY"), integer(trunc32(frame.y())));
    dictionary.insert(QStringLiteral("FrameSizeWidth"), integer(trunc32(frame.width())));
    dictionary.insert(QStringLiteral("FrameSizeHeight"), integer(trunc32(frame.height())));
}

}
