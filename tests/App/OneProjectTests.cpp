/*
 * Exercises the project object end to end on a temporary folder: a new project in a private
 * temporary bundle, its first save to a chosen place, the Settings property list written and read
 * back, and a reopen that picks the template its identifier names. The fixture lays out a
 * resources tree with one application image and two templates, and points the shared resource
 * locator at it for each test. Pictures wait in a pending set and reach the bundle's Images folder
 * only when a save's batch commits, so tests call saveImages, commit an AtomicFile::Batch, then
 * call imagesSaved, in that order. Other tests cover refused file names, links swapped into the
 * bundle, file modes under several umasks, file systems that refuse locks, and the records a
 * stopped save leaves, which an open settles or moves aside.
 */
#include "App/LocalDataFile.h"
#include "App/OneProject.h"
#include "BackOffice/LocalDBManager.h"
#include "Platform/AtomicFile.h"
#include "Platform/Log.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"
#include "Store/LocalStore.h"
#include "support/ApplicationResources.h"
#include "support/RefusedLocks.h"
#include "support/SmallDisk.h"
#include "support/WriteFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes the parent folders first, then saves a 4 by 4 PNG filled with one color. A failed ASSERT
// here ends only this helper, not the calling test, so the caller goes on and fails later on the
// missing picture.
void writePicture(const QString& path, QColor color)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

QColor colorOf(const QImage& image)
{
    // A null image gives an invalid QColor, which never equals a real color, so a missing or
    // unreadable picture fails the color checks instead of reading a pixel that is not there.
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An unopenable file gives an empty array, so a missing file compares unequal to any expected
    // contents such as "keep".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pictures' part of File > Save: written with the save's batch, settled
// once the batch is on disk.
std::optional<Error> savePictures(OneProject& project)
{
    PendingImages::Written written;
    // The batch is already open while saveImages runs, so the pictures' writes are held by it and
    // land only at commit.
    AtomicFile::Batch batch;
    std::optional<Error> error = project.saveImages(&written);
    // imagesSaved is told only after a successful commit. When saveImages reports an error the
    // commit is skipped and the pending pictures stay owed for the next save.
    if (!error && batch.commit())
        project.imagesSaved(written);
    // A failed commit is not reported here; only the error from saveImages reaches the caller.
    return error;
}

// Resources of our own: one application image, and two templates laid out as
// the application ships them.
class ProjectTest : public ::testing::Test {
protected:
    // Colors and types set here are what the tests check: the application-level Common.png is
    // green, every DuDoreriZaz picture is red, DuDoreriZaz has type 0, and DaVevu holds only a
    // Settings of type 1, with no pictures or data files.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        resources = dir.filePath("Resources");
        writePicture(resources + "/Images/Common.png", Qt::green);
        const QString main = templateFolder("DuDoreriZaz");
        writePlist({{"type", qint64(0)}, {"identifier", "com.orvalis.dudorerizaz"}}, main + "/Settings");
        writePicture(main + "/Images/Logo.png", Qt::red);
        writePicture(main + "/Images/Tpl.png", Qt::red);
        writePicture(main + "/Images/Common.png", Qt::red);
        writePicture(main + "/Images/Catalogs/c1.png", Qt::red);
        writePicture(main + "/Images/Store/s1.png", Qt::red);
        // One menu, m1 named Lunch, which the first-save test expects to find again in the saved
        // Store.xml.
        writePlist({{"Menus", QVariantMap{{"m1", QVariantMap{{"Name", "Lunch"}}}}}}, main + "/Store.xml");
        writePlist(templateDatabase(), main + "/Database.xml");
        writePlist({{"type", qint64(1)}, {"identifier", "com.orvalis.davevu"}}, templateFolder("DaVevu") + "/Settings");
        // Every OneProject in a test resolves application images and templates through this path,
        // so it is set before any project is made.
        ResourceLocator::shared().setResourcesPath(resources);
        copyApplicationStrings(resources);
    }
    // Cleared so that no later test resolves resources into this test's folder, which is deleted
    // with dir.
    void TearDown() override { ResourceLocator::shared().setResourcesPath({}); }

    static QVariantMap templateDatabase()
    {
        // The same record appears twice, in Categories and under its UUID in Records; the
        // first-save test expects this whole map back unchanged from the saved Database.xml.
        const QVariantMap record{{"DataManagerItemUUID", "Record-1"}, {"DataManagerItemTitle", "Soup"}};
        return {{"Version", qint64(200)},
                {"Tables", QVariantList{QVariantMap{{"Name", "Recipes"}, {"Type", "Recipe"}, {"UUID", "Table-1"},
                                                    {"Categories", QVariantList{record}},
                                                    {"Records", QVariantMap{{"Record-1", record}}}}}}};
    }

    QString templateFolder(const QString& name) const
    {
        // For "DaVevu" this gives resources +
        // "/Templates/DaVevu.bundle/Contents/Resources/Project", the exact string templatePath()
        // is compared with after an open.
        return resources + "/Templates/" + name + ".bundle/Contents/Resources/Project";
    }

    // QTemporaryDir removes itself when the fixture is destroyed, taking every bundle and outside
    // file a test made.
    QTemporaryDir dir;
    QString resources;
};

