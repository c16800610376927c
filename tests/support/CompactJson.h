#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QVariant>

// A value as compact JSON text ("none" when invalid), so that a test can
// compare a whole answer with one line. Wrapped in an array first: Qt writes
// only objects and arrays as documents.
inline QString compact(const QVariant& value)
{
    if (!value.isValid())
        return "none";
    const QByteArray array = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}
