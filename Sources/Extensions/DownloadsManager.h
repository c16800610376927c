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

// The process-wide queue of picture downloads. Pictures are fetched one at a
// time, the most recently added first (the thumbnails the user just scrolled
// to matter most), each stored as folder/name. After the notification, a
// picture that arrived is a complete file there; callers look for the file
// themselves and queue only pictures that are missing.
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

    // Forgets the entries queued for that folder and gives up the running one
    // if it is for that folder (it ends as failed): the folder is going away.
    void cancelDownloadsInFolder(const QString& path);

    qint64 numberOfDownloads() const;
    // The entry at the index (below numberOfDownloads); an empty one otherwise.
    QVariantMap downloadAtIndex(qint64 index) const;
    bool downloading() const { return m_downloading; }

    // A task ends: 0 success, 1 failure; name is its entry's file name.
    void taskEnded(int outcome, const QString& uuid);

    // Tests shorten the waits of the tasks started from now on.
    void setTimeouts(int noByteTimeoutMs, int requestTimeoutMs, int deadlineMs = 120000);

private:
    DownloadsManager();
    ~DownloadsManager();
    void startDownloadLastImage();

    mutable QMutex m_lock; // guards m_downloads for readers off the main thread
    QList<QVariantMap> m_downloads;
    bool m_downloading = false;
    DownloadTask* m_task = nullptr; // the running task, deleted once it has ended
    int m_noByteTimeoutMs;
    int m_requestTimeoutMs;
    int m_deadlineMs;
};
