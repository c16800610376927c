#include "App/OrvAppDelegate.h"

#include "App/InlineHelpWindowController.h"
#include "App/LocalDataFile.h"
#include "App/MainWindowLink.h"
#include "App/NewWindowController.h"
#include "App/SingleInstance.h"
#include "BackOffice/CatalogEditorController.h"
#include "Design/AppDesignController.h"
#include "Feeds/AuthorizeInstagramWindow.h"
#include "Feeds/AuthorizeSoundCloudWindow.h"
#include "Platform/AppFolders.h"
#include "Platform/ExternalBrowser.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/ResourceLocator.h"
#include "Platform/UserDefaults.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {
const QString kScheme = QStringLiteral("orvalis");
const QString kBundleExtension = QStringLiteral(".bundle");

QPointer<OrvAppDelegate>& recordedDelegate()
{
    static QPointer<OrvAppDelegate> delegate;
    return delegate;
}

// A string of the tables, or the default when the tables do not have it.
QString localizedOrDefault(const QString& key, const QString& defaultValue = {})
{
    const QString text = Localized(key);
    return text == key ? defaultValue : text;
}

// The weather icon font is installed by tools/setup-weather-icons: when it is
// there it is activated for this process; when not, the app still starts and
// the weather glyphs fall back.
void activateIconFont()
{
    const QString path = ResourceLocator::shared().pathForResource(QStringLiteral("WeatherIcons-Regular.ttf"));
    if (path.isEmpty()) {
        logLine(QStringLiteral("WeatherIcons-Regular.ttf is not among the resources; the weather icon font is not activated"));
        return;
    }
    QFontDatabase::addApplicationFont(path);
}

// A bundle is known by the name of the folder itself, not of a link to it
// nor of a path that ends in "/" or "..".
bool isProjectBundle(const QFileInfo& info)
{
    const QString folder = info.canonicalFilePath();
    return info.isDir() && folder.endsWith(kBundleExtension)
        && QFileInfo(QDir(folder).filePath(QStringLiteral("Contents/Resources/Settings"))).isFile();
}

namespace appdelegate {
// A path as a shell hands it over: "Shop.bundle/" (as completion types it)
// names the folder "Shop.bundle". Dots and links are left to the file
// system, which follows a link before a "..".
QString withoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}
}
}

OrvAppDelegate::OrvAppDelegate(QObject* parent)
    : QObject(parent)
{
}

OrvAppDelegate::~OrvAppDelegate() = default;

OrvAppDelegate* OrvAppDelegate::appDelegate()
{
    return recordedDelegate().data();
}

// --- Folders

QString OrvAppDelegate::tempPath()
{
    return AppFolders::tempPath();
}

QString OrvAppDelegate::documentPath()
{
    return AppFolders::documentPath();
}

QString OrvAppDelegate::cachePath()
{
    return AppFolders::cachePath();
}

QString OrvAppDelegate::imagesPath()
{
    return AppFolders::imagesPath();
}

QString OrvAppDelegate::storeCacheImagesPath()
{
    return AppFolders::storeCacheImagesPath();
}

// --- Launch

void OrvAppDelegate::applicationDidFinishLaunching(const QStringList& requests)
{
    recordedDelegate() = this;
    activateIconFont();
    // A project named at start is the one the user asked for: the last one is
    // not opened first, nor is the choice shown behind it.
    if (std::any_of(requests.begin(), requests.end(), [](const QString& request) {
            return QDir::isAbsolutePath(request) && isProjectBundle(QFileInfo(request));
        })) {
        handleOpenRequests(requests);
        return;
    }
    if (UserDefaults::standardUserDefaults().integerForKey(QStringLiteral("DisplayTutorial240")) == 0) {
        // The tutorial's close button goes on with the start choice.
        InlineHelpWindowController::sharedController()->displayTutorial();
    } else {
        runStartChoice();
    }
    if (!requests.isEmpty())
        handleOpenRequests(requests);
}

