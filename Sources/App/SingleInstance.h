#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One running application per user: the first launch listens on a local
// socket private to the user; a later launch hands its open requests (project
// paths, "orvalis:" addresses) to it and ends.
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

    // Gives the requests (possibly none) to the running instance; true when
    // it took them.
    bool sendToRunningInstance(const QStringList& requests, int timeoutMs = 3000);
    // Becomes the running instance; false when the socket cannot be made.
    bool listen();

    static constexpr qint64 kMaximumMessageSize = 64 * 1024;
    static constexpr qsizetype kMaximumRequests = 64;

Q_SIGNALS:
    void requestsReceived(const QStringList& requests);

private:
    void acceptConnection();
    void readMessage(QLocalSocket* socket);

    QString m_serverName;
    QLocalServer* m_server = nullptr;
};
