#include "Feeds/InstagramManager.h"

#include "Feeds/DataManagerKeys.h"
#include "Feeds/FeedCache.h"
#include "Feeds/PhotoFiles.h"
#include "Feeds/ServiceRequest.h"
#include "Platform/Log.h"
#include "Platform/OutsideServices.h"

#include <QDir>

namespace {
namespace instagram {

const QString kCacheFileName = QStringLiteral("Instagram.plist");
const QString kPhotosKey = QStringLiteral("photos");

} // namespace instagram
}

InstagramManager::InstagramManager(const QString& accountName, const QString& cachePath, QObject* parent)
    : QObject(parent)
    , m_accountName(accountName)
    , m_cachePath(cachePath)
{
    load();
}

void InstagramManager::load()
{
    m_photos = m_cachePath.isEmpty() ? QVariantList()
                                     : FeedCache::readItems(QDir(m_cachePath).filePath(instagram::kCacheFileName), instagram::kPhotosKey);
}

void InstagramManager::save()
{
    if (m_cachePath.isEmpty())
        return;
    if (!FeedCache::writeItems(QDir(m_cachePath).filePath(instagram::kCacheFileName), m_photos, instagram::kPhotosKey))
        logLine(QStringLiteral("Instagram not saved"));
}

void InstagramManager::clearPhotos()
{
    m_photos.clear();
    save();
}

std::optional<HTTPRequest> InstagramManager::request(const QString& encodedPath,
                                                     const QList<QPair<QString, QString>>& query, Error* whyNot) const
{
    const std::optional<QUrl> url = OutsideServices::url(OutsideServices::Setting::InstagramEndpoint, encodedPath, whyNot);
    if (!url)
        return std::nullopt;
    if (m_accessToken.isEmpty()) {
        *whyNot = ServiceRequest::notSignedIn();
        return std::nullopt;
    }
    HTTPRequest request;
    request.url = *url;
    request.query = query;
    return request;
}

void InstagramManager::searchUser()
{
    Error whyNot = ServiceRequest::noAccount();
    const std::optional<HTTPRequest> search =
        m_accountName.isEmpty()
            ? std::nullopt
            : request("/v1/users/search", {{"q", m_accountName}, {"access_token", m_accessToken}}, &whyNot);
    // A new start supersedes the answers of the one before (its token or
    // account may have changed since).
    const quint64 round = ++m_round;
    ServiceRequest::send(this, search, whyNot, [this, round](const QVariant& document, const std::optional<Error>& error) {
        if (round != m_round)
            return;
        if (error) {
            searchUserDidFail(*error);
            return;
        }
        // The search matches names loosely: only the account of that very
        // name (in any case) is the one asked for.
        std::optional<QString> userID;
        for (const QVariant& hit : document.toMap().value("data").toList()) {
            const QVariantMap user = hit.toMap();
            if (user.value("username").toString().compare(m_accountName, Qt::CaseInsensitive) == 0) {
                userID = ServiceRequest::idText(user.value("id")).value_or(QString());
                break;
            }
        }
        searchUserReceived(userID);
    });
}

void InstagramManager::getUserFeed()
{
    Error whyNot = ServiceRequest::noUserID();
    const std::optional<HTTPRequest> media =
        m_userID.isEmpty() ? std::nullopt
                           : request("/v1/users/" + OutsideServices::pathSegment(m_userID) + "/media/recent/",
                                     {{"access_token", m_accessToken}, {"count", "100"}}, &whyNot);
    ServiceRequest::send(this, media, whyNot, [this, round = m_round](const QVariant& document, const std::optional<Error>& error) {
        if (round != m_round)
            return;
        if (error) {
            dataManagerFailed(*error);
            return;
        }
        m_photos.clear();
        for (const QVariant& element : document.toMap().value("data").toList()) {
            const QVariant url =
                element.toMap().value("images").toMap().value("standard_resolution").toMap().value("url");
            QVariantMap photo;
            if (url.isValid())
                photo.insert(DataManagerItemImage, url);
            m_photos.append(photo);
        }
        dataReceived();
    });
}

void InstagramManager::searchUserReceived(const std::optional<QString>& userID)
{
    if (InstagramManagerDelegate* d = delegate())
        d->searchUserReceived(this, userID);
    // Cached photos whose pictures went missing are fetched again.
    downloadPhotos(m_photos);
}

void InstagramManager::searchUserDidFail(const Error& error)
{
    if (InstagramManagerDelegate* d = delegate())
        d->searchUserDidFail(this, error);
}

void InstagramManager::dataReceived()
{
    if (InstagramManagerDelegate* d = delegate())
        d->dataReceived(this);
    save();
    downloadPhotos(m_photos);
}

void InstagramManager::dataManagerFailed(const Error& error)
{
    if (InstagramManagerDelegate* d = delegate())
        d->dataManager(this, error);
}

void InstagramManager::downloadPhotos(const QVariantList& photos)
{
    PhotoFiles::queueMissing(photos, DataManagerItemImage, m_cachePath);
}

std::optional<QVariantMap> InstagramManager::itemImageAtIndex(int index) const
{
    if (index < 0 || index >= m_photos.size())
        return std::nullopt;
    return m_photos.at(index).toMap();
}

Image InstagramManager::imageAtIndex(int index) const
{
    const std::optional<QVariantMap> photo = itemImageAtIndex(index);
    return photo ? PhotoFiles::imageForURL(m_cachePath, photo->value(DataManagerItemImage).toString()) : Image();
}

std::optional<QString> InstagramManager::imageURLAtIndex(int index) const
{
    const std::optional<QVariantMap> photo = itemImageAtIndex(index);
    if (!photo || !photo->contains(DataManagerItemImage))
        return std::nullopt;
    return photo->value(DataManagerItemImage).toString();
}

void InstagramManager::fileDownloaded(GetHTTPFile*)
{
    if (InstagramManagerDelegate* d = delegate())
        d->dataReceived(this);
}

void InstagramManager::getHTTPFile(GetHTTPFile*, const Error&)
{
    logLine(QStringLiteral("Connection didFailWithError in InstagramManager"));
}

Image InstagramManager::thumbnailAtIndex(int index) const
{
    const std::optional<QVariantMap> photo = itemImageAtIndex(index);
    return photo ? PhotoFiles::thumbnailForURL(m_cachePath, photo->value(DataManagerItemImage).toString()) : Image();
}
