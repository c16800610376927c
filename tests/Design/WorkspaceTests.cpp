// The design workspace: its tabs and pages, the store tab's choice between
// the editor and its placeholder, the redraws of the selection, and the
// theme page, on a main window with a project open.
#include "App/MainWindowTestSupport.h"

#include "App/OneCustomTheme.h"
#include "App/OneProject.h"
#include "BackOffice/StoreEditorController.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayDeviceView.h"
#include "Canvas/OverlayAlertView.h"
#include "Canvas/iOSSimpleView.h"
#include "Design/CustomTabIconView.h"
#include "Design/ThemeCustomController.h"
#include "Design/ThemeStyleController.h"
#include "Extensions/ColorButton.h"
#include "Extensions/ImageExtensions.h"
#include "Platform/ColorPopover.h"
#include "Inspectors/AppInfosController.h"
#include "Inspectors/OVInspectorWithHeaderView.h"
#include "Inspectors/OVInspectorViewContainer.h"
#include "Feeds/RSSManager.h"
#include "Modules/ModuleNewsRSS.h"
#include "Publish/AppStoreProductController.h"
#include "support/ApplicationResources.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

int countPosts(const QString& name, const std::function<void()>& action)
{
    int posts = 0;
    QObject counter;
    NotificationCenter::defaultCenter().addObserver(&counter, name, [&](QObject*, const QVariantMap&) { ++posts; });
    action();
    NotificationCenter::defaultCenter().removeObserver(&counter);
    return posts;
}

// More than this many of the bar picture's pixels on view: the bar is drawn
// with it. The tablet's page is larger than the preview of a window the size
// of the test screen, so part of its bar lies out of view.
constexpr int kBarDrawn = 320 * 20;

// Pixels of the colour in the widget's picture.
int pixelsOf(QWidget* widget, const QColor& colour)
{
    const QImage picture = Image::fromWidget(widget).pixels().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) == colour.rgb();
    return count;
}

void workspaceSnapshot(QWidget* window, const QString& name)
{
    const QByteArray folder = qgetenv("ORVALIS_SNAPSHOT_DIR");
    if (!folder.isEmpty())
        Image::fromWidget(window).pixels().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

class WorkspaceTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        copyApplicationResources(resources);
    }
    AppDesignController* workspace() const { return window->appDesignController(); }
    CustomTabIconView* tabs() const { return workspace()->customTabView(); }
};

}

TEST_F(WorkspaceTest, MainRoadThroughTheTabsThemeAndDevices)
{
    const QString place = savedProject("Trip");
    window->window()->resize(1280, 860);
    AppDesignController* design = workspace();

    // A project starts on the Modules tab with the list's first module.
    EXPECT_EQ(tabs()->selectedTabItem(), 0);
    EXPECT_EQ(design->currentFirstView(), design->splitView());
    EXPECT_EQ(design->currentSecondView()->objectName(), "ModulesPage");
    EXPECT_EQ(design->selectedModuleUUID(), "UUID-News");
    EXPECT_EQ(design->selectedPageUUID(), manager()->pageIdentifierWithUUID("UUID-News", 0));
    workspaceSnapshot(window->window(), "workspace-modules.png");

    // Style & Graphics: the page shows the theme; a navigation bar colour
    // applies the theme once and the preview's bars take it.
    design->setSelectedModuleUUID("UUID-News");
    design->setSelectedPage(0);
    design->refreshDisplayNewFeature();
    tabs()->setSelectedTab(1);
    ThemeCustomController* theme = design->styleAndNavigationController();
    EXPECT_EQ(design->currentSecondView(), theme->view());
    const QColor red(200, 30, 40);
    EXPECT_EQ(pixelsOf(design->displayController()->view(), red), 0);
    EXPECT_EQ(countPosts("UpdateCanvas", [&] { theme->styleController()->navBarColorChanged(red); }), 1);
    EXPECT_EQ(OneCustomTheme::defaultTheme().navigationBarColor(), red);
    EXPECT_GT(pixelsOf(design->displayController()->view(), red), 300);
    workspaceSnapshot(window->window(), "workspace-style.png");

    // App Settings: its sections for the open project.
    tabs()->setSelectedTab(2);
    EXPECT_EQ(design->currentSecondView(), design->appInfosController()->view());
    EXPECT_GE(design->appInfosController()->containerView()->inspectorViews().size(), 2);
    workspaceSnapshot(window->window(), "workspace-settings.png");
    tabs()->setSelectedTab(3);
    workspaceSnapshot(window->window(), "workspace-store.png");
    tabs()->setSelectedTab(4);
    EXPECT_EQ(design->currentFirstView(), AppStoreProductController::sharedController()->view());
    workspaceSnapshot(window->window(), "workspace-appstore.png");

    // The tablet shows the menu's tablet style.
    tabs()->setSelectedTab(0);
    window->switchToTablet();
    design->setSelectedModuleUUID("UUID-Menu");
    design->refreshDisplayNewFeature();
    EXPECT_EQ(design->selectedMenuIdentifier(), manager()->menuPage_iPad());
    window->switchToPhone();

    // The colour is the project's: kept through a save and a reopening.
    saveAndWait();
    OneCustomTheme::defaultTheme().setNavigationBarColor(Qt::white);
    ASSERT_TRUE(openAndStart(place));
    EXPECT_EQ(OneCustomTheme::defaultTheme().navigationBarColor(), red);
}

