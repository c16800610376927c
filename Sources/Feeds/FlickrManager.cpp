#include "Feeds/FlickrManager.h"

#include "Extensions/GeometryFunctions.h"
#include "Feeds/DataManagerKeys.h"
#include "Feeds/FlickrAPI.h"
#include "Feeds/FlickrManagerDelegate.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Extensions/DownloadsManager.h"

#include <QPointer>

namespace {
const QString SetsKey = QStringLiteral("Sets");
const QString PhotosInfosKey = QStringLiteral("PhotosInfos");
const QString PhotosKey = QStringLiteral("photos");

QString subtitle(qint32 count)
{
    if (count == 0)
        return QStringLiteral("Empty set");
    if (count == 1)
        return QStringLiteral("1 photo");
    return QStringLiteral("%1 photos").arg(count);
}

qsizetype indexOfSet(const QVariantList& sets, const QString& setId)
{
    for (qsizetype i = 0; i < sets.size(); ++i)
        if (sets.at(i).toMap().value(DataManagerItemUUID).toString() == setId)
            return i;
    return -1;
}
}

FlickrManager::FlickrManager(const QString& accountName, const QString& cachePath)
    : FlickrChain(accountName, cachePath)
{
    load();
}

void FlickrManager::load()
{
    const QVariantMap root = FlickrAPI::readCache(cachePath());
    m_sets = root.value(SetsKey).toList();
    m_photosInfos = root.value(PhotosInfosKey).toMap();
}

void FlickrManager::save()
{
    if (cachePath().isEmpty())
        return;
    if (!FlickrAPI::writeCache(cachePath(), {{SetsKey, m_sets}, {PhotosInfosKey, m_photosInfos}}))
        logLine(QStringLiteral("Flickr not saved"));
}

void FlickrManager::startSetsChain()
{
    startChain();
    m_failedSets.clear();
    m_failedPhotos.clear();
}

void FlickrManager::getNSID(const QString& account)
{
    startSetsChain();
    lookUpUser(account, [this](const QString& nsid, const std::optional<Error>& error) {
        if (!m_delegate)
            return;
        if (error)
            m_delegate->NSIDDidFail(error->description);
        else
            m_delegate->NSIDReceived(nsid);
    });
}

void FlickrManager::getUserSets(const QString& userId)
{
    startSetsChain();
    request(QStringLiteral("flickr.photosets.getList"), QStringLiteral("user_id"), userId,
            [this](const QVariantMap& object, const std::optional<Error>& error) {
                if (error) {
                    if (m_delegate)
                        m_delegate->userSetsDidFail(this, *error);
                    return;
                }
                m_newSets.clear();
                const QVariantList list =
                    object.value(QStringLiteral("photosets")).toMap().value(QStringLiteral("photoset")).toList();
                for (const QVariant& entry : list) {
                    const QVariantMap set = entry.toMap();
                    QVariantMap record;
                    if (set.contains(QStringLiteral("id")))
                        record.insert(DataManagerItemUUID, set.value(QStringLiteral("id")).toString());
                    const QVariant title = set.value(QStringLiteral("title")).toMap().value(QStringLiteral("_content"));
                    if (title.isValid())
                        record.insert(DataManagerItemTitle, title.toString());
                    const QVariant description =
                        set.value(QStringLiteral("description")).toMap().value(QStringLiteral("_content"));
                    if (description.isValid())
                        record.insert(DataManagerItemDescription, description.toString());
                    const qint32 count = int32Value(set.value(QStringLiteral("photos")));
                    record.insert(DataManagerItemNumberOfItems, qint64(count));
                    record.insert(DataManagerItemSubTitle, subtitle(count));
                    m_newSets.append(record);
                }
                // The delegate may let go of the manager: go on only while it lives.
                QPointer<FlickrManager> self(this);
                if (m_delegate)
                    m_delegate->userSetsReceived(this);
                if (self)
                    getImagesInNextSet();
            });
}

void FlickrManager::getImagesInNextSet()
{
    for (const QVariant& entry : std::as_const(m_newSets)) {
        const QVariantMap set = entry.toMap();
        const QString setId = set.value(DataManagerItemUUID).toString();
        if (!set.contains(PhotosKey) && !m_failedSets.contains(setId)) {
            getImagesInSet(setId);
            return;
        }
    }
    imagesInSetsReceived();
}

void FlickrManager::getImagesInSet(const QString& setId)
{
    request(QStringLiteral("flickr.photosets.getPhotos"), QStringLiteral("photoset_id"), setId,
            [this, setId](const QVariantMap& object, const std::optional<Error>& error) {
                const qsizetype index = indexOfSet(m_newSets, setId);
                // A failed set, or one the list cannot hold (an answer without
                // ids), is not asked for again in this chain.
                if (error || index < 0) {
                    m_failedSets.insert(setId);
                    getImagesInNextSet();
                    return;
                }
                QVariantList ids;
                const QVariantList photos =
                    object.value(QStringLiteral("photoset")).toMap().value(QStringLiteral("photo")).toList();
                for (const QVariant& entry : photos) {
                    const QVariantMap photo = entry.toMap();
                    const QString id = photo.value(QStringLiteral("id")).toString();
                    const QVariant title = photo.value(QStringLiteral("title"));
                    QVariantMap record = m_photosInfos.value(id, QVariantMap{{DataManagerItemUUID, id}}).toMap();
                    if (title.isValid())
                        record.insert(DataManagerItemTitle, title.toString());
                    m_photosInfos.insert(id, record);
                    ids.append(id);
                }
                QVariantMap set = m_newSets.at(index).toMap();
                set.insert(PhotosKey, ids);
                m_newSets[index] = set;
                getImagesInNextSet();
            });
}

