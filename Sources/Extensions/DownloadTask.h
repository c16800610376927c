#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

// One picture download of the download queue: fetches the entry's address,
// stores the picture at folder/name and reports its end to the queue exactly
// once, on the main thread.
//
// The transfer is an asynchronous request of the HTTP client, driven from the
// main thread: the few tasks the queue runs at once need no thread each.
// Nothing waits on the network.
//
// A server that has sent no byte of its answer after noByteTimeoutMs is given
// up; one that has sent some and then goes silent ends by the request's own
// idle time-out (requestTimeoutMs). A slow trickle is cut only at the
// deadline.
//
// Succeeds only when the answer is a 2xx that decodes as a picture and the file
// was written; everything else ends as failed and writes nothing.
class DownloadTask : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultNoByteTimeoutMs = 30000;
    static constexpr int DefaultRequestTimeoutMs = 60000;
    // However steadily a server trickles, a picture gets no longer than this,
    // so the queue behind it goes on.
    static constexpr int DefaultDeadlineMs = 120000;
    static constexpr qint64 MaxPictureBytes = 20ll * 1024 * 1024;

    DownloadTask();
    ~DownloadTask() override;

    // The queue entry: its address, folder and file name. Set before launch.
    const QVariantMap& article() const { return m_article; }
    void setArticle(const QVariantMap& article) { m_article = article; }

    void setTimeouts(int noByteTimeoutMs, int requestTimeoutMs, int deadlineMs = DefaultDeadlineMs);

    // Starts the transfer and returns at once.
    void launch();
    // Gives up the transfer: nothing is written, and the task ends as failed.
    void cancel();

    bool isAlive() const { return m_isAlive; }
    bool isFinished() const { return m_isFinished; }
    bool downloadOK() const { return m_downloadOK; }

private:
    void received();
    void end(bool ok);

    QVariantMap m_article;
    int m_noByteTimeoutMs = DefaultNoByteTimeoutMs;
    int m_requestTimeoutMs = DefaultRequestTimeoutMs;
    int m_deadlineMs = DefaultDeadlineMs;
    QByteArray m_dataImage;
    QTimer m_noByteTimer;
    quint64 m_connection = 0;
    bool m_isAlive = false;
    bool m_isFinished = false;
    bool m_downloadOK = false;
};