TEST_F(WorkspaceTest, StoreTabShowsTheEditorOrThePlaceholderWithItsReason)
{
    savedProject("Shop");
    StoreEditorController* store = StoreEditorController::sharedController();
    OneProject* project = window->oneProject();
    struct Row {
        bool storeModule, initialized, connected;
        const char* message; // none: the editor
        bool button;
    };
    const Row rows[] = {
        {false, true, true, "STORE_NO_STORE_MODULE", false},
        {false, false, false, "STORE_NO_STORE_MODULE", false},
        {true, false, true, "STORE_NO_CLOUD_STORE", true},
        {true, true, false, "STORE_CLOUD_STORE_NOT_CONNECTED", false},
        {true, true, true, nullptr, false},
    };
    for (const Row& row : rows) {
        if (row.storeModule && manager()->modulesWithIdentifier("ModuleStore").isEmpty())
            manager()->addModule({{"identifier", "ModuleStore"}, {"UUID", "UUID-ModuleStore_1"}, {"Title", "Shop"}});
        project->setParseInitialized(row.initialized);
        project->setParseConnected(row.connected);
        tabs()->setSelectedTab(3);
        if (!row.message) {
            EXPECT_EQ(workspace()->currentFirstView(), store->storeView());
            EXPECT_TRUE(store->editsCloudStore());
            continue;
        }
        EXPECT_EQ(workspace()->currentFirstView(), store->noStoreView()) << row.message;
        EXPECT_EQ(store->messageLabel()->text(), Localized(row.message));
        EXPECT_EQ(store->noStoreButton()->isVisibleTo(store->noStoreView()), row.button) << row.message;
    }
    // The store's own issue shows the editor whatever the state.
    project->setParseInitialized(false);
    workspace()->showStoreEditor();
    EXPECT_EQ(workspace()->currentFirstView(), store->storeView());
    // Another tab brings the split view back.
    tabs()->setSelectedTab(0);
    EXPECT_EQ(workspace()->currentFirstView(), workspace()->splitView());
    EXPECT_FALSE(store->storeView()->isVisible());
}

