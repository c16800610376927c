#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QThread;

// One running application per user: the first launch listens on a local
// socket private to the user; a later launch hands its open requests (project
// paths, "orvalis:" addresses) to it and ends.
//
// The running instance listens and answers on a thread of its own, so a
// later launch hears back while the window's thread is busy or sits in a long
// wait; the requests it took are handed on once no BackgroundWork wait turns
// the window's loop (an open never starts inside another's wait).
//
// What arrives is someone else's input: a message is bounded in size, must
// come from a process of the same user, and is only a list of texts; the
// receiver checks each request before acting on it.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket's name: a path in the user's runtime folder.
    explicit SingleInstance(const QString& serverName = defaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultServerName();

    enum class Handover {
        Taken,       // the running instance took the requests
        Busy,        // one listens but did not answer in time
        NoneRunning, // nothing listens on the socket
    };
    // Gives the requests (possibly none) to the running instance.
    Handover sendToRunningInstance(const QStringList& requests, int timeoutMs = 3000);
    // Becomes the running instance; false when the socket cannot be made, or
    // another instance listens on it. A socket file is removed only when
    // nothing listens on it (left by an instance that ended without removing it).
    bool listen();

    static constexpr qint64 kMaximumMessageSize = 64 * 1024;
    static constexpr qsizetype kMaximumRequests = 64;

Q_SIGNALS:
    void requestsReceived(const QStringList& requests);

private:
    void receive(const QStringList& requests);
    void deliver();

    QString m_serverName;
    QThread* m_listener = nullptr;
    QList<QStringList> m_pending;
    bool m_deliveryPosted = false;
};
