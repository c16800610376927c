#pragma once

#include "Feeds/DelegateReference.h"
#include "Feeds/OVFeedTwitter.h"
#include "Feeds/TwitterManagerDelegate.h"
#include "WebServices/OrvalisWebAPIDelegate.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class OrvalisWebAPI;

// The tweets and the user information of one Twitter account, fetched through
// the maker's Twitter relay. Tweets are merged by identifier into one list,
// newest first, that grows until reset, and kept in "Twitter.plist" of the
// module's cache folder so the screen shows them before any request.
class TwitterManager : public OrvalisWebAPIDelegate {
public:
    // Sets the account and the folder, then loads the cache.
    TwitterManager(const QString& accountName, const QString& cachePath);
    ~TwitterManager() override;
    TwitterManager(const TwitterManager&) = delete;
    TwitterManager& operator=(const TwitterManager&) = delete;

    // A missing or unreadable cache gives an empty list, without a message.
    void load();
    // A failed write is logged and changes nothing.
    void save();
    // Empties the list; the file keeps its tweets until the next save.
    void reset();

    // Asks the relay for the account's tweets; the delegate hears dataReceived
    // or the failure. Requests are not cancelled: an earlier one still under
    // way is merged like any other answer.
    void start();
    // Asks the relay for that account's user information.
    void userInfo(const QString& account);

    quint64 numberOfTweets() const { return quint64(m_tweets.size()); }
    // Nothing outside the list.
    std::optional<OVFeedTwitter> tweetAtIndex(qint32 index) const;
    // A tweet already listed by identifier takes the new one's shown fields
    // and keeps its place; any other tweet is appended.
    void addOrUpdateFeed(const OVFeedTwitter& feed);
    // The first tweet of that identifier.
    std::optional<OVFeedTwitter> feedTweetWithIdentifier(const QString& identifier) const;

    // OrvalisWebAPIDelegate
    void getTweetsReceived(const QVariantList& tweets) override;
    void getTweetsDidFail(const QString& reason) override;
    void twitterUserInfoReceived(const QVariantMap& userInfo) override;
    void twitterUserInfoDidFail(const QString& reason) override;

    QString accountName() const { return m_accountName; }
    void setAccountName(const QString& accountName) { m_accountName = accountName; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& cachePath) { m_cachePath = cachePath; }
    TwitterManagerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TwitterManagerDelegate* delegate) { m_delegate.set(delegate); }
    // The clients of the latest requests.
    std::shared_ptr<OrvalisWebAPI> orvalisWebAPI() const { return m_orvalisWebAPI; }
    void setOrvalisWebAPI(const std::shared_ptr<OrvalisWebAPI>& api) { m_orvalisWebAPI = api; }
    std::shared_ptr<OrvalisWebAPI> userInfoWebAPI() const { return m_userInfoWebAPI; }
    void setUserInfoWebAPI(const std::shared_ptr<OrvalisWebAPI>& api) { m_userInfoWebAPI = api; }

private:
    qsizetype indexOfIdentifier(const QString& identifier) const;
    void sort();
    QString cacheFile() const;

    QList<OVFeedTwitter> m_tweets;
    std::shared_ptr<OrvalisWebAPI> m_orvalisWebAPI;
    std::shared_ptr<OrvalisWebAPI> m_userInfoWebAPI;
    QString m_cachePath;
    QString m_accountName;
    DelegateReference<TwitterManagerDelegate> m_delegate;
};
