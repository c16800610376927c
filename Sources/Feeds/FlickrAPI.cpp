#include "Feeds/FlickrAPI.h"

#include "Extensions/GeometryFunctions.h"
#include "Platform/CacheName.h"
#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/OutsideServices.h"
#include "Platform/PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace FlickrAPI {

quint64 call(const QString& method, const QString& argument, const QString& value, Answer answer)
{
    Error error;
    const std::optional<QString> key = OutsideServices::require(OutsideServices::Setting::FlickrAPIKey, &error);
    std::optional<QUrl> url;
    if (key)
        url = OutsideServices::url(OutsideServices::Setting::FlickrEndpoint, QStringLiteral("/services/rest/"), &error);
    if (key && url && value.isEmpty())
        error = Error{QStringLiteral("Flickr"), 1, Localized("FeedErrorNoFlickrAccount")};
    if (!key || !url || value.isEmpty()) {
        MainThread::post([answer = std::move(answer), error] { answer({}, error); });
        return 0;
    }

    HTTPRequest request;
    request.url = *url;
    request.query = {{QStringLiteral("method"), method},
                     {QStringLiteral("api_key"), *key},
                     {argument, value},
                     {QStringLiteral("format"), QStringLiteral("json")}};
    request.stayOnHost = true;
    return HTTPClient::shared().send(request, [answer = std::move(answer)](const HTTPResponse& response,
                                                                          const std::optional<Error>& error) {
        if (error)
            answer({}, Error{error->domain, error->code, safeDescription(*error)});
        else
            answer(cleanJson(response.body), std::nullopt);
    });
}

quint64 findUser(const QString& account, UserAnswer answer)
{
    return call(QStringLiteral("flickr.people.findByUsername"), QStringLiteral("username"), account,
                [answer = std::move(answer)](const QVariantMap& object, const std::optional<Error>& error) {
                    if (error) {
                        answer(QString(), error);
                        return;
                    }
                    const QVariant nsid = object.value(QStringLiteral("user")).toMap().value(QStringLiteral("nsid"));
                    answer(nsid.isValid() ? nsid.toString() : QString(), std::nullopt);
                });
}

void cancel(quint64 handle)
{
    if (handle)
        HTTPClient::shared().cancel(handle);
}

QVariantMap cleanJson(const QByteArray& answer)
{
    static constexpr qsizetype wrapper = 14; // "jsonFlickrApi("
    if (answer.size() <= wrapper)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(answer.mid(wrapper, answer.size() - wrapper - 1));
    return document.isObject() ? document.object().toVariantMap() : QVariantMap();
}

Sizes pickSizes(const QVariantList& sizes)
{
    Sizes picked;
    qint32 largest = 0;
    qint32 thumbnailWidth = -1;
    for (const QVariant& entry : sizes) {
        const QVariantMap size = entry.toMap();
        const qint32 width = int32Value(size.value(QStringLiteral("width")));
        const QString source = size.value(QStringLiteral("source")).toString();
        if (width > largest) {
            largest = width;
            picked.image = source;
        }
        if (width > 80 && thumbnailWidth < 80) {
            thumbnailWidth = width;
            picked.thumbnail = source;
        }
    }
    return picked;
}

QString safeDescription(const Error& error)
{
    static const QRegularExpression address(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*://\\S*"));
    QString text = error.description;
    text.replace(address, QStringLiteral("the service"));
    return text;
}

namespace {
QString cacheFile(const QString& cachePath)
{
    return QDir(cachePath).filePath(CacheFileName);
}
}

QVariantMap readCache(const QString& cachePath)
{
    if (cachePath.isEmpty())
        return {};
    const std::optional<QVariant> root = PropertyList::read(cacheFile(cachePath));
    return root ? root->toMap() : QVariantMap();
}

bool writeCache(const QString& cachePath, const QVariantMap& values)
{
    // Both managers keep their records in this one file: each save changes
    // only its own keys.
    QVariantMap root = readCache(cachePath);
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.value().isNull())
            root.remove(it.key());
        else
            root.insert(it.key(), it.value());
    }
    return PropertyList::write(root, cacheFile(cachePath));
}

Image cachedImage(const QString& cachePath, const QString& url)
{
    if (cachePath.isEmpty() || url.isEmpty())
        return {};
    return Image::fromFile(QDir(cachePath).filePath(cacheNameForURL(url)));
}

bool isCached(const QString& cachePath, const QString& url)
{
    return QFileInfo::exists(QDir(cachePath).filePath(cacheNameForURL(url)));
}

}
