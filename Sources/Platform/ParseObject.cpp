#include "Platform/ParseObject.h"

#include "Platform/ParseClient.h"

#include <QDateTime>
#include <QUrl>

namespace {

// Kept by the backend beside the fields; not fields of the object.
bool isReservedKey(const QString& key)
{
    return key == "objectId" || key == "createdAt" || key == "updatedAt" || key == "ACL";
}

QString encodedSegment(const QString& text)
{
    return QString::fromUtf8(QUrl::toPercentEncoding(text));
}

}

ParseObjectPtr ParseObject::objectWithClassName(const QString& className)
{
    return ParseObjectPtr(new ParseObject(className));
}

ParseObjectPtr ParseObject::objectWithoutDataWithClassName(const QString& className, const QString& objectId)
{
    ParseObjectPtr object(new ParseObject(className));
    object->m_objectId = objectId;
    return object;
}

ParseObjectPtr ParseObject::fromJSON(const QString& className, const QVariantMap& json)
{
    ParseObjectPtr object(new ParseObject(className));
    if (json.contains("objectId"))
        object->m_objectId = json.value("objectId").toString();
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!isReservedKey(it.key()))
            object->m_fields.insert(it.key(), decode(it.value()));
    }
    return object;
}

QVariant ParseObject::null()
{
    return QVariant::fromValue(nullptr);
}

bool ParseObject::isNull(const QVariant& value)
{
    return value.typeId() == QMetaType::Nullptr;
}

void ParseObject::setObject(const QVariant& value, const QString& key)
{
    m_fields.insert(key, value);
    m_dirty.insert(key);
}

QString ParseObject::path() const
{
    QString path = "classes/" + encodedSegment(m_className);
    if (m_objectId)
        path += "/" + encodedSegment(*m_objectId);
    return path;
}

void ParseObject::saveInBackground(Completion completion)
{
    QVariantMap body;
    for (const QString& key : m_dirty)
        body.insert(key, encode(m_fields.value(key)));
    const bool creating = !m_objectId;
    auto self = shared_from_this();
    const QSet<QString> sent = m_dirty;
    ParseClient::shared().request(creating ? "POST" : "PUT", path(), body,
                                  [self, creating, sent, completion](const QVariant& json, const std::optional<Error>& error) {
                                      if (error) {
                                          completion(false, error);
                                          return;
                                      }
                                      if (creating)
                                          self->m_objectId = json.toMap().value("objectId").toString();
                                      // Keys set again while the save ran stay to be sent.
                                      for (const QString& key : sent)
                                          self->m_dirty.remove(key);
                                      completion(true, std::nullopt);
                                  });
}

void ParseObject::deleteInBackground(Completion completion)
{
    ParseClient::shared().request("DELETE", path(), {}, [completion](const QVariant&, const std::optional<Error>& error) {
        completion(!error, error);
    });
}

QVariant ParseObject::encode(const QVariant& value)
{
    if (isNull(value) || !value.isValid())
        return QVariant(); // JSON null
    if (value.typeId() == qMetaTypeId<ParseObjectPtr>()) {
        const ParseObjectPtr object = value.value<ParseObjectPtr>();
        if (!object)
            return QVariant();
        return QVariantMap{{"__type", "Pointer"}, {"className", object->className()}, {"objectId", object->objectId().value_or(QString())}};
    }
    if (value.typeId() == qMetaTypeId<ParseFilePtr>()) {
        const ParseFilePtr file = value.value<ParseFilePtr>();
        return file ? QVariant(file->toJSON()) : QVariant();
    }
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return QVariantMap{{"__type", "Bytes"}, {"base64", QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::QDateTime:
        return QVariantMap{{"__type", "Date"}, {"iso", value.toDateTime().toUTC().toString(Qt::ISODateWithMs)}};
    case QMetaType::QVariantList: {
        QVariantList list;
        for (const QVariant& item : value.toList())
            list.append(encode(item));
        return list;
    }
    case QMetaType::QVariantMap: {
        QVariantMap map;
        const QVariantMap source = value.toMap();
        for (auto it = source.begin(); it != source.end(); ++it)
            map.insert(it.key(), encode(it.value()));
        return map;
    }
    default:
        return value;
    }
}

QVariant ParseObject::decode(const QVariant& json)
{
    if (json.typeId() == QMetaType::QVariantList) {
        QVariantList list;
        for (const QVariant& item : json.toList())
            list.append(decode(item));
        return list;
    }
    if (json.typeId() != QMetaType::QVariantMap)
        return json.isValid() ? json : null();
    const QVariantMap map = json.toMap();
    const QString type = map.value("__type").toString();
    if (type == "Pointer" || type == "Object") {
        const QString className = map.value("className").toString();
        const ParseObjectPtr object = type == "Object"
            ? fromJSON(className, map)
            : objectWithoutDataWithClassName(className, map.value("objectId").toString());
        return QVariant::fromValue(object);
    }
    if (type == "File")
        return QVariant::fromValue(ParseFile::fromJSON(map));
    if (type == "Bytes")
        return QByteArray::fromBase64(map.value("base64").toString().toLatin1());
    if (type == "Date")
        return QDateTime::fromString(map.value("iso").toString(), Qt::ISODateWithMs);
    QVariantMap decoded;
    for (auto it = map.begin(); it != map.end(); ++it)
        decoded.insert(it.key(), decode(it.value()));
    return decoded;
}
