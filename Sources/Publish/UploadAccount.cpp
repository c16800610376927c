#include "Publish/UploadAccount.h"

#include "Platform/MainThread.h"
#include "Platform/OutsideServices.h"
#include "Platform/SecretStore.h"

#include <QDir>

namespace {

using Setting = OutsideServices::Setting;

QString expandedHome(const QString& path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

}

void UploadAccount::load(Completion completion)
{
    Error error;
    const std::optional<QString> host = OutsideServices::require(Setting::UploadHost, &error);
    const std::optional<QString> user = host ? OutsideServices::require(Setting::UploadUser, &error) : std::nullopt;
    if (!host || !user) {
        MainThread::post([completion, error] { completion(std::nullopt, error); });
        return;
    }
    SftpConnection::Account account;
    account.host = *host;
    account.userName = *user;
    account.keyFile = expandedHome(OutsideServices::value(Setting::UploadKeyFile));
    const QString port = OutsideServices::value(Setting::UploadPort);
    if (!port.isEmpty()) {
        bool ok = false;
        account.port = port.toInt(&ok);
        if (!ok || account.port < 1 || account.port > 65535) {
            const Error bad{OutsideServices::ErrorDomain, OutsideServices::MissingSettingCode,
                            QObject::tr("The Upload Port setting is not a port number.")};
            MainThread::post([completion, bad] { completion(std::nullopt, bad); });
            return;
        }
    }
    SecretStore::shared().readSecret(PasswordKey, [account, completion](const std::optional<QString>& password) mutable {
        if (password)
            account.password = *password;
        completion(account, std::nullopt);
    });
}
