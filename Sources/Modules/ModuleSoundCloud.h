#pragma once

#include "Modules/StandInModule.h"
#include "WebServices/SoundCloudClient.h"

// The tracks of a SoundCloud account. For now it keeps its settings and makes its main page.
// Each new module configures the SoundCloud client with the application's id
// and secret, which its feed relies on before it asks for access.
class ModuleSoundCloud : public StandInModule {
public:
    ModuleSoundCloud()
        : StandInModule(QStringLiteral("ModuleSoundCloud"), QStringLiteral("PageSoundCloud"))
    {
        SoundCloudClient::shared().configureFromSettings();
    }
};
