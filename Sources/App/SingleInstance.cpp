#include "App/SingleInstance.h"

#include "Platform/BackgroundWork.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QFileInfo>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
namespace singleinstance {
constexpr quint32 kMagic = 0x4f525631; // "ORV1"
constexpr char kTaken = 'k';
constexpr char kRefused = 'r';
constexpr char kWaiting = 'w';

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

// Either end: the program takes requests only from its user, and a launch
// hands them only to a program of its user.
bool peerIsSameUser(const QLocalSocket& socket)
{
    struct ucred credentials {};
    socklen_t length = sizeof(credentials);
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}

// Whether the launch still waits for its answer: one that gave up (this
// program was stopped or swamped) has told its user that nothing was opened.
bool launchWaits(const QLocalSocket& socket)
{
    if (socket.state() != QLocalSocket::ConnectedState)
        return false;
    pollfd peer{int(socket.socketDescriptor()), POLLRDHUP, 0};
    return ::poll(&peer, 1, 0) == 0;
}

// Why what lstat or fstat saw is not a folder only this user can open: a
// real folder (not a link), the user's, closed to everyone else; empty when
// it is one.
QString notPrivate(const struct stat& info)
{
    if (!S_ISDIR(info.st_mode))
        return QString::fromLatin1(S_ISLNK(info.st_mode) ? "a link, not a folder" : "not a folder");
    if (info.st_uid != geteuid())
        return QStringLiteral("another user's folder");
    return (info.st_mode & 077) != 0 ? QStringLiteral("others can open it") : QString();
}

bool isPrivateFolder(const QString& path)
{
    struct stat info {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) == 0 && notPrivate(info).isEmpty();
}

// Whether the path is a real folder of the user's that others may open: one
// opened to them since (a chmod, a restore) may hold a program's lock.
bool isOpenUsersFolder(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()
        && (info.st_mode & 077) != 0;
}

// The user's folders named "<name>.XXXXXX" in a folder every user may write
// in, in name order, those only the user can open or (`open`) the others:
// no other user can make a folder that is this user's.
QStringList usersFoldersBeside(const QString& base, const QString& name, bool open = false)
{
    QStringList folders;
    const QDir listing(base, name + QStringLiteral(".*"), QDir::Name, QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& entry : listing.entryList())
        if (const QString path = listing.filePath(entry); open ? isOpenUsersFolder(path) : isPrivateFolder(path))
            folders << path;
    return folders;
}

// Whether a program holds the lock in the folder: a file of the user's that
// is locked. Another user's file there is never taken for it.
bool lockHeldIn(const QString& folder, const QByteArray& lockName)
{
    const int opened = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0)
        return false;
    const int file = ::openat(opened, lockName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    ::close(opened);
    if (file < 0)
        return false;
    struct stat info {};
    const bool held = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()
        && ::flock(file, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(file);
    return held;
}

// Where a socket's path fits: sockaddr_un holds 107 bytes and the end, and
// QLocalServer binds first in a folder named after the path with six more
// characters and "/s" (it then renames the socket into place).
bool socketPathFits(const QString& path)
{
    constexpr qsizetype kListenersRoom = 9;
    return QFile::encodeName(path).size() + kListenersRoom < qsizetype(sizeof(sockaddr_un::sun_path));
}

// The socket a link at the socket's name points to, taken only in a folder
// that is the user's alone: a folder of the temporary folder's that was
// cleaned away can be made again by anyone.
QString linkedSocket(const QString& name)
{
    const QFileInfo link(name);
    if (!link.isSymLink())
        return {};
    const QString target = link.symLinkTarget();
    return isPrivateFolder(QFileInfo(target).path()) ? target : QString();
}

// What an earlier program left at the name: the socket, or the link to a
// socket of its own folder, which goes with it.
void removeLeftSocket(const QString& name)
{
    if (const QString target = linkedSocket(name); !target.isEmpty()) {
        QFile::remove(target);
        ::rmdir(QFile::encodeName(QFileInfo(target).path()).constData());
    }
    QFile::remove(name);
}

// Where the socket listens when the name's path is too long: a folder made
// afresh (mkdtemp: 0700, and never one another user made first, whatever
// they put in the temporary folder), in the temporary folder where its path
// fits, else in /tmp. Empty when none could be made. An abstract socket
// would need no folder, but any local user could take its name first.
QString shortSocketPath()
{
    for (const QString& temp : {QDir::tempPath(), QStringLiteral("/tmp")}) {
        QByteArray pattern = QFile::encodeName(QDir(temp).filePath(QStringLiteral("orvalis-XXXXXX")));
        if (!socketPathFits(QFile::decodeName(pattern) + QStringLiteral("/orvalis.socket")))
            continue;
        if (::mkdtemp(pattern.data()))
            return QFile::decodeName(pattern) + QStringLiteral("/orvalis.socket");
    }
    return {};
}

// A launch's requests on their way to the window's thread, which takes or
// refuses them, or tells the launch to wait; the listener's thread tells the
// launch. Of these and the launch giving up, the first wins.
struct Offer {
    enum State { Waiting, Taken, Refused, Asking, Withdrawn };
    QStringList requests;
    std::atomic<int> state{Waiting};
    QRect questionArea; // set before it is settled Asking
    QPointer<QLocalSocket> socket; // the listener's thread's only

    bool settle(State to)
    {
        int waiting = Waiting;
        return state.compare_exchange_strong(waiting, to);
    }
};
using Offered = std::function<void(const std::shared_ptr<Offer>&)>;

// On the listener's thread, once the offer is settled.
void answer(const Offer& offer)
{
    QLocalSocket* socket = offer.socket;
    if (!socket)
        return;
    const int state = offer.state;
    QByteArray reply(1, state == Offer::Taken ? kTaken : state == Offer::Asking ? kWaiting : kRefused);
    if (state == Offer::Asking) {
        const QRect& area = offer.questionArea;
        QDataStream out(&reply, QIODevice::Append);
        out << qint32(area.x()) << qint32(area.y()) << qint32(area.width()) << qint32(area.height());
    }
    socket->write(reply);
    socket->flush();
    socket->disconnectFromServer();
}

void readMessage(QLocalSocket* socket, const Offered& offered)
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
    // One message a connection.
    QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
    if (!launchWaits(*socket)) {
        logLine(QStringLiteral("A launch that no longer waited for its answer was not followed"));
        socket->abort();
        return;
    }
    auto offer = std::make_shared<Offer>();
    offer->requests = requests;
    offer->socket = socket;
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [offer] { offer->settle(Offer::Withdrawn); });
    offered(offer);
}

