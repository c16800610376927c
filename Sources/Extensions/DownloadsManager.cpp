#include "Extensions/DownloadsManager.h"

#include "App/OrvAppDelegate.h"
#include "Extensions/DownloadTask.h"
#include "Platform/CacheName.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"

#include <QDir>

DownloadsManager::DownloadsManager()
    : m_noByteTimeoutMs(DownloadTask::DefaultNoByteTimeoutMs)
    , m_requestTimeoutMs(DownloadTask::DefaultRequestTimeoutMs)
    , m_deadlineMs(DownloadTask::DefaultDeadlineMs)
{
}

// The queue lives as long as the process; a task still running then is left
// to the application's teardown.
DownloadsManager::~DownloadsManager() = default;

DownloadsManager& DownloadsManager::sharedManager()
{
    static DownloadsManager manager;
    return manager;
}

void DownloadsManager::addImageToDownload(const QString& url)
{
    addImageToDownload(url, OrvAppDelegate::imagesPath());
}

void DownloadsManager::addImageToDownload(const QString& url, const QString& path)
{
    addImageToDownload(url, path, cacheNameForURL(url));
}

void DownloadsManager::addImageToDownload(const QString& url, const QString& path, const QString& name)
{
    if (url.isEmpty())
        return;
    {
        QMutexLocker locker(&m_lock);
        m_downloads.append(QVariantMap{
            {DownloadManagerUUID, name},
            {DownloadManagerURL, url},
            {DownloadManagerDefaultPath, path},
        });
    }
    if (!m_downloading)
        startDownloadLastImage();
}

void DownloadsManager::cancelDownloadsInFolder(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString folder = QDir::cleanPath(path);
    const auto inFolder = [&](const QVariantMap& entry) {
        return QDir::cleanPath(entry.value(DownloadManagerDefaultPath).toString()) == folder;
    };
    {
        QMutexLocker locker(&m_lock);
        m_downloads.removeIf(inFolder);
    }
    // Its end finds no entry left to take off, and starts the next one.
    if (m_task && inFolder(m_task->article()))
        m_task->cancel();
}

qint64 DownloadsManager::numberOfDownloads() const
{
    QMutexLocker locker(&m_lock);
    return m_downloads.size();
}

QVariantMap DownloadsManager::downloadAtIndex(qint64 index) const
{
    QMutexLocker locker(&m_lock);
    if (index < 0 || index >= m_downloads.size())
        return {};
    return m_downloads.at(index);
}

void DownloadsManager::setTimeouts(int noByteTimeoutMs, int requestTimeoutMs, int deadlineMs)
{
    m_noByteTimeoutMs = noByteTimeoutMs;
    m_requestTimeoutMs = requestTimeoutMs;
    m_deadlineMs = deadlineMs;
}

void DownloadsManager::startDownloadLastImage()
{
    QVariantMap entry;
    {
        QMutexLocker locker(&m_lock);
        if (m_downloads.isEmpty())
            return;
        entry = m_downloads.last();
    }
    logLine(QStringLiteral("Start downloading %1").arg(entry.value(DownloadManagerURL).toString()));
    m_downloading = true;
    m_task = new DownloadTask;
    m_task->setArticle(entry);
    m_task->setTimeouts(m_noByteTimeoutMs, m_requestTimeoutMs, m_deadlineMs);
    m_task->launch();
}

void DownloadsManager::taskEnded(int outcome, const QString& uuid)
{
    Q_UNUSED(outcome);
    // The earliest entry of the running task's name goes. When the same name was
    // queued for two folders, only the entry of the folder the task served may
    // go, or the other folder would never get its picture.
    const QVariantMap running = m_task ? m_task->article() : QVariantMap();
    const auto matches = [&](const QVariantMap& entry) {
        return running.isEmpty() ? entry.value(DownloadManagerUUID).toString() == uuid : entry == running;
    };
    QString url;
    bool found = false;
    {
        QMutexLocker locker(&m_lock);
        for (qsizetype i = 0; i < m_downloads.size(); ++i) {
            if (matches(m_downloads.at(i))) {
                url = m_downloads.at(i).value(DownloadManagerURL).toString();
                m_downloads.removeAt(i);
                found = true;
                break;
            }
        }
    }
    if (found)
        logLine(QStringLiteral("End downloading %1").arg(url));

    // The task is still on the stack that called us.
    if (m_task) {
        m_task->deleteLater();
        m_task = nullptr;
    }

    NotificationCenter::defaultCenter().post(DownloadManagerItemReceivedNotification);

    m_downloading = false;
    if (numberOfDownloads() > 0)
        startDownloadLastImage();
}