TEST_F(WorkspaceTest, RedrawsFollowTheSelectedPageAndDevice)
{
    savedProject("Pages");
    AppDesignController* design = workspace();
    DisplayController* preview = design->displayController();

    design->setSelectedModuleUUID("UUID-News");
    design->setSelectedPage(1);
    design->refreshDisplayNewFeature();
    // A new module starts on its first page, and the page index is the caller's.
    EXPECT_EQ(design->selectedPageUUID(), manager()->pageIdentifierWithUUID("UUID-News", 0));
    EXPECT_EQ(design->selectedPage(), 1);

    // Another page of the same module: the device keeps its stage.
    QPointer<DisplayDeviceView> stage = preview->displayDeviceView();
    design->refreshDisplayNewPage();
    EXPECT_EQ(design->selectedPageUUID(), manager()->pageIdentifierWithUUID("UUID-News", 1));
    ASSERT_TRUE(stage);
    EXPECT_EQ(preview->displayDeviceView(), stage.data());
    // The news module has no tablet page of its own: the tablet shows its phone page.
    design->setTablet(true);
    design->refreshDisplayNewPage();
    EXPECT_EQ(manager()->pageTabletIdentifierWithUUID("UUID-News", 1), QString());
    EXPECT_EQ(design->selectedPageUUID(), manager()->pageIdentifierWithUUID("UUID-News", 1));
    design->setTablet(false);

    // The menu module: its phone style on the phones, its tablet style on the tablet.
    design->setSelectedModuleUUID("UUID-Menu");
    for (int model : {1, 2, 3, 4, 10}) {
        preview->setDeviceModel(model);
        design->refreshDisplay();
        EXPECT_EQ(design->selectedMenuIdentifier(), model == 10 ? manager()->menuPage_iPad() : manager()->menuPage())
            << model;
    }

    // A module no project has leaves the device empty, laid out again.
    design->setSelectedModuleUUID("UUID-Nowhere");
    design->refreshDisplayNewFeature();
    EXPECT_FALSE(stage);
    EXPECT_EQ(preview->basicView(), nullptr);
}

TEST_F(WorkspaceTest, ThemeWellsStatusBarAndNavigationBarPicture)
{
    savedProject("Theme");
    tabs()->setSelectedTab(1);
    ThemeStyleController* style = workspace()->styleAndNavigationController()->styleController();
    OneCustomTheme& theme = OneCustomTheme::defaultTheme();
    OneProject* project = window->oneProject();

    // Each well opens the shared popover on its own colour.
    theme.setNavigationBarColor(QColor(1, 2, 3));
    theme.setNavigationBarTextColor(QColor(4, 5, 6));
    theme.setToolbarTintColor(QColor(7, 8, 9));
    theme.setToolbarTextColor(QColor(10, 11, 12));
    const std::pair<ColorButton*, QColor> wells[] = {{style->navBarButton(), QColor(1, 2, 3)},
                                                     {style->navBarTextColor(), QColor(4, 5, 6)},
                                                     {style->toolBarButton(), QColor(7, 8, 9)},
                                                     {style->toolBarTextButton(), QColor(10, 11, 12)}};
    for (const auto& [well, colour] : wells) {
        well->click();
        EXPECT_EQ(ColorPopover::shared()->color(), colour);
        ColorPopover::shared()->hide();
    }
    // A pick from the last well opened goes to its colour alone.
    EXPECT_EQ(countPosts("UpdateCanvas", [&] { ColorPopover::shared()->setColor(QColor(90, 80, 70)); }), 1);
    EXPECT_EQ(theme.toolbarTextColor(), QColor(90, 80, 70));
    EXPECT_EQ(theme.toolbarTintColor(), QColor(7, 8, 9));

    // The status bar style is stored and redraws nothing.
    EXPECT_EQ(countPosts("UpdateCanvas", [&] {
                  style->statusBarPopup()->setCurrentIndex(1);
                  style->changeStatusBarStyle();
              }),
              0);
    EXPECT_EQ(theme.statusBarType(), 1);

    // The navigation bar picture: a PNG named so in any case, always stored under one name.
    const QString upper = dir.filePath("Bar.PNG");
    const QString lower = dir.filePath("bar.png");
    const QString other = dir.filePath("bar.jpg");
    QImage bar(640, 88, QImage::Format_ARGB32);
    bar.fill(Qt::darkCyan);
    ASSERT_TRUE(bar.save(upper, "PNG"));
    ASSERT_TRUE(bar.save(lower, "PNG"));
    ASSERT_TRUE(bar.save(other, "JPEG"));
    const QString stored = project->imagesPath() + "/navbar@2x.png";
    const QString storedSingle = project->imagesPath() + "/navbar.png";
    style->navBarDropView()->performDragOperation({other});
    EXPECT_EQ(script.record.alerts.size(), 1);
    EXPECT_EQ(script.record.alerts.last().first, "You must provide a PNG file.");
    EXPECT_EQ(theme.navBarImageName(), QString());
    for (const QString& png : {upper, lower}) {
        SCOPED_TRACE(QFileInfo(png).fileName().toStdString());
        EXPECT_EQ(countPosts("UpdateCanvas", [&] { style->navBarDropView()->performDragOperation({png}); }), 1);
        EXPECT_EQ(script.record.alerts.size(), 1) << "taken without a word";
        EXPECT_FALSE(style->navBarDropView()->image().isNull());
        EXPECT_EQ(theme.navBarImageName(), "navbar.png");
    }
    EXPECT_EQ(theme.navBarImageName(), "navbar.png");
    EXPECT_EQ(project->imageWithName("navbar@2x.png").size(), QSize(640, 88));
    EXPECT_EQ(project->imageWithName("navbar.png").size(), QSize(320, 44));
    EXPECT_FALSE(QFile::exists(stored)) << "the saved bundle takes it at Save only";
    EXPECT_TRUE(marked());

    // The project's own picture dropped again stays.
    style->navBarDropView()->performDragOperation({lower});
    EXPECT_EQ(project->imageWithName("navbar@2x.png").size(), QSize(640, 88));

    // Restoring the default forgets it and applies the theme again.
    EXPECT_EQ(countPosts("UpdateCanvas", [&] { style->navBarDropView()->deleteImage(); }), 1);
    EXPECT_TRUE(style->navBarDropView()->image().isNull());
    EXPECT_TRUE(project->imageWithName("navbar@2x.png").isNull());
    EXPECT_EQ(theme.navBarImageName(), QString());
    saveAndWait();
    EXPECT_FALSE(QFile::exists(stored));
    EXPECT_FALSE(QFile::exists(storedSingle));
}

