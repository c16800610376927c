/*
 * Tests the application delegate's start-up, its menu actions, sign-in redirects, the
 * single-instance lock and socket, the template list and chooser, and the tutorial's pages.
 * RecordingMainWindow logs each call the delegate makes to the main window as a string, so most
 * tests compare that log with the expected sequence. The SingleInstance tests run a later launch
 * on a thread of its own while the test's thread turns the event loop in waitUntil, since a sender
 * blocks until the listening side answers. Environment, privateFolderOfLength and launchBeside set
 * up the environments and folders in which the lock is tried.
 */
#include "App/InlineHelpWindowController.h"
#include "App/MainWindowLink.h"
#include "App/NewWindowController.h"
#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "App/SingleInstance.h"
#include "App/TemplatesManager.h"
#include "Feeds/AuthorizeInstagramWindow.h"
#include "Platform/BackgroundWork.h"
#include "Platform/ExternalBrowser.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"
#include "Platform/UserDefaults.h"
#include "Platform/WebView.h"
#include "support/AddressSpaceLimit.h"
#include "support/BrowserNote.h"
#include "support/TestEventLoop.h"
#include "support/ThreadsTaken.h"
#include "support/WriteFile.h"

#include <QScreen>
#include <QTest>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListView>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMap>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// A template bundle laid out as the application ships them; a null title
// leaves the key out.
void writeTemplate(const QString& folder, const QString& file, const QString& title, bool resources = true)
{
    // The bundle is folder/file.bundle; its identifier is built from the file name, and
    // CFBundleName is written only for a non-null title, which the templates test expects the list
    // to need.
    const QString bundle = folder + "/" + file + ".bundle";
    QDir().mkpath(bundle + "/Contents");
    QVariantMap info{{"CFBundleIdentifier", "com.orvalis.template." + file}};
    if (!title.isNull())
        info.insert("CFBundleName", title);
    // ASSERT_TRUE in a void function returns from it on failure, so no Settings is written after a
    // failed Info.plist.
    ASSERT_TRUE(PropertyList::write(info, bundle + "/Contents/Info.plist"));
    // With resources false no Project/Settings is written; the Hollow template uses this to be a
    // titled bundle with no project.
    if (resources)
        writeFile(bundle + "/Contents/Resources/Project/Settings", PropertyList::toXml(QVariantMap{{"type", qint64(0)}}));
}

// Records what the start-up asks of the main window, in order.
class RecordingMainWindow : public MainWindowLink {
public:
    // Each call the delegate makes, in order, such as "openProject /p/Trip".
    QStringList calls;
    // The record given to the last createNewProjectWithTemplate.
    QVariantMap createdFrom;
    // What hasOpenProject answers: set by answer when an open succeeds, and set directly by tests.
    bool projectOpen = false;

    bool opens = true; // what loadLastProject and openProject answer
    QStringList failures; // paths of the open alerts shown

    void showWindow() override { calls << "showWindow"; }
    void loadLastProject(std::function<void(bool)> done) override
    {
        calls << "loadLastProject";
        answer(done);
    }
    void openProject(const QString& path, std::function<void(bool)> done) override
    {
        calls << "openProject " + path;
        answer(done);
    }
    // The failure alert is answered at once, so the delegate goes on as if it had been closed.
    void showOpenFailure(const QString& path, const QString&, std::function<void()> done) override
    {
        failures << path;
        done();
    }
    // Shared by loadLastProject and openProject: marks a project open only when opens is true,
    // then reports opens to the callback before returning.
    void answer(const std::function<void(bool)>& done)
    {
        if (opens)
            projectOpen = true;
        done(opens);
    }
    void createNewProjectWithTemplate(const QVariantMap& record) override
    {
        calls << "createNewProjectWithTemplate";
        createdFrom = record;
    }
    void load() override { calls << "load"; }
    void save() override { calls << "save"; }
    void createCloudStore() override { calls << "createCloudStore"; }
    // ask is written as a number, so the menu action is expected to log "switchToLocalStore 1".
    void switchToLocalStore(bool ask) override { calls << QString("switchToLocalStore %1").arg(ask); }
    void switchToPhone() override { calls << "switchToPhone"; }
    void switchToTablet() override { calls << "switchToTablet"; }
    bool hasOpenProject() const override { return projectOpen; }
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Both keys are removed so every test starts as a first launch: no tutorial box stored and
        // no last project.
        defaults().removeObjectForKey("DisplayTutorial240");
        defaults().removeObjectForKey("DefaultLastProjectOpenedPath");
        delegate.setMainWindow(&mainWindow);
        // The opener records each URL and answers browserAnswers, so no browser starts and a test
        // can make the open fail.
        ExternalBrowser::setOpener([this](const QUrl& url) {
            opened << url;
            return browserAnswers;
        });
    }
    void TearDown() override
    {
        // An empty opener is set back, and the shared tutorial window is hidden so it does not
        // stay shown into the next test.
        ExternalBrowser::setOpener({});
        if (InlineHelpWindowController::isShown())
            InlineHelpWindowController::sharedController()->hide();
    }

    static UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }

    // A saved project "Trip" in the temporary folder; gives its path without ".bundle".
    QString savedProject()
    {
        const QString path = dir.filePath("Trip");
        // Only a Settings file under Contents/Resources is written; the open-request test treats
        // that, in a folder named .bundle, as a project.
        writeFile(path + ".bundle/Contents/Resources/Settings", PropertyList::toXml(QVariantMap{}));
        // The path given back has no .bundle, and calling this twice writes the same Trip bundle.
        return path;
    }

    QTemporaryDir dir;
    RecordingMainWindow mainWindow;
    OrvAppDelegate delegate;
    QList<QUrl> opened;
    bool browserAnswers = true;
};

bool chooserIsRunning(const OrvAppDelegate& delegate)
{
    // The chooser counts as running only when one was made, it is shown, and it blocks the whole
    // application.
    return delegate.newAppWindow() && delegate.newAppWindow()->isVisible()
        && delegate.newAppWindow()->windowModality() == Qt::ApplicationModal;
}

TEST_F(StartupTest, LaunchShowsTutorialOrLastProjectOrChooser)
{
    // Nothing stored: the tutorial alone.
    delegate.applicationDidFinishLaunching();
    // The launch also makes this delegate the one appDelegate gives back.
    EXPECT_EQ(OrvAppDelegate::appDelegate(), &delegate);
    EXPECT_TRUE(InlineHelpWindowController::isShown());
    // While the tutorial shows, the main window gets no call and no chooser is made.
    EXPECT_TRUE(mainWindow.calls.isEmpty());
    EXPECT_EQ(delegate.newAppWindow(), nullptr);
    // Hidden by hand so the next launch starts without it.
    InlineHelpWindowController::sharedController()->hide();

    // Tutorial off, the last project moved away: the chooser, modally; no main window.
    defaults().setObject(1, "DisplayTutorial240");
    // A file URL to a path never written, so the delegate must check the project is there before
    // loading it.
    defaults().setObject(QUrl::fromLocalFile(dir.filePath("Gone")).toString(), "DefaultLastProjectOpenedPath");
    delegate.applicationDidFinishLaunching();
    EXPECT_FALSE(InlineHelpWindowController::isShown());
    EXPECT_TRUE(mainWindow.calls.isEmpty());
    EXPECT_TRUE(chooserIsRunning(delegate));
    // Cancelled so the modal chooser does not stay for the next launch.
    delegate.newAppWindow()->newProjectCancel();

    // Tutorial off, the last project there (as a file URL or a path): the
    // window first, then the project.
    for (const QString& stored : {QUrl::fromLocalFile(savedProject()).toString(), savedProject()}) {
        mainWindow.calls.clear();
        defaults().setObject(stored, "DefaultLastProjectOpenedPath");
        delegate.applicationDidFinishLaunching();
        // The window is shown before the last project is loaded.
        EXPECT_EQ(mainWindow.calls, QStringList({"showWindow", "loadLastProject"})) << stored.toStdString();
        EXPECT_FALSE(delegate.newAppWindow()->isVisible());
    }
}

