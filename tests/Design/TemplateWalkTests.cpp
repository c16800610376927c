// The preview as a new user meets it: the shipped templates opened from the
// new-project road, every module page and menu style on the phone and on the
// tablet, drawn as the workspace draws them. Each picture is written as PNG
// under ORVALIS_SNAPSHOT_DIR for a person to look at; the tests check in
// pixels what each page must show. The templates' feeds are served on
// loopback (their addresses are rewritten as the bundle is copied).
#include "App/MainWindowTestSupport.h"

#include "App/OneProject.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayDeviceView.h"
#include "Canvas/DisplayToolbarController.h"
#include "Design/CustomPageViewSelector.h"
#include "Extensions/ImageExtensions.h"
#include "Inspectors/ModuleListController.h"
#include "Inspectors/ModuleMenuPropertiesController.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableViewView.h"
#include "Modules/ModuleMenu.h"
#include "Modules/ModuleNewsRSS.h"
#include "Modules/ModuleSplashscreen.h"
#include "Modules/MyGenericList.h"
#include "Modules/MyGenericNewsDetail.h"
#include "Widgets/iOSWebContent.h"
#include "Canvas/OverlayAlertView.h"
#include "Canvas/iOSSimpleView.h"
#include "Lists/iOSTableCell.h"
#include "Lists/CellPictureDownloads.h"
#include "Menus/iOSTabBar.h"
#include "Menus/iOSTabBarContentView.h"
#include "Platform/CacheName.h"

#include <QTest>
#include "support/ApplicationResources.h"
#include "support/OutsideServicesFixture.h"
#include "support/PngBytes.h"
#include "support/Snapshot.h"

#include <QBuffer>
#include <QDirIterator>
#include <QMouseEvent>

namespace {

QByteArray pngOf(const QColor& colour)
{
    return pngOfColour(colour, QSize(64, 48));
}

// Pixels of the area that differ from the colour most of the area has.
int drawnPixels(const QImage& picture, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y)];
    int most = 0;
    for (int count : counts)
        most = qMax(most, count);
    return inside.width() * inside.height() - most;
}

int pixelsNear(const QImage& picture, const QRect& area, const QColor& colour, int tolerance = 12)
{
    int count = 0;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor p = picture.pixelColor(x, y);
            count += qAbs(p.red() - colour.red()) <= tolerance && qAbs(p.green() - colour.green()) <= tolerance
                && qAbs(p.blue() - colour.blue()) <= tolerance;
        }
    return count;
}

// The share of pixels two pictures of one size have alike.
double alike(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 0;
    qint64 same = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            same += a.pixel(x, y) == b.pixel(x, y);
    return double(same) / (qint64(a.width()) * a.height());
}

