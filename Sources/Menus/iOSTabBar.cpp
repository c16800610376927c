#include "Menus/iOSTabBar.h"

#include "App/OneProject.h"
#include "App/TemplateManager.h"
#include "Canvas/BasicView.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/DisplayController.h"
#include "Canvas/WidgetKeys.h"
#include "Design/WorkspaceLink.h"
#include "Extensions/ColorExtensions.h"
#include "Menus/iOSTabBarContentView.h"
#include "Menus/iOSTabBarItem.h"
#include "Menus/iOSTabBarItemButton.h"
#include "Menus/iOSTabBarView.h"

#include <algorithm>

namespace {

const QString kTabs = QStringLiteral("tabs");
const QString kBarType = QStringLiteral("BarType");
const QString kBackgroundImage = QStringLiteral("BackgroundImage");

// Flexible left margin, width, right margin, height and bottom margin: the
// page follows the device the preview shows.
constexpr int pageMask = View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::HeightSizable
                         | View::MaxYMargin;

// Only the picture style is kept; every other stored style draws as the flat bar.
qint32 foldedBarType(const QVariantMap& d)
{
    return WidgetKeys::intValue(d, kBarType) == 1 ? 1 : 4;
}

// The colour keys in the order of the bar's colour fields, with their defaults.
struct ColorKey {
    const char* key;
    QColor (*fallback)();
};

const ColorKey colorKeys[] = {
    {"TintColor", &iOSTabBar::defaultBarTintColor},
    {"TextTintColor", &iOSTabBar::defaultTextTintColor},
    {"SelectedTintColor", &iOSTabBar::defaultSelectedTintColor},
};

QColor readColor(const QVariantMap& d, const char* key)
{
    return ColorExtensions::colorWithHexString(WidgetKeys::stringValue(d, QLatin1String(key)));
}

} // namespace

iOSTabBar::iOSTabBar() = default;

iOSTabBar::~iOSTabBar()
{
    // The tabs take their buttons off the bar view as they go.
    m_tabs.clear();
    delete m_moreButton.data();
}

QColor iOSTabBar::defaultBarTintColor()
{
    return QColor(Qt::white);
}

QColor iOSTabBar::defaultTextTintColor()
{
    return ColorExtensions::grayColorWithComponent(146.0 / 255.0);
}

QColor iOSTabBar::defaultSelectedTintColor()
{
    return ColorExtensions::colorWithRed(0, 122.0 / 255.0, 1, 1);
}

iOSTabBarView* iOSTabBar::barView() const
{
    return qobject_cast<iOSTabBarView*>(view());
}

void iOSTabBar::initWithDictionary(const QVariantMap& d)
{
    iOSView::initWithDictionary(d);
    setType(QStringLiteral("TabBarView"));
    // Only the page's size counts: the bar always starts at the origin.
    const qint32 width = WidgetKeys::intValue(d, QStringLiteral("FrameSizeWidth"));
    const qint32 height = WidgetKeys::intValue(d, QStringLiteral("FrameSizeHeight"));
    if (d.contains(QStringLiteral("UUID")))
        setUUID(WidgetKeys::stringValue(d, QStringLiteral("UUID")));
    auto* bar = new iOSTabBarView(QRectF(0, 0, 320, height));
    bar->setAutoresizingMask(pageMask);
    setView(bar);

    m_tabs.clear();
    m_selectedTab = 0;
    for (const QVariant& tab : d.value(kTabs).toList()) {
        auto made = std::make_unique<iOSTabBarItem>();
        made->initWithDictionary(tab.toMap());
        wire(std::move(made));
    }
    m_barStyle = foldedBarType(d);
    QColor* fields[] = {&m_barTintColor, &m_textTintColor, &m_selectedTintColor};
    for (size_t i = 0; i < std::size(colorKeys); ++i) {
        // A missing key takes the default; an unreadable text leaves no colour.
        const bool present = d.contains(QLatin1String(colorKeys[i].key));
        *fields[i] = present ? readColor(d, colorKeys[i].key) : colorKeys[i].fallback();
    }
    m_backgroundImageName = WidgetKeys::stringValue(d, kBackgroundImage);

    auto* content = new iOSTabBarContentView(QRectF(0, 0, width, height - barHeight));
    content->setDelegate(this);
    content->setAutoresizingMask(pageMask);
    bar->addSubview(content);
    m_contentView = content;

    delete m_moreButton.data();
    auto* more = new iOSTabBarItemButton(QRectF());
    more->setImage(CanvasProject::resourceImageWithName(QStringLiteral("More")));
    more->setTitle(QStringLiteral("More"));
    more->setAutoresizingMask(View::MinYMargin);
    m_moreButton = more;

    refresh();
}