// The navigation bar's picture is drawn by the bars of phones and tablets,
// reaches the bundle with Save, comes back with the project and is gone from a
// project closed without saving.
TEST_F(WorkspaceTest, ANavigationBarPictureIsDrawnSavedAndDiscarded)
{
    const QString place = savedProject("Bars");
    AppDesignController* design = workspace();
    design->setSelectedModuleUUID("UUID-News");
    design->setSelectedPage(0);
    design->refreshDisplayNewFeature();
    tabs()->setSelectedTab(1);
    ThemeStyleController* style = design->styleAndNavigationController()->styleController();
    const QString stored = window->oneProject()->imagesPath() + "/navbar@2x.png";
    const QString storedSingle = window->oneProject()->imagesPath() + "/navbar.png";
    const QColor cyan(Qt::darkCyan);
    QImage bar(640, 88, QImage::Format_ARGB32);
    bar.fill(cyan);
    ASSERT_TRUE(bar.save(dir.filePath("bar.png"), "PNG"));
    const auto barPixels = [&] { return pixelsOf(design->displayController()->view(), cyan); };
    ASSERT_EQ(barPixels(), 0);

    style->navBarDropView()->performDragOperation({dir.filePath("bar.png")});
    const struct Device {
        const char* name;
        std::function<void()> choose;
    } devices[] = {
        {"double-resolution phone", [&] { window->switchToPhone(); }},
        {"single-resolution phone", [&] { design->displayController()->setiPhoneMode(); }},
        {"tablet", [&] { window->switchToTablet(); }},
    };
    for (const Device& device : devices) {
        SCOPED_TRACE(device.name);
        device.choose();
        design->refreshDisplayNewFeature();
        workspaceSnapshot(window->window(), QString("navbar-%1.png").arg(QString(device.name).replace(' ', '-')));
        EXPECT_GT(barPixels(), kBarDrawn);
    }
    window->switchToPhone();
    design->refreshDisplayNewFeature();

    // Closed with Don't Save: the saved bundle never had it.
    ASSERT_TRUE(marked());
    script.answers.push_back(MainWindowPanels::SaveChanges::Discard);
    bool proceeded = false;
    window->askToSaveChangesThen([&](bool proceed) { proceeded = proceed; });
    ASSERT_TRUE(waitUntil([&] { return proceeded; }));
    EXPECT_EQ(script.record.questions.size(), 1);
    ASSERT_TRUE(openAndStart(place));
    EXPECT_FALSE(QFile::exists(stored));
    EXPECT_FALSE(QFile::exists(storedSingle));
    EXPECT_EQ(OneCustomTheme::defaultTheme().navBarImageName(), QString());
    EXPECT_EQ(barPixels(), 0);

    // Saved, then reopened: the files, the theme and the drawing come back.
    tabs()->setSelectedTab(1);
    style = design->styleAndNavigationController()->styleController();
    style->navBarDropView()->performDragOperation({dir.filePath("bar.png")});
    saveAndWait();
    EXPECT_FALSE(marked());
    EXPECT_EQ(QImage(stored).size(), QSize(640, 88));
    EXPECT_EQ(QImage(storedSingle).size(), QSize(320, 44));
    ASSERT_TRUE(openAndStart(place));
    EXPECT_EQ(OneCustomTheme::defaultTheme().navBarImageName(), "navbar.png");
    design->setSelectedModuleUUID("UUID-News");
    design->setSelectedPage(0);
    design->refreshDisplayNewFeature();
    EXPECT_GT(barPixels(), kBarDrawn);
}

