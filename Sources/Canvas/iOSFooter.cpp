/*
 * Builds, saves and refreshes the footer band. initWithDictionary runs the plain base init instead
 * of the dictionary form, makes the footer view from the stored frame, and restores the background
 * picture by name before a refresh. setTabBarBackground needs that view, which is why it runs only
 * after setView.
 */
#include "Canvas/iOSFooter.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSFooterView.h"

QRectF iOSFooter::defaultFrameWithLocation(const QPointF&)
{
    // The location is ignored: a new footer is always 320 by 44 at y 436, so its bottom is at 480.
    return QRectF(0, 436, 320, 44);
}

void iOSFooter::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    const QRectF frame = WidgetKeys::frame(dictionary);
    if (dictionary.contains(QStringLiteral("UUID")))
        setUUID(WidgetKeys::stringValue(dictionary, QStringLiteral("UUID")));
    auto* view = new iOSFooterView(frame);
    view->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::MinYMargin);
    setView(view);
    setType(QStringLiteral("Footer"));
    if (dictionary.contains(QStringLiteral("BackgroundImage")))
        setTabBarBackground(WidgetKeys::stringValue(dictionary, QStringLiteral("BackgroundImage")));
    refresh();
}

QVariantMap iOSFooter::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    if (!m_backgroundImageName.isNull())
        dictionary.insert(QStringLiteral("BackgroundImage"), m_backgroundImageName);
    return dictionary;
}

void iOSFooter::refresh()
{
    if (view())
        view()->setNeedsDisplay();
}

void iOSFooter::setTabBarBackground(const QString& imageName)
{
    // Cleared first, so when there is no footer view the name is not kept and dictionary writes no
    // BackgroundImage.
    m_backgroundImageName = QString();
    auto* footerView = qobject_cast<iOSFooterView*>(view());
    if (!footerView)
        return;
    if (imageName.isNull()) {
        footerView->setBackgroundImage(Image());
        return;
    }
    footerView->setBackgroundImage(CanvasProject::imageWithName(imageName));
    m_backgroundImageName = imageName;
}
