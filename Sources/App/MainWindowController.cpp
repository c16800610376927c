#include "App/MainWindowController.h"

#include "Modules/ModuleSplashscreen.h"

#include "App/CustomTitleBarView.h"
#include "App/LocalDataFile.h"
#include "App/MainApp.h"
#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "App/TemplateManager.h"
#include "App/TemplatesManager.h"
#include "BackOffice/CatalogEditorController.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/PushStoreController.h"
#include "BackOffice/SearchMapController.h"
#include "BackOffice/StoreEditorController.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayToolbarController.h"
#include "Design/AppDesignController.h"
#include "Design/CustomTabIconView.h"
#include "Inspectors/TemplateController.h"
#include "Modules/ModuleSplashscreen.h"
#include "Platform/AtomicFile.h"
#include "Platform/BackgroundWork.h"
#include "Platform/Image.h"
#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "Platform/NotificationCenter.h"
#include "Platform/ProgressOverlay.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"
#include "Platform/UserDefaults.h"
#include "Platform/WebView.h"
#include "Platform/WindowSheet.h"
#include "Publish/OVSetupWindow.h"
#include "Publish/PublishAppDoneController.h"
#include "Publish/PublishAppLoginController.h"
#include "Publish/PublishAppNotCompleteController.h"
#include "Publish/PublishAppStatusController.h"
#include "Publish/PublishDoneController.h"
#include "Publish/PublishLoginController.h"
#include "Publish/PublishManager.h"
#include "Publish/PublishManagerController.h"
#include "Publish/PublishTransferController.h"
#include "Store/CloudShopSetup.h"
#include "Store/GlobalCatalogManager.h"
#include "Store/ParseStore.h"
#include "WebServices/OrvalisWebAPI.h"

#include <QApplication>
#include <QPainter>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const QString kLastProject = QStringLiteral("DefaultLastProjectOpenedPath");
const QString kWindowGeometry = QStringLiteral("MainWindowGeometry");

QPointer<MainWindowController>& sharedWindow()
{
    static QPointer<MainWindowController> instance;
    return instance;
}

std::optional<QVariantMap> readTemplateSettings(const QString& folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("Settings")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QVariant> root = PropertyList::fromData(file.readAll());
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return root->toMap();
}

}

// Hands the web API's answers about one project's record to the main window.
// A new one is made for every start; dropping it drops the late answers of an
// earlier project, which the client would otherwise still deliver.
class MainWindowController::AppInfoDelegate : public OrvalisWebAPIDelegate {
public:
    explicit AppInfoDelegate(MainWindowController* owner)
        : m_owner(owner)
    {
    }
    void appInfoReceived(const QVariantMap& record) override
    {
        if (m_owner)
            m_owner->appInfoReceived(record);
    }
    void appInfoDidFail(const QString& reason) override
    {
        if (m_owner)
            m_owner->appInfoDidFail(reason);
    }

private:
    QPointer<MainWindowController> m_owner;
};

// Watches the input of every window of the application: the end of a click,
// a key, a wheel turn or a drop is where an edit of the project happens, in
// whichever inspector, menu, sheet or popover. The check runs after the event
// was handled.
class MainWindowController::EditWatcher : public QObject {
public:
    explicit EditWatcher(MainWindowController* owner)
        : m_owner(owner)
    {
        qApp->installEventFilter(this);
    }
    ~EditWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Drop:
            if (m_owner)
                m_owner->scheduleDirtyCheck();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<MainWindowController> m_owner;
};

// The window itself; its close requests go through the controller.
class MainWindowController::Window : public QWidget {
public:
    explicit Window(MainWindowController* owner)
        : m_owner(owner)
    {
    }

protected:
    // Painted here, not by a style sheet: a style sheet on the window puts
    // every widget in it under the sheet's style, and then every widget
    // moved to another parent (the inspector column and the preview are
    // rebuilt at each selection) is polished again with all it holds.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }

    void closeEvent(QCloseEvent* event) override
    {
        if (!m_owner || m_owner->windowShouldClose()) {
            if (m_owner)
                m_owner->windowWillClose();
            event->accept();
        } else {
            event->ignore();
        }
    }

    // Closed, hidden or quitting: where the window stood is kept for the next start.
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        if (!m_keepsPlace)
            return;
        UserDefaults::standardUserDefaults().setObject(saveGeometry(), kWindowGeometry);
        UserDefaults::standardUserDefaults().synchronize();
    }

public:
    bool m_keepsPlace = false;

private:
    QPointer<MainWindowController> m_owner;
};

