/*
 * Builds a template's module lists from a saved settings map and turns them back into maps for
 * saving. setSettings picks one of three readers by the file's version: a 1.0 migration, a 1.x
 * migration, or the present format. It then themes every module and updates the menu. Page modules
 * live in a shared list (m_modules) that setModules can swap; global modules are kept in a list of
 * their own. Both lists are filled through addModule/addGlobalModule, which drop any map
 * createModule refuses. Lookups go by UUID, index or identifier, and the completeness checks read
 * the splash-screen module at the head of the list.
 */
#include "App/TemplateManager.h"

#include "App/ModuleClasses.h"
#include "App/OneCustomTheme.h"
#include "App/OneProject.h"
#include "Canvas/WidgetKeys.h"
#include "Modules/ModuleMenu.h"
#include "Modules/ModuleSplashscreen.h"
#include "Platform/AppFolders.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"

namespace {
namespace templatemanager {

// Keys shared by the migrations: kIdentifier names a module's kind and kUUID its identity within
// the list.
const QString kIdentifier = QStringLiteral("identifier");
const QString kUUID = QStringLiteral("UUID");
const QString kMainPageIdentifier = QStringLiteral("MainPageIdentifier");
const QString kDataSource = QStringLiteral("DataSource");
const QString kFlickrAccountName = QStringLiteral("FlickrAccountName");

// Copies from[fromKey] into to[toKey] only when the key is there, so an absent old value leaves
// the new map without the key instead of adding an invalid QVariant; the value is kept whatever
// its type.
void copyWhenPresent(QVariantMap& to, const QString& toKey, const QVariantMap& from, const QString& fromKey)
{
    const auto it = from.constFind(fromKey);
    if (it != from.cend())
        to.insert(toKey, *it);
}

// Both older formats kept the app's name, splash screens and icons in the
// app-wide settings; the splash-screen module takes them over.
QVariantMap splashscreenFrom(const QVariantMap& settings)
{
    QVariantMap splash;
    for (const char* key : {"AppName", "RegularSplashscreen", "RetinaSplashscreen", "IPhone5Splashscreen", "RegularIcon",
                            "RetinaIcon"})
        copyWhenPresent(splash, QString::fromLatin1(key), settings, QString::fromLatin1(key));
    // Fixed UUID and kind: both migrations add this map before any other, so splashscreenOf finds
    // it at index 0.
    splash.insert(kUUID, QStringLiteral("UUID-SplashScreen"));
    splash.insert(kIdentifier, QStringLiteral("ModuleSplashscreen"));
    splash.insert(QStringLiteral("Title"), QStringLiteral("Splash screen"));
    splash.insert(QStringLiteral("Active"), true);
    return splash;
}

// The module kinds of the 1.x format told their variant by an integer field;
// each variant is a kind of its own now. Kinds that were not split pass
// unchanged, and a photo source no present kind serves stays unknown (the
// loader then creates nothing for it).
void convertOldKind(QVariantMap& module)
{
    // The kind is read once, before setKind overwrites it, so each branch tests the old
    // identifier. For example, ModuleNews with NewsSource 1 becomes ModuleNewsRSS, and any other
    // value becomes ModuleWordpress.
    const QString kind = module.value(kIdentifier).toString();
    const auto setKind = [&](const char* identifier, const char* mainPage) {
        module.insert(kIdentifier, QString::fromLatin1(identifier));
        module.insert(kMainPageIdentifier, QString::fromLatin1(mainPage));
    };
    if (kind == QLatin1String("ModuleNews")) {
        if (WidgetKeys::intValue(module, QStringLiteral("NewsSource")) == 1)
            setKind("ModuleNewsRSS", "PageGenericList");
        else
            setKind("ModuleWordpress", "PageGenericList");
    } else if (kind == QLatin1String("ModulePhotos")) {
        // Source 0 becomes ModuleFlickr and source 3 becomes Module500px. Any other value keeps
        // the identifier ModulePhotos with its old main page.
        const qint32 source = WidgetKeys::intValue(module, kDataSource);
        if (source == 0) {
            setKind("ModuleFlickr", "PagePhotos");
            // FlickrType 1 here and 0 for photo sets below tell the two Flickr variants apart once
            // both share the kind ModuleFlickr.
            module.insert(QStringLiteral("FlickrType"), WidgetKeys::integer(1));
        } else if (source == 3) {
            setKind("Module500px", "PagePhotos");
        }
    } else if (kind == QLatin1String("ModulePhotosSets")) {
        setKind("ModuleFlickr", "PagePhotosSets");
        module.insert(QStringLiteral("FlickrType"), WidgetKeys::integer(0));
    } else if (kind == QLatin1String("ModuleVideos")) {
        const qint32 source = WidgetKeys::intValue(module, kDataSource);
        // 40 picks Dailymotion and 41 picks Vimeo; every other value, 0 included, falls through to
        // YouTube.
        if (source == 40)
            setKind("ModuleDailymotion", "PageGenericList");
        else if (source == 41)
            setKind("ModuleVimeo", "PageGenericList");
        else
            setKind("ModuleYouTube", "PageGenericList");
    }
}

ModuleSplashscreen* splashscreenOf(const OneModuleList& modules)
{
    // Only the first module is looked at: a splash screen anywhere else, or a different kind
    // first, gives nullptr.
    return modules.isEmpty() ? nullptr : dynamic_cast<ModuleSplashscreen*>(modules.first().get());
}

} // namespace templatemanager
}

