#include "Modules/ModuleSoundCloud.h"

#include "Modules/MyGenericSoundCloud.h"
#include "Modules/SettingsValues.h"
#include "WebServices/SoundCloudClient.h"

namespace {

const QString kModuleSoundCloudAccountName = QStringLiteral("AccountName");
const QString kAccountToken = QStringLiteral("AccountToken");

}

ModuleSoundCloud::ModuleSoundCloud()
{
    SoundCloudClient::shared().configureFromSettings();
}

MyGenericSoundCloud* ModuleSoundCloud::genericSound() const
{
    return static_cast<MyGenericSoundCloud*>(screen());
}

QVariantMap ModuleSoundCloud::settings() const
{
    QVariantMap dictionary = baseSettings();
    putWhenSet(dictionary, kModuleSoundCloudAccountName, m_accountName);
    putWhenSet(dictionary, kAccountToken, m_accessToken);
    return dictionary;
}

void ModuleSoundCloud::setSettings(const QVariantMap& settings)
{
    readBaseSettings(settings, {kModuleSoundCloudAccountName, kAccountToken});
    setScreen(MyGenericSoundCloud::make(this));
    m_accountName = SettingsValues::text(settings, kModuleSoundCloudAccountName);
    m_accessToken = SettingsValues::text(settings, kAccountToken);
    startDataManager();
}