void acceptConnections(QLocalServer& server, const Offered& offered)
{
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(*socket)) {
            logLine(QStringLiteral("A connection to the single-instance socket from another user was refused"));
            socket->abort();
            continue;
        }
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, offered] { readMessage(socket, offered); });
        if (socket->bytesAvailable() > 0)
            readMessage(socket, offered);
    }
}

// How the listener's start went, for the thread that started it.
struct Start {
    std::promise<QString> listening; // empty when it listens, else why not
    bool told = false;
    QEventLoop* loop = nullptr; // set before listening is
};

// The listener's thread, run by the lock's holder alone: whatever is at the
// name was left by a program that ended.
void serve(Start& start, const QString& name, const Offered& offered)
{
    QEventLoop loop;
    QList<std::shared_ptr<Offer>> open; // outlives the connections that add to it
    QLocalServer server;
    removeLeftSocket(name);
    const QString path = socketPathFits(name) ? name : shortSocketPath();
    // The socket is made private and then renamed into place.
    server.setSocketOptions(QLocalServer::UserAccessOption);
    QString refused = path.isEmpty() ? QStringLiteral("no folder for the socket could be made") : QString();
    if (refused.isEmpty() && !server.listen(path))
        refused = server.errorString();
    // Launches find it through the link, made once it listens.
    if (refused.isEmpty() && path != name && !QFile::link(path, name)) {
        refused = QStringLiteral("the link to the socket could not be made");
        server.close();
    }
    start.loop = &loop;
    start.told = true;
    start.listening.set_value(refused);
    if (!refused.isEmpty()) {
        if (!path.isEmpty() && path != name)
            ::rmdir(QFile::encodeName(QFileInfo(path).path()).constData());
        return;
    }
    const Offered keep = [&open, offered](const std::shared_ptr<Offer>& offer) {
        open.removeIf([](const std::shared_ptr<Offer>& earlier) { return earlier->state != Offer::Waiting; });
        open.append(offer);
        offered(offer);
    };
    QObject::connect(&server, &QLocalServer::newConnection, &server, [&server, keep] { acceptConnections(server, keep); });
    acceptConnections(server, keep);
    loop.exec();
    // What the window's thread did not take before the listener stopped it
    // will not take.
    for (const std::shared_ptr<Offer>& offer : open)
        if (offer->settle(Offer::Refused))
            answer(*offer);
    // The socket file goes with the listener; what it let go is freed now,
    // no loop turning here again.
    server.close();
    removeLeftSocket(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace singleinstance
}

SingleInstance::SingleInstance(const QList<Place>& places, QObject* parent)
    : SingleInstance(QString(), parent)
{
    m_places = places;
}

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent)
    , m_serverName(serverName)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { quitAnswered(true); });
}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock: the next holder's is never removed.
    stopListening();
    releaseLocks();
}

