/*
 * Implements the base module. settings() and setSettings() map its fields to and from the
 * dictionary keys in the onemodule namespace, which baseKeys() also lists. Page creation runs
 * createView() or createPage() through pageDescription(), which either matches the identifier
 * against the fixed-page table or numbers a generic page past the UUIDs already used in the open
 * project. The open project is then asked to build the screen. The open project is fetched from
 * CanvasProject on each call, and cachePath() rebuilds its folder path from the UUID every time,
 * so none of these methods keep either.
 */
#include "App/OneModule.h"

#include "App/OrvAppDelegate.h"
#include "App/OneProject.h"
#include "Canvas/BasicView.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Platform/AppFolders.h"
#include "Platform/Log.h"
#include "Platform/PathComponent.h"

namespace {
namespace onemodule {

// The dictionary keys shared by settings(), setSettings() and baseKeys(); renaming one changes
// what is saved and read back.
const QString kIdentifier = QStringLiteral("identifier");
const QString kUUID = QStringLiteral("UUID");
const QString kTitle = QStringLiteral("Title");
const QString kImageName = QStringLiteral("ImageName");
const QString kButtonBackgroundName = QStringLiteral("ButtonBackgroundName");
const QString kButtonIconName = QStringLiteral("ButtonIconName");
const QString kMetroColorButton = QStringLiteral("MetroColorButton");
const QString kActive = QStringLiteral("Active");
const QString kNumberOfHeaderItems = QStringLiteral("NumberOfHeaderItems");
const QString kMainPageIdentifier = QStringLiteral("MainPageIdentifier");
const QString kSecondPageIdentifier = QStringLiteral("SecondPageIdentifier");
const QString kDetailPageIdentifier = QStringLiteral("DetailPageIdentifier");
const QString kMainPageIdentifier_iPad = QStringLiteral("MainPageIdentifier_iPad");
const QString kCellClass = QStringLiteral("CellClass");

// One fixed page. Tablet rows add "Device" 1 to the description, and moduleOnly rows match only
// when the FixedPages::Module table is asked for.
struct FixedPage {
    const char* identifier;
    const char* type;
    const char* uuid;
    bool tablet;
    bool moduleOnly;
};

// Tested in this order. A generic page is a "SimpleView" numbered per identifier.
const FixedPage kFixedPages[] = {
    {"SplashScreen", "SplashScreen", "UUID-SplashScreen", false, false},
    {"PageTabBar", "TabBarView", "UUID-TabBar", false, false},
    {"PageTabBar_iPad", "TabBarView", "UUID-TabBar_iPad", true, false},
    {"PageSideBar", "SideBarView", "UUID-SideBar", false, false},
    {"PageSideBarAnimated", "SideBarAnimatedView", "UUID-SideBarAnimated", false, true},
    {"PageMenuFrosted", "MenuFrostedView", "UUID-MenuFrosted", false, false},
    {"PageSideBar_iPad", "SideBarView", "UUID-SideBar_iPad", true, false},
    {"PageMenuList", "MenuListView", "UUID-MenuList", false, false},
    {"PageMenuList_iPad", "MenuListView", "UUID-MenuList_iPad", true, false},
    {"PageMenuButtons", "ButtonsMenuView", "UUID-MenuButtons", false, false},
    {"PageMenuButtons_iPad", "ButtonsMenuView", "UUID-MenuButtons_iPad", true, false},
    {"PageMenuMetro", "MenuMetroView", "UUID-MenuMetro", false, false},
    {"PageMenuMetro_iPad", "MenuMetroView", "UUID-MenuMetro_iPad", true, false},
};

// Skips only a null string, which is what a field never assigned holds; an empty but non-null
// string is still written.
void putWhenSet(QVariantMap& dictionary, const QString& key, const QString& value)
{
    if (!value.isNull())
        dictionary.insert(key, value);
}

} // namespace onemodule
}

OneModule::OneModule() = default;
OneModule::~OneModule() = default;

void OneModule::initWithSettings(const QVariantMap& settings)
{
    setSettings(settings);
}

QString OneModule::identifier() const
{
    return QStringLiteral("DefaultModule");
}

