#pragma once

#include "Canvas/OVFakePageControl.h"
#include "Canvas/iOSView.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Extensions/OVImageViewDelegate.h"
#include "Platform/ImageView.h"

#include <QPointer>

// The headline picture at the top of a list page, under a translucent caption
// band with a bold title and a row of page dots. It does not page: one picture,
// the first dot lit. The list screen finds it by the identifier "HeaderSlider",
// sets the title, setNbPages() and refresh(), then gives it a cached picture
// (setNewImage) or its cache folder and address (startPreloadingDistantPictureWithUrl).
class iOSHeaderSlider : public iOSView, public OVImageViewDelegate {
public:
    // The picture's mode when the page gives none: it fills the slider.
    static constexpr qint32 kFillMode = 3;
    static QRectF defaultFrameWithLocation(const QPointF& location);

    ~iOSHeaderSlider() override;

    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base keys, plus the picture's "ImageMode", so that a saved page keeps it.
    QVariantMap dictionary() const override;
    // Ignores the settings and refreshes.
    void setSettings(const QVariantMap& settings) override;
    // Gives the number of pages to the dots and redraws them and the slider.
    void refresh() override;

    void startPreloadingDistantPictureWithUrl(const QString& url);
    void setNewImage(const Image& image);
    // No picture, and none still on its way.
    void clearImage();

    void imageViewReceivedImage(OVImageView* view) override;

    qint32 imageMode() const { return m_imageMode; }
    void setImageMode(qint32 mode) { m_imageMode = mode; }
    qint32 nbPages() const { return m_nbPages; }
    void setNbPages(qint32 pages) { m_nbPages = pages; }
    const Image& image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& path) { m_cachePath = path; }
    NSLabel* titleLabel() const { return m_titleLabel; }
    OVFakePageControl* pageControl() const { return m_pageControl; }
    OVImageView* imageView() const { return m_imageView; }
    ImageView* captionBand() const { return m_band; }

private:
    // The parts are subviews of the slider's view and go with it.
    QPointer<OVImageView> m_imageView;
    QPointer<ImageView> m_band;
    QPointer<NSLabel> m_titleLabel;
    QPointer<OVFakePageControl> m_pageControl;
    qint32 m_imageMode = 0; // kept only: the dictionary's mode goes to the picture
    qint32 m_nbPages = 0;
    Image m_image;
    QString m_cachePath;
};
