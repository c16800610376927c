#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

// What the stores take in a listing's texts: the keywords in at most 100
// characters, the description and the what's-new text in at most 4,000, the
// support and marketing addresses as web addresses. A form past a limit is
// not sent: the store would refuse it later, far from where it was typed.
namespace AppStoreListingLimits {

struct Limit {
    const char* key;  // the form's key ("keywords")
    int maxLength;    // characters, as a person counts them
    bool address;     // an http or https address, or nothing
};

// The limits, one per key of the form.
const QList<Limit>& limits();

// What is wrong with one field's text, in a sentence that gives the limit;
// empty when the text is within it.
QString problem(const QString& key, const QString& text);

// Every field of the form that is past its limit, with its sentence.
QMap<QString, QString> problems(const QVariantMap& form);

}
