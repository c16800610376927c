/*
 * Tests the wizard's upload stage from start to finish against a local SSH server and a local
 * HTTPS server that answers the upload-validation request. The fixture builds a template and a
 * project tree on disk and points the upload account at the SSH server. It also fills the shared
 * PublishManager with a token, a version id and a remote folder of its own. Each test opens a
 * three-stage wizard whose middle stage is a PublishTransferController and waits until the wizard
 * leaves that stage or shows Retry. It then checks the files on the server, their modes, the order
 * of status lines, the validation requests and the error text. The known-hosts file, the shared
 * manager and the static run counter carry state from one test to the next.
 */
#include "App/OneProject.h"
#include "Platform/HTTPClient.h"
#include "Platform/PropertyList.h"
#include "Platform/SecretStore.h"
#include "Publish/OVSetupWindow.h"
#include "Publish/PublishManager.h"
#include "Publish/PublishTransferController.h"
#include "Publish/UploadAccount.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"
#include "support/ReadFile.h"
#include "support/SshTestServer.h"
#include "support/StallingProxy.h"
#include "support/TestEventLoop.h"
#include "support/WriteFile.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The permission bits of a file as the server keeps it.
int modeOf(const QString& path)
{
    struct stat info {};
    // Masking with 0777 drops the file-type bits, so a regular file compares equal to 0600 or
    // 0644. A failed stat gives -1, which matches no expected mode.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// Every file below a folder, as paths relative to it.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    // Only files are listed, hidden ones included, so empty folders add nothing. The
    // outside-folder tests rely on this: their victim folders hold empty subfolders and still
    // count as an empty list.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    return files;
}

// A plain stage placed before and after the transfer stage. Stage 0, 1 and 2 then mean went back,
// stayed on the transfer, and went forward.
class SideStage : public PublishStage {
public:
    SideStage()
        : PublishStage("Side")
    {
    }
};

QVariantMap validationAnswer(int result)
{
    // The JSON body of the validation request. A result of 200 lets the wizard go on; 500 refuses
    // it, and the failure tests look for its "refused" message in the error line.
    return {{"Ruzavi_Api_Apps", QVariantMap{{"validateUpload", QVariantMap{{"result", result}, {"message", "refused"}}}}}};
}

class PublishTransferTest : public ::testing::Test {
protected:
    // Shared by all tests; when it is null, SetUp skips the test.
    SshTestServer* ssh = nullptr;
    LocalHttpServer web{LocalHttpServer::Scheme::Https};
    // Holds the upload account settings; tests rewrite them to break or mend the connection.
    std::unique_ptr<OutsideServicesFixture> services;
    QTemporaryDir folder;
    OneProject project;
    QString remote; // the app's folder as the client names it
    std::unique_ptr<OVSetupWindow> window;
    // Handed to the wizard in open(); the fixture never deletes it.
    PublishTransferController* stage = nullptr;
    // Every uploadStatusChanged text, in the order it was emitted.
    QStringList statuses;
    // One fingerprint for each time the controller asked about a host key.
    QStringList prompts;
    // The answer given to the host-key prompt; one failure case sets it to false.
    bool trustHost = true;

