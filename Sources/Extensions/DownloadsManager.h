#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QVariantMap>
#include <memory>

class DownloadTask;

// Keys of a queue entry (their values are their names).
inline const QString DownloadManagerUUID = QStringLiteral("DownloadManagerUUID");
inline const QString DownloadManagerURL = QStringLiteral("DownloadManagerURL");
inline const QString DownloadManagerDefaultPath = QStringLiteral("DownloadManagerDefaultPath");
// Posted with no sender on the main thread once for every task that ends,
// whether it succeeded or not.
inline const QString DownloadManagerItemReceivedNotification = QStringLiteral("DownloadManagerItemReceivedNotification");

// The process-wide queue of picture downloads. A few pictures are fetched at
// once, at most two from one server (host and port). A server with nothing
// running may always start one picture, outside the shared slots, so slow
// servers hold up only their own pictures however many of them there are; the
// most recently added go first (the thumbnails the user just scrolled to
// matter most). Each is stored as
// folder/name. After the notification, a picture that arrived is a complete
// file there; callers look for the file themselves and queue only pictures
// that are missing.
//
// Main thread only, but for downloadAtIndex, which may be read from anywhere.
class DownloadsManager {
public:
    static DownloadsManager& sharedManager();

    // Queued for the application's images folder under the address's cache name.
    void addImageToDownload(const QString& url);
    // Queued for the folder under the address's cache name.
    void addImageToDownload(const QString& url, const QString& path);
    // Queued for the folder under the given name, which must be a single file
    // name (the task fails otherwise).
    void addImageToDownload(const QString& url, const QString& path, const QString& name);

    // Forgets the entries queued for that folder and gives up the running ones
    // for that folder (they end as failed): the folder is going away.
    void cancelDownloadsInFolder(const QString& path);

    qint64 numberOfDownloads() const;
    // The entry at the index (below numberOfDownloads); an empty one otherwise.
    QVariantMap downloadAtIndex(qint64 index) const;
    bool downloading() const { return !m_running.isEmpty(); }

    // Slots shared by all servers.
    static constexpr int MaxRunning = 4;
    static constexpr int MaxRunningPerServer = 2;
    // A bound on connections when a feed names many servers; only this many
    // stalled servers at once can hold up another.
    static constexpr int MaxRunningInAll = 16;

    // A running task ends: 0 success, 1 failure.
    void taskEnded(DownloadTask* task, int outcome);

    // Tests shorten the waits of the tasks started from now on.
    void setTimeouts(int noByteTimeoutMs, int requestTimeoutMs, int deadlineMs = 120000);

private:
    struct Entry {
        QVariantMap article;
        quint64 serial = 0;           // tells apart entries that are alike
        DownloadTask* task = nullptr; // while it runs
    };

    DownloadsManager();
    ~DownloadsManager();
    // Starts the latest waiting entries while there is room.
    void startDownloads();

    mutable QMutex m_lock; // guards m_downloads for readers off the main thread
    QList<Entry> m_downloads;
    QList<DownloadTask*> m_running; // deleted once each has ended
    quint64 m_nextSerial = 1;
    int m_noByteTimeoutMs;
    int m_requestTimeoutMs;
    int m_deadlineMs;
};
