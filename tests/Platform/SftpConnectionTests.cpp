/*
 * Runs SftpConnection against a shared local sshd from SshTestServer and skips when none is
 * installed. Each test connects through the fixture's connect helper, which answers host key
 * prompts and pumps the event loop until the completion callback fires. The tests cover host key
 * prompts and how they are kept in the known_hosts file, sign-ins that must fail, uploads with
 * progress, refusal of local paths that are not regular files, cancellation, and destruction while
 * a connection is pending.
 */
#include "Platform/SftpConnection.h"

#include "support/SshTestServer.h"
#include "support/TestEventLoop.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Holds one SftpConnection per test, whose known hosts file lives in the server's scratch folder
// rather than the default location.
class SftpConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = SshTestServer::shared();
        // GTEST_SKIP returns from SetUp, so the test body does not run without a server.
        if (!server)
            GTEST_SKIP() << "no sshd installed";
        folder = server->scratchFolder();
        connection.setKnownHostsFile(folder + "/known_hosts");
    }

    SftpConnection::Account account() const
    {
        return {"127.0.0.1", server->port(), server->userName(), server->clientKeyFile(), {}, {}};
    }

    // Connects, answering a host key prompt with trust; gives the outcome and the prompts seen.
    std::optional<Error> connect(const SftpConnection::Account& with, std::optional<bool> trust, QStringList* prompts = nullptr)
    {
        bool done = false;
        std::optional<Error> result;
        connection.connectToHost(
            with,
            [&](const SftpConnection::HostKey& key, std::function<void(bool)> answer) {
                if (prompts)
                    *prompts << key.fingerprint;
                if (trust)
                    answer(*trust);
            },
            [&](const std::optional<Error>& error) {
                result = error;
                done = true;
            });
        // On a timeout the result stays nullopt, the same as success; only this expectation marks
        // the failure.
        EXPECT_TRUE(waitUntil([&] { return done; }, 20000));
        return result;
    }

    // Works for any request that takes a Completion. The request is started inside and waited for
    // up to 30 s, with the same timeout caveat as connect.
    std::optional<Error> wait(const std::function<void(SftpConnection::Completion)>& request)
    {
        bool done = false;
        std::optional<Error> result;
        request([&](const std::optional<Error>& error) {
            result = error;
            done = true;
        });
        EXPECT_TRUE(waitUntil([&] { return done; }, 30000));
        return result;
    }

    // Returns the full local path so it can be passed straight to upload.
    QString writeLocal(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder + "/" + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }

    QString knownHosts() const
    {
        QFile file(connection.knownHostsFile());
        // A file that was never created reads as an empty string, which the trust test relies on
        // after a refused prompt.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    SshTestServer* server = nullptr;
    QString folder;
    SftpConnection connection;
};

// Maps success (no error) to 0 so it can be compared with the SftpConnection error codes.
int code(const std::optional<Error>& error)
{
    return error ? error->code : 0;
}

