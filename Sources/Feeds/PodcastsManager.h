#pragma once

#include "Extensions/GetHTTPFileDelegate.h"
#include "Feeds/BackgroundFeedParser.h"
#include "Feeds/DelegateReference.h"
#include "Feeds/FeedRequests.h"
#include "Feeds/ListedAddress.h"
#include "Feeds/PodcastsManagerDelegate.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class GetHTTPFile;

// The podcast module's manager: one feed read into episode dictionaries with
// their enclosure and download state, kept in "Podcasts.plist" of the cache
// folder, and a queue that downloads enclosures one at a time into that folder.
//
// Episodes are shared handles: the download queue holds the very dictionaries
// of the list, so the size it records shows in the row being drawn. A fetch
// replaces the list by new dictionaries; a download still running goes on
// updating the old one.
class PodcastsManager : public QObject, public GetHTTPFileDelegate {
    Q_OBJECT
public:
    using Item = std::shared_ptr<QVariantMap>;

    // Sets the address and the folder, then loads the cache.
    PodcastsManager(const QString& url, const QString& cachePath, QObject* parent = nullptr);
    ~PodcastsManager() override;

    // Replaces the list by the cache file's episodes, with the address they
    // came from, then cleans their download state.
    void load();
    // Writes the list; a failed write is logged and the list stays in memory.
    void save();
    // Drops the parser's keys and the download state, then marks as downloaded
    // every episode whose enclosure file is in the cache folder.
    void cleaning();
    // Empties the list in memory only; downloads under way go on.
    void reset();
    // Fetches the feed, cancelling the fetch before it; the delegate hears
    // dataReceived or the failure. The list is emptied first only when the
    // address is not the one its episodes came from (for the cache's, the
    // address it was written for); it then lists the cache's episodes when
    // they are the address's.
    void start();
    // The fetch's work on an answer: the list becomes the feed's episodes,
    // merged by link, newest first. Bytes that are no feed change nothing
    // and give the error to report. Fetches read their answers off the main
    // thread and take the feed read.
    std::optional<Error> takeFeed(const QByteArray& bytes);
    void takeFeed(const ParsedFeed& feed);

    int numberOfPodcasts() const { return int(m_podcasts.size()); }
    // Null outside the list.
    Item podcastAtIndex(int index) const;
    QList<Item> podcasts() const { return m_podcasts; }

    // Folds one episode into the list: a new link is appended, a known one
    // updates the first episode of that link.
    void addOrUpdate(const QVariantMap& item);
    // The first episode of that link; null for an empty link or none.
    Item newsWithURL(const QString& link) const;

    // Queues the episode's enclosure; the queue starts when it rests.
    void addPodcastToList(const Item& item);
    void startDownload();
    void downloadNextPodcast();
    QList<Item> listDownloads() const { return m_listDownloads; }
    bool isDownloading() const { return m_isDownloading; }

    PodcastsManagerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(PodcastsManagerDelegate* delegate) { m_delegate.set(delegate); }
    // Kept for the owner; never read here.
    QObject* controller() const { return m_controller; }
    void setController(QObject* controller) { m_controller = controller; }
    QString url() const { return m_url; }
    void setUrl(const QString& url) { m_url = url; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& cachePath) { m_cachePath = cachePath; }

    // How long a silent server is waited for (the feed and each enclosure).
    void setTimeoutMs(int milliseconds) { m_timeoutMs = milliseconds; }

    // The address fetched for a typed one: the podcast schemes ("feed:",
    // "itpc:", "pcast:") become http, an address without a scheme gets
    // "http://", one whose scheme lost its "//" or its ":" becomes nothing,
    // any other stays as it is.
    static QString requestAddress(const QString& typed);
    // "%u.%@": the enclosure address's cache name, ".", and the extension of
    // its last "/" component (empty when it has none).
    static QString enclosureFileName(const QString& enclosureURL);

    // GetHTTPFileDelegate, for the transfer the queue runs.
    void getHTTPFileDidReceiveDataSize(GetHTTPFile* file, qint64 size) override;
    void fileDownloaded(GetHTTPFile* file) override;
    void getHTTPFile(GetHTTPFile* file, const Error& error) override;
    using GetHTTPFileDelegate::getHTTPFile;

private:
    QVariantMap podcastItem(const QVariantMap& parsed, const QString& headerImage) const;
    bool enclosureFileExists(const QVariantMap& item) const;
    void rebuildIndex();
    // The list becomes these episodes of the cache, cleaned.
    void listCached(const QVariantList& items);

    QList<Item> m_podcasts;
    QHash<QString, qsizetype> m_firstByLink;
    QList<Item> m_listDownloads;
    bool m_isDownloading = false;
    std::shared_ptr<GetHTTPFile> m_transfer;
    DelegateReference<PodcastsManagerDelegate> m_delegate;
    QPointer<QObject> m_controller;
    QString m_url;
    QString m_cachePath;
    ListedAddress m_listed; // the address of the listed episodes' feed
    int m_timeoutMs = 60000;
    FeedRequests m_requests;
    BackgroundFeedParser m_parser;
};