MainWindowController::MainWindowController()
    : m_panels(MainWindowPanels::platformPanels())
{
    sharedWindow() = this;
    WorkspaceLink::setShared(this);
    // Content modules reach their services over https as soon as a project opens.
    HTTPClient::prepareTLSInBackground();
    m_oneProject = std::make_unique<OneProject>();

    auto* window = new Window(this);
    m_window = window;
    window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(1280, 860);
    // Small enough for a 1366 x 768 display, large enough that the columns
    // and the toolbar keep their room and the preview stays worth looking at.
    window->setMinimumSize(960, 600);
    window->setMouseTracking(true);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(window);
    layout->setMenuBar(m_menuBar);
    m_titleView = new CustomTitleBarView(QRectF(0, 0, 1280, 28), window);
    m_titleView->setFixedHeight(28);
    layout->addWidget(m_titleView);
    m_oContentView = new QWidget(window);
    layout->addWidget(m_oContentView, 1);

    m_appDesignController = std::make_unique<AppDesignController>();
    m_contentView = m_appDesignController->view();
    auto* contentLayout = new QVBoxLayout(m_oContentView);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(m_contentView);

    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("ModuleRefresh"),
                                                    [this](QObject*, const QVariantMap&) {
                                                        checkInProjectNeedToBeSaved();
                                                    });
    // Edits that redraw the preview without any input (a sheet's answer, a
    // deferred step) are checked too.
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("UpdateCanvas"),
                                                    [this](QObject*, const QVariantMap&) { scheduleDirtyCheck(); });
    m_editWatcher = std::make_unique<EditWatcher>(this);
    // Long reads and writes of the project's files show their progress over the window's content.
    BackgroundWork::setProgressView(m_oContentView);
    setWindowTitle();
    // Article and browser pages show web views in the preview: the window is
    // made ready for them now, so that the first one leaves it the same window.
    WebView::prepareWindow(window);
}

MainWindowController::~MainWindowController()
{
    m_editWatcher.reset();
    NotificationCenter::defaultCenter().removeObserver(this);
    m_webAPIDelegate.reset();
    m_webAPI.reset();
    if (m_setupFlow)
        delete m_setupFlow.data();
    m_appDesignController.reset();
    if (CanvasProject::project() == m_oneProject.get())
        CanvasProject::setProject(nullptr);
    m_templateController.reset();
    m_oneProject.reset();
    // The shared sheets outlive this window: they must not go with it.
    if (PushStoreController* push = PushStoreController::existingController(); push && push->delegate() == this)
        push->setDelegate(nullptr);
    WindowSheet::releaseFrom(m_window);
    delete m_window.data();
    WorkspaceLink::resign(this);
}

MainWindowController* MainWindowController::sharedController()
{
    if (!sharedWindow())
        new MainWindowController; // lives for the rest of the process
    return sharedWindow();
}

MainWindowController* MainWindowController::existingController()
{
    return sharedWindow().data();
}

void MainWindowController::showWindow()
{
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void MainWindowController::keepWindowPlace()
{
    auto* window = static_cast<Window*>(m_window.data());
    if (!window || window->m_keepsPlace)
        return;
    window->m_keepsPlace = true;
    // A place on a screen that has gone comes back on one that is there.
    if (const QByteArray kept = UserDefaults::standardUserDefaults().objectForKey(kWindowGeometry).toByteArray(); !kept.isEmpty())
        window->restoreGeometry(kept);
}

void MainWindowController::hideWindow()
{
    if (m_window)
        m_window->hide();
}

OVSetupWindow* MainWindowController::setupFlow() const
{
    return m_setupFlow.data();
}

ProgressOverlay* MainWindowController::progressOverlay() const
{
    return m_overlay && !m_overlay->dismissed() ? m_overlay.data() : nullptr;
}

// --- Project flows

void MainWindowController::setTemplateWithIdentifier(const QString& identifier)
{
    m_templateController = TemplateController::createWithTemplateIdentifier(identifier, &m_templateName);
}

void MainWindowController::createNewProjectWithTemplate(const QVariantMap& templateRecord)
{
    const QString folder = TemplatesManager::sharedManager().pathForTemplate(templateRecord);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const std::optional<QVariantMap> settings = readTemplateSettings(folder);

    auto project = std::make_unique<OneProject>();
    if (std::optional<Error> error = project->createTmpBundle()) {
        showAlert(Localized(QStringLiteral("PROJECT_NOT_CREATED")), error->description);
        return;
    }
    m_oneProject = std::move(project);
    CanvasProject::setProject(m_oneProject.get());
    ++m_startGeneration; // an earlier project's start has nothing more to say
    m_webAPIDelegate.reset();
    dismissOverlay();

    LocalDataFile& database = LocalDataFile::localDatabase();
    database.reset();
    database.loadWithPath(folder);
    database.setPath(m_oneProject->projectPath());
    database.quickSave();
    // The catalog editor shows the new project's tables (made later, it reads them itself).
    if (CatalogEditorController* catalogs = CatalogEditorController::existingController())
        catalogs->restart();
    // Nothing of an earlier project's cloud shop stays in reach of a new one.
    CloudShopSetup::configureWithAppOptions({});
    ParseStore::sharedManager().resetStore();
    LocalDataFile& store = LocalDataFile::localStore();
    store.reset();
    store.setPath(m_oneProject->projectPath());
    store.loadWithPath(folder);

    m_oneProject->loadTemplate(folder);
    m_oneProject->copyCatalogImages(folder);
    m_oneProject->copyStoreImages(folder);

    setTemplateWithIdentifier(m_oneProject->identifier());
    MainApp::sharedApp().setTemplateManager(m_templateController->templateManager());
    m_oneProject->setAppName(QStringLiteral("New app"));
    m_oneProject->setAppNameNotSet(true);
    if (TemplateManager* manager = m_templateController->templateManager())
        manager->setSettings(settings);
    resetUnsavedState();
    m_last = currentSettings();

    m_appDesignController->setProject(m_oneProject.get());
    m_appDesignController->setTemplateController(m_templateController.get());
    m_appDesignController->resetView();
    refreshPublishButtons();
    showWindow();
    setWindowTitle();
}

bool MainWindowController::openProjectAt(const QString& path, std::function<void(bool)> done)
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
        if (done && !hasOpenProject())
            hideWindow();
        showOpenFailure(bundle, reason, [done] {
            if (done)
                done(false);
        });
        return false;
    }

    m_oneProject = std::move(project);
    m_oneProject->setSavePath(path);
    CanvasProject::setProject(m_oneProject.get());
    setTemplateWithIdentifier(m_oneProject->identifier());

    // The project opens without what could not be read; the unreadable files stay for the user.
    LocalDataFile& database = LocalDataFile::localDatabase();
    database.reset();
    if (std::optional<Error> error = database.loadWithPath(m_oneProject->projectPath()))
        showAlert(Localized(QStringLiteral("PROJECT_CATALOGS_UNREADABLE")), error->description);
    if (CatalogEditorController* catalogs = CatalogEditorController::existingController())
        catalogs->restart();
    LocalDataFile& store = LocalDataFile::localStore();
    store.reset();
    store.setPath(m_oneProject->projectPath());
    if (std::optional<Error> error = store.loadWithPath(m_oneProject->projectPath()))
        showAlert(Localized(QStringLiteral("PROJECT_SHOP_UNREADABLE")), error->description);

    MainApp::sharedApp().setTemplateManager(m_templateController->templateManager());
    if (TemplateManager* manager = m_templateController->templateManager())
        manager->setSettings(settings);
    resetUnsavedState();
    setWindowTitle();
    initApp();
    if (done)
        done(true);
    return true;
}

