#pragma once

#include "Platform/Error.h"
#include "Platform/ParseFile.h"

#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class ParseObject;
using ParseObjectPtr = std::shared_ptr<ParseObject>;
Q_DECLARE_METATYPE(ParseObjectPtr)
Q_DECLARE_METATYPE(ParseFilePtr)

// An object of a named class of the Parse backend: keyed fields and the id the
// backend gives it on its first save.
//
// Field values are QVariants: texts, booleans, integers, reals, bytes
// (QByteArray, stored as the backend's Bytes), dates (QDateTime), other
// objects (a ParseObjectPtr, stored as a pointer), stored files (a
// ParseFilePtr) and the backend's null (null()). Booleans stay booleans on the
// wire: the backend's columns are typed and refuse 1 for true.
//
// Saving a new object creates it; saving an object that has an id (one read by
// a query, or a reference made from an id alone) writes only the fields set
// since it was read or last saved, and the stored fields not set stay as they are.
class ParseObject : public std::enable_shared_from_this<ParseObject> {
public:
    using Completion = std::function<void(bool succeeded, const std::optional<Error>& error)>;

    // A new object, created by its first save.
    static ParseObjectPtr objectWithClassName(const QString& className);
    // A reference to a stored object without its data.
    static ParseObjectPtr objectWithoutDataWithClassName(const QString& className, const QString& objectId);
    // An object read from the backend's JSON form of it.
    static ParseObjectPtr fromJSON(const QString& className, const QVariantMap& json);

    // The backend's null value, and whether a value is it.
    static QVariant null();
    static bool isNull(const QVariant& value);

    QString className() const { return m_className; }
    const std::optional<QString>& objectId() const { return m_objectId; }

    void setObject(const QVariant& value, const QString& key);
    // The field's value; an invalid QVariant when the object holds no such field.
    QVariant objectForKey(const QString& key) const { return m_fields.value(key); }
    bool containsKey(const QString& key) const { return m_fields.contains(key); }
    QStringList allKeys() const { return m_fields.keys(); }
    // The keys set since the object was read or last saved.
    QSet<QString> dirtyKeys() const { return m_dirty; }

    // Creates or updates the stored object; the completion (main thread) gets
    // the outcome. After a first save the object has its id.
    void saveInBackground(Completion completion);
    void deleteInBackground(Completion completion);

    // A field value in the backend's JSON form, and back.
    static QVariant encode(const QVariant& value);
    static QVariant decode(const QVariant& json);

private:
    explicit ParseObject(const QString& className) : m_className(className) {}
    QString path() const;

    QString m_className;
    std::optional<QString> m_objectId;
    QVariantMap m_fields;
    QSet<QString> m_dirty;
};
