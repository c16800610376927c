#pragma once

#include "Feeds/FlickrChain.h"
#include "Platform/Image.h"

#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class FlickrManagerDelegate;

// The photo sets of one Flickr account: a chain of requests, one at a time
// (user id, list of sets, each set's photos, each photo's sizes), then the
// missing thumbnails queued with the download manager. Sets and photo
// records are kept under "Sets" and "PhotosInfos" of "FlickrManager.plist" in
// the cache folder, which the public-stream manager shares.
//
// A new getNSID or getUserSets replaces a running chain: its answers are
// ignored. Within a chain a set or a photo whose request failed, or whose
// sizes gave no picture, is not asked for again, so the chain always ends.
//
// The delegate is not owned and must outlive the manager or be cleared.
// Main thread only.
class FlickrManager : public FlickrChain {
public:
    FlickrManager(const QString& accountName, const QString& cachePath);

    void load();
    void save();

    FlickrManagerDelegate* delegate() const { return m_delegate; }
    void setDelegate(FlickrManagerDelegate* delegate) { m_delegate = delegate; }

    void getNSID(const QString& account);
    void getUserSets(const QString& userId);

    int numberOfSets() const { return int(m_sets.size()); }
    // Records are copies; an empty dictionary stands for none.
    QVariantMap setAtIndex(int index) const;
    QVariantList sets() const { return m_sets; }
    QVariantMap setWithID(const QString& setId) const;
    QVariantMap newSetWithID(const QString& setId) const;
    int numberOfImagesInSet(const QString& setId) const;
    QVariantMap photoInfos(const QString& photoId) const;
    QVariantMap photosInfos() const { return m_photosInfos; }
    QVariantMap itemImageAtIndex(int index, const QString& setId) const;
    Image thumbnailAtIndex(int index, const QString& setId) const;
    Image imageAtIndex(int index, const QString& setId) const;
    bool imagesInfosReceivedInSet(const QString& setId) const;

private:
    void startSetsChain();
    void getImagesInNextSet();
    void getImagesInSet(const QString& setId);
    void imagesInSetsReceived();
    void getNextImageInfo();
    void getImageInfo(const QString& photoId);
    void imagesInfoReceived();
    void downloadThumbnails();

    QVariantList m_sets;
    QVariantMap m_photosInfos;
    QVariantList m_newSets;
    FlickrManagerDelegate* m_delegate = nullptr;
    QSet<QString> m_failedSets;
    QSet<QString> m_failedPhotos;
};
