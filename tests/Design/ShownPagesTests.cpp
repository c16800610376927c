// What the preview shows is what the project holds now: the menu page's
// picture of a module's page after a change of the theme's bar, the news
// inspector's page switch after a click in the preview, and the headers of
// the shop's location pages in the templates.
#include "MenuPanelTest.h"

#include "App/OneCustomTheme.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayDeviceView.h"
#include "Canvas/DisplayToolbarController.h"
#include "Canvas/iOSSimpleView.h"
#include "Canvas/iOSToolBar.h"
#include "Canvas/iOSToolBarItem.h"
#include "Design/AppDesignController.h"
#include "Design/CustomTabIconView.h"
#include "Design/ThemeCustomController.h"
#include "Design/ThemeStyleController.h"
#include "Inspectors/InspectorNewsLayoutController.h"
#include "Inspectors/ModulePropertiesController.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCell.h"
#include "Modules/ModuleNewsRSS.h"
#include "Widgets/iOSWebContent.h"
#include "support/Snapshot.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QTest>

namespace {

// Pixels of exactly that colour in the area.
int shownPixelsOf(const QImage& picture, const QRect& area, const QColor& colour)
{
    int count = 0;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += picture.pixel(x, y) == colour.rgb();
    return count;
}

class ShownPagesTest : public MenuPanelTest {
protected:
    AppDesignController* design() const { return window->appDesignController(); }
    DisplayController* preview() const { return design()->displayController(); }
    // The device's screen, as drawn in the preview.
    QImage deviceScreen() const
    {
        const QImage whole = Image::fromWidget(preview()->displayDeviceView()).pixels().convertToFormat(QImage::Format_RGB32);
        return whole.copy(QRect(QPoint(20, 85), preview()->deviceSize().toSize()));
    }
    // As a user switches: the preview toolbar's tablet, or its 320 x 568 phone.
    void setDevice(bool tablet) { design()->displayToolbarController()->deviceViewDidSelectTag(nullptr, tablet ? 10 : 2); }
    template <class Control>
    Control* pageControl(const QString& pageUUID, const QString& identifier) const
    {
        const iOSView* root = window->oneProject()->viewWithUUID(pageUUID);
        return root ? dynamic_cast<Control*>(root->viewWithIdentifier(identifier)) : nullptr;
    }
};

// A new bar colour, a bar picture dropped and "Restore default" each show at
// once on the page beside the tab bar and the side bar, on the phone and the
// tablet, with Style & Graphics on view.
TEST_F(ShownPagesTest, TheMenuPageTakesEveryChangeOfTheBarAtOnce)
{
    openProject("PageTabBar", {module("ModuleNewsRSS", "UUID-News", "News"), module("ModuleYouTube", "UUID-Videos", "Videos")});
    window->window()->resize(1400, 1000);
    const QColor cyan(Qt::darkCyan);
    QImage bar(640, 88, QImage::Format_ARGB32);
    bar.fill(cyan);
    ASSERT_TRUE(bar.save(dir.filePath("bar.png"), "PNG"));
    ThemeStyleController* style = design()->styleAndNavigationController()->styleController();
    const struct {
        const char* name;
        bool tablet;
        const char* page;
        QColor colour;
    } cases[] = {
        {"phone tab bar", false, "PageTabBar", QColor(200, 30, 40)},
        {"phone side bar", false, "PageSideBar", QColor(30, 160, 60)},
        {"tablet tab bar", true, "PageTabBar_iPad", QColor(40, 60, 200)},
        {"tablet side bar", true, "PageSideBar_iPad", QColor(200, 120, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.tablet ? menu()->setMenuPage_iPad(c.page) : menu()->setMenuPage(c.page);
        setDevice(c.tablet);
        design()->customTabView()->setSelectedTab(0);
        list()->selectFeatureAtIndex(0);
        design()->customTabView()->setSelectedTab(1);
        ASSERT_EQ(design()->selectedModuleUUID(), "UUID-Menu");
        // The page's bar: above the tabs, or right of the drawer's 220 points.
        const int width = preview()->deviceSize().toSize().width();
        const QRect area = QString(c.page).startsWith("PageTabBar") ? QRect(0, 0, width, 64) : QRect(220, 0, width - 220, 64);
        const int drawn = area.width() * 30;

        style->navBarColorChanged(c.colour);
        EXPECT_GT(shownPixelsOf(deviceScreen(), area, c.colour), drawn) << "a new bar colour";
        style->navBarDropView()->performDragOperation({dir.filePath("bar.png")});
        EXPECT_GT(shownPixelsOf(deviceScreen(), area, cyan), drawn) << "a picture dropped";
        saveSnapshot(Image(deviceScreen()), QString("menu-page-bar-picture-%1.png").arg(&c - cases));
        style->navBarDropView()->deleteImage();
        EXPECT_EQ(shownPixelsOf(deviceScreen(), area, cyan), 0) << "Restore default";
        EXPECT_GT(shownPixelsOf(deviceScreen(), area, c.colour), drawn) << "Restore default";
    }
}

// A row clicked in the preview shows its article, and the news inspector's
// switch says Article with the article's settings; the article's Next shows
// the next one; another module shows its list and the switch says List.
TEST_F(ShownPagesTest, TheNewsSwitchFollowsThePageShown)
{
    openProject("PageTabBar", {module("ModuleNewsRSS", "UUID-News", "News"), module("ModuleNewsRSS", "UUID-Press", "Press")});
    QByteArray feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Feed</title>";
    // Each with its link and date, which order the list.
    const std::pair<const char*, const char*> stories[] = {
        {"First story", "Sun, 09 Jun 2024"}, {"Second story", "Sat, 08 Jun 2024"}, {"Third story", "Fri, 07 Jun 2024"}};
    for (const auto& [title, date] : stories)
        feed += QByteArray("<item><title>") + title + "</title><link>http://127.0.0.1/" + QByteArray(title).replace(' ', '-') + "</link><pubDate>" + date
            + " 10:00:00 GMT</pubDate><description>Text</description></item>";
    web.route("GET", "/news.rss", LocalHttpServer::Answer::text(feed + "</channel></rss>", 200, "application/rss+xml"));
    auto* news = dynamic_cast<ModuleNewsRSS*>(manager()->moduleWithUUID("UUID-News").get());
    ASSERT_TRUE(news);
    news->setURL(QString("https://127.0.0.1:%1/news.rss").arg(web.port()));
    ASSERT_TRUE(waitUntil([&] { return news->numberOfSourceItems() == 3; }));
    InspectorNewsLayoutController* layout = ModulePropertiesController::sharedController().newsLayoutController();
    const auto says = [&](int segment) {
        EXPECT_TRUE(layout->segmentButton(segment)->isChecked());
        EXPECT_EQ(layout->indexPage(), segment);
        EXPECT_EQ(layout->currentContentView(), segment == 0 ? layout->listView() : layout->detailView());
    };
    list()->selectFeatureAtIndex(1);
    ASSERT_EQ(design()->selectedModuleUUID(), "UUID-News");
    says(0);

    auto* rows = pageControl<iOSListGeneric>(news->pageAtIndex(0), "ListGeneric");
    ASSERT_TRUE(rows && rows->cellAtIndex(1) && rows->cellAtIndex(1)->view());
    QWidget* second = rows->cellAtIndex(1)->view();
    QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
    EXPECT_EQ(design()->selectedPageUUID(), news->pageAtIndex(1));
    says(1);
    auto* web = pageControl<iOSWebContent>(news->pageAtIndex(1), "WebContent");
    auto* bar = pageControl<iOSToolBar>(news->pageAtIndex(1), "Toolbar");
    ASSERT_TRUE(web && bar);
    EXPECT_EQ(web->title(), "Second story");
    for (qsizetype i = 0; i < bar->nbOfToolBarItems(); ++i)
        if (iOSToolBarItem* item = bar->toolBarItemAtIndex(i); item->tag() == 1) // Next
            QTest::mouseClick(item->view(), Qt::LeftButton, {}, item->view()->rect().center());
    EXPECT_EQ(web->title(), "Third story");

    list()->selectFeatureAtIndex(2);
    EXPECT_EQ(design()->selectedPageUUID(), manager()->pageIdentifierWithUUID("UUID-Press", 0));
    says(0);
}

// The shop templates' location pages are headed by their module's title,
// on the phone and the tablet.
TEST_F(ShownPagesTest, TheShopsLocationPageIsHeadedByItsModule)
{
    copyApplicationResources(resources);
    const struct {
        const char* bundle;
        const char* title;
    } templates[] = {{"RoZuduDizod.bundle", "Where we are"}, {"DoZuriRadariz.bundle", "Find us"}};
    for (const auto& shop : templates) {
        SCOPED_TRACE(shop.bundle);
        const QString source = QString(ORVALIS_SOURCE_RESOURCES "/Templates/") + shop.bundle;
        const QString copy = resources + "/Templates/" + shop.bundle;
        QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            QDir().mkpath(QFileInfo(copy + file.mid(source.size())).absolutePath());
            QFile::copy(file, copy + file.mid(source.size()));
        }
        window->createNewProjectWithTemplate({{"BundlePath", copy}});
        const OneModuleList modules = *manager()->modules();
        qsizetype row = -1;
        for (qsizetype i = 0; i < modules.size(); ++i)
            if (modules.at(i)->identifier() == "ModuleStoreLocation")
                row = i - 1; // the list shows no splash screen
        ASSERT_GT(row, 0);
        for (bool tablet : {false, true}) {
            setDevice(tablet);
            list()->selectFeatureAtIndex(row);
            const auto* page = dynamic_cast<const iOSSimpleView*>(window->oneProject()->viewWithUUID(design()->selectedPageUUID()));
            ASSERT_TRUE(page);
            EXPECT_EQ(page->headerTitle(), shop.title) << (tablet ? "tablet" : "phone");
            saveSnapshot(Image(deviceScreen()), QString("location-header-%1-%2.png").arg(&shop - templates).arg(tablet));
        }
        setDevice(false);
    }
}

} // namespace
