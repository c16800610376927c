/*
 * Reads and writes the user ID, account name and access token of an Instagram module under their
 * own keys, next to the base settings. Each setSettings() replaces the screen with a new
 * MyGenericInstagram, fills the three fields and then restarts the fetch through that screen.
 */
#include "Modules/ModuleInstagram.h"

#include "Modules/MyGenericInstagram.h"
#include "Modules/SettingsValues.h"
#include "Platform/OutsideServices.h"
#include "WebServices/ServiceEndpoints.h"

namespace {
namespace moduleinstagram {

const QString kUserID = QStringLiteral("UserID");
const QString kAccountName = QStringLiteral("AccountName");
const QString kAccessToken = QStringLiteral("AccessToken");

} // namespace moduleinstagram
}

QString ModuleInstagram::clientID()
{
    return OutsideServices::value(OutsideServices::Setting::InstagramClientID);
}

QString ModuleInstagram::redirectURL()
{
    return QStringLiteral("orvalis://") + ServiceEndpoints::baseUrl(ServiceEndpoints::Server::WebSite).host()
        + QStringLiteral("/instagram");
}

MyGenericInstagram* ModuleInstagram::genericInstagram() const
{
    // The cast does no type check. It relies on setSettings() having installed the screen with
    // MyGenericInstagram::make.
    return static_cast<MyGenericInstagram*>(screen());
}

QVariantMap ModuleInstagram::settings() const
{
    QVariantMap dictionary = baseSettings();
    putWhenSet(dictionary, moduleinstagram::kUserID, m_userID);
    putWhenSet(dictionary, moduleinstagram::kAccountName, m_accountName);
    putWhenSet(dictionary, moduleinstagram::kAccessToken, m_accessToken);
    return dictionary;
}

void ModuleInstagram::setSettings(const QVariantMap& settings)
{
    readBaseSettings(settings, {moduleinstagram::kUserID, moduleinstagram::kAccountName, moduleinstagram::kAccessToken});
    setScreen(MyGenericInstagram::make(this));
    m_userID = SettingsValues::text(settings, moduleinstagram::kUserID);
    m_accountName = SettingsValues::text(settings, moduleinstagram::kAccountName);
    m_accessToken = SettingsValues::text(settings, moduleinstagram::kAccessToken);
    // This runs last, so the fetch starts on the new screen with the account values just read.
    restartDataManager();
}
