#include "Feeds/FlickrPublicManager.h"

#include "Extensions/DownloadsManager.h"
#include "Feeds/DataManagerKeys.h"
#include "Feeds/FlickrAPI.h"
#include "Feeds/FlickrPublicManagerDelegate.h"
#include "Platform/Log.h"


namespace {
const QString PublicPhotosKey = QStringLiteral("PublicPhotos");
}

FlickrPublicManager::FlickrPublicManager(const QString& accountName, const QString& cachePath)
    : FlickrChain(accountName, cachePath)
{
    load();
}

void FlickrPublicManager::load()
{
    m_publicPhotos = FlickrAPI::readCache(cachePath()).value(PublicPhotosKey).toList();
}

void FlickrPublicManager::save()
{
    if (cachePath().isEmpty())
        return;
    if (!FlickrAPI::writeCache(cachePath(), {{PublicPhotosKey, m_publicPhotos}}))
        logLine(QStringLiteral("Projects not saved"));
}

void FlickrPublicManager::getNSID(const QString& account)
{
    startChain();
    m_failed.clear();
    lookUpUser(account, [this](const QString& nsid, const std::optional<Error>& error) {
        if (!m_delegate)
            return;
        if (error)
            m_delegate->NSIDDidFail(error->description);
        else
            m_delegate->NSIDReceived(nsid);
    });
}

void FlickrPublicManager::getUserPublicPhotos(const QString& userId)
{
    startChain();
    m_failed.clear();
    request(QStringLiteral("flickr.people.getPublicPhotos"), QStringLiteral("user_id"), userId,
            [this](const QVariantMap& object, const std::optional<Error>& error) {
                if (error) {
                    later([this, failure = *error] {
                        if (m_delegate)
                            m_delegate->userPublicPhotosFailed(failure);
                    });
                    return;
                }
                m_newPublicPhotos.clear();
                const QVariantList photos =
                    object.value(QStringLiteral("photos")).toMap().value(QStringLiteral("photo")).toList();
                for (const QVariant& entry : photos) {
                    const QVariantMap photo = entry.toMap();
                    QVariantMap record;
                    if (photo.contains(QStringLiteral("title")))
                        record.insert(DataManagerItemTitle, photo.value(QStringLiteral("title")).toString());
                    if (photo.contains(QStringLiteral("id")))
                        record.insert(DataManagerItemUUID, photo.value(QStringLiteral("id")).toString());
                    m_newPublicPhotos.append(record);
                }
                later([this] { getNextPublicImageInfo(); });
            });
}

void FlickrPublicManager::getNextPublicImageInfo()
{
    for (qsizetype i = 0; i < m_newPublicPhotos.size(); ++i) {
        if (!m_newPublicPhotos.at(i).toMap().contains(DataManagerItemImage) && !m_failed.contains(i)) {
            getPublicImageInfo(i);
            return;
        }
    }
    later([this] { userPublicPhotosReceived(); });
}

void FlickrPublicManager::getPublicImageInfo(qsizetype index)
{
    const QString uuid = m_newPublicPhotos.at(index).toMap().value(DataManagerItemUUID).toString();
    request(QStringLiteral("flickr.photos.getSizes"), QStringLiteral("photo_id"), uuid,
            [this, index](const QVariantMap& object, const std::optional<Error>& error) {
                QVariantMap record = m_newPublicPhotos.value(index).toMap();
                if (!error) {
                    const FlickrAPI::Sizes sizes = FlickrAPI::pickSizes(
                        object.value(QStringLiteral("sizes")).toMap().value(QStringLiteral("size")).toList());
                    if (!sizes.image.isEmpty())
                        record.insert(DataManagerItemImage, sizes.image);
                    if (!sizes.thumbnail.isEmpty()) {
                        record.insert(DataManagerItemThumbnail, sizes.thumbnail);
                        if (!FlickrAPI::isCached(cachePath(), sizes.thumbnail))
                            DownloadsManager::sharedManager().addImageToDownload(sizes.thumbnail, cachePath());
                    }
                    m_newPublicPhotos[index] = record;
                }
                // Not asked for again in this chain, or it would be picked forever.
                if (!record.contains(DataManagerItemImage))
                    m_failed.insert(index);
                getNextPublicImageInfo();
            });
}

void FlickrPublicManager::userPublicPhotosReceived()
{
    m_publicPhotos = m_newPublicPhotos;
    save();
    if (m_delegate)
        m_delegate->userPublicPhotosReceived(this);
}

QVariantMap FlickrPublicManager::itemPublicImageAtIndex(int index) const
{
    return index >= 0 && index < m_publicPhotos.size() ? m_publicPhotos.at(index).toMap() : QVariantMap();
}

Image FlickrPublicManager::publicThumbnailAtIndex(int index) const
{
    return FlickrAPI::cachedImage(cachePath(), itemPublicImageAtIndex(index).value(DataManagerItemThumbnail).toString());
}

Image FlickrPublicManager::publicImageAtIndex(int index) const
{
    return FlickrAPI::cachedImage(cachePath(), itemPublicImageAtIndex(index).value(DataManagerItemImage).toString());
}