void MainWindowController::showOpenFailure(const QString& path, const QString& reason, std::function<void()> done)
{
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QLatin1String(".bundle")))
        name.chop(7);
    showAlert(Localized(QStringLiteral("PROJECT_NOT_OPENED")).arg(name),
              Localized(QStringLiteral("PROJECT_NOT_OPENED_INFO")).arg(QDir::toNativeSeparators(path), reason),
              std::move(done));
}

void MainWindowController::loadLastProject(std::function<void(bool)> done)
{
    const QString path = OrvAppDelegate::lastProjectPath();
    if (path.isEmpty()) {
        if (done)
            done(false);
    } else {
        openProjectAt(path, std::move(done));
    }
    refreshPublishButtons();
}

void MainWindowController::load()
{
    QPointer<MainWindowController> self(this);
    askToSaveChangesThen([self](bool proceed) {
        if (!self || !proceed)
            return;
        self->m_panels->runOpenPanel(self->m_window, [self](std::optional<QString> chosen) {
            if (!self || !chosen)
                return;
            // Only a bundle can be a project; any other folder is said to be none.
            if (!chosen->endsWith(QLatin1String(".bundle"))) {
                self->showOpenFailure(*chosen, Localized(QStringLiteral("PROJECT_NOT_A_PROJECT")), {});
                return;
            }
            const QString path = chosen->chopped(7);
            self->showWindow();
            // Only a project that opened is worth reopening at the next start.
            if (self->openProjectAt(path)) {
                UserDefaults::standardUserDefaults().setObject(path, kLastProject);
                UserDefaults::standardUserDefaults().synchronize();
            }
            self->refreshPublishButtons();
        });
    });
}

void MainWindowController::startProject()
{
    m_last = currentSettings();
    m_appDesignController->setProject(m_oneProject.get());
    m_appDesignController->setTemplateController(m_templateController.get());
    m_appDesignController->resetView();
    setWindowTitle();
    NotificationCenter::defaultCenter().post(QStringLiteral("ModuleRefresh"), this);
}

