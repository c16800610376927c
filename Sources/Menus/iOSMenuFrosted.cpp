#include "Menus/iOSMenuFrosted.h"

#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSSimpleViewView.h"
#include "Menus/iOSMenuFrostedCell.h"
#include "Menus/iOSMenuFrostedContentView.h"
#include "Platform/BlurredBackgroundView.h"

namespace {

// The page's mask with a flexible top margin too.
constexpr int allFlexible = 63; // pageMask and View::MinYMargin

} // namespace

QColor iOSMenuFrosted::defaultSelectedColor() const { return rgb(69, 183, 213); }
QColor iOSMenuFrosted::defaultTextColor() const { return rgb(50, 50, 50); }
QColor iOSMenuFrosted::defaultSelectedTextColor() const { return rgb(255, 255, 255); }
QColor iOSMenuFrosted::defaultHeaderTextColor() const { return rgb(55, 55, 55); }

QColor iOSMenuFrosted::defaultFor(Setting setting) const
{
    switch (setting) {
    case Setting::HeaderTextColor: return defaultHeaderTextColor();
    case Setting::TextColor: return defaultTextColor();
    case Setting::SelectedTintColor: return defaultSelectedColor();
    case Setting::SelectedTextColor: return defaultSelectedTextColor();
    default: return QColor();
    }
}

DrawerMenu::Settings iOSMenuFrosted::writtenSettings() const
{
    static constexpr Setting keys[] = {Setting::TextColor, Setting::SelectedTintColor, Setting::SelectedTextColor,
                                       Setting::HeaderTextColor, Setting::HeaderTitle, Setting::HeaderImageName,
                                       Setting::FooterImageName};
    return keys;
}

DrawerMenu::Settings iOSMenuFrosted::settingsOrder() const
{
    static constexpr Setting keys[] = {Setting::SelectedTintColor, Setting::SelectedTextColor, Setting::TextColor,
                                       Setting::HeaderTextColor, Setting::HeaderTitle, Setting::HeaderImageName,
                                       Setting::FooterImageName};
    return keys;
}

void iOSMenuFrosted::initWithDictionary(const QVariantMap& d)
{
    iOSView::initWithDictionary(d);
    setType(QStringLiteral("MenuFrostedView"));
    const qint32 x = WidgetKeys::intValue(d, QStringLiteral("FrameOriginX"));
    const qint32 y = WidgetKeys::intValue(d, QStringLiteral("FrameOriginY"));
    const qint32 w = WidgetKeys::intValue(d, QStringLiteral("FrameSizeWidth"));
    const qint32 h = WidgetKeys::intValue(d, QStringLiteral("FrameSizeHeight"));
    if (d.contains(QStringLiteral("UUID")))
        setUUID(WidgetKeys::stringValue(d, QStringLiteral("UUID")));
    auto* page = new iOSSimpleViewView(QRectF(0, 0, w, h));
    page->setAutoresizingMask(pageMask);
    setView(page);

    auto* content = new iOSMenuFrostedContentView(QRectF(x, y, w, h));
    content->setAutoresizingMask(allFlexible);
    page->addSubview(content);
    setContentView(content);

    auto* blurred = new BlurredBackgroundView(QRectF(0, 0, w - 100, h));
    blurred->setSaturationFactor(saturationFactor);
    blurred->setBlurRadius(blurRadius);
    blurred->setAutoresizingMask(drawerMask);
    page->addSubview(blurred);
    m_blurredView = blurred;

    auto* list = new iOSTableViewView(QRectF(0, 0, w - 100, h));
    list->setTranslucent(true);
    list->setAutoresizingMask(pageMask);
    blurred->addSubview(list);
    setTableView(list);

    static constexpr Setting order[] = {Setting::HeaderTitle, Setting::TextColor, Setting::SelectedTintColor,
                                        Setting::SelectedTextColor, Setting::HeaderTextColor, Setting::HeaderImageName,
                                        Setting::FooterImageName};
    readSettings(d, order);
    setSelectedTab(0);
    refresh();
}

std::unique_ptr<iOSTableCell> iOSMenuFrosted::makeRow(const QVariantMap& item, qint32 width) const
{
    auto row = std::make_unique<iOSMenuFrostedCell>();
    row->initWithDictionary(item, width);
    row->setContentItem(item);
    row->setModeBackground(4);
    row->setTextColor(textColor());
    row->refresh();
    return row;
}

void iOSMenuFrosted::didRefresh()
{
    if (m_blurredView)
        m_blurredView->resetFilters();
}

void iOSMenuFrosted::didShowPage()
{
    // A new page picture lies beneath the drawer.
    if (m_blurredView)
        m_blurredView->resetFilters();
}