QString OrvAppDelegate::lastProjectPath()
{
    const QString stored = UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("DefaultLastProjectOpenedPath"));
    if (stored.isEmpty())
        return {};
    // Stored as a file URL; a plain absolute path is taken as well.
    const QUrl url(stored);
    const QString path = url.isLocalFile() ? url.toLocalFile() : stored;
    return QDir::isAbsolutePath(path) ? path : QString();
}

QString OrvAppDelegate::reachableLastProjectBundle()
{
    const QString path = lastProjectPath();
    if (path.isEmpty())
        return {};
    const QString bundle = path + kBundleExtension;
    return QFileInfo::exists(bundle) ? bundle : QString();
}

void OrvAppDelegate::runStartChoice()
{
    if (!m_mainWindow) {
        displayChooser();
        return;
    }
    QPointer<OrvAppDelegate> self(this);
    const std::shared_ptr<void> road = chooserRoad();
    if (!reachableLastProjectBundle().isEmpty()) {
        m_mainWindow->showWindow();
        m_mainWindow->loadLastProject([self, road](bool opened) {
            if (self)
                self->afterOpening(opened);
        });
        return;
    }
    // A last project that has gone is said so before the chooser comes.
    if (const QString gone = lastProjectPath(); !gone.isEmpty()) {
        m_mainWindow->showOpenFailure(gone + kBundleExtension, Localized(QStringLiteral("PROJECT_NOT_FOUND")), [self, road] {
            if (self)
                self->showChooser();
        });
        return;
    }
    displayChooser();
}

void OrvAppDelegate::afterOpening(bool opened)
{
    if (opened) {
        // The project is in front; a chooser behind it would only block it.
        if (m_newAppWindow && m_newAppWindow->isVisible())
            m_newAppWindow->close();
        return;
    }
    if (m_mainWindow && !m_mainWindow->hasOpenProject()) {
        m_mainWindow->hideWindow();
        showChooser();
    }
}

void OrvAppDelegate::continueAfterTutorial()
{
    if (m_mainWindow && m_mainWindow->hasOpenProject())
        return;
    runStartChoice();
}

// --- Requests to open

bool OrvAppDelegate::openFile(const QString& fileName)
{
    QString path = fileName;
    if (path.endsWith(kBundleExtension))
        path.chop(kBundleExtension.size());
    if (!m_mainWindow)
        return true;
    // The named project replaces the open one (a later launch may name one
    // while the user works): its changes are settled first.
    QPointer<OrvAppDelegate> self(this);
    m_mainWindow->askToSaveChangesThen([self, path, road = chooserRoad()](bool proceed) {
        if (!self || !proceed || !self->m_mainWindow)
            return;
        self->m_mainWindow->showWindow();
        self->m_mainWindow->openProject(path, [self, road](bool opened) {
            if (self)
                self->afterOpening(opened);
        });
    });
    return true;
}

void OrvAppDelegate::getUrl(const QString& urlText)
{
    const QUrl url(urlText, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(kScheme, Qt::CaseInsensitive) != 0)
        return;
    // The sheets catch their redirects in their own views; an address handed
    // over by the system goes to the waiting sheet of its service, which takes
    // it only when it asked for it.
    AuthorizeSheet* sheet = url.host() == QLatin1String("soundcloud")
                                ? static_cast<AuthorizeSheet*>(AuthorizeSoundCloudWindow::sharedController())
                                : AuthorizeInstagramWindow::sharedController();
    if (sheet)
        sheet->takeRedirect(url);
}

QStringList OrvAppDelegate::openRequestsFromArguments(const QStringList& arguments, const QString& currentFolder)
{
    QStringList requests;
    for (const QString& argument : arguments) {
        const QUrl url(argument);
        if (url.scheme().compare(kScheme, Qt::CaseInsensitive) == 0)
            requests.append(argument);
        else if (url.isLocalFile())
            requests.append(appdelegate::withoutTrailingSlashes(url.toLocalFile()));
        else if (!url.scheme().isEmpty() && argument.contains(QLatin1String("://")))
            requests.append(argument); // another scheme: the receiver drops it
        else if (!argument.isEmpty())
            requests.append(appdelegate::withoutTrailingSlashes(QDir(currentFolder).absoluteFilePath(argument)));
    }
    return requests;
}

