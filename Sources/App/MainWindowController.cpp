#include "App/MainWindowController.h"

#include "App/CustomTitleBarView.h"
#include "App/LocalDataFile.h"
#include "App/OneProject.h"
#include "App/ProjectCloudShop.h"
#include "App/ProjectOpening.h"
#include "App/ProjectSaving.h"
#include "App/PublishWizards.h"
#include "App/TemplateManager.h"
#include "App/UnsavedChanges.h"
#include "BackOffice/CatalogEntryController.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/PushStoreController.h"
#include "BackOffice/SearchMapController.h"
#include "BackOffice/StoreEditorController.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayToolbarController.h"
#include "Design/AppDesignController.h"
#include "Inspectors/TemplateController.h"
#include "Modules/ModuleSplashscreen.h"
#include "Platform/BackgroundWork.h"
#include "Platform/Localized.h"
#include "Platform/HTTPClient.h"
#include "Platform/MainThread.h"
#include "Platform/NotificationCenter.h"
#include "Platform/UserDefaults.h"
#include "Platform/WebView.h"
#include "Platform/WindowFit.h"
#include "Platform/WindowSheet.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const QString kWindowGeometry = QStringLiteral("MainWindowGeometry");

QPointer<MainWindowController>& sharedWindow()
{
    static QPointer<MainWindowController> instance;
    return instance;
}

}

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
    , m_opening(std::make_unique<ProjectOpening>(*this))
    , m_saving(std::make_unique<ProjectSaving>(*this))
    , m_cloudShop(std::make_unique<ProjectCloudShop>(*this))
    , m_publishing(std::make_unique<PublishWizards>(*this))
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
    WindowFit::fitOnScreen(window);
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
                                                    [this](QObject*, const QVariantMap&) { m_unsaved->scheduleCheck(); });
    // A damaged shop or catalog file moved out of a save's way: the user
    // hears once where it now is.
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("FileSetAside"),
                                                    [this](QObject*, const QVariantMap& info) {
                                                        showAlert(Localized(QStringLiteral("PROJECT_FILE_SET_ASIDE")),
                                                                  info.value(QStringLiteral("text")).toString());
                                                    });
    m_unsaved = std::make_unique<UnsavedChanges>(*this);
    // Long reads and writes of the project's files show their progress over the window's content.
    BackgroundWork::setProgressView(m_oContentView);
    // A catalog edit that did not reach the disk is said at once, unless a
    // question about it is on its way.
    QPointer<MainWindowController> self(this);
    LocalDBManager::sharedManager().setFailureHandler([self](const Error& error) {
        if (!self || self->m_unsaved->questionComing())
            return;
        LocalDataFile& catalogs = LocalDataFile::localDatabase();
        // Refused until their file is read: reading it is the way on.
        if (catalogs.notRead())
            catalogs.offerReadAgain(Localized(QStringLiteral("CATALOG_SAVE_FAILED")), error.description);
        else
            self->showAlert(Localized(QStringLiteral("CATALOG_SAVE_FAILED")), error.description);
    });
    setWindowTitle();
    // Article and browser pages show web views in the preview: the window is
    // made ready for them now, so that the first one leaves it the same window.
    WebView::prepareWindow(window);
}

MainWindowController::~MainWindowController()
{
    m_unsaved.reset();
    NotificationCenter::defaultCenter().removeObserver(this);
    m_cloudShop.reset();
    m_publishing.reset();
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
    const QByteArray kept = UserDefaults::standardUserDefaults().objectForKey(kWindowGeometry).toByteArray();
    if (kept.isEmpty() || !window->restoreGeometry(kept))
        return;
    // A size kept from a larger screen is cut to this one's free area, as the
    // first size is, and the window moved in so that all of it is in reach.
    WindowFit::fitOnScreen(window);
}

void MainWindowController::hideWindow()
{
    if (m_window)
        m_window->hide();
}

OVSetupWindow* MainWindowController::setupFlow() const
{
    return m_publishing->setupFlow();
}

ProgressOverlay* MainWindowController::progressOverlay() const
{
    return m_cloudShop->progressOverlay();
}
// --- Project flows

void MainWindowController::setTemplateWithIdentifier(const QString& identifier)
{
    m_templateController = TemplateController::createWithTemplateIdentifier(identifier, &m_templateName);
}

void MainWindowController::createNewProjectWithTemplate(const QVariantMap& templateRecord)
{
    QPointer<MainWindowController> self(this);
    failuresThen(Road::Leave, [self, templateRecord](bool proceed) {
        if (self && proceed)
            self->m_opening->createNewProjectWithTemplate(templateRecord);
    });
}

bool MainWindowController::openProjectAt(const QString& path, std::function<void(bool)> done)
{
    return m_opening->openProjectAt(path, std::move(done));
}

void MainWindowController::openProject(const QString& path, std::function<void(bool)> done)
{
    QPointer<MainWindowController> self(this);
    failuresThen(Road::Leave, [self, path, done = std::move(done)](bool proceed) {
        if (!self || !proceed) {
            if (done)
                done(false);
            return;
        }
        // A project named at launch or handed over by a later one is reopened
        // at the next start, as one chosen in the open panel is.
        self->openProjectAt(path, [path, done](bool opened) {
            if (opened)
                ProjectOpening::rememberLastProject(path);
            if (done)
                done(opened);
        });
    });
}

void MainWindowController::showOpenFailure(const QString& path, const QString& reason, std::function<void()> done)
{
    m_opening->showOpenFailure(path, reason, std::move(done));
}

