/*
 * Converts tweets between the relay's JSON objects and flat cache dictionaries, and orders them by
 * date. initWithContent reads the JSON form through the text and setAuthor helpers.
 * dictionaryFromStatus writes the cache form under the Key constants, and initWithDictionary reads
 * it back with the same keys, so those constants and CreateDateFormat must stay in step on both
 * sides.
 */
#include "Feeds/OVFeedTwitter.h"

#include "Extensions/DateOrvalis.h"

#include <QLocale>
#include <QVariantList>

namespace {
namespace feedtwitter {

const QString IdentifierKey = QStringLiteral("Identifier");
const QString AuthorNameKey = QStringLiteral("AuthorName");
const QString AuthorScreenNameKey = QStringLiteral("AuthorScreenName");
const QString AuthorImageURLPathKey = QStringLiteral("AuthorImageURLPath");
const QString TitleKey = QStringLiteral("Title");
const QString ImageURLPathKey = QStringLiteral("ImageURLPath");
const QString CreateDateKey = QStringLiteral("CreateDate");
// The date pattern that dictionaryFromStatus writes into cache entries.
const QString CreateDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A text value of the dictionary; absent when the key is missing, null or
// holds no text (a JSON number still counts, as its decimal form).
std::optional<QString> text(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    // Numbers become text, so an id sent as the number 42 reads as "42". Booleans, maps, lists and
    // JSON null fall to the default and count as absent.
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
        return value.toString();
    default:
        return std::nullopt;
    }
}

// What the author's fields show: the user's name, "@" and screen name, and
// the picture in full size rather than the small one.
void setAuthor(OVFeedTwitter& record, const QVariantMap& user)
{
    // Every "_normal" is removed, so ".../abc_normal.jpg" becomes ".../abc.jpg".
    if (const auto image = text(user, QStringLiteral("profile_image_url")))
        record.setAuthorImageURLPath(QString(*image).remove(QStringLiteral("_normal")));
    if (const auto name = text(user, QStringLiteral("name")))
        record.setAuthorName(*name);
    if (const auto screenName = text(user, QStringLiteral("screen_name")))
        record.setAuthorScreenName(QStringLiteral("@%1").arg(*screenName));
}

} // namespace feedtwitter
} // namespace

OVFeedTwitter OVFeedTwitter::initWithContent(const QVariantMap& tweet)
{
    OVFeedTwitter record;
    const QVariantMap user = tweet.value(QStringLiteral("user")).toMap();
    const QVariant retweetValue = tweet.value(QStringLiteral("retweeted_status"));
    // Only an object counts as a retweet. A missing or null "retweeted_status" leaves the tweet
    // itself shown.
    const bool isRetweet = retweetValue.typeId() == QMetaType::QVariantMap;

    // A retweet is dated by its own "created_at", not by the retweeted tweet's.
    if (const auto createdAt = feedtwitter::text(tweet, QStringLiteral("created_at")))
        record.m_creationDate = DateOrvalis::convertDate(*createdAt);
    // A tweet whose date cannot be read is stamped now, so it sorts among the newest rather than
    // after the dated ones.
    if (!record.m_creationDate.isValid())
        record.m_creationDate = QDateTime::currentDateTime();

    const QVariantMap shown = isRetweet ? retweetValue.toMap() : tweet;
    // For a retweet, the author comes from the retweeted tweet's own "user". If that is not an
    // object, toMap gives an empty map and the author fields stay absent.
    feedtwitter::setAuthor(record, isRetweet ? shown.value(QStringLiteral("user")).toMap() : user);
    record.m_title = feedtwitter::text(shown, QStringLiteral("text"));

    // Entities are taken from the outer tweet even for a retweet.
    const QVariant entities = tweet.value(QStringLiteral("entities"));
    if (entities.typeId() == QMetaType::QVariantMap) {
        const QVariantMap entityMap = entities.toMap();
        record.m_imageURLPath = imagePathWithEntities(entityMap);
        // "urls" is kept in whatever form it came, only when the key is present.
        if (entityMap.contains(QStringLiteral("urls")))
            record.m_entitiesURLs = entityMap.value(QStringLiteral("urls"));
    }
    record.m_identifier = feedtwitter::text(tweet, QStringLiteral("id_str"));
    return record;
}