class TemplateWalk : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        copyApplicationResources(resources);
        qputenv("ORVALIS_WEBSITE_HOST", QString("127.0.0.1:%1").arg(web.port()).toUtf8());
        for (const char* feed : {"/news.rss", "/sport.rss", "/blog.rss"})
            web.route("GET", feed, LocalHttpServer::Answer::text(feedText(), 200, "application/rss+xml"));
        web.route("GET", "/pictures/red.png", LocalHttpServer::Answer::text(pngOf(kRed), 200, "image/png"));
        web.route("GET", "/pictures/green.png", LocalHttpServer::Answer::text(pngOf(kGreen), 200, "image/png"));
    }
    void TearDown() override
    {
        qunsetenv("ORVALIS_WEBSITE_HOST");
        MainWindowTest::TearDown();
    }

    QByteArray feedText() const
    {
        const QByteArray base = origin().toUtf8();
        return "<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:media=\"http://search.yahoo.com/mrss/\"><channel>"
               "<title>Feed</title>"
               "<item><title>Harbour festival opens</title><link>" + base + "/a</link>"
               "<pubDate>Mon, 03 Jun 2024 10:00:00 GMT</pubDate><description>Boats and music on the quay.</description>"
               "<enclosure url=\"" + base + "/pictures/red.png\" type=\"image/png\" length=\"1\"/></item>"
               "<item><title>Night market returns</title><link>" + base + "/b</link>"
               "<pubDate>Sun, 02 Jun 2024 10:00:00 GMT</pubDate><description>Stalls until midnight.</description>"
               "<media:thumbnail url=\"" + base + "/pictures/green.png\"/></item>"
               "</channel></rss>";
    }

    QString origin() const { return QString("https://127.0.0.1:%1").arg(web.port()); }
    AppDesignController* workspace() const { return window->appDesignController(); }
    DisplayController* preview() const { return workspace()->displayController(); }
    // The device's screen, as drawn in the preview.
    QImage screen() const
    {
        const QImage whole = Image::fromWidget(preview()->displayDeviceView()).pixels().convertToFormat(QImage::Format_RGB32);
        return whole.copy(QRect(QPoint(20, 85), preview()->deviceSize().toSize()));
    }

    // A new project from the shipped template, its news modules given feed
    // addresses on loopback as a person would type theirs.
    void openTemplate(const QString& bundle, bool loopbackFeeds = true)
    {
        const QString source = QString(ORVALIS_SOURCE_RESOURCES "/Templates/") + bundle;
        const QString copy = resources + "/Templates/" + bundle;
        QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString target = copy + file.mid(source.size());
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::remove(target);
            QFile::copy(file, target);
        }
        window->createNewProjectWithTemplate({{"BundlePath", copy}});
        window->window()->resize(1400, 1000);
        if (!loopbackFeeds)
            return;
        const char* const feeds[] = {"/news.rss", "/sport.rss", "/blog.rss"};
        qsizetype next = 0;
        for (const OneModulePtr& module : *manager()->modules())
            if (auto* news = dynamic_cast<ModuleNewsRSS*>(module.get()))
                news->setURL(origin() + feeds[next++ % 3]);
    }

    // As a user switches: the preview toolbar's tablet, or its 320 x 568 phone.
    void setDevice(bool tablet)
    {
        workspace()->displayToolbarController()->deviceViewDidSelectTag(nullptr, tablet ? 10 : 2);
    }
    ModuleListController& list() const { return ModuleListController::sharedController(); }
    void selectRow(qsizetype row) { list().selectFeatureAtIndex(row); }
    void selectPage(qint32 page)
    {
        workspace()->setSelectedPage(page);
        workspace()->refreshDisplayNewPage();
    }
    OneProject* project() const { return window->oneProject(); }
    template <class Control>
    Control* pageControl(const QString& pageUUID, const QString& identifier) const
    {
        const iOSView* root = project()->viewWithUUID(pageUUID);
        return root ? dynamic_cast<Control*>(root->viewWithIdentifier(identifier)) : nullptr;
    }
    ModuleMenu* menu() const { return dynamic_cast<ModuleMenu*>(manager()->moduleWithUUID("UUID-Menu").get()); }

    // Rows listed are not yet the answer: a feed lists what its cache holds
    // of its address while it is fetched. Its answer has come once nothing
    // is asked any more.
    bool feedsArrived()
    {
        return waitUntil([&] {
            for (const OneModulePtr& module : *manager()->modules())
                if (auto* news = dynamic_cast<ModuleNewsRSS*>(module.get()); news && news->numberOfSourceItems() < 2)
                    return false;
            return true;
        }) && settle(30000);
    }

    static inline const QColor kRed{220, 30, 30};
    static inline const QColor kGreen{30, 180, 60};
    OutsideServicesFixture services{{{"iTunes", QVariantMap{{"LookupEndpoint", "https://127.0.0.1:1"},
                                                            {"SearchEndpoint", "https://127.0.0.1:1"}}}}};
};

