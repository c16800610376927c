#include "App/GlobalModuleWordpress.h"
#include "App/MainWindowTestSupport.h"
#include "App/OneProject.h"
#include "Canvas/DisplayController.h"
#include "Canvas/iOSView.h"
#include "Canvas/iOSViewView.h"
#include "Extensions/DataExtensions.h"
#include "Inspectors/AppAnalyticsController.h"
#include "Inspectors/AppInfosController.h"
#include "Inspectors/AppInfosIconController.h"
#include "Inspectors/AppStoreInfosController.h"
#include "Inspectors/AppWordpressController.h"
#include "Inspectors/OVInspectorViewContainer.h"
#include "Inspectors/OVInspectorWithHeaderView.h"
#include "Modules/ModuleSplashscreen.h"
#include "Modules/ModuleWordpress.h"
#include "Modules/ModuleWordpressCategory.h"
#include "Publish/PublishTransferController.h"

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

QStringList sectionTitles(AppInfosController& panel)
{
    QStringList names;
    for (const OVInspectorView* section : panel.containerView()->inspectorViews())
        names << section->name() + "@" + QString::number(section->index());
    return names;
}

ModuleSplashscreen* splashAt(const TemplateManager* manager, int index)
{
    return dynamic_cast<ModuleSplashscreen*>(manager->modulesWithIdentifier("ModuleSplashscreen").value(index).get());
}

void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void snapshot(QWidget* view, const QSize& size, const QString& name)
{
    const QByteArray folder = qgetenv("ORVALIS_SNAPSHOT_DIR");
    if (folder.isEmpty())
        return;
    view->resize(size);
    view->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

// The inspector as the theme page shows it, in its section.
void snapshotInSection(QWidget* body, const QString& name)
{
    if (qEnvironmentVariableIsEmpty("ORVALIS_SNAPSHOT_DIR"))
        return;
    OVInspectorWithHeaderView section;
    section.setName("App Icon & Splashscreens");
    section.setBody(body);
    snapshot(&section, section.size(), name);
}

TEST(AppSettingsPanel, SectionsFollowTheModulesTheProjectHasAndAreMadeAgainAtEveryOpening)
{
    const QVariantMap splash = module("ModuleSplashscreen", "UUID-SplashScreen", "Splash");
    const QVariantMap news = module("ModuleNewsRSS", "UUID-News", "News");
    const QVariantMap site{{"identifier", "GlobalModuleWordpress"}, {"UUID", "UUID-Site"}};
    struct Row {
        const char* what;
        QVariantList modules;
        QVariantList globalModules;
        QStringList sections;
    };
    const QList<Row> rows = {
        {"splash and site", {splash, news}, {site}, {"AppStore@0", "Analytics@1", "WordPress@2"}},
        {"site alone", {news}, {site}, {"WordPress@0"}},
        {"splash alone", {splash}, {}, {"AppStore@0", "Analytics@1"}},
        {"neither", {news}, {}, {}},
    };
    AppInfosController panel;
    EXPECT_EQ(AppInfosController::sharedController(), &panel);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TemplateManager manager;
        manager.setModulesSettings(row.modules);
        manager.setGlobalModulesSettings(row.globalModules);
        for (int opening : {1, 2}) {
            SCOPED_TRACE(opening);
            panel.fillWithTemplateManager(&manager);
            EXPECT_EQ(sectionTitles(panel), row.sections);
            EXPECT_EQ(panel.index(), row.sections.size());
        }
        EXPECT_EQ(panel.inspectorAppWordpress() != nullptr, !row.globalModules.isEmpty());
    }
}