void FlickrManager::imagesInSetsReceived()
{
    m_sets = m_newSets;
    save();
    QPointer<FlickrManager> self(this);
    if (m_delegate)
        m_delegate->imagesInSetsReceived(this);
    if (self)
        getNextImageInfo();
}

void FlickrManager::getNextImageInfo()
{
    for (auto it = m_photosInfos.cbegin(); it != m_photosInfos.cend(); ++it) {
        if (!it->toMap().contains(DataManagerItemImage) && !m_failedPhotos.contains(it.key())) {
            getImageInfo(it.key());
            return;
        }
    }
    imagesInfoReceived();
}

void FlickrManager::getImageInfo(const QString& photoId)
{
    const QString uuid = m_photosInfos.value(photoId).toMap().value(DataManagerItemUUID).toString();
    request(QStringLiteral("flickr.photos.getSizes"), QStringLiteral("photo_id"), uuid,
            [this, photoId](const QVariantMap& object, const std::optional<Error>& error) {
                if (!error) {
                    const FlickrAPI::Sizes sizes = FlickrAPI::pickSizes(
                        object.value(QStringLiteral("sizes")).toMap().value(QStringLiteral("size")).toList());
                    QVariantMap record = m_photosInfos.value(photoId).toMap();
                    if (!sizes.image.isEmpty())
                        record.insert(DataManagerItemImage, sizes.image);
                    if (!sizes.thumbnail.isEmpty())
                        record.insert(DataManagerItemThumbnail, sizes.thumbnail);
                    m_photosInfos.insert(photoId, record);
                }
                // A photo whose sizes failed or gave no picture would be the
                // next one picked again and again.
                if (error || !m_photosInfos.value(photoId).toMap().contains(DataManagerItemImage))
                    m_failedPhotos.insert(photoId);
                later([this] { getNextImageInfo(); });
                if (!error)
                    NotificationCenter::defaultCenter().post(FlickrAPI::ImageInfoReceivedNotification);
            });
}

void FlickrManager::imagesInfoReceived()
{
    save();
    later([this] { downloadThumbnails(); });
    if (m_delegate)
        m_delegate->imagesInfoReceived(this);
}

void FlickrManager::downloadThumbnails()
{
    for (const QVariant& entry : std::as_const(m_photosInfos)) {
        const QString thumbnail = entry.toMap().value(DataManagerItemThumbnail).toString();
        if (!thumbnail.isEmpty() && !FlickrAPI::isCached(cachePath(), thumbnail))
            DownloadsManager::sharedManager().addImageToDownload(thumbnail, cachePath());
    }
}

QVariantMap FlickrManager::setAtIndex(int index) const
{
    return index >= 0 && index < m_sets.size() ? m_sets.at(index).toMap() : QVariantMap();
}

QVariantMap FlickrManager::setWithID(const QString& setId) const
{
    const qsizetype index = indexOfSet(m_sets, setId);
    return index >= 0 ? m_sets.at(index).toMap() : QVariantMap();
}

QVariantMap FlickrManager::newSetWithID(const QString& setId) const
{
    const qsizetype index = indexOfSet(m_newSets, setId);
    return index >= 0 ? m_newSets.at(index).toMap() : QVariantMap();
}

int FlickrManager::numberOfImagesInSet(const QString& setId) const
{
    return int32Value(setWithID(setId).value(DataManagerItemNumberOfItems));
}

QVariantMap FlickrManager::photoInfos(const QString& photoId) const
{
    return m_photosInfos.value(photoId).toMap();
}

QVariantMap FlickrManager::itemImageAtIndex(int index, const QString& setId) const
{
    const QVariantList photos = setWithID(setId).value(PhotosKey).toList();
    if (index < 0 || index >= photos.size())
        return {};
    return photoInfos(photos.at(index).toString());
}

Image FlickrManager::thumbnailAtIndex(int index, const QString& setId) const
{
    return FlickrAPI::cachedImage(cachePath(), itemImageAtIndex(index, setId).value(DataManagerItemThumbnail).toString());
}

Image FlickrManager::imageAtIndex(int index, const QString& setId) const
{
    return FlickrAPI::cachedImage(cachePath(), itemImageAtIndex(index, setId).value(DataManagerItemImage).toString());
}

bool FlickrManager::imagesInfosReceivedInSet(const QString& setId) const
{
    const QVariantList photos = setWithID(setId).value(PhotosKey).toList();
    for (const QVariant& id : photos)
        if (!photoInfos(id.toString()).contains(DataManagerItemImage))
            return false;
    return true;
}
