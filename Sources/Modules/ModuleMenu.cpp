/*
 * Manages the app menu across its six phone menu pages, which are found in the open project by
 * identifier whenever they are needed. Two tables drive saving and loading. Single styles keep
 * their settings on the page root. Nested styles keep page settings with the menu control's
 * settings inside them. refresh(), updateMenus() and applyTheme() look up each page's control by
 * class and skip any page that is missing or of another class.
 */
#include "Modules/ModuleMenu.h"

#include "App/OneProject.h"
#include "Canvas/iOSSimpleView.h"
#include "Menus/DrawerMenu.h"
#include "Menus/iOSMenuButtons.h"
#include "Menus/iOSMenuFrosted.h"
#include "Menus/iOSMenuList.h"
#include "Menus/iOSSideBar.h"
#include "Menus/iOSSideBarAnimated.h"
#include "Menus/iOSTabBar.h"

namespace {

const QString kPageMain = QStringLiteral("PageMain");
const QString kPageMainTablet = QStringLiteral("PageMain_iPad");
const QString kTabBar = QStringLiteral("PageTabBar");
const QString kSideBar = QStringLiteral("PageSideBar");
const QString kSideBarAnimated = QStringLiteral("PageSideBarAnimated");
const QString kMenuFrosted = QStringLiteral("PageMenuFrosted");
const QString kMenuButtons = QStringLiteral("PageMenuButtons");
const QString kMenuList = QStringLiteral("PageMenuList");

// The single-control styles: the page's root is the menu, its settings under the key.
struct SingleStyle {
    const QString& page;
    const char* key;
};
// Both settings() and setSettings() walk this table, so an entry added here is saved and restored
// by both. refresh() and updateMenus() name their controls one by one instead.
const SingleStyle kSingleStyles[] = {
    {kTabBar, "TabBarSettings"},
    {kSideBar, "SideBarSettings"},
    {kSideBarAnimated, "SideBarAnimatedSettings"},
    {kMenuFrosted, "MenuFrostedSettings"},
};

// The styles whose page is an ordinary screen holding the menu control.
struct NestedStyle {
    const QString& page;
    const char* key;
    const char* control;
    const char* nestedKey;
};
// Each entry describes a saved layout such as {"MenuButtonsSettings": {page keys…,
// "ButtonsSettings": {control keys}}}, with the control found in the page under the identifier
// "MenuButtons".
const NestedStyle kNestedStyles[] = {
    {kMenuButtons, "MenuButtonsSettings", "MenuButtons", "ButtonsSettings"},
    {kMenuList, "MenuListSettings", "MenuList", "ListSettings"},
};

// Returns null when no project is open or the project has no view with that identifier.
iOSView* pageRoot(const QString& page)
{
    OneProject* project = OneModule::openProject();
    return project ? project->viewWithIdentifier(page) : nullptr;
}

template <class Control>
Control* rootOf(const QString& page)
{
    // The result is also null when the root is of another class, which callers treat as an absent
    // page.
    return dynamic_cast<Control*>(pageRoot(page));
}

template <class Control>
Control* controlOf(const QString& page, const char* identifier)
{
    const iOSView* root = pageRoot(page);
    // The control is looked up among the page's views by its identifier, and a missing page or a
    // control of another class both give null.
    return root ? dynamic_cast<Control*>(root->viewWithIdentifier(QLatin1String(identifier))) : nullptr;
}

}

const QStringList& ModuleMenu::menuPages()
{
    // The order matches the creation order in setSettings().
    static const QStringList pages{kTabBar, kSideBar, kSideBarAnimated, kMenuFrosted, kMenuButtons, kMenuList};
    return pages;
}

QVariantMap ModuleMenu::settings() const
{
    // What was read goes back for every style whose page cannot be reached
    // (no open project, or a project without that page), with the keys this
    // kind does not read; the pages on hand write their own.
    QVariantMap dictionary = m_readSettings;
    // Base values win over same-named keys that were read.
    dictionary.insert(OneModule::settings());
    if (!m_menuPage.isNull())
        dictionary.insert(kPageMain, m_menuPage);
    if (!m_menuPage_iPad.isNull())
        dictionary.insert(kPageMainTablet, m_menuPage_iPad);
    for (const SingleStyle& style : kSingleStyles) {
        if (const iOSView* root = pageRoot(style.page)) {
            // The old entry is removed first. A page that now gives empty settings then leaves no
            // key at all, rather than its stale read value.
            dictionary.remove(QLatin1String(style.key));
            const QVariantMap rootSettings = root->settings();
            if (!rootSettings.isEmpty())
                dictionary.insert(QLatin1String(style.key), rootSettings);
        }
    }
    for (const NestedStyle& style : kNestedStyles) {
        const iOSView* root = pageRoot(style.page);
        if (!root)
            continue;
        dictionary.remove(QLatin1String(style.key));
        QVariantMap rootSettings = root->settings();
        // The control's settings are nested inside the page's own settings. A page whose control
        // is missing still saves its page settings.
        if (const iOSView* control = root->viewWithIdentifier(QLatin1String(style.control))) {
            const QVariantMap controlSettings = control->settings();
            if (!controlSettings.isEmpty())
                rootSettings.insert(QLatin1String(style.nestedKey), controlSettings);
        }
        if (!rootSettings.isEmpty())
            dictionary.insert(QLatin1String(style.key), rootSettings);
    }
    return dictionary;
}

