#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <gtest/gtest.h>
#include <optional>

// A Parse server (tests/parse-server) with a PostgreSQL cluster of its own,
// both on 127.0.0.1, started once per test program on first use and stopped
// when the program ends. The server speaks HTTPS with a throwaway authority
// that shared() makes HTTPClient trust.
//
// The server's packages come from tools/setup-parse-server (npm ci). When the
// server cannot be started, shared() records a test failure and gives null:
// the tests that need it fail, they never skip.
//
// The classes "Product", "Category" and "Store" exist with their columns'
// types, so a value of the wrong kind is refused as the real backend would.
class ParseTestServer {
public:
    static ParseTestServer* shared();

    QUrl serverURL() const { return m_serverURL; } // https://127.0.0.1:<port>/parse
    QString applicationId() const { return m_applicationId; }
    QSslCertificate caCertificate() const { return m_ca; }

    // Master-key REST calls for checking what the client stored. They block
    // (running the event loop) and give the answer's JSON; nothing on failure.
    std::optional<QVariantMap> fetch(const QString& className, const QString& objectId);
    std::optional<QVariantList> findAll(const QString& className);
    std::optional<QString> create(const QString& className, const QVariantMap& fields);
    bool update(const QString& className, const QString& objectId, const QVariantMap& fields);
    void deleteAll(const QString& className);
    // Bytes at a stored file's address.
    std::optional<QByteArray> download(const QUrl& url);
    // The number of stored files held on disk.
    int storedFileCount() const;

private:
    ParseTestServer() = default;
    bool start(QString* error);
    std::optional<QVariant> call(const QByteArray& method, const QString& path, const QVariant& body = {});

    QUrl m_serverURL;
    QString m_applicationId;
    QString m_masterKey;
    QSslCertificate m_ca;
    QString m_root;
};

// A test against the server, with the program's Parse client pointed at it.
class ParseServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    ParseTestServer* server = nullptr;
};
