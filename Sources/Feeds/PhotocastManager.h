#pragma once

#include "Extensions/GetHTTPFileDelegate.h"
#include "Feeds/BackgroundFeedParser.h"
#include "Feeds/FeedRequests.h"
#include "Feeds/PhotosDataManager.h"
#include "Platform/Image.h"

#include <QString>
#include <memory>
#include <optional>

class GetHTTPFile;

// A photo feed in RSS form: each item a thumbnail and an image address. The
// list is kept in "Photocasts.plist" of the cache folder; thumbnails are
// downloaded into the application's images folder and served from there.
class PhotocastManager : public PhotosDataManager, public GetHTTPFileDelegate {
    Q_OBJECT
public:
    // The cache folder is not known yet, so nothing is read: call load once it is set.
    explicit PhotocastManager(const QString& url, QObject* parent = nullptr);

    void load();
    // Nothing is written without a cache folder; a failed write is logged.
    void save();
    // Fetches the feed; the delegate hears dataReceived or the failure.
    void start() override;

    // Tells the delegate, saves, then queues the missing thumbnails.
    void dataReceived() override;
    // Queues, in list order, the thumbnails not yet in the images folder.
    void downloadPhotos(const QVariantList& photos);

    int numberOfImages() const { return numberOfPhotos(); }
    std::optional<QVariantMap> itemImageAtIndex(int index) const { return photoAtIndex(index); }
    // The pictures of the photo's addresses in the images folder; null when absent.
    Image thumbnailAtIndex(int index) const;
    Image imageAtIndex(int index) const;
    std::optional<QString> imageURLAtIndex(int index) const;

    QString url() const { return m_url; }
    void setUrl(const QString& url) { m_url = url; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& cachePath) { m_cachePath = cachePath; }
    // A transfer of the owner's; the manager never starts one.
    std::shared_ptr<GetHTTPFile> httpFile() const { return m_httpFile; }
    void setHttpFile(const std::shared_ptr<GetHTTPFile>& file) { m_httpFile = file; }

    // GetHTTPFileDelegate: an ended transfer is told as received data; a failed one is logged.
    void fileDownloaded(GetHTTPFile* file) override;
    void getHTTPFile(GetHTTPFile* file, const Error& error) override;
    using GetHTTPFileDelegate::getHTTPFile;

private:
    Image pictureAtIndex(int index, const QString& key) const;

    QString m_url;
    QString m_cachePath;
    std::shared_ptr<GetHTTPFile> m_httpFile;
    FeedRequests m_requests;
    BackgroundFeedParser m_parser;
};