QString OneModule::cachePath() const
{
    if (m_deleted)
        return {};
    // An empty result from PathComponent::child is taken to mean the UUID cannot name one folder
    // under the images folder. The module then keeps no cache rather than writing anywhere else.
    const QString folder = PathComponent::child(OrvAppDelegate::imagesPath(), m_UUID);
    if (folder.isEmpty()) {
        logLine(QStringLiteral("Module UUID \"%1\" cannot name a cache folder; the module keeps no cache").arg(m_UUID));
        return {};
    }
    // The folder is made here when it is missing, on each call, so callers need not create it.
    return AppFolders::folderMadeOnDemand(folder);
}

QVariantMap OneModule::settings() const
{
    QVariantMap dictionary;
    // identifier() is virtual, so each kind writes its own name here; an empty name leaves the key
    // out.
    const QString kind = identifier();
    if (!kind.isEmpty())
        dictionary.insert(onemodule::kIdentifier, kind);
    onemodule::putWhenSet(dictionary, onemodule::kUUID, m_UUID);
    onemodule::putWhenSet(dictionary, onemodule::kTitle, m_title);
    onemodule::putWhenSet(dictionary, onemodule::kImageName, m_imageName);
    onemodule::putWhenSet(dictionary, onemodule::kButtonBackgroundName, m_buttonBackgroundName);
    onemodule::putWhenSet(dictionary, onemodule::kButtonIconName, m_buttonIconName);
    // An invalid colour writes no key, so a stored text that was not hexadecimal is dropped at the
    // next save.
    if (m_colorButton.isValid())
        dictionary.insert(onemodule::kMetroColorButton, ColorExtensions::hexStringFromColor(m_colorButton));
    // Active and NumberOfHeaderItems are always written, even when they are false or 0.
    dictionary.insert(onemodule::kActive, m_active);
    dictionary.insert(onemodule::kNumberOfHeaderItems, WidgetKeys::integer(m_numberOfHeaderItems));
    onemodule::putWhenSet(dictionary, onemodule::kMainPageIdentifier, m_mainPageIdentifier);
    onemodule::putWhenSet(dictionary, onemodule::kSecondPageIdentifier, m_secondPageIdentifier);
    onemodule::putWhenSet(dictionary, onemodule::kDetailPageIdentifier, m_detailPageIdentifier);
    onemodule::putWhenSet(dictionary, onemodule::kMainPageIdentifier_iPad, m_mainPageIdentifier_iPad);
    // The cell class is read through the getter, and setSettings() restores it through the virtual
    // setter, so a kind's override sees it on load.
    onemodule::putWhenSet(dictionary, onemodule::kCellClass, cellClass());
    return dictionary;
}

void OneModule::setSettings(const QVariantMap& settings)
{
    // Every field is reassigned and none is kept from before, so calling this again replaces the
    // module's whole state.
    m_UUID = WidgetKeys::stringValue(settings, onemodule::kUUID);
    m_title = WidgetKeys::stringValue(settings, onemodule::kTitle);
    m_imageName = WidgetKeys::stringValue(settings, onemodule::kImageName);
    m_buttonBackgroundName = WidgetKeys::stringValue(settings, onemodule::kButtonBackgroundName);
    m_buttonIconName = WidgetKeys::stringValue(settings, onemodule::kButtonIconName);
    // No text gives black; a text that is not hexadecimal gives no colour.
    m_colorButton = ColorExtensions::colorWithHexString(WidgetKeys::stringValue(settings, onemodule::kMetroColorButton));
    m_active = WidgetKeys::boolValue(settings, onemodule::kActive);
    m_numberOfHeaderItems = WidgetKeys::intValue(settings, onemodule::kNumberOfHeaderItems);
    m_mainPageIdentifier = WidgetKeys::stringValue(settings, onemodule::kMainPageIdentifier);
    m_secondPageIdentifier = WidgetKeys::stringValue(settings, onemodule::kSecondPageIdentifier);
    m_detailPageIdentifier = WidgetKeys::stringValue(settings, onemodule::kDetailPageIdentifier);
    m_mainPageIdentifier_iPad = WidgetKeys::stringValue(settings, onemodule::kMainPageIdentifier_iPad);
    setCellClass(WidgetKeys::stringValue(settings, onemodule::kCellClass));
}