TEST_F(ProjectTest, NewProjectFirstSaveAndReopenKeepsEverything)
{
    const QString tmpl = templateFolder("DuDoreriZaz");
    LocalDataFile& database = LocalDataFile::localDatabase();
    LocalDataFile& store = LocalDataFile::localStore();

    // The main window's new-project steps.
    OneProject project;
    // The create and save calls return an optional error, so ASSERT_FALSE means the call
    // succeeded.
    ASSERT_FALSE(project.createTmpBundle());
    EXPECT_TRUE(project.tmpProject());
    // Until the first save, the save path is the temporary path, whose last part is "New project".
    EXPECT_EQ(project.savePath(), project.tmpPath());
    EXPECT_TRUE(project.tmpPath().endsWith("/New project"));
    const QString tmpBundle = project.bundlePath();
    EXPECT_TRUE(QFileInfo(tmpBundle + "/Contents/Resources/Images").isDir());
    // The data files follow the main window's order: the database is loaded from the template,
    // pointed at the temporary project and saved there, while the store is pointed first and
    // loaded afterwards.
    database.reset();
    database.loadWithPath(tmpl);
    database.setPath(project.projectPath());
    ASSERT_FALSE(database.quickSave());
    store.reset();
    store.setPath(project.projectPath());
    store.loadWithPath(tmpl);
    // loadTemplate reads the template's Settings, so identifier() reports the template's
    // identifier before any Settings of the project exists.
    EXPECT_TRUE(project.loadTemplate(tmpl));
    project.copyCatalogImages(tmpl);
    project.copyStoreImages(tmpl);
    EXPECT_EQ(project.identifier(), "com.orvalis.dudorerizaz");

    writePicture(dir.filePath("drop/Logo.png"), Qt::blue);
    EXPECT_TRUE(project.copyAndAddImageWithSrc(dir.filePath("drop/Logo.png")));
    // Device type 20 gives the Screenshots/20 folder inside the temporary bundle; the check after
    // the save looks for shot.png there.
    EXPECT_TRUE(project.copyImageWithSrc(dir.filePath("drop/Logo.png"), project.screenshotsPathForDeviceType(20), "shot.png"));
    project.setAppName("Trip");
    project.setServerAppID(7);
    // The id is kept per account name; after reopening, appIDForAccount returns it for "alice" and
    // 0 for an unknown account.
    project.setAppID(42, "alice");
    project.setType(5);
    project.setModified(true);

    // The first save, then the data files and the settings at the new place.
    ASSERT_FALSE(store.quickSave());
    const QString place = dir.filePath("Trip");
    // The bundle lands at place + ".bundle"; afterwards the project is no longer temporary,
    // tmpPath is empty and the temporary bundle is gone.
    ASSERT_FALSE(project.saveNewBundle(place));
    EXPECT_FALSE(project.tmpProject());
    EXPECT_EQ(project.savePath(), place);
    EXPECT_TRUE(project.tmpPath().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(tmpBundle));
    // projectPath changed with the move, so both data files are pointed at the new place and
    // written there again.
    store.setPath(project.projectPath());
    database.setPath(project.projectPath());
    ASSERT_FALSE(store.quickSave());
    ASSERT_FALSE(database.quickSave());

    const QVariantMap settings{{"Theme", QVariantMap{{"NavigationBarType", qint64(2)}}}};
    const QVariantList modules{QVariantMap{{"identifier", "ModuleNewsRSS"}, {"UUID", "UUID-ModuleNewsRSS_1"},
                                           {"Active", true}, {"Ratio", 0.5}}};
    const QVariantList globals{QVariantMap{{"identifier", "GlobalWordpress"}}};
    // Writing Settings clears the modified mark set before the save.
    ASSERT_FALSE(project.saveSettings(settings, globals, modules));
    EXPECT_FALSE(project.modified());

    const QString resourcesFolder = place + ".bundle/Contents/Resources";
    for (const char* file : {"Settings", "Store.xml", "Database.xml", "Images/Logo.png", "Images/Catalogs/c1.png",
                             "Images/Store/s1.png", "Screenshots/20/shot.png"})
        EXPECT_TRUE(QFileInfo(resourcesFolder + "/" + file).isFile()) << file;
    // value_or(QVariant()) turns an unreadable file into an empty map, so the comparison fails
    // with a message rather than dereferencing an empty optional.
    const QVariantMap shop = PropertyList::read(resourcesFolder + "/Store.xml").value_or(QVariant()).toMap();
    EXPECT_EQ(shop.value("Menus"), (QVariantMap{{"m1", QVariantMap{{"Name", "Lunch"}}}}));
    EXPECT_EQ(PropertyList::read(resourcesFolder + "/Database.xml").value_or(QVariant()), QVariant(templateDatabase()));
    // Info.plist holds exactly these four keys; the comparison of whole maps fails on any extra
    // key.
    const QVariantMap info = PropertyList::read(place + ".bundle/Contents/Info.plist").value_or(QVariant()).toMap();
    EXPECT_EQ(info, (QVariantMap{{"CFBundleInfoDictionaryVersion", "6.0"}, {"CFBundleVersion", "1.0"},
                                 {"CFBundleName", "Orvalis"}, {"CFBundleIconFile", "Orvalis.icns"}}));

    OneProject reopened;
    // The returned envelope is the whole Settings map: the format fields, type, identifier, names
    // and ids, and the three lists given to saveSettings stored under modules, globalModules and
    // settings.
    const std::optional<QVariantMap> envelope = reopened.loadSettingsWithFilename(place);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(*envelope, (QVariantMap{{"generatedby", "2.0.0"}, {"minimumplayer", "2.0.0"}, {"version", "2.0"},
                                      {"type", qint64(5)}, {"identifier", "com.orvalis.dudorerizaz"},
                                      {"AppName", "Trip"}, {"ServerAppID", qint64(7)},
                                      {"ServerAppIDs", QVariantMap{{"alice", qint64(42)}}}, {"modules", modules},
                                      {"globalModules", globals}, {"settings", settings}}));
    // The envelope keeps type 5 as saved, yet type() reports 0, the type of the DuDoreriZaz
    // template chosen by the identifier.
    EXPECT_EQ(reopened.type(), 0) << "the template's type wins";
    EXPECT_EQ(reopened.appName(), "Trip");
    EXPECT_EQ(reopened.serverAppID(), 7);
    EXPECT_EQ(reopened.appIDForAccount("alice"), 42);
    EXPECT_EQ(reopened.appIDForAccount("bob"), 0);
    EXPECT_EQ(reopened.templatePath(), tmpl);
    EXPECT_FALSE(reopened.modified());
    // imageWithName looks in the project's own Images before the template, so the blue Logo.png
    // dropped earlier hides the template's red one.
    EXPECT_EQ(colorOf(reopened.imageWithName("Logo.png")), QColor(Qt::blue)) << "the project's own image";
    EXPECT_EQ(colorOf(reopened.imageWithName("Tpl.png")), QColor(Qt::red)) << "the template's image";

    // Pictures are kept decoded across opens, but a file changed since is read anew.
    const auto rewrite = [](const QString& path, QColor color) {
        const QDateTime before = QFileInfo(path).lastModified();
        writePicture(path, color);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(before.addSecs(60), QFileDevice::FileModificationTime);
    };
    rewrite(resourcesFolder + "/Images/Logo.png", Qt::green);
    rewrite(tmpl + "/Images/Tpl.png", Qt::yellow);
    // A new OneProject reopens the same place; green and yellow prove both the project's picture
    // and the template's were read from disk again instead of from earlier decoding.
    OneProject again;
    ASSERT_TRUE(again.loadSettingsWithFilename(place));
    EXPECT_EQ(colorOf(again.imageWithName("Logo.png")), QColor(Qt::green));
    EXPECT_EQ(colorOf(again.imageWithName("Tpl.png")), QColor(Qt::yellow));
}

TEST_F(ProjectTest, NewProjectsGetFreshPrivateFolders)
{
    QString firstBundle;
    {
        // Both projects live in this block only; they are destroyed at its closing brace, which
        // the last check relies on.
        OneProject first;
        ASSERT_FALSE(first.createTmpBundle());
        firstBundle = first.bundlePath();
        writePicture(first.imagesPath() + "/Left.png", Qt::blue);
        OneProject second;
        ASSERT_FALSE(second.createTmpBundle());
        EXPECT_NE(second.bundlePath(), firstBundle);
        // Each temporary bundle is a new folder, so a picture written into the first never shows
        // up in the second.
        EXPECT_FALSE(QFileInfo::exists(second.imagesPath() + "/Left.png"));
        // The bundle does not sit at a fixed "New project" name directly under the system's
        // temporary folder.
        EXPECT_FALSE(second.bundlePath().startsWith(QDir::tempPath() + "/New project"));
        const QFileInfo folder(QFileInfo(second.bundlePath()).absolutePath());
        // The folder holding the temporary bundle denies group read and others' read and write.
        EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(firstBundle)) << "a dropped new project leaves nothing behind";
}

TEST_F(ProjectTest, FailedFirstSaveKeepsTheTemporaryBundle)
{
    OneProject project;
    ASSERT_FALSE(project.createTmpBundle());
    const QString tmpBundle = project.bundlePath();
    // A catalog tree deep enough that its copy under the chosen place
    // exceeds the longest path the system takes, while the source does not.
    const QString segment(200, QChar('d'));
    QString deep = project.catalogsImagesPath();
    while (deep.size() < 3850)
        deep += "/" + segment;
    writePicture(deep + "/c.png", Qt::red);
    QString place = dir.filePath("far");
    // With the chosen place padded to at least 500 characters in 100-character parts, the catalog
    // copy's path becomes over 500 characters longer than the source's and passes the limit.
    while (place.size() < 500)
        place += "/" + QString(100, QChar('p'));
    ASSERT_TRUE(QDir().mkpath(place));
    // Only the parent folders are made; Trip itself is the name saveNewBundle gives the bundle.
    place += "/Trip";

    LogCapture log;
    const std::optional<Error> error = project.saveNewBundle(place);
    // The failed copy is reported with the Catalogs folder named, and the project stays temporary
    // with the same bundle and its picture in place, so the user loses nothing.
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->description.contains("Catalogs"));
    EXPECT_TRUE(project.tmpProject());
    EXPECT_EQ(project.bundlePath(), tmpBundle);
    EXPECT_TRUE(QFileInfo::exists(deep + "/c.png"));
    EXPECT_TRUE(log.contains("Probleme lors de la copie d'une image dans copyFile:"));
}

