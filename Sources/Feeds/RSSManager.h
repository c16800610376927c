#pragma once

#include "Feeds/FeedManager.h"
#include "Feeds/ListedAddress.h"

#include <QUrl>

// The data manager of a news module: one RSS or Atom feed address, its items
// merged by link into "News.plist" of the module's cache folder, newest first.
class RSSManager : public FeedManager {
    Q_OBJECT
public:
    // Sets the address and the folder, then loads the cache.
    RSSManager(const QString& url, const QString& cachePath, QObject* parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString& url) { m_url = url; }
    QVariantList news() const { return m_list.toList(); }
    void setNews(const QVariantList& news) { m_list.setList(news); }

    // Nothing is read while the manager has no address.
    void load() override;
    // Fetches the feed; the delegate hears dataReceived or the failure.
    // Another address's items go first (for those the cache holds of this
    // one); this address's stay listed until its answer replaces them, and
    // after a failure.
    void start() override;

    // Folds one converted item into the list: a new link is appended, a known
    // one updates the first item of that link in place.
    void addOrUpdate(const QVariantMap& item);
    // Sets the favourite flag of the item of that link and saves.
    void markNewsAsFavorite(bool favorite, const QString& url);

    // The address requested for a typed one: a scheme added when missing,
    // escapes made even, "&amp;" read as "&". Invalid when none can be made.
    static QUrl requestURL(const QString& typed);

protected:
    QVariantList readCache(const QString& path) override;
    bool writeCache(const QString& path, const QVariantList& items) override;

private:
    // The publication date, else the update date, else now.
    static QDateTime publicationDate(const QVariantMap& parsed);
    QVariantMap newsItem(const QVariantMap& parsed) const;

    QString m_url;
    ListedAddress m_listed; // the address of the listed items' feed
};