void MainWindowController::save(SaveCompletion completion)
{
    auto finish = [completion](bool saved, bool firstSave) {
        if (completion)
            completion(saved, firstSave);
    };
    if (!m_oneProject) {
        finish(false, false);
        return;
    }
    const std::optional<LastSettings> taken = currentSettings();
    const auto settingsOf = [&taken] { return taken ? std::optional<QVariantMap>(taken->settings) : std::nullopt; };
    const auto globalsOf = [&taken] { return taken ? std::optional<QVariantList>(taken->globalModules) : std::nullopt; };
    const auto modulesOf = [&taken] { return taken ? std::optional<QVariantList>(taken->modules) : std::nullopt; };

    QStringList failures;
    // The files of one save are renamed into place together, once all are written.
    AtomicFile::Batch batch;
    for (LocalDataFile* file : {&LocalDataFile::localDatabase(), &LocalDataFile::localStore()})
        if (std::optional<Error> error = file->quickSave())
            failures << error->description;

    if (!m_oneProject->tmpProject()) {
        if (std::optional<Error> error = m_oneProject->saveSettings(settingsOf(), globalsOf(), modulesOf()))
            failures << error->description;
        QString renameError;
        if (failures.isEmpty() && !batch.commit(&renameError))
            failures << renameError;
        if (!failures.isEmpty()) {
            showAlert(Localized(QStringLiteral("PROJECT_NOT_SAVED")), failures.join('\n'));
            finish(false, false);
            return;
        }
        markSaved(taken);
        finish(true, false);
        return;
    }

    // A temporary project's files are its own until the panel gives it a place.
    batch.commit();
    QPointer<OneProject> project(m_oneProject.get());
    QPointer<MainWindowController> self(this);
    m_panels->runSavePanel(
        m_window, Localized(QStringLiteral("Choose a location to save your project")), Localized(QStringLiteral("Choose")),
        [self, project, taken, finish](std::optional<QString> place) {
            // The project may have been replaced while the panel was open.
            if (!self || !place || !project || project != self->m_oneProject.get()) {
                finish(false, false);
                return;
            }
            // What is written is the bundle, whatever name the panel checked.
            const QString bundle = *place + QStringLiteral(".bundle");
            const QFileInfo existing(bundle);
            if (!existing.exists() && !existing.isSymLink()) {
                self->saveNewProjectAt(*place, false, taken, finish);
                return;
            }
            self->m_panels->confirmReplace(self->m_window, bundle, [self, project, place, taken, finish](bool replace) {
                if (!self || !replace || !project || project != self->m_oneProject.get()) {
                    finish(false, false);
                    return;
                }
                self->saveNewProjectAt(*place, true, taken, finish);
            });
        });
}

void MainWindowController::saveNewProjectAt(const QString& place, bool replacing, const std::optional<LastSettings>& taken,
                                            const SaveCompletion& finish)
{
    OneProject* project = m_oneProject.get();
    // A bundle that is replaced is first written whole beside it, in a private
    // folder of the same file system, and swapped in only then: a failed save
    // leaves the old project as it was.
    std::unique_ptr<QTemporaryDir> staging;
    QString writeAt = place;
    if (replacing) {
        const QFileInfo target(place);
        staging = std::make_unique<QTemporaryDir>(
            QDir(target.absolutePath()).filePath(QLatin1Char('.') + target.fileName() + QStringLiteral("-XXXXXX")));
        if (!staging->isValid()) {
            showAlert(Localized(QStringLiteral("PROJECT_NOT_SAVED")), staging->errorString());
            finish(false, false);
            return;
        }
        writeAt = staging->filePath(target.fileName());
    }
    const bool nameWasSet = !project->appNameNotSet();
    if (!nameWasSet) {
        project->setAppName(QFileInfo(place).fileName());
        project->setAppNameNotSet(false);
    }
    std::optional<Error> error = project->saveNewBundle(writeAt);
    AtomicFile::Batch batch;
    if (!error)
        error = project->saveSettings(taken ? std::optional<QVariantMap>(taken->settings) : std::nullopt,
                                      taken ? std::optional<QVariantList>(taken->globalModules) : std::nullopt,
                                      taken ? std::optional<QVariantList>(taken->modules) : std::nullopt);
    QStringList failures;
    if (error)
        failures << error->description;
    for (LocalDataFile* file : {&LocalDataFile::localDatabase(), &LocalDataFile::localStore()}) {
        if (project->tmpProject())
            break; // still in the temporary bundle: its files are already written there
        file->setPath(project->projectPath());
        if (std::optional<Error> fileError = file->quickSave())
            failures << fileError->description;
    }
    QString renameError;
    if (failures.isEmpty() && !batch.commit(&renameError))
        failures << renameError;
    if (project->tmpProject()) {
        if (!nameWasSet)
            project->setAppNameNotSet(true);
        showAlert(Localized(QStringLiteral("PROJECT_NOT_SAVED")), failures.join('\n'));
        finish(false, false);
        return;
    }
    if (replacing) {
        if (failures.isEmpty()) {
            if (std::optional<Error> moveError = project->moveBundleReplacing(place))
                failures << moveError->description;
        }
        if (project->savePath() == place) {
            for (LocalDataFile* file : {&LocalDataFile::localDatabase(), &LocalDataFile::localStore()})
                file->setPath(project->projectPath());
        } else {
            // The old project stays whole; what was written is kept where it
            // is, for the project still lives there.
            staging->setAutoRemove(false);
            showAlert(Localized(QStringLiteral("PROJECT_NOT_SAVED")), failures.join('\n'));
            setWindowTitle();
            finish(false, true);
            return;
        }
    }
    UserDefaults::standardUserDefaults().setObject(place, kLastProject);
    UserDefaults::standardUserDefaults().synchronize();
    if (!failures.isEmpty()) {
        showAlert(Localized(QStringLiteral("PROJECT_NOT_SAVED")), failures.join('\n'));
        setWindowTitle();
        finish(false, true);
        return;
    }
    markSaved(taken);
    finish(true, true);
}