TEST_F(ProjectTest, FailedSettingsWriteIsReportedAndKeepsTheMark)
{
    OneProject project;
    ASSERT_FALSE(project.createProjetBundle(dir.filePath("Blocked")));
    // A folder where the Settings file should go makes the write of Settings fail.
    ASSERT_TRUE(QDir().mkpath(project.projectPath() + "/Settings"));
    project.setModified(true);
    LogCapture log;
    const std::optional<Error> error = project.saveSettings(QVariantMap(), QVariantList(), QVariantList());
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->description.isEmpty());
    // The modified mark stays set after the failure, so the project still counts as owing a save.
    EXPECT_TRUE(project.modified());
}

TEST_F(ProjectTest, OpeningPicksTheTemplateOfTheIdentifier)
{
    struct Row {
        const char* identifierLine;
        const char* templateName;
        const char* identifier;
        int type;
    };
    // The identifier line is pasted into the hand-written Settings; identifiers without a shipped
    // template, and a Settings without one, fall back to DuDoreriZaz with type 0, while
    // identifier() still reports the identifier the file named, or the template's own when there
    // is none.
    const Row rows[] = {
        {"<key>identifier</key><string>com.orvalis.davevu</string>", "DaVevu", "com.orvalis.davevu", 1},
        // Known to the main window but not shipped here: the default template.
        {"<key>identifier</key><string>com.orvalis.wordpress</string>", "DuDoreriZaz", "com.orvalis.wordpress", 0},
        {"<key>identifier</key><string>com.orvalis.dozuriradariz</string>", "DuDoreriZaz", "com.orvalis.dozuriradariz", 0},
        {"", "DuDoreriZaz", "com.orvalis.dudorerizaz", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.templateName);
        // &row - rows is the row's index, 0 to 3, so each row writes its own Opened-N bundle.
        const QString place = dir.filePath(QString("Opened-%1").arg(&row - rows));
        // Written by hand as Apple's tools write it, without the server ids.
        writeFile(place + ".bundle/Contents/Resources/Settings", QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>AppName</key>
	<string>Caf&#233; &amp; co</string>
	<key>generatedby</key>
	<string>2.0.0</string>
	)") + row.identifierLine + R"(
	<key>modules</key>
	<array>
		<dict>
			<key>Active</key>
			<true/>
			<key>NumberOfHeaderItems</key>
			<integer>3</integer>
			<key>Ratio</key>
			<real>1.5</real>
		</dict>
	</array>
	<key>version</key>
	<string>2.0</string>
</dict>
</plist>
)");
        OneProject project;
        const std::optional<QVariantMap> envelope = project.loadSettingsWithFilename(place);
        ASSERT_TRUE(envelope);
        EXPECT_EQ(project.templatePath(), templateFolder(row.templateName));
        EXPECT_EQ(project.identifier(), row.identifier);
        EXPECT_EQ(project.type(), row.type);
        EXPECT_EQ(project.appName(), QString::fromUtf8("Caf\u00e9 & co"));
        // A Settings without ServerAppID or ServerAppIDs gives 0 and an empty map.
        EXPECT_EQ(project.serverAppID(), 0);
        EXPECT_TRUE(project.serverAppIDs().isEmpty());
        // The plist integer comes back as qint64 and the real as double; the comparison of lists
        // checks both types.
        const QVariantMap module{{"Active", true}, {"NumberOfHeaderItems", qint64(3)}, {"Ratio", 1.5}};
        EXPECT_EQ(envelope->value("modules"), QVariantList{module});
    }
}

TEST_F(ProjectTest, UnreadableSettingsOpenNothing)
{
    OneProject missing;
    QString error;
    // A missing Settings fails the open with an error text, yet savePath is already set to the
    // requested place, and no bundle folder is created.
    EXPECT_FALSE(missing.loadSettingsWithFilename(dir.filePath("Nowhere"), &error));
    EXPECT_EQ(missing.savePath(), dir.filePath("Nowhere"));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Nowhere.bundle")));

    // Text that is no XML, and a plist whose root is an array instead of a dictionary, are both
    // refused, and serverAppID keeps its 0.
    for (const QByteArray& broken : {QByteArray("not a plist"), QByteArray("<plist><array/></plist>")}) {
        writeFile(dir.filePath("Broken.bundle/Contents/Resources/Settings"), broken);
        OneProject project;
        EXPECT_FALSE(project.loadSettingsWithFilename(dir.filePath("Broken")));
        EXPECT_EQ(project.serverAppID(), 0);
    }
    OneProject noTemplate;
    // A template folder without Settings is refused and leaves templatePath empty.
    EXPECT_FALSE(noTemplate.loadTemplate(dir.filePath("NoSuchTemplate")));
    EXPECT_TRUE(noTemplate.templatePath().isEmpty());
}

