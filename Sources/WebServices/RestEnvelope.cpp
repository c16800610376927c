#include "WebServices/RestEnvelope.h"

#include "Extensions/GeometryFunctions.h"
#include "Extensions/StringExtensions.h"

#include <algorithm>

namespace {

// Absent values first, then numbers by value, then texts, then anything else.
int rank(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    if (RestEnvelope::isNumber(value))
        return 1;
    if (value.typeId() == QMetaType::QString)
        return 2;
    return 3;
}

bool sortsBefore(const QVariant& a, const QVariant& b)
{
    const int ra = rank(a), rb = rank(b);
    if (ra != rb)
        return ra < rb;
    if (ra == 1)
        return a.toDouble() < b.toDouble();
    if (ra == 2)
        return a.toString() < b.toString();
    return false;
}

// Only ASCII digits make numbers: other scripts' digits would compare by
// value in one place and by code in another, and the order would not hold.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "key_2" before "key_10": the server numbers its records.
bool naturalLess(const QString& a, const QString& b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a.at(i)) && isDigit(b.at(j))) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && isDigit(a.at(ei)))
                ++ei;
            while (ej < b.size() && isDigit(b.at(ej)))
                ++ej;
            QStringView da = QStringView(a).mid(i, ei - i), db = QStringView(b).mid(j, ej - j);
            while (da.size() > 1 && da.front() == '0')
                da = da.mid(1);
            while (db.size() > 1 && db.front() == '0')
                db = db.mid(1);
            if (da.size() != db.size())
                return da.size() < db.size();
            if (const int order = da.compare(db); order != 0)
                return order < 0;
            i = ei;
            j = ej;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j);
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    return a < b;
}

}

RestEnvelope RestEnvelope::read(const QVariant& document, const QStringList& levels)
{
    RestEnvelope envelope;
    const QVariant record = levels.isEmpty() ? document : valueAt(document, levels);
    if (record.typeId() != QMetaType::QVariantMap)
        return envelope;
    envelope.record = record.toMap();
    envelope.result = intValue(envelope.record.value("result"));
    const QVariant message = envelope.record.value("message");
    if (message.typeId() == QMetaType::QString || RestEnvelope::isNumber(message))
        envelope.message = message.toString();
    return envelope;
}

QVariant RestEnvelope::content(const QStringList& path) const
{
    return valueAt(record.value("content"), path);
}

bool RestEnvelope::isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

int RestEnvelope::intValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return StringExtensions::leadingInteger(value.toString());
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (RestEnvelope::isNumber(value))
        return trunc32(value.toDouble());
    return 0;
}

QVariant RestEnvelope::valueAt(const QVariant& root, const QStringList& path)
{
    QVariant value = root;
    for (const QString& key : path) {
        if (value.typeId() != QMetaType::QVariantMap)
            return {};
        value = value.toMap().value(key);
    }
    return value;
}

QVariantList RestEnvelope::keyedList(const QVariant& count, const QVariant& listObject, const QString& sortKey)
{
    QVariantList list;
    if (intValue(count) <= 0)
        return list;
    if (listObject.typeId() == QMetaType::QVariantList) {
        list = listObject.toList();
    } else if (listObject.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = listObject.toMap();
        QStringList keys = map.keys();
        std::sort(keys.begin(), keys.end(), naturalLess);
        for (const QString& key : keys)
            list.append(map.value(key));
    }
    if (!sortKey.isEmpty())
        std::stable_sort(list.begin(), list.end(), [&](const QVariant& a, const QVariant& b) {
            return sortsBefore(valueAt(a, {sortKey}), valueAt(b, {sortKey}));
        });
    return list;
}