QVariantMap iOSTabBar::dictionary() const
{
    QVariantMap d = iOSView::dictionary();
    d.insert(settings());
    if (!identifier().isNull())
        d.insert(QStringLiteral("Identifier"), identifier());
    return d;
}

QVariantMap iOSTabBar::settings() const
{
    QVariantList tabs;
    tabs.reserve(qsizetype(m_tabs.size()));
    for (const auto& tab : m_tabs)
        tabs.append(tab->dictionary());
    QVariantMap s{{kTabs, tabs}, {kBarType, WidgetKeys::integer(m_barStyle)}};
    const QColor* fields[] = {&m_barTintColor, &m_textTintColor, &m_selectedTintColor};
    for (size_t i = 0; i < std::size(colorKeys); ++i)
        if (fields[i]->isValid())
            s.insert(QLatin1String(colorKeys[i].key), ColorExtensions::hexStringFromColor(*fields[i]));
    if (!m_backgroundImageName.isNull())
        s.insert(kBackgroundImage, m_backgroundImageName);
    return s;
}

void iOSTabBar::setSettings(const QVariantMap& s)
{
    const QVariantList tabs = s.value(kTabs).toList();
    replaceTabs(tabs);
    m_barStyle = foldedBarType(s);
    QColor* fields[] = {&m_barTintColor, &m_textTintColor, &m_selectedTintColor};
    for (size_t i = 0; i < std::size(colorKeys); ++i) {
        // A missing key keeps the colour; no colour at all takes the default.
        if (s.contains(QLatin1String(colorKeys[i].key)))
            *fields[i] = readColor(s, colorKeys[i].key);
        if (!fields[i]->isValid())
            *fields[i] = colorKeys[i].fallback();
    }
    m_backgroundImageName = WidgetKeys::stringValue(s, kBackgroundImage);
    if (!tabs.isEmpty())
        selectTabBarAtIndex(0);
    refresh();
}

void iOSTabBar::setTheme(const QVariantMap& theme)
{
    m_barStyle = WidgetKeys::intValue(theme, QStringLiteral("TabBarStyle"));
    m_barTintColor = readColor(theme, "TabBarTintColor");
    m_textTintColor = readColor(theme, "TabBarTextTintColor");
    m_backgroundImageName = WidgetKeys::stringValue(theme, QStringLiteral("TabBarBackground"));
    refresh();
}

void iOSTabBar::removeTabButtons()
{
    for (const auto& tab : m_tabs)
        if (iOSTabBarItemButton* button = tab->button())
            button->removeFromSuperview();
}

void iOSTabBar::replaceTabs(const QVariantList& tabDictionaries)
{
    removeTabButtons();
    m_tabs.clear();
    for (const QVariant& tab : tabDictionaries) {
        auto made = std::make_unique<iOSTabBarItem>();
        made->initWithDictionary(tab.toMap());
        wire(std::move(made));
    }
}

