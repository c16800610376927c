#include "Widgets/iOSImageView.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Widgets/ButtonKeys.h"
#include "Widgets/iOSImageViewView.h"

namespace {

const QString kIOSImageViewImageName = QStringLiteral("ImageName");
const QString kIOSImageViewImageMode = QStringLiteral("ImageMode");
const QString kDefaultColor = QStringLiteral("DefaultColor");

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
    if (dictionary.contains(kIOSImageViewImageName))
        m_imageName = WidgetKeys::stringValue(dictionary, kIOSImageViewImageName);
    if (dictionary.contains(kIOSImageViewImageMode))
        m_imageMode = WidgetKeys::intValue(dictionary, kIOSImageViewImageMode);
    if (dictionary.contains(kDefaultColor))
        m_defaultColor = WidgetKeys::colorValue(dictionary, kDefaultColor);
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
    ButtonKeys::insertText(settings, kIOSImageViewImageName, m_imageName);
    settings.insert(kIOSImageViewImageMode, WidgetKeys::integer(m_imageMode));
    ButtonKeys::insertColor(settings, kDefaultColor, m_defaultColor);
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
