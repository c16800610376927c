#pragma once

#include "Feeds/BackgroundFeedParser.h"
#include "Feeds/DataManager.h"
#include "Feeds/FeedItemList.h"
#include "Feeds/FeedRequests.h"
#include "Platform/HTTPClient.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// What the news and video managers share: the item list, kept newest first in
// one cache file of the module's folder and merged by link, and a raw GET per
// fetch whose answer comes back on the main thread.
class FeedManager : public DataManager {
    Q_OBJECT
public:
    ~FeedManager() override;

    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& cachePath) { m_cachePath = cachePath; }

    // How long a server may stay silent before the fetch counts as failed.
    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int milliseconds) { m_timeoutMs = milliseconds; }

    // Replaces the list by the cache file's items.
    void load() override;
    // Writes the list to the cache file; a failed write is logged and the
    // list stays in memory.
    void save() override;
    // Empties the list in memory only.
    void reset() override;
    int numberOfItemsInDataManager() const override;
    std::optional<QVariantMap> itemSourceAtIndex(int index) const override;

    // The first item, in list order, whose link is that text.
    std::optional<QVariantMap> newsWithURL(const QString& link) const;

protected:
    FeedManager(const QString& cacheFileName, const QString& saveFailedLine, const QString& cachePath,
                QObject* parent);

    // The cache file; empty without a cache folder.
    QString cacheFile() const;
    // Which items of the cache file load keeps.
    virtual bool keepsCachedItem(const QVariantMap& item) const;
    // The cache file's items, and their writing; a manager that keeps more
    // in the file beside them reads and writes it here.
    virtual QVariantList readCache(const QString& path);
    virtual bool writeCache(const QString& path, const QVariantList& items);

    // Sends a GET and hands over the answer's bytes, or the client's error,
    // on the main thread. Nothing is handed over once the manager is gone.
    using Answer = std::function<void(const QByteArray& body, const std::optional<Error>& error)>;
    void fetch(HTTPRequest request, Answer answer);

    // Sends a GET and reads the answer as a feed off the main thread; hands
    // over the feed, or the client's or the parser's error, on the main
    // thread. A newer fetchFeed makes this one's answer stale: it is cancelled.
    void fetchFeed(HTTPRequest request, BackgroundFeedParser::Completion answer);

public:
    // The feed's item dictionaries in document order; nothing when the bytes
    // are no well-formed feed, with the error to report in `error`.
    static std::optional<QVariantList> parseFeed(const QByteArray& bytes, Error* error);

    // The date of a feed's date text; now when it cannot be read.
    static QDateTime dateOrNow(const QString& text);

protected:
    // Appends an item of a new link; for a link already listed, the first
    // listed item takes the given keys that the new item has, and is returned.
    QVariantMap* mergeByLink(const QVariantMap& item, const QStringList& updatedKeys);

    // Ends a successful fetch: newest first, saved, and the delegate told.
    void sortSaveAndTell();

    FeedItemList m_list;

private:
    HTTPRequest asGet(HTTPRequest request) const;
    static HTTPClient::Completion handingOver(Answer answer);

    QString m_cacheFileName;
    QString m_saveFailedLine;
    QString m_cachePath;
    int m_timeoutMs = 60000;
    FeedRequests m_requests; // in flight, cancelled when the manager goes
    BackgroundFeedParser m_parser;
};
