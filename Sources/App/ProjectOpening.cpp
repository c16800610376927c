#include "App/ProjectOpening.h"
#include "App/UnsavedFiles.h"

#include "App/LocalDataFile.h"
#include "App/MainApp.h"
#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "App/ProjectCloudShop.h"
#include "App/TemplatesManager.h"
#include "App/UnsavedChanges.h"
#include "BackOffice/CatalogEditorController.h"
#include "Canvas/CanvasProject.h"
#include "Design/AppDesignController.h"
#include "Inspectors/TemplateController.h"
#include "App/TemplateManager.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/ProjectGeneration.h"
#include "Platform/PropertyList.h"
#include "Platform/UserDefaults.h"
#include "Store/CloudShopSetup.h"
#include "Store/ParseStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {
namespace opening {

std::optional<QVariantMap> readTemplateSettings(const QString& folder)
{
    const std::optional<QVariant> root = PropertyList::read(QDir(folder).filePath(QStringLiteral("Settings")));
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return root->toMap();
}

}
}

ProjectOpening::ProjectOpening(MainWindowController& owner)
    : m_owner(owner)
{
}

void ProjectOpening::rememberLastProject(const QString& path)
{
    UserDefaults::standardUserDefaults().setObject(path, QStringLiteral("DefaultLastProjectOpenedPath"));
    UserDefaults::standardUserDefaults().synchronize();
}

void ProjectOpening::createNewProjectWithTemplate(const QVariantMap& templateRecord)
{
    const QString folder = TemplatesManager::sharedManager().pathForTemplate(templateRecord);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const std::optional<QVariantMap> settings = opening::readTemplateSettings(folder);

    auto project = std::make_unique<OneProject>();
    if (std::optional<Error> error = project->createTmpBundle()) {
        m_owner.showAlert(Localized(QStringLiteral("PROJECT_NOT_CREATED")), error->description);
        return;
    }
    leaveSharedModels();
    becomeWindowProject(std::move(project));
    OneProject* current = m_owner.oneProject();

    // The project starts without what the template's files could not give,
    // and says so, as Open does.
    LocalDataFile& database = LocalDataFile::localDatabase();
    const std::optional<Error> templateCatalogsError = database.loadWithPath(folder);
    database.setPath(current->projectPath());
    const std::optional<Error> catalogsError = database.quickSave();
    // The catalog editor shows the new project's tables (made later, it reads them itself).
    if (CatalogEditorController* catalogs = CatalogEditorController::existingController())
        catalogs->restart();
    LocalDataFile& store = LocalDataFile::localStore();
    store.reset();
    store.setPath(current->projectPath());
    const std::optional<Error> templateShopError = store.loadWithPath(folder);

    current->loadTemplate(folder);
    current->copyCatalogImages(folder);
    current->copyStoreImages(folder);
    // What was asked while the files were read was asked by neither project.
    ProjectGeneration::advance();
    if (templateCatalogsError)
        m_owner.showAlert(Localized(QStringLiteral("PROJECT_CATALOGS_UNREADABLE")), templateCatalogsError->description);
    if (templateShopError)
        m_owner.showAlert(Localized(QStringLiteral("PROJECT_SHOP_UNREADABLE")), templateShopError->description);
    // Said, and kept by the catalogs: leaving the project asks about it.
    if (catalogsError)
        m_owner.showAlert(Localized(QStringLiteral("CATALOG_SAVE_FAILED")), catalogsError->description);

    m_owner.setTemplateWithIdentifier(current->identifier());
    TemplateManager* manager = m_owner.templateManager();
    MainApp::sharedApp().setTemplateManager(manager);
    current->setAppName(QStringLiteral("New app"));
    current->setAppNameNotSet(true);
    if (manager)
        manager->setSettings(settings);
    m_owner.m_unsaved->reset();

    AppDesignController* design = m_owner.appDesignController();
    design->setProject(current);
    design->setTemplateController(m_owner.templateController());
    design->resetView();
    m_owner.showWindow();
    m_owner.setWindowTitle();
    // What the set-up wrote (the modules' pages made and shown) is the
    // project as the template gives it: only what the user changes from
    // here on is unsaved.
    m_owner.m_unsaved->takeSettings();
    // The template's catalogs that did not reach the new project are not on
    // its disk: leaving it asks about them.
    if (catalogsError) {
        current->unsavedFiles().edit(LocalDataFile::localDatabase().fileName());
        current->unsavedFiles().failed(LocalDataFile::localDatabase().fileName(), *catalogsError);
    }
}