bool MainWindowController::hasUnsavedChanges() const
{
    return m_oneProject && (m_oneProject->tmpProject() || m_titleView->modified());
}

void MainWindowController::askToSaveChangesThen(std::function<void(bool)> proceed)
{
    settlePendingEdits();
    // The cloud shop's edits on their way are answered first; a refusal
    // stops this once, with its alert.
    QPointer<MainWindowController> self(this);
    StoreEditorController::sharedController()->afterCloudEdits([self, proceed](bool sent) {
        if (!self || !sent) {
            proceed(false);
            return;
        }
        self->askAboutUnsavedChangesThen(proceed);
    });
}

void MainWindowController::askAboutUnsavedChangesThen(std::function<void(bool)> proceed)
{
    if (!hasUnsavedChanges()) {
        proceed(true);
        return;
    }
    QPointer<MainWindowController> self(this);
    m_panels->askToSaveChanges(m_window, projectDisplayName(), [self, proceed](MainWindowPanels::SaveChanges choice) {
        if (!self) {
            proceed(false);
            return;
        }
        switch (choice) {
        case MainWindowPanels::SaveChanges::Save:
            self->save([proceed](bool saved, bool) { proceed(saved); });
            break;
        case MainWindowPanels::SaveChanges::Discard:
            proceed(true);
            break;
        case MainWindowPanels::SaveChanges::Cancel:
            proceed(false);
            break;
        }
    });
}

bool MainWindowController::windowShouldClose()
{
    if (m_closeApproved)
        return true;
    settlePendingEdits();
    if (!hasUnsavedChanges() && !StoreEditorController::sharedController()->cloudEditsPending())
        return true;
    QPointer<MainWindowController> self(this);
    askToSaveChangesThen([self](bool proceed) {
        if (self && proceed)
            self->closeNow();
    });
    return false;
}

void MainWindowController::closeNow()
{
    // Not from inside the close request that asked: the window is still closing then.
    QPointer<MainWindowController> self(this);
    MainThread::post([self] {
        if (!self || !self->m_window)
            return;
        self->m_closeApproved = true;
        self->m_window->close();
        self->m_closeApproved = false;
    });
}

void MainWindowController::windowWillClose()
{
    waitForCatalogSaves();
    // The application runs on without a project; a never-saved one is dropped
    // with its temporary bundle.
    ++m_startGeneration;
    m_webAPIDelegate.reset();
    dismissOverlay();
    if (m_appDesignController)
        m_appDesignController->setProject(nullptr);
    CanvasProject::setProject(nullptr);
    m_oneProject.reset();
    resetUnsavedState();
}

void MainWindowController::applicationShouldTerminate(std::function<void(bool)> reply)
{
    QPointer<MainWindowController> self(this);
    askToSaveChangesThen([self, reply = std::move(reply)](bool terminate) {
        // Catalog edits are saved as they are made, in the background: the
        // last of them is on disk before the program ends.
        if (terminate)
            waitForCatalogSaves();
        // The answer holds for the window too: the quit closes it from
        // inside the reply, and that close must not ask again.
        if (terminate && self)
            self->m_closeApproved = true;
        reply(terminate);
        if (self)
            self->m_closeApproved = false;
    });
}

void MainWindowController::waitForCatalogSaves()
{
    LocalDBManager::sharedManager().waitForBackgroundSave();
}

std::optional<MainWindowController::LastSettings> MainWindowController::currentSettings() const
{
    const TemplateManager* manager = m_templateController ? m_templateController->templateManager() : nullptr;
    if (!manager)
        return std::nullopt;
    return LastSettings{manager->getSettings(), manager->globalModulesSettings(), manager->modulesSettings(),
                        m_oneProject ? m_oneProject->appName() : QString()};
}

void MainWindowController::resetUnsavedState()
{
    m_last.reset();
    m_titleView->setModified(false);
}

void MainWindowController::markSaved(const std::optional<LastSettings>& saved)
{
    // What was just written is the state later checks compare with. A first
    // save names a project without a chosen name after its file, once the
    // settings were taken.
    if (saved) {
        m_last = saved;
        if (m_oneProject)
            m_last->appName = m_oneProject->appName();
    }
    m_titleView->setModified(false);
    setWindowTitle();
}

