#include "Platform/SftpConnection.h"

#include "Platform/BackgroundWork.h"
#include "Platform/MainThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <libssh2.h>
#include <libssh2_sftp.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kConnectTimeoutMs = 15000;
constexpr qint64 kChunkSize = 1 << 20; // large writes keep the SFTP pipeline full
constexpr int kProgressIntervalMs = 100;

Error makeError(SftpConnection::ErrorCode code, const QString& description)
{
    return Error{QString::fromLatin1(SftpConnection::errorDomain), code, description};
}

Error canceledError()
{
    return makeError(SftpConnection::Canceled, QObject::tr("The transfer was canceled."));
}

int knownHostKeyType(int hostKeyType)
{
    switch (hostKeyType) {
    case LIBSSH2_HOSTKEY_TYPE_RSA: return LIBSSH2_KNOWNHOST_KEY_SSHRSA;
    case LIBSSH2_HOSTKEY_TYPE_DSS: return LIBSSH2_KNOWNHOST_KEY_SSHDSS;
    case LIBSSH2_HOSTKEY_TYPE_ECDSA_256: return LIBSSH2_KNOWNHOST_KEY_ECDSA_256;
    case LIBSSH2_HOSTKEY_TYPE_ECDSA_384: return LIBSSH2_KNOWNHOST_KEY_ECDSA_384;
    case LIBSSH2_HOSTKEY_TYPE_ECDSA_521: return LIBSSH2_KNOWNHOST_KEY_ECDSA_521;
    case LIBSSH2_HOSTKEY_TYPE_ED25519: return LIBSSH2_KNOWNHOST_KEY_ED25519;
    default: return LIBSSH2_KNOWNHOST_KEY_UNKNOWN;
    }
}

// How OpenSSH writes a host in known_hosts: bare on port 22, bracketed otherwise.
QByteArray knownHostName(const QString& host, int port)
{
    return port == 22 ? host.toUtf8() : QStringLiteral("[%1]:%2").arg(host).arg(port).toUtf8();
}

} // namespace

// Everything that touches libssh2 runs here, on one thread, one request at a
// time. Only the generation counter and the socket are shared with the main
// thread: bumping the one cancels, shutting the other unblocks a disconnect.
class SftpWorker {
public:
    using Task = std::function<void()>;

    SftpWorker()
    {
        static std::once_flag once;
        std::call_once(once, [] { libssh2_init(0); });
        m_thread = BackgroundWork::start(QString(), [this] { run(); }, [this](const QString& why) { m_notStarted = why; });
    }

