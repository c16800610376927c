#include "WebServices/ServiceEndpoints.h"

#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/OutsideServices.h"
#include "Platform/URLError.h"

#include <QNetworkReply>

namespace {

using Server = ServiceEndpoints::Server;

OutsideServices::Setting settingOf(Server server)
{
    switch (server) {
    case Server::WebAPI:
        return OutsideServices::Setting::MakerWebAPIHost;
    case Server::Store:
        return OutsideServices::Setting::MakerStoreHost;
    case Server::WebSite:
        break;
    }
    return OutsideServices::Setting::MakerWebSiteHost;
}

QString configuredHost(Server server)
{
    const char* variable = server == Server::WebAPI ? "ORVALIS_WEBAPI_HOST"
                           : server == Server::Store ? "ORVALIS_STORE_HOST"
                                                     : "ORVALIS_WEBSITE_HOST";
    const QString fromEnv = qEnvironmentVariable(variable).trimmed();
    if (!fromEnv.isEmpty())
        return fromEnv;
    return OutsideServices::value(settingOf(server));
}

// No answer at all: the host is wrong, down or not reachable from here.
bool unreached(const Error& error)
{
    if (error.domain == QLatin1String("Network") && error.code == QNetworkReply::SslHandshakeFailedError)
        return true;
    const Error mapped = URLError::fromHTTPClient(error);
    if (mapped.domain != URLError::Domain)
        return false;
    return mapped.code == URLError::CannotFindHost || mapped.code == URLError::CannotConnectToHost
           || mapped.code == URLError::TimedOut || mapped.code == URLError::UnsupportedURL;
}

}

QUrl ServiceEndpoints::baseUrl(Server server)
{
    QString host = configuredHost(server);
    if (!host.startsWith("https://") && !host.startsWith("http://"))
        host.prepend("https://");
    if (!host.endsWith('/'))
        host.append('/');
    return QUrl(host, QUrl::StrictMode);
}

QUrl ServiceEndpoints::url(Server server, const QString& path)
{
    return baseUrl(server).resolved(QUrl(path));
}

QString ServiceEndpoints::settingPlace(Server server)
{
    return OutsideServices::settingPlaceText(settingOf(server));
}

namespace {
namespace serviceendpoints {

// A person can only wait or mend their connection; the setting that holds
// the address is for whoever runs their own service, in the log.
void logUnreached(Server server)
{
    logLine(QStringLiteral("The maker's server %1 did not answer; its address is %2")
                .arg(ServiceEndpoints::baseUrl(server).toString(), ServiceEndpoints::settingPlace(server)));
}

} // namespace serviceendpoints
}

QString ServiceEndpoints::unreachedText(Server server)
{
    serviceendpoints::logUnreached(server);
    return Localized("MakerServiceNotAnswering");
}

QString ServiceEndpoints::failureText(Server server, const Error& error)
{
    if (error.domain == QLatin1String("HTTP") && error.code >= 400)
        return Localized("MakerServiceStatus").arg(error.code);
    const QString sentence = URLError::sentence(error);
    if (!unreached(error))
        return sentence;
    serviceendpoints::logUnreached(server);
    return sentence + QLatin1Char(' ') + Localized("MakerServiceUnreached");
}