    void SetUp() override
    {
        ssh = SshTestServer::shared();
        if (!ssh)
            GTEST_SKIP() << "no sshd installed";
        // With no known-hosts file, the first connection must prompt. The first test expects
        // exactly one prompt over two runs.
        QFile::remove(SftpConnection::defaultKnownHostsFile());
        HTTPClient::shared().addTrustedCertificate(web.caCertificate());
        // Sends the web API to the local HTTPS server, whose certificate authority was trusted
        // just above.
        qputenv("ORVALIS_WEBAPI_HOST", QString("127.0.0.1:%1").arg(web.port()).toUtf8());
        web.route("GET", "/rest/validateupload", LocalHttpServer::Answer::json(validationAnswer(200)));
        // Keeps secrets in memory so the tests never touch the real store.
        SecretStore::setShared(std::make_unique<InMemorySecretStore>());
        services = std::make_unique<OutsideServicesFixture>(QVariantMap{
            {"Upload", QVariantMap{{"Host", "127.0.0.1"}, {"Port", QString::number(ssh->port())},
                                   {"User", ssh->userName()}, {"KeyFile", ssh->clientKeyFile()}}}});

        // A template with images to skip and keep, a project that replaces one of them.
        const QString templateFolder = folder.filePath("Template");
        // Finder and Subversion files are expected never to reach the server.
        writeFile(templateFolder + "/Images/a.png", "template a");
        writeFile(templateFolder + "/Images/.DS_Store", "finder");
        writeFile(templateFolder + "/Images/.svn/entries", "svn");
        writeFile(templateFolder + "/Images/Icons/.svn/entries", "svn");
        writeFile(templateFolder + "/Images/Icons/b.png", "template b");
        writeFile(templateFolder + "/Images/Icons/.DS_Store", "finder");
        // Its shop's and catalogs' pictures went into the project when it was made;
        // the project has since deleted a product.
        writeFile(templateFolder + "/Images/Store/DELETED", "template product");
        writeFile(templateFolder + "/Images/Store/KEPT", "template kept");
        writeFile(templateFolder + "/Images/Catalogs/Places/c.png", "template catalog");
        // Pictures the project does not use: a replaced icon, a kind's menu
        // icon of no module of it, a larger size of a picture it does not
        // name, a folder of none it uses.
        writeFile(templateFolder + "/Images/Icon.png", "template icon");
        writeFile(templateFolder + "/Images/ModuleYouTube_256.png", "videos icon");
        writeFile(templateFolder + "/Images/Launch@2x.png", "launch");
        writeFile(templateFolder + "/Images/Unused/d.png", "template d");
        // And those it uses: named by path, by name without its extension, as
        // its module's menu icon, and a larger size of one it names.
        writeFile(templateFolder + "/Images/Splash.png", "splash");
        // Splash.png is named by the settings, so its tall size is expected to go along with it.
        writeFile(templateFolder + "/Images/Splash-568h@2x.png", "tall splash");
        writeFile(templateFolder + "/Images/Button.png", "button");
        writeFile(templateFolder + "/Images/ModuleNewsRSS_256.png", "news icon");
        project.setTemplatePath(templateFolder);
        // The link test later points at Trip.bundle/Contents/Resources/Settings, which is the
        // project path this save path gives.
        project.setSavePath(folder.filePath("Trip"));
        const QString resources = project.projectPath();
        // Overrides the template's a.png; the server must end up with this content.
        writeFile(resources + "/Images/a.png", "project a");
        // A dot name that is not on the skip list, so it is expected on the server.
        writeFile(resources + "/Images/.hidden.png", "hidden");
        writeFile(resources + "/Images/Store/KEPT", "project kept");
        // Icon names a file other than Icon.png, so the template's icon counts as replaced. Launch
        // names Splash.png by path, Tab names Icons/b.png, and Large names "Button" with no
        // extension. The one module, ModuleNewsRSS, brings its _256 menu icon, while the YouTube
        // icon of an absent module stays behind.
        writeFile(resources + "/Settings", PropertyList::toXml(QVariantMap{
                                               {"settings", QVariantMap{{"Icon", "Icon_0123456789ABCDEF0123456789ABCDEF.png"},
                                                                        {"Launch", "Splash.png"},
                                                                        {"Tab", "Icons/b.png"},
                                                                        {"Large", "Button"}}},
                                               {"modules", QVariantList{QVariantMap{{"identifier", "ModuleNewsRSS"}}}}}));
        // Data files other than Settings are expected to arrive with mode 0644.
        writeFile(resources + "/Store.xml", "store");

        // The static counter gives every test its own app-N folder, so leftovers from one test
        // never meet the next.
        remote = QDir(ssh->remoteRoot()).filePath(QString("app-%1").arg(++runs));
        PublishManager& session = PublishManager::sharedManager();
        session.setToken("tok-1");
        // The 51 appears as id_version in the validation query, for example "test 51".
        session.setId_version(51);
        // False sends "test" as the destination and true sends "prod"; the first test runs both.
        session.setPublish(false);
        session.setAppToPush({{"tmp_path", remote}});
        session.setProjectHost([this] { return &project; }, [] {});
        // localPathOf maps a remote path to the server's disk. The folder must exist there before
        // the upload, unless a test replaces it.
        ASSERT_TRUE(QDir().mkpath(ssh->localPathOf(remote)));
    }

