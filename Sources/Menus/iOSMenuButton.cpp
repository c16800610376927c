#include "Menus/iOSMenuButton.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Menus/MenuIcons.h"
#include "Menus/iOSMenuButtonView.h"

namespace {
namespace menubutton {

const QString kTitle = QStringLiteral("Title");
const QString kImageName = QStringLiteral("ImageName");
const QString kIconeName = QStringLiteral("IconeName");

// Names reach pictures only through the project's registry, never a path.
Image projectImage(const QString& name)
{
    return name.isEmpty() ? Image() : CanvasProject::imageWithName(name);
}

} // namespace menubutton
} // namespace

void iOSMenuButton::initWithDictionary(const QVariantMap& d)
{
    iOSView::initWithDictionary(d);
    auto* view = new iOSMenuButtonView(WidgetKeys::frame(d));
    view->setAutoresizingMask(WidgetKeys::intValue(d, QStringLiteral("AutoresizingMask")));
    setView(view);
    setType(QStringLiteral("MenuButton"));
    m_title = WidgetKeys::stringValue(d, menubutton::kTitle);
    m_imageName = WidgetKeys::stringValue(d, menubutton::kImageName);
    m_iconeName = WidgetKeys::stringValue(d, menubutton::kIconeName);
    refresh();
}

QVariantMap iOSMenuButton::dictionary() const
{
    QVariantMap d = iOSView::dictionary();
    const std::pair<const QString*, const QString*> keys[] = {
        {&menubutton::kTitle, &m_title}, {&menubutton::kImageName, &m_imageName}, {&menubutton::kIconeName, &m_iconeName}};
    for (const auto& [key, value] : keys)
        if (!value->isNull())
            d.insert(*key, *value);
    return d;
}

iOSMenuButtonView* iOSMenuButton::buttonView() const
{
    return qobject_cast<iOSMenuButtonView*>(view());
}

void iOSMenuButton::refresh()
{
    iOSMenuButtonView* view = buttonView();
    if (!view)
        return;
    const QColor tint = m_textColor.isValid() ? m_textColor : QColor(Qt::black);
    // Tinted at the size it draws, once per picture and colour: the menu
    // rebuilds every button at each change, the pixels rarely change.
    const QSizeF iconSize(iOSMenuButtonView::iconSide, iOSMenuButtonView::iconSide);
    view->setTitle(m_title);
    view->setFontSize(m_fontSize);
    view->setEnableButtonColor(m_enableButtonColor);
    view->setButtonColor(m_buttonColor);
    view->setTextColor(m_textColor);
    view->setImage(menubutton::projectImage(m_imageName));
    view->setIconeImage(MenuIcons::tintedIcon(menubutton::projectImage(m_iconeName), tint, iconSize));
    view->setNeedsDisplay();
}
