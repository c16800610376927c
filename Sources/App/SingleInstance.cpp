#include "App/SingleInstance.h"

#include "Platform/Log.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

namespace {
namespace singleinstance {
constexpr quint32 kMagic = 0x4f525631; // "ORV1"
constexpr char kAcknowledged = 'k';

// The magic, the payload's length, then the requests in UTF-8, each ended by
// NUL (which no path or address holds). Plain bytes: nothing in a message
// can make the reader allocate more than the message's own size.
QByteArray encodeMessage(const QStringList& requests)
{
    QByteArray payload;
    for (const QString& request : requests)
        payload += request.toUtf8() + '\0';
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << kMagic << quint32(payload.size());
    return message + payload;
}

bool peerIsSameUser(const QLocalSocket& socket)
{
    struct ucred credentials {};
    socklen_t length = sizeof(credentials);
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}
} // namespace singleinstance
}

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent)
    , m_serverName(serverName)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName()
{
    // The runtime folder is the user's own (mode 0700).
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString name = QStringLiteral("orvalis-%1.socket").arg(getuid());
    return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
}

bool SingleInstance::sendToRunningInstance(const QStringList& requests, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(singleinstance::encodeMessage(requests));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The answer says the requests were read, not that they were good.
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    return socket.read(1) == QByteArray(1, singleinstance::kAcknowledged);
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        // A socket left by an instance that ended without removing it.
        QLocalServer::removeServer(m_serverName);
        if (!m_server->listen(m_serverName)) {
            logLine(QStringLiteral("The single-instance socket could not be opened: %1").arg(m_server->errorString()));
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    return true;
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!singleinstance::peerIsSameUser(*socket)) {
            logLine(QStringLiteral("A connection to the single-instance socket from another user was refused"));
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        if (socket->bytesAvailable() > 0)
            readMessage(socket);
    }
}

void SingleInstance::readMessage(QLocalSocket* socket)
{
    constexpr qint64 header = 8;
    if (socket->bytesAvailable() < header)
        return;
    QDataStream in(socket->peek(header));
    quint32 magic = 0;
    quint32 length = 0;
    in >> magic >> length;
    if (magic != singleinstance::kMagic || length > kMaximumMessageSize) {
        logLine(QStringLiteral("A malformed message on the single-instance socket was dropped"));
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < header + length)
        return; // the rest is still on its way
    socket->read(header);
    const QByteArray payload = socket->read(length);
    QStringList requests;
    for (const QByteArray& request : payload.split('\0'))
        if (!request.isEmpty())
            requests.append(QString::fromUtf8(request));
    if (!payload.isEmpty() && !payload.endsWith('\0'))
        requests.clear();
    if (requests.size() > kMaximumRequests || (!payload.isEmpty() && requests.isEmpty())) {
        logLine(QStringLiteral("A malformed message on the single-instance socket was dropped"));
        socket->abort();
        return;
    }
    socket->write(QByteArray(1, singleinstance::kAcknowledged));
    socket->flush();
    socket->disconnectFromServer();
    Q_EMIT requestsReceived(requests);
}