TEST(AppSettingsPanel, FieldsShowTheFirstSplashModuleAndStoreWhatIsTypedExactly)
{
    auto owner = std::make_unique<TemplateManager>();
    TemplateManager& manager = *owner;
    QVariantMap first = module("ModuleSplashscreen", "UUID-SplashScreen", "Splash");
    first["AppStoreID"] = "123456";
    QVariantMap second = module("ModuleSplashscreen", "UUID-Second", "Second");
    second.insert({{"AppIdentifier", "com.other.app"}, {"AppStoreID", "999"}, {"GoogleAnalyticsTrackingID", "UA-2"}});
    manager.setModulesSettings({first, second});
    manager.setGlobalModulesSettings({QVariantMap{{"identifier", "GlobalModuleWordpress"}, {"URL", "https://site.test"},
                                                  {"login", "ann"}, {"password", "s3cret"}}});
    AppInfosController panel;
    panel.fillWithTemplateManager(&manager);
    AppStoreInfosController* store = panel.appStoreInfosController();
    AppAnalyticsController* analytics = panel.appAnalyticsController();
    ModuleSplashscreen* splash = splashAt(&manager, 0);
    ASSERT_EQ(store->module(), splash);
    ASSERT_EQ(analytics->module(), splash);

    // Absent values show as empty text.
    EXPECT_EQ(store->appIdentifierField()->text(), "");
    EXPECT_EQ(store->appStoreIDField()->text(), "123456");
    EXPECT_EQ(analytics->googleAnalyticsTrackingIDField()->text(), "");

    struct Typing {
        QLineEdit* field;
        QString text;
        std::function<QString()> stored;
        const char* key;
    };
    const QList<Typing> typings = {
        {store->appIdentifierField(), " com.acme.App ", [&] { return splash->appIdentifier(); }, "AppIdentifier"},
        {store->appStoreIDField(), "", [&] { return splash->appStoreID(); }, "AppStoreID"},
        {analytics->googleAnalyticsTrackingIDField(), "UA-42-1", [&] { return splash->googleAnalyticsTrackingID(); },
         "GoogleAnalyticsTrackingID"},
    };
    for (const Typing& typing : typings) {
        SCOPED_TRACE(typing.key);
        typeInto(typing.field, typing.text);
        EXPECT_EQ(typing.stored(), typing.text);
        // An emptied field keeps its key, with an empty text.
        EXPECT_EQ(splash->settings().value(typing.key), QVariant(typing.text));
    }
    const QVariantMap untouched = splashAt(&manager, 1)->settings();
    EXPECT_EQ(untouched.value("AppIdentifier"), QVariant("com.other.app"));
    EXPECT_EQ(untouched.value("AppStoreID"), QVariant("999"));
    EXPECT_EQ(untouched.value("GoogleAnalyticsTrackingID"), QVariant("UA-2"));

    AppWordpressController* site = panel.appWordpressController();
    EXPECT_EQ(site->wordpressURLField()->text(), "https://site.test");
    EXPECT_EQ(site->wordpressLoginField()->text(), "ann");
    EXPECT_EQ(site->wordpressPasswordField()->text(), "s3cret");
    EXPECT_EQ(site->wordpressPasswordField()->echoMode(), QLineEdit::Password);
    const QImage shown = site->wordpressPasswordField()->grab().toImage();
    site->wordpressPasswordField()->setEchoMode(QLineEdit::Normal);
    EXPECT_NE(site->wordpressPasswordField()->grab().toImage(), shown) << "the password is drawn masked";
    site->wordpressPasswordField()->setEchoMode(QLineEdit::Password);

    // A module that goes with its project is no longer written to.
    owner.reset();
    EXPECT_EQ(store->module(), nullptr);
    typeInto(store->appStoreIDField(), "1");
}

// A WordPress project: two category modules that take the project's site,
// a WordPress module with a site of its own, and the project's site.
class AppSettingsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QVariantMap splash = module("ModuleSplashscreen", "UUID-SplashScreen", "Splash");
        splash["AppStoreID"] = "111";
        QVariantMap news = module("ModuleWordpressCategory", "UUID-News", "News");
        news.insert({{"WPURL", "https://old.test"}, {"WPCategoryName", "News"}});
        QVariantMap sport = module("ModuleWordpressCategory", "UUID-Sport", "Sport");
        sport.insert({{"WPURL", "https://old.test"}, {"WPCategoryName", "Sport"}});
        QVariantMap own = module("ModuleWordpress", "UUID-Own", "Blog");
        own.insert({{"WPURL", "https://own.test"}, {"WPLogin", "bob"}, {"WPPassword", "pw"}});
        writePlist({{"type", qint64(0)},
                    {"identifier", "com.orvalis.dudorerizaz"},
                    {"settings", QVariantMap()},
                    {"globalModules", QVariantList{QVariantMap{{"identifier", "GlobalModuleWordpress"},
                                                               {"UUID", "UUID-Site"},
                                                               {"URL", "https://old.test"}}}},
                    {"modules", QVariantList{splash, news, sport, own}}},
                   templateBundle() + "/Contents/Resources/Project/Settings");
        DisplayController::sharedController()->setDeviceModel(1);
    }
    void TearDown() override
    {
        DisplayController::sharedController()->setDeviceModel(0);
        MainWindowTest::TearDown();
    }

    ModuleSplashscreen* splash() const { return splashAt(manager(), 0); }
    QString picture(const QString& name, const QSize& size, const QColor& color, const char* format = "PNG")
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format)) << name.toStdString();
        return path;
    }
    static QString md5Of(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return DataExtensions::md5String(file.readAll());
    }
    QStringList projectImages(const QString& pattern) const
    {
        return QDir(window->oneProject()->imagesPath()).entryList({pattern}, QDir::Files);
    }
    // As the window system delivers a drop.
    static void drop(QWidget* well, const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(well, &enter);
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(well, &dropped);
    }
    // The colour in the middle of the splash page.
    QColor splashPage() const
    {
        const QImage page = window->oneProject()->viewWithUUID("UUID-SplashScreen")->view()->snapshot().pixels();
        return page.pixelColor(page.width() / 2, page.height() / 2);
    }
};

