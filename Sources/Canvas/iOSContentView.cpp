/*
 * Loads and saves a content area and passes its background settings to its view.
 * initWithDictionary builds an iOSContentViewView from the stored frame's size, reads the UUID,
 * picture names and mode, then refreshes. dictionary and settings write those fields back, and
 * setSettings replaces them and refreshes. The retina name is stored and saved but plays no part
 * in drawing.
 */
#include "Canvas/iOSContentView.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSContentViewView.h"

void iOSContentView::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(QStringLiteral("ContentView"));
    const QRectF frame = WidgetKeys::frame(dictionary);
    auto* view = new iOSContentViewView(QRectF(QPointF(0, 0), frame.size()));
    view->setAutoresizingMask(55);
    setView(view);
    // Only set when the key is present, so a dictionary without one leaves the UUID as it was.
    if (dictionary.contains(QStringLiteral("UUID")))
        setUUID(WidgetKeys::stringValue(dictionary, QStringLiteral("UUID")));
    m_imageMode = WidgetKeys::intValue(dictionary, QStringLiteral("ImageMode"));
    m_backgroundImageName = WidgetKeys::stringValue(dictionary, QStringLiteral("ImageName"));
    m_backgroundRetinaImageName = WidgetKeys::stringValue(dictionary, QStringLiteral("RetinaImageName"));
    refresh();
}

QVariantMap iOSContentView::dictionary() const
{
    QVariantMap dictionary;
    // isNull, not isEmpty: an identifier set to an empty text is still written, as are the picture
    // names below.
    if (!identifier().isNull())
        dictionary.insert(QStringLiteral("Identifier"), identifier());
    if (!UUID().isNull())
        dictionary.insert(QStringLiteral("UUID"), UUID());
    dictionary.insert(QStringLiteral("Type"), type());
    WidgetKeys::writeFrame(dictionary, frame());
    // ImageMode is always written, so the next load always finds it.
    dictionary.insert(QStringLiteral("ImageMode"), WidgetKeys::integer(m_imageMode));
    if (!m_backgroundImageName.isNull())
        dictionary.insert(QStringLiteral("ImageName"), m_backgroundImageName);
    if (!m_backgroundRetinaImageName.isNull())
        dictionary.insert(QStringLiteral("RetinaImageName"), m_backgroundRetinaImageName);
    return dictionary;
}

QVariantMap iOSContentView::settings() const
{
    QVariantMap settings;
    if (!m_backgroundImageName.isNull())
        settings.insert(QStringLiteral("ImageName"), m_backgroundImageName);
    if (!m_backgroundRetinaImageName.isNull())
        settings.insert(QStringLiteral("RetinaImageName"), m_backgroundRetinaImageName);
    settings.insert(QStringLiteral("ImageMode"), WidgetKeys::integer(m_imageMode));
    return settings;
}

void iOSContentView::setSettings(const QVariantMap& settings)
{
    // All three fields are replaced from the map, not merged with the current ones.
    m_imageMode = WidgetKeys::intValue(settings, QStringLiteral("ImageMode"));
    m_backgroundImageName = WidgetKeys::stringValue(settings, QStringLiteral("ImageName"));
    m_backgroundRetinaImageName = WidgetKeys::stringValue(settings, QStringLiteral("RetinaImageName"));
    refresh();
}

void iOSContentView::refresh()
{
    iOSContentViewView* view = contentView();
    if (!view)
        return;
    view->setBackgroundColor(m_backgroundColor);
    // An empty name skips the lookup without clearing the view's picture, so a picture shown
    // before stays after the name is cleared.
    if (!m_backgroundImageName.isEmpty()) {
        const Image image = CanvasProject::imageWithName(m_backgroundImageName);
        view->setImageMode(m_imageMode);
        if (!image.isNull())
            view->setImage(image);
    }
    view->setImageMode(m_imageMode);
    // The view redraws only on request, so every change made above needs this.
    view->setNeedsDisplay();
}

iOSContentViewView* iOSContentView::contentView() const
{
    return qobject_cast<iOSContentViewView*>(view());
}