// The list starts empty and already allocated, so m_modules is never null; setModules keeps it
// that way.
TemplateManager::TemplateManager()
    : m_modules(std::make_shared<OneModuleList>())
{
}

TemplateManager::~TemplateManager() = default;

// --- Loading and saving

void TemplateManager::setSettings(const std::optional<QVariantMap>& settings)
{
    // Every module asks for its cache folder, several times over.
    const AppFolders::KnownFolders folders;
    // A missing map reads as an empty one: it has no version and no lists, so the last branch
    // gives the template's defaults for both lists.
    const QVariantMap file = settings.value_or(QVariantMap());
    // The theme is set before any module is built, and applyTheme below reads it back from the
    // same default theme.
    OneCustomTheme::defaultTheme().setThemeSettings(
        file.value(QStringLiteral("settings")).toMap().value(QStringLiteral("Theme")).toMap());

    const QString version = file.value(QStringLiteral("version")).toString();
    const QString generatedBy = file.value(QStringLiteral("generatedby")).toString();
    // "1.0" reads the nested settings map only. A file generated by "1.8.1b4" or marked "1.8" gets
    // the 1.x migration. Anything else, a missing version included, is read as the present format.
    if (version == QLatin1String("1.0")) {
        importFrom1_0(file.value(QStringLiteral("settings")).toMap());
    } else if (generatedBy == QLatin1String("1.8.1b4") || version == QLatin1String("1.8")) {
        importFrom1_x(file);
    } else {
        // An absent list takes the template's defaults; an empty one is kept empty.
        const QVariant globalModules = file.value(QStringLiteral("globalModules"));
        // The type check tells an absent or wrong-typed value apart from an empty list, which is
        // kept empty.
        if (globalModules.typeId() == QMetaType::QVariantList)
            setGlobalModulesSettings(globalModules.toList());
        else
            setDefaultGlobalModules();
        const QVariant modules = file.value(QStringLiteral("modules"));
        if (modules.typeId() == QMetaType::QVariantList) {
            setModulesSettings(modules.toList());
            // Only the module at index 1 is refreshed, and only when the list holds at least two.
            if (m_modules->size() > 1)
                m_modules->at(1)->refresh();
        } else {
            setDefaultFeatures();
        }
    }
    // Theme and menus come after every branch, so migrated and default lists get them too; the
    // menu is updated after its pages are themed.
    applyTheme();
    updateMenus();
}