TEST_F(AppSettingsTest, ANewSiteReachesEveryCategoryModuleWhichRestarts)
{
    newProject();
    AppInfosController panel;
    panel.fillWithTemplateManager(manager());
    AppWordpressController* site = panel.appWordpressController();
    auto* global = dynamic_cast<GlobalModuleWordpress*>(manager()->globalModules().first().get());
    ASSERT_EQ(site->module(), global);
    EXPECT_EQ(site->wordpressLoginField()->text(), "");

    typeInto(site->wordpressURLField(), "https://new.test");
    typeInto(site->wordpressLoginField(), "carol");
    typeInto(site->wordpressPasswordField(), "pa ss");
    QTest::keyClick(site->wordpressPasswordField(), Qt::Key_Return);
    EXPECT_EQ(global->url(), "https://new.test");
    EXPECT_EQ(global->login(), "carol");
    EXPECT_EQ(global->password(), "pa ss");
    for (const OneModulePtr& module : manager()->modulesWithIdentifier("ModuleWordpressCategory")) {
        auto* category = dynamic_cast<ModuleWordpressCategory*>(module.get());
        SCOPED_TRACE(category->UUID().toStdString());
        EXPECT_EQ(category->wordpressURL(), "https://new.test");
        EXPECT_EQ(category->wordpressLogin(), "carol");
        EXPECT_EQ(category->wordpressPassword(), "pa ss");
        // Restarted: the data manager works with the new site and account.
        ASSERT_NE(category->wpManager(), nullptr);
        EXPECT_EQ(category->wpManager()->url(), "https://new.test");
        EXPECT_EQ(category->wpManager()->password(), "pa ss");
    }
    auto* own = dynamic_cast<ModuleWordpress*>(manager()->moduleWithUUID("UUID-Own").get());
    EXPECT_EQ(own->wordpressURL(), "https://own.test");
    EXPECT_EQ(own->wordpressLogin(), "bob");

    // Saved with the project, the password included (the published app needs it).
    const QVariantMap saved = manager()->globalModulesSettings().first().toMap();
    EXPECT_EQ(saved.value("URL"), QVariant("https://new.test"));
    EXPECT_EQ(saved.value("password"), QVariant("pa ss"));
}