void MainWindowController::checkInProjectNeedToBeSaved()
{
    // While a project starts its modules are not the ones the title speaks
    // of; the empty window's placeholder project has nothing to save.
    if (!hasOpenProject() || progressOverlay())
        return;
    const std::optional<LastSettings> current = currentSettings();
    const bool changed = !m_last || !current || !(*m_last == *current);
    if (!m_titleView->modified())
        m_titleView->setModified(changed);
    setWindowTitle();
    m_last = current;
}

void MainWindowController::scheduleDirtyCheck()
{
    if (m_dirtyCheckPending)
        return;
    m_dirtyCheckPending = true;
    // Two turns of the loop: an action may finish its edit on the next turn
    // after its event (a sheet's button, a deferred refresh).
    QPointer<MainWindowController> self(this);
    MainThread::post([self] {
        MainThread::post([self] {
            if (!self)
                return;
            self->m_dirtyCheckPending = false;
            self->checkInProjectNeedToBeSaved();
        });
    });
}

void MainWindowController::settlePendingEdits()
{
    // A text field hands its text to the model when it loses the focus; the
    // question must not come before that.
    if (QWidget* focus = m_window ? m_window->focusWidget() : nullptr) {
        if (focus->hasFocus()) {
            focus->clearFocus();
            focus->setFocus(Qt::OtherFocusReason);
        } else {
            QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(focus, &out);
        }
    }
    StoreEditorController::sharedController()->saveIfNeeded();
    checkInProjectNeedToBeSaved();
}

QString MainWindowController::projectDisplayName() const
{
    if (!m_oneProject)
        return {};
    if (!m_oneProject->appName().isEmpty())
        return m_oneProject->appName();
    return QFileInfo(m_oneProject->savePath()).fileName();
}

void MainWindowController::setWindowTitle()
{
    m_titleView->setTitle(projectDisplayName());
    if (m_window)
        m_window->setWindowTitle(QString());
    m_titleView->update();
}

void MainWindowController::refreshPublishButtons()
{
    DisplayToolbarController* toolbar = m_appDesignController->displayToolbarController();
    if (toolbar)
        toolbar->hidePublishButton(!m_oneProject || m_oneProject->serverAppID() <= 0);
}

// --- Device and workspace

void MainWindowController::switchToPhone()
{
    if (DisplayController* preview = m_appDesignController->displayController()) {
        preview->setDeviceModel(1);
        preview->setiPhone4Mode();
    }
    if (DisplayToolbarController* toolbar = m_appDesignController->displayToolbarController())
        toolbar->showDeviceModel(1);
    m_appDesignController->setTablet(false);
    if (m_templateController && m_templateController->templateManager())
        m_templateController->templateManager()->refreshAllModules();
    // The page of the device, laid out at its size.
    m_appDesignController->refreshDisplayNewPage();
}

void MainWindowController::switchToTablet()
{
    if (DisplayController* preview = m_appDesignController->displayController()) {
        preview->setDeviceModel(10);
        preview->setiPadMode();
    }
    if (DisplayToolbarController* toolbar = m_appDesignController->displayToolbarController())
        toolbar->showDeviceModel(10);
    m_appDesignController->setTablet(true);
    if (m_templateController && m_templateController->templateManager())
        m_templateController->templateManager()->refreshAllModules();
    // The page of the device (a module may have one of its own for the
    // tablet), laid out at its size.
    m_appDesignController->refreshDisplayNewPage();
}

QSizeF MainWindowController::deviceSize() const
{
    const DisplayController* preview = m_appDesignController ? m_appDesignController->displayController() : nullptr;
    return preview ? preview->deviceSize() : QSizeF();
}

int MainWindowController::deviceModel() const
{
    const DisplayController* preview = m_appDesignController ? m_appDesignController->displayController() : nullptr;
    return preview ? preview->deviceModel() : 0;
}

void MainWindowController::refreshAppDesignController()
{
    if (m_appDesignController)
        m_appDesignController->refreshDisplay();
}

void MainWindowController::refreshWindow()
{
    if (m_appDesignController)
        m_appDesignController->resetView();
}

bool MainWindowController::generateIconsAndSplashScreen()
{
    const TemplateManager* manager = m_templateController ? m_templateController->templateManager() : nullptr;
    const auto* splash =
        manager ? dynamic_cast<ModuleSplashscreen*>(manager->moduleWithUUID(QStringLiteral("UUID-SplashScreen")).get())
                : nullptr;
    if (!splash)
        return true;
    std::optional<Error> error = splash->generateIcons();
    if (!error)
        error = splash->generateSplashScreens();
    // Stopping keeps an earlier generation's files from passing for this one's.
    if (error)
        showAlert(tr("The app's icons and launch pictures could not be made."), error->description);
    return !error;
}

// The design workspace's tab of the shop's back office.
constexpr qint32 kStoreTab = 3;