void OrvAppDelegate::takeHandOvers(SingleInstance& instance)
{
    connect(&instance, &SingleInstance::requestsReceived, this, &OrvAppDelegate::handleOpenRequests);
    connect(this, &OrvAppDelegate::quitAsked, &instance, &SingleInstance::quitAsked);
    connect(this, &OrvAppDelegate::quitAnswered, &instance, &SingleInstance::quitAnswered);
    QPointer<OrvAppDelegate> self(this);
    instance.setWaitWhile([self](const QStringList& requests) { return self && self->waitsForAnswer(requests); });
    instance.setQuestionArea([] {
        const QWidget* question = QApplication::activeModalWidget();
        return question ? question->frameGeometry() : QRect();
    });
}

bool OrvAppDelegate::waitsForAnswer(const QStringList& requests) const
{
    // An address of our scheme replaces no project, and the sheet waiting for
    // it is itself a modal window; nothing at all only brings a window forward.
    const bool opens = std::any_of(requests.begin(), requests.end(), [](const QString& request) {
        return QUrl(request).scheme().compare(kScheme, Qt::CaseInsensitive) != 0;
    });
    // The open would replace the project the user is answering about, and
    // its own question would follow the answer given.
    return opens && ((m_mainWindow && m_mainWindow->leaving()) || QApplication::activeModalWidget());
}

void OrvAppDelegate::handleOpenRequests(const QStringList& requests)
{
    if (requests.isEmpty()) {
        // A second launch with nothing to open: bring forward what is there.
        if (m_newAppWindow && m_newAppWindow->isVisible()) {
            m_newAppWindow->raise();
            m_newAppWindow->activateWindow();
        } else if (InlineHelpWindowController::isShown()) {
            InlineHelpWindowController::sharedController()->raise();
        } else if (m_mainWindow && m_mainWindow->hasOpenProject()) {
            m_mainWindow->showWindow();
        } else {
            runStartChoice();
        }
        return;
    }
    for (const QString& request : requests) {
        const QUrl url(request);
        if (url.scheme().compare(kScheme, Qt::CaseInsensitive) == 0)
            getUrl(request);
        else if (QDir::isAbsolutePath(request))
            openBundlePath(request);
        else
            logLine(QStringLiteral("An open request that is neither a project bundle nor an orvalis address was ignored"));
    }
}

void OrvAppDelegate::openBundlePath(const QString& path)
{
    const QFileInfo info(path);
    if (!isProjectBundle(info)) {
        logLine(QStringLiteral("An open request for a folder that is not a project bundle was ignored"));
        if (!m_mainWindow)
            return;
        const QString reason = Localized(info.exists() ? QStringLiteral("PROJECT_NOT_A_PROJECT") : QStringLiteral("PROJECT_NOT_FOUND"));
        QPointer<OrvAppDelegate> self(this);
        m_mainWindow->showOpenFailure(path, reason, [self, road = chooserRoad()] {
            if (self)
                self->afterOpening(false);
        });
        return;
    }
    openFile(info.canonicalFilePath());
}

// --- Menu

