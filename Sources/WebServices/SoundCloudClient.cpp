#include "WebServices/SoundCloudClient.h"

#include "Platform/MainThread.h"
#include "Platform/NotificationCenter.h"
#include "Platform/OutsideServices.h"
#include "Platform/SecretStore.h"
#include "WebServices/RestTransport.h"

#include <QPointer>

SoundCloudClient& SoundCloudClient::shared()
{
    static SoundCloudClient* client = new SoundCloudClient(); // lives as long as the process
    return *client;
}

void SoundCloudClient::configure(const QString& clientID, const QString& secret, const QUrl& redirectURL)
{
    m_oauth.configure(clientID, secret, redirectURL);
}

void SoundCloudClient::configureFromSettings()
{
    configure(OutsideServices::value(OutsideServices::Setting::SoundCloudClientID),
              OutsideServices::value(OutsideServices::Setting::SoundCloudClientSecret), QUrl(RedirectAddress));
}

void SoundCloudClient::removeAccess()
{
    ++m_accessRequest;
    m_account.reset();
    SecretStore::shared().deleteSecret(TokenSecretKey);
}

void SoundCloudClient::requestClientCredentialsAccess()
{
    removeAccess();
    const quint64 request = m_accessRequest;
    Error error;
    // An unset id or secret is named as the setting to fill in.
    if (clientID().isEmpty())
        OutsideServices::require(OutsideServices::Setting::SoundCloudClientID, &error);
    else if (!m_oauth.isConfigured())
        OutsideServices::require(OutsideServices::Setting::SoundCloudClientSecret, &error);
    const std::optional<QUrl> tokenURL =
        error.domain.isEmpty() ? OutsideServices::url(OutsideServices::Setting::SoundCloudEndpoint, "/oauth2/token", &error)
                               : std::nullopt;
    if (!tokenURL && !error.domain.isEmpty()) {
        QPointer<SoundCloudClient> self(this);
        MainThread::post([self, request, error] {
            if (self && request == self->m_accessRequest)
                self->failAccess(error);
        });
        return;
    }
    QPointer<SoundCloudClient> self(this);
    m_oauth.requestAccessWithClientCredentials(
        tokenURL.value_or(QUrl()), [self, request](const std::optional<OAuth2Client::Token>& token, const std::optional<Error>& error) {
            if (!self || request != self->m_accessRequest)
                return;
            if (!token)
                return self->failAccess(error.value_or(Error{OAuth2Client::ErrorDomain, OAuth2Client::UnreadableAnswerCode, {}}));
            self->m_account = Account{token->accessToken};
            // Told once the keychain has it, so a reader finds it there.
            SecretStore::shared().writeSecret(TokenSecretKey, token->accessToken, [self, request](bool) {
                if (self && request == self->m_accessRequest && self->m_account)
                    NotificationCenter::defaultCenter().post(AccountDidChangeNotification, self.data());
            });
        });
}

void SoundCloudClient::failAccess(const Error& error)
{
    NotificationCenter::defaultCenter().post(DidFailToRequestAccessNotification, this,
                                             {{OAuth2Client::ErrorKey, OAuth2Client::errorValue(error)}});
}

void SoundCloudClient::get(const QUrl& url, const std::optional<Account>& account, QObject* owner, ResponseHandler handler)
{
    HTTPRequest request;
    request.url = url;
    request.stayOnHost = true;
    if (account)
        request.headers = {{"Authorization", "OAuth " + account->accessToken.toUtf8()}};
    QPointer<QObject> guard(owner);
    HTTPClient::shared().send(request, [guard, handler, request](const HTTPResponse& response, const std::optional<Error>& error) {
        if (!guard)
            return;
        if (!error)
            return handler(response, std::nullopt);
        Error safe = *error;
        safe.description = RestTransport::redacted(safe.description, request);
        handler(response, safe);
    });
}