// Store > Create Cloud Store: the push sheet tells why it cannot run, or
// reads the cloud shop and offers to fill it with the project's shop.
void MainWindowController::createCloudStore()
{
    const TemplateManager* manager = m_templateController ? m_templateController->templateManager() : nullptr;
    if (!m_oneProject || !manager)
        return;
    waitForCatalogSaves();
    PushStoreController* push = PushStoreController::sharedController();
    if (manager->modulesWithIdentifier(QStringLiteral("ModuleStore")).isEmpty()) {
        push->setAlertView(Localized(QStringLiteral("You don't have any store module in your app.")));
    } else {
        const QVariantMap options = m_oneProject->appInfos().value(QStringLiteral("options")).toMap();
        if (!options.contains(QStringLiteral("appId")) || !options.contains(QStringLiteral("serverURL")))
            push->setAlertView(Localized(QStringLiteral("PUSH_STORE_MESSAGE_NO_SETTINGS")));
        else
            push->setWarningPush();
    }
    push->setDelegate(this);
    QDialog* sheet = push->window();
    WindowSheet::attach(sheet, m_window);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
}

// The cloud shop now holds the pushed shop: the Store tab shows it.
void MainWindowController::pushStoreDidFinish(PushStoreController*)
{
    if (!m_appDesignController)
        return;
    CustomTabIconView* tabs = m_appDesignController->customTabView();
    if (tabs && tabs->selectedTabItem() == kStoreTab)
        StoreEditorController::sharedController()->openStore();
}

void MainWindowController::openSearchMap(SearchMapControllerDelegate* caller, const MapCoordinate& coordinate)
{
    SearchMapController* picker = SearchMapController::sharedController();
    QDialog* sheet = picker->window();
    picker->setDelegate(caller);
    picker->setNewPosition(coordinate, QString(), QString());
    WindowSheet::attach(sheet, m_window);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
}

// The Store tab shows the chosen shop in place of whatever placeholder it
// showed: a project without a cloud shop edits its own shop this way.
void MainWindowController::switchToLocalStore(bool local)
{
    if (!m_appDesignController)
        return;
    CustomTabIconView* tabs = m_appDesignController->customTabView();
    if (tabs && tabs->selectedTabItem() != kStoreTab)
        tabs->setSelectedTab(kStoreTab);
    StoreEditorController::sharedController()->switchToLocalStore(local);
    if (local)
        m_appDesignController->showStoreEditor();
}

// --- Start against the maker's service

void MainWindowController::initApp()
{
    ++m_startGeneration;
    m_webAPI = std::make_unique<OrvalisWebAPI>();
    m_webAPIDelegate = std::make_unique<AppInfoDelegate>(this);
    m_webAPI->setDelegate(m_webAPIDelegate.get());
    dismissOverlay();
    m_overlay = ProgressOverlay::showOverlay(m_oContentView, Localized(QStringLiteral("Updating")));
    m_webAPI->appInfo(m_oneProject ? m_oneProject->serverAppID() : 0);
}

void MainWindowController::appInfoReceived(const QVariantMap& record)
{
    if (!m_oneProject)
        return;
    m_oneProject->setAppInfos(record);
    const QVariantMap options = record.value(QStringLiteral("options")).toMap();
    const bool namesCloud = options.contains(QStringLiteral("appId")) && options.contains(QStringLiteral("serverURL"));
    // Configures the cloud clients only for an https server; otherwise it
    // forgets an earlier project's cloud shop.
    const bool cloud = CloudShopSetup::configureWithAppOptions(namesCloud ? options : QVariantMap());
    if (cloud) {
        m_oneProject->setParseInitialized(true);
        loadParse();
        return;
    }
    m_oneProject->setParseConnected(false);
    if (namesCloud) {
        startOffline(Localized(QStringLiteral("PROJECT_STARTED_OFFLINE")),
                     Localized(QStringLiteral("CLOUD_SERVER_NOT_SECURE")));
        return;
    }
    dismissOverlay();
    startProject();
}

void MainWindowController::appInfoDidFail(const QString& reason)
{
    if (!m_oneProject)
        return;
    CloudShopSetup::configureWithAppOptions({});
    // An app that was never published has no record: nothing to tell.
    if (m_oneProject->serverAppID() <= 0) {
        dismissOverlay();
        startProject();
        return;
    }
    startOffline(Localized(QStringLiteral("PROJECT_STARTED_OFFLINE")), reason);
}

void MainWindowController::startOffline(const QString& message, const QString& informativeText)
{
    dismissOverlay();
    const quint64 generation = m_startGeneration;
    QPointer<MainWindowController> self(this);
    showAlert(message, informativeText, [self, generation] {
        if (self && generation == self->m_startGeneration && self->m_oneProject)
            self->startProject();
    });
}

void MainWindowController::loadParse()
{
    const quint64 generation = m_startGeneration;
    QPointer<MainWindowController> self(this);
    GlobalCatalogManager::sharedManager().loadEverything([self, generation](const std::optional<Error>& error) {
        // The completion may come from any thread; the main window hears of it
        // on the main thread, and only for the project it was started for.
        MainThread::post([self, generation, error] {
            if (!self || generation != self->m_startGeneration || !self->m_oneProject)
                return;
            if (error)
                self->updateCatalogDidFail(*error);
            else
                self->updateCatalogDidFinish();
        });
    });
}

