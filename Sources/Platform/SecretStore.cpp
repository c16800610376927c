#include "Platform/SecretStore.h"

#include "Platform/Log.h"
#include "Platform/MainThread.h"

#include <qt6keychain/keychain.h>

#include <atomic>

namespace {

const QString Service = QStringLiteral("Orvalis");

// The keychain's jobs may end after the store was replaced: what they learn
// about the keychain is kept apart from the store.
namespace keychain {
std::atomic<bool> reachable{true};
}

// The desktop keychain through QtKeychain. Failures are logged by key and
// reason only, never with the secret.
class KeychainSecretStore : public SecretStore {
public:
    void readSecret(const QString& key, ReadCompletion completion) override
    {
        auto* job = new QKeychain::ReadPasswordJob(Service);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, [key, completion](QKeychain::Job* done) {
            const auto* read = static_cast<QKeychain::ReadPasswordJob*>(done);
            const bool reached = read->error() == QKeychain::NoError || read->error() == QKeychain::EntryNotFound;
            setReachable(reached);
            if (read->error() == QKeychain::NoError)
                return completion(read->textData());
            if (!reached)
                logLine(QString("Keychain: cannot read %1: %2").arg(key, read->errorString()));
            completion(std::nullopt);
        });
        job->start();
    }

    void writeSecret(const QString& key, const QString& secret, WriteCompletion completion) override
    {
        auto* job = new QKeychain::WritePasswordJob(Service);
        job->setKey(key);
        job->setTextData(secret);
        finish(job, key, "write", std::move(completion));
    }

    void deleteSecret(const QString& key, WriteCompletion completion) override
    {
        auto* job = new QKeychain::DeletePasswordJob(Service);
        job->setKey(key);
        finish(job, key, "delete", std::move(completion));
    }

    bool isReachable() const override { return keychain::reachable.load(); }

private:
    static void setReachable(bool value) { keychain::reachable.store(value); }

    static void finish(QKeychain::Job* job, const QString& key, const char* what, WriteCompletion completion)
    {
        QObject::connect(job, &QKeychain::Job::finished, [key, what, completion](QKeychain::Job* done) {
            const bool ok = done->error() == QKeychain::NoError || done->error() == QKeychain::EntryNotFound;
            setReachable(ok);
            if (!ok)
                logLine(QString("Keychain: cannot %1 %2: %3").arg(QString::fromLatin1(what), key, done->errorString()));
            if (completion)
                completion(ok);
        });
        job->start();
    }
};

std::unique_ptr<SecretStore>& sharedStore()
{
    static std::unique_ptr<SecretStore> store = std::make_unique<KeychainSecretStore>();
    return store;
}

}

SecretStore& SecretStore::shared()
{
    return *sharedStore();
}

void SecretStore::setShared(std::unique_ptr<SecretStore> store)
{
    if (store)
        sharedStore() = std::move(store);
}

void InMemorySecretStore::readSecret(const QString& key, ReadCompletion completion)
{
    const std::optional<QString> secret = isReachable() && m_secrets.contains(key) ? std::optional<QString>(m_secrets.value(key)) : std::nullopt;
    MainThread::post([completion, secret] { completion(secret); });
}

void InMemorySecretStore::writeSecret(const QString& key, const QString& secret, WriteCompletion completion)
{
    const bool ok = isReachable();
    if (ok)
        m_secrets.insert(key, secret);
    if (completion)
        MainThread::post([completion, ok] { completion(ok); });
}

void InMemorySecretStore::deleteSecret(const QString& key, WriteCompletion completion)
{
    m_secrets.remove(key);
    if (completion)
        MainThread::post([completion] { completion(true); });
}
