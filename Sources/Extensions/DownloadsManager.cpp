#include "Extensions/DownloadsManager.h"

#include "Extensions/DownloadTask.h"
#include "Platform/AppFolders.h"
#include "Platform/CacheName.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"

#include <QDir>
#include <QHash>
#include <QUrl>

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
    addImageToDownload(url, AppFolders::imagesPath());
}

void DownloadsManager::addImageToDownload(const QString& url, const QString& path)
{
    addImageToDownload(url, path, cacheNameForURL(url));
}

namespace {

// Host and port: what one server's slowness may hold up.
QString serverOf(const QVariantMap& article)
{
    const QUrl url(article.value(DownloadManagerURL).toString());
    return url.host().toLower() + QLatin1Char(':') + QString::number(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
}

}

void DownloadsManager::addImageToDownload(const QString& url, const QString& path, const QString& name)
{
    if (url.isEmpty())
        return;
    {
        QMutexLocker locker(&m_lock);
        m_downloads.append(Entry{QVariantMap{
                                     {DownloadManagerUUID, name},
                                     {DownloadManagerURL, url},
                                     {DownloadManagerDefaultPath, path},
                                 },
                                 m_nextSerial++, nullptr});
    }
    startDownloads();
}

void DownloadsManager::cancelDownloadsInFolder(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString folder = QDir::cleanPath(path);
    const auto inFolder = [&](const QVariantMap& entry) {
        return QDir::cleanPath(entry.value(DownloadManagerDefaultPath).toString()) == folder;
    };
    QList<DownloadTask*> doomed;
    {
        QMutexLocker locker(&m_lock);
        m_downloads.removeIf([&](const Entry& entry) { return !entry.task && inFolder(entry.article); });
        for (const Entry& entry : std::as_const(m_downloads)) {
            if (entry.task && inFolder(entry.article))
                doomed.append(entry.task);
        }
    }
    // Their ends take their entries off and start the next ones.
    for (DownloadTask* task : std::as_const(doomed))
        task->cancel();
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
    return m_downloads.at(index).article;
}

void DownloadsManager::setTimeouts(int noByteTimeoutMs, int requestTimeoutMs, int deadlineMs)
{
    m_noByteTimeoutMs = noByteTimeoutMs;
    m_requestTimeoutMs = requestTimeoutMs;
    m_deadlineMs = deadlineMs;
}

void DownloadsManager::startDownloads()
{
    while (m_running.size() < MaxRunningInAll) {
        DownloadTask* task = nullptr;
        QVariantMap article;
        {
            QMutexLocker locker(&m_lock);
            QHash<QString, int> busy;
            for (const Entry& entry : std::as_const(m_downloads)) {
                if (entry.task)
                    ++busy[serverOf(entry.article)];
            }
            const bool sharedSlotFree = m_running.size() < MaxRunning;
            for (qsizetype i = m_downloads.size() - 1; i >= 0; --i) {
                Entry& entry = m_downloads[i];
                if (entry.task)
                    continue;
                const int running = busy.value(serverOf(entry.article));
                if (running >= MaxRunningPerServer || (running > 0 && !sharedSlotFree))
                    continue;
                task = new DownloadTask;
                entry.task = task;
                article = entry.article;
                break;
            }
        }
        if (!task)
            return;
        logLine(QStringLiteral("Start downloading %1").arg(article.value(DownloadManagerURL).toString()));
        m_running.append(task);
        task->setArticle(article);
        task->setTimeouts(m_noByteTimeoutMs, m_requestTimeoutMs, m_deadlineMs);
        task->launch();
    }
}

void DownloadsManager::taskEnded(DownloadTask* task, int outcome)
{
    Q_UNUSED(outcome);
    QString url;
    bool found = false;
    {
        QMutexLocker locker(&m_lock);
        for (qsizetype i = 0; i < m_downloads.size(); ++i) {
            if (m_downloads.at(i).task == task) {
                url = m_downloads.at(i).article.value(DownloadManagerURL).toString();
                m_downloads.removeAt(i);
                found = true;
                break;
            }
        }
    }
    if (found)
        logLine(QStringLiteral("End downloading %1").arg(url));

    // The task is still on the stack that called us.
    if (m_running.removeOne(task))
        task->deleteLater();

    NotificationCenter::defaultCenter().post(DownloadManagerItemReceivedNotification);
    startDownloads();
}
