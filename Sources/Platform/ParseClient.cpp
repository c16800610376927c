#include "Platform/ParseClient.h"

#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/UserDefaults.h"

ParseClient& ParseClient::shared()
{
    static ParseClient client;
    return client;
}

std::optional<Error> ParseClient::initialize(const QString& applicationId, const QUrl& server)
{
    reset();
    // The address comes from a server's record: only TLS keeps the shop's data
    // and the application id from being read or changed on the way.
    if (applicationId.isEmpty() || !server.isValid() || server.scheme() != "https" || server.host().isEmpty())
        return Error{ErrorDomain, NotConfiguredCode, Localized("ParseErrorInsecureServer")};
    m_applicationId = applicationId;
    m_server = server;
    m_clientKey = UserDefaults::standardUserDefaults().stringForKey("ParseClientKey");
    return std::nullopt;
}

void ParseClient::reset()
{
    m_applicationId.clear();
    m_clientKey.clear();
    m_server = QUrl();
}

void ParseClient::request(const QByteArray& method, const QString& path, const QVariant& json, JSONCompletion completion)
{
    send(method, path, json, nullptr, {}, std::move(completion));
}

void ParseClient::upload(const QString& path, const QByteArray& bytes, const QByteArray& contentType,
                         JSONCompletion completion)
{
    send("POST", path, {}, &bytes, contentType, std::move(completion));
}

void ParseClient::send(const QByteArray& method, const QString& path, const QVariant& json, const QByteArray* raw,
                       const QByteArray& contentType, JSONCompletion completion)
{
    if (!isInitialized()) {
        MainThread::post([completion] {
            completion({}, Error{ErrorDomain, NotConfiguredCode, Localized("ParseErrorNotConfigured")});
        });
        return;
    }
    HTTPRequest request;
    request.method = method;
    QString base = m_server.toString(QUrl::FullyEncoded);
    if (!base.endsWith('/'))
        base += '/';
    request.url = QUrl(base + path, QUrl::StrictMode);
    request.headers = {{"X-Parse-Application-Id", m_applicationId.toUtf8()}};
    if (!m_clientKey.isEmpty())
        request.headers.append({"X-Parse-Client-Key", m_clientKey.toUtf8()});
    if (raw) {
        request.form = HTTPRequest::Form::Raw;
        request.body = *raw;
        request.contentType = contentType;
    } else if (json.isValid()) {
        request.form = HTTPRequest::Form::JSON;
        request.json = json;
    }
    request.stayOnHost = true;
    request.decodeJson = true;
    HTTPClient::shared().send(request, [completion](const HTTPResponse& response, const std::optional<Error>& error) {
        const std::optional<QVariant> body = response.json();
        if (error) {
            // The backend says why in its body; keep the transfer's error otherwise.
            const QVariantMap refusal = body ? body->toMap() : QVariantMap();
            if (refusal.contains("code") && refusal.contains("error"))
                completion({}, Error{ErrorDomain, refusal.value("code").toInt(), refusal.value("error").toString()});
            else
                completion({}, error);
            return;
        }
        if (!body) {
            completion({}, Error{ErrorDomain, BadAnswerCode, Localized("ParseErrorBadAnswer")});
            return;
        }
        completion(*body, std::nullopt);
    });
}
