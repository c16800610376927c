#include "ParseTestServer.h"

#include "Platform/HTTPClient.h"
#include "Platform/ParseClient.h"
#include "TestEventLoop.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace {

// Where the server's script and packages live in the source tree.
QString serverFolder()
{
    return QStringLiteral(ORVALIS_TEST_DATA "/parse-server");
}

// PostgreSQL refuses to run as root: under root its programs run as this account.
struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
};

std::optional<Account> databaseAccount()
{
    if (::geteuid() != 0)
        return std::nullopt;
    const passwd* entry = ::getpwnam("postgres");
    if (!entry)
        return std::nullopt;
    return Account{entry->pw_uid, entry->pw_gid};
}

// The children die with the test program, however it ends.
void prepareChild(QProcess& process, std::optional<Account> account, int deathSignal)
{
    process.setChildProcessModifier([account, deathSignal] {
        if (account) {
            ::setgroups(0, nullptr);
            if (::setgid(account->gid) != 0 || ::setuid(account->uid) != 0)
                ::_exit(126);
        }
        // Set after the change of account, which clears it.
        ::prctl(PR_SET_PDEATHSIG, deathSignal);
    });
}

QString postgresBinary(const QString& name)
{
    // Debian keeps the server programs out of PATH.
    const QDir versions("/usr/lib/postgresql");
    for (const QString& version : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed)) {
        const QString path = versions.filePath(version + "/bin/" + name);
        if (QFile::exists(path))
            return path;
    }
    return name;
}

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool runToEnd(QProcess& process, const QString& program, const QStringList& arguments, QString* error,
              int timeoutMs = 60000)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = program + " failed: " + QString::fromLocal8Bit(process.readAll()) + process.errorString();
        return false;
    }
    return true;
}

// Both children, for the handler that ends them when the program exits.
pid_t g_nodePid = 0;
pid_t g_postgresPid = 0;
std::string g_root;

void stopChildren()
{
    if (g_nodePid > 0)
        ::kill(g_nodePid, SIGTERM);
    if (g_postgresPid > 0)
        ::kill(g_postgresPid, SIGQUIT); // immediate shutdown: the cluster is thrown away
    for (int i = 0; i < 100 && ((g_nodePid > 0 && ::kill(g_nodePid, 0) == 0) || (g_postgresPid > 0 && ::kill(g_postgresPid, 0) == 0)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!g_root.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(g_root, ignored);
    }
}

const QVariantMap& schemas()
{
    static const QVariantMap classes = [] {
        auto typed = [](const QStringList& names, const QString& type) {
            QVariantMap fields;
            for (const QString& name : names)
                fields[name] = QVariantMap{{"type", type}};
            return fields;
        };
        QVariantMap product = typed({"active"}, "Boolean");
        product.insert(typed({"name", "subtitle", "desc", "descHTML", "filename", "fileChecksum", "size1Label",
                              "size2Label", "size3Label", "size4Label"},
                             "String"));
        product.insert(typed({"offset", "indexInCategory", "size1Price", "size2Price", "size3Price", "size4Price"}, "Number"));
        product.insert(typed({"descData"}, "Bytes"));
        product.insert(typed({"imageFile"}, "File"));
        product["categoryId"] = QVariantMap{{"type", "Pointer"}, {"targetClass", "Category"}};

        QVariantMap store = typed({"active", "stripeActive", "stripeLive"}, "Boolean");
        store.insert(typed({"name", "infos", "address", "address2", "zipcode", "city", "mail", "phoneNumber",
                            "stripeTestPublishable", "stripeTestSecret", "stripeListPublishable", "stripeListSecret",
                            "storeId", "DataManagerItemImage"},
                           "String"));
        store.insert(typed({"latitude", "longitude", "takeAwayDelay", "deliveryDelay", "paymentAt", "deliveryProvider",
                            "delivery"},
                           "Number"));
        store.insert(typed({"imageFile"}, "File"));
        return QVariantMap{{"Product", product}, {"Category", QVariantMap()}, {"Store", store}};
    }();
    return classes;
}

}

ParseTestServer* ParseTestServer::shared()
{
    static ParseTestServer* server = [] {
        // The ports are chosen free and then taken by the children: another
        // test program may take one in between, so a failed start is tried
        // again on new ports.
        QString error;
        for (int attempt = 0; attempt < 3; ++attempt) {
            auto* candidate = new ParseTestServer; // lives to the end of the program
            if (candidate->start(&error))
                return candidate;
            stopChildren();
            g_nodePid = 0;
            g_postgresPid = 0;
            g_root.clear();
        }
        ADD_FAILURE() << "The test Parse server did not start (run tools/setup-parse-server): "
                      << error.toStdString();
        return static_cast<ParseTestServer*>(nullptr);
    }();
    if (!server)
        ADD_FAILURE() << "The test Parse server is not running";
    return server;
}