bool ProjectOpening::openProjectAt(const QString& path, std::function<void(bool)> done)
{
    // Read first: a project that cannot be read replaces nothing.
    const QString bundle = path + QStringLiteral(".bundle");
    auto project = std::make_unique<OneProject>();
    QString reason;
    std::optional<QVariantMap> settings;
    if (!QFileInfo(bundle).exists())
        reason = Localized(QStringLiteral("PROJECT_NOT_FOUND"));
    else if (!QFileInfo(QDir(bundle).filePath(QStringLiteral("Contents/Resources/Settings"))).exists())
        reason = Localized(QStringLiteral("PROJECT_NOT_A_PROJECT"));
    else
        settings = project->loadSettingsWithFilename(path, &reason);
    if (!settings) {
        if (reason.isEmpty())
            reason = Localized(QStringLiteral("PROJECT_SETTINGS_UNREADABLE"));
        logLine(QStringLiteral("Project not opened: %1 (%2)").arg(path, reason));
        // An empty window is no place to be left in: the caller that hears
        // the outcome shows what comes next (the chooser).
        if (done && !m_owner.hasOpenProject())
            m_owner.hideWindow();
        showOpenFailure(bundle, reason, [done] {
            if (done)
                done(false);
        });
        return false;
    }

    // The window's project leaves the shared models before the new one's files
    // fill them, and the new one becomes current only once they are read:
    // whatever runs meanwhile (an earlier project's late answers, timers)
    // finds no project that these files belong to.
    project->setSavePath(path);
    const QString folder = project->projectPath();
    leaveSharedModels();

    // The project opens without what could not be read; the unreadable files stay for the user.
    LocalDataFile& database = LocalDataFile::localDatabase();
    const std::optional<Error> catalogsError = database.loadWithPath(folder);
    LocalDataFile& store = LocalDataFile::localStore();
    store.reset();
    store.setPath(folder);
    const std::optional<Error> shopError = store.loadWithPath(folder);

    becomeWindowProject(std::move(project));
    // What was asked while the files were read was asked by neither project:
    // its answers pass for this one's no more than for the one before.
    ProjectGeneration::advance();
    m_owner.setTemplateWithIdentifier(m_owner.oneProject()->identifier());
    if (CatalogEditorController* catalogs = CatalogEditorController::existingController())
        catalogs->restart();
    // A file not read is offered its read at once: until then its screens
    // look like an empty shop or catalog.
    const auto sayUnread = [this](LocalDataFile& file, const QString& message, const Error& error) {
        if (file.notRead())
            file.offerReadAgain(message, error.description);
        else
            m_owner.showAlert(message, error.description);
    };
    if (catalogsError)
        sayUnread(database, Localized(QStringLiteral("PROJECT_CATALOGS_UNREADABLE")), *catalogsError);
    if (shopError)
        sayUnread(store, Localized(QStringLiteral("PROJECT_SHOP_UNREADABLE")), *shopError);
    // What the open did with a save that a stopped program left midway.
    const AtomicFile::Recovery& interrupted = m_owner.oneProject()->interruptedSaves();
    for (const QString& settled : interrupted.settled)
        m_owner.showAlert(settled, QString());
    if (!interrupted.unsettled.isEmpty())
        m_owner.showAlert(Localized(QStringLiteral("PROJECT_UNFINISHED_SAVE")), interrupted.unsettled.join(QStringLiteral("\n\n")));

    TemplateManager* manager = m_owner.templateManager();
    MainApp::sharedApp().setTemplateManager(manager);
    if (manager)
        manager->setSettings(settings);
    m_owner.m_unsaved->reset();
    m_owner.appDesignController()->showOpenedProject(m_owner.templateController());
    m_owner.setWindowTitle();
    m_owner.initApp();
    if (done)
        done(true);
    return true;
}

void ProjectOpening::becomeWindowProject(std::unique_ptr<OneProject> project)
{
    m_owner.m_oneProject = std::move(project);
    CanvasProject::setProject(m_owner.m_oneProject.get());
    // Whatever road it came by (new, open panel, last project, command line,
    // a later launch), the toolbar offers Publish only for an app the maker's
    // service knows.
    m_owner.refreshPublishButtons();
}

void ProjectOpening::leaveSharedModels()
{
    // What was said about the project left is not said about the next one.
    m_owner.panels().closeAlerts(m_owner.window());
    // An earlier project's start, and every answer it still waits for, has nothing more to say.
    m_owner.m_cloudShop->forgetStart();
    // Nothing of an earlier project's cloud shop stays in reach of the next one.
    CloudShopSetup::configureWithAppOptions({});
    ParseStore::sharedManager().resetStore();
    // Its catalog saves are written before the tables go; from then until the
    // next project's path is set, a save writes nowhere.
    LocalDataFile::localDatabase().reset();
}

void ProjectOpening::showOpenFailure(const QString& path, const QString& reason, std::function<void()> done)
{
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QLatin1String(".bundle")))
        name.chop(7);
    m_owner.showAlert(Localized(QStringLiteral("PROJECT_NOT_OPENED")).arg(name),
                      Localized(QStringLiteral("PROJECT_NOT_OPENED_INFO")).arg(QDir::toNativeSeparators(path), reason),
                      std::move(done));
}

void ProjectOpening::loadLastProject(std::function<void(bool)> done)
{
    const QString path = OrvAppDelegate::lastProjectPath();
    if (path.isEmpty()) {
        if (done)
            done(false);
    } else {
        openProjectAt(path, std::move(done));
    }
}

void ProjectOpening::load()
{
    QPointer<MainWindowController> self(&m_owner);
    m_owner.askToSaveChangesThen([self](bool proceed) {
        if (!self || !proceed)
            return;
        self->panels().runOpenPanel(self->window(), [self](std::optional<QString> chosen) {
            if (!self || !chosen)
                return;
            // Only a bundle can be a project; any other folder is said to be none.
            if (!chosen->endsWith(QLatin1String(".bundle"))) {
                self->showOpenFailure(*chosen, Localized(QStringLiteral("PROJECT_NOT_A_PROJECT")), {});
                return;
            }
            const QString path = chosen->chopped(7);
            self->failuresThen(MainWindowController::Road::Leave, [self, path](bool proceed) {
                if (!self || !proceed)
                    return;
                self->showWindow();
                // Only a project that opened is worth reopening at the next start.
                if (self->openProjectAt(path))
                    rememberLastProject(path);
            });
        });
    });
}

void ProjectOpening::startProject()
{
    m_owner.m_unsaved->takeSettings();
    AppDesignController* design = m_owner.appDesignController();
    design->setProject(m_owner.oneProject());
    design->setTemplateController(m_owner.templateController());
    design->resetView();
    m_owner.setWindowTitle();
    NotificationCenter::defaultCenter().post(QStringLiteral("ModuleRefresh"), &m_owner);
}
