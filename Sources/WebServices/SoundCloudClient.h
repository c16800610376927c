#pragma once

#include "Platform/Error.h"
#include "Platform/HTTPClient.h"
#include "Platform/OAuth2Client.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// The application's one client of the SoundCloud API, over our OAuth 2
// client. It holds at most one account: the token the application got for
// itself (client credentials). The token is kept in the keychain
// (SecretStore) beside the memory, never in the settings or a file.
//
// Access is told through the default notification centre, sender this
// client: AccountDidChangeNotification once a new account is held,
// DidFailToRequestAccessNotification with the error under
// OAuth2Client::ErrorKey (see OAuth2Client::errorFromValue).
class SoundCloudClient : public QObject {
    Q_OBJECT
public:
    static inline const QString AccountDidChangeNotification = QStringLiteral("SoundCloudClientAccountDidChange");
    static inline const QString DidFailToRequestAccessNotification = QStringLiteral("SoundCloudClientDidFailToRequestAccess");
    // Where the token is kept in the keychain.
    static inline const QString TokenSecretKey = QStringLiteral("SoundCloudAccessToken");
    static inline const QString RedirectAddress = QStringLiteral("orvalis://soundcloud/callback");

    struct Account {
        QString accessToken;
    };
    using ResponseHandler = std::function<void(const HTTPResponse& response, const std::optional<Error>& error)>;

    static SoundCloudClient& shared();

    // The application's client id and secret and the redirect address.
    void configure(const QString& clientID, const QString& secret, const QUrl& redirectURL);
    // Configured from the outside-service settings, with our redirect address.
    void configureFromSettings();
    QString clientID() const { return m_oauth.clientID(); }

    // Drops the account held, then asks the token endpoint (the SoundCloud
    // endpoint's "/oauth2/token") for a token of the application. The answer
    // comes later as one of the two notifications.
    void requestClientCredentialsAccess();
    void removeAccess();
    std::optional<Account> account() const { return m_account; }

    // A GET of the address, signed with the account when one is given. The
    // handler runs once, later, on the main thread, while the owner lives.
    // Error texts never show the address's query.
    void get(const QUrl& url, const std::optional<Account>& account, QObject* owner, ResponseHandler handler);

private:
    SoundCloudClient() = default;
    void failAccess(const Error& error);

    OAuth2Client m_oauth;
    std::optional<Account> m_account;
    quint64 m_accessRequest = 0; // answers of older requests are dropped
};
