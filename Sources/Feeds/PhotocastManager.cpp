#include "Feeds/PhotocastManager.h"

#include "Feeds/DataManagerKeys.h"
#include "Feeds/FeedCache.h"
#include "Feeds/PhotoFiles.h"
#include "Feeds/RSSParser.h"
#include "Platform/AppFolders.h"
#include "Platform/Log.h"

#include <QDir>
#include <QUrl>

namespace {
namespace photocast {

const QString kCacheFileName = QStringLiteral("Photocasts.plist");
const QString kPhotosKey = QStringLiteral("photos");

} // namespace photocast
}

PhotocastManager::PhotocastManager(const QString& url, QObject* parent)
    : PhotosDataManager(parent)
    , m_url(url)
{
    load();
}

void PhotocastManager::load()
{
    m_photos = m_cachePath.isEmpty() ? QVariantList()
                                     : FeedCache::readItems(QDir(m_cachePath).filePath(photocast::kCacheFileName), photocast::kPhotosKey);
}

void PhotocastManager::save()
{
    if (m_cachePath.isEmpty())
        return;
    if (!FeedCache::writeItems(QDir(m_cachePath).filePath(photocast::kCacheFileName), m_photos, photocast::kPhotosKey))
        logLine(QStringLiteral("Photocast not saved"));
}

void PhotocastManager::start()
{
    HTTPRequest request;
    request.url = QUrl(m_url);
    const BackgroundFeedParser::Answer answer = m_parser.newFetch([this](const std::optional<ParsedFeed>& feed,
                                                                         const Error& error) {
        if (!feed) {
            dataManagerFailed(error);
            return;
        }
        m_photos.clear();
        for (const QVariant& parsed : feed->items) {
            const QVariantMap item = parsed.toMap();
            QVariantMap photo;
            const QVariantList thumbnails = item.value(kRSSParserItemThumbnail).toList();
            if (!thumbnails.isEmpty()) {
                const QVariantMap first = thumbnails.first().toMap();
                if (first.contains(QStringLiteral("url")))
                    photo.insert(DataManagerItemThumbnail, first.value(QStringLiteral("url")));
            }
            if (item.contains(kRSSParserItemImage))
                photo.insert(DataManagerItemImage, item.value(kRSSParserItemImage));
            m_photos.append(photo);
        }
        dataReceived();
    });
    m_requests.send(request, [answer](const HTTPResponse& response, const std::optional<Error>& error) {
        answer(response.body, error);
    });
}

void PhotocastManager::dataReceived()
{
    tellDataReceived();
    save();
    downloadPhotos(m_photos);
}

void PhotocastManager::downloadPhotos(const QVariantList& photos)
{
    PhotoFiles::queueMissing(photos, DataManagerItemThumbnail, AppFolders::imagesPath());
}

Image PhotocastManager::pictureAtIndex(int index, const QString& key) const
{
    const std::optional<QVariantMap> photo = photoAtIndex(index);
    return photo ? PhotoFiles::imageForURL(AppFolders::imagesPath(), photo->value(key).toString()) : Image();
}

Image PhotocastManager::thumbnailAtIndex(int index) const
{
    return pictureAtIndex(index, DataManagerItemThumbnail);
}

Image PhotocastManager::imageAtIndex(int index) const
{
    return pictureAtIndex(index, DataManagerItemImage);
}

std::optional<QString> PhotocastManager::imageURLAtIndex(int index) const
{
    const std::optional<QVariantMap> photo = photoAtIndex(index);
    if (!photo || !photo->contains(DataManagerItemImage))
        return std::nullopt;
    return photo->value(DataManagerItemImage).toString();
}

void PhotocastManager::fileDownloaded(GetHTTPFile*)
{
    tellDataReceived();
}

void PhotocastManager::getHTTPFile(GetHTTPFile*, const Error&)
{
    logLine(QStringLiteral("Connection didFailWithError in PhotocastManager"));
}
