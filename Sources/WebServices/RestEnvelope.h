#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// One call record of the answer envelope of the maker's REST services:
// {"result", "message", "content"}, at the top of the answer (store service)
// or under a group and a call name (web API). Missing or malformed levels read
// as nothing, so such an answer reads as result 0.
struct RestEnvelope {
    int result = 0;
    QString message;
    QVariantMap record;

    // Whether the record holds a "result": the service's own answer, not a
    // page or JSON of something in front of it.
    bool isServiceAnswer() const { return record.contains(QStringLiteral("result")); }

    // levels: the keys above the call record ({} when the record is the answer itself).
    static RestEnvelope read(const QVariant& document, const QStringList& levels = {});

    // The value under the record's "content" and then the path; invalid when absent.
    QVariant content(const QStringList& path = {}) const;

    // The integer a result or count stands for: a number, or the leading
    // integer of a text (blanks, sign, digits); 0 otherwise. Saturates at 32 bits.
    static int intValue(const QVariant& value);

    // True for a number of any width and for a boolean, as decoded JSON holds them.
    static bool isNumber(const QVariant& value);

    // The value found by walking the dictionaries along path; invalid when a level is missing.
    static QVariant valueAt(const QVariant& root, const QStringList& path);

    // A keyed list: when count is above 0, every value of the list object (an
    // object keyed "key_0", "key_1"... taken in the keys' natural order, or an
    // array), sorted ascending by sortKey when one is given (numbers by value,
    // texts in plain character order); otherwise empty.
    static QVariantList keyedList(const QVariant& count, const QVariant& listObject, const QString& sortKey = {});
};