    ~SftpWorker()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.wait();
        closeSession();
    }

    void enqueue(Task task)
    {
        {
            std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_wake.notify_all();
    }

    // Why the worker's thread could not be started; then no request runs.
    const std::optional<QString>& notStarted() const { return m_notStarted; }

    quint64 generation() const { return m_generation.load(); }
    void cancel() { m_generation.fetch_add(1); }

    void abortSocket()
    {
        cancel();
        const int fd = m_socket.load();
        if (fd >= 0)
            ::shutdown(fd, SHUT_RDWR);
    }

    // --- worker thread only ---

    std::optional<Error> open(const SftpConnection::Account& account, quint64 generation,
                              const QString& knownHostsFile, std::optional<SftpConnection::HostKey>* unknownKey,
                              QByteArray* hostKeyBlob, int* hostKeyType)
    {
        closeSession();
        m_lost = false;
        if (auto error = connectSocket(account, generation))
            return error;
        m_session = libssh2_session_init();
        libssh2_session_set_blocking(m_session, 1);
        libssh2_session_set_timeout(m_session, m_requestTimeoutMs.load());
        if (libssh2_session_handshake(m_session, m_socket.load()) != 0)
            return failAndClose(SftpConnection::ConnectFailed, QObject::tr("The server did not answer as an SFTP server."));

        size_t keyLength = 0;
        int keyType = 0;
        const char* key = libssh2_session_hostkey(m_session, &keyLength, &keyType);
        if (!key)
            return failAndClose(SftpConnection::ConnectFailed, QObject::tr("The server sent no host key."));
        *hostKeyBlob = QByteArray(key, int(keyLength));
        *hostKeyType = keyType;

        LIBSSH2_KNOWNHOSTS* hosts = libssh2_knownhost_init(m_session);
        libssh2_knownhost_readfile(hosts, QFile::encodeName(knownHostsFile).constData(), LIBSSH2_KNOWNHOST_FILE_OPENSSH);
        const QByteArray host = account.host.toUtf8();
        const int check = libssh2_knownhost_checkp(hosts, host.constData(), account.port, key, keyLength,
                                                   LIBSSH2_KNOWNHOST_TYPE_PLAIN | LIBSSH2_KNOWNHOST_KEYENC_RAW, nullptr);
        libssh2_knownhost_free(hosts);

        if (check == LIBSSH2_KNOWNHOST_CHECK_MISMATCH)
            return failAndClose(SftpConnection::HostKeyChanged,
                                QObject::tr("The host key of %1 has changed. The connection was refused, because "
                                            "someone may be posing as the server. If the server's owner confirms "
                                            "that its key was changed, remove the line that begins with %2 from %3 "
                                            "and connect again: the new key is then shown to you before it is trusted.")
                                    .arg(account.host, QString::fromUtf8(knownHostName(account.host, account.port)),
                                         knownHostsFile));
        if (check != LIBSSH2_KNOWNHOST_CHECK_MATCH) {
            const char* digest = libssh2_hostkey_hash(m_session, LIBSSH2_HOSTKEY_HASH_SHA256);
            if (!digest)
                return failAndClose(SftpConnection::ConnectFailed, QObject::tr("The host key could not be read."));
            const QByteArray base64 = QByteArray(digest, 32).toBase64(QByteArray::OmitTrailingEquals);
            *unknownKey = SftpConnection::HostKey{account.host, account.port, QStringLiteral("SHA256:") + QString::fromLatin1(base64)};
            return std::nullopt;
        }
        return signIn(account);
    }

    // Keeps a key the user trusted, then signs in on the open session.
    std::optional<Error> trustAndSignIn(const SftpConnection::Account& account, const QString& knownHostsFile,
                                        const QByteArray& keyBlob, int keyType)
    {
        if (!m_session)
            return makeError(SftpConnection::NotConnected, QObject::tr("The connection was closed."));
        QDir().mkpath(QFileInfo(knownHostsFile).absolutePath());
        const QByteArray path = QFile::encodeName(knownHostsFile);
        LIBSSH2_KNOWNHOSTS* hosts = libssh2_knownhost_init(m_session);
        libssh2_knownhost_readfile(hosts, path.constData(), LIBSSH2_KNOWNHOST_FILE_OPENSSH);
        const QByteArray name = knownHostName(account.host, account.port);
        const int added = libssh2_knownhost_addc(hosts, name.constData(), nullptr, keyBlob.constData(), size_t(keyBlob.size()),
                                                 nullptr, 0,
                                                 LIBSSH2_KNOWNHOST_TYPE_PLAIN | LIBSSH2_KNOWNHOST_KEYENC_RAW | knownHostKeyType(keyType),
                                                 nullptr);
        const int written = added == 0 ? libssh2_knownhost_writefile(hosts, path.constData(), LIBSSH2_KNOWNHOST_FILE_OPENSSH) : -1;
        libssh2_knownhost_free(hosts);
        if (written != 0)
            return failAndClose(SftpConnection::ConnectFailed, QObject::tr("The host key could not be saved in %1.").arg(knownHostsFile));
        return signIn(account);
    }

    void setRequestTimeout(int ms) { m_requestTimeoutMs.store(ms); }

    std::optional<Error> makeDirectory(const QString& remotePath)
    {
        if (!m_sftp)
            return notConnected();
        const QByteArray path = remotePath.toUtf8();
        if (libssh2_sftp_mkdir_ex(m_sftp, path.constData(), unsigned(path.size()), 0755) == 0)
            return std::nullopt;
        if (auto lost = sessionLost())
            return lost;
        LIBSSH2_SFTP_ATTRIBUTES attributes{};
        if (libssh2_sftp_stat_ex(m_sftp, path.constData(), unsigned(path.size()), LIBSSH2_SFTP_STAT, &attributes) == 0
            && (attributes.flags & LIBSSH2_SFTP_ATTR_PERMISSIONS) && LIBSSH2_SFTP_S_ISDIR(attributes.permissions))
            return std::nullopt;
        if (auto lost = sessionLost())
            return lost;
        return makeError(SftpConnection::RequestFailed,
                         QObject::tr("The folder “%1” could not be created: %2.").arg(remotePath, serverRefusal()));
    }

    std::optional<Error> realPath(const QString& remotePath, QString* resolved)
    {
        if (!m_sftp)
            return notConnected();
        const QByteArray path = remotePath.toUtf8();
        QByteArray target(4096, Qt::Uninitialized);
        const int length = libssh2_sftp_symlink_ex(m_sftp, path.constData(), unsigned(path.size()), target.data(),
                                                   unsigned(target.size()), LIBSSH2_SFTP_REALPATH);
        if (length > 0) {
            *resolved = QString::fromUtf8(target.constData(), length);
            return std::nullopt;
        }
        if (auto lost = sessionLost())
            return lost;
        return makeError(SftpConnection::RequestFailed, QObject::tr("The folder “%1” could not be found on the server.").arg(remotePath));
    }

    std::optional<Error> upload(const QString& localPath, const QString& remotePath, int permissions, quint64 generation,
                                const std::function<void(qint64, qint64)>& progress)
    {
        if (!m_sftp)
            return notConnected();
        // O_NOFOLLOW and the check on the open file: what is sent is what was looked at.
        const int fd = ::open(QFile::encodeName(localPath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            return makeError(SftpConnection::LocalFileRefused, QObject::tr("“%1” is not a regular file.").arg(localPath));
        }
        const QByteArray path = remotePath.toUtf8();
        LIBSSH2_SFTP_HANDLE* handle = libssh2_sftp_open_ex(m_sftp, path.constData(), unsigned(path.size()),
                                                           LIBSSH2_FXF_WRITE | LIBSSH2_FXF_CREAT | LIBSSH2_FXF_TRUNC,
                                                           long(permissions), LIBSSH2_SFTP_OPENFILE);
        if (!handle) {
            ::close(fd);
            if (auto lost = sessionLost())
                return lost;
            return makeError(SftpConnection::RequestFailed,
                             QObject::tr("“%1” could not be created on the server: %2.").arg(remotePath, serverRefusal()));
        }
        // A file that was there before keeps its old bits through the open:
        // set them before a byte of the new content is written.
        LIBSSH2_SFTP_ATTRIBUTES mode{};
        mode.flags = LIBSSH2_SFTP_ATTR_PERMISSIONS;
        mode.permissions = (unsigned long)permissions;
        if (libssh2_sftp_fsetstat(handle, &mode) != 0) {
            ::close(fd);
            if (auto lost = sessionLost())
                return lost;
            libssh2_sftp_close_handle(handle);
            return makeError(SftpConnection::RequestFailed, QObject::tr("“%1” could not be created on the server.").arg(remotePath));
        }

        const qint64 total = info.st_size;
        qint64 sent = 0;
        std::optional<Error> error;
        QByteArray buffer(int(kChunkSize), Qt::Uninitialized);
        auto lastReport = std::chrono::steady_clock::now() - std::chrono::hours(1);
        while (!error) {
            if (m_generation.load() != generation) {
                error = canceledError();
                break;
            }
            const ssize_t got = ::read(fd, buffer.data(), size_t(buffer.size()));
            if (got < 0) {
                error = makeError(SftpConnection::LocalFileRefused, QObject::tr("“%1” could not be read.").arg(localPath));
                break;
            }
            if (got == 0)
                break;
            for (ssize_t offset = 0; offset < got;) {
                const ssize_t wrote = libssh2_sftp_write(handle, buffer.constData() + offset, size_t(got - offset));
                if (wrote <= 0) {
                    if (m_generation.load() != generation) {
                        error = canceledError();
                    } else if (auto lost = sessionLost()) {
                        ::close(fd);
                        return lost; // the handle went with the session
                    } else {
                        error = makeError(SftpConnection::RequestFailed, QObject::tr("Writing “%1” on the server failed.").arg(remotePath));
                    }
                    break;
                }
                offset += wrote;
                sent += wrote;
            }
            const auto now = std::chrono::steady_clock::now();
            if (progress && now - lastReport >= std::chrono::milliseconds(kProgressIntervalMs)) {
                lastReport = now;
                progress(sent, total);
            }
        }
        ::close(fd);
        if (libssh2_sftp_close_handle(handle) != 0 && !error) {
            if (auto lost = sessionLost())
                return lost;
            error = makeError(SftpConnection::RequestFailed, QObject::tr("Writing “%1” on the server failed.").arg(remotePath));
        }
        if (!error && progress)
            progress(sent, total);
        return error;
    }

    // The server's reason for the last refused request, in words: SFTP
    // answers with a status, not a text.
    QString serverRefusal() const
    {
        if (!m_session || !m_sftp || libssh2_session_last_errno(m_session) != LIBSSH2_ERROR_SFTP_PROTOCOL)
            return QObject::tr("the connection failed");
        switch (libssh2_sftp_last_error(m_sftp)) {
        case LIBSSH2_FX_NO_SUCH_FILE:
        case LIBSSH2_FX_NO_SUCH_PATH:
            return QObject::tr("the server says its folder does not exist");
        case LIBSSH2_FX_PERMISSION_DENIED:
        case LIBSSH2_FX_WRITE_PROTECT:
            return QObject::tr("the server refused the permission");
        case LIBSSH2_FX_NO_SPACE_ON_FILESYSTEM:
        case LIBSSH2_FX_QUOTA_EXCEEDED:
            return QObject::tr("the server has no room left");
        case LIBSSH2_FX_FILE_ALREADY_EXISTS:
        case LIBSSH2_FX_NOT_A_DIRECTORY:
            return QObject::tr("something of that name is in the way on the server");
        default:
            return QObject::tr("the server refused it");
        }
    }

    void closeSession()
    {
        if (m_sftp)
            libssh2_sftp_shutdown(m_sftp);
        m_sftp = nullptr;
        if (m_session) {
            libssh2_session_disconnect(m_session, "Closed");
            libssh2_session_free(m_session);
        }
        m_session = nullptr;
        const int fd = m_socket.exchange(-1);
        if (fd >= 0)
            ::close(fd);
    }

private:
    std::optional<Error> notConnected() const
    {
        if (m_lost)
            return makeError(SftpConnection::NotConnected, QObject::tr("The connection to the server was lost."));
        return makeError(SftpConnection::NotConnected, QObject::tr("Not connected."));
    }

    // After a failed call: whether the session itself is gone (no answer in
    // time, a broken socket) rather than the server refusing one request. A
    // lost session is closed, so the requests queued behind it fail at once
    // instead of each waiting out the time-out again.
    std::optional<Error> sessionLost()
    {
        if (!m_session)
            return notConnected();
        const int code = libssh2_session_last_errno(m_session);
        if (code == 0 || code == LIBSSH2_ERROR_SFTP_PROTOCOL || code == LIBSSH2_ERROR_EAGAIN)
            return std::nullopt;
        const bool timedOut = code == LIBSSH2_ERROR_TIMEOUT || code == LIBSSH2_ERROR_SOCKET_TIMEOUT;
        // Shut first, so that the goodbyes of the close fail at once rather
        // than wait out the time-out on a dead line.
        const int fd = m_socket.load();
        if (fd >= 0)
            ::shutdown(fd, SHUT_RDWR);
        closeSession();
        m_lost = true;
        return makeError(SftpConnection::SessionLost,
                         timedOut ? QObject::tr("The server stopped answering for %1 seconds; the upload was stopped.")
                                        .arg((m_requestTimeoutMs.load() + 999) / 1000)
                                  : QObject::tr("The connection to the server was lost; the upload was stopped."));
    }

    void run()
    {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
                if (m_stopping)
                    return;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            task();
        }
    }

    std::optional<Error> failAndClose(SftpConnection::ErrorCode code, const QString& description)
    {
        closeSession();
        return makeError(code, description);
    }

    std::optional<Error> connectSocket(const SftpConnection::Account& account, quint64 generation)
    {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const QByteArray host = account.host.toUtf8();
        const QByteArray port = QByteArray::number(account.port);
        if (::getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0 || !found)
            return makeError(SftpConnection::ConnectFailed, QObject::tr("The server %1 could not be found.").arg(account.host));
        int connected = -1;
        for (addrinfo* address = found; address && connected < 0; address = address->ai_next) {
            const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
            if (fd < 0)
                continue;
            bool ok = ::connect(fd, address->ai_addr, address->ai_addrlen) == 0;
            if (!ok && errno == EINPROGRESS) {
                // Wait in short steps so that a cancel is not held up by an unanswering host.
                for (int waited = 0; waited < kConnectTimeoutMs && m_generation.load() == generation; waited += 100) {
                    pollfd entry{fd, POLLOUT, 0};
                    if (::poll(&entry, 1, 100) > 0) {
                        int status = 0;
                        socklen_t length = sizeof status;
                        ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &status, &length) == 0 && status == 0;
                        break;
                    }
                }
            }
            if (ok) {
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
                connected = fd;
            } else {
                ::close(fd);
            }
        }
        ::freeaddrinfo(found);
        if (m_generation.load() != generation) {
            if (connected >= 0)
                ::close(connected);
            return canceledError();
        }
        if (connected < 0)
            return makeError(SftpConnection::ConnectFailed,
                             QObject::tr("Could not connect to %1 on port %2.").arg(account.host).arg(account.port));
        m_socket.store(connected);
        return std::nullopt;
    }

    std::optional<Error> signIn(const SftpConnection::Account& account)
    {
        const QByteArray user = account.userName.toUtf8();
        bool signedIn = false;
        if (!account.keyFile.isEmpty()) {
            const QByteArray keyFile = QFile::encodeName(account.keyFile);
            const QByteArray passphrase = account.keyPassphrase.toUtf8();
            signedIn = libssh2_userauth_publickey_fromfile_ex(m_session, user.constData(), unsigned(user.size()), nullptr,
                                                              keyFile.constData(),
                                                              passphrase.isEmpty() ? nullptr : passphrase.constData()) == 0;
        } else if (qEnvironmentVariableIsSet("SSH_AUTH_SOCK")) {
            signedIn = signInWithAgent(user);
        }
        if (!signedIn && !account.password.isEmpty()) {
            const QByteArray password = account.password.toUtf8();
            signedIn = libssh2_userauth_password_ex(m_session, user.constData(), unsigned(user.size()), password.constData(),
                                                    unsigned(password.size()), nullptr) == 0;
        }
        if (!signedIn)
            return failAndClose(SftpConnection::AuthenticationFailed,
                                QObject::tr("The server %1 did not accept the sign-in of %2.").arg(account.host, account.userName));
        m_sftp = libssh2_sftp_init(m_session);
        if (!m_sftp)
            return failAndClose(SftpConnection::ConnectFailed, QObject::tr("The server %1 does not offer SFTP.").arg(account.host));
        return std::nullopt;
    }

    bool signInWithAgent(const QByteArray& user)
    {
        LIBSSH2_AGENT* agent = libssh2_agent_init(m_session);
        if (!agent)
            return false;
        bool signedIn = false;
        if (libssh2_agent_connect(agent) == 0 && libssh2_agent_list_identities(agent) == 0) {
            libssh2_agent_publickey* identity = nullptr;
            while (!signedIn && libssh2_agent_get_identity(agent, &identity, identity) == 0)
                signedIn = libssh2_agent_userauth(agent, user.constData(), identity) == 0;
        }
        libssh2_agent_disconnect(agent);
        libssh2_agent_free(agent);
        return signedIn;
    }

    std::shared_future<void> m_thread;
    std::optional<QString> m_notStarted;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_tasks;
    bool m_stopping = false;
    std::atomic<quint64> m_generation{0};
    std::atomic<int> m_socket{-1};
    std::atomic<int> m_requestTimeoutMs{SftpConnection::DefaultRequestTimeoutMs};
    bool m_lost = false; // the last session ended by sessionLost()
    LIBSSH2_SESSION* m_session = nullptr;
    LIBSSH2_SFTP* m_sftp = nullptr;
};

