/*
 * Loads and saves an audio service module. The base keeps the screen and the carried keys, this
 * kind adds an account name and token, and each load makes a new screen and starts its fetch.
 */
#include "Modules/ModuleSoundCloud.h"

#include "Modules/MyGenericSoundCloud.h"
#include "Modules/SettingsValues.h"
#include "WebServices/SoundCloudClient.h"

namespace {
namespace modulesoundcloud {

const QString kAccountName = QStringLiteral("AccountName");
const QString kAccountToken = QStringLiteral("AccountToken");

} // namespace modulesoundcloud
}

ModuleSoundCloud::ModuleSoundCloud()
{
    // Each new module asks the shared client to configure itself.
    SoundCloudClient::shared().configureFromSettings();
}

MyGenericSoundCloud* ModuleSoundCloud::genericSound() const
{
    // The cast relies on setScreen being given a MyGenericSoundCloud, which is the only kind of
    // screen setSettings here passes to it.
    return static_cast<MyGenericSoundCloud*>(screen());
}

QVariantMap ModuleSoundCloud::settings() const
{
    QVariantMap dictionary = baseSettings();
    putWhenSet(dictionary, modulesoundcloud::kAccountName, m_accountName);
    putWhenSet(dictionary, modulesoundcloud::kAccountToken, m_accessToken);
    return dictionary;
}

void ModuleSoundCloud::setSettings(const QVariantMap& settings)
{
    // The two account keys are named so that the base does not carry them as unknown keys.
    readBaseSettings(settings, {modulesoundcloud::kAccountName, modulesoundcloud::kAccountToken});
    setScreen(MyGenericSoundCloud::make(this));
    m_accountName = SettingsValues::text(settings, modulesoundcloud::kAccountName);
    m_accessToken = SettingsValues::text(settings, modulesoundcloud::kAccountToken);
    // The fetch starts after the account values are read, so it uses this load's account.
    startDataManager();
}