TEST_F(SftpConnectionTest, NewHostKeyIsShownAndKeptOnlyAfterTrust)
{
    // Cancel: nothing kept, no session.
    QStringList prompts;
    EXPECT_EQ(code(connect(account(), false, &prompts)), SftpConnection::HostKeyNotTrusted);
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts[0].startsWith("SHA256:")) << prompts[0].toStdString();
    // 32 bytes are 256 bits, and at 6 bits per base64 character that rounds up to 43 characters.
    EXPECT_EQ(prompts[0].size(), 7 + 43); // 32 bytes of digest, unpadded base64
    EXPECT_FALSE(connection.isConnected());
    EXPECT_TRUE(knownHosts().isEmpty());

    // Trust: kept in the OpenSSH form, and the next connection asks nothing.
    prompts.clear();
    EXPECT_EQ(connect(account(), true, &prompts), std::nullopt);
    EXPECT_EQ(prompts.size(), 1);
    EXPECT_TRUE(connection.isConnected());
    EXPECT_TRUE(knownHosts().contains(server->hostKeyLine())) << knownHosts().toStdString();

    connection.disconnect();
    prompts.clear();
    // No answer is given here, so success shows the key kept on the previous connect was matched
    // without asking.
    EXPECT_EQ(connect(account(), std::nullopt, &prompts), std::nullopt);
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(SftpConnectionTest, ConnectionsThatMustNotSignIn)
{
    struct Case {
        const char* name;
        std::function<void(SftpConnection::Account&, QString& knownHosts)> change;
        int expected;
    };
    // Every case starts from a known_hosts file holding the server's real key line, except the
    // changed-key case, which swaps in another key.
    const Case cases[] = {
        {"changed host key", [&](auto&, QString& hosts) { hosts = server->otherHostKeyLine() + "\n"; }, SftpConnection::HostKeyChanged},
        {"no host", [](auto& a, QString&) { a.host.clear(); }, SftpConnection::NoCredentials},
        {"no user", [](auto& a, QString&) { a.userName.clear(); }, SftpConnection::NoCredentials},
        {"wrong key", [&](auto& a, QString&) { a.keyFile = folder + "/../" + "nothing"; }, SftpConnection::AuthenticationFailed},
        {"nobody listening", [](auto& a, QString&) { a.port = 1; }, SftpConnection::ConnectFailed},
    };
    const QByteArray agent = qgetenv("SSH_AUTH_SOCK");
    // Removes the agent socket for the loop, so only the account's key file can sign in and the
    // wrong-key and bare cases cannot succeed through agent keys. It is restored at the end.
    qunsetenv("SSH_AUTH_SOCK");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SftpConnection::Account with = account();
        QString hosts = server->hostKeyLine() + "\n";
        c.change(with, hosts);
        QFile file(connection.knownHostsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(hosts.toUtf8());
        file.close();
        QStringList prompts;
        const std::optional<Error> error = connect(with, true, &prompts);
        EXPECT_EQ(code(error), c.expected) << (error ? error->description.toStdString() : "");
        // Even the changed host key is refused without a prompt: only an unknown key is shown for
        // trust.
        EXPECT_TRUE(prompts.isEmpty());
        EXPECT_FALSE(connection.isConnected());
        EXPECT_EQ(knownHosts(), hosts); // a refused key is never replaced
    }
    // Nothing at all to sign in with is refused before connecting.
    SftpConnection::Account bare = account();
    bare.keyFile.clear();
    EXPECT_EQ(code(connect(bare, true)), SftpConnection::NoCredentials);
    if (!agent.isEmpty())
        qputenv("SSH_AUTH_SOCK", agent);
}

TEST_F(SftpConnectionTest, UploadsFilesIntoNewFoldersWithProgress)
{
    ASSERT_EQ(connect(account(), true), std::nullopt);
    const QString remote = server->remoteRoot() + "/app-" + QFileInfo(folder).fileName();
    // A second call on the same path must also succeed. A path whose parent is missing fails with
    // RequestFailed, so parents are not created.
    EXPECT_EQ(wait([&](auto done) { connection.makeDirectory(remote, done); }), std::nullopt);
    EXPECT_EQ(wait([&](auto done) { connection.makeDirectory(remote, done); }), std::nullopt) << "an existing folder is fine";
    EXPECT_EQ(wait([&](auto done) { connection.makeDirectory(remote + "/missing/deeper", done); })->code, SftpConnection::RequestFailed);

    // Bytes follow i*7 cut to a byte, so the content is not uniform. For example, byte 40 holds
    // 280 mod 256 = 24.
    QByteArray big(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    const struct {
        QString name;
        QByteArray bytes;
    } files[] = {{"Settings", "<settings/>"}, {"empty", {}}, {"big.bin", big}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.name.toStdString());
        const QString local = writeLocal(file.name, file.bytes);
        // The -1 starting values mean the final checks fail unless progress was reported at least
        // once, even for the empty file (0 of 0).
        qint64 lastSent = -1, lastTotal = -1;
        EXPECT_EQ(wait([&](auto done) {
                      connection.upload(local, remote + "/" + file.name, [&](qint64 sent, qint64 total) {
                          // Progress must never go backwards.
                          EXPECT_GE(sent, lastSent);
                          lastSent = sent;
                          lastTotal = total;
                      }, done);
                  }),
                  std::nullopt);
        EXPECT_EQ(lastSent, file.bytes.size());
        EXPECT_EQ(lastTotal, file.bytes.size());
        QFile sent(server->localPathOf(remote + "/" + file.name));
        ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
        EXPECT_TRUE(sent.readAll() == file.bytes);
    }
}