void iOSTabBar::wire(std::unique_ptr<iOSTabBarItem> tab)
{
    // A tab made without a dictionary has no button to wire.
    if (iOSTabBarItemButton* button = tab->button())
        button->setAction([this](iOSTabBarItemButton* clicked) { clickTabBarItem(clicked); });
    tab->setTabBar(this);
    m_tabs.push_back(std::move(tab));
}

void iOSTabBar::refreshModules()
{
    QVariantList tabs;
    for (qsizetype i = 2; i < m_modules.size(); ++i) {
        const OneModule* module = m_modules.at(i).get();
        if (!module)
            continue;
        // A module lacking one of the keys still gets a tab, without that key.
        QVariantMap tab{{QStringLiteral("Active"), module->active()}};
        const std::pair<const char*, QString> keys[] = {
            {"identifier", module->identifier()}, {"UUID", module->UUID()}, {"Title", module->title()}};
        for (const auto& [key, value] : keys)
            if (!value.isNull())
                tab.insert(QLatin1String(key), value);
        tabs.append(tab);
    }
    replaceTabs(tabs);
    selectTabBarAtIndex(0);
    refresh();
}

void iOSTabBar::refresh()
{
    iOSTabBarView* bar = barView();
    if (!bar)
        return;
    const qint32 width = qint32(bar->bounds().width());
    const qint32 height = qint32(bar->bounds().height());
    removeTabButtons();
    if (m_moreButton)
        m_moreButton->removeFromSuperview();

    QList<iOSTabBarItem*> shown;
    for (const auto& tab : m_tabs)
        if (tab->active() && tab->button())
            shown.append(tab.get());
    const qint32 slots = qint32(std::min<qsizetype>(shown.size(), maximumSlots));
    // With more active tabs than slots, the last slot is the "More" button's,
    // so every module stays within reach.
    const bool more = shown.size() > maximumSlots;
    const qint32 tabSlots = more ? slots - 1 : slots;
    const qint32 slotWidth = slots > 0 ? width / slots : 0;
    // Buttons sit 48 points above the foot, just under the bar's top line.
    const qint32 y = height - barHeight + 1;
    for (qint32 j = 0; j < tabSlots; ++j) {
        iOSTabBarItem* tab = shown.at(j);
        iOSTabBarItemButton* button = tab->button();
        button->setFrame(QRectF(j * slotWidth, y, slotWidth, buttonHeight));
        button->setAutoresizingMask(View::MinYMargin);
        tab->setTextTintColor(m_textTintColor);
        tab->setSelectedTintColor(m_selectedTintColor);
        tab->refresh();
        bar->addSubview(button);
    }
    if (more && m_moreButton) {
        m_moreButton->setFrame(QRectF(tabSlots * slotWidth, y, slotWidth, buttonHeight));
        m_moreButton->cell().setTextColor(m_textTintColor);
        bar->addSubview(m_moreButton);
    }

    bar->setBarStyle(m_barStyle);
    bar->setBarTintColor(m_barTintColor);
    if (m_barStyle != 4) {
        const QString name = m_backgroundImageName.isNull() ? QStringLiteral("tabbar.png") : m_backgroundImageName;
        bar->setBackgroundImage(CanvasProject::imageWithName(name));
    }
    bar->setNeedsDisplay();
}

void iOSTabBar::updateMenu()
{
    setViewAtIndex(m_selectedTab);
}

void iOSTabBar::clickTabBarItem(iOSTabBarItemButton* clicked)
{
    qint32 selected = -1;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        iOSTabBarItemButton* button = m_tabs[i]->button();
        if (!button)
            continue;
        const bool isClicked = clicked && button == clicked;
        button->cell().setSticky(isClicked);
        if (isClicked)
            selected = qint32(i);
        button->setNeedsDisplay();
    }
    if (selected >= 0) {
        m_selectedTab = selected;
        setViewAtIndex(selected);
    }
}

void iOSTabBar::selectTabBarAtIndex(qint32 index)
{
    if (iOSTabBarItem* tab = tabBarItemAtIndex(index))
        clickTabBarItem(tab->button());
}

