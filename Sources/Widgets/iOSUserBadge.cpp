#include "Widgets/iOSUserBadge.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Widgets/ButtonKeys.h"
#include "Widgets/iOSUserBadgeView.h"

namespace {
namespace userbadge {

const QString kImageName = QStringLiteral("ImageName");

} // namespace userbadge
} // namespace

void iOSUserBadge::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(QStringLiteral("UserBadge"));
    auto* view = new iOSUserBadgeView(WidgetKeys::frame(dictionary));
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setView(view);
    m_imageName = WidgetKeys::stringValue(dictionary, userbadge::kImageName);
    refresh();
}

QVariantMap iOSUserBadge::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    dictionary.insert(settings());
    return dictionary;
}

QVariantMap iOSUserBadge::settings() const
{
    QVariantMap settings;
    ButtonKeys::insertText(settings, userbadge::kImageName, m_imageName);
    return settings;
}

void iOSUserBadge::setSettings(const QVariantMap& settings)
{
    m_imageName = WidgetKeys::stringValue(settings, userbadge::kImageName);
    refresh();
}

iOSUserBadgeView* iOSUserBadge::badgeView() const
{
    return qobject_cast<iOSUserBadgeView*>(view());
}

void iOSUserBadge::refresh()
{
    iOSUserBadgeView* view = badgeView();
    if (!view)
        return;
    const Image downloaded = downloadedPicture();
    view->setImage(downloaded.isNull() ? CanvasProject::imageWithName(m_imageName) : downloaded);
    view->setNeedsDisplay();
}
