#pragma once

#include "Modules/ScreenModule.h"

class MyGenericSoundCloud;

// The playlists and tracks of one SoundCloud account. Each new module
// configures the SoundCloud client with the application's id and secret from
// the outside-service settings, which its feed relies on before it asks for
// access. refresh() and restartDataManager() do nothing: the inspector sends
// startDataManager() after changing the account.
class ModuleSoundCloud : public ScreenModule {
public:
    ModuleSoundCloud();

    QString identifier() const override { return QStringLiteral("ModuleSoundCloud"); }
    QString defaultPage() const override { return QStringLiteral("PageSoundCloud"); }

    QVariantMap settings() const override;
    // Reads the keys, makes a new screen and page, and fetches.
    void setSettings(const QVariantMap& settings) override;
    void startDataManager() override { startScreen(); }

    QString accountName() const { return m_accountName; }
    void setAccountName(const QString& name) { m_accountName = name; }
    // Kept with the module and written back under "AccountToken"; read by
    // nothing else, never logged or shown.
    QString accessToken() const { return m_accessToken; }
    void setAccessToken(const QString& token) { m_accessToken = token; }

    MyGenericSoundCloud* genericSound() const;

private:
    QString m_accountName;
    QString m_accessToken;
};