TEST_F(AppSettingsTest, FinishedEditsMarkTheProjectUnsaved)
{
    newProject();
    script.savePlaces.push_back(dir.filePath("Cafe"));
    saveAndWait();
    refresh();
    EXPECT_FALSE(marked()) << "the name the first save gave is the one saved";
    EXPECT_EQ(window->oneProject()->appName(), "Cafe");

    AppInfosController panel;
    panel.fillWithTemplateManager(manager());
    AppInfosIconController icons;
    icons.setItem(splash());
    auto typed = [](QLineEdit* field, const QString& text) {
        return [field, text] {
            typeInto(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        };
    };
    struct Edit {
        const char* what;
        std::function<void()> make;
    };
    const QList<Edit> edits = {
        {"app name", typed(icons.appNameField(), "Corner Cafe")},
        {"App Store id", typed(panel.appStoreInfosController()->appStoreIDField(), "42")},
        {"tracking id", typed(panel.appAnalyticsController()->googleAnalyticsTrackingIDField(), "UA-1")},
        {"site", typed(panel.appWordpressController()->wordpressURLField(), "https://new.test")},
        {"icon", [&] { drop(icons.regularDropView(), picture("icon.png", {512, 512}, Qt::red)); }},
        {"defaults", [&] { QTest::mouseClick(icons.restoreDefaultsButton(), Qt::LeftButton); }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        saveAndWait();
        ASSERT_FALSE(marked());
        edit.make();
        EXPECT_TRUE(marked());
    }
    EXPECT_EQ(window->titleView()->title(), "Corner Cafe");
}

TEST_F(AppSettingsTest, IconWellsTakeOnlyPNGFilesOfTheirExactSize)
{
    newProject();
    AppInfosIconController icons;
    icons.setItem(splash());
    const QString mustBePNG = "You must provide a PNG file.";
    // The refusal gives the size the place takes.
    const QString wrongSize = "This picture is not the size this place takes: it must be 512 × 512 pixels.";
    const QString wrongLaunchSize = "This picture is not the size this place takes: it must be 1242 × 2208 pixels.";
    QFile text(dir.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    struct Drop {
        const char* what;
        WidgetDropZoneImage* well;
        QString path;
        QString alert;  // empty: taken
        QString prefix; // of the name taken
    };
    const QList<Drop> drops = {
        {"JPEG of the icon's size", icons.regularDropView(), picture("icon.jpg", {512, 512}, Qt::red, "JPG"), mustBePNG},
        {"PNG too large", icons.regularDropView(), picture("big.png", {1024, 1024}, Qt::red), wrongSize},
        {"size checked first", icons.regularDropView(), picture("big.jpg", {1024, 1024}, Qt::red, "JPG"), wrongSize},
        {"no picture at all", icons.regularDropView(), text.fileName(), mustBePNG},
        {"small launch picture on the large well", icons.iPhone6PlusDropView(),
         picture("small.png", {640, 960}, Qt::green), wrongLaunchSize},
        // The extension says PNG in any case; the name taken says it in lower case.
        {"upper-case extension", icons.regularDropView(), picture("shout.PNG", {512, 512}, Qt::red), {}, "Icon_"},
        {"mixed-case extension on a launch well", icons.iPhone4DropView(), picture("tall.Png", {640, 960}, Qt::green), {},
         "SplashScreen_5_"},
        {"icon", icons.regularDropView(), picture("icon.png", {512, 512}, Qt::red), {}, "Icon_"},
        {"small launch picture", icons.iPhone4DropView(), picture("small.png", {640, 960}, Qt::green), {},
         "SplashScreen_5_"},
        {"large launch picture", icons.iPhone6PlusDropView(), picture("large.png", {1242, 2208}, Qt::blue), {},
         "SplashScreen_6_"},
    };
    auto names = [&] {
        return QStringList{splash()->iconName(), splash()->iPhone4ImageName(), splash()->iPhone6PlusImageName()};
    };
    for (const Drop& row : drops) {
        SCOPED_TRACE(row.what);
        script.record.alerts.clear();
        const QStringList before = names();
        drop(row.well, row.path);
        if (row.alert.isEmpty()) {
            EXPECT_TRUE(script.record.alerts.isEmpty());
            const QString name = row.prefix + md5Of(row.path) + ".png";
            EXPECT_TRUE(names().contains(name)) << names().join(", ").toStdString();
            EXPECT_TRUE(QFileInfo::exists(window->oneProject()->imagesPath() + "/" + name));
            EXPECT_FALSE(row.well->image().isNull()) << "the well shows the picture";
        } else {
            ASSERT_EQ(script.record.alerts.size(), 1);
            EXPECT_EQ(script.record.alerts[0].first, row.alert);
            EXPECT_EQ(script.record.alerts[0].second, "");
            EXPECT_EQ(names(), before);
        }
    }
    EXPECT_TRUE(manager()->iconAvailable());
    EXPECT_TRUE(manager()->splashscreensAvailable());

    // The same picture again, from another place: one name, one copy.
    const QString iconName = splash()->iconName();
    QDir().mkpath(dir.filePath("elsewhere"));
    const QString again = dir.filePath("elsewhere/copy.png");
    ASSERT_TRUE(QFile::copy(dir.filePath("icon.png"), again));
    drop(icons.regularDropView(), again);
    EXPECT_EQ(splash()->iconName(), iconName);
    EXPECT_EQ(projectImages("Icon_*"), QStringList{iconName});

    // Restoring the defaults forgets the names and keeps the files.
    const QStringList kept = names();
    QTest::mouseClick(icons.restoreDefaultsButton(), Qt::LeftButton);
    EXPECT_EQ(names(), (QStringList{"", "", ""}));
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(window->oneProject()->imagesPath() + "/" + name)) << name.toStdString();
    for (WidgetDropZoneImage* well : {icons.regularDropView(), icons.iPhone4DropView(), icons.iPhone6PlusDropView()})
        EXPECT_TRUE(well->image().isNull());
    EXPECT_FALSE(manager()->iconAvailable());

    // The well's own removal deletes the picture: the icon is missing again.
    drop(icons.regularDropView(), dir.filePath("icon.png"));
    ASSERT_TRUE(manager()->iconAvailable());
    icons.regularDropView()->deleteImage();
    EXPECT_TRUE(splash()->iconName().isEmpty());
    EXPECT_TRUE(projectImages("Icon_*").isEmpty());
    EXPECT_FALSE(manager()->iconAvailable());
    EXPECT_EQ(manager()->iconMessage(), Localized("CHECK_ICON_MISSING"));

    // A copy that fails keeps the earlier picture and says so.
    drop(icons.iPhone4DropView(), dir.filePath("small.png"));
    const QString earlier = splash()->iPhone4ImageName();
    ASSERT_FALSE(earlier.isEmpty());
    script.record.alerts.clear();
    const QString images = window->oneProject()->imagesPath();
    ASSERT_TRUE(QDir(images).removeRecursively());
    QFile blocker(images);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString other = picture("other.png", {640, 960}, Qt::yellow);
    drop(icons.iPhone4DropView(), other);
    EXPECT_EQ(splash()->iPhone4ImageName(), earlier);
    ASSERT_EQ(script.record.alerts.size(), 1);
    EXPECT_EQ(script.record.alerts[0].first, Localized("INSPECTOR_IMAGE_NOT_COPIED").arg("other.png"));
    QFile::remove(images);
}

// A file that cannot be read is refused by the well with the reason, and the
// well and the module keep the picture they had.
TEST_F(AppSettingsTest, AWellRefusesAFileThatCannotBeReadAndSaysWhy)
{
    newProject();
    AppInfosIconController icons;
    icons.setItem(splash());
    drop(icons.regularDropView(), picture("icon.png", {512, 512}, Qt::red));
    const QString icon = splash()->iconName();
    ASSERT_FALSE(icon.isEmpty());
    QDir().mkpath(dir.filePath("folder.png"));
    struct Drop {
        QString path;
        QString why;
    };
    for (const Drop& row : {Drop{dir.filePath("gone.png"), "No such file or directory"},
                            Drop{dir.filePath("folder.png"), Localized("PICTURE_SOURCE_IS_FOLDER")}}) {
        SCOPED_TRACE(row.path.toStdString());
        script.record.alerts.clear();
        drop(icons.regularDropView(), row.path);
        ASSERT_EQ(script.record.alerts.size(), 1);
        EXPECT_EQ(script.record.alerts[0].first, Localized("INSPECTOR_IMAGE_NOT_COPIED").arg(QFileInfo(row.path).fileName()));
        EXPECT_EQ(script.record.alerts[0].second, Localized("INSPECTOR_IMAGE_NOT_COPIED_INFO")
                                                      .arg(Localized("PICTURE_SOURCE_UNREADABLE").arg(row.path, row.why)));
        EXPECT_EQ(splash()->iconName(), icon);
        EXPECT_FALSE(icons.regularDropView()->image().isNull());
    }
}

// File > Save that fails writes none of the pictures taken and removes none
// of those let go: the bundle stays what its settings on disk name, and the
// changes stay pending until a save succeeds.
TEST_F(AppSettingsTest, AFailedSaveKeepsEveryPictureAndTheNextSaveMakesTheChanges)
{
    const QString place = savedProject("Cafe");
    AppInfosIconController icons;
    icons.setItem(splash());
    drop(icons.regularDropView(), picture("icon.png", {512, 512}, Qt::red));
    saveAndWait();
    const QString icon = splash()->iconName();
    ASSERT_EQ(projectImages("*"), QStringList{icon});

    // The icon let go of, a launch picture taken; a folder stands where the
    // catalogs' file goes, so the save cannot write it.
    icons.regularDropView()->deleteImage();
    drop(icons.iPhone4DropView(), picture("small.png", {640, 960}, Qt::green));
    const QString launch = splash()->iPhone4ImageName();
    ASSERT_FALSE(launch.isEmpty());
    const QString resources = place + ".bundle/Contents/Resources";
    QFile settings(resources + "/Settings");
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray savedSettings = settings.readAll();
    settings.close();
    ASSERT_TRUE(savedSettings.contains(icon.toUtf8()));
    ASSERT_TRUE(QFile::remove(resources + "/Database.xml"));
    ASSERT_TRUE(QDir().mkpath(resources + "/Database.xml/in-the-way"));
    script.record = {};
    saveAndWait();
    ASSERT_EQ(script.record.twoButtonQuestions.size(), 1);
    EXPECT_TRUE(script.record.twoButtonQuestions[0].startsWith(Localized("PROJECT_NOT_SAVED") + " | "));
    EXPECT_TRUE(marked());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), savedSettings);
    settings.close();
    const QDir images(window->oneProject()->imagesPath());
    EXPECT_EQ(images.entryList(QDir::Files | QDir::Hidden), QStringList{icon}) << "nothing of the failed save is in the bundle";

    // The way cleared, the next save makes both changes.
    ASSERT_TRUE(QDir(resources + "/Database.xml").removeRecursively());
    script.record.alerts.clear();
    saveAndWait();
    EXPECT_TRUE(script.record.alerts.isEmpty());
    EXPECT_FALSE(marked());
    EXPECT_EQ(images.entryList(QDir::Files | QDir::Hidden), QStringList{launch});
}