QVariantMap TemplateManager::getSettings() const
{
    const QVariantMap theme = OneCustomTheme::defaultTheme().themeSettings();
    // An empty theme saves as an empty map, not as {"Theme": {}}.
    if (theme.isEmpty())
        return {};
    return {{QStringLiteral("Theme"), theme}};
}

QVariantList TemplateManager::modulesSettings() const
{
    QVariantList list;
    for (const OneModulePtr& module : *m_modules) {
        // Modules with empty settings are left out, so the saved list may be shorter than
        // m_modules.
        const QVariantMap settings = module->settings();
        if (!settings.isEmpty())
            list.append(settings);
    }
    return list;
}

QVariantList TemplateManager::globalModulesSettings() const
{
    QVariantList list;
    for (const GlobalModulePtr& module : m_globalModules) {
        const QVariantMap settings = module->settings();
        if (!settings.isEmpty())
            list.append(settings);
    }
    return list;
}

void TemplateManager::setModulesSettings(const QVariantList& modules)
{
    // Entries that are not maps are skipped; the rest are appended in order. Unlike the
    // migrations, duplicate UUIDs are not renamed here.
    for (const QVariant& entry : modules) {
        if (entry.typeId() == QMetaType::QVariantMap)
            addModule(entry.toMap());
    }
}

void TemplateManager::setGlobalModulesSettings(const QVariantList& globalModules)
{
    for (const QVariant& entry : globalModules) {
        if (entry.typeId() == QMetaType::QVariantMap)
            addGlobalModule(entry.toMap());
    }
}

// --- Migrations