QString SingleInstance::userHomeFolder()
{
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return QFile::decodeName(found->pw_dir);
}

QList<SingleInstance::Place> SingleInstance::userPlaces(const QString& homeFolder, const QString& runtimeFolders,
                                                       const QString& temporaryFolder)
{
    // Not XDG_RUNTIME_DIR nor TMPDIR: a launch from a shell, cron or su sees
    // others than the desktop's, and would take a place of its own.
    const QString uid = QString::number(getuid());
    return {
        {homeFolder, QStringLiteral(".local/state/Orvalis"),
         QStringLiteral("the password database names no home folder for uid %1").arg(uid), Place::Given},
        {runtimeFolders.isEmpty() ? QString() : QDir(runtimeFolders).filePath(uid), QStringLiteral("orvalis"),
         QStringLiteral("no runtime folders are named"), Place::Private},
        {temporaryFolder, QStringLiteral("orvalis-") + uid, QStringLiteral("no temporary folder is named"), Place::Shared},
    };
}

QString SingleInstance::privateFolder(const Place& place, QString* why)
{
    const auto fails = [&](const QString& path, const QString& reason) {
        if (why)
            *why = QStringLiteral("%1: %2").arg(path, reason);
        return QString();
    };
    const auto systemSays = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    if (place.base.isEmpty())
        return fails(place.folder, place.noBase);
    if (!QDir::isAbsolutePath(place.base))
        return fails(place.base, QStringLiteral("not an absolute path"));
    // The base is not made: a home folder that is not there is not this
    // program's to make.
    struct stat info {};
    if (::stat(QFile::encodeName(place.base).constData(), &info) != 0)
        return fails(place.base, systemSays(errno));
    if (place.kind == Place::Private) {
        if (::lstat(QFile::encodeName(place.base).constData(), &info) != 0)
            return fails(place.base, systemSays(errno));
        if (const QString no = singleinstance::notPrivate(info); !no.isEmpty())
            return fails(place.base, no);
    }
    QString path = QDir::cleanPath(place.base);
    const QStringList parts = place.folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype part = 0; part < parts.size(); ++part) {
        path += QLatin1Char('/') + parts[part];
        const bool last = part == parts.size() - 1;
        if (::mkdir(QFile::encodeName(path).constData(), last ? 0700 : 0777) != 0 && errno != EEXIST)
            return fails(path, systemSays(errno));
    }
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return fails(path, systemSays(errno));
    if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return fails(path, singleinstance::notPrivate(info));
    // A folder of the user's left open to others by a restore or a copy is
    // closed; one that others could write in may hold what they put there.
    if ((info.st_mode & 077) != 0) {
        if ((info.st_mode & 022) != 0)
            return fails(path, QStringLiteral("others can write in it"));
        const int folder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const bool closed = folder >= 0 && ::fstat(folder, &info) == 0 && info.st_uid == geteuid()
            && (info.st_mode & 022) == 0 && ::fchmod(folder, info.st_mode & 0700) == 0;
        const int error = errno;
        if (folder >= 0)
            ::close(folder);
        if (!closed)
            return fails(path, QStringLiteral("others can open it, and it could not be closed (%1)").arg(systemSays(error)));
        logLine(QStringLiteral("The lock's folder %1 was open to others: it was closed").arg(path));
    }
    return singleinstance::isPrivateFolder(path) ? path : fails(path, QStringLiteral("others can open it"));
}

