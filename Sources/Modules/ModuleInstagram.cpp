#include "Modules/ModuleInstagram.h"

#include "Modules/MyGenericInstagram.h"
#include "Modules/SettingsValues.h"
#include "Platform/OutsideServices.h"
#include "WebServices/ServiceEndpoints.h"

namespace {

const QString kUserID = QStringLiteral("UserID");
const QString kModuleInstagramAccountName = QStringLiteral("AccountName");
const QString kAccessToken = QStringLiteral("AccessToken");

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
    return static_cast<MyGenericInstagram*>(screen());
}

QVariantMap ModuleInstagram::settings() const
{
    QVariantMap dictionary = baseSettings();
    putWhenSet(dictionary, kUserID, m_userID);
    putWhenSet(dictionary, kModuleInstagramAccountName, m_accountName);
    putWhenSet(dictionary, kAccessToken, m_accessToken);
    return dictionary;
}

void ModuleInstagram::setSettings(const QVariantMap& settings)
{
    readBaseSettings(settings, {kUserID, kModuleInstagramAccountName, kAccessToken});
    setScreen(MyGenericInstagram::make(this));
    m_userID = SettingsValues::text(settings, kUserID);
    m_accountName = SettingsValues::text(settings, kModuleInstagramAccountName);
    m_accessToken = SettingsValues::text(settings, kAccessToken);
    restartDataManager();
}