bool ParseTestServer::start(QString* error)
{
    if (!QFile::exists(serverFolder() + "/node_modules/parse-server/package.json")) {
        *error = "tests/parse-server/node_modules is missing";
        return false;
    }

    const QString base = QDir::tempPath() + "/orvalis-parse-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_root = base;
    g_root = base.toStdString();
    static const bool endsChildren = std::atexit(stopChildren) == 0;
    Q_UNUSED(endsChildren);
    const QString dataDir = base + "/db";
    const QString filesDir = base + "/files";
    QDir().mkpath(dataDir);
    QDir().mkpath(filesDir);
    const auto account = databaseAccount();
    if (::geteuid() == 0 && !account) {
        *error = "running as root without a postgres account";
        return false;
    }
    if (account && ::chown(QFile::encodeName(dataDir).constData(), account->uid, account->gid) != 0) {
        *error = "cannot hand the database folder to postgres";
        return false;
    }

    // The database: a throwaway cluster that trusts local connections.
    QProcess initdb;
    prepareChild(initdb, account, SIGKILL);
    if (!runToEnd(initdb, postgresBinary("initdb"),
                  {"-D", dataDir, "-A", "trust", "-U", "postgres", "-E", "UTF8", "--no-sync", "--no-instructions"}, error))
        return false;
    const quint16 databasePort = freePort();
    auto* postgres = new QProcess; // ended by stopChildren
    prepareChild(*postgres, account, SIGQUIT);
    postgres->setProcessChannelMode(QProcess::MergedChannels);
    postgres->setStandardOutputFile(base + "/postgres.log");
    postgres->start(postgresBinary("postgres"),
                    {"-D", dataDir, "-k", dataDir, "-h", "127.0.0.1", "-p", QString::number(databasePort), "-F"});
    if (!postgres->waitForStarted(10000)) {
        *error = "postgres: " + postgres->errorString();
        return false;
    }
    g_postgresPid = postgres->processId();
    QElapsedTimer databaseClock;
    databaseClock.start();
    for (;;) {
        QProcess ready;
        ready.start(postgresBinary("pg_isready"), {"-q", "-h", "127.0.0.1", "-p", QString::number(databasePort)});
        if (ready.waitForFinished(5000) && ready.exitCode() == 0)
            break;
        if (databaseClock.elapsed() > 60000) {
            *error = "postgres took no connection in 60 s";
            return false;
        }
        if (postgres->state() == QProcess::NotRunning) {
            QFile log(base + "/postgres.log");
            log.open(QIODevice::ReadOnly);
            *error = "postgres ended: " + QString::fromLocal8Bit(log.readAll());
            return false;
        }
        QThread::msleep(50);
    }

    // TLS: a self-signed certificate for 127.0.0.1 that the client is told to trust.
    QProcess openssl;
    openssl.setWorkingDirectory(base);
    if (!runToEnd(openssl, "openssl",
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "tls.key", "-out", "tls.pem", "-days", "7",
                   "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-addext",
                   "basicConstraints=critical,CA:TRUE"},
                  error))
        return false;
    QFile pem(base + "/tls.pem");
    pem.open(QIODevice::ReadOnly);
    m_ca = QSslCertificate(pem.readAll());

    // The Parse server, on a port of its own.
    const quint16 port = freePort();
    m_applicationId = "test-" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    m_masterKey = QUuid::createUuid().toString(QUuid::Id128);
    m_serverURL = QUrl(QString("https://127.0.0.1:%1/parse").arg(port));
    auto* node = new QProcess; // ended by stopChildren
    prepareChild(*node, std::nullopt, SIGTERM);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PARSE_TEST_PORT", QString::number(port));
    environment.insert("PARSE_TEST_FILES_DIR", filesDir);
    environment.insert("PARSE_TEST_DATABASE_URI", QString("postgres://postgres@127.0.0.1:%1/postgres").arg(databasePort));
    environment.insert("PARSE_TEST_APP_ID", m_applicationId);
    environment.insert("PARSE_TEST_MASTER_KEY", m_masterKey);
    environment.insert("PARSE_TEST_TLS_KEY", base + "/tls.key");
    environment.insert("PARSE_TEST_TLS_CERT", base + "/tls.pem");
    environment.insert("NODE_NO_WARNINGS", "1");
    // The server's own log files stay in the throwaway folder.
    environment.insert("PARSE_SERVER_LOGS_FOLDER", base + "/logs");
    node->setWorkingDirectory(base);
    node->setProcessEnvironment(environment);
    node->setStandardErrorFile(base + "/parse-server.log");
    node->start("node", {serverFolder() + "/server.js"});
    if (!node->waitForStarted(10000)) {
        *error = "node: " + node->errorString();
        return false;
    }
    g_nodePid = node->processId();
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    while (!output.contains("ready") && clock.elapsed() < 60000) {
        if (node->state() == QProcess::NotRunning)
            break;
        node->waitForReadyRead(200);
        output += node->readAllStandardOutput();
    }
    if (!output.contains("ready")) {
        QFile log(base + "/parse-server.log");
        log.open(QIODevice::ReadOnly);
        *error = "parse-server: " + QString::fromLocal8Bit(output + log.readAll().right(4000));
        return false;
    }

    HTTPClient::shared().addTrustedCertificate(m_ca);
    for (auto it = schemas().begin(); it != schemas().end(); ++it) {
        if (!call("POST", "schemas/" + it.key(), QVariantMap{{"className", it.key()}, {"fields", it.value()}})) {
            *error = "cannot create the class " + it.key();
            return false;
        }
    }
    return true;
}

