#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class MainWindowLink;
class NewWindowController;
class QMenuBar;
class SingleInstance;

// The application delegate: the launch (tutorial, last project or
// new-project chooser), the main menu's actions, the requests to open a
// project bundle and the sign-in redirects of our own scheme "orvalis".
// Projects themselves belong to the main window, reached through a
// MainWindowLink.
//
// Its class operations give the application's own folders (AppFolders), outside any
// project: the per-module image caches and the cloud shop's image cache.
// Every path is computed afresh on each call.
class OrvAppDelegate : public QObject {
    Q_OBJECT
public:
    explicit OrvAppDelegate(QObject* parent = nullptr);
    ~OrvAppDelegate() override;

    // The delegate recorded at launch, while it lives.
    static OrvAppDelegate* appDelegate();

    // The process's temporary folder.
    static QString tempPath();
    // The application's data folder ("Orvalis" in the user's data folder), created when missing.
    static QString documentPath();
    // The same folder as documentPath.
    static QString cachePath();
    // documentPath/Images: parent of the per-module image caches, created when missing.
    static QString imagesPath();
    // cachePath/Store/Images: the cloud shop's image cache, created when missing.
    static QString storeCacheImagesPath();

    // Not owned; the main window lives for the whole process.
    void setMainWindow(MainWindowLink* mainWindow) { m_mainWindow = mainWindow; }
    MainWindowLink* mainWindow() const { return m_mainWindow; }

    // The launch: records the delegate, activates the icon font, then shows
    // the tutorial, or reopens the last project, or runs the chooser. Requests
    // (from the command line) that name a project bundle open it instead of
    // all of those; the other requests are handled after the start choice.
    void applicationDidFinishLaunching(const QStringList& requests = {});
    // The last project when its bundle is there, else the new-project chooser
    // (after an alert when the last project has gone). A project that does not
    // open leaves the chooser alone in front.
    void runStartChoice();
    // The tutorial's close button: the start choice, unless a project is
    // open (it would replace the user's project, saved or not).
    void continueAfterTutorial();
    // The bundle path of "DefaultLastProjectOpenedPath" when it is there, else empty.
    static QString reachableLastProjectBundle();
    // The path (without ".bundle") stored under "DefaultLastProjectOpenedPath",
    // as a file URL or a plain absolute path; empty when none is stored.
    static QString lastProjectPath();

    // A project bundle to open ("….bundle" or the path without it), once the
    // open project's unsaved changes are settled. Always true.
    bool openFile(const QString& fileName);
    // A URL event of our scheme: a sign-in redirect.
    void getUrl(const QString& urlText);

    // Requests from the command line or from a second launch: project bundle
    // paths and "orvalis:" addresses. They come from outside, so each is
    // checked: a path must be an existing project bundle, an address must be
    // of our scheme; anything else is dropped. No request at all brings the
    // application forward.
    void handleOpenRequests(const QStringList& requests);
    // Command-line arguments as requests: relative paths made absolute
    // against the folder (the launching process's, also when the requests go
    // to a running instance), "file:" addresses made paths, trailing slashes
    // dropped.
    static QStringList openRequestsFromArguments(const QStringList& arguments, const QString& currentFolder);
    // The requests later launches hand to the program: handled as above, and
    // while a question about leaving the project or any other modal window is
    // up (or the step its answer sets going is still to come), those that
    // would open a project are not taken: their launch is told the program
    // waits for an answer. Quit's question and the quit itself are the
    // instance's to know.
    void takeHandOvers(SingleInstance& instance);
    bool waitsForAnswer(const QStringList& requests) const;

    NewWindowController* newAppWindow() const { return m_newAppWindow.get(); }

    // The application quits (through quit) a turn of the event loop after its
    // last window closed, when none is on screen again; never while a road
    // to the chooser is under way (New, an open that fails, the start
    // choice): a question or an alert closes before the chooser comes.
    void quitWithLastWindow(std::function<void()> quit);

    // The main menu's items, bound to the actions below.
    void buildMainMenu(QMenuBar* menuBar);

    // Menu actions. A new project first settles the open one's unsaved changes.
    void newProject();
    void load();
    void save();
    void resetSettings() {}
    void createCloudStore();
    void sendRestOfShop();
    void switchToLocalStore();
    // The Catalog menu: the catalog editor in the workspace, and a CSV file
    // imported into its current table.
    void editCatalogs();
    void importCatalogFile();
    void switchToPhone();
    void switchToTablet();
    void showProject();
    void showTutorial();
    void showHelp();
    void downloadOrvPlayer();

Q_SIGNALS:
    // The Quit item asks the open project's question, then has its answer;
    // after a yes the application quits at once.
    void quitAsked();
    void quitAnswered(bool quits);

private:
    void openBundlePath(const QString& path);
    // After an open: a project that opened closes the chooser; a failure with
    // no project left brings the chooser to the front.
    void afterOpening(bool opened);
    void displayChooser();
    // The chooser in front: the one shown, or a new one.
    void showChooser();
    // Held by a road to the chooser until its last step has run or been dropped.
    std::shared_ptr<void> chooserRoad();
    void quitIfNoWindowIsLeft();

    MainWindowLink* m_mainWindow = nullptr;
    std::function<void()> m_quit;
    int m_chooserRoads = 0;
    std::unique_ptr<NewWindowController> m_newAppWindow;
};
