#pragma once

#include "Platform/Image.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// The remote picture of the image view and the user badge: one download at a
// time, its bytes, and the cache file they go to.
//
// Starting a download abandons the one under way, so a slow first answer can
// never mix into or overwrite the second. Only a 2xx answer whose bytes decode
// as a picture counts: it is written atomically to cachePath under the
// address's cache name (nothing is written without a cache folder) and then
// takes precedence in its control until imageDownloaded is turned off. Any
// other end changes nothing: the picture shown stays, nothing is written, and
// there is no message, as a missing profile picture is not the designer's
// error. The cache is never read back: every call downloads again.
class RemotePictureDownload {
public:
    // Answers larger than this fail instead of filling memory.
    static constexpr qint64 MaxPictureBytes = 20ll * 1024 * 1024;

    RemotePictureDownload();
    ~RemotePictureDownload();
    RemotePictureDownload(const RemotePictureDownload&) = delete;
    RemotePictureDownload& operator=(const RemotePictureDownload&) = delete;

    // Fetches the address as given and returns at once; arrived runs on the
    // main thread once a picture has been received (never after this object
    // is gone, nor for an abandoned download).
    void start(const QString& url, std::function<void()> arrived);

    QString cachePath() const { return m_cachePath; }
    // Read when the download finishes, not when it starts.
    void setCachePath(const QString& path) { m_cachePath = path; }

    // The cache file name of the last download asked for.
    QString remoteImageName() const { return m_remoteImageName; }
    // The bytes received so far by the last download.
    const QByteArray& dataImage() const { return m_dataImage; }
    bool imageDownloaded() const { return m_imageDownloaded; }
    void setImageDownloaded(bool downloaded) { m_imageDownloaded = downloaded; }
    // The finished download's picture (decoded once); null when there is none.
    Image picture() const { return m_imageDownloaded ? m_picture : Image(); }
    bool isDownloading() const { return m_connection != 0; }

private:
    void abandon();
    void finished(std::function<void()> arrived);

    QString m_cachePath;
    QString m_remoteImageName;
    QByteArray m_dataImage;
    Image m_picture;
    bool m_imageDownloaded = false;
    quint64 m_connection = 0;
    // Each download's callbacks hold a weak copy; a new download or the
    // end of this object makes the older ones fall silent.
    std::shared_ptr<int> m_token;
};
