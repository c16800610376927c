#include "WebServices/ServiceEndpoints.h"

#include "Platform/Log.h"
#include "Platform/ResourceLocator.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString configuredHost(ServiceEndpoints::Server server)
{
    using Server = ServiceEndpoints::Server;
    const char* variable = server == Server::WebAPI ? "ORVALIS_WEBAPI_HOST"
                           : server == Server::Store ? "ORVALIS_STORE_HOST"
                                                     : "ORVALIS_WEBSITE_HOST";
    const QString fromEnv = qEnvironmentVariable(variable).trimmed();
    if (!fromEnv.isEmpty())
        return fromEnv;

    // The shipped defaults do not change while the program runs.
    static const QJsonObject defaults = [] {
        QFile file(ResourceLocator::shared().pathForResource("Services.json"));
        if (!file.open(QIODevice::ReadOnly)) {
            logLine("Services.json missing: the maker's servers have no host name");
            return QJsonObject();
        }
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    const QString key = server == Server::WebAPI ? "WebAPIHost" : server == Server::Store ? "StoreHost" : "WebSiteHost";
    return defaults.value(key).toString().trimmed();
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
