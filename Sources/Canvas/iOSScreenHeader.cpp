/*
 * Implements the picture header control. It keeps a project picture name and a mode, and refresh()
 * loads that picture by name and hands it, with the mode, to its iOSScreenHeaderView. ownKeys()
 * alone decides which of the two keys are written, for both dictionary() and settings().
 */
#include "Canvas/iOSScreenHeader.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSScreenHeaderView.h"

QRectF iOSScreenHeader::defaultFrameWithLocation(const QPointF& location)
{
    return QRectF(location, QSizeF(64, 64));
}

void iOSScreenHeader::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(QStringLiteral("ScreenHeader"));
    auto* view = new iOSScreenHeaderView(WidgetKeys::frame(dictionary));
    if (dictionary.contains(QStringLiteral("AutoresizingMask")))
        view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setView(view);
    m_imageName = WidgetKeys::stringValue(dictionary, QStringLiteral("ImageName"));
    m_imageMode = WidgetKeys::intValue(dictionary, QStringLiteral("ImageMode"));
    refresh();
}

QVariantMap iOSScreenHeader::ownKeys() const
{
    QVariantMap keys;
    if (!m_imageName.isNull())
        keys.insert(QStringLiteral("ImageName"), m_imageName);
    // A mode of 0 writes no key.
    if (m_imageMode != 0)
        keys.insert(QStringLiteral("ImageMode"), WidgetKeys::integer(m_imageMode));
    return keys;
}

QVariantMap iOSScreenHeader::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    // The header's own keys replace any base entries of the same name.
    dictionary.insert(ownKeys());
    return dictionary;
}

QVariantMap iOSScreenHeader::settings() const
{
    return ownKeys();
}

void iOSScreenHeader::setSettings(const QVariantMap& settings)
{
    // Only a key that is present changes the name; without it the current picture stays.
    if (settings.contains(QStringLiteral("ImageName")))
        m_imageName = WidgetKeys::stringValue(settings, QStringLiteral("ImageName"));
    refresh();
}

void iOSScreenHeader::refresh()
{
    auto* headerView = qobject_cast<iOSScreenHeaderView*>(view());
    // Without a header view nothing is pushed, and the model keeps its values for the next
    // refresh.
    if (!headerView)
        return;
    headerView->setImageMode(m_imageMode);
    headerView->setImage(CanvasProject::imageWithName(m_imageName));
    headerView->setNeedsDisplay();
}
