/*
 * Maps the HTTP client's errors onto the URL-loading codes and writes errors out for logs and for
 * people. Each writer maps the error first with fromHTTPClient, then strips the query and fragment
 * from any address in the text before showing it.
 */
#include "Platform/URLError.h"

#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"

#include <QNetworkReply>
#include <QRegularExpression>

namespace URLError {

Error fromHTTPClient(const Error& error)
{
    // Zero means no URL-loading code applies. Every code in the enum is negative, so zero never
    // stands for one of them.
    int mapped = 0;
    if (error.domain == QLatin1String("HTTP")) {
        // Statuses below 400 keep their own domain and code; a 304, for example, comes back
        // unchanged.
        if (error.code >= 400)
            mapped = BadServerResponse;
    } else if (error.domain == QLatin1String("Network")) {
        switch (error.code) {
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
            mapped = NotConnectedToInternet;
            break;
        case QNetworkReply::HostNotFoundError:
            mapped = CannotFindHost;
            break;
        case QNetworkReply::TimeoutError:
            mapped = TimedOut;
            break;
        case QNetworkReply::ConnectionRefusedError:
            mapped = CannotConnectToHost;
            break;
        case HTTPClient::BadURLCode:
            mapped = UnsupportedURL;
            break;
        default:
            break;
        }
    }
    if (!mapped)
        return error;
    // Only the domain and code change. The description stays as it was and is stripped only when
    // written out.
    return Error{Domain, mapped, error.description};
}

int code(const Error& error)
{
    return fromHTTPClient(error).code;
}

QString withoutQueries(const QString& text)
{
    // scheme://anything-up-to-a-space, whose "?..." or "#..." part is dropped.
    static const QRegularExpression address(QStringLiteral(R"(([A-Za-z][A-Za-z0-9+.-]*://[^\s?#"'<>]*)[?#][^\s"'<>]*)"));
    QString cleaned = text;
    cleaned.replace(address, QStringLiteral("\\1"));
    return cleaned;
}

QString fullDescription(const Error& error)
{
    const Error mapped = fromHTTPClient(error);
    return QStringLiteral("Error Domain=%1 Code=%2 \"%3\"")
        .arg(mapped.domain)
        .arg(mapped.code)
        .arg(withoutQueries(mapped.description));
}

QString sentence(const Error& error)
{
    const Error mapped = fromHTTPClient(error);
    if (mapped.domain == Domain && mapped.code == NotConnectedToInternet)
        return Localized("Your Internet connection appears to be offline.");
    const QString text = withoutQueries(error.description).trimmed();
    // A blank description gives the generic unknown-error sentence.
    return text.isEmpty() ? Localized("URLErrorUnknown") : text;
}

QString networkFailure(int networkError, const QString& host, const QString& detail)
{
    const char* key = "URLErrorNotReached";
    switch (networkError) {
    case QNetworkReply::HostNotFoundError:
        key = "URLErrorHostNotFound";
        break;
    case QNetworkReply::ConnectionRefusedError:
        key = "URLErrorRefused";
        break;
    case QNetworkReply::TimeoutError:
        key = "URLErrorTimedOut";
        break;
    case QNetworkReply::SslHandshakeFailedError:
        key = "URLErrorNotSecure";
        break;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return Localized("Your Internet connection appears to be offline.");
    default:
        break;
    }
    // Without a host the sentence reads "The server could not be found.".
    QString text = Localized(key);
    // Where the text wraps %2 in parentheses, an empty detail leaves " ()" behind, and the next
    // line removes it.
    if (text.contains(QLatin1String("%2"))) {
        text = text.arg(host, withoutQueries(detail));
        text.replace(QLatin1String(" ()"), QString());
    } else {
        text = text.arg(host);
    }
    // Collapses the doubled spaces that an empty host leaves.
    return text.simplified();
}

}