TEST_F(ProjectTest, SettingsAreReadBackByAnIndependentReader)
{
    const QString python = QStandardPaths::findExecutable("python3");
    // GTEST_SKIP marks the test skipped instead of failed on machines without python3.
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    OneProject project;
    ASSERT_FALSE(project.createProjetBundle(dir.filePath("Shared")));
    project.setIdentifier("com.orvalis.davevu");
    project.setAppName(QString::fromUtf8("Caf\u00e9 <&>"));
    project.setAppID(-3, "alice");
    ASSERT_FALSE(project.saveSettings(QVariantMap{{"Theme", QVariantMap{{"ToolBarStyle", qint64(1)}}}, {"Dark", false}},
                                      QVariantList(), QVariantList{QVariantMap{{"Ratio", 0.25}, {"Count", qint64(1) << 40}}}));
    QProcess reader;
    // Python's plistlib parses the Settings file and prints it as JSON with sorted keys; Qt reads
    // the JSON back, so the values are checked by a reader that shares no code with the writer.
    reader.start(python, {"-c", "import json, plistlib, sys\n"
                                "with open(sys.argv[1], 'rb') as f: d = plistlib.load(f)\n"
                                "print(json.dumps(d, sort_keys=True))",
                          project.projectPath() + "/Settings"});
    // Waits at most 30 seconds for the reader; a hang fails here instead of stalling the suite.
    ASSERT_TRUE(reader.waitForFinished(30000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QVariantMap read = QJsonDocument::fromJson(reader.readAllStandardOutput()).toVariant().toMap();
    // The characters <, & and > must be escaped in the written XML and the é encoded, or plistlib
    // fails and the exit code check above stops the test.
    EXPECT_EQ(read.value("AppName").toString(), QString::fromUtf8("Caf\u00e9 <&>"));
    EXPECT_EQ(read.value("identifier").toString(), "com.orvalis.davevu");
    EXPECT_EQ(read.value("ServerAppIDs").toMap().value("alice").toInt(), -3);
    // ServerAppID is written as 0 when it was never set.
    EXPECT_EQ(read.value("ServerAppID").toInt(), 0);
    EXPECT_EQ(read.value("generatedby").toString(), "2.0.0");
    EXPECT_EQ(read.value("settings").toMap().value("Dark"), QVariant(false));
    EXPECT_EQ(read.value("modules").toList().value(0).toMap().value("Ratio").toDouble(), 0.25);
    // 1 << 40 is 1099511627776, which only survives when the integer is written without cutting it
    // to 32 bits.
    EXPECT_EQ(read.value("modules").toList().value(0).toMap().value("Count").toLongLong(), qint64(1) << 40);
    EXPECT_EQ(read.value("globalModules").toList(), QVariantList());
}

TEST_F(ProjectTest, ImagesResolveAmongResourcesProjectAndTemplate)
{
    OneProject project;
    ASSERT_FALSE(project.createProjetBundle(dir.filePath("Images")));
    ASSERT_TRUE(project.loadTemplate(templateFolder("DuDoreriZaz")));
    writePicture(dir.filePath("in/first.png"), Qt::blue);
    writePicture(dir.filePath("in/second.png"), Qt::yellow);
    writeFile(dir.filePath("in/notes.txt"), "not a picture");

    // A resource hides every other image of its name; the template's own
    // pictures are not application resources.
    EXPECT_EQ(colorOf(project.imageWithName("Common.png")), QColor(Qt::green));
    // Logo.png exists only in the template among the lookup places, so red is returned until the
    // project has its own.
    EXPECT_EQ(colorOf(project.imageWithName("Logo.png")), QColor(Qt::red));
    ASSERT_TRUE(project.copyAndAddImageWithSrc(dir.filePath("in/first.png"), "Logo.png"));
    EXPECT_EQ(colorOf(project.imageWithName("Logo.png")), QColor(Qt::blue));
    // A second copy under the same name replaces the first, so images() still holds one entry.
    ASSERT_TRUE(project.copyAndAddImageWithSrc(dir.filePath("in/second.png"), "Logo.png"));
    EXPECT_EQ(colorOf(project.imageWithName("Logo.png")), QColor(Qt::yellow));
    EXPECT_EQ(project.images().size(), 1);
    // The saved bundle takes the pictures at the next save only.
    EXPECT_EQ(QDir(project.imagesPath()).entryList(QDir::Files), QStringList{});
    const quint64 revision = project.imagesRevision();
    EXPECT_FALSE(savePictures(project));
    EXPECT_EQ(QDir(project.imagesPath()).entryList(QDir::Files), QStringList{"Logo.png"});
    // A save writes the pending picture but leaves the revision alone, since the set of pictures
    // did not change.
    EXPECT_EQ(project.imagesRevision(), revision) << "a save is no change";

    // Dropping the project's own picture onto itself keeps it.
    ASSERT_TRUE(project.copyAndAddImageWithSrc(project.imagesPath() + "/Logo.png", "Logo.png"));
    EXPECT_FALSE(savePictures(project));
    EXPECT_EQ(colorOf(QImage(project.imagesPath() + "/Logo.png")), QColor(Qt::yellow));

    // Not a picture: copied, not registered.
    EXPECT_TRUE(project.copyAndAddImageWithSrc(dir.filePath("in/notes.txt")));
    EXPECT_FALSE(savePictures(project));
    EXPECT_TRUE(QFileInfo::exists(project.imagesPath() + "/notes.txt"));
    EXPECT_TRUE(project.imageWithName("notes.txt").isNull());

    // Reloading from the folder finds notes.txt but skips it, so the count stays 1.
    project.loadImages();
    EXPECT_EQ(project.images().size(), 1);
    // Deleting raises the revision and drops the project's picture at once, so the template's red
    // Logo.png shows again, while the file itself waits for the next save.
    project.deleteImage("Logo.png");
    EXPECT_GT(project.imagesRevision(), revision);
    EXPECT_EQ(colorOf(project.imageWithName("Logo.png")), QColor(Qt::red)) << "the template's again";
    EXPECT_TRUE(QFileInfo::exists(project.imagesPath() + "/Logo.png")) << "until the next save";
    EXPECT_FALSE(savePictures(project));
    EXPECT_FALSE(QFileInfo::exists(project.imagesPath() + "/Logo.png"));
    // Deleting a name that is no longer there has no visible effect, and an unknown name gives a
    // null image.
    project.deleteImage("Logo.png");
    EXPECT_TRUE(project.imageWithName("Missing.png").isNull());
}

// A picture whose file cannot be read when it is copied is refused with the
// reason, in a saved project (which keeps it until Save) as in a new one: the
// project keeps the picture it had under that name, and no save is left
// owing a picture it can never write.
TEST_F(ProjectTest, APictureWhoseFileCannotBeReadIsRefusedWithTheReason)
{
    writePicture(dir.filePath("in/first.png"), Qt::blue);
    QDir().mkpath(dir.filePath("in/folder.png"));
    const QString gone = dir.filePath("in/gone.png");
    const QString dangling = dir.filePath("in/dangling.png");
    // The link points at gone.png, which never exists, so it dangles.
    ASSERT_TRUE(QFile::link(gone, dangling));
    struct Source {
        QString path;
        QString why;
    };
    // Each source is paired with the reason its refusal must give: the system's text for a missing
    // file, for the plain path and for the dangling link alike, and a localized text for a folder.
    const QList<Source> sources = {
        {gone, "No such file or directory"},
        {dangling, "No such file or directory"},
        {dir.filePath("in/folder.png"), Localized("PICTURE_SOURCE_IS_FOLDER")},
    };
    // Run once in a saved bundle and once in a new temporary one; both must refuse the same way.
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "saved project" : "new project");
        OneProject project;
        ASSERT_FALSE(saved ? project.createProjetBundle(dir.filePath("Saved")) : project.createTmpBundle());
        ASSERT_TRUE(project.copyAndAddImageWithSrc(dir.filePath("in/first.png"), "Logo.png"));
        for (const Source& source : sources) {
            SCOPED_TRACE(source.path.toStdString());
            // why is preset so the test sees that the refusal overwrote it with the reason.
            QString why = "unchanged";
            EXPECT_FALSE(project.copyAndAddImageWithSrc(source.path, "Logo.png", &why));
            // The message is the localized sentence filled with the source path and the reason.
            EXPECT_EQ(why, Localized("PICTURE_SOURCE_UNREADABLE").arg(source.path, source.why));
            EXPECT_EQ(colorOf(project.imageWithName("Logo.png")), QColor(Qt::blue));
        }
        // The save after the refusals writes the blue picture under Logo.png, so no refused copy
        // was left pending.
        EXPECT_FALSE(savePictures(project));
        EXPECT_EQ(colorOf(QImage(project.imagesPath() + "/Logo.png")), QColor(Qt::blue));
    }
}