void TemplateManager::importFrom1_0(const QVariantMap& settings)
{
    // The splash screen goes first, so the completeness checks find it at index 0; the menu comes
    // second.
    addMigratedModule(templatemanager::splashscreenFrom(settings));

    QVariantMap menu{{templatemanager::kIdentifier, QStringLiteral("ModuleMenu")},
                     {templatemanager::kUUID, QStringLiteral("UUID-Menu")},
                     {QStringLiteral("Title"), QStringLiteral("Menu")},
                     {QStringLiteral("Active"), true}};
    // Old key names differ from the new ones: MenuPage becomes PageMain and MenuListViewSettings
    // becomes MenuListSettings.
    templatemanager::copyWhenPresent(menu, QStringLiteral("PageMain"), settings, QStringLiteral("MenuPage"));
    templatemanager::copyWhenPresent(menu, QStringLiteral("TabBarSettings"), settings, QStringLiteral("TabBarSettings"));
    templatemanager::copyWhenPresent(menu, QStringLiteral("SideBarSettings"), settings, QStringLiteral("SideBarSettings"));
    templatemanager::copyWhenPresent(menu, QStringLiteral("MenuButtonsSettings"), settings, QStringLiteral("MenuButtonsSettings"));
    templatemanager::copyWhenPresent(menu, QStringLiteral("MenuListSettings"), settings, QStringLiteral("MenuListViewSettings"));
    addMigratedModule(menu);

    // The old news, photo, video and podcast features are carried into the
    // present kinds by the same rules as the 1.x modules; podcasts become a
    // podcast module of their own.
    struct Feature {
        const char* name;
        const char* section;
        const char* identifier;
        const char* uuid;
    };
    static const Feature features[] = {
        {"PageBrowser", "WebBrowserSettings", "ModuleBrowser", "UUID-ModuleBrowser"},
        {"PageFavorites", "FavoritesSettings", "ModuleFavorites", "UUID-ModuleFavorites"},
        {"PageTwitter", "TwitterSettings", "ModuleTwitter", "UUID-ModuleTwitter"},
        {"PageNews", "NewsSettings", "ModuleNews", "UUID-ModuleNews"},
        {"PagePhotos", "PhotosSettings", "ModulePhotos", "UUID-ModulePhotos"},
        {"PagePhotosSets", "PhotosSetsSettings", "ModulePhotosSets", "UUID-ModulePhotoSets"},
        {"PageVideos", "VideosSettings", "ModuleVideos", "UUID-ModuleVideo"},
        {"PagePodcasts", "PodcastsSettings", "ModulePodcasts", "UUID-ModulePodcasts"},
    };

    // A feature becomes a module only when its name is in the table and its settings section is a
    // map; unknown names and missing sections are skipped. The section is the module's starting
    // settings.
    const QVariantList featureList = settings.value(QStringLiteral("Features")).toList();
    for (const QVariant& entry : featureList) {
        const QVariantMap feature = entry.toMap();
        const QString name = feature.value(QStringLiteral("name")).toString();
        const Feature* row = nullptr;
        // There is no break, so the last matching row wins; the names in the table differ, so at
        // most one can match.
        for (const Feature& candidate : features) {
            if (name == QLatin1String(candidate.name))
                row = &candidate;
        }
        if (!row)
            continue;
        const QVariant section = settings.value(QString::fromLatin1(row->section));
        if (section.typeId() != QMetaType::QVariantMap)
            continue;
        QVariantMap module = section.toMap();

        if (name == QLatin1String("PageBrowser")) {
            const QVariantMap webView = module.value(QStringLiteral("WebViewSettings")).toMap();
            templatemanager::copyWhenPresent(module, QStringLiteral("StartURL"), webView, QStringLiteral("StartURL"));
        } else if (name == QLatin1String("PagePhotos")) {
            const QVariantMap viewer = module.value(QStringLiteral("PhotosViewerSettings")).toMap();
            // DataSource is lifted from the nested viewer settings to the top level, where
            // convertOldKind reads it. For example, a viewer DataSource of 0 ends as ModuleFlickr.
            module.insert(templatemanager::kDataSource, WidgetKeys::integer(WidgetKeys::intValue(viewer, templatemanager::kDataSource)));
            templatemanager::copyWhenPresent(module, templatemanager::kFlickrAccountName, viewer, templatemanager::kFlickrAccountName);
        } else if (name == QLatin1String("PagePhotosSets")) {
            const QVariantMap sets = module.value(QStringLiteral("ListSetsSettings")).toMap();
            // For photo sets, DataManager takes the place of DataSource and DataManagerValue holds
            // the account name; convertOldKind makes the module ModuleFlickr whatever the value.
            module.insert(templatemanager::kDataSource, WidgetKeys::integer(WidgetKeys::intValue(sets, QStringLiteral("DataManager"))));
            templatemanager::copyWhenPresent(module, templatemanager::kFlickrAccountName, sets, QStringLiteral("DataManagerValue"));
        }
        // The feature entry's own values overwrite those the section had under the same keys.
        for (const char* key : {"Active", "ImageName", "Title", "template"})
            templatemanager::copyWhenPresent(module, QString::fromLatin1(key), feature, QString::fromLatin1(key));
        // Identifier and UUID are set after all copying, so a section's own values for them never
        // survive.
        module.insert(templatemanager::kIdentifier, QString::fromLatin1(row->identifier));
        module.insert(templatemanager::kUUID, QString::fromLatin1(row->uuid));
        templatemanager::convertOldKind(module);
        addMigratedModule(module);
    }
}

void TemplateManager::importFrom1_x(const QVariantMap& file)
{
    addMigratedModule(templatemanager::splashscreenFrom(file.value(QStringLiteral("settings")).toMap()));
    // The first old module is the old splash screen, which the new one replaces.
    const QVariantList modules = file.value(QStringLiteral("modules")).toList();
    // Starts at 1, which skips the old splash screen that the map added above replaces.
    for (qsizetype i = 1; i < modules.size(); ++i) {
        if (modules[i].typeId() != QMetaType::QVariantMap)
            continue;
        QVariantMap module = modules[i].toMap();
        templatemanager::convertOldKind(module);
        addMigratedModule(module);
    }
}