// A saved project: each picture a well let go, replaced or removed, leaves
// the bundle with the next save and so is not uploaded; one dropped and
// replaced between two saves never reaches the bundle.
TEST_F(AppSettingsTest, ReplacedAndRemovedPicturesLeaveTheBundleWithTheNextSave)
{
    newProject();
    const QString place = dir.filePath("Cafe");
    script.savePlaces.push_back(place);
    saveAndWait();
    ASSERT_TRUE(openAndStart(place));
    AppInfosIconController icons;
    icons.setItem(splash());
    const QString first = picture("first.png", {512, 512}, Qt::red);
    const QString second = picture("second.png", {512, 512}, Qt::green);
    const QString third = picture("third.png", {512, 512}, Qt::blue);
    const QString launch = picture("launch.png", {640, 960}, Qt::yellow);
    const auto icon = [&](const QString& path) { return "Icon_" + md5Of(path) + ".png"; };
    const auto uploaded = [&] {
        const QString root = window->oneProject()->projectPath();
        QStringList names; // the pictures, not the folders
        for (const QVariantMap& entry : PublishTransferController::filesAtPath(root + "/Images", root))
            if (const QString name = entry.value("filename").toString(); QFileInfo(root + "/" + name).isFile())
                names << QFileInfo(name).fileName();
        names.sort();
        return names;
    };
    const QString launchName = "SplashScreen_5_" + md5Of(launch) + ".png";

    drop(icons.regularDropView(), first);
    drop(icons.iPhone4DropView(), launch);
    saveAndWait();
    EXPECT_EQ(projectImages("Icon_*"), QStringList{icon(first)});
    EXPECT_EQ(uploaded(), QStringList({icon(first), launchName}));

    // Replaced: the earlier icon stays until the save, then leaves.
    drop(icons.regularDropView(), second);
    EXPECT_EQ(projectImages("Icon_*"), QStringList{icon(first)}) << "the saved settings still name it";
    saveAndWait();
    EXPECT_EQ(projectImages("Icon_*"), QStringList{icon(second)});
    // Replaced again before a save: only the last one is written.
    drop(icons.regularDropView(), first);
    drop(icons.regularDropView(), third);
    // Removed: the launch picture leaves too.
    icons.iPhone4DropView()->deleteImage();
    saveAndWait();
    EXPECT_EQ(projectImages("Icon_*"), QStringList{icon(third)});
    EXPECT_TRUE(projectImages("SplashScreen_*").isEmpty());
    EXPECT_EQ(uploaded(), QStringList{icon(third)});
    EXPECT_TRUE(script.record.alerts.isEmpty());

    // Reopened: the icon is the last one dropped, and is there.
    ASSERT_TRUE(openAndStart(place));
    EXPECT_EQ(splash()->iconName(), icon(third));
    EXPECT_EQ(window->oneProject()->imageWithName(icon(third)).size(), QSize(512, 512));
}

