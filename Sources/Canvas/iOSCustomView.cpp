/*
 * Loads, saves and refreshes a free rectangle control. initWithDictionary keeps the stored frame
 * and autoresizing mask for its iOSCustomViewView, reads the picture name, mode and colour, then
 * refreshes. dictionary adds those fields to the base keys. refresh and setBackgroundImage push
 * the fields into the view and ask for a redraw.
 */
#include "Canvas/iOSCustomView.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSCustomViewView.h"
#include "Extensions/ColorExtensions.h"

QRectF iOSCustomView::defaultFrameWithLocation(const QPointF& location)
{
    return QRectF(location, QSizeF(256, 256));
}

void iOSCustomView::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(QStringLiteral("CustomView"));
    auto* view = new iOSCustomViewView(WidgetKeys::frame(dictionary));
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setView(view);
    m_imageName = WidgetKeys::stringValue(dictionary, QStringLiteral("ImageName"));
    m_imageMode = WidgetKeys::intValue(dictionary, QStringLiteral("ImageMode"));
    m_backgroundColor = WidgetKeys::colorValue(dictionary, QStringLiteral("BackgroundColor"));
    refresh();
}

QVariantMap iOSCustomView::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    if (!m_imageName.isNull()) {
        dictionary.insert(QStringLiteral("ImageName"), m_imageName);
        // The mode is saved only with a name, so a control without a picture loses its mode on
        // save.
        dictionary.insert(QStringLiteral("ImageMode"), WidgetKeys::integer(m_imageMode));
    }
    if (m_backgroundColor.isValid())
        dictionary.insert(QStringLiteral("BackgroundColor"), ColorExtensions::hexStringFromColor(m_backgroundColor));
    return dictionary;
}

void iOSCustomView::refresh()
{
    auto* customView = qobject_cast<iOSCustomViewView*>(view());
    if (!customView)
        return;
    customView->setBackgroundColor(m_backgroundColor);
    if (!m_imageName.isEmpty()) {
        customView->setImage(CanvasProject::imageWithName(m_imageName));
        // The mode is passed only with a name, so without one the view keeps its earlier mode as
        // well as its picture.
        customView->setImageMode(m_imageMode);
    }
    customView->setNeedsDisplay();
}

void iOSCustomView::setBackgroundImage(const QString& imageName)
{
    m_imageName = imageName;
    // Unlike setImageName, this redraws at once.
    refresh();
}