// Every style draws inside the tablet: the tab bar's tabs along its foot,
// the drawers' rows down their left, the list and buttons in the page.
TEST_F(TemplateWalk, EveryMenuStyleDrawsInsideTheTablet)
{
    openTemplate("DuDoreriZaz.bundle");
    ASSERT_TRUE(feedsArrived());
    setDevice(true);
    // The first module's page as the tablet draws it: the menus show it beside
    // the drawer or above the tabs, at that size, not a phone page stretched.
    selectRow(1);
    selectPage(0);
    const QImage firstPage = screen();
    struct Style {
        const char* tabletStyle;
        QRect mustDraw; // in the tablet's screen, 1024 x 768
        QRect page;     // where the first page shows, from its top-left corner
    };
    const QRect besideDrawer(220, 0, 804, 768); // the drawer keeps the phone's 220 points
    const Style styles[] = {
        {"PageTabBar_iPad", QRect(512, 719, 512, 49), QRect(0, 0, 1024, 700)}, // the right half of the bar
        {"PageSideBar_iPad", QRect(0, 60, 200, 300), besideDrawer},
        {"PageMenuList_iPad", QRect(0, 450, 400, 300), QRect()}, // the list stands on the page's foot
        {"PageMenuButtons_iPad", QRect(0, 64, 1024, 400), QRect()},
        {"PageMenuFrosted", QRect(0, 60, 200, 300), besideDrawer},
        {"PageSideBarAnimated", QRect(0, 60, 200, 300), besideDrawer},
    };
    for (const Style& style : styles) {
        SCOPED_TRACE(style.tabletStyle);
        menu()->setMenuPage_iPad(style.tabletStyle);
        selectRow(0);
        EXPECT_EQ(workspace()->selectedMenuIdentifier(), style.tabletStyle);
        const QImage shown = screen();
        EXPECT_EQ(shown.size(), QSize(1024, 768));
        EXPECT_GT(drawnPixels(shown, style.mustDraw), 200);
        if (!style.page.isNull())
            EXPECT_GT(alike(shown.copy(style.page), firstPage.copy(QRect(QPoint(0, 0), style.page.size()))), 0.97);
        saveSnapshot(Image(shown), QString("tablet-menu-%1.png").arg(style.tabletStyle));
    }
    // Back on the phone the same pages fit the phone again.
    menu()->setMenuPage_iPad("PageTabBar_iPad");
    setDevice(false);
    selectRow(0);
    const QImage phone = screen();
    EXPECT_GT(drawnPixels(phone, QRect(160, phone.height() - 49, 160, 49)), 100) << "tabs across the phone's bar";
    saveSnapshot(Image(phone), "phone-menu-back-from-tablet.png");
}

// On the tablet a module with a tablet page of its own (the shop) shows that
// page above the tabs and beside the drawers, as the tablet shows the module.
TEST_F(TemplateWalk, MenusPictureTheTabletPageOnTheTablet)
{
    openTemplate("DoZuriRadariz.bundle");
    setDevice(true);
    selectRow(1);
    selectPage(0);
    const QImage shop = screen();
    for (const char* style : {"PageTabBar_iPad", "PageSideBar_iPad"}) {
        SCOPED_TRACE(style);
        menu()->setMenuPage_iPad(style);
        selectRow(0);
        const QImage shown = screen();
        saveSnapshot(Image(shown), QString("tablet-page-picture-%1.png").arg(style));
        const QRect page = QString(style).startsWith("PageTabBar") ? QRect(0, 0, 1024, 700) : QRect(220, 0, 804, 768);
        EXPECT_GT(alike(shown.copy(page), shop.copy(QRect(QPoint(0, 0), page.size()))), 0.97);
    }
}

