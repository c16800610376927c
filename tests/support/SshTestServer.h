#pragma once

#include <QString>
#include <memory>

class QProcess;
class QTemporaryDir;

// An OpenSSH server on 127.0.0.1 that speaks SFTP only, started once per test
// program on first use and stopped when the program ends. It has a throwaway
// Ed25519 host key (the client library lacks RSA with SHA-2) and takes a
// throwaway client key for the running account. Under root the account is
// jailed in a folder of its own, as a hosting account would be.
//
// shared() gives null when no sshd is installed, so that the tests skip; any
// other failure to start is a fatal failure of every test that asks (null
// too), so that a body behind a skip on null never runs.
class SshTestServer {
public:
    static SshTestServer* shared();

    int port() const { return m_port; }
    QString userName() const { return m_userName; }
    QString clientKeyFile() const; // the private key the server accepts
    // The known-hosts line of the server's key, and of a key it does not have.
    QString hostKeyLine() const { return m_hostKeyLine; }
    QString otherHostKeyLine() const { return m_otherHostKeyLine; }
    // The folder the account may write to and where its sessions start, as
    // the client names it and on disk.
    QString remoteRoot() const { return m_remoteRoot; }
    QString localPathOf(const QString& remotePath) const;
    // A fresh folder for a test's own files.
    QString scratchFolder() const;

private:
    SshTestServer() = default;
    bool start(QString* error);
    // sshd on a port found free, once it takes connections.
    bool launch(const QString& hostKey, const QString& jailLine, QString* error);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QTemporaryDir> m_jailFolder; // under root only
    QProcess* m_process = nullptr;
    int m_port = 0;
    QString m_userName;
    bool m_pam = false; // sshd would refuse the account as locked without PAM
    QString m_hostKeyLine;
    QString m_otherHostKeyLine;
    QString m_remoteRoot;
    QString m_jail; // empty without a jail
};