// Restoring the default navigation bar picture draws the plain bar at once
// on the page on view, on another module's page and on the tablet, and the
// saved theme names no picture.
TEST_F(WorkspaceTest, RestoringTheDefaultBarPictureDrawsThePlainBarEverywhere)
{
    const QString place = savedProject("Bars");
    AppDesignController* design = workspace();
    const QColor cyan(Qt::darkCyan);
    QImage bar(640, 88, QImage::Format_ARGB32);
    bar.fill(cyan);
    ASSERT_TRUE(bar.save(dir.filePath("bar.png"), "PNG"));
    // The bar's picture pixels of a module's first page on a device.
    const auto barPixels = [&](const QString& uuid, bool tablet) {
        tablet ? window->switchToTablet() : window->switchToPhone();
        design->setSelectedModuleUUID(uuid);
        design->setSelectedPage(0);
        design->refreshDisplayNewFeature();
        return pixelsOf(design->displayController()->view(), cyan);
    };
    const struct Place {
        const char* name;
        QString uuid;
        bool tablet;
    } places[] = {{"phone", "UUID-News", false}, {"tablet", "UUID-News", true}, {"another module", "UUID-Videos", false}};

    ASSERT_EQ(barPixels("UUID-News", false), 0);
    tabs()->setSelectedTab(1);
    ThemeStyleController* style = design->styleAndNavigationController()->styleController();
    style->navBarDropView()->performDragOperation({dir.filePath("bar.png")});
    for (const Place& shown : places)
        EXPECT_GT(barPixels(shown.uuid, shown.tablet), kBarDrawn) << shown.name;

    // Restored with the News page on view: its bar is plain at once.
    barPixels("UUID-News", false);
    EXPECT_EQ(countPosts("UpdateCanvas", [&] { style->navBarDropView()->deleteImage(); }), 1);
    EXPECT_EQ(pixelsOf(design->displayController()->view(), cyan), 0);
    for (const Place& shown : places)
        EXPECT_EQ(barPixels(shown.uuid, shown.tablet), 0) << shown.name;
    workspaceSnapshot(window->window(), "navbar-restored.png");

    saveAndWait();
    const QVariantMap theme = PropertyList::read(place + ".bundle/Contents/Resources/Settings")
                                  .value_or(QVariant()).toMap().value("settings").toMap().value("Theme").toMap();
    ASSERT_FALSE(theme.isEmpty());
    EXPECT_FALSE(theme.contains("NavigationBarBackground"));
    EXPECT_NE(theme.value("NavigationBarType"), QVariant(2));
    for (const Place& shown : places)
        EXPECT_EQ(barPixels(shown.uuid, shown.tablet), 0) << shown.name << ", after Save";
}