// The frosted menu: the drawer with its header title and one row per
// module over the blurred picture of the first module's page, whose right
// part stays sharp; no empty "MENU" panel over it.
TEST_F(TemplateWalk, FrostedMenuShowsItsDrawerOverTheBlurredFirstPage)
{
    openTemplate("DuDoreriZaz.bundle");
    ASSERT_TRUE(feedsArrived());
    selectRow(0);
    list().moduleMenuPropertiesController()->menuSelector()->didSelectIndex(4);
    ASSERT_EQ(workspace()->selectedMenuIdentifier(), "PageMenuFrosted");
    const QImage shown = screen();
    saveSnapshot(Image(shown), "frosted-menu-phone.png");
    const int width = shown.width();
    // The header band's title in its text colour, 373737, in the drawer only.
    EXPECT_GT(pixelsNear(shown, QRect(0, 0, width - 100, 43), QColor(0x37, 0x37, 0x37), 20), 20);
    // Rows of module titles (323232) down the drawer, below the band.
    EXPECT_GT(pixelsNear(shown, QRect(40, 43, width - 140, 5 * 44), QColor(0x32, 0x32, 0x32), 20), 100);
    // The picture beneath: sharp right of the drawer, blurred under it, so
    // the drawer's area has fewer hard edges between neighbouring pixels.
    auto edges = [&](const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x < area.right(); ++x) {
                const QColor a = shown.pixelColor(x, y), b = shown.pixelColor(x + 1, y);
                count += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 120;
            }
        return count;
    };
    // The first article's title, sharp right of the drawer, blurred under it.
    const int sharp = edges(QRect(width - 95, 64, 90, 40));
    const int blurred = edges(QRect(width - 195, 64, 90, 40));
    EXPECT_GT(sharp, 20) << "the first page's picture lies beneath";
    EXPECT_LT(blurred, sharp / 4);
    EXPECT_EQ(pixelsNear(shown, QRect(0, 0, 260, 480), Qt::white, 0) > 260 * 470, false) << "no white panel over it";

    setDevice(true);
    menu()->setMenuPage_iPad("PageMenuFrosted");
    selectRow(0);
    saveSnapshot(Image(screen()), "frosted-menu-tablet.png");
    EXPECT_GT(pixelsNear(screen(), QRect(40, 43, 600, 5 * 44), QColor(0x32, 0x32, 0x32), 20), 100);
}

// A clicked news row opens its article; the article page shows the article
// clicked, else the first, with its title, date, picture and text.
TEST_F(TemplateWalk, NewsArticleShowsTheClickedItemElseTheFirst)
{
    openTemplate("DuDoreriZaz.bundle");
    ASSERT_TRUE(feedsArrived());
    auto* news = dynamic_cast<ModuleNewsRSS*>(manager()->moduleWithUUID(manager()->modules()->at(2)->UUID()).get());
    ASSERT_TRUE(news);
    auto* web = pageControl<iOSWebContent>(news->pageAtIndex(1), "WebContent");
    ASSERT_TRUE(web);

    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        setDevice(tablet);
        selectRow(1);
        selectPage(1);
        EXPECT_EQ(web->title(), "Harbour festival opens") << "the first article before any click";
        EXPECT_TRUE(web->contentString().contains("3 June 2024"));
        EXPECT_TRUE(web->contentString().contains(origin() + "/pictures/red.png"));
        EXPECT_TRUE(web->contentString().contains("Boats and music on the quay."));
        saveSnapshot(Image(screen()), QString("news-article-first-%1.png").arg(tablet ? "tablet" : "phone"));

        // The list page: a click on the second row shows that article.
        selectPage(0);
        auto* rows = pageControl<iOSListGeneric>(news->pageAtIndex(0), "ListGeneric");
        ASSERT_TRUE(rows && rows->cellAtIndex(1) && rows->cellAtIndex(1)->view());
        QWidget* second = rows->cellAtIndex(1)->view();
        QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(second->width() / 2, second->height() / 2));
        EXPECT_EQ(workspace()->selectedPage(), 1);
        EXPECT_EQ(workspace()->selectedPageUUID(), news->pageAtIndex(1));
        EXPECT_EQ(web->title(), "Night market returns");
        EXPECT_TRUE(web->contentString().contains(origin() + "/pictures/green.png"));
        EXPECT_TRUE(web->contentString().contains("Stalls until midnight."));
        // The page under the bar draws the article (the engine draws in its own
        // time, which a loaded machine stretches well past the usual second).
        // The article's title band spans the device, the tablet's too.
        QImage shown;
        EXPECT_TRUE(waitUntil([&] {
            shown = screen();
            return drawnPixels(shown, QRect(0, 64, shown.width(), 60)) > 300
                && pixelsNear(shown, QRect(shown.width() - 100, 70, 100, 25), shown.pixelColor(5, 70), 4) > 100 * 24;
        }, 60000)) << "the web engine drew no article";
        saveSnapshot(Image(shown), QString("news-article-clicked-%1.png").arg(tablet ? "tablet" : "phone"));
        news->genericNewsDetail()->setArticle({});
    }
}