SftpConnection::SftpConnection(QObject* parent)
    : QObject(parent)
    , m_knownHostsFile(defaultKnownHostsFile())
    , m_worker(std::make_unique<SftpWorker>())
{
}

SftpConnection::~SftpConnection()
{
    // Unblocks the request in flight; the worker's destructor then joins its
    // thread. Completions it still posts find this object gone and are dropped.
    m_worker->abortSocket();
}

QString SftpConnection::defaultKnownHostsFile()
{
    // In the application's data folder; the application's own location would
    // name it twice (organisation and application are both "Orvalis").
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Orvalis/known_hosts");
}

void SftpConnection::setKnownHostsFile(const QString& path)
{
    m_knownHostsFile = path;
}

namespace {

// Hands a worker's answer to the main thread, unless the connection is gone.
void deliver(QPointer<SftpConnection> connection, std::function<void()> fn)
{
    MainThread::post([connection, fn = std::move(fn)] {
        if (connection)
            fn();
    });
}

// With no thread for the worker, a request fails at once, saying so.
bool refusedUnstarted(const SftpWorker& worker, SftpConnection::ErrorCode code, std::function<void(const Error&)> fail)
{
    if (!worker.notStarted())
        return false;
    const Error error = makeError(code, QObject::tr("The connection to the server could not be opened. %1").arg(*worker.notStarted()));
    MainThread::post([fail = std::move(fail), error] { fail(error); });
    return true;
}

} // namespace