void MainWindowController::updateCatalogDidFinish()
{
    ParseStore& cache = ParseStore::sharedManager();
    std::optional<Error> failure;
    cache.sortCatalog([&failure](const std::optional<Error>& error) { failure = error; });
    if (!failure)
        failure = cache.loadStoreImages();
    if (failure) {
        logLine(QStringLiteral("Cloud catalog not ready: %1").arg(failure->description));
        startWithoutCloud(Localized(QStringLiteral("CLOUD_SHOP_NOT_READY")), failure->description);
        return;
    }
    m_oneProject->setParseConnected(true);
    dismissOverlay();
    startProject();
}

void MainWindowController::updateCatalogDidFail(const Error& error)
{
    logLine(QStringLiteral("Cloud catalog not loaded: %1").arg(error.description));
    startWithoutCloud(Localized(QStringLiteral("Parse_Server_Not_Responding_Title")),
                      Localized(QStringLiteral("Parse_Server_Not_Responding_Infos")));
}

void MainWindowController::startWithoutCloud(const QString& message, const QString& informativeText)
{
    dismissOverlay();
    const quint64 generation = m_startGeneration;
    QPointer<MainWindowController> self(this);
    showAlert(message, informativeText, [self, generation] {
                  if (!self || generation != self->m_startGeneration || !self->m_oneProject)
                      return;
                  self->m_oneProject->setParseConnected(false);
                  self->startProject();
              });
}

void MainWindowController::dismissOverlay()
{
    if (m_overlay)
        m_overlay->dismiss();
    m_overlay = nullptr;
}

void MainWindowController::showAlert(const QString& message, const QString& informativeText,
                                     std::function<void()> done)
{
    m_panels->showAlert(m_window, message, informativeText, std::move(done));
}

void MainWindowController::askQuestion(const QString& message, const QString& informativeText,
                                       const QString& firstButton, const QString& secondButton, int defaultButton,
                                       std::function<void(int button)> done)
{
    m_panels->askQuestion(m_window, message, informativeText, firstButton, secondButton, defaultButton,
                          std::move(done));
}

TemplateManager* MainWindowController::templateManager() const
{
    return m_templateController ? m_templateController->templateManager() : nullptr;
}

// --- Publishing wizards

void MainWindowController::beginSetupFlow(OVSetupWindow* flow)
{
    const QString background = ResourceLocator::shared().imagePath(QStringLiteral("Orvalis_512"));
    if (!background.isEmpty())
        flow->setBackgroundImage(Image::fromFile(background));
    m_setupFlow = flow;
    flow->setWindowModality(Qt::WindowModal);
    flow->open();
}

void MainWindowController::endSetupFlow()
{
    if (m_setupFlow) {
        m_setupFlow->hide();
        m_setupFlow->deleteLater();
    }
    m_setupFlow = nullptr;
}

void MainWindowController::preview()
{
    if (!m_oneProject)
        return;
    waitForCatalogSaves();
    const QList<QWidget*> stages{new PublishLoginController, new PublishManagerController,
                                 new PublishTransferController, new PublishDoneController};
    PublishManager::sharedManager().setAppName(m_oneProject->appName());
    PublishManager::sharedManager().setPublish(false);
    QPointer<MainWindowController> self(this);
    const int appBefore = m_oneProject->serverAppID();
    beginSetupFlow(new OVSetupWindow(stages, [self, appBefore](bool finished) {
        if (!self)
            return;
        if (finished)
            self->save();
        self->endSetupFlow();
        // The wizard may have made the app on the maker's service; a wizard
        // cancelled before that leaves the Publish button as it was.
        if (finished || !self->m_oneProject || self->m_oneProject->serverAppID() != appBefore)
            self->refreshPublishButtons();
    }, m_window));
}

void MainWindowController::publishAppStore()
{
    if (!m_oneProject)
        return;
    waitForCatalogSaves();
    auto* checks = new PublishAppNotCompleteController;
    QList<QWidget*> stages{checks};
    if (checks->buildTable(m_templateController ? m_templateController->templateManager() : nullptr)) {
        delete checks;
        stages = {new PublishAppLoginController, new PublishAppStatusController, new PublishTransferController,
                  new PublishAppDoneController};
        PublishManager::sharedManager().setAppName(m_oneProject->appName());
        PublishManager::sharedManager().setPublish(true);
    }
    // A failed check leaves the list alone in the wizard, left with Cancel.
    // Neither way saves at the end.
    QPointer<MainWindowController> self(this);
    beginSetupFlow(new OVSetupWindow(stages, [self](bool) {
        if (self)
            self->endSetupFlow();
    }, m_window));
}

bool MainWindowController::hasOpenProject() const
{
    return m_oneProject && (m_oneProject->tmpProject() || !m_oneProject->savePath().isEmpty());
}