// Rows of a feed whose items carry a PNG enclosure or a media thumbnail
// show those pictures.
TEST_F(TemplateWalk, NewsRowsShowPngEnclosuresAndThumbnails)
{
    openTemplate("DuDoreriZaz.bundle");
    ASSERT_TRUE(feedsArrived());
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        setDevice(tablet);
        selectRow(1);
        selectPage(0);
        EXPECT_TRUE(waitUntil([&] {
            const QImage shown = screen();
            return pixelsNear(shown, QRect(0, 64, shown.width(), 200), kRed) > 200
                && pixelsNear(shown, QRect(0, 64, shown.width(), 300), kGreen) > 200;
        }, 10000));
        saveSnapshot(Image(screen()), QString("news-row-pictures-%1.png").arg(tablet ? "tablet" : "phone"));
    }
}

// After the tablet, the phone's pages are drawn as before it: a shop grid,
// the menu and a news list.
TEST_F(TemplateWalk, PagesAreLaidOutAgainOnADeviceChange)
{
    openTemplate("DoZuriRadariz.bundle");
    struct Shown {
        qsizetype row;
        qint32 page;
    };
    for (const Shown& shown : {Shown{1, 0}, Shown{0, 0}}) {
        selectRow(shown.row);
        selectPage(shown.page);
        const QImage before = screen();
        setDevice(true);
        setDevice(false);
        const QImage after = screen();
        EXPECT_EQ(after, before) << "row " << shown.row;
        saveSnapshot(Image(after), QString("device-round-trip-%1.png").arg(shown.row));
    }
}

// A page that says what is missing (the weather service's key is not set)
// still says it after the device changes: nothing was fetched again.
TEST_F(TemplateWalk, AFailureSaidStaysThroughADeviceChange)
{
    openTemplate("RiVedoRivira.bundle");
    selectRow(3); // Weather
    auto* page = dynamic_cast<iOSSimpleView*>(project()->viewWithUUID(workspace()->selectedPageUUID()));
    ASSERT_TRUE(page);
    auto said = [&] { return page->alertOverlayView() ? page->alertOverlayView()->message() : QString(); };
    ASSERT_TRUE(waitUntil([&] { return said() == Localized("OutsideServiceNotSetUp"); }));
    const QString message = said();
    for (bool tablet : {true, false}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        setDevice(tablet);
        EXPECT_EQ(said(), message);
        const QImage shown = screen();
        saveSnapshot(Image(shown), QString("failure-said-%1.png").arg(tablet ? "tablet" : "phone"));
        // A setting to make is a pale note across the top of the page, under its bar (one line of text).
        EXPECT_GT(pixelsNear(shown, QRect(0, 64, shown.width(), 120), QColor(255, 247, 217), 3), 250 * 25);
    }
}