// A never-saved project takes each dropped picture into its temporary bundle
// at once: those it let go of, replaced or removed, stay behind at the first
// save, and the one it names goes.
TEST_F(AppSettingsTest, ANeverSavedProjectsReplacedPicturesStayBehindAtItsFirstSave)
{
    newProject();
    ASSERT_TRUE(window->oneProject()->tmpProject());
    AppInfosIconController icons;
    icons.setItem(splash());
    const QString first = picture("first.png", {512, 512}, Qt::red);
    const QString second = picture("second.png", {512, 512}, Qt::green);
    const QString launch = picture("launch.png", {640, 960}, Qt::yellow);
    const auto icon = [&](const QString& path) { return "Icon_" + md5Of(path) + ".png"; };
    drop(icons.regularDropView(), first);
    drop(icons.regularDropView(), second);
    drop(icons.iPhone4DropView(), launch);
    icons.iPhone4DropView()->deleteImage();
    QStringList both{icon(first), icon(second)};
    both.sort();
    EXPECT_EQ(projectImages("Icon_*"), both) << "the temporary bundle holds both";

    const QString place = dir.filePath("Cafe");
    script.savePlaces.push_back(place);
    saveAndWait();
    ASSERT_FALSE(window->oneProject()->tmpProject());
    EXPECT_EQ(projectImages("Icon_*"), QStringList{icon(second)});
    EXPECT_TRUE(projectImages("SplashScreen_*").isEmpty());
    EXPECT_TRUE(script.record.alerts.isEmpty());
    ASSERT_TRUE(openAndStart(place));
    EXPECT_EQ(splash()->iconName(), icon(second));
    EXPECT_EQ(window->oneProject()->imageWithName(icon(second)).size(), QSize(512, 512));
}

