#include "Feeds/TwitterManager.h"

#include "Feeds/FeedCache.h"
#include "Platform/Log.h"
#include "WebServices/OrvalisWebAPI.h"

#include <QDir>
#include <algorithm>

namespace {
const QString TweetsKey = QStringLiteral("tweets");
}

TwitterManager::TwitterManager(const QString& accountName, const QString& cachePath)
    : m_cachePath(cachePath)
    , m_accountName(accountName)
{
    load();
}

TwitterManager::~TwitterManager() = default;

QString TwitterManager::cacheFile() const
{
    return m_cachePath.isEmpty() ? QString() : QDir(m_cachePath).filePath(QStringLiteral("Twitter.plist"));
}

void TwitterManager::load()
{
    m_tweets.clear();
    const QString path = cacheFile();
    if (path.isEmpty())
        return;
    for (const QVariant& entry : FeedCache::readItems(path, TweetsKey))
        m_tweets.append(OVFeedTwitter::initWithDictionary(entry.toMap()));
    sort();
}

void TwitterManager::save()
{
    const QString path = cacheFile();
    QVariantList entries;
    entries.reserve(m_tweets.size());
    for (const OVFeedTwitter& tweet : std::as_const(m_tweets))
        entries.append(tweet.dictionaryFromStatus());
    // The list is newest first, so the file keeps the newest when it is capped.
    if (path.isEmpty() || !FeedCache::writeItems(path, entries, TweetsKey))
        logLine(QStringLiteral("Twitter items not saved"));
}

void TwitterManager::reset()
{
    m_tweets.clear();
}

void TwitterManager::start()
{
    m_orvalisWebAPI = std::make_shared<OrvalisWebAPI>();
    m_orvalisWebAPI->setDelegate(this);
    m_orvalisWebAPI->getTweets(m_accountName);
}

void TwitterManager::userInfo(const QString& account)
{
    m_userInfoWebAPI = std::make_shared<OrvalisWebAPI>();
    m_userInfoWebAPI->setDelegate(this);
    m_userInfoWebAPI->twitterUserInfo(account);
}

std::optional<OVFeedTwitter> TwitterManager::tweetAtIndex(qint32 index) const
{
    if (index < 0 || index >= m_tweets.size())
        return std::nullopt;
    return m_tweets.at(index);
}

qsizetype TwitterManager::indexOfIdentifier(const QString& identifier) const
{
    for (qsizetype i = 0; i < m_tweets.size(); ++i) {
        if (m_tweets.at(i).identifier() == identifier)
            return i;
    }
    return -1;
}

std::optional<OVFeedTwitter> TwitterManager::feedTweetWithIdentifier(const QString& identifier) const
{
    const qsizetype index = indexOfIdentifier(identifier);
    return index < 0 ? std::nullopt : std::optional(m_tweets.at(index));
}

void TwitterManager::addOrUpdateFeed(const OVFeedTwitter& feed)
{
    const qsizetype index = feed.identifier() ? indexOfIdentifier(*feed.identifier()) : -1;
    if (index < 0) {
        m_tweets.append(feed);
        return;
    }
    OVFeedTwitter& listed = m_tweets[index];
    listed.setTitle(feed.title());
    listed.setAuthorName(feed.authorName());
    listed.setAuthorScreenName(feed.authorScreenName());
    listed.setAuthorImageURLPath(feed.authorImageURLPath());
    listed.setCreationDate(feed.creationDate());
    listed.setImageURLPath(feed.imageURLPath());
}

void TwitterManager::sort()
{
    // Stable, so tweets of one moment keep the order they came in.
    std::stable_sort(m_tweets.begin(), m_tweets.end(),
                     [](const OVFeedTwitter& a, const OVFeedTwitter& b) { return a.compare(b) < 0; });
}

void TwitterManager::getTweetsReceived(const QVariantList& tweets)
{
    for (const QVariant& tweet : tweets)
        addOrUpdateFeed(OVFeedTwitter::initWithContent(tweet.toMap()));
    sort();
    save();
    if (TwitterManagerDelegate* delegate = m_delegate.get())
        delegate->dataReceived(this);
}

void TwitterManager::getTweetsDidFail(const QString& reason)
{
    if (TwitterManagerDelegate* delegate = m_delegate.get())
        delegate->twitterManager(this, reason);
}

void TwitterManager::twitterUserInfoReceived(const QVariantMap& userInfo)
{
    if (TwitterManagerDelegate* delegate = m_delegate.get())
        delegate->twitterManager(this, userInfo);
}

void TwitterManager::twitterUserInfoDidFail(const QString& reason)
{
    if (TwitterManagerDelegate* delegate = m_delegate.get())
        delegate->twitterManagerUserInfosDidFailWithMessage(this, reason);
}