void OrvAppDelegate::buildMainMenu(QMenuBar* menuBar)
{
    auto add = [this](QMenu* menu, const char* key, void (OrvAppDelegate::*action)(), QKeySequence shortcut = {}) {
        QAction* item = menu->addAction(Localized(QString::fromLatin1(key)));
        item->setShortcut(shortcut);
        connect(item, &QAction::triggered, this, action);
    };
    QMenu* file = menuBar->addMenu(Localized(QStringLiteral("MENU_FILE")));
    add(file, "MENU_NEW_PROJECT", &OrvAppDelegate::newProject, QKeySequence::New);
    add(file, "MENU_OPEN_PROJECT", &OrvAppDelegate::load, QKeySequence::Open);
    add(file, "MENU_SAVE_PROJECT", &OrvAppDelegate::save, QKeySequence::Save);
    file->addSeparator();
    QAction* quit = file->addAction(Localized(QStringLiteral("MENU_QUIT")));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, [this] {
        if (!m_mainWindow) {
            QCoreApplication::quit();
            return;
        }
        Q_EMIT quitAsked();
        QPointer<OrvAppDelegate> self(this);
        m_mainWindow->applicationShouldTerminate([self](bool terminate) {
            if (self)
                Q_EMIT self->quitAnswered(terminate);
            if (terminate)
                QCoreApplication::quit();
        });
    });

    // A file of the open project that is not read is offered its read at
    // any time, not only when a save is refused.
    auto addReadAgain = [this](QMenu* menu, LocalDataFile& file) {
        QAction* item = menu->addAction(file.readAgainButton());
        connect(item, &QAction::triggered, this, [this, &file] {
            if (m_mainWindow)
                m_mainWindow->readAgain(file);
        });
        connect(menu, &QMenu::aboutToShow, item, [this, item, &file] {
            item->setEnabled(m_mainWindow && m_mainWindow->hasOpenProject() && file.notRead());
        });
    };
    QMenu* store = menuBar->addMenu(Localized(QStringLiteral("MENU_STORE")));
    add(store, "MENU_CREATE_CLOUD_STORE", &OrvAppDelegate::createCloudStore);
    add(store, "MENU_SEND_REST_OF_SHOP", &OrvAppDelegate::sendRestOfShop);
    add(store, "MENU_SWITCH_TO_LOCAL_STORE", &OrvAppDelegate::switchToLocalStore);
    addReadAgain(store, LocalDataFile::localStore());

    QMenu* catalog = menuBar->addMenu(Localized(QStringLiteral("MENU_CATALOG")));
    add(catalog, "MENU_EDIT_CATALOGS", &OrvAppDelegate::editCatalogs);
    add(catalog, "MENU_IMPORT_CSV", &OrvAppDelegate::importCatalogFile);
    addReadAgain(catalog, LocalDataFile::localDatabase());

    QMenu* view = menuBar->addMenu(Localized(QStringLiteral("MENU_VIEW")));
    add(view, "MENU_SWITCH_TO_PHONE", &OrvAppDelegate::switchToPhone);
    add(view, "MENU_SWITCH_TO_TABLET", &OrvAppDelegate::switchToTablet);
    // The two device items are marked with the preview's device, whoever chose it.
    auto* devices = new QActionGroup(view);
    devices->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    QAction* phone = view->actions().at(0);
    QAction* tablet = view->actions().at(1);
    for (QAction* item : {phone, tablet}) {
        item->setCheckable(true);
        devices->addAction(item);
    }
    connect(view, &QMenu::aboutToShow, this, [this, phone, tablet] {
        const int model = m_mainWindow ? m_mainWindow->deviceModel() : 0;
        phone->setChecked(model >= 1 && model <= 4);
        tablet->setChecked(model == 10);
    });
    add(view, "MENU_SHOW_PROJECT", &OrvAppDelegate::showProject);

    QMenu* help = menuBar->addMenu(Localized(QStringLiteral("MENU_HELP")));
    add(help, "MENU_TUTORIAL", &OrvAppDelegate::showTutorial);
    add(help, "MENU_HELP_PAGE", &OrvAppDelegate::showHelp, QKeySequence::HelpContents);
    add(help, "MENU_DOWNLOAD_PLAYER", &OrvAppDelegate::downloadOrvPlayer);
}

void OrvAppDelegate::newProject()
{
    if (!m_mainWindow) {
        displayChooser();
        return;
    }
    // The new project would replace the open one: its changes are settled first.
    QPointer<OrvAppDelegate> self(this);
    m_mainWindow->askToSaveChangesThen([self, road = chooserRoad()](bool proceed) {
        if (self && proceed)
            self->displayChooser();
    });
}