void MainWindowController::loadLastProject(std::function<void(bool)> done)
{
    m_opening->loadLastProject(std::move(done));
}

void MainWindowController::load()
{
    m_opening->load();
}

void MainWindowController::startProject()
{
    m_opening->startProject();
}

void MainWindowController::save(SaveCompletion completion)
{
    m_saving->save(std::move(completion));
}

void MainWindowController::saveToSend(SaveCompletion completion)
{
    m_unsaved->saveToSend(std::move(completion));
}

bool MainWindowController::hasOpenProject() const
{
    return m_oneProject && (m_oneProject->tmpProject() || !m_oneProject->savePath().isEmpty());
}

bool MainWindowController::hasUnsavedChanges() const
{
    return m_unsaved->hasUnsavedChanges();
}

void MainWindowController::askToSaveChangesThen(std::function<void(bool)> proceed)
{
    m_unsaved->leaveThen(Road::Leave, std::move(proceed));
}

void MainWindowController::checkInProjectNeedToBeSaved()
{
    m_unsaved->checkInProjectNeedToBeSaved();
}

void MainWindowController::settlePendingEdits()
{
    m_unsaved->settlePendingEdits();
}

bool MainWindowController::windowShouldClose()
{
    if (m_closeApproved)
        return true;
    // A price the record form refuses is said by the road, which reads it
    // before the edits are settled: settling puts the stored price back.
    if (CatalogEntryController::sharedController()->pendingRefusal().isEmpty()) {
        settlePendingEdits();
        m_unsaved->waitForBackgroundSaves();
        m_unsaved->showState();
        if (!hasUnsavedChanges() && !StoreEditorController::sharedController()->cloudEditsPending())
            return true;
    }
    QPointer<MainWindowController> self(this);
    m_unsaved->leaveThen(Road::Close, [self](bool proceed) {
        if (self && proceed)
            self->closeNow();
    });
    return false;
}

void MainWindowController::failuresThen(Road road, std::function<void(bool)> proceed)
{
    m_unsaved->failuresThen(road, std::move(proceed));
}

void MainWindowController::closeNow()
{
    // Not from inside the close request that asked: the window is still closing then.
    QPointer<MainWindowController> self(this);
    MainThread::post([self] {
        if (!self || !self->m_window)
            return;
        // What was said over the window goes with it, as with Quit: an alert
        // left open would keep the program running with no window.
        self->m_panels->closeAlerts(self->m_window);
        self->m_closeApproved = true;
        self->m_window->close();
        self->m_closeApproved = false;
    });
}

void MainWindowController::windowWillClose()
{
    // The application runs on without a project: its catalogs go too, once
    // their saves are written. A never-saved one is dropped with its
    // temporary bundle.
    LocalDBManager::sharedManager().leaveDatabase();
    m_cloudShop->forgetStart();
    if (m_appDesignController)
        m_appDesignController->setProject(nullptr);
    CanvasProject::setProject(nullptr);
    m_oneProject.reset();
    m_unsaved->reset();
}

void MainWindowController::applicationShouldTerminate(std::function<void(bool)> reply)
{
    QPointer<MainWindowController> self(this);
    m_unsaved->leaveThen(Road::Quit, [self, reply = std::move(reply)](bool terminate) {
        // The answer holds for the window too: the quit closes it from
        // inside the reply, and that close must not ask again.
        if (self && terminate)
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
void MainWindowController::showAlert(const QString& message, const QString& informativeText,
                                     std::function<void()> done)
{
    m_panels->showAlert(m_window, message, informativeText, std::move(done));
}

void MainWindowController::replaceAlertText(const QString& message, const QString& informativeText)
{
    m_panels->replaceAlertText(m_window, message, informativeText);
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
// --- The project's cloud shop

void MainWindowController::createCloudStore()
{
    m_cloudShop->createCloudStore();
}

void MainWindowController::createCloudStoreFromTab()
{
    m_cloudShop->createCloudStore(true);
}

void MainWindowController::sendRestOfShop()
{
    m_cloudShop->sendRestOfShop();
}

void MainWindowController::pushStoreDidFinish(PushStoreController*)
{
    m_cloudShop->pushStoreDidFinish();
}

bool MainWindowController::reachCloudShopAgain()
{
    return m_cloudShop->reachCloudShopAgain();
}

void MainWindowController::switchToLocalStore(bool local)
{
    m_cloudShop->switchToLocalStore(local);
}

void MainWindowController::readAgain(LocalDataFile& file)
{
    if (hasOpenProject())
        m_saving->readAgain(file, oneProject());
}

void MainWindowController::initApp()
{
    m_cloudShop->initApp();
}

void MainWindowController::appInfoReceived(const QVariantMap& record)
{
    m_cloudShop->appInfoReceived(record);
}

void MainWindowController::appInfoDidFail(const QString& reason)
{
    m_cloudShop->appInfoDidFail(reason);
}

void MainWindowController::loadParse()
{
    m_cloudShop->loadParse();
}

void MainWindowController::updateCatalogDidFinish()
{
    m_cloudShop->updateCatalogDidFinish();
}

void MainWindowController::updateCatalogDidFail(const Error& error)
{
    m_cloudShop->updateCatalogDidFail(error);
}

void MainWindowController::startWithoutCloud(const QString& message, const QString& informativeText)
{
    m_cloudShop->startWithoutCloud(message, informativeText);
}

// --- Publishing wizards

void MainWindowController::preview()
{
    m_publishing->preview();
}

void MainWindowController::publishAppStore()
{
    m_publishing->publishAppStore();
}