TEST_F(ProjectTest, ImageNamesStayInsideTheProject)
{
    OneProject project;
    ASSERT_FALSE(project.createProjetBundle(dir.filePath("Safe")));
    writePicture(dir.filePath("in/pic.png"), Qt::blue);
    writeFile(dir.filePath("Safe.bundle/Contents/Resources/keep.txt"), "keep");
    writeFile(dir.filePath("victim.png"), "keep");
    // A sorted list of every entry under the test folder before the attempts, compared with the
    // one taken after them.
    const QStringList before = [&] {
        QStringList all;
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            all << it.next();
        all.sort();
        return all;
    }();

    LogCapture log;
    // Names that climb out of the folder, name the folder itself, are empty, hold a separator or
    // are absolute must all be refused by both copy methods, and deleteImage must change nothing
    // for any of them.
    for (const QString& name : {"../victim.png", "../keep.txt", "..", ".", "", "a/b.png", "/tmp/x.png"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(project.copyAndAddImageWithSrc(dir.filePath("in/pic.png"), name));
        EXPECT_FALSE(project.copyImageWithSrc(dir.filePath("in/pic.png"), project.screenshotsPath(), name));
        project.deleteImage(name);
    }
    // Catalogs is a subfolder of Images, not a picture, and must survive a delete by that name.
    project.deleteImage("Catalogs");
    EXPECT_TRUE(log.contains("Probleme lors de la copie d'une image avec copyImageWithSrc:withDstName:"));
    EXPECT_EQ(readFile(dir.filePath("victim.png")), "keep");
    EXPECT_EQ(readFile(dir.filePath("Safe.bundle/Contents/Resources/keep.txt")), "keep");
    EXPECT_TRUE(QFileInfo(project.catalogsImagesPath()).isDir());
    QStringList after;
    QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        after << it.next();
    // Any entry that was not there before must lie inside the project.
    for (const QString& path : after)
        EXPECT_TRUE(before.contains(path) || path.startsWith(project.projectPath())) << path.toStdString();
}

TEST_F(ProjectTest, FoldersAreMadeOnDemand)
{
    OneProject none;
    // A project without a save path gives empty paths instead of paths relative to the working
    // folder.
    EXPECT_TRUE(none.bundlePath().isEmpty());
    EXPECT_TRUE(none.imagesPath().isEmpty());
    EXPECT_TRUE(none.screenshotsPathForDeviceType(20).isEmpty());

    OneProject project;
    project.setSavePath(dir.filePath("Lazy"));
    // The bundle path is the save path with ".bundle" appended, and the project path is its
    // Contents/Resources.
    EXPECT_EQ(project.bundlePath(), dir.filePath("Lazy.bundle"));
    EXPECT_EQ(project.projectPath(), dir.filePath("Lazy.bundle/Contents/Resources"));
    // Computing the paths creates nothing on disk.
    EXPECT_FALSE(QFileInfo::exists(project.projectPath()));
    EXPECT_EQ(project.screenshotsPathForDeviceType(20), dir.filePath("Lazy.bundle/Contents/Resources/Screenshots/20"));
    // Only inside the bundle's Resources: a bundle that is not there is not made.
    EXPECT_EQ(project.catalogsImagesPath(), dir.filePath("Lazy.bundle/Contents/Resources/Images/Catalogs"));
    EXPECT_FALSE(QFileInfo::exists(project.bundlePath()));
    ASSERT_TRUE(QDir().mkpath(project.projectPath()));
    // Once the Resources folder exists, asking for a screenshots path makes that folder.
    EXPECT_TRUE(QFileInfo(project.screenshotsPathForDeviceType(20)).isDir());
    for (const QString& folder : {project.catalogsImagesPath(), project.storeImagesPath()})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    // No template is loaded, so the template images path is not made.
    EXPECT_FALSE(QFileInfo::exists(project.templateImagesPath()));
    // A file where a folder should be counts as there.
    writeFile(dir.filePath("Lazy.bundle/Contents/Resources/Screenshots/4"), "x");
    // When a file stands at the screenshots path, the path is returned as it is and the file is
    // left in place.
    EXPECT_TRUE(QFileInfo(project.screenshotsPathForDeviceType(4)).isFile());
}

}

TEST_F(ProjectTest, BundleMembersThatAreLinksAreRefusedAtOpen)
{
    const QString outside = dir.filePath("outside");
    writeFile(outside + "/Settings", "keep");
    // Settings and Store.xml are replaced by links to a file outside, and Images by a link to the
    // outside folder.
    for (const char* member : {"Contents/Resources/Settings", "Contents/Resources/Store.xml", "Contents/Resources/Images"}) {
        const QString place = dir.filePath(QString("Linked-%1").arg(QFileInfo(member).fileName()));
        OneProject project;
        ASSERT_FALSE(project.createProjetBundle(place));
        ASSERT_FALSE(project.saveSettings(QVariantMap(), QVariantList(), QVariantList()));
        const QString path = place + ".bundle/" + member;
        // remove handles a member that is a file and removeRecursively one that is a folder, so
        // one of the two does the work.
        QFile::remove(path);
        QDir(path).removeRecursively();
        ASSERT_TRUE(QFile::link(QString(member).endsWith("Images") ? outside : outside + "/Settings", path));

        OneProject reopened;
        QString error;
        // The open fails, the error names the linked member, and the outside file keeps its
        // contents.
        EXPECT_FALSE(reopened.loadSettingsWithFilename(place, &error)) << member;
        EXPECT_TRUE(error.contains(QString(member))) << error.toStdString();
        EXPECT_EQ(readFile(outside + "/Settings"), "keep");
    }
}

TEST_F(ProjectTest, AnImagesFolderTurnedIntoALinkAfterOpeningIsLeftAlone)
{
    const QString outside = dir.filePath("elsewhere");
    writeFile(outside + "/Logo.png", "keep");
    writePicture(dir.filePath("in/new.png"), Qt::blue);
    // The folder itself, or one above it inside the bundle, is swapped for a link.
    for (const QString& swapped : {QString("Contents/Resources/Images"), QString("Contents")}) {
        SCOPED_TRACE(swapped.toStdString());
        const QString place = dir.filePath("Swapped-" + QFileInfo(swapped).fileName());
        OneProject project;
        ASSERT_FALSE(project.createProjetBundle(place));
        // The picture is loaded while Images is still a real folder, so the project holds it when
        // the folder is swapped.
        writePicture(project.imagesPath() + "/Logo.png", Qt::red);
        project.loadImages();
        ASSERT_FALSE(project.imageWithName("Logo.png").isNull());

        const QString member = project.bundlePath() + "/" + swapped;
        // When Contents is swapped, the target holds the same Resources/Images layout, so the link
        // would lead to a Logo.png there.
        const QString target = swapped == "Contents" ? dir.filePath("elsewhere-contents") : outside;
        if (swapped == "Contents")
            writeFile(target + "/Resources/Images/Logo.png", "keep");
        ASSERT_TRUE(QDir(member).removeRecursively());
        ASSERT_TRUE(QFile::link(target, member));

        LogCapture log;
        // After the swap, both the delete and the copy must stop at the link and log that the
        // folder is no longer inside the project.
        project.deleteImage("Logo.png");
        EXPECT_FALSE(project.copyAndAddImageWithSrc(dir.filePath("in/new.png"), "New.png"));
        const QString victim = swapped == "Contents" ? target + "/Resources/Images" : outside;
        EXPECT_EQ(readFile(victim + "/Logo.png"), "keep") << "a file outside the project was deleted";
        EXPECT_FALSE(QFileInfo::exists(victim + "/New.png")) << "a file was written outside the project";
        EXPECT_TRUE(log.contains("no longer inside the project"));
    }
}

// A group of this user's other than the one its files get by default, for a
// folder a group shares; root may give any. The user's own where it has none.
gid_t sharedGroup()
{
    // getgroups with a size of 0 only counts the groups; an error's -1 is clamped to an empty
    // list.
    QList<gid_t> groups(std::max(::getgroups(0, nullptr), 0));
    // The second call fills the list and returns how many it wrote, which may be fewer, so the
    // list is cut to that count.
    groups.resize(std::max(::getgroups(int(groups.size()), groups.data()), 0));
    for (const gid_t group : std::as_const(groups))
        if (group != ::getegid())
            return group;
    // Without a second group, root still gets a different group id, while any other user gets its
    // own.
    return ::geteuid() == 0 ? ::getegid() + 1 : ::getegid();
}

