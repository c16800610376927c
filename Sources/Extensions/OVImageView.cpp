#include "Extensions/OVImageView.h"

#include "Extensions/DownloadedFile.h"
#include "Extensions/ImageExtensions.h"
#include "Extensions/OVImageViewDelegate.h"
#include "Extensions/StringExtensions.h"
#include "Platform/CacheName.h"
#include "Platform/HTTPClient.h"
#include "Platform/Log.h"

#include <QCache>
#include <QHash>
#include <QPointer>

namespace {
namespace imageview {

// A list refresh fills every row's picture view with the same few pictures
// (placeholders, a feed's thumbnails) at the same few sizes; fitting each
// anew took much of the refresh. A fitted picture is kept by the source's
// pixels (their cache key changes with any new pixels), its point size, the
// mode and the box.
struct FitKey {
    qint64 pixels = 0;
    QSizeF size;
    QSizeF box;
    int mode = 0;
    bool operator==(const FitKey&) const = default;
};

size_t qHash(const FitKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.pixels, key.size.width(), key.size.height(), key.box.width(), key.box.height(),
                      key.mode);
}

Image fittedPicture(const Image& source, int mode, const QSizeF& box)
{
    if (mode == 0 || source.isNull())
        return source;
    // Costed in bytes; QCache lets the least recently used go past the cap.
    constexpr qint64 maxBytes = 32ll * 1024 * 1024;
    static QCache<FitKey, Image> kept(maxBytes);
    const FitKey key{source.pixels().cacheKey(), source.size(), box, mode};
    if (const Image* found = kept.object(key))
        return *found;
    const Image fitted = mode == 2 ? ImageExtensions::imageByScalingProportionallyToFitSize(source, box)
                                   : ImageExtensions::imageByScalingProportionallyToFillSize(source, box);
    const qint64 bytes = fitted.pixels().sizeInBytes();
    if (bytes <= maxBytes / 8)
        kept.insert(key, new Image(fitted), bytes);
    return fitted;
}

} // namespace imageview
} // namespace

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
    if (m_imageMode != 0 && m_imageMode != 2 && m_imageMode != 3)
        return;
    const Image shown = imageview::fittedPicture(image, m_imageMode, box);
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
    m_currentImage = imageview::fittedPicture(m_sourceImage, mode, box);
    m_fittedFor = box;
    replaceImage(m_currentImage);
}

void OVImageView::clearPicture()
{
    if (m_connection)
        HTTPClient::shared().cancel(m_connection);
    m_connection = 0;
    m_url.clear();
    m_imageName.clear();
    m_sourceImage = Image();
    m_currentImage = Image();
    setImage(Image());
}

void OVImageView::startPreloadingDistantPictureWithUrl(const QString& url)
{
    // A download still running would otherwise finish into this one's name.
    if (m_connection)
        HTTPClient::shared().cancel(m_connection);
    m_connection = 0;

    setImage(Image());
    m_url = url;
    m_imageName = cacheNameForURL(url);

    QPointer<OVImageView> self(this);
    m_connection = downloadPicture(url, m_cachePath, [self](const Image& picture, const std::optional<Error>& error) {
        if (!self)
            return;
        self->m_connection = 0;
        // A picture in hand shows even when it could not be stored; only a
        // stored one counts as received.
        if (!picture.isNull())
            self->setNewImage(picture);
        if (error)
            self->failed(*error);
        else if (self->m_delegate)
            self->m_delegate->imageViewReceivedImage(self);
    });
}

quint64 OVImageView::downloadPicture(const QString& url, const QString& folder, PictureHandler done)
{
    HTTPRequest request;
    // An address whose escapes do not decode stays invalid and fails as such.
    request.url = QUrl(StringExtensions::cleanURL(url).value_or(QString()));
    request.maxBodyBytes = MaxPictureBytes;
    request.background = true; // a page's feed never waits behind its pictures
    const QString name = cacheNameForURL(url);
    return HTTPClient::shared().send(request, [folder, name, done = std::move(done)](const HTTPResponse& response, const std::optional<Error>& error) {
        if (error) {
            done(Image(), error);
            return;
        }
        Image picture;
        if (const auto undecodable = DownloadedFile::decodePicture(response.body, &picture)) {
            done(Image(), undecodable);
            return;
        }
        QString path;
        std::optional<Error> notStored = DownloadedFile::pathInFolder(folder, name, &path);
        if (!notStored)
            notStored = DownloadedFile::write(path, response.body);
        if (notStored)
            logLine(QStringLiteral("file not saved in OVIMageView: %1").arg(path.isEmpty() ? folder + '/' + name : path));
        done(picture, notStored);
    });
}

void OVImageView::failed(const Error& error)
{
    if (m_delegate)
        m_delegate->imageView(this, error);
}
