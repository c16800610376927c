#include "WebServices/RestTransport.h"

#include "Platform/Localized.h"
#include "Platform/MainThread.h"

namespace {

bool acceptedContentType(const QByteArray& header)
{
    const QByteArray type = header.split(';').first().trimmed().toLower();
    return type == "application/json" || type == "text/json" || type == "text/javascript";
}

QUrl fullUrl(const HTTPRequest& request)
{
    if (request.query.isEmpty())
        return request.url;
    QByteArray encoded = request.url.toEncoded();
    encoded += request.url.hasQuery() ? '&' : '?';
    encoded += HTTPClient::encodeQuery(request.query);
    return QUrl::fromEncoded(encoded);
}

}

HTTPRequest RestTransport::request(ServiceEndpoints::Server server, const QString& path, const Query& query,
                                   const QByteArray& method)
{
    HTTPRequest request;
    request.method = method;
    request.url = ServiceEndpoints::url(server, path);
    request.query = query;
    return request;
}

QString RestTransport::redacted(const QString& text, const HTTPRequest& request)
{
    const QUrl url = fullUrl(request);
    const QString bare = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
    QString result = text;
    const QStringList forms = {
        QString::fromUtf8(url.toEncoded()),
        url.toString(),
        url.toDisplayString(),
    };
    for (const QString& form : forms)
        if (!form.isEmpty())
            result.replace(form, bare);
    for (const QString& query : {url.query(QUrl::FullyEncoded), url.query(QUrl::PrettyDecoded), url.query(QUrl::FullyDecoded)})
        if (!query.isEmpty())
            result.replace(query, QString());
    return result;
}

void RestTransport::send(const HTTPRequest& request, Completion completion, bool carriesSecret)
{
    if (!request.url.isValid() || request.url.host().isEmpty()) {
        MainThread::post([completion] {
            completion({}, Error{"Network", -1, Localized("WEBSERVICES_BAD_ADDRESS")});
        });
        return;
    }
    if (carriesSecret && request.url.scheme() != "https") {
        MainThread::post([completion] {
            completion({}, Error{"Network", -1, Localized("WEBSERVICES_INSECURE_ADDRESS")});
        });
        return;
    }

    HTTPRequest call = request;
    call.stayOnHost = true;
    call.decodeJson = true;
    HTTPClient::shared().send(call, [request, completion](const HTTPResponse& response, const std::optional<Error>& error) {
        if (error) {
            Error safe = *error;
            safe.description = redacted(safe.description, request);
            // A write answered with an error status and the service's JSON
            // was refused by the service itself: its client reads that
            // refusal. A page of anything else (a gateway's) is nothing.
            const std::optional<QVariant> document =
                request.method == "POST" && acceptedContentType(response.header("Content-Type")) ? response.json() : std::nullopt;
            completion(document.value_or(QVariant()), safe);
            return;
        }
        if (!acceptedContentType(response.header("Content-Type"))) {
            completion({}, Error{"HTTP", response.status, Localized("WEBSERVICES_NOT_JSON")});
            return;
        }
        const std::optional<QVariant> document = response.json();
        if (!document) {
            completion({}, Error{"HTTP", response.status, Localized("WEBSERVICES_NOT_JSON")});
            return;
        }
        completion(*document, std::nullopt);
    });
}
