#include "Widgets/iOSButtonImage.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Widgets/ButtonKeys.h"
#include "Widgets/iOSButtonImageView.h"

namespace {
namespace buttonimage {

const QString kImageName = QStringLiteral("ImageName");
const QString kAlternateImageName = QStringLiteral("AlternateImageName");

} // namespace buttonimage
} // namespace

void iOSButtonImage::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    setType(QStringLiteral("ButtonImage"));
    auto* view = new iOSButtonImageView(ButtonKeys::frameWithDefaultSize(dictionary, 32, 32));
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setView(view);
    setIdentifier(WidgetKeys::stringValue(dictionary, QStringLiteral("Identifier")));
    if (dictionary.contains(buttonimage::kImageName))
        m_imageName = WidgetKeys::stringValue(dictionary, buttonimage::kImageName);
    if (dictionary.contains(buttonimage::kAlternateImageName))
        m_alternateImageName = WidgetKeys::stringValue(dictionary, buttonimage::kAlternateImageName);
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
    ButtonKeys::insertText(settings, buttonimage::kImageName, m_imageName);
    ButtonKeys::insertText(settings, buttonimage::kAlternateImageName, m_alternateImageName);
    return settings;
}

void iOSButtonImage::setSettings(const QVariantMap& settings)
{
    if (settings.contains(buttonimage::kImageName))
        m_imageName = WidgetKeys::stringValue(settings, buttonimage::kImageName);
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
