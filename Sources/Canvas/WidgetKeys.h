#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QVariantMap>

// Reading and writing the values of widget dictionaries. Keys are compared
// exactly ("Style" and "style" differ). A key of the wrong kind is read as the
// value's integer, boolean or text; an absent key reads 0, false or a null text.
namespace WidgetKeys {

// A 32-bit integer: numbers truncated toward zero, texts by their leading integer.
qint32 intValue(const QVariantMap& dictionary, const QString& key, qint32 absent = 0);
bool boolValue(const QVariantMap& dictionary, const QString& key);
// A null text when absent; a present empty text stays a (non-null) empty text.
QString stringValue(const QVariantMap& dictionary, const QString& key);
// Six hexadecimal digits; an absent key gives no colour (an invalid QColor).
QColor colorValue(const QVariantMap& dictionary, const QString& key);

// "FrameOriginX", "FrameOriginY", "FrameSizeWidth", "FrameSizeHeight" as 32-bit integers.
QRectF frame(const QVariantMap& dictionary);
// Writes the four frame keys, each value truncated toward zero.
void writeFrame(QVariantMap& dictionary, const QRectF& frame);

// A number written as a property-list integer.
inline QVariant integer(qint64 value) { return QVariant::fromValue<qint64>(value); }

}