void SftpConnection::connectToHost(const Account& account, HostKeyPrompt prompt, Completion completion)
{
    QString missing;
    if (account.host.trimmed().isEmpty())
        missing = tr("No SFTP server is set.");
    else if (account.userName.trimmed().isEmpty())
        missing = tr("No SFTP user name is set.");
    else if (account.keyFile.isEmpty() && account.password.isEmpty() && !qEnvironmentVariableIsSet("SSH_AUTH_SOCK"))
        missing = tr("There is no way to sign in to the SFTP server: set a key file or a password, or run an SSH agent.");
    if (!missing.isEmpty()) {
        MainThread::post([completion, missing] { completion(makeError(NoCredentials, missing)); });
        return;
    }
    if (refusedUnstarted(*m_worker, ConnectFailed, completion))
        return;

    QPointer<SftpConnection> self(this);
    const quint64 generation = m_worker->generation();
    const QString knownHosts = m_knownHostsFile;
    SftpWorker* worker = m_worker.get();
    m_worker->enqueue([self, worker, account, generation, knownHosts, prompt, completion] {
        if (worker->generation() != generation) {
            deliver(self, [completion] { completion(canceledError()); });
            return;
        }
        std::optional<HostKey> unknownKey;
        QByteArray keyBlob;
        int keyType = 0;
        const std::optional<Error> error = worker->open(account, generation, knownHosts, &unknownKey, &keyBlob, &keyType);
        if (error || !unknownKey) {
            deliver(self, [self, error, completion] {
                self->m_connected = !error;
                completion(error);
            });
            return;
        }
        deliver(self, [self, account, knownHosts, keyBlob, keyType, key = *unknownKey, prompt, completion, generation] {
            auto answer = [self, account, knownHosts, keyBlob, keyType, completion, generation](bool trust) {
                // The worker lives as long as its connection.
                if (!self)
                    return;
                SftpWorker* worker = self->m_worker.get();
                worker->enqueue([self, worker, account, knownHosts, keyBlob, keyType, completion, generation, trust] {
                    std::optional<Error> error;
                    if (worker->generation() != generation) {
                        worker->closeSession();
                        error = canceledError();
                    } else if (!trust) {
                        worker->closeSession();
                        error = makeError(HostKeyNotTrusted, QObject::tr("The host key of %1 was not trusted.").arg(account.host));
                    } else {
                        error = worker->trustAndSignIn(account, knownHosts, keyBlob, keyType);
                    }
                    deliver(self, [self, error, completion] {
                        self->m_connected = !error;
                        completion(error);
                    });
                });
            };
            if (prompt)
                prompt(key, answer);
            else
                answer(false);
        });
    });
}

