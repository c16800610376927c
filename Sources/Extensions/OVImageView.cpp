#include "Extensions/OVImageView.h"

#include "Extensions/DownloadedFile.h"
#include "Extensions/ImageExtensions.h"
#include "Extensions/OVImageViewDelegate.h"
#include "Extensions/StringExtensions.h"
#include "Platform/CacheName.h"
#include "Platform/HTTPClient.h"
#include "Platform/Log.h"

#include <QPointer>

OVImageView::OVImageView(const QRectF& frame, QWidget* parent)
    : ImageView(frame, parent)
{
}

OVImageView::~OVImageView()
{
    if (m_connection)
        HTTPClient::shared().cancel(m_connection);
}

void OVImageView::setNewImage(const Image& image)
{
    const QSizeF box = bounds().size();
    Image shown;
    switch (m_imageMode) {
    case 0:
        shown = image;
        break;
    case 2:
        if (!image.isNull())
            shown = ImageExtensions::imageByScalingProportionallyToFitSize(image, box);
        break;
    case 3:
        if (!image.isNull())
            shown = ImageExtensions::imageByScalingProportionallyToFillSize(image, box);
        break;
    default:
        return;
    }
    m_sourceImage = image;
    m_currentImage = shown;
    m_fittedFor = box;
    setImage(shown);
}

void OVImageView::drawRect(QPainter& painter, const QRectF& rect)
{
    // Refit only when something changed: fitting at every redraw gives the
    // same picture for the same bounds, at a cost.
    if (!m_currentImage.isNull() && (image().isNull() || m_fittedFor != bounds().size()))
        fit();
    ImageView::drawRect(painter, rect);
}

void OVImageView::fit()
{
    const int mode = m_imageMode;
    if (mode != 0 && mode != 2 && mode != 3)
        return;
    const QSizeF box = bounds().size();
    m_currentImage = mode == 0 ? m_sourceImage
        : mode == 2            ? ImageExtensions::imageByScalingProportionallyToFitSize(m_sourceImage, box)
                               : ImageExtensions::imageByScalingProportionallyToFillSize(m_sourceImage, box);
    m_fittedFor = box;
    replaceImage(m_currentImage);
}

void OVImageView::startPreloadingDistantPictureWithUrl(const QString& url)
{
    // A download still running would otherwise finish into this one's name.
    if (m_connection)
        HTTPClient::shared().cancel(m_connection);
    m_connection = 0;

    setImage(Image());
    m_imageName.clear();
    m_url = url;

    HTTPRequest request;
    // An address whose escapes do not decode stays invalid and fails as such.
    request.url = QUrl(StringExtensions::cleanURL(url).value_or(QString()));
    request.maxBodyBytes = MaxPictureBytes;
    m_imageName = cacheNameForURL(url);

    QPointer<OVImageView> self(this);
    m_connection = HTTPClient::shared().send(request, [self](const HTTPResponse& response, const std::optional<Error>& error) {
        if (!self)
            return;
        self->m_connection = 0;
        if (error)
            self->failed(*error);
        else
            self->received(response.body);
    });
}

void OVImageView::received(const QByteArray& data)
{
    Image picture;
    if (const auto error = DownloadedFile::decodePicture(data, &picture)) {
        failed(*error);
        return;
    }
    QString path;
    std::optional<Error> error = DownloadedFile::pathInFolder(m_cachePath, m_imageName, &path);
    if (!error)
        error = DownloadedFile::write(path, data);
    if (error)
        logLine(QStringLiteral("file not saved in OVIMageView: %1").arg(path.isEmpty() ? m_cachePath + '/' + m_imageName : path));

    // The picture is in hand, so it shows either way; only a stored one counts as received.
    setNewImage(picture);
    if (error) {
        failed(*error);
        return;
    }
    if (m_delegate)
        m_delegate->imageViewReceivedImage(this);
}

void OVImageView::failed(const Error& error)
{
    if (m_delegate)
        m_delegate->imageView(this, error);
}
