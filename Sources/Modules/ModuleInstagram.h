#pragma once

#include "Modules/ScreenModule.h"

class MyGenericInstagram;

// The recent photos of one Instagram account in a photo viewer. The
// Instagram inspector signs the user in and hands the token over; the token
// is kept in the project's settings, which the published app needs, and is
// never logged or shown. Every setSettings() makes a new screen and page and
// fetches.
class ModuleInstagram : public ScreenModule {
public:

    // The application's client id with the Instagram service, from the
    // outside-service settings; empty until one is set.
    static QString clientID();
    // Where the sign-in sends the browser with the token: our own scheme, the
    // maker's web host and "/instagram".
    static QString redirectURL();

    QString identifier() const override { return QStringLiteral("ModuleInstagram"); }
    QString defaultPage() const override { return QStringLiteral("PagePhotos"); }
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;

    // The look-up and fetch again, by the screen.
    void restartDataManager() override { startScreen(); }
    void refresh() override { refreshScreen(); }

    // Plain properties: setting one fetches nothing.
    QString accountName() const { return m_accountName; }
    void setAccountName(const QString& name) { m_accountName = name; }
    QString userID() const { return m_userID; }
    void setUserID(const QString& id) { m_userID = id; }
    QString accessToken() const { return m_accessToken; }
    void setAccessToken(const QString& token) { m_accessToken = token; }

    MyGenericInstagram* genericInstagram() const;

private:
    QString m_accountName;
    QString m_userID;
    QString m_accessToken;
};