// The sample pages of the templates: the News template's saved articles, the
// Blog template's contact, share and buttons-menu pages, the Food delivery
// template's categories.
TEST_F(TemplateWalk, SamplePagesShowTheirContentUnderTheirTitle)
{
    openTemplate("DuDoreriZaz.bundle");
    for (bool tablet : {false, true}) {
        setDevice(tablet);
        selectRow(5); // Saved
        const QImage saved = screen();
        saveSnapshot(Image(saved), QString("news-saved-%1.png").arg(tablet ? "tablet" : "phone"));
        EXPECT_GT(drawnPixels(saved, QRect(0, 0, saved.width(), 64)), 50) << "a navigation bar with its title";
        EXPECT_GT(drawnPixels(saved, QRect(0, 64, saved.width(), 300)), 500) << "sample favourites";
    }
    setDevice(false);

    openTemplate("DaVevu.bundle");
    for (qsizetype row : {4, 5}) { // Contact, Share
        selectRow(row);
        const QImage shown = screen();
        saveSnapshot(Image(shown), QString("blog-row%1.png").arg(row));
        EXPECT_GT(drawnPixels(shown, QRect(0, 64, shown.width(), shown.height() - 64)), 500) << row;
    }
    // The buttons menu: its header shows the title typed, its buttons their modules' titles.
    selectRow(0);
    list().moduleMenuPropertiesController()->menuSelector()->didSelectIndex(1);
    auto* page = dynamic_cast<iOSSimpleView*>(project()->viewWithIdentifier("PageMenuButtons"));
    ASSERT_TRUE(page);
    EXPECT_NE(page->headerTitle(), "Title");
    saveSnapshot(Image(screen()), "blog-buttons-menu.png");

    // The Food delivery template's category rows: each picture fills its row,
    // no white bands beside a picture fitted into the middle.
    openTemplate("RoZuduDizod.bundle");
    selectRow(1);
    const QImage categories = screen();
    saveSnapshot(Image(categories), "food-categories.png");
    EXPECT_EQ(pixelsNear(categories, QRect(0, 70, 60, 80), Qt::white, 10), 0);
    EXPECT_EQ(pixelsNear(categories, QRect(categories.width() - 60, 70, 60, 80), Qt::white, 10), 0);
}

// Walks every template as a new user would and writes every page; each page
// draws something inside the device.
TEST_F(TemplateWalk, EveryPageOfEveryTemplate)
{
    const char* bundles[] = {"DuDoreriZaz.bundle", "DaVevu.bundle", "RiVedoRivira.bundle", "VoZevoZudod.bundle",
                             "DoZuriRadariz.bundle", "RedoVodaravi.bundle", "RoZuduDizod.bundle",
                             "Prestashop.bundle", "Wordpress.bundle"};
    for (const char* bundle : bundles) {
        openTemplate(bundle);
        feedsArrived();
        const QString name = QString(bundle).section('.', 0, 0);
        // The app icon the about page and the publishing take: the template's own.
        const auto* splash = dynamic_cast<ModuleSplashscreen*>(manager()->moduleWithUUID("UUID-SplashScreen").get());
        ASSERT_TRUE(splash) << bundle;
        EXPECT_FALSE(project()->imageWithName(splash->iconName()).isNull()) << bundle << " has no app icon";
        for (bool tablet : {false, true}) {
            setDevice(tablet);
            const QString device = tablet ? "tablet" : "phone";
            const OneModuleList modules = *manager()->modules();
            for (qsizetype row = 0; row + 1 < modules.size(); ++row) {
                selectRow(row);
                const OneModulePtr module = modules.at(row + 1);
                if (row == 0) {
                    CustomPageViewSelector* picker = list().moduleMenuPropertiesController()->menuSelector();
                    const int styles = tablet ? 1 : 6;
                    for (int style = 0; style < styles; ++style) {
                        if (!tablet)
                            picker->didSelectIndex(style);
                        const QImage shown = screen();
                        EXPECT_GT(drawnPixels(shown, shown.rect()), 500) << name.toStdString() << " menu " << style;
                        saveSnapshot(Image(shown), QString("walk-%1-%2-menu%3.png").arg(name, device).arg(style));
                    }
                    picker->didSelectIndex(0);
                    continue;
                }
                for (qint32 page = 0; page < module->numberOfPages(); ++page) {
                    selectPage(page);
                    const QImage shown = screen();
                    const std::string where =
                        name.toStdString() + " " + module->title().toStdString() + " page " + std::to_string(page) + " " + device.toStdString();
                    EXPECT_GT(drawnPixels(shown, shown.rect()), 500) << where;
                    // A fresh project shows no failure: at most a note of what to set.
                    const auto* root = dynamic_cast<const iOSSimpleView*>(project()->viewWithUUID(workspace()->selectedPageUUID()));
                    const OverlayAlertView* alert = root ? root->alertOverlayView() : nullptr;
                    EXPECT_FALSE(alert && alert->active() && alert->kind() == OverlayAlertView::Kind::Failure)
                        << where << ": " << alert->message().toStdString();
                    // Headers name the page, never the page template's placeholder.
                    if (root)
                        EXPECT_FALSE(root->headerTitle() == "List" || root->headerTitle() == "Informations") << where;
                    saveSnapshot(Image(shown), QString("walk-%1-%2-%3-%4.png").arg(name, device).arg(row).arg(page));
                }
            }
        }
        setDevice(false);
    }
}