QStringList SingleInstance::privateFolders(const Place& place, QStringList* passedOver)
{
    QString why;
    const QString own = privateFolder(place, &why);
    if (own.isEmpty())
        *passedOver << why;
    if (place.kind != Place::Shared || place.base.isEmpty())
        return own.isEmpty() ? QStringList() : QStringList{own};
    QStringList folders = singleinstance::usersFoldersBeside(place.base, place.folder);
    if (own.isEmpty() && folders.isEmpty()) {
        // Another user took the name first: a folder of a random name, which
        // the user's launches find beside it. Two launches that make one at
        // once each see at least the first one made, and lock it.
        QByteArray pattern = QFile::encodeName(QDir(place.base).filePath(place.folder + QStringLiteral(".XXXXXX")));
        if (::mkdtemp(pattern.data())) {
            logLine(QStringLiteral("The single-instance lock's place %1 was passed over (%2): %3 was made for it")
                        .arg(QDir(place.base).filePath(place.folder), why, QFile::decodeName(pattern)));
            folders = singleinstance::usersFoldersBeside(place.base, place.folder);
        } else {
            *passedOver << QStringLiteral("%1: %2").arg(QFile::decodeName(pattern), QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    return own.isEmpty() ? folders : QStringList{own} + folders;
}

int SingleInstance::lockFile(int folder, const QByteArray& name, int* error)
{
    const int file = ::openat(folder, name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    const bool held = file >= 0 && (m_lockCall ? m_lockCall(file, LOCK_EX | LOCK_NB) : ::flock(file, LOCK_EX | LOCK_NB)) == 0;
    *error = errno;
    if (held)
        return file;
    if (file >= 0)
        ::close(file);
    return -1;
}

void SingleInstance::releaseLocks()
{
    for (const int file : m_lockFiles)
        ::close(file);
    m_lockFiles.clear();
}

SingleInstance::Lock SingleInstance::takeLock()
{
    if (!m_lockFiles.empty())
        return Lock::Held;
    if (!m_places.isEmpty())
        return takeUserLock();
    const QString path = m_serverName + QStringLiteral(".lock");
    int error = 0;
    const int file = lockFile(AT_FDCWD, QFile::encodeName(path), &error);
    if (file >= 0) {
        m_lockFiles.push_back(file);
        return Lock::Held;
    }
    if (error == EWOULDBLOCK)
        return Lock::HeldElsewhere;
    m_failure = Localized(QStringLiteral("APP_LOCK_FAILED")).arg(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
    logLine(m_failure);
    return Lock::Failed;
}

// The lock is taken at each of the user's folders in turn, the first held
// being where the program listens. A program holds every one it could from
// its first on, so any launch that could take a place after the program's
// first meets it there; of two launches at once, the one that took a folder
// before the other tried it goes on. A launch that meets a held lock releases
// what it took and looks for the program at each folder up to that one.
SingleInstance::Lock SingleInstance::takeUserLock()
{
    m_serverName.clear();
    m_lookAt.clear();
    QStringList before; // why the places before the program's first were passed over
    QStringList after; // the later ones' reasons, which stop nothing
    bool anyFolder = false;
    const QByteArray lockName = "orvalis.socket.lock";
    for (const Place& place : std::as_const(m_places)) {
        QStringList& passedOver = m_lockFiles.empty() ? before : after;
        const QStringList folders = privateFolders(place, &passedOver);
        // A folder of the user's passed over as others may open it now may
        // hold the lock of a program that took it before: it is met there.
        QStringList open;
        if (const QString named = QDir::cleanPath(QDir(place.base).filePath(place.folder));
            !place.base.isEmpty() && singleinstance::isOpenUsersFolder(named))
            open << named;
        if (place.kind == Place::Shared && !place.base.isEmpty())
            open << singleinstance::usersFoldersBeside(place.base, place.folder, true);
        for (const QString& folder : std::as_const(open))
            if (singleinstance::lockHeldIn(folder, lockName)) {
                releaseLocks();
                m_serverName = QDir(folder).filePath(QStringLiteral("orvalis.socket"));
                m_lookAt << m_serverName;
                return Lock::HeldElsewhere;
            }
        for (const QString& folder : folders) {
            anyFolder = true;
            const QString socket = QDir(folder).filePath(QStringLiteral("orvalis.socket"));
            // Opened without following a link, and taken only while it is
            // still a folder that only the user can open.
            const int opened = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            struct stat info {};
            int error = opened >= 0 ? 0 : errno;
            QString why;
            if (opened >= 0 && ::fstat(opened, &info) == 0)
                why = singleinstance::notPrivate(info);
            const int file = opened >= 0 && why.isEmpty() ? lockFile(opened, lockName, &error) : -1;
            if (opened >= 0)
                ::close(opened);
            if (file >= 0) {
                if (m_lockFiles.empty())
                    m_serverName = socket;
                m_lockFiles.push_back(file);
                continue;
            }
            if (error == EWOULDBLOCK) {
                releaseLocks();
                m_lookAt << socket;
                m_serverName = socket;
                return Lock::HeldElsewhere;
            }
            m_lookAt << socket;
            (m_lockFiles.empty() ? before : after)
                << QStringLiteral("%1/%2: %3").arg(folder, QString::fromLatin1(lockName),
                                                   why.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : why);
        }
    }
    if (m_lockFiles.empty()) {
        m_lookAt.clear();
        const QString why = before.isEmpty() ? QStringLiteral("no place was named") : before.join(QStringLiteral("; "));
        m_failure = Localized(QString::fromLatin1(anyFolder ? "APP_LOCK_FAILED" : "APP_NO_PRIVATE_FOLDER")).arg(why);
        logLine(m_failure);
        return Lock::Failed;
    }
    m_lookAt.clear();
    if (!before.isEmpty())
        logLine(QStringLiteral("The single-instance lock lies in %1, as where it lies first could not hold it (%2)")
                    .arg(QFileInfo(m_serverName).path(), before.join(QStringLiteral("; "))));
    return Lock::Held;
}

SingleInstance::Launch SingleInstance::launch(const QStringList& requests, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // A try that the deadline ends unanswered after the program said it
    // waits for an answer meets that same question still up.
    bool toldToWait = false;
    for (;;) {
        switch (takeLock()) {
        case Lock::Held:
            return listen() ? Launch::Program : Launch::NotStarted;
        case Lock::Failed:
            return Launch::NotStarted;
        case Lock::HeldElsewhere:
            break;
        }
        const Handover handover = sendToRunningInstance(requests, int(qMax<qint64>(1, deadline.remainingTime())));
        switch (handover) {
        case Handover::Taken:
            return Launch::HandedOver;
        case Handover::Busy:
            return toldToWait ? Launch::WaitingForAnswer : Launch::Busy;
        case Handover::Waiting:
            toldToWait = true;
            break;
        case Handover::Refused:
        case Handover::NoneRunning:
            break;
        }
        // The holder is about to listen, or quits and frees the lock, or the
        // user answers its question. A holder that never listens where this
        // launch looks runs elsewhere: in another session or container with
        // the same home folder, or as an older version.
        if (deadline.hasExpired())
            return handover == Handover::Waiting       ? Launch::WaitingForAnswer
                   : handover == Handover::NoneRunning ? Launch::Unreachable
                                                       : Launch::Busy;
        std::this_thread::sleep_for(std::chrono::milliseconds(qMin<qint64>(50, deadline.remainingTime())));
    }
}

SingleInstance::Handover SingleInstance::sendToRunningInstance(const QStringList& requests, int timeoutMs)
{
    // The first that listens is the program's: the others are left by
    // programs that ended.
    for (const QString& name : m_lookAt)
        if (const Handover handover = handOverAt(name, requests, timeoutMs); handover != Handover::NoneRunning)
            return handover;
    return m_lookAt.isEmpty() ? handOverAt(m_serverName, requests, timeoutMs) : Handover::NoneRunning;
}

SingleInstance::Handover SingleInstance::handOverAt(const QString& serverName, const QStringList& requests, int timeoutMs)
{
    QLocalSocket socket;
    // A program whose path is too long for a socket listens where the link at
    // the name says.
    const QString linked = singleinstance::linkedSocket(serverName);
    if (linked.isEmpty() && QFileInfo(serverName).isSymLink())
        return Handover::NoneRunning;
    socket.connectToServer(linked.isEmpty() ? serverName : linked);
    if (!socket.waitForConnected(timeoutMs)) {
        const QLocalSocket::LocalSocketError error = socket.error();
        return error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError
            ? Handover::NoneRunning
            : Handover::Busy;
    }
    if (!singleinstance::peerIsSameUser(socket))
        return Handover::NoneRunning;
    socket.write(singleinstance::encodeMessage(requests));
    if (!socket.waitForBytesWritten(timeoutMs))
        return Handover::Busy;
    // The answer says the requests were taken, not that they were good.
    if (!socket.waitForReadyRead(timeoutMs))
        return Handover::Busy;
    const QByteArray answer = socket.read(1);
    if (answer == QByteArray(1, singleinstance::kTaken))
        return Handover::Taken;
    if (answer == QByteArray(1, singleinstance::kWaiting)) {
        // Where the question is follows.
        constexpr qint64 kArea = 4 * sizeof(qint32);
        while (socket.bytesAvailable() < kArea && socket.waitForReadyRead(timeoutMs)) {
        }
        qint32 x = 0, y = 0, width = 0, height = 0;
        QDataStream in(socket.read(kArea));
        in >> x >> y >> width >> height;
        m_askedAt = in.status() == QDataStream::Ok ? QRect(x, y, width, height) : QRect();
        return Handover::Waiting;
    }
    return answer == QByteArray(1, singleinstance::kRefused) ? Handover::Refused : Handover::Busy;
}

bool SingleInstance::listen()
{
    if (m_listener)
        return true;
    if (takeLock() != Lock::Held) {
        logLine(QStringLiteral("The single-instance lock beside %1 is held by another program").arg(m_serverName));
        return false;
    }
    // What arrives is taken or refused on this object's thread.
    const singleinstance::Offered offered = [this](const std::shared_ptr<singleinstance::Offer>& offer) {
        QMetaObject::invokeMethod(
            this,
            [this, offer] {
                using State = singleinstance::Offer::State;
                const bool asking = m_quitAsked || (m_waitWhile && m_waitWhile(offer->requests));
                const State to = m_quitting ? State::Refused : asking ? State::Asking : State::Taken;
                if (to == State::Asking && m_questionArea)
                    offer->questionArea = m_questionArea();
                if (!m_listener || !offer->settle(to)) {
                    logLine(QStringLiteral("A launch that no longer waited for its answer was not followed"));
                    return;
                }
                // Settled here, so the listener runs until it has answered.
                QMetaObject::invokeMethod(m_listener, [offer] { singleinstance::answer(*offer); }, Qt::QueuedConnection);
                if (offer->state != singleinstance::Offer::Taken)
                    return;
                m_pending.append(offer->requests);
                deliver();
            },
            Qt::QueuedConnection);
    };
    auto start = std::make_shared<singleinstance::Start>();
    std::future<QString> listening = start->listening.get_future();
    bool started = true;
    m_listenerThread = BackgroundWork::start(
        QString(),
        [start, name = m_serverName, offered] {
            try {
                singleinstance::serve(*start, name, offered);
            } catch (const std::exception& error) {
                if (!start->told)
                    start->listening.set_value(QString::fromLocal8Bit(error.what()));
                throw;
            }
        },
        [this, &started](const QString& why) {
            started = false;
            m_failure = why;
        });
    if (!started)
        return false;
    const QString refused = listening.get();
    if (!refused.isEmpty()) {
        m_listenerThread.wait();
        m_failure = Localized(QStringLiteral("APP_LISTEN_FAILED")).arg(refused);
        logLine(m_failure);
        return false;
    }
    m_listener = start->loop;
    return true;
}

void SingleInstance::stopListening()
{
    if (!m_listener)
        return;
    QMetaObject::invokeMethod(m_listener, &QEventLoop::quit, Qt::QueuedConnection);
    m_listenerThread.wait();
    m_listener = nullptr;
}

void SingleInstance::quitAsked()
{
    m_quitAsked = true;
}

void SingleInstance::quitAnswered(bool quits)
{
    m_quitting = m_quitting || quits;
    m_quitAsked = false;
    if (m_quitting)
        stopListening();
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