std::optional<QVariant> ParseTestServer::call(const QByteArray& method, const QString& path, const QVariant& body)
{
    HTTPRequest request;
    request.method = method;
    request.url = QUrl(m_serverURL.toString() + "/" + path);
    request.headers = {{"X-Parse-Application-Id", m_applicationId.toUtf8()}, {"X-Parse-Master-Key", m_masterKey.toUtf8()}};
    if (body.isValid()) {
        request.form = HTTPRequest::Form::JSON;
        request.json = body;
    }
    bool done = false;
    std::optional<QVariant> result;
    const quint64 handle = HTTPClient::shared().send(request, [&](const HTTPResponse& response, const std::optional<Error>& error) {
        done = true;
        if (!error)
            result = response.json().value_or(QVariant());
    });
    if (!waitUntil([&] { return done; }, 20000)) {
        HTTPClient::shared().cancel(handle); // its completion reads this frame
        ADD_FAILURE() << "No answer from the test Parse server in 20 s to " << method.constData() << ' ' << path.toStdString();
    }
    return result;
}

std::optional<QVariantMap> ParseTestServer::fetch(const QString& className, const QString& objectId)
{
    const auto answer = call("GET", "classes/" + className + "/" + objectId);
    if (!answer)
        return std::nullopt;
    return answer->toMap();
}

std::optional<QVariantList> ParseTestServer::findAll(const QString& className)
{
    const auto answer = call("GET", "classes/" + className + "?limit=1000");
    if (!answer)
        return std::nullopt;
    return answer->toMap().value("results").toList();
}

std::optional<QString> ParseTestServer::create(const QString& className, const QVariantMap& fields)
{
    const auto answer = call("POST", "classes/" + className, fields);
    if (!answer)
        return std::nullopt;
    return answer->toMap().value("objectId").toString();
}

bool ParseTestServer::update(const QString& className, const QString& objectId, const QVariantMap& fields)
{
    return call("PUT", "classes/" + className + "/" + objectId, fields).has_value();
}

void ParseTestServer::deleteAll(const QString& className)
{
    const auto objects = findAll(className);
    for (const QVariant& object : objects.value_or(QVariantList()))
        call("DELETE", "classes/" + className + "/" + object.toMap().value("objectId").toString());
}

std::optional<QByteArray> ParseTestServer::download(const QUrl& url)
{
    bool done = false;
    std::optional<QByteArray> result;
    const quint64 handle = HTTPClient::shared().get(url, [&](const HTTPResponse& response, const std::optional<Error>& error) {
        done = true;
        if (!error)
            result = response.body;
    });
    if (!waitUntil([&] { return done; }, 20000)) {
        HTTPClient::shared().cancel(handle); // its completion reads this frame
        ADD_FAILURE() << "No answer from the test Parse server in 20 s to GET " << url.toString().toStdString();
    }
    return result;
}

int ParseTestServer::storedFileCount() const
{
    int count = 0;
    for (QDirIterator it(m_root + "/files/files", QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++count;
    return count;
}

void ParseServerTest::SetUp()
{
    server = ParseTestServer::shared();
    ASSERT_NE(server, nullptr);
    ASSERT_FALSE(ParseClient::shared().initialize(server->applicationId(), server->serverURL()));
}
