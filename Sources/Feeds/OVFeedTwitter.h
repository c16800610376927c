#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <compare>
#include <optional>

// One tweet as the Twitter screens show it: made from a tweet object of the
// relay's answer (Twitter's JSON form), kept in the Twitter cache as a flat
// dictionary and read back from it. Every field may be absent; an invalid
// date stands for "no date".
class OVFeedTwitter {
public:
    // From a tweet object. A retweet shows the retweeted author and text but
    // keeps its own identifier, date and entities. A date that is missing or
    // cannot be read is now.
    static OVFeedTwitter initWithContent(const QVariantMap& tweet);
    // From a cache entry; a "CreateDate" that cannot be read gives no date.
    static OVFeedTwitter initWithDictionary(const QVariantMap& dictionary);
    // The cache entry: the fields that are set, the date as local
    // "yyyy-MM-dd HH:mm:ss". The links of the entities are not kept.
    QVariantMap dictionaryFromStatus() const;

    // The "media_url" of the first entry of "media" whose "type" is "photo".
    static std::optional<QString> imagePathWithEntities(const QVariantMap& entities);

    // Newest first: less when this tweet is later than the other. A tweet
    // without a date comes after every dated one.
    std::weak_ordering compare(const OVFeedTwitter& other) const;

    std::optional<QString> identifier() const { return m_identifier; }
    void setIdentifier(const std::optional<QString>& identifier) { m_identifier = identifier; }
    std::optional<QString> authorName() const { return m_authorName; }
    void setAuthorName(const std::optional<QString>& authorName) { m_authorName = authorName; }
    std::optional<QString> authorScreenName() const { return m_authorScreenName; }
    void setAuthorScreenName(const std::optional<QString>& name) { m_authorScreenName = name; }
    std::optional<QString> authorImageURLPath() const { return m_authorImageURLPath; }
    void setAuthorImageURLPath(const std::optional<QString>& path) { m_authorImageURLPath = path; }
    std::optional<QString> title() const { return m_title; }
    void setTitle(const std::optional<QString>& title) { m_title = title; }
    std::optional<QString> imageURLPath() const { return m_imageURLPath; }
    void setImageURLPath(const std::optional<QString>& path) { m_imageURLPath = path; }
    QDateTime creationDate() const { return m_creationDate; }
    void setCreationDate(const QDateTime& date) { m_creationDate = date; }
    std::optional<QString> linkURLPath() const { return m_linkURLPath; }
    void setLinkURLPath(const std::optional<QString>& path) { m_linkURLPath = path; }
    // "urls" of the entities in whatever form they came; invalid when absent.
    QVariant entitiesURLs() const { return m_entitiesURLs; }
    void setEntitiesURLs(const QVariant& urls) { m_entitiesURLs = urls; }

private:
    std::optional<QString> m_identifier;
    std::optional<QString> m_authorName;
    std::optional<QString> m_authorScreenName;
    std::optional<QString> m_authorImageURLPath;
    std::optional<QString> m_title;
    std::optional<QString> m_imageURLPath;
    QDateTime m_creationDate;
    std::optional<QString> m_linkURLPath;
    QVariant m_entitiesURLs;
};
