#include "Menus/SideBarMenu.h"

#include "Canvas/BackgroundContentView.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSSimpleViewView.h"
#include "Lists/iOSTableViewHeader.h"
#include "Menus/iOSSideBarContentView.h"

QColor SideBarMenu::defaultColor() const { return rgb(79, 193, 233); }
QColor SideBarMenu::defaultSelectedColor() const { return rgb(69, 183, 213); }
QColor SideBarMenu::defaultTextColor() const { return rgb(255, 255, 255); }
QColor SideBarMenu::defaultSelectedTextColor() const { return rgb(255, 255, 255); }
QColor SideBarMenu::defaultHeaderColor() const { return rgb(59, 173, 203); }
QColor SideBarMenu::defaultHeaderTextColor() const { return rgb(255, 255, 255); }

QColor SideBarMenu::defaultFor(Setting setting) const
{
    switch (setting) {
    case Setting::HeaderColor: return defaultHeaderColor();
    case Setting::HeaderTextColor: return defaultHeaderTextColor();
    case Setting::TintColor: return defaultColor();
    case Setting::TextColor: return defaultTextColor();
    case Setting::SelectedTintColor: return defaultSelectedColor();
    case Setting::SelectedTextColor: return defaultSelectedTextColor();
    default: return QColor();
    }
}

DrawerMenu::Settings SideBarMenu::writtenSettings() const
{
    static constexpr Setting keys[] = {Setting::TintColor, Setting::TextColor, Setting::SelectedTintColor,
                                       Setting::SelectedTextColor, Setting::HeaderColor, Setting::HeaderTextColor,
                                       Setting::HeaderTitle, Setting::HeaderImageName, Setting::FooterImageName};
    return keys;
}

DrawerMenu::Settings SideBarMenu::settingsOrder() const
{
    static constexpr Setting keys[] = {Setting::TintColor, Setting::SelectedTintColor, Setting::SelectedTextColor,
                                       Setting::TextColor, Setting::HeaderColor, Setting::HeaderTextColor,
                                       Setting::HeaderTitle, Setting::HeaderImageName, Setting::FooterImageName};
    return keys;
}

void SideBarMenu::initWithDictionary(const QVariantMap& d)
{
    iOSView::initWithDictionary(d);
    setType(menuType());
    const qint32 w = WidgetKeys::intValue(d, QStringLiteral("FrameSizeWidth"));
    const qint32 h = WidgetKeys::intValue(d, QStringLiteral("FrameSizeHeight"));
    if (d.contains(QStringLiteral("UUID")))
        setUUID(WidgetKeys::stringValue(d, QStringLiteral("UUID")));
    auto* page = new iOSSimpleViewView(QRectF(0, 0, w, h));
    setView(page);
    auto* list = new iOSTableViewView(QRectF(0, 0, w - 100, h));
    auto* content = new iOSSideBarContentView(QRectF(w - 100, 0, w, h));
    page->setAutoresizingMask(pageMask);
    list->setAutoresizingMask(drawerMask);
    content->setAutoresizingMask(besideDrawerMask);
    page->addSubview(list);
    page->addSubview(content);
    setTableView(list);
    setContentView(content);

    static constexpr Setting order[] = {Setting::HeaderTitle, Setting::TintColor, Setting::TextColor,
                                        Setting::SelectedTintColor, Setting::SelectedTextColor, Setting::HeaderColor,
                                        Setting::HeaderTextColor, Setting::HeaderImageName, Setting::FooterImageName};
    readSettings(d, order);
    setSelectedTab(0);
    refresh();
}

void SideBarMenu::prepareList(iOSTableViewView& list)
{
    list.setBackgroundColor(m_tintColor);
}

void SideBarMenu::dressTitleBand(iOSTableViewHeader& band)
{
    if (BackgroundContentView* ground = band.backgroundView()) {
        ground->setMode(BackgroundContentView::Color);
        ground->setColor(m_headerColor);
    }
}
