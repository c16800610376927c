#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

// Property lists as QVariant trees: dict = QVariantMap, array = QVariantList,
// string = QString, integer = qint64, real = double, boolean = bool,
// date = QDateTime (UTC), data = QByteArray. Integers, reals and booleans keep
// their type through a read and a write.
namespace PropertyList {

// Reads an XML or binary property list. On failure gives nothing and, when
// asked, a message for the user; the caller's data is never touched.
std::optional<QVariant> fromData(const QByteArray& bytes, QString* error = nullptr);
std::optional<QVariant> read(const QString& path, QString* error = nullptr);

// The Apple XML form: header, DOCTYPE, tab indentation, keys in sorted order.
QByteArray toXml(const QVariant& root);

// Writes the XML form atomically: the old file stays whole when the write fails.
bool write(const QVariant& root, const QString& path, QString* error = nullptr);

}
