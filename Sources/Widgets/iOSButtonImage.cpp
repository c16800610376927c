#include "Widgets/iOSButtonImage.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Widgets/ButtonKeys.h"
#include "Widgets/iOSButtonImageView.h"

namespace {

const QString kIOSButtonImageImageName = QStringLiteral("ImageName");
const QString kAlternateImageName = QStringLiteral("AlternateImageName");

} // namespace

void iOSButtonImage::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    setType(QStringLiteral("ButtonImage"));
    auto* view = new iOSButtonImageView(ButtonKeys::frameWithDefaultSize(dictionary, 32, 32));
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setView(view);
    setIdentifier(WidgetKeys::stringValue(dictionary, QStringLiteral("Identifier")));
    if (dictionary.contains(kIOSButtonImageImageName))
        m_imageName = WidgetKeys::stringValue(dictionary, kIOSButtonImageImageName);
    if (dictionary.contains(kAlternateImageName))
        m_alternateImageName = WidgetKeys::stringValue(dictionary, kAlternateImageName);
    m_tag = WidgetKeys::intValue(dictionary, QStringLiteral("Tag"));
    refresh();
}

QVariantMap iOSButtonImage::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    dictionary.insert(settings());
    dictionary.insert(QStringLiteral("Tag"), WidgetKeys::integer(m_tag));
    return dictionary;
}

QVariantMap iOSButtonImage::settings() const
{
    QVariantMap settings;
    ButtonKeys::insertText(settings, kIOSButtonImageImageName, m_imageName);
    ButtonKeys::insertText(settings, kAlternateImageName, m_alternateImageName);
    return settings;
}

void iOSButtonImage::setSettings(const QVariantMap& settings)
{
    if (settings.contains(kIOSButtonImageImageName))
        m_imageName = WidgetKeys::stringValue(settings, kIOSButtonImageImageName);
    refresh();
}

iOSButtonImageView* iOSButtonImage::buttonView() const
{
    return qobject_cast<iOSButtonImageView*>(view());
}

void iOSButtonImage::refresh()
{
    iOSButtonImageView* view = buttonView();
    if (!view)
        return;
    view->setImage(CanvasProject::imageWithName(m_imageName));
    view->setAlternateImage(CanvasProject::imageWithName(m_alternateImageName));
    view->setNeedsDisplay();
}