// The fourteen keys in the order settings() writes them, built once on the first call.
const QStringList& OneModule::baseKeys()
{
    static const QStringList keys = {onemodule::kIdentifier, onemodule::kUUID, onemodule::kTitle, onemodule::kImageName, onemodule::kButtonBackgroundName, onemodule::kButtonIconName,
                                     onemodule::kMetroColorButton, onemodule::kActive, onemodule::kNumberOfHeaderItems, onemodule::kMainPageIdentifier,
                                     onemodule::kSecondPageIdentifier, onemodule::kDetailPageIdentifier, onemodule::kMainPageIdentifier_iPad, onemodule::kCellClass};
    return keys;
}

QString OneModule::moduleErrorMessage() const
{
    return QStringLiteral("This is an error message");
}

QString OneModule::moduleWarningMessage() const
{
    return QStringLiteral("This is an warning message");
}

std::optional<QVariantMap> OneModule::pageDescription(const QString& pageIdentifier, const QStringList& takenUUIDs,
                                                      FixedPages table)
{
    // An empty identifier describes nothing, so createPage() makes no screen.
    if (pageIdentifier.isEmpty())
        return std::nullopt;
    QVariantMap page;
    page.insert(QStringLiteral("Identifier"), pageIdentifier);
    bool fixed = false;
    for (const onemodule::FixedPage& row : onemodule::kFixedPages) {
        // With the Screen table the moduleOnly row is passed over, so "PageSideBarAnimated" falls
        // through to a numbered generic page.
        if (pageIdentifier != QLatin1String(row.identifier) || (row.moduleOnly && table != FixedPages::Module))
            continue;
        page.insert(QStringLiteral("Type"), QString::fromLatin1(row.type));
        page.insert(QStringLiteral("UUID"), QString::fromLatin1(row.uuid));
        // Tablet rows mark the page with Device 1; other pages carry no Device key.
        if (row.tablet)
            page.insert(QStringLiteral("Device"), WidgetKeys::integer(1));
        fixed = true;
        break;
    }
    if (!fixed) {
        // Counts up from 1 until the UUID is free. With "UUID-Feed_1" and "UUID-Feed_2" taken, the
        // page gets "UUID-Feed_3"; with only "UUID-Feed_2" taken, it gets "UUID-Feed_1".
        int n = 1;
        QString uuid;
        while (takenUUIDs.contains(uuid = QStringLiteral("UUID-%1_%2").arg(pageIdentifier).arg(n)))
            ++n;
        page.insert(QStringLiteral("Type"), QStringLiteral("SimpleView"));
        page.insert(QStringLiteral("UUID"), uuid);
    }
    // Every description, fixed or generic, gets the literal name "Name" and orientation 0.
    page.insert(QStringLiteral("Name"), QStringLiteral("Name"));
    page.insert(QStringLiteral("Orientation"), WidgetKeys::integer(0));
    return page;
}

OneProject* OneModule::openProject()
{
    // The main window records the open project with the canvas whenever it
    // opens, creates or closes one.
    return CanvasProject::project();
}

QString OneModule::createView(const QString& pageIdentifier)
{
    return createPage(pageIdentifier, FixedPages::Module);
}

QString OneModule::createPage(const QString& pageIdentifier, FixedPages table)
{
    // Only screens already carrying this identifier count as taken; with no open project the list
    // is empty and numbering starts at 1.
    OneProject* project = openProject();
    QStringList taken;
    if (project) {
        for (const BasicView* screen : project->viewsWithIdentifier(pageIdentifier))
            taken.append(screen->UUID());
    }
    const auto page = pageDescription(pageIdentifier, taken, table);
    if (!page)
        return {};
    if (project)
        project->createView(*page);
    // Fixed rows never have the SimpleView type, so this test alone tells fixed pages from
    // numbered ones.
    if (page->value(QStringLiteral("Type")).toString() != QLatin1String("SimpleView"))
        return {};
    return page->value(QStringLiteral("UUID")).toString();
}

iOSView* OneModule::viewForPageUUID(const QString& uuid) const
{
    OneProject* project = openProject();
    // With no open project the result is a null view.
    return project ? project->viewWithUUID(uuid) : nullptr;
}
