#pragma once

#include "Platform/Error.h"
#include "Platform/ImageView.h"

#include <functional>
#include <optional>

class OVImageViewDelegate;

// The picture view of the simulated controls: shows a picture fitted by its
// image mode and can fetch a remote picture into a cache folder.
//
// Image modes: 0 shows the picture as it is (the image view's own scaling
// applies), 2 scales it to fit inside the bounds, 3 scales it to fill them
// (the overflow cropped); any other mode leaves the view as it was. The
// picture is fitted again whenever the bounds have changed at a redraw.
//
// A download is written to cachePath under the cache name of the address as
// the caller gave it, before cleaning, so every reader of the cache finds it.
// Only a successful answer that decodes as a picture is stored and shown;
// anything else is a failure told to the delegate. Starting a download drops
// the one still running, so two answers never mix. Callers look in the cache
// themselves before they ask for a download: the view never reads it.
class OVImageView : public ImageView {
    Q_OBJECT
public:
    // Answers above this size are refused.
    static constexpr qint64 MaxPictureBytes = 20ll * 1024 * 1024;

    explicit OVImageView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);
    ~OVImageView() override;

    int imageMode() const { return m_imageMode; }
    // Used by later setNewImage calls; the picture shown does not change.
    void setImageMode(int mode) { m_imageMode = mode; }

    // Fits the picture by the mode against the current bounds and shows it.
    void setNewImage(const Image& image);
    // The picture last given to setNewImage, as fitted.
    const Image& currentImage() const { return m_currentImage; }

    void startPreloadingDistantPictureWithUrl(const QString& url);
    // Shows no picture; a download under way is dropped and never lands.
    void clearPicture();

    // The download itself, for callers whose downloads must outlive any one
    // view: fetches the address and, when the answer is a picture, stores it
    // in folder under the address's cache name. done gets the picture (null
    // when there is none) and the error, if any: a picture with an error was
    // received but not stored. Gives the HTTPClient connection.
    using PictureHandler = std::function<void(const Image& picture, const std::optional<Error>& error)>;
    static quint64 downloadPicture(const QString& url, const QString& folder, PictureHandler done);

    QString url() const { return m_url; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& path) { m_cachePath = path; }
    // The cache file name of the last download asked for.
    QString imageName() const { return m_imageName; }
    // Kept for the caller; the view does not use it.
    const Image& defaultImage() const { return m_defaultImage; }
    void setDefaultImage(const Image& image) { m_defaultImage = image; }

    // Not owned; the owner clears it before it goes.
    OVImageViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(OVImageViewDelegate* delegate) { m_delegate = delegate; }

    bool isDownloading() const { return m_connection != 0; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void fit();
    void failed(const Error& error);

    int m_imageMode = 0;
    Image m_sourceImage;  // as given, so refitting never degrades it
    Image m_currentImage; // as fitted
    QSizeF m_fittedFor;
    QString m_url;
    QString m_cachePath;
    QString m_imageName;
    Image m_defaultImage;
    OVImageViewDelegate* m_delegate = nullptr;
    quint64 m_connection = 0;
};