void iOSTabBar::selectTabBarWithItem(iOSTabBarItem* tab)
{
    if (tab)
        clickTabBarItem(tab->button());
}

void iOSTabBar::setViewAtIndex(qint32 index)
{
    const iOSTabBarItem* tab = tabBarItemAtIndex(index);
    iOSTabBarContentView* content = m_contentView.data();
    if (!tab || !content)
        return;
    Image picture;
    const WorkspaceLink* window = WorkspaceLink::shared();
    const TemplateManager* manager = window ? window->templateManager() : nullptr;
    const OneModulePtr module = manager ? manager->moduleWithUUID(tab->moduleUUID()) : nullptr;
    const QString page = module ? module->firstPageOn(DisplayController::sharedController()->deviceModel() == 10) : QString();
    const OneProject* project = CanvasProject::project();
    if (const BasicView* screen = project && !page.isEmpty() ? project->basicViewForUUID(page) : nullptr)
        picture = screen->generateImage();
    if (const QList<View*> subviews = content->subviews(); !subviews.isEmpty())
        subviews.first()->removeFromSuperview();
    content->setImage(picture);
    content->setNeedsDisplay();
}

void iOSTabBar::setTabBarBackground(const QString& name)
{
    iOSTabBarView* bar = barView();
    if (name.isEmpty()) {
        if (bar)
            bar->setBackgroundImage(Image());
        return;
    }
    m_backgroundImageName = name;
    if (bar)
        bar->setBackgroundImage(CanvasProject::imageWithName(name));
}

bool iOSTabBar::addEmptyTab()
{
    auto tab = std::make_unique<iOSTabBarItem>();
    tab->init();
    addTabBarItem(std::move(tab));
    return true;
}

bool iOSTabBar::addTab(std::unique_ptr<iOSView> tab)
{
    auto* item = dynamic_cast<iOSTabBarItem*>(tab.get());
    if (!item)
        return false;
    tab.release();
    addTabBarItem(std::unique_ptr<iOSTabBarItem>(item));
    return true;
}

void iOSTabBar::addTabBarItem(std::unique_ptr<iOSTabBarItem> tab)
{
    if (tab && m_tabs.size() < maximumTabs)
        wire(std::move(tab));
}

void iOSTabBar::removeItem(iOSTabBarItem* tab)
{
    // The tab's button goes with it.
    std::erase_if(m_tabs, [tab](const std::unique_ptr<iOSTabBarItem>& held) { return held.get() == tab; });
}

void iOSTabBar::removeItemAtIndex(qint32 index)
{
    if (m_tabs.size() >= 3 && tabBarItemAtIndex(index))
        m_tabs.erase(m_tabs.begin() + index);
}

void iOSTabBar::moveTabBarItemAtIndex(qint32 from, qint32 to)
{
    const qint32 count = nbOfTabBarItems();
    if (from < 0 || from >= count || to < 0)
        return;
    // Forwards, the tab is inserted before the tab at "to" and then leaves
    // its old place; backwards, it leaves first and is inserted at "to".
    const qint32 target = from < to ? to - 1 : to;
    if (target >= count)
        return;
    std::unique_ptr<iOSTabBarItem> moved = std::move(m_tabs[size_t(from)]);
    m_tabs.erase(m_tabs.begin() + from);
    m_tabs.insert(m_tabs.begin() + target, std::move(moved));
}

qint32 iOSTabBar::nbOfActiveTabBarItems() const
{
    return qint32(std::count_if(m_tabs.begin(), m_tabs.end(), [](const auto& tab) { return tab->active(); }));
}

iOSTabBarItem* iOSTabBar::tabBarItemAtIndex(qint32 index) const
{
    return index >= 0 && size_t(index) < m_tabs.size() ? m_tabs[size_t(index)].get() : nullptr;
}