void SftpConnection::makeDirectory(const QString& remotePath, Completion completion)
{
    if (refusedUnstarted(*m_worker, NotConnected, completion))
        return;
    QPointer<SftpConnection> self(this);
    const quint64 generation = m_worker->generation();
    SftpWorker* worker = m_worker.get();
    m_worker->enqueue([self, worker, remotePath, generation, completion] {
        const std::optional<Error> error = worker->generation() != generation ? canceledError() : worker->makeDirectory(remotePath);
        deliver(self, [error, completion] { completion(error); });
    });
}

void SftpConnection::upload(const QString& localPath, const QString& remotePath, Progress progress, Completion completion)
{
    upload(localPath, remotePath, 0644, std::move(progress), std::move(completion));
}

void SftpConnection::realPath(const QString& remotePath, PathCompletion completion)
{
    if (refusedUnstarted(*m_worker, NotConnected, [completion](const Error& error) { completion(QString(), error); }))
        return;
    QPointer<SftpConnection> self(this);
    const quint64 generation = m_worker->generation();
    SftpWorker* worker = m_worker.get();
    m_worker->enqueue([self, worker, remotePath, generation, completion] {
        QString resolved;
        const std::optional<Error> error = worker->generation() != generation ? canceledError() : worker->realPath(remotePath, &resolved);
        deliver(self, [error, resolved, completion] { completion(error ? QString() : resolved, error); });
    });
}

void SftpConnection::setRequestTimeout(int ms)
{
    m_worker->setRequestTimeout(qMax(1, ms));
}

void SftpConnection::upload(const QString& localPath, const QString& remotePath, int permissions, Progress progress,
                            Completion completion)
{
    if (refusedUnstarted(*m_worker, NotConnected, completion))
        return;
    QPointer<SftpConnection> self(this);
    const quint64 generation = m_worker->generation();
    SftpWorker* worker = m_worker.get();
    m_worker->enqueue([self, worker, localPath, remotePath, permissions, generation, progress, completion] {
        std::optional<Error> error;
        if (worker->generation() != generation) {
            error = canceledError();
        } else {
            error = worker->upload(localPath, remotePath, permissions, generation, [self, progress](qint64 sent, qint64 total) {
                if (progress)
                    deliver(self, [progress, sent, total] { progress(sent, total); });
            });
        }
        deliver(self, [error, completion] { completion(error); });
    });
}

void SftpConnection::cancelAll()
{
    m_worker->cancel();
}

void SftpConnection::disconnect()
{
    m_worker->abortSocket();
    m_connected = false;
    SftpWorker* worker = m_worker.get();
    m_worker->enqueue([worker] { worker->closeSession(); });
}
