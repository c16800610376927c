#include "Platform/OAuth2Client.h"

#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"

#include <QHostAddress>
#include <QVariantMap>

namespace {

bool isSecureEndpoint(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

Error oauthError(int code, const QString& key)
{
    return Error{OAuth2Client::ErrorDomain, code, Localized(key)};
}

// The token of a 2xx answer, or nothing when the answer holds none.
std::optional<OAuth2Client::Token> tokenOf(const HTTPResponse& response)
{
    const QVariantMap answer = response.json().value_or(QVariant()).toMap();
    OAuth2Client::Token token;
    token.accessToken = answer.value("access_token").toString();
    if (token.accessToken.isEmpty())
        return std::nullopt;
    token.tokenType = answer.value("token_type").toString();
    token.refreshToken = answer.value("refresh_token").toString();
    token.scope = answer.value("scope").toString();
    bool ok = false;
    const qint64 lifetime = answer.value("expires_in").toLongLong(&ok);
    if (ok && lifetime > 0)
        token.expiresAt = QDateTime::currentDateTimeUtc().addSecs(lifetime);
    return token;
}

}

QVariant OAuth2Client::errorValue(const Error& error)
{
    return QVariantMap{{"domain", error.domain}, {"code", error.code}, {"description", error.description}};
}

std::optional<Error> OAuth2Client::errorFromValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    return Error{map.value("domain").toString(), map.value("code").toInt(), map.value("description").toString()};
}

void OAuth2Client::configure(const QString& clientID, const QString& secret, const QUrl& redirectURL)
{
    m_clientID = clientID.trimmed();
    m_secret = secret.trimmed();
    m_redirectURL = redirectURL;
}

void OAuth2Client::requestAccessWithClientCredentials(const QUrl& tokenURL, Completion completion) const
{
    if (!isConfigured() || !isSecureEndpoint(tokenURL)) {
        const Error error = oauthError(NotConfiguredCode, QStringLiteral("OAuth2ErrorNotConfigured"));
        MainThread::post([completion, error] { completion(std::nullopt, error); });
        return;
    }
    HTTPRequest request;
    request.method = "POST";
    request.url = tokenURL;
    request.stayOnHost = true;
    request.form = HTTPRequest::Form::URLEncoded;
    request.fields = {{"grant_type", "client_credentials"}, {"client_id", m_clientID}, {"client_secret", m_secret}};
    request.headers = {{"Accept", "application/json"}};
    HTTPClient::shared().send(request, [completion](const HTTPResponse& response, const std::optional<Error>& error) {
        if (error) {
            // An OAuth error answer names what was refused; its own texts are
            // the service's and are not passed on.
            const QString refused = response.json().value_or(QVariant()).toMap().value("error").toString();
            if (response.status >= 400 && !refused.isEmpty())
                return completion(std::nullopt, Error{ErrorDomain, RefusedCode,
                                                      Localized("OAuth2ErrorRefused").arg(refused)});
            return completion(std::nullopt, Error{error->domain, error->code, error->description});
        }
        const std::optional<Token> token = tokenOf(response);
        if (!token)
            return completion(std::nullopt, oauthError(UnreadableAnswerCode, QStringLiteral("OAuth2ErrorUnreadable")));
        completion(token, std::nullopt);
    });
}
