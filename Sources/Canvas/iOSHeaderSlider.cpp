/*
 * Builds the header slider's view tree and feeds it. initWithDictionary makes an
 * iOSHeaderSliderView and nests in it the picture, then a 60-point caption band that holds the
 * title label and the page dots. The picture view reports each arrival through the delegate
 * callback, which calls refresh(). refresh() hands the page count to the dots and redraws. The
 * parts are held through QPointer and may be gone, so every call that forwards to them checks them
 * first.
 */
#include "Canvas/iOSHeaderSlider.h"

#include "Canvas/OVFakePageControl.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSHeaderSliderView.h"
#include "Extensions/ImageExtensions.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"

namespace {

// The caption band counts its subviews' positions from its bottom edge. Its
// shade spans the band at any width (a wider device widens the band).
class CaptionBand : public ImageView {
public:
    using ImageView::ImageView;
    bool isFlipped() const override { return false; }

protected:
    // Draws the shade over the band's current bounds rather than at the size it was built with, so
    // a band widened by its mask stays fully shaded. With no image it draws nothing.
    void drawRect(QPainter& painter, const QRectF&) override
    {
        if (!image().isNull())
            image().draw(painter, bounds());
    }
};

}

QRectF iOSHeaderSlider::defaultFrameWithLocation(const QPointF& location)
{
    return QRectF(location, QSizeF(320, 120));
}

iOSHeaderSlider::~iOSHeaderSlider()
{
    // Detaches itself as delegate so that a picture still loading cannot call back into a slider
    // being destroyed. The check covers an image view already deleted with its superview.
    if (m_imageView)
        m_imageView->setDelegate(nullptr);
}

void iOSHeaderSlider::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(QStringLiteral("HeaderSlider"));
    const QRectF frame = WidgetKeys::frame(dictionary);
    const double w = frame.width(), h = frame.height();
    auto* view = new iOSHeaderSliderView(frame);
    if (dictionary.contains(QStringLiteral("AutoresizingMask")))
        view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setView(view);

    // The picture covers the whole slider from its origin, e.g. (0, 0, 320, 120) for the default
    // frame.
    m_imageView = new OVImageView(QRectF(0, 0, w, h));
    // A headline picture fills its place (the overflow cropped) unless the page
    // says otherwise: fitted or as it is, it would leave bands beside it.
    m_imageView->setImageMode(dictionary.contains(QStringLiteral("ImageMode"))
                                  ? WidgetKeys::intValue(dictionary, QStringLiteral("ImageMode"))
                                  : kFillMode);
    m_imageView->setDelegate(this);
    m_imageView->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::MinYMargin
                                     | View::HeightSizable);
    view->addSubview(m_imageView);

    // h - 60 puts the band on the last 60 points: on a 120-high slider it starts at y 60 and ends
    // at 120.
    m_band = new CaptionBand(QRectF(0, h - 60, w, 60));
    m_band->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::MaxYMargin);
    // The shade is built at the band's starting width, and drawRect stretches it to the band's
    // later bounds.
    m_band->setImage(ImageExtensions::imageWithColor(QColor::fromRgbF(0, 0, 0, 0.5), QRectF(0, 0, w, 60)));
    view->addSubview(m_band);

    // The band is not flipped, so y 20 with height 30 sets the title 20 to 50 points above the
    // band's bottom edge, clear of the dots at 6 to 18.
    m_titleLabel = new NSLabel(QRectF(10, 20, w - 20, 30));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    QFont font;
    font.setPixelSize(13); // one screen point is one pixel of the preview
    font.setBold(true);
    m_titleLabel->setFont(font);
    m_titleLabel->setTextAlignment(0);
    m_titleLabel->setAutoresizingMask(View::WidthSizable);
    m_band->addSubview(m_titleLabel);

    // The dots stay centred under the picture on a wider device.
    m_pageControl = new OVFakePageControl(QRectF(10, 6, w - 20, 12));
    m_pageControl->setAutoresizingMask(View::WidthSizable);
    m_band->addSubview(m_pageControl);

    // Runs last, so the dots get the page count and the view redraws only once all the parts are
    // in place.
    refresh();
}

QVariantMap iOSHeaderSlider::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    // The image view's mode is saved, not m_imageMode. With no image view the key is left out.
    if (m_imageView)
        dictionary.insert(QStringLiteral("ImageMode"), WidgetKeys::integer(m_imageView->imageMode()));
    return dictionary;
}

void iOSHeaderSlider::setSettings(const QVariantMap&)
{
    refresh();
}

void iOSHeaderSlider::refresh()
{
    if (m_pageControl) {
        // m_nbPages stays 0 until the list screen calls setNbPages(), so before that the dots
        // receive 0.
        m_pageControl->setNbPages(m_nbPages);
        m_pageControl->setNeedsDisplay();
    }
    if (view())
        view()->setNeedsDisplay();
}

void iOSHeaderSlider::startPreloadingDistantPictureWithUrl(const QString& url)
{
    if (!m_imageView)
        return;
    // The slider's cache folder reaches the image view only here, just before the load starts.
    m_imageView->setCachePath(m_cachePath);
    m_imageView->startPreloadingDistantPictureWithUrl(url);
}

void iOSHeaderSlider::setNewImage(const Image& image)
{
    if (m_imageView)
        m_imageView->setNewImage(image);
}

void iOSHeaderSlider::clearImage()
{
    if (m_imageView)
        m_imageView->clearPicture();
}

void iOSHeaderSlider::imageViewReceivedImage(OVImageView*)
{
    // A finished load only redraws: the image view holds and draws the picture itself.
    refresh();
}
