#include "App/SingleInstance.h"

#include "Platform/BackgroundWork.h"
#include "Platform/Log.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <functional>
#include <future>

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

using Received = std::function<void(const QStringList&)>;

void readMessage(QLocalSocket* socket, const Received& received)
{
    constexpr qint64 header = 8;
    if (socket->bytesAvailable() < header)
        return;
    QDataStream in(socket->peek(header));
    quint32 magic = 0;
    quint32 length = 0;
    in >> magic >> length;
    if (magic != kMagic || length > SingleInstance::kMaximumMessageSize) {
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
    if (requests.size() > SingleInstance::kMaximumRequests || (!payload.isEmpty() && requests.isEmpty())) {
        logLine(QStringLiteral("A malformed message on the single-instance socket was dropped"));
        socket->abort();
        return;
    }
    // A launch that stopped waiting (this program was stopped or swamped) has
    // told its user that nothing was opened: its requests are dropped.
    const bool answered = socket->state() == QLocalSocket::ConnectedState
        && socket->write(QByteArray(1, kAcknowledged)) == 1 && socket->flush();
    socket->disconnectFromServer();
    if (!answered) {
        logLine(QStringLiteral("A launch that no longer waited for its answer was not followed"));
        return;
    }
    received(requests);
}

void acceptConnections(QLocalServer& server, const Received& received)
{
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(*socket)) {
            logLine(QStringLiteral("A connection to the single-instance socket from another user was refused"));
            socket->abort();
            continue;
        }
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, received] { readMessage(socket, received); });
        if (socket->bytesAvailable() > 0)
            readMessage(socket, received);
    }
}

// Whether nothing listens at `name`: a socket file that refuses connections
// was left by an instance that ended without removing it. One that takes
// them, or is too busy to, belongs to a running instance.
bool nothingListens(const QString& name)
{
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(1000))
        return false;
    return probe.error() == QLocalSocket::ConnectionRefusedError || probe.error() == QLocalSocket::ServerNotFoundError;
}

bool listenAt(QLocalServer& server, const QString& name)
{
    // A listen puts its socket in place of whatever file has the name, so
    // one there is looked at first.
    if (QFileInfo::exists(name) || QFileInfo(name).isSymLink()) {
        if (!nothingListens(name)) {
            logLine(QStringLiteral("Another instance listens on the single-instance socket %1").arg(name));
            return false;
        }
        QLocalServer::removeServer(name);
    }
    server.setSocketOptions(QLocalServer::UserAccessOption);
    if (server.listen(name))
        return true;
    logLine(QStringLiteral("The single-instance socket could not be opened: %1").arg(server.errorString()));
    return false;
}

// The thread that listens: the socket is served whatever the window's
// thread does.
class Listener final : public QThread {
public:
    Listener(const QString& name, Received received)
        : m_name(name)
        , m_received(std::move(received))
    {
    }

    std::promise<bool> listening;

protected:
    void run() override
    {
        QLocalServer server;
        const bool listens = listenAt(server, m_name);
        listening.set_value(listens);
        if (!listens)
            return;
        QObject::connect(&server, &QLocalServer::newConnection, &server,
                         [&server, this] { acceptConnections(server, m_received); });
        acceptConnections(server, m_received);
        exec();
    }

private:
    const QString m_name;
    const Received m_received;
};
} // namespace singleinstance
}

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent)
    , m_serverName(serverName)
{
}

SingleInstance::~SingleInstance()
{
    if (!m_listener)
        return;
    m_listener->quit();
    m_listener->wait();
    delete m_listener;
}

QString SingleInstance::defaultServerName()
{
    // The runtime folder is the user's own (mode 0700).
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString name = QStringLiteral("orvalis-%1.socket").arg(getuid());
    return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
}

SingleInstance::Handover SingleInstance::sendToRunningInstance(const QStringList& requests, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs)) {
        const QLocalSocket::LocalSocketError error = socket.error();
        return error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError
            ? Handover::NoneRunning
            : Handover::Busy;
    }
    socket.write(singleinstance::encodeMessage(requests));
    if (!socket.waitForBytesWritten(timeoutMs))
        return Handover::Busy;
    // The answer says the requests were read, not that they were good.
    if (!socket.waitForReadyRead(timeoutMs))
        return Handover::Busy;
    return socket.read(1) == QByteArray(1, singleinstance::kAcknowledged) ? Handover::Taken : Handover::Busy;
}

bool SingleInstance::listen()
{
    if (m_listener)
        return true;
    // Two launches at once: one looks for a listener, removes a left socket
    // and listens while the other waits, so neither removes the other's.
    QLockFile lock(m_serverName + QStringLiteral(".lock"));
    if (!lock.tryLock(10000))
        logLine(QStringLiteral("The single-instance lock %1 was not taken").arg(lock.fileName()));
    // What arrives goes to this object's thread as a copy.
    auto* listener = new singleinstance::Listener(m_serverName, [this](const QStringList& requests) {
        QMetaObject::invokeMethod(this, [this, requests] { receive(requests); }, Qt::QueuedConnection);
    });
    std::future<bool> listening = listener->listening.get_future();
    listener->start();
    if (!listening.get()) {
        listener->wait();
        delete listener;
        return false;
    }
    m_listener = listener;
    return true;
}

void SingleInstance::receive(const QStringList& requests)
{
    m_pending.append(requests);
    deliver();
}

void SingleInstance::deliver()
{
    // A project opened inside another's wait would change what that wait's
    // work reads: the requests wait for its end, looked for shortly after.
    if (BackgroundWork::isWaiting()) {
        if (!m_deliveryPosted) {
            m_deliveryPosted = true;
            QTimer::singleShot(20, this, [this] {
                m_deliveryPosted = false;
                deliver();
            });
        }
        return;
    }
    while (!m_pending.isEmpty())
        Q_EMIT requestsReceived(m_pending.takeFirst());
}
