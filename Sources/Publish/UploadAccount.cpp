/*
 * Turns the "Upload" or "Screenshots" outside-service settings plus a keychain password into an
 * SFTP account handed to a completion, and supplies the texts and the dialog around that account's
 * sign-in. load picks the settings for the kind, checks that host, user and port are present and
 * valid, and then reads the password. failureText and hostKeyQuestion only build strings;
 * askAboutHostKey shows them modally and reports the user's choice.
 */
#include "Publish/UploadAccount.h"

#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/OutsideServices.h"
#include "Platform/SecretStore.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace {
namespace uploadaccount {

using Setting = OutsideServices::Setting;

struct Settings {
    Setting host;
    Setting port;
    Setting user;
    Setting keyFile;
    QString passwordKey;
};

// Any kind other than Screenshots, which is only Project, falls to the upload account's settings.
Settings settingsOf(UploadAccount::Kind kind)
{
    if (kind == UploadAccount::Kind::Screenshots)
        return {Setting::ScreenshotsHost, Setting::ScreenshotsPort, Setting::ScreenshotsUser,
                Setting::ScreenshotsKeyFile, UploadAccount::ScreenshotsPasswordKey};
    return {Setting::UploadHost, Setting::UploadPort, Setting::UploadUser, Setting::UploadKeyFile,
            UploadAccount::PasswordKey};
}

// Only a leading "~" alone or "~/" is expanded: "~/keys/id" becomes the home path plus "/keys/id",
// while "~other/id" and absolute paths come back unchanged.
QString expandedHome(const QString& path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

} // namespace uploadaccount
}

void UploadAccount::load(Kind kind, Completion completion)
{
    const uploadaccount::Settings settings = uploadaccount::settingsOf(kind);
    Error error;
    const std::optional<QString> host = OutsideServices::require(settings.host, &error);
    // The user is read only once a host exists, so error keeps the host's reason when both are
    // missing.
    const std::optional<QString> user = host ? OutsideServices::require(settings.user, &error) : std::nullopt;
    if (!host || !user) {
        // Error paths post the completion instead of calling it, so the caller never sees it run
        // from inside load.
        MainThread::post([completion, error] { completion(std::nullopt, error); });
        return;
    }
    SftpConnection::Account account;
    account.host = *host;
    account.userName = *user;
    account.keyFile = uploadaccount::expandedHome(OutsideServices::value(settings.keyFile));
    const QString port = OutsideServices::value(settings.port);
    // An empty port keeps the account's own default; "0", "70000" or "22a" are refused.
    if (!port.isEmpty()) {
        bool ok = false;
        account.port = port.toInt(&ok);
        if (!ok || account.port < 1 || account.port > 65535) {
            const Error bad{OutsideServices::ErrorDomain, OutsideServices::MissingSettingCode,
                            QObject::tr("The %1 Port setting is not a port number.")
                                .arg(OutsideServices::serviceName(settings.port))};
            MainThread::post([completion, bad] { completion(std::nullopt, bad); });
            return;
        }
    }
    // A missing keychain entry is no error: the account still goes out, only without a password.
    SecretStore::shared().readSecret(settings.passwordKey,
                                     [account, completion](const std::optional<QString>& password) mutable {
                                         if (password)
                                             account.password = *password;
                                         completion(account, std::nullopt);
                                     });
}

QString UploadAccount::failureText(Kind kind, const Error& error)
{
    // Only a refused sign-in from the SFTP domain gets the extra hint; any other error returns its
    // description unchanged.
    if (error.domain != QLatin1String(SftpConnection::errorDomain) || error.code != SftpConnection::AuthenticationFailed)
        return error.description;
    return error.description + QLatin1Char(' ')
        + Localized(QStringLiteral("PUBLISH_UPLOAD_SIGN_IN_REFUSED"))
              .arg(OutsideServices::settingPlaceText(uploadaccount::settingsOf(kind).keyFile));
}

QString UploadAccount::hostKeyQuestion(const SftpConnection::HostKey& key)
{
    // An IPv6 address takes brackets, so that its port stays apart from it.
    const QString host = key.host.contains(QLatin1Char(':')) ? QLatin1Char('[') + key.host + QLatin1Char(']') : key.host;
    // For example host "::1" on port 22 is shown as "[::1]:22", and "example.org" on 2222 as
    // "example.org:2222".
    return Localized(QStringLiteral("PUBLISH_HOST_KEY_TEXT")).arg(host + QLatin1Char(':') + QString::number(key.port));
}

void UploadAccount::askAboutHostKey(QWidget* parent, const SftpConnection::HostKey& key, std::function<void(bool)> answer)
{
    QMessageBox box(QMessageBox::Question, Localized(QStringLiteral("PUBLISH_HOST_KEY_TITLE")), hostKeyQuestion(key),
                    QMessageBox::NoButton, parent);
    box.setInformativeText(key.fingerprint);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* trust = box.addButton(Localized(QStringLiteral("PUBLISH_HOST_KEY_TRUST")), QMessageBox::AcceptRole);
    box.addButton(Localized(QStringLiteral("SETUP_CANCEL")), QMessageBox::RejectRole);
    box.exec();
    // exec blocks until the dialog closes; Cancel, or closing it any other way, answers false.
    answer(box.clickedButton() == trust);
}