TEST_F(StartupTest, AProjectNamedAtLaunchOpensInsteadOfTheLastProject)
{
    const QString last = savedProject();
    const QString named = dir.filePath("Named");
    writeFile(named + ".bundle/Contents/Resources/Settings", PropertyList::toXml(QVariantMap{}));
    // chopped(7) takes the 7 characters of ".bundle" off the canonical path, giving the
    // openProject call the rows expect; canonicalFilePath also resolves any link in the temporary
    // folder's path.
    const QString opened = "openProject " + QFileInfo(named + ".bundle").canonicalFilePath().chopped(7);
    // A named bundle opens instead of the last project even with the tutorial box at 0; an address
    // is no project, so the last project loads; a bundle with nothing inside is reported by its
    // full path, then the last project loads.
    const struct {
        const char* launch;
        int tutorial; // the stored box: 0 shows the tutorial
        QString argument;
        QStringList calls;
        QStringList failures;
    } rows[] = {
        {"a named project", 1, "Named.bundle", {"showWindow", opened}, {}},
        {"a named project, the tutorial never closed", 0, "Named.bundle", {"showWindow", opened}, {}},
        {"only an address", 1, "orvalis://www.orvalis.invalid/instagram#access_token=T", {"showWindow", "loadLastProject"}, {}},
        {"a folder that is no project", 1, "Elsewhere.bundle", {"showWindow", "loadLastProject"}, {dir.filePath("Elsewhere.bundle")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.launch);
        mainWindow.calls.clear();
        mainWindow.failures.clear();
        // projectOpen is reset so each row starts as a fresh launch.
        mainWindow.projectOpen = false;
        defaults().setObject(row.tutorial, "DisplayTutorial240");
        defaults().setObject(last, "DefaultLastProjectOpenedPath");
        // Arguments are resolved in the temporary folder, so "Named.bundle" is looked for there.
        delegate.applicationDidFinishLaunching(OrvAppDelegate::openRequestsFromArguments({row.argument}, dir.path()));
        EXPECT_EQ(mainWindow.calls, row.calls);
        EXPECT_EQ(mainWindow.failures, row.failures);
        // In no row does the tutorial or the chooser show once a request came with the launch.
        EXPECT_FALSE(InlineHelpWindowController::isShown());
        EXPECT_FALSE(delegate.newAppWindow() && delegate.newAppWindow()->isVisible());
    }
}

TEST_F(StartupTest, TutorialCloseButtonStoresTheBoxAndGoesOnOnlyWithoutAProject)
{
    defaults().setObject(QUrl::fromLocalFile(savedProject()).toString(), "DefaultLastProjectOpenedPath");
    delegate.applicationDidFinishLaunching();
    InlineHelpWindowController* tutorial = InlineHelpWindowController::sharedController();
    // The box starts unchecked because SetUp removed DisplayTutorial240.
    EXPECT_FALSE(tutorial->checkBox()->isChecked());

    tutorial->checkBox()->setChecked(true);
    // Closing stores the checked box as 1, hides the tutorial and, with no project open, goes on
    // to show the window and load the last project.
    tutorial->closeButton()->click();
    EXPECT_EQ(defaults().integerForKey("DisplayTutorial240"), 1);
    EXPECT_FALSE(tutorial->isVisible());
    EXPECT_EQ(mainWindow.calls, QStringList({"showWindow", "loadLastProject"}));

    // Opened from the menu over an open project: the box is stored, the
    // project stays as it is.
    mainWindow.calls.clear();
    // With a project open, closing the tutorial must leave the main window alone.
    mainWindow.projectOpen = true;
    delegate.showTutorial();
    // The box shows the 1 stored above.
    EXPECT_TRUE(tutorial->checkBox()->isChecked());
    tutorial->checkBox()->setChecked(false);
    tutorial->buttonClose();
    // Unchecking and closing stores 0, and still no main-window call is made.
    EXPECT_EQ(defaults().integerForKey("DisplayTutorial240"), 0);
    EXPECT_TRUE(mainWindow.calls.isEmpty());
}

TEST_F(StartupTest, OpenFileDropsTheBundleExtensionOnly)
{
    // Only a trailing ".bundle" is dropped: "Trip.bundles" stays, and "/p/.bundle" becomes "/p/",
    // an empty name kept as it is.
    const struct {
        QString given;
        QString opened;
    } rows[] = {
        {"/p/Trip.bundle", "/p/Trip"},
        {"/p/Trip", "/p/Trip"},
        {"/p/Trip.bundles", "/p/Trip.bundles"},
        {"/p/.bundle", "/p/"},
    };
    for (const auto& row : rows) {
        mainWindow.calls.clear();
        // openFile answers true for each path, none of which exists, showing the window and
        // handing the path on.
        EXPECT_TRUE(delegate.openFile(row.given));
        EXPECT_EQ(mainWindow.calls, QStringList({"showWindow", "openProject " + row.opened})) << row.given.toStdString();
    }
}

TEST_F(StartupTest, MenuActionsReachTheMainWindowAndTheBrowser)
{
    delegate.load();
    delegate.save();
    delegate.createCloudStore();
    delegate.switchToLocalStore();
    delegate.switchToPhone();
    delegate.switchToTablet();
    delegate.showProject();
    // showProject maps to showWindow, and switchToLocalStore from the menu asks, logged as 1.
    EXPECT_EQ(mainWindow.calls, QStringList({"load", "save", "createCloudStore", "switchToLocalStore 1", "switchToPhone",
                                             "switchToTablet", "showWindow"}));
    delegate.newProject();
    NewWindowController* first = delegate.newAppWindow();
    EXPECT_TRUE(chooserIsRunning(delegate));
    // A second newProject makes a fresh chooser, and sharedController follows the newest one.
    delegate.newProject();
    EXPECT_NE(delegate.newAppWindow(), first);
    EXPECT_EQ(NewWindowController::sharedController(), delegate.newAppWindow());
    // Cancelled so no modal chooser is left running for the browser steps.
    delegate.newAppWindow()->newProjectCancel();

    // Strings are reloaded so both URL keys resolve here as they did for the delegate.
    reloadLocalizedStrings();
    delegate.showHelp();
    delegate.downloadOrvPlayer();
    // Each action hands one URL to the opener set in SetUp, in call order.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(Localized("Help URL")));
    EXPECT_EQ(opened[1], QUrl(Localized("OrvPlayer URL")));
}

// F1 on a desktop without a browser: a note says the help did not open and
// gives its address, which can be copied.
TEST_F(StartupTest, HelpThatNoBrowserOpensIsSaidWithItsAddress)
{
    // The opener reports failure, as a desktop with no browser would.
    browserAnswers = false;
    delegate.showHelp();
    ASSERT_EQ(opened.size(), 1);
    QMessageBox* note = shownBrowserNote();
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->text().startsWith("The help could not be opened")) << note->text().toStdString();
    // The note carries the exact address given to the opener, so it can be copied from the note.
    EXPECT_TRUE(note->text().contains(opened[0].toString()));
    note->close();
}

// --- Sign-in redirects

class SignInRedirectTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        // The sheet is made with its authorize URL and a completion that counts calls and keeps
        // the token and success flag; the URL's redirect_uri is the address a redirect must match.
        sheet = std::make_unique<AuthorizeInstagramWindow>(
            QUrl("https://instagram.test/oauth/authorize/?client_id=abc&redirect_uri=orvalis://www.orvalis.invalid/instagram"
                 "&response_type=token"),
            [this](const std::optional<QString>& token, bool success) {
                ++completions;
                received = token;
                succeeded = success;
            });
    }

    std::unique_ptr<AuthorizeInstagramWindow> sheet;
    int completions = 0;
    std::optional<QString> received;
    bool succeeded = false;
};

TEST_F(SignInRedirectTest, OnlyTheWaitingSheetsOwnRedirectHandsOverTheToken)
{
    // Making the sheet makes it the shared controller the delegate's getUrl reaches.
    EXPECT_EQ(AuthorizeInstagramWindow::sharedController(), sheet.get());
    // The sheet adds its state to the URL's query, 32 characters long, and a redirect is matched
    // against it.
    EXPECT_EQ(QUrlQuery(sheet->url()).queryItemValue("state"), sheet->state());
    EXPECT_EQ(sheet->state().size(), 32);
    const QString state = sheet->state();
    const QString redirect = "orvalis://www.orvalis.invalid/instagram";

    // Each ignored URL differs from the sheet's redirect in one thing: scheme, host, path, a
    // wrong, missing or repeated state, or not being a URL at all.
    const QString ignored[] = {
        "orvalis://soundcloud/callback#access_token=T&state=" + state,
        redirect + "#access_token=T&state=wrong",
        redirect + "#access_token=T",
        redirect + "#access_token=T&state=" + state + "&state=" + state,
        "orvalis://www.orvalis.invalid/other#access_token=T&state=" + state,
        "orvalis://elsewhere.invalid/instagram#access_token=T&state=" + state,
        "https://www.orvalis.invalid/instagram#access_token=T&state=" + state,
        "not a url at all",
        "",
    };
    for (const QString& url : ignored) {
        delegate.getUrl(url);
        EXPECT_EQ(completions, 0) << url.toStdString();
        // The sheet goes on waiting after every one, so a stray URL never ends the sign-in.
        EXPECT_TRUE(sheet->isWaiting()) << url.toStdString();
    }

    // The sheet's own redirect: the token alone, not the fragment's other fields.
    delegate.getUrl(redirect + "#access_token=T0k.en%2B1&state=" + state + "&expires_in=3600");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(received, std::optional<QString>("T0k.en+1"));
    EXPECT_FALSE(sheet->isWaiting());

    // A sheet that has ended takes nothing more.
    delegate.getUrl(redirect + "#access_token=again&state=" + state);
    EXPECT_EQ(completions, 1);
}

TEST_F(SignInRedirectTest, ARedirectWithoutOneTokenEndsTheSheetWithNone)
{
    // Built from the first sheet's state, for the step at the end where no sheet is left.
    const QString redirect = "orvalis://www.orvalis.invalid/instagram#state=" + sheet->state();
    // Fragments with no single usable token: none, two access_token values, and an empty one.
    for (const QString& fragment : {QString(), QString("&access_token=a&access_token=b"), QString("&access_token=")}) {
        // The redirect below carries this new sheet's state, so this sheet is the one addressed.
        auto again = std::make_unique<AuthorizeInstagramWindow>(sheet->url(), [&](const std::optional<QString>& token, bool) {
            ++completions;
            received = token;
        });
        completions = 0;
        // received starts as a non-null value, so a null after the call proves the completion set
        // it.
        received = "unset";
        delegate.getUrl("orvalis://www.orvalis.invalid/instagram#state=" + again->state() + fragment);
        // The sheet ends once, with no token.
        EXPECT_EQ(completions, 1) << fragment.toStdString();
        EXPECT_EQ(received, std::nullopt) << fragment.toStdString();
    }
    // No sheet at all: nothing happens.
    sheet.reset();
    AuthorizeInstagramWindow* none = AuthorizeInstagramWindow::sharedController();
    EXPECT_EQ(none, nullptr);
    delegate.getUrl(redirect + "&access_token=T");
}

// --- Requests from a second launch

TEST_F(StartupTest, OpenRequestsOpenOnlyProjectBundlesAndOurAddresses)
{
    const QString project = savedProject();
    // Empty.bundle has no Settings, and Plain has Settings but no .bundle name; neither is a
    // project.
    writeFile(dir.filePath("Empty.bundle/readme"), "not a project");
    writeFile(dir.filePath("Plain/Contents/Resources/Settings"), "");
    const QStringList requests = OrvAppDelegate::openRequestsFromArguments(
        {"Trip.bundle", QUrl::fromLocalFile(project + ".bundle").toString(), "https://example.invalid/x", "Empty.bundle",
         "Plain", "Missing.bundle", "orvalis://www.orvalis.invalid/instagram#access_token=T"},
        dir.path());
    // A relative name and a file URL both come back as the absolute bundle path; the address keeps
    // its place at index 6 and its scheme.
    EXPECT_EQ(requests[0], project + ".bundle");
    EXPECT_EQ(requests[1], project + ".bundle");
    EXPECT_TRUE(requests[6].startsWith("orvalis:"));

    // Two relative paths are added unresolved; of everything handed in, only the two resolved Trip
    // paths open a project, each after its own showWindow.
    delegate.handleOpenRequests(requests + QStringList{"relative/Trip.bundle", "../Trip.bundle"});
    const QString opened = "openProject " + QFileInfo(project + ".bundle").canonicalFilePath().chopped(7);
    EXPECT_EQ(mainWindow.calls, QStringList({"showWindow", opened, "showWindow", opened}));
}