// A project is its owner's and its group's, never others': the settings can
// hold a site password. In a folder a group shares (setgid, umask 002) its
// folders and files are the group's to read and write, under the usual umask
// 022 the group reads them, with a user's umask of 077 they are the user's
// alone. A file a save replaces keeps its mode but for others' rights.
TEST_F(ProjectTest, AProjectIsItsOwnersAndGroupsWhateverTheUmask)
{
    struct Row {
        const char* folder;
        mode_t umask;
        bool shared;
        mode_t folders;
        mode_t files;
        // A Settings left open to others, once saved again.
        mode_t replaced;
    };
    // Worked modes for the replaced Settings: it is set to 0644 | (files & 0660), giving 0664 for
    // Shared, 0644 for Usual and 0644 for Private; the save then drops others' read, giving 0660,
    // 0640 and 0640.
    const Row rows[] = {{"Shared", 002, true, 02770, 0660, 0660},
                        {"Usual", 022, false, 0750, 0640, 0640},
                        {"Private", 077, false, 0700, 0600, 0640}};
    const gid_t group = sharedGroup();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.folder);
        const QString folder = dir.filePath(row.folder);
        const QByteArray encoded = QFile::encodeName(folder);
        ASSERT_TRUE(QDir().mkdir(folder));
        if (row.shared) {
            // uid_t(-1) leaves the owner unchanged and only sets the folder's group.
            ASSERT_EQ(::chown(encoded.constData(), uid_t(-1), group), 0) << std::strerror(errno);
            // The setgid bit in 02775 makes new entries take the folder's group, which the group
            // checks below rely on.
            ASSERT_EQ(::chmod(encoded.constData(), 02775), 0) << std::strerror(errno);
        }
        const mode_t before = ::umask(row.umask);
        // The scope guard puts the old umask back at the end of each row, even when an ASSERT
        // returns early.
        const auto restore = qScopeGuard([before] { ::umask(before); });
        // The user's own pictures, private or open to all: their copies are new files all the same.
        const QString photo = dir.filePath(QString(row.folder) + ".png");
        writePicture(photo, Qt::blue);
        // The source picture is readable by its owner alone; its copies must still get the row's
        // file mode.
        ASSERT_TRUE(QFile::setPermissions(photo, QFile::ReadOwner | QFile::WriteOwner));

        // A new project saved there the first time, with its shop and a
        // screenshot, and one made there, each with a picture taken.
        OneProject saved;
        ASSERT_FALSE(saved.createTmpBundle());
        ASSERT_TRUE(saved.copyAndAddImageWithSrc(photo, "Photo.png"));
        ASSERT_TRUE(AtomicFile::write(saved.projectPath() + "/Store.xml", "<shop/>"));
        const QString screenshot = saved.screenshotsPathForDeviceType(1) + "/Home.png";
        writePicture(screenshot, Qt::red);
        // The screenshot is left open to all before the first save; after saveNewBundle it must
        // carry the row's file mode.
        ASSERT_EQ(::chmod(QFile::encodeName(screenshot).constData(), 0666), 0);
        ASSERT_FALSE(saved.saveNewBundle(folder + "/Saved"));
        ASSERT_FALSE(saved.saveSettings(QVariantMap{{"SitePassword", "secret"}}, QVariantList(), QVariantList()));
        OneProject made;
        ASSERT_FALSE(made.createProjetBundle(folder + "/Made"));
        ASSERT_TRUE(made.copyAndAddImageWithSrc(photo, "Photo.png"));
        ASSERT_FALSE(savePictures(made));
        ASSERT_FALSE(made.saveSettings(QVariantMap(), QVariantList(), QVariantList()));

        ASSERT_TRUE(QFileInfo(saved.projectPath() + "/Store.xml").isFile());
        ASSERT_TRUE(QFileInfo(saved.screenshotsPathForDeviceType(1) + "/Home.png").isFile());
        for (const OneProject* project : {&saved, &made}) {
            ASSERT_TRUE(QFileInfo(project->imagesPath() + "/Photo.png").isFile());
            ASSERT_TRUE(QFileInfo(project->projectPath() + "/Settings").isFile());
            // The walk includes hidden and system entries, and the bundle folder itself is added
            // first, so every entry a save made is checked.
            QDirIterator it(project->bundlePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            QStringList entries{project->bundlePath()};
            while (it.hasNext())
                entries << it.next();
            for (const QString& entry : std::as_const(entries)) {
                struct stat info {};
                // lstat checks a link itself rather than its target.
                ASSERT_EQ(::lstat(QFile::encodeName(entry).constData(), &info), 0) << entry.toStdString();
                const mode_t wanted = S_ISDIR(info.st_mode) ? row.folders : row.files;
                // Modes are compared as octal strings so that a failure prints readable values
                // such as 640.
                EXPECT_EQ(QString::number(info.st_mode & 07777, 8).toStdString(), QString::number(wanted, 8).toStdString())
                    << entry.toStdString();
                if (row.shared)
                    EXPECT_EQ(info.st_gid, group) << entry.toStdString();
            }
        }
        const QByteArray settings = QFile::encodeName(made.projectPath() + "/Settings");
        ASSERT_EQ(::chmod(settings.constData(), 0644 | (row.files & 0660)), 0);
        ASSERT_FALSE(made.saveSettings(QVariantMap{{"Saved", "again"}}, QVariantList(), QVariantList()));
        struct stat replaced {};
        ASSERT_EQ(::stat(settings.constData(), &replaced), 0);
        EXPECT_EQ(QString::number(replaced.st_mode & 07777, 8).toStdString(), QString::number(row.replaced, 8).toStdString());
        if (row.shared)
            EXPECT_EQ(replaced.st_gid, group);
    }
}