    void TearDown() override
    {
        // The window goes first, before the project host is cleared, so no stage can reach the
        // project through the manager while it is still alive.
        window.reset();
        PublishManager::sharedManager().setProjectHost({}, {});
        qunsetenv("ORVALIS_WEBAPI_HOST");
    }

    // The wizard at the upload stage, between two plain stages.
    void open()
    {
        // A fresh controller on every call, so no state from an earlier run carries over.
        stage = new PublishTransferController;
        // Records the fingerprint, then answers at once with the fixture's current trustHost.
        stage->setHostKeyPrompt([this](const SftpConnection::HostKey& key, std::function<void(bool)> answer) {
            prompts << key.fingerprint;
            answer(trustHost);
        });
        QObject::connect(stage, &PublishTransferController::uploadStatusChanged, [this](const QString& text) { statuses << text; });
        window.reset(OVSetupWindow::create({new SideStage, stage, new SideStage}, [](bool) {}));
        // Without animation, the stage index can be read as soon as the wizard moves.
        window->setAnimates(false);
        window->show();
        // Leaves the first side stage for the transfer stage, which starts the upload.
        window->next();
    }

    // Done once the wizard has left stage 1 in either direction, or a failure has shown Retry.
    bool settled() const { return window->currentStage() != 1 || stage->retryButton()->isVisible(); }

    QString remoteFile(const QString& name) const { return ssh->localPathOf(remote + "/" + name); }

    QStringList validations() const
    {
        QStringList lines;
        // Each validation request becomes one "destination id_version" line, such as "prod 51".
        for (const LocalHttpServer::Request& request : web.requests())
            if (request.path == "/rest/validateupload")
                lines << request.queryValue("destination") + " " + request.queryValue("id_version");
        return lines;
    }

    static inline int runs = 0;
};

}