void OrvAppDelegate::displayChooser()
{
    // The previous chooser goes; a new one replaces it.
    m_newAppWindow = std::make_unique<NewWindowController>(m_mainWindow);
    m_newAppWindow->displayWindow();
}

void OrvAppDelegate::quitWithLastWindow(std::function<void()> quit)
{
    m_quit = std::move(quit);
    connect(qApp, &QGuiApplication::lastWindowClosed, this, &OrvAppDelegate::quitIfNoWindowIsLeft, Qt::UniqueConnection);
}

void OrvAppDelegate::quitIfNoWindowIsLeft()
{
    // Windows hand over to one another (the tutorial to the chooser, the
    // chooser to the main window, a question to the chooser): the check waits
    // a turn of the event loop, and for a road to the chooser to end.
    QPointer<OrvAppDelegate> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_quit || self->m_chooserRoads > 0)
            return;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                return;
        self->m_quit();
    });
}

std::shared_ptr<void> OrvAppDelegate::chooserRoad()
{
    ++m_chooserRoads;
    QPointer<OrvAppDelegate> self(this);
    return std::shared_ptr<void>(nullptr, [self](void*) {
        if (!self)
            return;
        // A road that ended with nothing on screen lets the application go.
        if (--self->m_chooserRoads == 0)
            self->quitIfNoWindowIsLeft();
    });
}

void OrvAppDelegate::showChooser()
{
    if (m_newAppWindow && m_newAppWindow->isVisible()) {
        m_newAppWindow->raise();
        m_newAppWindow->activateWindow();
        return;
    }
    displayChooser();
}

void OrvAppDelegate::load()
{
    if (m_mainWindow)
        m_mainWindow->load();
}

void OrvAppDelegate::save()
{
    if (m_mainWindow)
        m_mainWindow->save();
}

void OrvAppDelegate::createCloudStore()
{
    if (m_mainWindow)
        m_mainWindow->createCloudStore();
}

void OrvAppDelegate::sendRestOfShop()
{
    if (m_mainWindow)
        m_mainWindow->sendRestOfShop();
}

void OrvAppDelegate::switchToLocalStore()
{
    if (m_mainWindow)
        m_mainWindow->switchToLocalStore(true);
}

void OrvAppDelegate::editCatalogs()
{
    if (!m_mainWindow || !m_mainWindow->hasOpenProject())
        return;
    if (AppDesignController* design = AppDesignController::shareController())
        design->switchToCatalogEditor();
}

void OrvAppDelegate::importCatalogFile()
{
    if (!m_mainWindow || !m_mainWindow->hasOpenProject())
        return;
    editCatalogs();
    CatalogEditorController::sharedController()->openImporter();
}

void OrvAppDelegate::switchToPhone()
{
    if (m_mainWindow)
        m_mainWindow->switchToPhone();
}

void OrvAppDelegate::switchToTablet()
{
    if (m_mainWindow)
        m_mainWindow->switchToTablet();
}

void OrvAppDelegate::showProject()
{
    if (m_mainWindow)
        m_mainWindow->showWindow();
}

void OrvAppDelegate::showTutorial()
{
    InlineHelpWindowController::sharedController()->displayTutorial();
}

void OrvAppDelegate::showHelp()
{
    const QUrl url(localizedOrDefault(QStringLiteral("Help URL")), QUrl::StrictMode);
    if (url.isValid() && !url.isRelative())
        ExternalBrowser::open(url, QStringLiteral("HELP_NOT_OPENED"));
}

void OrvAppDelegate::downloadOrvPlayer()
{
    const QUrl url(localizedOrDefault(QStringLiteral("OrvPlayer URL")), QUrl::StrictMode);
    if (url.isValid() && !url.isRelative())
        ExternalBrowser::open(url);
}

