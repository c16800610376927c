#pragma once

#include "Canvas/iOSView.h"
#include "Widgets/RemotePictureDownload.h"

// What the image view and the user badge share: a remote picture that, once
// downloaded, wins over their other pictures at each refresh.
class RemotePictureControl : public iOSView {
public:
    // Returns at once; the control refreshes only when the download has
    // brought a picture (see RemotePictureDownload).
    void startLoadingDistantImageWithUrl(const QString& url);

    QString cachePath() const { return m_download.cachePath(); }
    void setCachePath(const QString& path) { m_download.setCachePath(path); }
    QString remoteImageName() const { return m_download.remoteImageName(); }
    const QByteArray& dataImage() const { return m_download.dataImage(); }
    bool imageDownloaded() const { return m_download.imageDownloaded(); }
    void setImageDownloaded(bool downloaded) { m_download.setImageDownloaded(downloaded); }
    bool isDownloading() const { return m_download.isDownloading(); }

protected:
    // The finished download's picture; null while imageDownloaded is off.
    Image downloadedPicture() const { return m_download.picture(); }

private:
    RemotePictureDownload m_download;
};