TEST_F(PublishTransferTest, SendsTemplateThenProjectImagesThenDataFilesAndValidates)
{
    // Left by an earlier upload, readable by all: the new one closes it.
    writeFile(remoteFile("Settings"), "old settings");
    // The old settings start readable by group and others (0644). After the upload they must be
    // 0600.
    ASSERT_TRUE(QFile::setPermissions(remoteFile("Settings"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    // Both flows write into the same remote folder, so the second run overwrites the first.
    for (const bool publish : {false, true}) {
        SCOPED_TRACE(publish ? "app-store flow" : "test flow");
        statuses.clear();
        web.clearRequests();
        PublishManager::sharedManager().setPublish(publish);
        open();
        ASSERT_TRUE(waitUntil([&] { return settled(); }, 30000));
        EXPECT_EQ(window->currentStage(), 2) << stage->errorMessage()->text().toStdString();
        // Exactly one validation for each run, with that flow's destination.
        EXPECT_EQ(validations(), QStringList{(publish ? "prod" : "test") + QString(" 51")});

        // The project's picture arrived last; skipped names never left.
        EXPECT_EQ(fileContent(remoteFile("Images/a.png")), "project a");
        EXPECT_EQ(fileContent(remoteFile("Images/Icons/b.png")), "template b");
        EXPECT_EQ(fileContent(remoteFile("Images/.hidden.png")), "hidden");
        EXPECT_EQ(fileContent(remoteFile("Settings")), fileContent(project.projectPath() + "/Settings"));
        for (const char* used : {"Images/Splash.png", "Images/Splash-568h@2x.png", "Images/Button.png", "Images/ModuleNewsRSS_256.png"})
            EXPECT_TRUE(QFileInfo::exists(remoteFile(used))) << used;
        EXPECT_EQ(fileContent(remoteFile("Store.xml")), "store");
        EXPECT_EQ(modeOf(remoteFile("Settings")), 0600) << "the settings are for the account's eyes only";
        EXPECT_EQ(modeOf(remoteFile("Store.xml")), 0644);
        EXPECT_EQ(modeOf(remoteFile("Images/a.png")), 0644);
        EXPECT_EQ(fileContent(remoteFile("Images/Store/KEPT")), "project kept");
        // Database.xml is never written anywhere; it must not be created on the server.
        for (const QString& skipped : {"Images/.DS_Store", "Images/.svn", "Images/Icons/.svn", "Images/Icons/.DS_Store", "Database.xml",
                                       "Images/Store/DELETED", "Images/Catalogs", "Images/Icon.png", "Images/ModuleYouTube_256.png",
                                       "Images/Launch@2x.png", "Images/Unused"})
            EXPECT_FALSE(QFileInfo::exists(remoteFile(skipped))) << skipped.toStdString();

        // One entry's lines, in order, and the run's first and last.
        ASSERT_GE(statuses.size(), 2) << statuses.join(" | ").toStdString();
        EXPECT_EQ(statuses.first(), "Starting Upload");
        // The first folder line has no leading slash and ends with one; later folder lines start
        // with a slash.
        EXPECT_EQ(statuses.at(1), "Creating directory Images/");
        EXPECT_LT(statuses.indexOf("Creating directory /Images/Icons"), statuses.indexOf("Uploading /Images/Icons/b.png"));
        const qsizetype start = statuses.indexOf("Uploading /Images/Icons/b.png");
        const qsizetype done = statuses.indexOf("Upload complete /Images/Icons/b.png");
        ASSERT_GE(start, 0);
        EXPECT_GT(done, start);
        // Between a file's start and completion lines, only progress lines naming the bare file
        // name appear.
        for (qsizetype i = start + 1; i < done; ++i)
            EXPECT_EQ(statuses.at(i), "Uploading b.png");
        // a.png is sent twice, from the template and then from the project. Its last completion
        // must come after b.png's.
        EXPECT_LT(statuses.indexOf("Upload complete /Images/Icons/b.png"), statuses.lastIndexOf("Upload complete /Images/a.png"));
        EXPECT_EQ(statuses.last(), "Upload finished") << statuses.join(" | ").toStdString();
        EXPECT_EQ(stage->oTranfertStatus()->text(), "");
        // The second run finds the key that the first run saved, so it does not prompt again.
        EXPECT_EQ(prompts.size(), 1) << "the host key is asked about once, then known";
    }
}

TEST_F(PublishTransferTest, FolderScanSkipsLinksAndStripsTheRootOnce)
{
    // The root's text recurs below it: only the leading copy goes.
    const QString root = folder.filePath("scan");
    writeFile(root + "/Images/scan/x.png", "x");
    // A link to a file and a link to a folder outside the tree; neither may be listed.
    ASSERT_TRUE(QFile::link(folder.filePath("Trip.bundle/Contents/Resources/Settings"), root + "/Images/link.png"));
    ASSERT_TRUE(QFile::link(folder.path(), root + "/Images/outside"));
    QStringList names;
    for (const QVariantMap& entry : PublishTransferController::filesAtPath(root + "/Images", root))
        names << entry.value("filename").toString() + " in " + QDir(root).relativeFilePath(entry.value("source").toString());
    // The folder comes before its file. Names start with a slash and are relative to the root,
    // with only the leading "scan" removed. Each entry's source is the root itself.
    EXPECT_EQ(names, (QStringList{"/Images/scan in .", "/Images/scan/x.png in ."}));
}

TEST_F(PublishTransferTest, FailuresStopTheRunWithTheirReasonAndRetryStartsAnew)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString reason; // part of the error line
    };
    // A folder where the settings file should go: the server cannot take it.
    const QString blocking = remoteFile("Settings");
    const Case cases[] = {
        {"host key not trusted", [&] { trustHost = false; }, "not trusted"},
        {"host key changed",
         [&] {
             QDir().mkpath(QFileInfo(SftpConnection::defaultKnownHostsFile()).path());
             // A known-hosts file holding a different key for the server, which must be reported
             // as changed.
             writeFile(SftpConnection::defaultKnownHostsFile(), ssh->otherHostKeyLine().toUtf8() + "\n");
         },
         "changed"},
        {"sign-in refused",
         [&] { services->write({{"Upload", QVariantMap{{"Host", "127.0.0.1"}, {"Port", QString::number(ssh->port())},
                                                      {"User", ssh->userName()}, {"KeyFile", folder.filePath("no-such-key")}}}}); },
         "did not accept the sign-in"},
        {"no upload host", [&] { services->write({{"Upload", QVariantMap{{"User", "u"}}}}); }, "not set up on this computer"},
        {"nobody listening", [&] { services->write({{"Upload", QVariantMap{{"Host", "127.0.0.1"}, {"Port", "1"}, {"User", "u"}, {"KeyFile", ssh->clientKeyFile()}}}}); }, "port 1"},
        {"a file the server refuses", [&] { QFile::remove(blocking); QDir().mkpath(blocking); }, "Settings"},
        // Every picture fails for one reason: the reason comes first, then how many.
        {"a file where the pictures' folder goes", [&] {
             QDir(remoteFile("Images")).removeRecursively();
             writeFile(remoteFile("Images"), "in the way");
         },
         "Images/” could not be created:"},
        {"validation refused", [&] { web.route("GET", "/rest/validateupload", LocalHttpServer::Answer::json(validationAnswer(500))); }, "refused"},
    };
    // Cases run one after another on the same fixture, so each ends by undoing everything any case
    // may have broken.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        web.clearRequests();
        c.arrange();
        open();
        ASSERT_TRUE(waitUntil([&] { return settled(); }, 30000));
        // A failure keeps the wizard on the transfer stage instead of going forward.
        EXPECT_EQ(window->currentStage(), 1);
        EXPECT_TRUE(stage->errorMessage()->text().contains(c.reason)) << stage->errorMessage()->text().toStdString();
        // Where the user can put it right, the message says where.
        if (QString(c.name) == "host key changed")
            EXPECT_TRUE(stage->errorMessage()->text().contains(SftpConnection::defaultKnownHostsFile()));
        if (QString(c.name) == "sign-in refused")
            EXPECT_TRUE(stage->errorMessage()->text().contains("\"KeyFile\" under \"Upload\""));
        if (QString(c.name) == "a file where the pictures' folder goes") {
            // The cause first, then the count; not a list of every file.
            EXPECT_TRUE(stage->errorMessage()->text().indexOf(c.reason) < stage->errorMessage()->text().indexOf("file(s) could not be sent"));
            EXPECT_TRUE(stage->errorMessage()->text().contains(" more.")) << stage->errorMessage()->text().toStdString();
        }
        EXPECT_TRUE(stage->retryButton()->isVisible());
        EXPECT_TRUE(window->backButton()->isEnabled());
        EXPECT_FALSE(stage->oUploadProgress()->isVisible());
        // Only the validation case gets as far as validating; every other failure stops before it.
        if (QString(c.name) != "validation refused")
            EXPECT_TRUE(validations().isEmpty()) << "nothing incomplete is validated";
        // Put right, Retry starts a fresh run that goes through.
        trustHost = true;
        QFile::remove(SftpConnection::defaultKnownHostsFile());
        QDir(blocking).removeRecursively();
        QFile::remove(remoteFile("Images"));
        services->write({{"Upload", QVariantMap{{"Host", "127.0.0.1"}, {"Port", QString::number(ssh->port())},
                                                {"User", ssh->userName()}, {"KeyFile", ssh->clientKeyFile()}}}});
        web.route("GET", "/rest/validateupload", LocalHttpServer::Answer::json(validationAnswer(200)));
        statuses.clear();
        // Retry must start a new run from "Starting Upload", not resume the failed one.
        stage->retryButton()->click();
        ASSERT_TRUE(waitUntil([&] { return window->currentStage() == 2; }, 30000)) << stage->errorMessage()->text().toStdString();
        EXPECT_EQ(statuses.value(0), "Starting Upload");
    }
}