// A page that says what is still to set keeps saying it through a theme
// change, on the phone and the tablet.
TEST_F(WorkspaceTest, APageKeepsItsNoteThroughAThemeChange)
{
    savedProject("Notes");
    AppDesignController* design = workspace();
    manager()->addModule({{"identifier", "ModuleTwitter"}, {"UUID", "UUID-Twitter"}, {"Title", "Tweets"}, {"Active", true}});
    const QString note = Localized("ModuleNeedsTwitterAccount");
    // The note over the Twitter page the device shows, when the preview shows it.
    const auto shownNote = [&](bool tablet) {
        tablet ? window->switchToTablet() : window->switchToPhone();
        design->setSelectedModuleUUID("UUID-Twitter");
        design->setSelectedPage(0);
        design->refreshDisplayNewFeature();
        EXPECT_TRUE(settle()) << "what the choice set going ended";
        // The device draws the page's note in a strip above the page.
        View* preview = design->displayController()->view();
        for (const OverlayAlertView* overlay : preview->findChildren<OverlayAlertView*>())
            if (overlay->isVisibleTo(preview) && overlay->kind() == OverlayAlertView::Kind::ToSet)
                return overlay->message();
        return QString();
    };
    ASSERT_EQ(shownNote(false), note);

    QImage bar(640, 88, QImage::Format_ARGB32);
    bar.fill(Qt::darkCyan);
    ASSERT_TRUE(bar.save(dir.filePath("bar.png"), "PNG"));
    tabs()->setSelectedTab(1);
    ThemeStyleController* style = design->styleAndNavigationController()->styleController();
    style->navBarDropView()->performDragOperation({dir.filePath("bar.png")});
    ASSERT_TRUE(settle()) << "what the drop set going ended";
    const auto* page = dynamic_cast<iOSSimpleView*>(window->oneProject()->viewWithUUID(design->selectedPageUUID()));
    ASSERT_TRUE(page && page->alertOverlayView()) << "the page on view says it still";
    EXPECT_EQ(page->alertOverlayView()->message(), note);
    workspaceSnapshot(window->window(), "note-after-theme.png");
    EXPECT_EQ(shownNote(false), note);
    EXPECT_EQ(shownNote(true), note);
}

// A page that says why its content failed keeps saying it when its module is
// chosen again (the choice redraws the page); the next answer removes it.
TEST_F(WorkspaceTest, AFailureSaidOverAPageStaysThroughRedraws)
{
    savedProject("Pages");
    AppDesignController* design = workspace();
    auto news = std::dynamic_pointer_cast<ModuleNewsRSS>(manager()->moduleWithUUID("UUID-News"));
    ASSERT_TRUE(news);
    const QString uuid = manager()->pageIdentifierWithUUID("UUID-News", 0);
    auto* page = dynamic_cast<iOSSimpleView*>(window->oneProject()->viewWithUUID(uuid));
    ASSERT_TRUE(page);
    const auto said = [&] { return page->alertOverlayView() ? page->alertOverlayView()->message() : QString(); };

    news->dataManager(news->rssManager(), Error{"HTTP", 404, "404"});
    const QString sentence = said();
    ASSERT_FALSE(sentence.isEmpty());
    for (int round = 0; round < 2; ++round) {
        design->setSelectedModuleUUID(round ? "UUID-Videos" : "UUID-News");
        design->refreshDisplayNewFeature();
        design->setSelectedModuleUUID("UUID-News");
        design->refreshDisplayNewFeature();
        EXPECT_EQ(said(), sentence) << round;
    }
    news->dataReceived(news->rssManager());
    EXPECT_EQ(said(), QString());
}