OVFeedTwitter OVFeedTwitter::initWithDictionary(const QVariantMap& dictionary)
{
    OVFeedTwitter record;
    // Each field reads the key that dictionaryFromStatus wrote; a missing key leaves the field
    // absent.
    record.m_identifier = feedtwitter::text(dictionary, feedtwitter::IdentifierKey);
    record.m_authorName = feedtwitter::text(dictionary, feedtwitter::AuthorNameKey);
    record.m_authorScreenName = feedtwitter::text(dictionary, feedtwitter::AuthorScreenNameKey);
    record.m_authorImageURLPath = feedtwitter::text(dictionary, feedtwitter::AuthorImageURLPathKey);
    record.m_title = feedtwitter::text(dictionary, feedtwitter::TitleKey);
    record.m_imageURLPath = feedtwitter::text(dictionary, feedtwitter::ImageURLPathKey);
    // Unlike initWithContent, there is no fallback to now, so an unreadable date leaves the record
    // undated.
    if (const auto date = feedtwitter::text(dictionary, feedtwitter::CreateDateKey))
        record.m_creationDate = DateOrvalis::convertDate(*date);
    return record;
}

QVariantMap OVFeedTwitter::dictionaryFromStatus() const
{
    QVariantMap dictionary;
    // Only the fields that are set are written, so an absent field reads back as absent rather
    // than as empty text.
    const auto put = [&](const QString& key, const std::optional<QString>& value) {
        if (value)
            dictionary.insert(key, *value);
    };
    put(feedtwitter::IdentifierKey, m_identifier);
    put(feedtwitter::AuthorNameKey, m_authorName);
    put(feedtwitter::AuthorScreenNameKey, m_authorScreenName);
    put(feedtwitter::AuthorImageURLPathKey, m_authorImageURLPath);
    put(feedtwitter::TitleKey, m_title);
    put(feedtwitter::ImageURLPathKey, m_imageURLPath);
    // The C locale's digits whatever the user's locale, so the cache reads back anywhere.
    if (m_creationDate.isValid())
        dictionary.insert(feedtwitter::CreateDateKey, QLocale::c().toString(m_creationDate.toLocalTime(), feedtwitter::CreateDateFormat));
    return dictionary;
}

std::optional<QString> OVFeedTwitter::imagePathWithEntities(const QVariantMap& entities)
{
    // Twitter sends "media" as an array; an object of entries is read in its
    // keys' order.
    const QVariant media = entities.value(QStringLiteral("media"));
    // Any other form of "media" (missing, null, text) gives no entries and so no image.
    QVariantList entries;
    if (media.typeId() == QMetaType::QVariantList)
        entries = media.toList();
    else if (media.typeId() == QMetaType::QVariantMap)
        entries = media.toMap().values();
    for (const QVariant& entry : entries) {
        const QVariantMap item = entry.toMap();
        // Entries that are not objects become empty maps and are skipped. The first photo decides
        // the result: if its "media_url" is not text, nothing is returned and later entries are
        // not looked at.
        if (item.value(QStringLiteral("type")).toString() == QLatin1String("photo"))
            return feedtwitter::text(item, QStringLiteral("media_url"));
    }
    return std::nullopt;
}

std::weak_ordering OVFeedTwitter::compare(const OVFeedTwitter& other) const
{
    const bool dated = m_creationDate.isValid();
    const bool otherDated = other.m_creationDate.isValid();
    // A dated tweet always comes before an undated one.
    if (dated != otherDated)
        return dated ? std::weak_ordering::less : std::weak_ordering::greater;
    if (!dated || m_creationDate == other.m_creationDate)
        return std::weak_ordering::equivalent;
    // Later is less. A tweet at 10:00 against one at 09:00 gives less, so the 10:00 tweet sorts
    // first.
    return m_creationDate > other.m_creationDate ? std::weak_ordering::less : std::weak_ordering::greater;
}