TEST_F(PublishTransferTest, StopMidFileGoesBackAndTheNextVisitStartsAnew)
{
    // A file large enough to be caught in flight.
    writeFile(project.projectPath() + "/Images/big.png", QByteArray(64 * 1024 * 1024, 'x'));
    open();
    ASSERT_TRUE(waitUntil([&] { return statuses.contains("Uploading big.png"); }, 30000));
    // The transfer line in plain words: "12 MB of 64 MB sent".
    ASSERT_TRUE(waitUntil([&] { return !stage->oTranfertStatus()->text().isEmpty(); }, 30000));
    // For example "12 MB of 64 MB sent": the amount sent in one of four units, then the total.
    EXPECT_TRUE(QRegularExpression("^\\d+ (Bytes|KB|MB|GB) of 64 MB sent$").match(stage->oTranfertStatus()->text()).hasMatch())
        << stage->oTranfertStatus()->text().toStdString();
    stage->stopButton()->click();
    // Stop sends the wizard back to the first stage, not to the next one.
    ASSERT_TRUE(waitUntil([&] { return window->currentStage() == 0; }, 30000));
    EXPECT_EQ(statuses.last(), "Upload canceled");
    EXPECT_FALSE(statuses.contains("Upload complete /Images/big.png"));
    EXPECT_TRUE(validations().isEmpty());

    // With the big file gone, the second visit finishes quickly.
    QFile::remove(project.projectPath() + "/Images/big.png");
    statuses.clear();
    // Coming back to the stage starts over with the first folder, not from the file that was
    // stopped.
    window->next();
    ASSERT_TRUE(waitUntil([&] { return settled(); }, 30000));
    EXPECT_EQ(window->currentStage(), 2) << stage->errorMessage()->text().toStdString();
    ASSERT_GE(statuses.size(), 2) << statuses.join(" | ").toStdString();
    EXPECT_EQ(statuses.first(), "Starting Upload");
    EXPECT_EQ(statuses.at(1), "Creating directory Images/");
}