// Where the file system refuses locks (an NFS mount without its lock
// manager, a FUSE disk), the lists of a save's temporaries go unlocked: the
// save lands and leaves nothing behind, and the log says once what is lost.
TEST_F(ProjectTest, ASaveLandsWhereTheFileSystemRefusesLocks)
{
    // The program says it once in its life.
    static bool firstRefusal = true;
    OneProject project;
    ASSERT_FALSE(project.createProjetBundle(dir.filePath("Mounted/Trip")));
    const QString photo = dir.filePath("Photo.png");
    // While refused is alive, locks under the test folder are refused.
    const RefusedLocks refused(dir.path());
    LogCapture log;
    for (const QColor color : {QColor(Qt::blue), QColor(Qt::yellow)}) {
        writePicture(photo, color);
        ASSERT_TRUE(project.copyAndAddImageWithSrc(photo, "Photo.png"));
        // Both files in one save: its commit is recorded beside them first.
        PendingImages::Written written;
        // The batch is opened before both saves, so Settings and the picture land in one commit.
        AtomicFile::Batch batch;
        const std::optional<Error> settings =
            project.saveSettings(QVariantMap{{"Color", color.name()}}, QVariantList(), QVariantList());
        ASSERT_FALSE(settings) << settings->description.toStdString();
        ASSERT_FALSE(project.saveImages(&written));
        QString error;
        // The commit must land although the lists of temporaries cannot be locked.
        ASSERT_TRUE(batch.commit(&error)) << error.toStdString();
        project.imagesSaved(written);
        EXPECT_EQ(colorOf(QImage(project.imagesPath() + "/Photo.png")), color);
        const QVariantMap saved = PropertyList::read(project.projectPath() + "/Settings").value_or(QVariant()).toMap();
        EXPECT_EQ(saved.value("settings").toMap().value("Color"), color.name());
    }
    EXPECT_GT(RefusedLocks::refused(), 0) << "the stand-in for flock was not called";
    // A save's temporaries and records all have names starting with a dot, so any such file left
    // in the bundle means the save left something behind.
    QDirIterator it(project.bundlePath(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        EXPECT_FALSE(it.fileName().startsWith('.')) << "left behind: " << it.filePath().toStdString();
    }
    const QStringList told = log.lines().filter("refuses locks");
    // firstRefusal is static, so when the test runs again in the same process the log line is
    // expected no more.
    EXPECT_EQ(told.size(), firstRefusal ? 1 : 0) << log.lines().join("\n").toStdString();
    firstRefusal = false;
}

TEST_F(ProjectTest, NoSaveGoesThroughAFolderOfTheBundleSwappedForALink)
{
    // A sync tool swaps a folder of the open project for a link to its copy elsewhere.
    for (const QString& swapped : {QString("Contents"), QString("Contents/Resources")}) {
        SCOPED_TRACE(swapped.toStdString());
        const QString place = dir.filePath("Synced-" + QFileInfo(swapped).fileName());
        OneProject project;
        ASSERT_FALSE(project.createProjetBundle(place));
        ASSERT_FALSE(project.saveSettings(QVariantMap(), QVariantList(), QVariantList()));

        const QString copy = dir.filePath("copy-" + QFileInfo(swapped).fileName());
        // When Contents is swapped, the copy needs a Resources folder for its files; when
        // Resources is swapped, the copy stands for that folder itself.
        const QString copiedResources = swapped == "Contents" ? copy + "/Resources" : copy;
        for (const char* file : {"Settings", "Store.xml", "Database.xml"})
            writeFile(copiedResources + "/" + file, "keep");
        const QString member = project.bundlePath() + "/" + swapped;
        ASSERT_TRUE(QDir(member).removeRecursively());
        ASSERT_TRUE(QFile::link(copy, member));

        // With a folder of the bundle replaced by a link, saving Settings fails with an error that
        // mentions the link.
        const std::optional<Error> settings = project.saveSettings(QVariantMap(), QVariantList(), QVariantList());
        ASSERT_TRUE(settings);
        EXPECT_TRUE(settings->description.contains("link")) << settings->description.toStdString();
        EXPECT_TRUE(LocalStore::sharedManager().saveStoreWithPath(project.projectPath()));
        EXPECT_TRUE(LocalDBManager::sharedManager().saveDatabaseWithPath(project.projectPath()));
        // None of the three files in the copy outside the bundle may be replaced by the saves
        // above.
        for (const char* file : {"Settings", "Store.xml", "Database.xml"})
            EXPECT_EQ(readFile(copiedResources + "/" + file), "keep") << file << " outside the project was replaced";
    }
    // Once no project holds them, the folders are anyone's to write.
    EXPECT_TRUE(AtomicFile::write(dir.filePath("Synced-Contents.bundle/Contents/Resources/Settings"), "free"));
}

namespace {
namespace stoppedsave {

QString hashOf(const QByteArray& bytes)
{
    // SHA-256 of the bytes in lower-case hex, the form of the hash field of a save's record.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A record of one file's save whose new contents wait, the old file kept.
QByteArray storeRecord(const QByteArray& fresh)
{
    // The record names Store.xml as target, a hidden temporary holding the new contents and a kept
    // copy of the old file, with the size and hash of the new contents and a modification time of
    // "0".
    return QString(R"({"undoing":false,"files":[{"target":"Store.xml","temporary":".Store.xml.u1n2c3","kept":".Store.xml.u1n2c3.previous","keptByMove":false,"size":"%1","modified":"0","hash":"%2"}],"remove":[]})")
        .arg(fresh.size())
        .arg(hashOf(fresh))
        .toUtf8();
}

// What a save of Settings, Store.xml, Database.xml and `pictures` pictures
// leaves when stopped after its first rename: Settings new, the others old
// with their new contents waiting, each old file kept, and its record.
void leaveStoppedSave(const QString& resources, int pictures)
{
    // With pictures at 2, the names add "Images/Picture 1.png" and "Images/Picture 2.png".
    QStringList names{"Settings", "Store.xml", "Database.xml"};
    for (int i = 1; i <= pictures; ++i)
        names << QStringLiteral("Images/Picture %1.png").arg(i);
    QJsonArray files;
    for (const QString& name : names) {
        const QString target = resources + '/' + name;
        // Each temporary is hidden beside its target: "Images/Picture 1.png" gives
        // "Images/.Picture 1.png.s1t2p3".
        const QString temporary = QFileInfo(target).absolutePath() + "/." + QFileInfo(target).fileName() + ".s1t2p3";
        const QByteArray fresh = "new " + name.toUtf8();
        writeFile(temporary + ".previous", "old " + name.toUtf8());
        // Settings already has its new contents at the target, standing for the first rename done;
        // the other files keep the new contents in the temporary.
        writeFile(name == "Settings" ? target : temporary, fresh);
        if (name != "Settings")
            writeFile(target, "old " + name.toUtf8());
        // Paths in the record are relative to the Resources folder.
        const QString relative = QDir(resources).relativeFilePath(temporary);
        files.append(QJsonObject{{"target", name}, {"temporary", relative}, {"kept", relative + ".previous"},
                                 {"keptByMove", false}, {"size", QString::number(fresh.size())}, {"modified", "0"},
                                 {"hash", hashOf(fresh)}});
    }
    // The record sits in the Resources folder beside the files it names.
    writeFile(resources + "/.commit.s7o8p9.journal",
              QJsonDocument(QJsonObject{{"undoing", false}, {"files", files}, {"remove", QJsonArray()}}).toJson());
}

// The hidden files a save leaves in the bundle: records, temporaries, kept copies.
QStringList leftInBundle(const QString& bundle)
{
    QStringList found;
    // Hidden and system files are included, or files starting with a dot would be skipped by the
    // walk.
    QDirIterator it(bundle, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Only names starting with a dot are kept; the project's own files are not listed.
        if (it.fileName().startsWith('.'))
            found << it.fileName();
    }
    return found;
}

}
}

// An open says what it did with a save a stopped program left: one it
// settled in a line; one it cannot settle or read, once, its copies moved to
// a folder beside the project, so that a later open says nothing; on a disk
// that cannot be written, such a project is not opened, and says why in a
// sentence naming a few files.
TEST_F(ProjectTest, AnOpenSaysWhatItDidWithASaveStoppedMidway)
{
    using namespace stoppedsave;
    // When a status comes back, the test already ran in a separate namespace and only its result
    // is checked here; otherwise the body runs.
    if (const std::optional<int> status = SmallDisk::runTestInOwnNamespace(120 * 1000)) {
        EXPECT_EQ(*status, 0) << "the run in a namespace of its own failed";
        return;
    }
    // A disk of its own, to make read-only at the end for any user, root too.
    SmallDisk disk(dir.filePath("disk"));
    ASSERT_TRUE(disk.isValid()) << "a small disk could not be made: " << disk.error().toStdString();
    const QString place = dir.filePath("disk/Stopped");
    {
        OneProject project;
        ASSERT_FALSE(project.createProjetBundle(place));
        ASSERT_FALSE(project.saveSettings(QVariantMap(), QVariantList(), QVariantList()));
    }
    const QString resourcesFolder = place + ".bundle/Contents/Resources";
    const QString kept = resourcesFolder + "/.Store.xml.u1n2c3.previous";
    const QString record = resourcesFolder + "/.commit.s7o8p9.journal";
    const QByteArray settings = readFile(resourcesFolder + "/Settings");
    // The Settings now sits under its temporary name with a record that has no kept copy, as if a
    // save stopped just before its rename; the open must finish that rename and report it as
    // settled.
    ASSERT_TRUE(QFile::rename(resourcesFolder + "/Settings", resourcesFolder + "/.Settings.q1w2e3"));
    writeFile(record,
              QString(R"({"undoing":false,"files":[{"target":"Settings","temporary":".Settings.q1w2e3","kept":"","keptByMove":false,"size":"%1","modified":"0"}],"remove":[]})")
                  .arg(settings.size()).toUtf8());
    // Keeps the messages of the opens below out of the test output.
    LogCapture quiet;
    {
        OneProject reopened;
        ASSERT_TRUE(reopened.loadSettingsWithFilename(place));
        ASSERT_EQ(reopened.interruptedSaves().settled.size(), 1);
        EXPECT_TRUE(reopened.interruptedSaves().settled[0].contains("Settings"));
        EXPECT_TRUE(reopened.interruptedSaves().unsettled.isEmpty());
    }

    // Two saves that cannot be settled: Store.xml was written again after the stopped save, or the
    // record was cut short in the middle.
    const struct {
        const char* what;
        QByteArray record;
        const char* says;
    } unsettled[] = {
        {"Store.xml written since", storeRecord("new store"), "Store.xml changed since"},
        {"a record cut short", R"({"undoing":false,"files":[{"target":"Sett)", "cannot be read"},
    };
    for (const auto& c : unsettled) {
        SCOPED_TRACE(c.what);
        writeFile(resourcesFolder + "/Store.xml", "written since by another program");
        writeFile(kept, "old store");
        writeFile(resourcesFolder + "/.Store.xml.u1n2c3", "new store");
        writeFile(record, c.record);
        {
            OneProject reopened;
            ASSERT_TRUE(reopened.loadSettingsWithFilename(place));
            ASSERT_EQ(reopened.interruptedSaves().unsettled.size(), 1);
            const QString said = reopened.interruptedSaves().unsettled[0];
            EXPECT_TRUE(said.contains(c.says)) << said.toStdString();
            // The copies are moved to a folder beside the bundle whose name starts with "Stopped -
            // older copies", and the message names that folder.
            const QStringList aside = QDir(dir.filePath("disk")).entryList({"Stopped - older copies *"}, QDir::Dirs);
            ASSERT_EQ(aside.size(), 1);
            EXPECT_TRUE(said.contains(aside[0])) << said.toStdString();
            const QString copies = dir.filePath("disk/" + aside[0]);
            // The kept old file lands at the top of that folder and the new contents of the
            // stopped save under "From the stopped save".
            EXPECT_EQ(readFile(copies + "/Store.xml"), "old store");
            EXPECT_EQ(readFile(copies + "/From the stopped save/Store.xml"), "new store");
            // After the move, no hidden record, temporary or kept copy is left in the bundle.
            EXPECT_EQ(leftInBundle(place + ".bundle"), QStringList());
            // The user saves every file whole.
            ASSERT_FALSE(reopened.saveSettings(QVariantMap(), QVariantList(), QVariantList()));
            AtomicFile::Batch batch;
            ASSERT_TRUE(AtomicFile::write(resourcesFolder + "/Store.xml", "store, saved whole"));
            ASSERT_TRUE(AtomicFile::write(resourcesFolder + "/Database.xml", "catalogs, saved whole"));
            ASSERT_TRUE(batch.commit());
            // Removing the copies after a full save leaves a project the next open has nothing to
            // say about.
            ASSERT_TRUE(QDir(copies).removeRecursively());
        }
        OneProject again;
        ASSERT_TRUE(again.loadSettingsWithFilename(place));
        EXPECT_TRUE(again.interruptedSaves().unsettled.isEmpty()) << "said again";
        EXPECT_TRUE(again.interruptedSaves().settled.isEmpty());
    }

    // 40 pictures give a record of 43 files, so the message must name only the first three and
    // count the rest.
    for (const int pictures : {-1, 40}) { // -1: a record that cannot be read
        SCOPED_TRACE(pictures);
        if (pictures < 0) {
            writeFile(kept, "old store");
            writeFile(record, R"({"undoing":false,"files":[{"target":"Sett)");
        } else {
            QFile::remove(record);
            leaveStoppedSave(resourcesFolder, pictures);
        }
        // On the read-only disk the stopped save can be neither settled nor moved aside, so the
        // open must fail.
        ASSERT_TRUE(disk.setReadOnly(true));
        OneProject readOnly;
        QString error;
        EXPECT_FALSE(readOnly.loadSettingsWithFilename(place, &error));
        // The disk is made writable again before the checks, so that a failed check does not leave
        // it read-only.
        ASSERT_TRUE(disk.setReadOnly(false));
        EXPECT_EQ(error.count("stopped midway"), 1) << error.toStdString();
        // The error names files but no full path.
        EXPECT_FALSE(error.contains(dir.path())) << error.toStdString();
        if (pictures < 0) {
            EXPECT_TRUE(error.contains("cannot be read")) << error.toStdString();
            // A record that cannot be read leaves the kept copy untouched.
            EXPECT_EQ(readFile(kept), "old store");
        } else {
            // Settings, Store.xml and Database.xml are named and the 40 pictures counted, so no
            // picture's name appears.
            EXPECT_TRUE(error.contains("Settings, Store.xml, Database.xml and 40 more")) << error.toStdString();
            EXPECT_EQ(error.count(".png"), 0) << error.toStdString();
            // The kept copy of the last picture is still on disk.
            EXPECT_EQ(readFile(resourcesFolder + "/Images/.Picture 40.png.s1t2p3.previous"), "old Images/Picture 40.png");
        }
    }
}

// A link in a bundle keeps it from opening; the user is told whether it
// leads outside the project or stands in for a file of its own.
TEST_F(ProjectTest, ALinkInTheBundleIsSaidToLeadInsideOrOutside)
{
    writeFile(dir.filePath("elsewhere.xml"), "theirs");
    const struct {
        const char* link;
        QString to;
        bool outside;
    } cases[] = {
        {"Contents/Resources/.commit.l1n2k3.journal", "Settings", false},
        {"Contents/Resources/Images/Gone.png", "../Missing.png", false},
        {"Contents/Resources/Store.xml", dir.filePath("elsewhere.xml"), true},
        {"Contents/Resources/Database.xml", "../../../Elsewhere.xml", true},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // ++made gives Linked1 to Linked4, one fresh bundle for each case.
        const QString place = dir.filePath(QStringLiteral("Linked%1").arg(++made));
        {
            OneProject project;
            ASSERT_FALSE(project.createProjetBundle(place));
            ASSERT_FALSE(project.saveSettings(QVariantMap(), QVariantList(), QVariantList()));
        }
        const QString link = place + ".bundle/" + c.link;
        // symlink fails when a file already stands at the path, so the member is removed first;
        // for the record, where no file exists, this does nothing.
        QFile::remove(link);
        ASSERT_EQ(::symlink(QFile::encodeName(c.to).constData(), QFile::encodeName(link).constData()), 0);
        OneProject reopened;
        QString error;
        EXPECT_FALSE(reopened.loadSettingsWithFilename(place, &error));
        EXPECT_TRUE(error.contains(c.link)) << error.toStdString();
        // "outside" appears in the error exactly when the link leads out of the bundle.
        EXPECT_EQ(error.contains("outside"), c.outside) << error.toStdString();
    }
}