TEST_F(AppSettingsTest, SettingsTypedAndPicturesDroppedAreInThePreviewAndKeptThroughSaveAndReopen)
{
    newProject();
    AppInfosController panel;
    panel.fillWithTemplateManager(manager());
    AppInfosIconController icons;
    icons.setItem(splash());
    EXPECT_EQ(icons.appNameField()->text(), "New app");
    snapshotInSection(icons.view(), "app-icon-inspector-empty.png");

    typeInto(panel.appStoreInfosController()->appStoreIDField(), "987654321");
    typeInto(panel.appAnalyticsController()->googleAnalyticsTrackingIDField(), "UA-77-3");
    typeInto(icons.appNameField(), "Corner Cafe");
    EXPECT_EQ(window->oneProject()->appName(), "Corner Cafe");
    EXPECT_FALSE(window->oneProject()->appNameNotSet());
    const QString icon = picture("icon.png", {512, 512}, QColor(230, 120, 20));
    const QString launch = picture("launch.png", {640, 960}, QColor(20, 120, 230));
    drop(icons.regularDropView(), icon);
    drop(icons.iPhone4DropView(), launch);
    EXPECT_TRUE(script.record.alerts.isEmpty());

    // The small phone's splash page shows the small launch picture.
    EXPECT_EQ(splashPage(), QColor(20, 120, 230));
    snapshot(panel.view(), {280, 600}, "app-settings-panel.png");
    snapshotInSection(icons.view(), "app-icon-inspector.png");

    const QString place = dir.filePath("Cafe");
    script.savePlaces.push_back(place);
    saveAndWait();
    ASSERT_TRUE(openAndStart(place));
    OneProject* project = window->oneProject();
    EXPECT_EQ(project->appName(), "Corner Cafe");
    EXPECT_FALSE(project->appNameNotSet());
    EXPECT_EQ(splash()->appStoreID(), "987654321");
    EXPECT_EQ(splash()->googleAnalyticsTrackingID(), "UA-77-3");
    EXPECT_EQ(splash()->iconName(), "Icon_" + md5Of(icon) + ".png");
    EXPECT_EQ(splash()->iPhone4ImageName(), "SplashScreen_5_" + md5Of(launch) + ".png");
    EXPECT_EQ(splashPage(), QColor(20, 120, 230));

    // Shown again for the reopened project.
    panel.fillWithTemplateManager(manager());
    icons.setItem(splash());
    EXPECT_EQ(panel.appStoreInfosController()->appStoreIDField()->text(), "987654321");
    EXPECT_EQ(icons.appNameField()->text(), "Corner Cafe");
    EXPECT_EQ(icons.regularDropView()->image().pixelSize(), QSize(512, 512));
    EXPECT_TRUE(icons.iPhone6PlusDropView()->image().isNull());
}

} // namespace