TEST_F(PublishTransferTest, AFolderOutsideTheAccountIsRefusedBeforeAnythingIsWritten)
{
    // A folder beside the account's, which another app's upload would own.
    const QString victim = QDir(QFileInfo(ssh->remoteRoot()).path()).filePath(QString("victim-%1").arg(runs));
    const QString victimOnDisk = ssh->localPathOf(victim);
    // One empty subfolder for each path case that names one. filesBelow ignores folders, so the
    // expected list stays empty.
    for (const QString& sub : {"x", "y", "z", "w"})
        ASSERT_TRUE(QDir().mkpath(victimOnDisk + "/" + sub));
    const QString link = QString("link-%1").arg(runs);
    // A link inside the account that leads to the victim folder.
    ASSERT_TRUE(QFile::link(victim, ssh->localPathOf(ssh->remoteRoot() + "/" + link)));

    struct Case {
        QString folder;
        QString reason; // part of the error line
    };
    // Paths using ".." are refused outright. Absolute paths and links that resolve outside the
    // account are refused as outside, and an empty path as no folder.
    const Case cases[] = {
        {ssh->remoteRoot() + "/../" + QFileInfo(victim).fileName() + "/x", "cannot be used"},
        {"../" + QFileInfo(victim).fileName() + "/y", "cannot be used"},
        {victim + "/z", "outside"},
        {ssh->remoteRoot() + "/" + link + "/w", "outside"},
        {"", "no folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        web.clearRequests();
        PublishManager::sharedManager().setAppToPush({{"tmp_path", c.folder}});
        open();
        ASSERT_TRUE(waitUntil([&] { return settled(); }, 30000));
        EXPECT_EQ(window->currentStage(), 1);
        EXPECT_TRUE(stage->errorMessage()->text().contains(c.reason, Qt::CaseInsensitive)) << stage->errorMessage()->text().toStdString();
        EXPECT_TRUE(stage->retryButton()->isVisible());
        // Checked after each case: no file may appear in the victim folder.
        EXPECT_EQ(filesBelow(victimOnDisk), QStringList()) << "a file was written outside the account";
        EXPECT_TRUE(validations().isEmpty());
    }

    // A relative folder is the account's own, and goes through.
    const QString relative = QString("app-relative-%1").arg(runs);
    ASSERT_TRUE(QDir().mkpath(ssh->localPathOf(ssh->remoteRoot() + "/" + relative)));
    PublishManager::sharedManager().setAppToPush({{"tmp_path", relative}});
    open();
    ASSERT_TRUE(waitUntil([&] { return settled(); }, 30000));
    EXPECT_EQ(window->currentStage(), 2) << stage->errorMessage()->text().toStdString();
    EXPECT_EQ(fileContent(ssh->localPathOf(ssh->remoteRoot() + "/" + relative + "/Settings")), fileContent(project.projectPath() + "/Settings"));
}

TEST_F(PublishTransferTest, AFolderNotThereYetIsMadeOnlyInsideTheAccount)
{
    const QString victim = QDir(QFileInfo(ssh->remoteRoot()).path()).filePath(QString("beside-%1").arg(runs));
    ASSERT_TRUE(QDir().mkpath(ssh->localPathOf(victim)));
    const QString link = QString("beside-link-%1").arg(runs);
    ASSERT_TRUE(QFile::link(victim, ssh->localPathOf(ssh->remoteRoot() + "/" + link)));

    struct Case {
        QString folder;
        QString reason; // part of the error line; empty when the upload goes through
    };
    // A missing last folder is made, whether the path is absolute, relative or ends in a slash. A
    // missing parent folder is reported as not existing. Paths through the victim or the link are
    // refused as outside.
    const Case cases[] = {
        {ssh->remoteRoot() + QString("/fresh-%1").arg(runs), ""},
        {QString("fresh-relative-%1").arg(runs), ""},
        {ssh->remoteRoot() + QString("/fresh-trailing-%1/").arg(runs), ""},
        {ssh->remoteRoot() + QString("/missing-%1/app").arg(runs), "does not exist"},
        {victim + "/app", "outside"},
        {ssh->remoteRoot() + "/" + link + "/app", "outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        web.clearRequests();
        PublishManager::sharedManager().setAppToPush({{"tmp_path", c.folder}});
        open();
        ASSERT_TRUE(waitUntil([&] { return settled(); }, 30000));
        // Relative folders are looked up under the remote root, as the upload resolves them.
        const QString onDisk = ssh->localPathOf(c.folder.startsWith(QLatin1Char('/')) ? c.folder : ssh->remoteRoot() + "/" + c.folder);
        if (c.reason.isEmpty()) {
            EXPECT_EQ(window->currentStage(), 2) << stage->errorMessage()->text().toStdString();
            EXPECT_EQ(fileContent(onDisk + "/Settings"), fileContent(project.projectPath() + "/Settings"));
            EXPECT_EQ(fileContent(onDisk + "/Images/a.png"), "project a");
        } else {
            EXPECT_EQ(window->currentStage(), 1);
            EXPECT_TRUE(stage->errorMessage()->text().contains(c.reason)) << stage->errorMessage()->text().toStdString();
            // Each failure gives one reason; an outside path must not also be reported as missing,
            // and the reverse.
            EXPECT_FALSE(stage->errorMessage()->text().contains(c.reason == "outside" ? "does not exist" : "outside"));
            // A refused folder must not have been created.
            EXPECT_FALSE(QFileInfo::exists(onDisk));
            EXPECT_TRUE(validations().isEmpty());
        }
    }
    EXPECT_EQ(filesBelow(ssh->localPathOf(victim)), QStringList()) << "a file was written outside the account";
    EXPECT_FALSE(QFileInfo::exists(ssh->localPathOf(victim + "/app")));
}

TEST_F(PublishTransferTest, ALostSessionEndsTheRunAtOnceAndOneDeadlineBoundsIt)
{
    // Twenty pictures: each would wait out its own time-out on a dead session.
    for (int i = 0; i < 20; ++i)
        writeFile(project.projectPath() + QString("/Images/p%1.png").arg(i, 2, 10, QChar('0')), QByteArray(256 * 1024, char('a' + i)));

    struct Case {
        const char* name;
        int requestTimeoutMs;
        int deadlineMs;
        QString reason;
    };
    // Each case gives one limit three seconds and the other two minutes, so the error names the
    // limit that ran out.
    const Case cases[] = {
        {"the server stops answering", 3000, 120000, "stopped answering"},
        {"the whole run takes too long", 120000, 3000, "took too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        web.clearRequests();
        statuses.clear();
        // Goes silent part-way through the pictures.
        StallingProxy proxy(quint16(ssh->port()), 1200 * 1024);
        services->write({{"Upload", QVariantMap{{"Host", "127.0.0.1"}, {"Port", QString::number(proxy.port())},
                                                {"User", ssh->userName()}, {"KeyFile", ssh->clientKeyFile()}}}});
        // Cleared before the old window goes, so stage never points at a destroyed controller.
        stage = nullptr;
        window.reset();
        stage = new PublishTransferController;
        // Limits must be set before the wizard starts the run, which is why this test builds the
        // wizard itself instead of calling open().
        stage->setTimeouts(c.requestTimeoutMs, c.deadlineMs);
        stage->setHostKeyPrompt([](const SftpConnection::HostKey&, std::function<void(bool)> answer) { answer(true); });
        QObject::connect(stage, &PublishTransferController::uploadStatusChanged, [this](const QString& text) { statuses << text; });
        window.reset(OVSetupWindow::create({new SideStage, stage, new SideStage}, [](bool) {}));
        window->setAnimates(false);
        window->show();
        QElapsedTimer clock;
        clock.start();
        window->next();
        ASSERT_TRUE(waitUntil([&] { return settled(); }, 60000));
        // With a three-second limit for each request, letting every remaining picture time out
        // alone would take far longer than 15 seconds.
        EXPECT_LT(clock.elapsed(), 15000) << "each remaining file waited on the dead session";
        EXPECT_EQ(window->currentStage(), 1);
        EXPECT_TRUE(stage->errorMessage()->text().contains(c.reason)) << stage->errorMessage()->text().toStdString();
        EXPECT_TRUE(validations().isEmpty());
        // No file was started after the one the session died in.
        const qsizetype started = statuses.filter(QRegularExpression("^Uploading /")).size();
        const qsizetype finished = statuses.filter(QRegularExpression("^Upload complete /")).size();
        // At most one file was started and not finished: the one the session died in.
        EXPECT_LE(started, finished + 1) << statuses.join(" | ").toStdString();
        EXPECT_LT(finished, 20);
    }
}
