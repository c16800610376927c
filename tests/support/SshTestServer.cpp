#include "SshTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <pwd.h>
#include <shadow.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

const char* const kSshd = "/usr/sbin/sshd";

bool run(const QString& program, const QStringList& arguments, QString* error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = program + ": " + QString::fromUtf8(process.readAllStandardError());
        return false;
    }
    return true;
}

bool makeKey(const QString& path, QString* error)
{
    return run("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-C", "", "-f", path}, error);
}

QString readPublicKey(const QString& path)
{
    QFile file(path + ".pub");
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).trimmed();
}

bool writeText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// Whether sshd, left to itself, refuses the account as locked: it reads the
// password as the name service gives it to the running user, and a "!" there
// (nobody's, as systemd describes it, or an account never given a password
// that this user may read) means locked, even for a key sign-in.
bool lockedForSshd(const QString& userName)
{
    const spwd* shadow = ::getspnam(userName.toLocal8Bit().constData());
    return shadow && shadow->sp_pwdp && shadow->sp_pwdp[0] == '!';
}

// Fatal for the test that asks: a fixture that skips when it gets no server
// then leaves its body unrun (a test already failed is not skipped, so a
// non-fatal failure would run the body without a server).
void failToStart(const QString& error)
{
    FAIL() << "The test SSH server did not start: " << error.toStdString();
}

} // namespace

SshTestServer* SshTestServer::shared()
{
    static QString startError;
    static SshTestServer* server = []() -> SshTestServer* {
        if (!QFile::exists(kSshd))
            return nullptr;
        auto* candidate = new SshTestServer;
        if (!candidate->start(&startError)) {
            if (startError.isEmpty())
                startError = "no reason given";
            delete candidate;
            return nullptr;
        }
        // The server is never deleted (its process dies with the program); its files go at exit.
        std::atexit([] {
            server->m_folder->remove();
            if (server->m_jailFolder)
                server->m_jailFolder->remove();
        });
        return candidate;
    }();
    if (!server && !startError.isEmpty())
        failToStart(startError);
    return server;
}

QString SshTestServer::clientKeyFile() const
{
    return m_folder->filePath("client_ed25519");
}

QString SshTestServer::localPathOf(const QString& remotePath) const
{
    return m_jail.isEmpty() ? remotePath : m_jail + remotePath;
}

QString SshTestServer::scratchFolder() const
{
    static int counter = 0;
    const QString path = m_folder->filePath(QStringLiteral("scratch-%1").arg(++counter));
    QDir().mkpath(path);
    return path;
}

bool SshTestServer::start(QString* error)
{
    m_folder = std::make_unique<QTemporaryDir>(QCoreApplication::applicationDirPath() + "/sshd-XXXXXX");
    if (!m_folder->isValid()) {
        *error = "no temporary folder";
        return false;
    }
    const passwd* account = ::getpwuid(::geteuid());
    if (!account) {
        *error = "no account";
        return false;
    }
    m_userName = QString::fromLocal8Bit(account->pw_name);
    // PAM's account check leaves the password alone, so such an account signs in through it.
    m_pam = lockedForSshd(m_userName);
    const QString hostKey = m_folder->filePath("host_ed25519");
    if (!makeKey(hostKey, error) || !makeKey(clientKeyFile(), error) || !makeKey(m_folder->filePath("other_ed25519"), error))
        return false;
    if (!writeText(m_folder->filePath("authorized_keys"), readPublicKey(clientKeyFile()) + "\n"))
        return false;

    const bool root = ::geteuid() == 0;
    QString jailLine;
    if (root) {
        // Debian's sshd wants its privilege separation folder, which only the service normally makes.
        QDir().mkpath("/run/sshd");
        // Every folder above the jail must belong to root and be writable by
        // no one else, which rules out /tmp and any checkout below it: the
        // jail lies in /run, which only root writes.
        m_jailFolder = std::make_unique<QTemporaryDir>("/run/orvalis-sshd-XXXXXX");
        if (!m_jailFolder->isValid()) {
            *error = "no jail folder in /run";
            return false;
        }
        m_jail = m_jailFolder->filePath("jail");
        QDir().mkpath(m_jail + "/upload");
        QFile::setPermissions(m_jail, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        jailLine = "ChrootDirectory " + m_jail + "\n";
        m_remoteRoot = "/upload";
    } else {
        m_remoteRoot = m_folder->filePath("upload");
        QDir().mkpath(m_remoteRoot);
    }

    // The port is chosen free and then taken by sshd: another test program
    // may take it in between, and sshd then stops at once; a new port is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (launch(hostKey, jailLine, error)) {
            m_hostKeyLine = QStringLiteral("[127.0.0.1]:%1 ").arg(m_port) + readPublicKey(hostKey);
            m_otherHostKeyLine = QStringLiteral("[127.0.0.1]:%1 ").arg(m_port) + readPublicKey(m_folder->filePath("other_ed25519"));
            return true;
        }
    }
    return false;
}

bool SshTestServer::launch(const QString& hostKey, const QString& jailLine, QString* error)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    m_port = probe.serverPort();
    probe.close();

    const QString config = m_folder->filePath("sshd_config");
    writeText(config, QStringLiteral("ListenAddress 127.0.0.1\nPort %1\nHostKey %2\nPidFile %3\n"
                                     "AuthorizedKeysFile %4\nStrictModes no\nUsePAM %8\n"
                                     "PasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                                     "PubkeyAuthentication yes\nPermitRootLogin prohibit-password\n"
                                     "AllowUsers %5\nSubsystem sftp internal-sftp\nForceCommand internal-sftp -d %7\n"
                                     "%6LogLevel ERROR\n")
                          .arg(m_port)
                          .arg(hostKey, m_folder->filePath("sshd.pid"), m_folder->filePath("authorized_keys"), m_userName, jailLine,
                               m_remoteRoot, m_pam ? "yes" : "no"));

    if (m_process) { // an attempt on a port taken meanwhile
        m_process->kill();
        m_process->waitForFinished(5000);
        delete m_process;
    }
    m_process = new QProcess;
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The server dies with the test program, however it ends.
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process->start(kSshd, {"-D", "-e", "-f", config});
    if (!m_process->waitForStarted(5000)) {
        *error = "sshd did not run";
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (m_process->state() != QProcess::Running) {
            *error = "sshd stopped at once";
            break;
        }
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (socket.waitForConnected(200))
            return true;
        if (clock.elapsed() > 20000) {
            *error = QStringLiteral("sshd took no connection on port %1 in 20 s").arg(m_port);
            m_process->kill();
            m_process->waitForFinished(5000);
            break;
        }
        QThread::msleep(50);
    }
    return false;
}
