#pragma once

#include "App/GlobalModule.h"
#include "App/OneModule.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

class iOSView;

// The module model of the open project: the ordered list of its content
// modules (menu order, and the order of "modules" in the settings file) and
// the list of its global modules.
//
// It builds both from the project's "Settings" file, migrating the older
// formats "1.0" and "1.8" on the way, and gives the module part of the file
// back for saving and for the unsaved-changes check: for an unchanged project
// getSettings(), modulesSettings() and globalModulesSettings() answer values
// equal to those of the last save or load.
//
// Each template has a subclass that fills setDefaultFeatures() and
// setDefaultGlobalModules(), used when a file lacks the list. One manager per
// open project, created empty by the template controller. Main thread only.
class TemplateManager : public QObject {
public:
    TemplateManager();
    ~TemplateManager() override;

    // --- Loading and saving
    // Builds the lists from the whole "Settings" property list, once, on a
    // fresh manager; nothing at all behaves as a file without module lists.
    void setSettings(const std::optional<QVariantMap>& settings);
    // {"Theme": the shared theme's settings}; empty when the theme gives none.
    QVariantMap getSettings() const;
    QVariantList modulesSettings() const;
    QVariantList globalModulesSettings() const;
    // One object per dictionary entry, in order; entries naming no kind are skipped.
    void setModulesSettings(const QVariantList& modules);
    void setGlobalModulesSettings(const QVariantList& globalModules);

    // --- Building and editing the lists. Nothing else happens: the caller
    // applies the theme and rebuilds the menus.
    void addModule(const QVariantMap& settings);
    // The index is brought within the list.
    void addModule(const QVariantMap& settings, qsizetype index);
    void addGlobalModule(const QVariantMap& settings);
    void addGlobalModule(const QVariantMap& settings, qsizetype index);
    // Tells each module with that UUID it goes away, then drops it.
    void deleteModuleWithUUID(const QString& uuid);

    // The very list the module list editor reorders and the menus show.
    SharedModuleList modules() const { return m_modules; }
    void setModules(const SharedModuleList& modules);
    GlobalModuleList& globalModules() { return m_globalModules; }
    const GlobalModuleList& globalModules() const { return m_globalModules; }
    void setGlobalModules(const GlobalModuleList& globalModules) { m_globalModules = globalModules; }

    // --- Lookups: nothing, or an empty list, when nothing matches.
    OneModulePtr moduleWithUUID(const QString& uuid) const;
    OneModulePtr moduleAtIndex(qsizetype index) const;
    OneModuleList modulesWithIdentifier(const QString& identifier) const;
    GlobalModuleList globalModulesWithIdentifier(const QString& identifier) const;
    QString moduleIdentiferWithUUID(const QString& uuid) const;
    // The module's page UUID at that page (the menu module answers its menu page).
    QString pageIdentifierWithUUID(const QString& uuid, qint32 page) const;
    QString pageTabletIdentifierWithUUID(const QString& uuid, qint32 page) const;
    // The root control of the open project's screen with that UUID.
    iOSView* viewWithUUID(const QString& uuid) const;
    // The menu style chosen for the phone and the tablet, from the menu module.
    QString menuPage() const;
    QString menuPage_iPad() const;
    // The module's number of pages; 1 without such a module.
    qint32 numberOfPages(const QString& uuid) const;
    QStringList modulesMissingAssets() const;

    // --- Whole-list operations
    // Gives the shared theme to every module, has the menu picture its pages
    // again, then posts "UpdateCanvas" once.
    void applyTheme();
    void updateMenus();
    void refreshAllModules();

    // --- Completeness checks before publishing, on the splash-screen module
    // (always the first module).
    bool iconAvailable() const;
    QString iconMessage() const;
    bool splashscreensAvailable() const;
    QString splashscreensMessage() const;
    bool appNameAvailable() const { return true; }
    QString appNameMessage() const;

    // --- The template's defaults; empty here.
    virtual void setDefaultFeatures() {}
    virtual void setDefaultGlobalModules() {}

private:
    void importFrom1_0(const QVariantMap& settings);
    void importFrom1_x(const QVariantMap& file);
    // A migrated module; a UUID already in the list is numbered apart, so
    // no two modules of a migrated project share one.
    void addMigratedModule(QVariantMap settings);

    SharedModuleList m_modules;
    GlobalModuleList m_globalModules;
};