void ModuleMenu::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    // Everything except the base keys is kept, including the menu style keys. settings() replaces
    // each of those for every page it can reach.
    m_readSettings = settings;
    for (const QString& key : baseKeys())
        m_readSettings.remove(key);
    // Every page is asked for before the lookups below. A page that still cannot be found is
    // skipped here and keeps its read settings.
    for (const QString& page : menuPages())
        createView(page);
    // The test is contains(), not a non-empty value. A key stored as an empty string stays empty
    // instead of becoming "PageTabBar".
    m_menuPage = settings.contains(kPageMain) ? settings.value(kPageMain).toString() : defaultPage();
    m_menuPage_iPad = settings.contains(kPageMainTablet) ? settings.value(kPageMainTablet).toString() : defaultPage_iPad();

    // A missing key still reaches its control, as an empty dictionary.
    for (const SingleStyle& style : kSingleStyles) {
        if (iOSView* root = pageRoot(style.page))
            root->setSettings(settings.value(QLatin1String(style.key)).toMap());
    }
    for (const NestedStyle& style : kNestedStyles) {
        iOSView* root = pageRoot(style.page);
        if (!root)
            continue;
        const QVariantMap pageSettings = settings.value(QLatin1String(style.key)).toMap();
        const QVariantMap controlSettings = pageSettings.value(QLatin1String(style.nestedKey)).toMap();
        // The page gets its whole dictionary, including the nested key, and the control then gets
        // the nested part on its own.
        root->setSettings(pageSettings);
        // The buttons page's header follows its menu's title, when the menu
        // has one; the list page keeps the header title of its own page settings.
        if (style.page == kMenuButtons && controlSettings.contains(QStringLiteral("Title"))) {
            if (auto* screen = dynamic_cast<iOSSimpleView*>(root))
                screen->setHeaderTitle(controlSettings.value(QStringLiteral("Title")).toString());
        }
        if (iOSView* control = root->viewWithIdentifier(QLatin1String(style.control)))
            control->setSettings(controlSettings);
    }
}

void ModuleMenu::applyTheme(const QVariantMap& theme)
{
    // The menu metro page exists only in projects that carry one.
    for (const QString& page : {kMenuButtons, QStringLiteral("PageMenuMetro"), kMenuList}) {
        // Only pages whose root is an iOSSimpleView take the theme here. The four single-control
        // styles are not themed by this method.
        if (auto* root = rootOf<iOSSimpleView>(page))
            root->setTheme(theme);
    }
}

void ModuleMenu::refresh()
{
    OneModule::refresh();
    // The side bars are not refreshed here; only updateMenus() refreshes them.
    if (auto* tabBar = rootOf<iOSTabBar>(kTabBar)) {
        tabBar->refresh();
        tabBar->updateMenu();
    }
    if (auto* frosted = rootOf<iOSMenuFrosted>(kMenuFrosted))
        frosted->refresh();
    if (auto* buttons = controlOf<iOSMenuButtons>(kMenuButtons, "MenuButtons"))
        buttons->refresh();
    if (auto* list = controlOf<iOSMenuList>(kMenuList, "MenuList"))
        list->refresh();
}

void ModuleMenu::updateMenus(const SharedModuleList& modules)
{
    // A null shared list becomes an empty list, so every menu control is emptied rather than left
    // as it was.
    const OneModuleList list = modules ? *modules : OneModuleList();
    if (auto* tabBar = rootOf<iOSTabBar>(kTabBar)) {
        tabBar->setModules(list);
        // The tab bar rebuilds through refreshModules(), while the other controls use refresh().
        tabBar->refreshModules();
    }
    if (auto* sideBar = rootOf<iOSSideBar>(kSideBar)) {
        sideBar->setModules(list);
        sideBar->refresh();
    }
    if (auto* animated = rootOf<iOSSideBarAnimated>(kSideBarAnimated)) {
        animated->setModules(list);
        animated->refresh();
    }
    if (auto* frosted = rootOf<iOSMenuFrosted>(kMenuFrosted)) {
        frosted->setModules(list);
        frosted->refresh();
    }
    if (auto* buttons = controlOf<iOSMenuButtons>(kMenuButtons, "MenuButtons")) {
        buttons->setModules(list);
        buttons->refresh();
    }
    if (auto* menuList = controlOf<iOSMenuList>(kMenuList, "MenuList")) {
        menuList->setModules(list);
        menuList->refresh();
    }
}

void ModuleMenu::updatePagePictures()
{
    // The tablet's styles are drawn by the phone page of the same style; the
    // styles not chosen take their picture when they are shown.
    static const QString tablet = QStringLiteral("_iPad");
    QStringList pages;
    // Each style is taken by value, so chop() leaves the members untouched. For example,
    // "PageTabBar" with "PageSideBar_iPad" gives ["PageTabBar", "PageSideBar"], and two
    // "PageTabBar" values give one entry.
    for (QString style : {m_menuPage, m_menuPage_iPad}) {
        if (style.endsWith(tablet))
            style.chop(tablet.size());
        if (!pages.contains(style))
            pages.append(style);
    }
    for (const QString& page : pages) {
        // The tab bar is tried first, then a drawer menu. A page that is neither, or is not found,
        // is skipped.
        if (auto* tabBar = rootOf<iOSTabBar>(page))
            tabBar->updateMenu();
        else if (auto* drawer = rootOf<DrawerMenu>(page))
            drawer->updateMenu();
    }
}
