#pragma once

#include "Platform/Error.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class SftpWorker;

// One SFTP session to a server, run on a worker thread of its own so that a
// slow server never blocks the window. Requests queue in the order they are
// made; every completion and progress report reaches the main thread, and none
// arrives after the connection object is gone.
//
// Host keys are checked against a known-hosts file of the application's: a
// host seen for the first time stops the connection until the user has seen
// the key's SHA-256 fingerprint and trusted it; a host whose key changed is
// refused.
class SftpConnection : public QObject {
    Q_OBJECT
public:
    struct Account {
        QString host;
        int port = 22;
        QString userName;
        // A private key file; empty tries the user's SSH agent, then the password.
        QString keyFile;
        QString keyPassphrase;
        QString password;
    };

    // The key a first connection to a host offered, shown before it is kept.
    struct HostKey {
        QString host;
        int port = 22;
        QString fingerprint; // "SHA256:" and the unpadded base64 of the digest
    };

    enum ErrorCode {
        ConnectFailed = 1,
        HostKeyChanged,
        HostKeyNotTrusted,
        AuthenticationFailed,
        NoCredentials,
        RequestFailed,
        LocalFileRefused,
        Canceled,
        NotConnected,
        // The server stopped answering or the connection broke: the session
        // is closed, and every later request fails at once with NotConnected.
        SessionLost,
    };
    static constexpr const char* errorDomain = "SftpConnection";

    using Completion = std::function<void(const std::optional<Error>& error)>;
    // Asked on the main thread; trust(true) keeps the key and signs in.
    using HostKeyPrompt = std::function<void(const HostKey& key, std::function<void(bool trust)> answer)>;
    using Progress = std::function<void(qint64 sent, qint64 total)>;
    using PathCompletion = std::function<void(const QString& resolved, const std::optional<Error>& error)>;

    // How long one request may go without an answer before the session
    // counts as lost.
    static constexpr int DefaultRequestTimeoutMs = 30000;

    explicit SftpConnection(QObject* parent = nullptr);
    ~SftpConnection() override;

    // Where known host keys are kept; the application's data folder by default.
    void setKnownHostsFile(const QString& path);
    QString knownHostsFile() const { return m_knownHostsFile; }
    static QString defaultKnownHostsFile();

    // Connects, checks the host key and signs in. Missing host, user or any
    // way to sign in fails at once, before a connection is made.
    void connectToHost(const Account& account, HostKeyPrompt prompt, Completion completion);
    // Creates a folder; one that already exists as a folder is no failure.
    void makeDirectory(const QString& remotePath, Completion completion);
    // Sends a regular local file (never a symbolic link) to remotePath, which
    // ends up with these permission bits (0644 unless said), even when it
    // existed before with others.
    void upload(const QString& localPath, const QString& remotePath, Progress progress, Completion completion);
    void upload(const QString& localPath, const QString& remotePath, int permissions, Progress progress,
                Completion completion);
    // The server's absolute, link-free form of a path; a relative path is
    // taken from the folder the session starts in ("." gives that folder).
    void realPath(const QString& remotePath, PathCompletion completion);
    // For requests from now on; set before connecting.
    void setRequestTimeout(int ms);
    // Fails every queued request and the one in flight with Canceled; the
    // connection stays open for new requests.
    void cancelAll();
    // Ends the session; queued requests fail with Canceled.
    void disconnect();

    bool isConnected() const { return m_connected; }

private:
    QString m_knownHostsFile;
    std::unique_ptr<SftpWorker> m_worker;
    bool m_connected = false;
};
