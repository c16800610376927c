#include "Menus/iOSTabBarItem.h"

#include "Canvas/WidgetKeys.h"
#include "Menus/MenuIcons.h"
#include "Menus/iOSTabBarItemButton.h"

iOSTabBarItem::~iOSTabBarItem()
{
    delete m_button.data();
}

QRectF iOSTabBarItem::defaultFrameWithLocation(const QPointF&)
{
    return QRectF(0, 0, 32, 32);
}

void iOSTabBarItem::init()
{
    iOSView::init();
    setType(QStringLiteral("TabBarItem"));
}

void iOSTabBarItem::initWithDictionary(const QVariantMap& d)
{
    init();
    delete m_button.data();
    m_button = new iOSTabBarItemButton(WidgetKeys::frame(d));
    m_moduleIdentifier = WidgetKeys::stringValue(d, QStringLiteral("identifier"));
    m_moduleUUID = WidgetKeys::stringValue(d, QStringLiteral("UUID"));
    m_title = WidgetKeys::stringValue(d, QStringLiteral("Title"));
    m_active = WidgetKeys::boolValue(d, QStringLiteral("Active"));
    refresh();
}

QVariantMap iOSTabBarItem::dictionary() const
{
    QVariantMap d = iOSView::dictionary();
    d.insert(QStringLiteral("Active"), m_active);
    if (!m_title.isNull())
        d.insert(QStringLiteral("Title"), m_title);
    if (!m_moduleIdentifier.isNull())
        d.insert(QStringLiteral("identifier"), m_moduleIdentifier);
    if (!m_moduleUUID.isNull())
        d.insert(QStringLiteral("UUID"), m_moduleUUID);
    return d;
}

void iOSTabBarItem::refresh()
{
    iOSTabBarItemButton* button = m_button.data();
    if (!button)
        return;
    // Looked up again each time, so a new project picture under the module's
    // icon name shows at the next layout; tinting waits for the drawing.
    button->setImage(MenuIcons::largeIcon(m_moduleUUID, m_moduleIdentifier));
    button->cell().setTextColor(m_textTintColor);
    button->cell().setSelectedColor(m_selectedTintColor);
    button->setTitle(m_title);
    button->setNeedsDisplay();
}