// A new News project's first page, the menu over its first module's page,
// shows that page's note of what to set as soon as the note is said, without
// a module being selected; the note lies above the rows, never over the first.
TEST_F(TemplateWalk, FirstDrawingOfANewNewsProjectShowsItsNote)
{
    openTemplate("DuDoreriZaz.bundle", false);
    const QColor pale(255, 247, 217);
    QImage shown;
    EXPECT_TRUE(waitUntil([&] {
        shown = screen();
        return pixelsNear(shown, QRect(0, 64, shown.width(), 60), pale, 3) > 250 * 20;
    })) << "no note on the first drawing";
    saveSnapshot(Image(shown), "news-first-drawing.png");
    // Under the note (and its border) a plain strip, then the first row.
    int lastPale = -1;
    for (int y = 64; y < 200; ++y)
        if (shown.pixelColor(shown.width() - 20, y) == pale)
            lastPale = y;
    ASSERT_GT(lastPale, 64);
    EXPECT_EQ(pixelsNear(shown, QRect(0, lastPale + 3, shown.width(), 4), Qt::white, 0), shown.width() * 4);

    // Headlines' own page shows the same, its first row under the note.
    selectRow(1);
    const QImage page = screen();
    EXPECT_EQ(page.copy(QRect(0, 64, page.width(), 120)), shown.copy(QRect(0, 64, shown.width(), 120)));
}

// The tab bar's picture of the first tab's page, taken when the feed's rows
// came, takes the rows' pictures that arrive later, the menu on view all along.
TEST_F(TemplateWalk, TabBarPicturesTheRowPicturesThatArriveLater)
{
    openTemplate("DuDoreriZaz.bundle", false);
    ASSERT_EQ(menu()->menuPage(), "PageTabBar");
    auto* news = dynamic_cast<ModuleNewsRSS*>(manager()->moduleAtIndex(2).get());
    ASSERT_TRUE(news);
    for (const char* picture : {"/pictures/red.png", "/pictures/green.png"})
        QFile::remove(QDir(news->cachePath()).filePath(cacheNameForURL(origin() + picture)));
    selectRow(0);
    web.clearRequests();
    news->setURL(origin() + "/news.rss");
    ASSERT_TRUE(waitUntil([&] {
        int asked = 0;
        for (const LocalHttpServer::Request& request : web.requests())
            asked += request.path.startsWith("/pictures/");
        return asked == 2 && CellPictureDownloads::shared().running() == 0;
    })) << "the rows' pictures did not arrive";
    ASSERT_TRUE(runPostedCalls());
    auto* bar = dynamic_cast<iOSTabBar*>(project()->viewWithUUID("UUID-TabBar"));
    ASSERT_TRUE(bar);
    const QImage page = bar->contentView()->image().pixels();
    saveSnapshot(Image(page), "tab-bar-page-row-pictures.png");
    EXPECT_GT(pixelsNear(page, page.rect(), kGreen), 500) << "the thumbnail";
    EXPECT_GT(pixelsNear(page, page.rect(), kRed), 500) << "the enclosure";
}

} // namespace
