#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Passwords and tokens, kept in the desktop's keychain (the Secret Service)
// and nowhere else: never in the user defaults, a file or the log. Keys name
// what is kept ("SubmitPassword"); the service is the application's.
//
// The keychain answers later, so every call completes through its callback,
// on the main thread. Tests install an in-memory store with setShared().
class SecretStore {
public:
    // The secret, or nothing when none is kept or the keychain cannot be reached.
    using ReadCompletion = std::function<void(const std::optional<QString>& secret)>;
    // Whether the keychain took the change.
    using WriteCompletion = std::function<void(bool ok)>;

    virtual ~SecretStore() = default;

    static SecretStore& shared();
    // Replaces the shared store (tests); nothing puts the keychain's back.
    static void setShared(std::unique_ptr<SecretStore> store);

    virtual void readSecret(const QString& key, ReadCompletion completion) = 0;
    virtual void writeSecret(const QString& key, const QString& secret, WriteCompletion completion = {}) = 0;
    virtual void deleteSecret(const QString& key, WriteCompletion completion = {}) = 0;

    // False once the keychain could not be reached (no Secret Service runs):
    // nothing is kept then, and a sign-in says so instead of asking again
    // for the password with no reason given. True again after a success.
    virtual bool isReachable() const { return true; }
};

// Keeps the secrets in memory for the life of the process; completions are
// posted to the main loop, as the keychain's arrive.
class InMemorySecretStore : public SecretStore {
public:
    void readSecret(const QString& key, ReadCompletion completion) override;
    void writeSecret(const QString& key, const QString& secret, WriteCompletion completion = {}) override;
    void deleteSecret(const QString& key, WriteCompletion completion = {}) override;

    // Stands for a desktop without a keychain (tests): reads find nothing,
    // writes fail.
    void setUnreachable(bool unreachable) { m_unreachable = unreachable; }
    bool isReachable() const override { return !m_unreachable; }

    // What is kept now, for tests.
    const QHash<QString, QString>& secrets() const { return m_secrets; }

private:
    QHash<QString, QString> m_secrets;
    bool m_unreachable = false;
};
