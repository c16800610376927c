#pragma once

#include "Feeds/FlickrChain.h"
#include "Platform/Image.h"

#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class FlickrPublicManagerDelegate;

// The public photos of one Flickr account, in the service's order: the list,
// then each photo's sizes one at a time, each thumbnail queued as soon as its
// photo is sized. The list is kept under "PublicPhotos" of
// "FlickrManager.plist", beside the photo-set manager's keys.
//
// A new getNSID or getUserPublicPhotos replaces a running chain; a photo
// whose sizes failed or gave no picture is not asked for again in a chain.
// The delegate is not owned. Main thread only.
class FlickrPublicManager : public FlickrChain {
public:
    FlickrPublicManager(const QString& accountName, const QString& cachePath);

    void load();
    void save();

    FlickrPublicManagerDelegate* delegate() const { return m_delegate; }
    void setDelegate(FlickrPublicManagerDelegate* delegate) { m_delegate = delegate; }

    void getNSID(const QString& account);
    void getUserPublicPhotos(const QString& userId);

    int numberOfPublicImages() const { return int(m_publicPhotos.size()); }
    // A copy of the record; an empty dictionary stands for none.
    QVariantMap itemPublicImageAtIndex(int index) const;
    Image publicThumbnailAtIndex(int index) const;
    Image publicImageAtIndex(int index) const;

private:
    void getNextPublicImageInfo();
    void getPublicImageInfo(qsizetype index);
    void userPublicPhotosReceived();

    QVariantList m_publicPhotos;
    QVariantList m_newPublicPhotos;
    FlickrPublicManagerDelegate* m_delegate = nullptr;
    QSet<qsizetype> m_failed; // indexes of m_newPublicPhotos
};