TEST_F(SftpConnectionTest, RefusesWhatIsNotARegularFile)
{
    ASSERT_EQ(connect(account(), true), std::nullopt);
    const QString target = writeLocal("secret", "outside");
    // The link points at an existing file with content, so it is refused for being a link, not for
    // a missing target.
    QFile::link(target, folder + "/link");
    for (const QString& local : {folder + "/link", folder, folder + "/absent"}) {
        SCOPED_TRACE(local.toStdString());
        EXPECT_EQ(code(wait([&](auto done) { connection.upload(local, server->remoteRoot() + "/x", {}, done); })),
                  SftpConnection::LocalFileRefused);
    }
    // None of the three refusals created the remote file.
    EXPECT_FALSE(QFile::exists(server->localPathOf(server->remoteRoot() + "/x")));
}

TEST_F(SftpConnectionTest, CancelFailsTheRequestInFlightAndWhatIsQueued)
{
    ASSERT_EQ(connect(account(), true), std::nullopt);
    // 64 MiB keeps the first upload in flight when its first progress report arrives.
    const QString local = writeLocal("large", QByteArray(64 * 1024 * 1024, 'x'));
    std::optional<Error> first, second;
    bool firstDone = false, secondDone = false, canceled = false;
    connection.upload(local, server->remoteRoot() + "/large-" + QFileInfo(folder).fileName(), [&](qint64 sent, qint64) {
        // The canceled flag makes cancelAll run once, from inside the progress callback, on the
        // first report with bytes sent.
        if (sent > 0 && !canceled) {
            canceled = true;
            connection.cancelAll();
        }
    }, [&](const std::optional<Error>& e) { first = e; firstDone = true; });
    // Queued behind the first upload, so the same cancel must fail it before it creates its remote
    // file.
    connection.upload(local, server->remoteRoot() + "/queued", {}, [&](const std::optional<Error>& e) { second = e; secondDone = true; });
    ASSERT_TRUE(waitUntil([&] { return firstDone && secondDone; }, 30000));
    EXPECT_EQ(code(first), SftpConnection::Canceled);
    EXPECT_EQ(code(second), SftpConnection::Canceled);
    EXPECT_FALSE(QFile::exists(server->localPathOf(server->remoteRoot() + "/queued")));

    // The session stays usable.
    EXPECT_EQ(wait([&](auto done) { connection.upload(writeLocal("after", "ok"), server->remoteRoot() + "/after", {}, done); }), std::nullopt);

    // After a disconnect, requests fail and nothing is delivered twice.
    connection.disconnect();
    // Any error is accepted, as long as the completion is delivered.
    EXPECT_NE(wait([&](auto done) { connection.makeDirectory(server->remoteRoot() + "/late", done); }), std::nullopt);
}

TEST_F(SftpConnectionTest, NoCompletionAfterTheConnectionIsGone)
{
    bool called = false;
    {
        // The connection is destroyed at the end of this block while the connect may still be
        // pending.
        SftpConnection doomed;
        doomed.setKnownHostsFile(folder + "/known_hosts");
        doomed.connectToHost(account(), [](auto&, auto answer) { answer(true); }, [&](auto&) { called = true; });
    }
    // Gives 300 ms for any late network events; the destroyed connection must not call back into
    // them.
    spinFor(300);
    EXPECT_FALSE(called);
}

} // namespace

TEST(SftpConnection, KnownHostsFileNamesTheApplicationsFolderOnce)
{
    // The path must end in the application's folder and known_hosts, with the folder name not
    // doubled.
    const QString path = SftpConnection::defaultKnownHostsFile();
    EXPECT_TRUE(path.endsWith("/Orvalis/known_hosts")) << path.toStdString();
    EXPECT_FALSE(path.contains("Orvalis/Orvalis")) << path.toStdString();
}