// Every way a shell names a project opens it, at launch and when a later
// launch hands it to the running instance. The launching process resolves
// relative paths in its own folder (dir/sub here), not in the receiver's.
TEST_F(StartupTest, EveryWayAShellNamesAProjectOpensIt)
{
    // Writes a bundle under the temporary folder and gives the openProject call expected for it:
    // the canonical path less its 7-character ".bundle".
    const auto project = [&](const QString& path) {
        writeFile(dir.filePath(path + "/Contents/Resources/Settings"), PropertyList::toXml(QVariantMap{}));
        return "openProject " + QFileInfo(dir.filePath(path)).canonicalFilePath().chopped(7);
    };
    const QString shop = project("Shop.bundle");
    const QString far = project("far/Far.bundle");
    QDir().mkpath(dir.filePath("sub"));
    QDir().mkpath(dir.filePath("far/inner"));
    // Link.bundle and ShopLink point at Shop.bundle, Projects at the temporary folder itself, and
    // sub/away at far/inner.
    ASSERT_TRUE(QFile::link(dir.filePath("Shop.bundle"), dir.filePath("Link.bundle")));
    ASSERT_TRUE(QFile::link(dir.filePath("Shop.bundle"), dir.filePath("ShopLink")));
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("Projects")));
    ASSERT_TRUE(QFile::link(dir.filePath("far/inner"), dir.filePath("sub/away")));
    const QString sender = dir.filePath("sub");
    // Arguments are resolved in sub, which is not the current folder, so a path resolved against
    // the current folder would miss.
    ASSERT_NE(QDir::currentPath(), sender);

    const struct {
        QString argument;
        QString opened;
    } rows[] = {
        {"../Shop.bundle", shop},
        {"../Shop.bundle/", shop},
        {"./../Shop.bundle//", shop},
        {"../sub/../Shop.bundle/", shop},
        {dir.filePath("Shop.bundle/"), shop},
        {QUrl::fromLocalFile(dir.filePath("Shop.bundle/")).toString(), shop},
        {"../Link.bundle/", shop},
        {"../ShopLink", shop},
        {"../Projects/Shop.bundle/", shop},
        // The link is followed before "..", as the file system does.
        {"away/../Far.bundle/", far},
    };
    // A listening instance whose requests go straight to the delegate's handleOpenRequests.
    SingleInstance running(dir.filePath("orvalis.socket"));
    ASSERT_TRUE(running.listen());
    QObject::connect(&running, &SingleInstance::requestsReceived, &delegate, &OrvAppDelegate::handleOpenRequests);
    const QString last = savedProject();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.argument.toStdString());
        const QStringList requests = OrvAppDelegate::openRequestsFromArguments({row.argument}, sender);

        // At launch, instead of the last project.
        mainWindow.calls.clear();
        // Each row first goes through launch, with the tutorial off and a last project stored, so
        // the named project must take the last one's place.
        mainWindow.projectOpen = false;
        defaults().setObject(1, "DisplayTutorial240");
        defaults().setObject(last, "DefaultLastProjectOpenedPath");
        delegate.applicationDidFinishLaunching(requests);
        EXPECT_EQ(mainWindow.calls, QStringList({"showWindow", row.opened})) << "command line";
        EXPECT_TRUE(mainWindow.failures.isEmpty());

        // Handed to the running instance, over the project it shows.
        mainWindow.calls.clear();
        // The sender blocks until the instance answers, so it runs on a thread while this thread
        // turns the loop that serves the socket.
        bool taken = false;
        // Deadlines a loaded machine keeps: an answer ends the wait at once.
        std::thread later([&] {
            taken = SingleInstance(dir.filePath("orvalis.socket")).sendToRunningInstance(requests, 30000)
                == SingleInstance::Handover::Taken;
        });
        const bool arrived = waitUntil([&] { return !mainWindow.calls.isEmpty(); }, 30000);
        later.join();
        // Both sides must agree: the request arrived and the sender was told Taken.
        EXPECT_TRUE(arrived && taken) << "the request reached the running instance";
        EXPECT_EQ(mainWindow.calls, QStringList({"showWindow", row.opened})) << "open request";
        EXPECT_TRUE(mainWindow.failures.isEmpty());
    }
}

TEST_F(StartupTest, ASecondLaunchWithNothingToOpenBringsTheApplicationForward)
{
    defaults().setObject(1, "DisplayTutorial240");
    // An empty request with no project open shows the chooser, modally.
    delegate.handleOpenRequests({});
    EXPECT_TRUE(chooserIsRunning(delegate));
    NewWindowController* chooser = delegate.newAppWindow();
    delegate.handleOpenRequests({});
    // A second empty request keeps the same chooser rather than making another.
    EXPECT_EQ(delegate.newAppWindow(), chooser);
    chooser->newProjectCancel();
    mainWindow.projectOpen = true;
    // With a project open, an empty request only shows the window.
    delegate.handleOpenRequests({});
    EXPECT_EQ(mainWindow.calls, QStringList({"showWindow"}));
}

TEST(SingleInstance, HandsRequestsToTheRunningInstanceOverAPrivateSocket)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("orvalis.socket");
    SingleInstance running(name);
    // Before listen, a send on the name finds nothing running, within its 200 ms.
    EXPECT_EQ(running.sendToRunningInstance({"x"}, 200), SingleInstance::Handover::NoneRunning);
    ASSERT_TRUE(running.listen());
    const QFileInfo socketFile(name);
    // The socket file gives no read or write to group or others.
    EXPECT_FALSE(socketFile.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));

    QList<QStringList> received;
    QObject::connect(&running, &SingleInstance::requestsReceived, [&](const QStringList& r) { received << r; });
    // The empty last request is not delivered, as the expected list shows, while the non-ASCII
    // character arrives intact.
    const QStringList sent{"/home/u/Trip.bundle", "orvalis://h/instagram#access_token=é", ""};
    bool taken = false;
    // The sender waits for the answer: run it while the loop serves the socket.
    std::thread sender([&] {
        SingleInstance second(name);
        taken = second.sendToRunningInstance(sent) == SingleInstance::Handover::Taken;
    });
    EXPECT_TRUE(waitUntil([&] { return !received.isEmpty(); }, 30000));
    sender.join();
    EXPECT_TRUE(taken);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0], QStringList({"/home/u/Trip.bundle", "orvalis://h/instagram#access_token=é"}));

    // Messages that are not ours are dropped whole.
    const QByteArray bad[] = {
        QByteArray::fromHex("00000000") + QByteArray::fromHex("00000002") + QByteArray("a\0", 2),
        QByteArray::fromHex("4f525631") + QByteArray::fromHex("7fffffff") + QByteArray("a\0", 2),
        QByteArray::fromHex("4f525631") + QByteArray::fromHex("00000001") + "a",
    };
    // Each malformed message ends with the receiver closing the connection and delivering nothing,
    // so received stays at the one list above.
    for (const QByteArray& message : bad) {
        QLocalSocket socket;
        socket.connectToServer(name);
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(message);
        socket.flush();
        EXPECT_TRUE(waitUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 2000)) << message.toHex().toStdString();
        EXPECT_EQ(received.size(), 1);
    }
}

namespace startup {

// The inode of a path, or 0 when stat fails; tests compare it before and after to see whether the
// socket file was replaced.
ino_t inodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// A socket file with nothing listening on it, as an instance that was
// stopped leaves it.
bool leaveSocketFile(const QString& path)
{
    // Binding a Unix socket creates its file; closing the socket without listening leaves that
    // file with nothing behind it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The name is copied with its terminating zero.
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()) + 1);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd);
    // Succeeds only when the bind worked and the file is there.
    return bound && QFileInfo(path).exists();
}

} // namespace startup

// The running instance sits in a long wait (a large project being read) when
// a later launch hands it a project: the launch hears back and ends, the
// socket stays the one listened on, and the project is handed on once, after
// the wait.
TEST(SingleInstance, ALaterLaunchIsAnsweredDuringALongWaitAndOpensAfterIt)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("orvalis.socket");
    SingleInstance running(name);
    ASSERT_TRUE(running.listen());
    // Kept to check at the end that the listened socket file was not replaced.
    const ino_t listened = startup::inodeOf(name);
    ASSERT_NE(listened, ino_t(0));
    QList<QStringList> received;
    bool receivedInsideTheWait = false;
    // Each delivery notes whether it came while BackgroundWork was waiting.
    QObject::connect(&running, &SingleInstance::requestsReceived, [&](const QStringList& r) {
        received << r;
        receivedInsideTheWait = receivedInsideTheWait || BackgroundWork::isWaiting();
    });

    std::atomic<bool> answered{false};
    SingleInstance::Handover handover = SingleInstance::Handover::NoneRunning;
    std::thread later([&] {
        handover = SingleInstance(name).sendToRunningInstance({"/home/u/Trip.bundle"});
        answered = true;
    });
    // The wait lasts past the answer, long enough for what it brought to
    // reach the window's thread; without an answer it ends at the deadline.
    QElapsedTimer clock;
    clock.start();
    qint64 answeredAt = -1;
    // The wait ends 300 ms after the sender was answered, leaving time for the request to reach
    // the window's thread, or 10000 ms after the start if no answer comes.
    BackgroundWork::waitUntil("Reading", [&] {
        if (answered && answeredAt < 0)
            answeredAt = clock.elapsed();
        return (answeredAt >= 0 && clock.elapsed() - answeredAt >= 300) || clock.elapsed() >= 10000;
    });
    later.join();
    // The sender was answered during the wait, yet the request reaches requestsReceived only after
    // it, once waitUntil turns the loop.
    EXPECT_EQ(handover, SingleInstance::Handover::Taken) << "the later launch was answered during the wait";
    EXPECT_TRUE(received.isEmpty()) << "handed on inside the wait";
    EXPECT_TRUE(waitUntil([&] { return !received.isEmpty(); }, 30000));
    EXPECT_EQ(received, QList<QStringList>({{"/home/u/Trip.bundle"}}));
    EXPECT_FALSE(receivedInsideTheWait);
    EXPECT_EQ(startup::inodeOf(name), listened) << "the socket was replaced";
}