void TemplateManager::addMigratedModule(QVariantMap settings)
{
    const QString uuid = settings.value(templatemanager::kUUID).toString();
    // A clashing UUID takes the first free suffix from 2: with "UUID-Menu" and "UUID-Menu_2"
    // taken, the new one becomes "UUID-Menu_3". An empty UUID is never checked.
    if (!uuid.isEmpty() && moduleWithUUID(uuid)) {
        int n = 2;
        while (moduleWithUUID(QStringLiteral("%1_%2").arg(uuid).arg(n)))
            ++n;
        settings.insert(templatemanager::kUUID, QStringLiteral("%1_%2").arg(uuid).arg(n));
    }
    addModule(settings);
}

// --- Building and editing

void TemplateManager::addModule(const QVariantMap& settings)
{
    // The index equals the size, so the module is appended.
    addModule(settings, m_modules->size());
}

void TemplateManager::addModule(const QVariantMap& settings, qsizetype index)
{
    OneModulePtr module = createModule(settings);
    // A null from createModule adds nothing. The index is clamped, so -1 puts the module first and
    // a too-large index appends it.
    if (module)
        m_modules->insert(qBound<qsizetype>(0, index, m_modules->size()), module);
}

void TemplateManager::addGlobalModule(const QVariantMap& settings)
{
    addGlobalModule(settings, m_globalModules.size());
}

void TemplateManager::addGlobalModule(const QVariantMap& settings, qsizetype index)
{
    GlobalModulePtr module = createGlobalModule(settings);
    if (module)
        m_globalModules.insert(qBound<qsizetype>(0, index, m_globalModules.size()), module);
}

void TemplateManager::deleteModuleWithUUID(const QString& uuid)
{
    // Every entry of that UUID goes; the next one is looked at where the
    // removed one stood.
    for (qsizetype i = 0; i < m_modules->size();) {
        if (m_modules->at(i)->UUID() != uuid) {
            ++i;
            continue;
        }
        const OneModulePtr module = m_modules->at(i);
        // The module is marked and told to delete itself before it leaves the list, through a
        // local copy of the pointer.
        module->markDeleted();
        module->deleteModule();
        m_modules->removeAt(i);
    }
}

void TemplateManager::setModules(const SharedModuleList& modules)
{
    // A null list is swapped for an empty one. Otherwise the given list is shared, not copied, so
    // its other holders see every later change.
    m_modules = modules ? modules : std::make_shared<OneModuleList>();
}

// --- Lookups

OneModulePtr TemplateManager::moduleWithUUID(const QString& uuid) const
{
    // The first match wins; a later entry with the same UUID is never returned here.
    for (const OneModulePtr& module : *m_modules) {
        if (module->UUID() == uuid)
            return module;
    }
    return nullptr;
}

OneModulePtr TemplateManager::moduleAtIndex(qsizetype index) const
{
    // An out-of-range index gives nullptr.
    if (index < 0 || index >= m_modules->size())
        return nullptr;
    return m_modules->at(index);
}

OneModuleList TemplateManager::modulesWithIdentifier(const QString& identifier) const
{
    OneModuleList found;
    for (const OneModulePtr& module : *m_modules) {
        if (module->identifier() == identifier)
            found.append(module);
    }
    return found;
}

GlobalModuleList TemplateManager::globalModulesWithIdentifier(const QString& identifier) const
{
    GlobalModuleList found;
    for (const GlobalModulePtr& module : m_globalModules) {
        if (module->identifier() == identifier)
            found.append(module);
    }
    return found;
}

QString TemplateManager::moduleIdentiferWithUUID(const QString& uuid) const
{
    const OneModulePtr module = moduleWithUUID(uuid);
    return module ? module->identifier() : QString();
}

QString TemplateManager::pageIdentifierWithUUID(const QString& uuid, qint32 page) const
{
    const OneModulePtr module = moduleWithUUID(uuid);
    return module ? module->pageAtIndex(page) : QString();
}

QString TemplateManager::pageTabletIdentifierWithUUID(const QString& uuid, qint32 page) const
{
    const OneModulePtr module = moduleWithUUID(uuid);
    return module ? module->pageTabletAtIndex(page) : QString();
}

