#include "Widgets/iOSImageView.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Widgets/ButtonKeys.h"
#include "Widgets/iOSImageViewView.h"

namespace {
namespace imageview {

const QString kImageName = QStringLiteral("ImageName");
const QString kImageMode = QStringLiteral("ImageMode");
const QString kDefaultColor = QStringLiteral("DefaultColor");

} // namespace imageview
} // namespace

void iOSImageView::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(QStringLiteral("ImageView"));
    auto* view = new iOSImageViewView(WidgetKeys::frame(dictionary));
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setView(view);
    readKeys(dictionary);
    refresh();
}

void iOSImageView::readKeys(const QVariantMap& dictionary)
{
    if (dictionary.contains(imageview::kImageName))
        m_imageName = WidgetKeys::stringValue(dictionary, imageview::kImageName);
    if (dictionary.contains(imageview::kImageMode))
        m_imageMode = WidgetKeys::intValue(dictionary, imageview::kImageMode);
    if (dictionary.contains(imageview::kDefaultColor))
        m_defaultColor = WidgetKeys::colorValue(dictionary, imageview::kDefaultColor);
}

QVariantMap iOSImageView::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    dictionary.insert(settings());
    return dictionary;
}

QVariantMap iOSImageView::settings() const
{
    QVariantMap settings;
    ButtonKeys::insertText(settings, imageview::kImageName, m_imageName);
    settings.insert(imageview::kImageMode, WidgetKeys::integer(m_imageMode));
    ButtonKeys::insertColor(settings, imageview::kDefaultColor, m_defaultColor);
    return settings;
}

void iOSImageView::setSettings(const QVariantMap& settings)
{
    readKeys(settings);
    refresh();
}

iOSImageViewView* iOSImageView::imageView() const
{
    return qobject_cast<iOSImageViewView*>(view());
}

void iOSImageView::refresh()
{
    iOSImageViewView* view = imageView();
    if (!view)
        return;
    Image picture = downloadedPicture();
    if (picture.isNull())
        picture = m_image.isNull() ? CanvasProject::imageWithName(m_imageName) : m_image;
    view->setImage(picture);
    view->setImageMode(m_imageMode);
    view->setDefaultColor(m_defaultColor);
    view->setNeedsDisplay();
}

void iOSImageView::setNewImage(const Image& image)
{
    setImageDownloaded(false);
    m_image = image;
    refresh();
}

QSizeF iOSImageView::imageSize() const
{
    const iOSImageViewView* view = imageView();
    return view && !view->image().isNull() ? view->image().size() : QSizeF();
}
