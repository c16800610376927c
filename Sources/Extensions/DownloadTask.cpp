#include "Extensions/DownloadTask.h"

#include "Extensions/DownloadedFile.h"
#include "Extensions/DownloadsManager.h"
#include "Platform/HTTPClient.h"
#include "Platform/MainThread.h"

#include <QPointer>
#include <utility>

DownloadTask::DownloadTask()
{
    m_noByteTimer.setSingleShot(true);
    connect(&m_noByteTimer, &QTimer::timeout, this, [this] {
        if (m_isAlive || m_isFinished)
            return;
        cancel(); // nothing came
    });
}

DownloadTask::~DownloadTask()
{
    if (m_connection)
        HTTPClient::shared().cancel(m_connection);
}

void DownloadTask::setTimeouts(int noByteTimeoutMs, int requestTimeoutMs, int deadlineMs)
{
    m_noByteTimeoutMs = noByteTimeoutMs;
    m_requestTimeoutMs = requestTimeoutMs;
    m_deadlineMs = deadlineMs;
}

void DownloadTask::launch()
{
    m_isAlive = false;
    m_isFinished = false;
    m_downloadOK = false;
    m_dataImage.clear();

    QString path;
    if (DownloadedFile::pathInFolder(m_article.value(DownloadManagerDefaultPath).toString(),
                                     m_article.value(DownloadManagerUUID).toString(), &path)) {
        // Ended from the event loop, never from inside launch: the queue starts
        // the next task from the end of this one.
        QPointer<DownloadTask> self(this);
        MainThread::post([self] {
            if (self)
                self->end(false);
        });
        return;
    }

    HTTPRequest request;
    // The address exactly as queued: its cache name was made from this text.
    request.url = QUrl(m_article.value(DownloadManagerURL).toString());
    request.idleTimeoutMs = m_requestTimeoutMs;
    request.deadlineMs = m_deadlineMs;
    request.maxBodyBytes = MaxPictureBytes;
    request.background = true;
    QPointer<DownloadTask> self(this);
    // Bytes of a 2xx answer come here as they arrive (the client's progress
    // signal is throttled and may miss a first burst); an error answer's bytes
    // count for nothing, since it fails anyway.
    request.chunk = [self](const QByteArray& data) {
        if (!self)
            return;
        self->m_dataImage += data;
        if (!self->m_isAlive) {
            self->m_isAlive = true;
            self->m_noByteTimer.stop();
        }
    };
    m_noByteTimer.start(m_noByteTimeoutMs);
    m_connection = HTTPClient::shared().send(request, [self](const HTTPResponse& response, const std::optional<Error>& error) {
        if (!self)
            return;
        self->m_connection = 0;
        self->m_noByteTimer.stop();
        self->m_isAlive = true;
        if (error)
            self->end(false);
        else
            self->received();
    });
}

void DownloadTask::cancel()
{
    if (m_isFinished)
        return;
    // Given up at the client, so that none of the transfer's callbacks acts later.
    if (m_connection)
        HTTPClient::shared().cancel(m_connection);
    m_connection = 0;
    m_noByteTimer.stop();
    m_isAlive = true;
    end(false);
}

void DownloadTask::received()
{
    const QByteArray data = std::exchange(m_dataImage, QByteArray());
    Image picture;
    QString path;
    const bool ok = !DownloadedFile::decodePicture(data, &picture)
        && !DownloadedFile::pathInFolder(m_article.value(DownloadManagerDefaultPath).toString(),
                                         m_article.value(DownloadManagerUUID).toString(), &path)
        && !DownloadedFile::write(path, data);
    end(ok);
}

void DownloadTask::end(bool ok)
{
    if (m_isFinished)
        return;
    m_isFinished = true;
    m_downloadOK = ok;
    DownloadsManager::sharedManager().taskEnded(this, ok ? 0 : 1);
}
