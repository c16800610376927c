#include "Widgets/RemotePictureDownload.h"

#include "Extensions/DownloadedFile.h"
#include "Platform/CacheName.h"
#include "Platform/HTTPClient.h"

#include <QUrl>

RemotePictureDownload::RemotePictureDownload() = default;

RemotePictureDownload::~RemotePictureDownload()
{
    abandon();
}

void RemotePictureDownload::abandon()
{
    if (m_connection)
        HTTPClient::shared().cancel(m_connection);
    m_connection = 0;
    m_token.reset();
}

void RemotePictureDownload::start(const QString& url, std::function<void()> arrived)
{
    abandon();
    m_imageDownloaded = false;
    m_dataImage = QByteArray();
    m_picture = Image();
    m_remoteImageName = cacheNameForURL(url);

    m_token = std::make_shared<int>(0);
    const std::weak_ptr<int> token = m_token;
    HTTPRequest request;
    request.url = QUrl(url); // HTTPClient refuses anything but http and https
    request.maxBodyBytes = MaxPictureBytes;
    request.background = true;
    request.chunk = [this, token](const QByteArray& bytes) {
        if (!token.expired())
            m_dataImage.append(bytes);
    };
    m_connection = HTTPClient::shared().send(request, [this, token, arrived = std::move(arrived)](const HTTPResponse&, const std::optional<Error>& error) {
        if (token.expired())
            return;
        m_connection = 0;
        if (!error)
            finished(arrived);
    });
}

void RemotePictureDownload::finished(std::function<void()> arrived)
{
    Image picture;
    if (DownloadedFile::decodePicture(m_dataImage, &picture))
        return;
    QString path;
    // A cache file that cannot be written costs only the next visit's
    // download; the picture in hand shows all the same.
    if (!m_cachePath.isEmpty() && !DownloadedFile::pathInFolder(m_cachePath, m_remoteImageName, &path))
        DownloadedFile::write(path, m_dataImage);
    m_picture = picture;
    m_imageDownloaded = true;
    if (arrived)
        arrived();
}
