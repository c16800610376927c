/*
 * Checks a listing's texts against per-key limits. limits() is the table; problem() finds one
 * key's entry and tests length, then address form; problems() runs it over a whole form and keeps
 * only the fields that have a sentence.
 */
#include "Publish/AppStoreListingLimits.h"

#include "Platform/Localized.h"

#include <QUrl>

namespace AppStoreListingLimits {

const QList<Limit>& limits()
{
    // Built once, on the first call; problem() walks it in order and stops at the first entry with
    // a matching key.
    static const QList<Limit> table{
        {"keywords", 100, false},
        {"description", 4000, false},
        {"new_description", 4000, false},
        {"support_url", 255, true},
        {"marketing_url", 255, true},
    };
    return table;
}

namespace {

// Code points, so that an accented letter or an emoji counts once.
qsizetype characters(const QString& text)
{
    return text.toUcs4().size();
}

bool isWebAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Valid under strict parsing, http or https in any letter case, with a host and no space; an
    // address with an empty host fails.
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
           && !url.host().isEmpty() && !text.contains(QLatin1Char(' '));
}

}

QString problem(const QString& key, const QString& text)
{
    for (const Limit& limit : limits()) {
        if (key != QLatin1String(limit.key))
            continue;
        const qsizetype length = characters(text);
        // Length is checked first, and the limit then the count fill the sentence: keywords of 120
        // characters give 100 and 120.
        if (length > limit.maxLength)
            return Localized(QStringLiteral("APPSTORE_LIMIT_LENGTH")).arg(limit.maxLength).arg(length);
        // An empty or blank address passes; a filled one is checked without its surrounding
        // spaces.
        if (limit.address && !text.trimmed().isEmpty() && !isWebAddress(text.trimmed()))
            return Localized(QStringLiteral("APPSTORE_LIMIT_ADDRESS"));
        return {};
    }
    // A key with no entry in the table has no problem.
    return {};
}

QMap<QString, QString> problems(const QVariantMap& form)
{
    QMap<QString, QString> found;
    for (auto it = form.begin(); it != form.end(); ++it) {
        const QString text = problem(it.key(), it.value().toString());
        if (!text.isEmpty())
            found.insert(it.key(), text);
    }
    return found;
}

}