iOSView* TemplateManager::viewWithUUID(const QString& uuid) const
{
    // Views come from the open project, not from this manager's modules; nullptr when no project
    // is open.
    OneProject* project = OneModule::openProject();
    return project ? project->viewWithUUID(uuid) : nullptr;
}

QString TemplateManager::menuPage() const
{
    // The menu is found by the fixed UUID the migrations give it; dynamic_cast gives nullptr when
    // that module is not a ModuleMenu.
    const auto* menu = dynamic_cast<ModuleMenu*>(moduleWithUUID(QStringLiteral("UUID-Menu")).get());
    return menu ? menu->menuPage() : QString();
}

QString TemplateManager::menuPage_iPad() const
{
    const auto* menu = dynamic_cast<ModuleMenu*>(moduleWithUUID(QStringLiteral("UUID-Menu")).get());
    return menu ? menu->menuPage_iPad() : QString();
}

qint32 TemplateManager::numberOfPages(const QString& uuid) const
{
    const OneModulePtr module = moduleWithUUID(uuid);
    // An unknown UUID counts as one page, not zero.
    return module ? module->numberOfPages() : 1;
}

QStringList TemplateManager::modulesMissingAssets() const
{
    QStringList messages;
    for (const OneModulePtr& module : *m_modules) {
        // Only non-empty messages are kept, one per module at most, in list order.
        const QString message = module->assetsMessage();
        if (!message.isEmpty())
            messages.append(message);
    }
    return messages;
}

// --- Whole-list operations

void TemplateManager::applyTheme()
{
    const QVariantMap theme = OneCustomTheme::defaultTheme().themeSettings();
    // A module may change the list while it is themed; the snapshot keeps the walk safe.
    const OneModuleList modules = *m_modules;
    for (const OneModulePtr& module : modules)
        module->applyTheme(theme);
    // The menu pages show a picture of a module's page: taken again once every page has its theme.
    if (auto* menu = dynamic_cast<ModuleMenu*>(moduleWithUUID(QStringLiteral("UUID-Menu")).get()))
        menu->updatePagePictures();
    // Posted once, after all modules and the menu are done.
    NotificationCenter::defaultCenter().post(QStringLiteral("UpdateCanvas"), this);
}

void TemplateManager::updateMenus()
{
    auto* menu = dynamic_cast<ModuleMenu*>(moduleWithUUID(QStringLiteral("UUID-Menu")).get());
    // The menu gets the shared list itself, not a copy.
    if (menu)
        menu->updateMenus(m_modules);
}

void TemplateManager::refreshAllModules()
{
    // Walks a copy, as applyTheme does, so a refresh that changes the list does not disturb the
    // walk.
    const OneModuleList modules = *m_modules;
    for (const OneModulePtr& module : modules)
        module->refresh();
}

// --- Completeness checks

bool TemplateManager::iconAvailable() const
{
    const ModuleSplashscreen* splash = templatemanager::splashscreenOf(*m_modules);
    // True only when a splash screen heads the list and names an icon.
    return splash && !splash->iconName().isEmpty();
}

QString TemplateManager::iconMessage() const
{
    return Localized(iconAvailable() ? QStringLiteral("CHECK_ICON_OK") : QStringLiteral("CHECK_ICON_MISSING"));
}

bool TemplateManager::splashscreensAvailable() const
{
    const ModuleSplashscreen* splash = templatemanager::splashscreenOf(*m_modules);
    // Both images must be named; a missing splash screen counts as unavailable.
    return splash && !splash->iPhone4ImageName().isEmpty() && !splash->iPhone6PlusImageName().isEmpty();
}

QString TemplateManager::splashscreensMessage() const
{
    return Localized(splashscreensAvailable() ? QStringLiteral("CHECK_SPLASHSCREENS_OK")
                                              : QStringLiteral("CHECK_SPLASHSCREENS_MISSING"));
}

QString TemplateManager::appNameMessage() const
{
    // Always the OK message: nothing is checked here.
    return Localized(QStringLiteral("CHECK_APP_NAME_OK"));
}