// What a launch finds: it becomes the program only where it takes the lock;
// beside a program that holds it, started or not, it hands its requests over
// or says the program cannot be reached or is busy, and leaves the socket
// alone.
TEST(SingleInstance, ALaunchBecomesTheProgramOnlyWithTheLock)
{
    // The four things a later launch may find at the socket's name.
    enum Found { Nothing, LeftByACrash, HeldAtItsStart, Stopped };
    const struct {
        const char* what;
        Found found;
        SingleInstance::Launch launch;
    } rows[] = {
        {"nothing", Nothing, SingleInstance::Launch::Program},
        {"a socket file left by a program that crashed", LeftByACrash, SingleInstance::Launch::Program},
        {"a program held between taking its lock and listening", HeldAtItsStart, SingleInstance::Launch::Unreachable},
        {"a program that listens but was stopped", Stopped, SingleInstance::Launch::Busy},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        const QString name = dir.filePath("orvalis.socket");
        SingleInstance first(name);
        QLocalServer stopped; // listens, but its thread never turns while the launch waits
        if (row.found != Nothing) {
            // Every case but Nothing starts with a socket file nobody listens on.
            ASSERT_TRUE(startup::leaveSocketFile(name));
        }
        if (row.found == HeldAtItsStart || row.found == Stopped) {
            // first takes the lock but does not listen yet, so it answers no one.
            ASSERT_EQ(first.takeLock(), SingleInstance::Lock::Held);
        }
        if (row.found == Stopped) {
            // The dead file is removed and a plain QLocalServer listens there; it accepts
            // connections but, with this thread blocked in launch, never answers.
            QLocalServer::removeServer(name);
            ASSERT_TRUE(stopped.listen(name));
        }
        const ino_t before = startup::inodeOf(name);

        SingleInstance later(name);
        // Given 300 ms: with the lock free the launch becomes the program even over a dead socket
        // file; with the lock held it ends Unreachable or Busy.
        EXPECT_EQ(later.launch({"/home/u/Trip.bundle"}, 300), row.launch);
        SingleInstance* program = &later;
        if (row.launch != SingleInstance::Launch::Program) {
            // A launch that did not become the program leaves the socket file as it was and cannot
            // take the lock.
            EXPECT_EQ(startup::inodeOf(name), before) << "the socket was replaced";
            EXPECT_EQ(later.takeLock(), SingleInstance::Lock::HeldElsewhere);
            // The Stopped case ends here, its server answering no one.
            if (row.found == Stopped)
                continue;
            // The first goes on: it is the one program.
            ASSERT_TRUE(first.listen());
            program = &first;
        }
        QList<QStringList> received;
        QObject::connect(program, &SingleInstance::requestsReceived, [&](const QStringList& r) { received << r; });
        std::atomic<int> launched{-1};
        // A further launch hands over to whichever instance is the program, and its one request
        // arrives.
        std::thread next([&] { launched = int(SingleInstance(name).launch({"/home/u/Next.bundle"})); });
        EXPECT_TRUE(waitUntil([&] { return !received.isEmpty(); }, 30000));
        next.join();
        EXPECT_EQ(launched, int(SingleInstance::Launch::HandedOver));
        EXPECT_EQ(received, QList<QStringList>({{"/home/u/Next.bundle"}}));
    }
}

// With no room for the listener's thread the launch ends at once, saying
// why; it never waits for a listener that does not run.
TEST(SingleInstance, ALaunchWhoseListenerCannotStartEndsWithItsReason)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("orvalis.socket");
    // The body runs under an address-space limit of 48 << 20 bytes for up to 5000 ms, and its
    // return of 0 shows as "exit 0".
    const std::string ended = runWithinAddressSpace(48 << 20, 5000, [&] {
        const ThreadsTaken taken;
        // The body ends with 1 unless ThreadsTaken reports that a new thread was refused.
        if (!taken.refused())
            return 1;
        SingleInstance launch(name);
        // launch must end with NotStarted and set failure to the localized
        // BackgroundWorkNotStarted text; 2 and 3 tell which check failed.
        if (launch.launch({}) != SingleInstance::Launch::NotStarted)
            return 2;
        return launch.failure() == Localized("BackgroundWorkNotStarted") ? 0 : 3;
    });
    EXPECT_EQ(ended, "exit 0");
}

// A launch is told its requests were taken only when they will be opened:
// not while the application asks whether to quit (it is told the program
// waits for an answer, and taken once it stays), nor when the window's
// thread takes it up after the launch gave up, nor once the application
// quits.
TEST(SingleInstance, ALaunchWhileTheProgramQuitsIsTakenOnlyWhenItsRequestsWillBeOpened)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("orvalis.socket");
    auto program = std::make_unique<SingleInstance>(name);
    ASSERT_TRUE(program->listen());
    QList<QStringList> received;
    QObject::connect(program.get(), &SingleInstance::requestsReceived, [&](const QStringList& r) { received << r; });
    // Sends one request from a thread and gives back the answer; Busy stays the value until the
    // sender writes its result.
    const auto handOver = [&](const QString& request) {
        std::atomic<bool> answered{false};
        SingleInstance::Handover handover = SingleInstance::Handover::Busy;
        std::thread launch([&] {
            handover = SingleInstance(name).sendToRunningInstance({request});
            answered = true;
        });
        waitUntil([&] { return answered.load(); });
        launch.join();
        return handover;
    };

    // While quitting is asked, a request is answered Waiting, not Taken.
    program->quitAsked();
    EXPECT_EQ(handOver("/home/u/Asked.bundle"), SingleInstance::Handover::Waiting);
    // The launch told to wait learns where the question is, to keep its box off it.
    const QRect question(-40, 200, 300, 150);
    program->setQuestionArea([&] { return question; });
    std::atomic<int> launched{-1};
    QRect askedAt;
    std::thread asking([&] {
        SingleInstance later(name);
        // Given 3000 ms, the launch ends WaitingForAnswer rather than HandedOver, and keeps the
        // question's area.
        launched = int(later.launch({"/home/u/Asked.bundle"}, 3000));
        askedAt = later.questionArea();
    });
    waitUntil([&] { return launched >= 0; }, 20000);
    asking.join();
    EXPECT_EQ(launched, int(SingleInstance::Launch::WaitingForAnswer));
    EXPECT_EQ(askedAt, question);
    // Declining to quit keeps the program running: the next request is Taken and delivered.
    program->quitAnswered(false);
    EXPECT_EQ(handOver("/home/u/Stays.bundle"), SingleInstance::Handover::Taken);
    EXPECT_TRUE(waitUntil([&] { return !received.isEmpty(); }, 30000));

    // The window's thread does not turn while the launch waits.
    SingleInstance::Handover unanswered = SingleInstance::Handover::Taken;
    // This thread sits in join, not in the loop, so the send times out after 500 ms as Busy.
    std::thread late([&] { unanswered = SingleInstance(name).sendToRunningInstance({"/home/u/Late.bundle"}, 500); });
    late.join();
    EXPECT_EQ(unanswered, SingleInstance::Handover::Busy);

    // A launch waits for its answer when the application quits.
    QLocalSocket waiting;
    // A raw client writes one message framed like the others and then waits for its answer.
    waiting.connectToServer(name);
    ASSERT_TRUE(waiting.waitForConnected(1000));
    const QByteArray payload("/home/u/Quit.bundle\0", 20);
    waiting.write(QByteArray::fromHex("4f525631") + QByteArray::fromHex("00000014") + payload);
    ASSERT_TRUE(waiting.waitForBytesWritten(1000));
    // No reply within 300 ms, since the request is taken up only on the window's thread, which is
    // not turning.
    EXPECT_FALSE(waiting.waitForReadyRead(300)) << "answered before the window's thread took it";
    // Once the application quits, the waiting client must not be told its request was taken.
    program->quitAnswered(true);
    waiting.waitForReadyRead(5000);
    EXPECT_NE(waiting.read(1), QByteArray("k")) << "told taken as the application quits";
    // Posted calls still run, yet only Stays ever reached requestsReceived; Late and Quit did not.
    EXPECT_TRUE(runPostedCalls());
    EXPECT_EQ(received, QList<QStringList>({{"/home/u/Stays.bundle"}}));

    // Later launches say the program cannot be reached while it ends, and
    // become the program once it has.
    EXPECT_FALSE(QFileInfo::exists(name)) << "still listening";
    EXPECT_EQ(SingleInstance(name).launch({}, 300), SingleInstance::Launch::Unreachable);
    // Destroying the program frees the lock, and the next launch becomes the program.
    program.reset();
    EXPECT_EQ(SingleInstance(name).launch({}, 300), SingleInstance::Launch::Program);
}

