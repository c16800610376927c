#pragma once

#include "Feeds/PhotosDataManager.h"
#include "Platform/Image.h"

#include <QString>

// The public photos of one 500px user, in memory only: each photo's picture
// is downloaded into the cache folder and served from there.
class FiveHundredspxManager : public PhotosDataManager {
    Q_OBJECT
public:
    explicit FiveHundredspxManager(const QString& cachePath, QObject* parent = nullptr);

    // Fetches the user's photos; the delegate hears dataReceived or the failure.
    void getUserFeed(const QString& userName);

    int numberOfImages() const { return numberOfPhotos(); }
    std::optional<QVariantMap> itemImageAtIndex(int index) const { return photoAtIndex(index); }
    // The photo's picture in the cache folder; null when absent or outside the list.
    Image imageAtIndex(int index) const;
    // The same reduced for the photo viewers (PhotoFiles::ThumbnailSide).
    Image thumbnailAtIndex(int index) const;

    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& cachePath) { m_cachePath = cachePath; }
    // Kept for the owner; never read here.
    QString url() const { return m_url; }
    void setUrl(const QString& url) { m_url = url; }
    QString accessToken() const { return m_accessToken; }
    void setAccessToken(const QString& accessToken) { m_accessToken = accessToken; }

private:
    QString m_cachePath;
    QString m_url;
    QString m_accessToken;
};