namespace startup {

// Sets variables of the environment, and puts them back as they were.
class Environment {
public:
    void set(const char* variable, const QString& value)
    {
        // keep runs before the change, so the value restored is the one seen before the first
        // change.
        keep(variable);
        qputenv(variable, QFile::encodeName(value));
    }
    void unset(const char* variable)
    {
        keep(variable);
        qunsetenv(variable);
    }
    ~Environment()
    {
        // A null saved value is taken as an unset variable and removed rather than set empty.
        for (auto saved = m_saved.cbegin(); saved != m_saved.cend(); ++saved)
            if (saved.value().isNull())
                qunsetenv(saved.key().constData());
            else
                qputenv(saved.key().constData(), saved.value());
    }

private:
    void keep(const char* variable)
    {
        if (!m_saved.contains(variable))
            m_saved.insert(variable, qgetenv(variable));
    }
    // Keyed by variable name, keeping only the value from before the first change.
    QMap<QByteArray, QByteArray> m_saved;
};

// A folder of its own, 0700, whose path has exactly `length` characters.
QString privateFolderOfLength(const QString& parent, int length)
{
    QString path = parent + "/";
    // Pads with 'r' after "parent/" to the full length; a parent of 30 characters and a length of
    // 40 gives 9 of them.
    path += QString(length - path.size(), QLatin1Char('r'));
    // An empty string when the folder cannot be made or closed to all but its owner.
    return QDir().mkpath(path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        ? path
        : QString();
}

// A launch on a thread of its own, the program's thread turning meanwhile.
SingleInstance::Launch launchBeside(const QString& name, const QStringList& requests, int timeoutMs = 10000)
{
    std::atomic<int> launched{-1};
    // The launch runs on its own thread while this one turns the loop in waitUntil, so the
    // program's socket is served; -1 stays until the launch returns.
    std::thread launch([&] { launched = int(SingleInstance(name).launch(requests, timeoutMs)); });
    // The wait allows 5000 ms beyond the launch's own timeout.
    waitUntil([&] { return launched >= 0; }, timeoutMs + 5000);
    launch.join();
    return SingleInstance::Launch(launched.load());
}

// A launch of the user's lock on a thread of its own, as launchBeside.
SingleInstance::Launch launchBeside(const std::function<std::unique_ptr<SingleInstance>()>& make, const QStringList& requests)
{
    std::atomic<int> launched{-1};
    // make is called on the launch's thread, so the instance is built, used and destroyed there.
    std::thread launch([&] { launched = int(make()->launch(requests)); });
    waitUntil([&] { return launched >= 0; }, 15000);
    launch.join();
    return SingleInstance::Launch(launched.load());
}

// Every group and other permission bit; a private folder has none of them.
const QFile::Permissions kOthersAccess = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
    | QFile::WriteOther | QFile::ExeOther;

} // namespace startup

// Every launch of the user meets the one lock, in a folder of the home folder
// that only the user can open, whatever its environment: a desktop login's
// runtime folder or none, a runtime folder of 120 characters, another HOME,
// folders another user made first in the temporary folder. The program is
// the first; every later launch hands its project over.
TEST(SingleInstance, EveryLaunchOfTheUserMeetsOneLockWhateverItsEnvironment)
{
    QTemporaryDir dir;
    const QString home = dir.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home));
    // The lock folder expected under this home.
    const QString folder = home + "/.local/state/Orvalis";
    const QString open = dir.filePath("open");
    const QString temp = dir.filePath("temp");
    const QString system = dir.filePath("tmp"); // stands in for /tmp, as run for /run/user
    ASSERT_TRUE(QDir().mkpath(open) && QDir().mkpath(temp) && QDir().mkpath(system));
    // open is writable by everyone; it is checked empty at the end, so no launch put anything
    // there.
    ASSERT_TRUE(QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                | QFile::WriteOther | QFile::ExeOther));
    const passwd* user = getpwuid(getuid());
    ASSERT_TRUE(user);
    // The uid's name in the system folder is already a link to open.
    ASSERT_TRUE(QFile::link(open, system + QString("/orvalis-%1").arg(getuid())));
    startup::Environment environment;
    // The desktop's runtime folder is a private one of 40 characters.
    environment.set("XDG_RUNTIME_DIR", startup::privateFolderOfLength(dir.filePath("desktop"), 40));
    // Places are built from this home, the run folder under the temporary folder, and the system
    // folder.
    const auto places = [&] { return SingleInstance::userPlaces(home, dir.filePath("run"), system); };

    SingleInstance program(places());
    // The first launch takes the lock in the home's .local/state/Orvalis, passing over the runtime
    // folder and the link.
    ASSERT_EQ(program.launch({}), SingleInstance::Launch::Program) << program.failure().toStdString();
    EXPECT_EQ(program.serverName().toStdString(), (folder + "/orvalis.socket").toStdString());
    EXPECT_EQ(QFileInfo(folder).permissions() & startup::kOthersAccess, QFile::Permissions());
    QList<QStringList> received;
    QObject::connect(&program, &SingleInstance::requestsReceived, [&](const QStringList& r) { received << r; });

    const struct {
        const char* launch;
        std::function<void()> environment;
    } rows[] = {
        {"from a shell without a runtime folder", [&] { environment.unset("XDG_RUNTIME_DIR"); }},
        {"with a runtime folder of 120 characters",
         [&] { environment.set("XDG_RUNTIME_DIR", startup::privateFolderOfLength(dir.filePath("long"), 120)); }},
        {"with another HOME", [&] { environment.set("HOME", open); }},
        {"after another user made folders in the temporary folder",
         [&] {
             environment.unset("XDG_RUNTIME_DIR");
             environment.set("TMPDIR", temp);
             QFile::link(open, temp + "/runtime-" + QString::fromLocal8Bit(user->pw_name));
             QFile::link(open, temp + QString("/orvalis-%1").arg(getuid()));
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.launch);
        row.environment();
        // Whatever HOME says, userHomeFolder gives the home from the password database.
        EXPECT_EQ(SingleInstance::userHomeFolder(), QFile::decodeName(user->pw_dir));
        received.clear();
        // Each later launch builds its places anew under the changed environment and must hand
        // over to the program.
        const auto later = [&] { return std::make_unique<SingleInstance>(places()); };
        EXPECT_EQ(startup::launchBeside(later, {"/home/u/Trip.bundle"}), SingleInstance::Launch::HandedOver);
        EXPECT_TRUE(waitUntil([&] { return !received.isEmpty(); }, 30000));
    }
    // Nothing was made in open, so neither link was followed.
    EXPECT_TRUE(QDir(open).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
}

// Where the home folder cannot hold the lock, the program starts from a
// private folder of the uid's (the system's runtime folder's, else the
// temporary folder's) and says so in the log; a later launch finds it there.
// A folder of the user's that others may open but not write in is closed and
// taken.
TEST(SingleInstance, ALaunchWhoseHomeCannotHoldTheLockStartsFromAPrivateFolder)
{
    // Root can write in a read-only home, so that row expects Home when run as root.
    const bool root = geteuid() == 0;
    enum Found { Home, Runtime, Temporary };
    enum Kind { NoEntry, CannotBeMade, ReadOnly, RefusesLocks, LeftOpen };
    const struct {
        const char* home;
        Kind kind;
        bool runtimeFolder;
        Found found;
    } rows[] = {
        {"none in the password database", NoEntry, true, Runtime},
        {"one that cannot be made", CannotBeMade, true, Runtime},
        {"one that cannot be made, without a runtime folder", CannotBeMade, false, Temporary},
        {"a read-only one", ReadOnly, true, root ? Home : Runtime},
        {"one whose file system refuses locks", RefusesLocks, true, Runtime},
        {"one whose lock folder the user left open to others", LeftOpen, false, Home},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.home);
        QTemporaryDir dir;
        // The uid's folder under run, made private only in rows that have a runtime folder.
        const QString runtime = dir.filePath(QString("run/%1").arg(getuid()));
        const QString temp = dir.filePath("temp");
        QString home = dir.filePath("home");
        ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(dir.filePath("run")) && QDir().mkpath(temp));
        if (row.runtimeFolder) {
            ASSERT_TRUE(QDir().mkpath(runtime));
            ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        // Read and enter for everyone, write for no one.
        const QFile::Permissions readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::ExeOther;
        switch (row.kind) {
        case NoEntry:
            // An empty home, as for a user with no password entry.
            home.clear();
            break;
        case CannotBeMade:
            // A home under a plain file can never be made.
            writeFile(dir.filePath("file"), "not a folder");
            home = dir.filePath("file/home");
            break;
        case ReadOnly:
            ASSERT_TRUE(QFile::setPermissions(home, readable));
            break;
        // Nothing to set up; the lock call below fails for files under home.
        case RefusesLocks:
            break;
        case LeftOpen:
            ASSERT_TRUE(QDir().mkpath(home + "/.local/state/Orvalis"));
            // The lock folder exists, writable by its owner only but readable by others; the row
            // expects it closed and used.
            ASSERT_TRUE(QFile::setPermissions(home + "/.local/state/Orvalis", readable | QFile::WriteOwner));
            break;
        }
        const auto make = [&] {
            auto launch = std::make_unique<SingleInstance>(SingleInstance::userPlaces(home, dir.filePath("run"), temp));
            if (row.kind == RefusesLocks)
                launch->setLockCall([&](int file, int operation) {
                    char path[64];
                    char target[4096] = {};
                    std::snprintf(path, sizeof(path), "/proc/self/fd/%d", file);
                    if (::readlink(path, target, sizeof(target) - 1) > 0 && QFile::decodeName(target).startsWith(home + "/")) {
                        errno = ENOLCK;
                        return -1;
                    }
                    return ::flock(file, operation);
                });
            return launch;
        };
        // Home gives home/.local/state/Orvalis, Runtime the uid's runtime folder's orvalis,
        // Temporary temp/orvalis-<uid>.
        const QString expected = row.found == Home      ? home + "/.local/state/Orvalis"
                                 : row.found == Runtime ? runtime + "/orvalis"
                                                        : temp + QString("/orvalis-%1").arg(getuid());

        LogCapture log;
        const std::unique_ptr<SingleInstance> program = make();
        const SingleInstance::Launch launched = program->launch({});
        EXPECT_EQ(launched, SingleInstance::Launch::Program) << program->failure().toStdString();
        EXPECT_EQ(program->serverName().toStdString(), (expected + "/orvalis.socket").toStdString());
        EXPECT_EQ(QFileInfo(expected).permissions() & startup::kOthersAccess, QFile::Permissions());
        // Only a lock outside home is reported in the log, with its folder's path.
        if (row.found != Home)
            EXPECT_TRUE(log.contains("The single-instance lock lies in " + expected)) << log.lines().join("\n").toStdString();
        QList<QStringList> received;
        QObject::connect(program.get(), &SingleInstance::requestsReceived, [&](const QStringList& r) { received << r; });
        // The hand-over is tried only after the program started.
        if (launched == SingleInstance::Launch::Program) {
            EXPECT_EQ(startup::launchBeside(make, {"/home/u/Trip.bundle"}), SingleInstance::Launch::HandedOver);
            EXPECT_TRUE(waitUntil([&] { return !received.isEmpty(); }, 30000));
        }
        // Write is given back to home, which the read-only row took away.
        QFile::setPermissions(dir.filePath("home"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// Where the home folder cannot hold the lock, every launch of the user finds
// the one program whatever its environment: with or without a runtime folder
// named, with another TMPDIR, or once a login has made the system's runtime
// folder of the uid that the program did not see at its start.
TEST(SingleInstance, EveryLaunchOfAUserWhoseHomeCannotHoldTheLockFindsOneProgram)
{
    for (const bool runtimeAtStart : {false, true}) {
        SCOPED_TRACE(runtimeAtStart ? "started with a runtime folder" : "started without a runtime folder");
        QTemporaryDir dir;
        writeFile(dir.filePath("file"), "not a folder");
        // The home lies under a plain file, so it cannot hold the lock.
        const QString home = dir.filePath("file/home");
        const QString runtime = dir.filePath(QString("run/%1").arg(getuid()));
        const QString system = dir.filePath("tmp");
        ASSERT_TRUE(QDir().mkpath(dir.filePath("run")) && QDir().mkpath(system));
        // Makes the uid's runtime folder private; mkpath succeeds on an existing folder, so this
        // may run twice.
        const auto makeRuntime = [&] {
            return QDir().mkpath(runtime) && QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        if (runtimeAtStart)
            ASSERT_TRUE(makeRuntime());
        startup::Environment environment;
        // The desktop's runtime folder and TMPDIR are private folders of 40 characters, yet the
        // program is expected under run or the system folder.
        environment.set("XDG_RUNTIME_DIR", startup::privateFolderOfLength(dir.filePath("desktop"), 40));
        environment.set("TMPDIR", startup::privateFolderOfLength(dir.filePath("temp"), 40));
        const auto make = [&] { return std::make_unique<SingleInstance>(SingleInstance::userPlaces(home, dir.filePath("run"), system)); };

        const std::unique_ptr<SingleInstance> program = make();
        ASSERT_EQ(program->launch({}), SingleInstance::Launch::Program) << program->failure().toStdString();
        // With the runtime folder there at the start the program uses it, else the uid's name in
        // the system folder.
        const QString expected = runtimeAtStart ? runtime + "/orvalis" : system + QString("/orvalis-%1").arg(getuid());
        EXPECT_EQ(program->serverName().toStdString(), (expected + "/orvalis.socket").toStdString());
        QList<QStringList> received;
        QObject::connect(program.get(), &SingleInstance::requestsReceived, [&](const QStringList& r) { received << r; });

        const struct {
            const char* launch;
            std::function<void()> environment;
        } rows[] = {
            {"from a shell without a runtime folder", [&] { environment.unset("XDG_RUNTIME_DIR"); }},
            {"with another TMPDIR", [&] { environment.set("TMPDIR", startup::privateFolderOfLength(dir.filePath("other"), 40)); }},
            {"without TMPDIR, from a desktop", [&] {
                 environment.unset("TMPDIR");
                 environment.set("XDG_RUNTIME_DIR", runtime);
             }},
            {"once a login made the runtime folder", [&] { ASSERT_TRUE(makeRuntime()); }},
        };
        // In the pass started without one, the last row makes the runtime folder after the program
        // started; the launch must still reach the program.
        for (const auto& row : rows) {
            SCOPED_TRACE(row.launch);
            row.environment();
            received.clear();
            EXPECT_EQ(startup::launchBeside(make, {"/home/u/Trip.bundle"}), SingleInstance::Launch::HandedOver);
            EXPECT_TRUE(waitUntil([&] { return !received.isEmpty(); }, 30000));
        }
    }
}

// A name in the temporary folder that another user took first (a folder of
// theirs, one anyone can write in, a link, even one to a folder of the
// user's) stops no start: the program starts from a folder of its own made
// beside it under a random name, never following the link, and says so in
// the log; later launches, and the next program, find that folder. Launches
// at once hold the lock one at a time.
TEST(SingleInstance, ANameAnotherUserTookInTheTemporaryFolderDoesNotStopTheStart)
{
    enum Taken { ForeignFolder, OpenFolder, LinkToOpen, LinkToPrivate };
    const struct {
        const char* taken;
        Taken kind;
        const char* why;
    } rows[] = {
        {"another user's folder", ForeignFolder, "another user's folder"},
        {"a folder anyone can write in", OpenFolder, "others can write in it"},
        {"a link to a folder anyone can write in", LinkToOpen, "a link, not a folder"},
        {"a link to a private folder", LinkToPrivate, "a link, not a folder"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.taken);
        if (row.kind == ForeignFolder && geteuid() != 0)
            continue; // only root can give a folder away
        QTemporaryDir dir;
        writeFile(dir.filePath("file"), "not a folder");
        const QString home = dir.filePath("file/home");
        const QString system = dir.filePath("tmp");
        // The name a launch would use in the temporary folder, taken first in each row.
        const QString taken = system + QString("/orvalis-%1").arg(getuid());
        const QString target = dir.filePath("target");
        ASSERT_TRUE(QDir().mkpath(system) && QDir().mkpath(target));
        const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | startup::kOthersAccess;
        // The system folder itself is open to all, as /tmp is.
        ASSERT_TRUE(QFile::setPermissions(system, all));
        switch (row.kind) {
        case ForeignFolder:
            ASSERT_TRUE(QDir().mkpath(taken));
            // Given to uid and gid 65534, which needs root, then closed to all but that owner.
            ASSERT_EQ(::chown(QFile::encodeName(taken).constData(), 65534, 65534), 0);
            ASSERT_TRUE(QFile::setPermissions(taken, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            break;
        case OpenFolder:
            ASSERT_TRUE(QDir().mkpath(taken));
            ASSERT_TRUE(QFile::setPermissions(taken, all));
            break;
        case LinkToOpen:
        case LinkToPrivate:
            ASSERT_TRUE(QFile::setPermissions(target, row.kind == LinkToOpen ? all : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            ASSERT_TRUE(QFile::link(target, taken));
            break;
        }
        const auto make = [&] { return std::make_unique<SingleInstance>(SingleInstance::userPlaces(home, dir.filePath("run"), system)); };

        // The folder the first program took, which the next program must take again.
        QString folder;
        for (const char* start : {"the first program", "the next program"}) {
            SCOPED_TRACE(start);
            LogCapture log;
            const std::unique_ptr<SingleInstance> program = make();
            ASSERT_EQ(program->launch({}), SingleInstance::Launch::Program) << program->failure().toStdString();
            const QString at = QFileInfo(program->serverName()).path();
            // The folder used is the taken name plus a dot and a suffix, beside it.
            EXPECT_TRUE(at.startsWith(taken + ".")) << at.toStdString();
            EXPECT_TRUE(folder.isEmpty() || at == folder) << "the next program found another folder";
            folder = at;
            EXPECT_EQ(QFileInfo(folder).permissions() & startup::kOthersAccess, QFile::Permissions());
            EXPECT_EQ(QFileInfo(folder).ownerId(), geteuid());
            EXPECT_TRUE(log.contains("The single-instance lock lies in " + folder)) << log.lines().join("\n").toStdString();
            // The log names the taken path and why it was passed over, in the row's words.
            EXPECT_TRUE(log.contains(taken + ": " + row.why)) << log.lines().join("\n").toStdString();
            QList<QStringList> received;
            QObject::connect(program.get(), &SingleInstance::requestsReceived, [&](const QStringList& r) { received << r; });
            EXPECT_EQ(startup::launchBeside(make, {"/home/u/Trip.bundle"}), SingleInstance::Launch::HandedOver);
            EXPECT_TRUE(waitUntil([&] { return !received.isEmpty(); }, 30000));
        }
        // Nothing was made in target, so the link was never followed.
        EXPECT_TRUE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());

        // Launches at once, before any folder of the user's is there.
        QDir(folder).removeRecursively();
        std::vector<std::unique_ptr<SingleInstance>> launches;
        for (int i = 0; i < 8; ++i)
            launches.push_back(make());
        std::vector<SingleInstance::Lock> locks(launches.size());
        std::vector<std::thread> threads;
        // Each launch takes the lock on its own thread at once: exactly one holds it and none
        // fails.
        for (size_t i = 0; i < launches.size(); ++i)
            threads.emplace_back([&, i] { locks[i] = launches[i]->takeLock(); });
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(std::count(locks.begin(), locks.end(), SingleInstance::Lock::Held), 1);
        EXPECT_EQ(std::count(locks.begin(), locks.end(), SingleInstance::Lock::Failed), 0);
    }
}

// A folder the program holds its lock in that is opened to others while it
// runs (a chmod, a restore) is passed over by later launches, which still
// meet the program there: never a second program, nor one out of reach.
TEST(SingleInstance, ALaunchMeetsTheProgramInAFolderOpenedToOthersSinceItStarted)
{
    enum Where { Home, Temporary, Beside };
    const struct {
        const char* folder;
        Where where;
        QFile::Permissions others;
    } rows[] = {
        {"the home folder's, opened to all", Home, startup::kOthersAccess},
        {"the temporary folder's, writable by the group", Temporary, QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup},
        {"the temporary folder's, opened to all", Temporary, startup::kOthersAccess},
        {"one of the user's beside it, readable by all", Beside, QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther},
        {"one of the user's beside it, writable by the group", Beside, QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.folder);
        QTemporaryDir dir;
        writeFile(dir.filePath("file"), "not a folder");
        // Only the Home row has a home that can be made; the others lie under a plain file.
        const QString home = row.where == Home ? dir.filePath("home") : dir.filePath("file/home");
        const QString system = dir.filePath("tmp");
        const QString named = system + QString("/orvalis-%1").arg(getuid());
        // mkpath fails for the plain-file home, which is expected in every row but Home.
        ASSERT_TRUE(QDir().mkpath(home) || row.where != Home);
        ASSERT_TRUE(QDir().mkpath(system));
        if (row.where == Beside)
            ASSERT_TRUE(QFile::link(dir.path(), named)); // taken by another user
        const auto make = [&] { return std::make_unique<SingleInstance>(SingleInstance::userPlaces(home, dir.filePath("run"), system)); };

        const std::unique_ptr<SingleInstance> program = make();
        ASSERT_EQ(program->launch({}), SingleInstance::Launch::Program) << program->failure().toStdString();
        const QString folder = QFileInfo(program->serverName()).path();
        // Home rows lock in the home's folder, Temporary rows at the uid's name, Beside rows in a
        // folder made next to the taken name.
        EXPECT_TRUE(row.where == Home ? folder == home + "/.local/state/Orvalis"
                    : row.where == Temporary ? folder == named
                                             : folder.startsWith(named + "."))
            << folder.toStdString();
        // After the start the folder is opened by the row's bits, and the launch must still hand
        // over to the program there.
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | row.others));
        QList<QStringList> received;
        QObject::connect(program.get(), &SingleInstance::requestsReceived, [&](const QStringList& r) { received << r; });
        const SingleInstance::Launch launched = startup::launchBeside(make, {"/home/u/Trip.bundle"});
        EXPECT_EQ(launched, SingleInstance::Launch::HandedOver);
        // The wait for the request runs only after a hand-over.
        EXPECT_TRUE(launched != SingleInstance::Launch::HandedOver || waitUntil([&] { return !received.isEmpty(); }, 30000));
    }
}

// Where no private folder can be had at all, the launch does not start and
// says why each place could not hold the lock, in the system's words.
TEST(SingleInstance, ALaunchWithoutAnyPrivateFolderEndsNamingWhy)
{
    QTemporaryDir dir;
    const QString open = dir.filePath("open");
    ASSERT_TRUE(QDir().mkpath(open));
    const QString linked = dir.filePath("linked");
    ASSERT_TRUE(QDir().mkpath(linked + "/.local/state"));
    // The home's lock folder is a link to open.
    ASSERT_TRUE(QFile::link(open, linked + "/.local/state/Orvalis"));
    const QString runtime = dir.filePath("runtime");
    ASSERT_TRUE(QDir().mkpath(runtime + "/orvalis"));
    // The runtime place's folder is writable by others.
    ASSERT_TRUE(QFile::setPermissions(runtime + "/orvalis", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    // The temporary place is a file, so making orvalis-1 in it fails with ENOTDIR.
    writeFile(dir.filePath("temp"), "not a folder");
    SingleInstance launch(QList<SingleInstance::Place>{{linked, ".local/state/Orvalis", "no home"},
                                                       {runtime, "orvalis", "no runtime folder"},
                                                       {dir.filePath("temp"), "orvalis-1", "no temporary folder"}});
    EXPECT_EQ(launch.launch({}), SingleInstance::Launch::NotStarted);
    // failure names each place with its reason; the last uses strerror(ENOTDIR) so it matches the
    // system's text in any locale.
    for (const QString& why : {linked + "/.local/state/Orvalis: a link, not a folder", runtime + "/orvalis: others can write in it",
                               dir.filePath("temp/orvalis-1") + ": " + QString::fromLocal8Bit(std::strerror(ENOTDIR))})
        EXPECT_TRUE(launch.failure().contains(why)) << launch.failure().toStdString();
    // Nothing was made in open through the link.
    EXPECT_TRUE(QDir(open).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
    // A single place with an empty base cannot start either.
    EXPECT_EQ(SingleInstance(QList<SingleInstance::Place>{{QString(), "Orvalis", "no home"}}).launch({}),
              SingleInstance::Launch::NotStarted);
}

// A socket's path holds at most 98 bytes here. A program whose lock lies in a
// folder with a longer path listens in a folder made afresh in the temporary
// folder (whatever another user made there first) and links to it beside the
// lock; later launches reach it there, and the socket, its folder and the
// link go with the program.
TEST(SingleInstance, AProgramWhoseLockFoldersPathIsLongStarts)
{
    QTemporaryDir dir;
    const QString temp = dir.filePath("temp");
    ASSERT_TRUE(QDir().mkpath(temp));
    // The uid's name in temp is already a link to the temporary folder, so a folder must be made
    // afresh.
    ASSERT_TRUE(QFile::link(dir.path(), temp + QString("/orvalis-%1").arg(getuid())));
    startup::Environment environment;
    environment.set("TMPDIR", temp);
    // With the 15 characters of "/orvalis.socket" the socket paths are 98, 135 and 215 bytes: the
    // first at the limit, the others past it.
    for (const int length : {83, 120, 200}) {
        SCOPED_TRACE(length);
        const QString folder = startup::privateFolderOfLength(dir.path(), length);
        ASSERT_FALSE(folder.isEmpty());
        const QString name = folder + "/orvalis.socket";
        QString socket;
        {
            SingleInstance program(name);
            ASSERT_EQ(program.launch({}), SingleInstance::Launch::Program) << program.failure().toStdString();
            QList<QStringList> received;
            QObject::connect(&program, &SingleInstance::requestsReceived, [&](const QStringList& r) { received << r; });
            EXPECT_EQ(startup::launchBeside(name, {"/home/u/Trip.bundle"}), SingleInstance::Launch::HandedOver);
            EXPECT_TRUE(waitUntil([&] { return !received.isEmpty(); }, 30000));
            // Where the listener really is: the link's target, or the name itself.
            socket = QFileInfo(name).isSymLink() ? QFileInfo(name).symLinkTarget() : name;
            // The socket is in a temp/orvalis- folder exactly when the name is a link.
            EXPECT_EQ(QFileInfo(socket).path().startsWith(temp + "/orvalis-"), QFileInfo(name).isSymLink());
        }
        EXPECT_FALSE(QFileInfo(name).isSymLink() || QFileInfo::exists(name)) << "the link stayed";
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(socket).path()) && socket != name) << "the socket's folder stayed";
    }
    // Only the link made at the start is left in temp.
    EXPECT_EQ(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 1);
}

// --- Templates and the chooser

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath("Templates");
        // Two bundles share the title Daily News, Untitled has no title, Hollow no project, and
        // Notes is no bundle.
        writeTemplate(folder, "Shop", "My Shop");
        writeTemplate(folder, "News", "Daily News");
        writeTemplate(folder, "NewsCopy", "Daily News");
        writeTemplate(folder, "Untitled", QString());
        writeTemplate(folder, "Hollow", "Hollow", false);
        writeFile(folder + "/Notes/readme", "not a bundle");
    }

    QTemporaryDir dir;
    QString folder;
};

TEST_F(TemplatesTest, ListsTitledBundlesAndFindsThemByTitleOrFileName)
{
    TemplatesManager manager(folder);
    // Only the three titled bundles with a project are listed.
    ASSERT_EQ(manager.numberOfTemplates(), 3);
    const QVariantMap first = manager.templateAtIndex(0);
    // Listed by title, same-titled ones by file name: News, then NewsCopy, then Shop.
    EXPECT_EQ(first.value("Name"), "Daily News");
    EXPECT_EQ(first.value("BundlePath"), folder + "/News.bundle");
    // ImagePath points at Preview.png, which no bundle here has.
    EXPECT_EQ(first.value("ImagePath"), folder + "/News.bundle/Contents/Resources/Preview.png");
    EXPECT_EQ(manager.templateAtIndex(1).value("BundlePath"), folder + "/NewsCopy.bundle");
    EXPECT_EQ(manager.templateAtIndex(2).value("Name"), "My Shop");

    EXPECT_EQ(TemplatesManager::pathForTemplate(manager.templateAtIndex(2)),
              folder + "/Shop.bundle/Contents/Resources/Project");
    // templateWithName finds by title and pathWithTemplateName by file name; a title or a name
    // with a path in it finds nothing.
    EXPECT_EQ(manager.templateWithName("Daily News"), first);
    EXPECT_FALSE(manager.templateWithName("News"));
    EXPECT_EQ(manager.pathWithTemplateName("Shop"), folder + "/Shop.bundle/Contents/Resources/Project");
    EXPECT_EQ(manager.pathWithTemplateName("My Shop"), "");
    EXPECT_EQ(manager.pathWithTemplateName("../Templates/Shop"), "");
}

TEST_F(TemplatesTest, ChooserMakesAProjectOnlyFromAChosenTemplate)
{
    TemplatesManager manager(folder);
    RecordingMainWindow mainWindow;
    NewWindowController chooser(&mainWindow, manager);
    chooser.displayWindow();
    ASSERT_EQ(chooser.templateModels().size(), 3);
    EXPECT_EQ(chooser.browserView()->model()->rowCount(), 3);
    EXPECT_EQ(chooser.browserView()->model()->index(2, 0).data().toString(), "My Shop");
    EXPECT_EQ(chooser.templateModels()[2].path(), manager.templateAtIndex(2).value("ImagePath"));

    // Nothing chosen: OK is off and does nothing.
    EXPECT_FALSE(chooser.chooseButton()->isEnabled());
    EXPECT_EQ(chooser.selectedIndex(), -1);
    chooser.newProjectOK();
    EXPECT_TRUE(chooser.isVisible());

    // A choice, then a click on empty space: OK goes off again.
    QListView* grid = chooser.browserView();
    grid->setCurrentIndex(grid->model()->index(2, 0));
    EXPECT_TRUE(chooser.chooseButton()->isEnabled());
    EXPECT_EQ(chooser.selectedIndex(), 2);
    // A press at the viewport's bottom-right corner, where no item lies, clears the choice.
    const QPoint empty(grid->viewport()->width() - 2, grid->viewport()->height() - 2);
    ASSERT_FALSE(grid->indexAt(empty).isValid());
    QMouseEvent press(QEvent::MouseButtonPress, empty, grid->viewport()->mapToGlobal(empty), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
    EXPECT_FALSE(chooser.chooseButton()->isEnabled());
    // The disabled button's click makes nothing.
    chooser.chooseButton()->click();
    EXPECT_TRUE(mainWindow.calls.isEmpty());

    grid->setCurrentIndex(grid->model()->index(1, 0));
    chooser.chooseButton()->click();
    EXPECT_EQ(mainWindow.calls, QStringList({"createNewProjectWithTemplate"}));
    // The record handed on is the template's own map.
    EXPECT_EQ(mainWindow.createdFrom, manager.templateAtIndex(1));
    EXPECT_FALSE(chooser.isVisible());

    // Return on a template takes it; Escape closes the chooser with nothing made.
    mainWindow.calls.clear();
    chooser.displayWindow();
    grid->setCurrentIndex(grid->model()->index(2, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(mainWindow.calls, QStringList({"createNewProjectWithTemplate"}));
    EXPECT_EQ(mainWindow.createdFrom, manager.templateAtIndex(2));
    mainWindow.calls.clear();
    chooser.displayWindow();
    // The chooser is made active so Escape reaches it.
    QApplication::setActiveWindow(&chooser);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_TRUE(mainWindow.calls.isEmpty());
}

// Asked for from an open window, the chooser stands over it and inside the
// screen, wherever the window is.
TEST_F(TemplatesTest, ChooserStandsOverTheOpenWindowInsideTheScreen)
{
    TemplatesManager manager(folder);
    RecordingMainWindow mainWindow;
    QWidget open;
    const QRect room = open.screen()->availableGeometry();
    struct Case {
        const char* what;
        QRect window;
        bool centred; // over the window's centre, where the screen has room for it
    };
    const QList<Case> cases = {
        {"a small window in the middle", QRect(room.center() - QPoint(150, 100), QSize(300, 200)), true},
        {"a window past the top-left corner", QRect(room.topLeft() - QPoint(200, 200), QSize(400, 300)), false},
        {"a window larger than the screen", QRect(room.topLeft(), room.size() + QSize(400, 300)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open.setGeometry(c.window);
        open.show();
        QApplication::setActiveWindow(&open);
        NewWindowController chooser(&mainWindow, manager);
        chooser.displayWindow();
        QCoreApplication::processEvents();
        const QRect frame = chooser.frameGeometry();
        // The frame must fit the available area, even for a window larger than the screen.
        EXPECT_TRUE(room.contains(frame)) << "inside the screen: " << frame.x() << "," << frame.y() << " " << frame.width()
                                          << " x " << frame.height() << " in " << room.width() << " x " << room.height();
        // Where there is room, the two centres lie within 40 pixels of each other, counted along
        // both axes.
        if (c.centred)
            EXPECT_LE((chooser.frameGeometry().center() - open.frameGeometry().center()).manhattanLength(), 40);
        chooser.close();
    }
}

// --- Tutorial pages

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        resources = dir.filePath("Resources");
        // A French string table and three fr pages make InlineHelp/fr the folder pages are read
        // from.
        writeFile(resources + "/Strings/App.json", R"({"LANGUAGE_CODE": "fr"})");
        for (const char* page : {"Menu.html", "Welcome.html", "Modules.html"})
            writeFile(resources + "/InlineHelp/fr/" + page, QByteArray("<html><title>") + page + "</title></html>");
        ResourceLocator::shared().setResourcesPath(resources);
        reloadLocalizedStrings();
    }
    void TearDown() override
    {
        // An empty resources path and a reload put the strings back for later tests.
        ResourceLocator::shared().setResourcesPath({});
        reloadLocalizedStrings();
        InlineHelpWindowController::sharedController()->hide();
    }

    QTemporaryDir dir;
    QString resources;
};

TEST_F(TutorialTest, AMenuLinkOpensTheSameNamedPageInTheContentPane)
{
    // Names resolve in the language's folder, and a name that climbs out of it gives an empty
    // path.
    EXPECT_EQ(InlineHelpWindowController::pathWithFilename("Menu.html"), resources + "/InlineHelp/fr/Menu.html");
    EXPECT_EQ(InlineHelpWindowController::pathWithFilename("../App.json"), "");

    InlineHelpWindowController* tutorial = InlineHelpWindowController::sharedController();
    bool contentLoaded = false;
    QObject::connect(tutorial->contentWebView(), &WebView::loadFinished, tutorial, [&](bool) { contentLoaded = true; });
    // The tutorial loads Welcome.html in its content pane.
    tutorial->displayTutorial();
    ASSERT_TRUE(waitUntil([&] { return contentLoaded; }, 30000));
    EXPECT_EQ(tutorial->contentWebView()->url(), QUrl::fromLocalFile(resources + "/InlineHelp/fr/Welcome.html"));

    // Clicked links, wherever they point, open the local page of that name.
    for (const QString& link : {"https://example.invalid/help/en/Modules.html?x=1", "file:///elsewhere/Modules.html"}) {
        contentLoaded = false;
        // The view does not follow the link; the local Modules.html loads instead, host and query
        // dropped.
        EXPECT_FALSE(tutorial->decidePolicyForNavigation(QUrl(link), 0, true));
        ASSERT_TRUE(waitUntil([&] { return contentLoaded; }, 30000)) << link.toStdString();
        EXPECT_EQ(tutorial->contentWebView()->url(), QUrl::fromLocalFile(resources + "/InlineHelp/fr/Modules.html"));
        // Welcome.html is loaded back so the next link's load is seen.
        tutorial->contentWebView()->loadURL(QUrl::fromLocalFile(resources + "/InlineHelp/fr/Welcome.html"));
        waitUntil([&] { return tutorial->contentWebView()->url().fileName() == "Welcome.html"; }, 30000);
    }
    // The menu's own loads go on; sub-frames load nothing.
    EXPECT_TRUE(tutorial->decidePolicyForNavigation(QUrl::fromLocalFile(resources + "/InlineHelp/fr/Menu.html"), 1, true));
    EXPECT_FALSE(tutorial->decidePolicyForNavigation(QUrl("https://example.invalid/ad.html"), 0, false));
    EXPECT_FALSE(tutorial->decidePolicyForNavigation(QUrl("https://example.invalid/ad.html"), 1, false));
}

}

namespace {

// Every template the application ships opens as its own template, with its
// picture, and with shop files whose pictures are all there.
TEST(ShippedTemplates, AreCompleteAndOpenAsThemselves)
{
    TemplatesManager& manager = TemplatesManager::sharedManager();
    // The shared manager lists all nine templates, whose titles are checked at the end.
    ASSERT_EQ(manager.numberOfTemplates(), 9);
    QStringList titles;
    for (const QVariantMap& record : manager.templates()) {
        const QString bundle = record.value("BundlePath").toString();
        const QString name = QFileInfo(bundle).completeBaseName();
        titles << record.value("Name").toString();
        EXPECT_FALSE(QImage(record.value("ImagePath").toString()).isNull()) << name.toStdString();

        const QString project = TemplatesManager::pathForTemplate(record);
        EXPECT_EQ(manager.pathWithTemplateName(name), project);
        const std::optional<QVariant> settings = PropertyList::read(project + "/Settings");
        ASSERT_TRUE(settings) << name.toStdString();
        const QVariantMap envelope = settings->toMap();
        // The identifier in the settings maps back to the bundle's own file name.
        EXPECT_EQ(OneProject::templateNameForIdentifier(envelope.value("identifier").toString()), name);
        const QVariantList modules = envelope.value("modules").toList();
        // Every template starts with the splash screen and menu modules.
        ASSERT_GE(modules.size(), 3) << name.toStdString();
        EXPECT_EQ(modules[0].toMap().value("UUID"), "UUID-SplashScreen");
        EXPECT_EQ(modules[1].toMap().value("UUID"), "UUID-Menu");
        // Each splash image and the icon named by the splash module must be in Images.
        for (const char* key : {"RegularSplashscreen", "RetinaSplashscreen", "IPhone5Splashscreen", "RegularIcon"})
            EXPECT_TRUE(QFileInfo::exists(project + "/Images/" + modules[0].toMap().value(key).toString())) << key;

        if (QFileInfo::exists(project + "/Store.xml")) {
            const QVariantMap store = PropertyList::read(project + "/Store.xml").value_or(QVariant()).toMap();
            // A shop with no records fails; each category's and record's picture must be under
            // Images/Store.
            ASSERT_FALSE(store.value("Records").toMap().isEmpty()) << name.toStdString();
            for (const QVariantMap& part : {store.value("Categories").toMap(), store.value("Records").toMap()})
                for (const QVariant& item : part)
                    EXPECT_TRUE(QFileInfo::exists(project + "/Images/Store/" + item.toMap().value("DataManagerItemImage").toString()));
        }
        if (QFileInfo::exists(project + "/Database.xml")) {
            const QVariantMap database = PropertyList::read(project + "/Database.xml").value_or(QVariant()).toMap();
            const QVariantList tables = database.value("Tables").toList();
            // A catalog template has one table, whose records' pictures lie under
            // Images/Catalogs/<table UUID>.
            ASSERT_EQ(tables.size(), 1) << name.toStdString();
            const QVariantMap table = tables[0].toMap();
            for (const QVariant& record : table.value("Records").toMap())
                EXPECT_TRUE(QFileInfo::exists(project + "/Images/Catalogs/" + table.value("UUID").toString() + "/"
                                              + record.toMap().value("DataManagerItemImage").toString()));
        }
    }
    for (const char* title : {"News", "Blog", "Shop", "Food delivery", "Catalog", "Recipes", "City guide", "WordPress", "Prestashop"})
        EXPECT_TRUE(titles.contains(title)) << title;
}

}
