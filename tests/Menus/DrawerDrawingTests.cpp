#include "DrawerFixture.h"
#include "Canvas/CanvasView.h"
#include "Platform/BlurredBackgroundView.h"

namespace {

const QColor listBlue(0x4F, 0xC1, 0xE9);
const QColor drawerLightGrey(170, 170, 170);

QImage drawn(const DrawerMenu& menu)
{
    return menu.view()->snapshot().pixels();
}

// How many pixels of the area are within a few steps of this colour (text
// is antialiased: only the stems reach the colour itself).
int count(const QImage& image, const QRect& area, const QColor& colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            n += std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green())
                     + std::abs(p.blue() - colour.blue()) < 48;
        }
    return n;
}

} // namespace

TEST_F(MenuProject, SideBarsDraw)
{
    addModule("A", "Alpha", true, Qt::red);
    addModule("B", "Beta", true, Qt::darkGreen);
    QImage images[2];
    for (int k = 0; k < 2; ++k) {
        const DrawerKind& kind = drawerKinds[k];
        SCOPED_TRACE(kind.type);
        auto menu = makeDrawer(kind);
        menu->setModules(*manager.modules());
        menu->refresh();
        const QImage image = images[k] = drawn(*menu);
        const bool lines = k == 0;
        const struct {
            int x, y;
            QColor colour;
        } probes[] = {
            {200, 20, QColor(0x3B, 0xAD, 0xCB)},                      // header band
            {200, 43, lines ? QColor(0x53, 0xC5, 0xEB) : listBlue},   // first row's top line
            {200, 60, listBlue},                                      // the row
            {22, 65, Qt::white},                                      // its icon, painted white
            {200, 86, lines ? QColor(0x45, 0xB7, 0xDC) : listBlue},   // its bottom line
            {200, 87, lines ? QColor(0x53, 0xC5, 0xEB) : listBlue},   // the second row's top line
            {200, 300, listBlue},                                     // the list under the rows
            {230, 300, Qt::red},                                      // the first module's page
            {319, 479, Qt::red},
        };
        for (const auto& p : probes)
            EXPECT_EQ(image.pixelColor(p.x, p.y), p.colour) << p.x << "," << p.y;
        // "HOME" and the titles in white.
        EXPECT_GT(count(image, QRect(8, 0, 100, 43), Qt::white), 20);
        EXPECT_GT(count(image, QRect(50, 44, 150, 42), Qt::white), 20);
    }
    // The same item gives the same drawing but for the side bar's lines.
    for (int y = 0; y < 480; ++y) {
        const bool lineRow = y == 43 || y == 86 || y == 87 || y == 130;
        for (int x = 0; x < 320 && !lineRow; ++x)
            ASSERT_EQ(images[0].pixel(x, y), images[1].pixel(x, y)) << x << "," << y;
    }
}

TEST_F(MenuProject, FrostedMenuDrawsOverABlurOfThePage)
{
    // A page red on the left and blue from x = 110: a sharp edge under the drawer.
    BasicView* page = project.createView({{"Type", "SimpleView"}, {"UUID", "page-A"}, {"Identifier", "PageTest"}});
    for (const auto& [x, colour] : {std::pair{0, "FF0000"}, {110, "0000FF"}}) {
        QVariantMap half = pageRoot("CustomView", 320 - x);
        half.insert("FrameOriginX", integer(x));
        half.insert("BackgroundColor", colour);
        page->canvas()->addNewItem(half);
    }
    auto module = std::make_shared<PageModule>("ModuleNewsRSS", "page-A");
    manager.modules()->append(module);
    project.addImage(discIcon(), "A_256.png");
    module->setUUID("A");
    module->setTitle("Alpha");
    module->setActive(true);

    auto menu = makeDrawer(drawerKinds[2]);
    menu->setModules(*manager.modules());
    menu->refresh();
    const quint64 blurs = BlurredBackgroundView::blursMade();
    QImage image = drawn(*menu);
    saveSnapshot(image, "menu-frosted-blur.png");
    EXPECT_EQ(BlurredBackgroundView::blursMade(), blurs + 1);

    EXPECT_EQ(image.pixelColor(100, 20), QColor(Qt::white));   // the white band
    EXPECT_GT(count(image, QRect(8, 0, 100, 43), QColor(0x37, 0x37, 0x37)), 5);
    EXPECT_EQ(image.pixelColor(150, 86), drawerLightGrey);            // the row's bottom line
    EXPECT_EQ(image.pixelColor(22, 65), QColor(0x32, 0x32, 0x32)); // icon in the text colour
    EXPECT_GT(count(image, QRect(50, 44, 150, 42), QColor(0x32, 0x32, 0x32)), 5);
    // Through the row and the list, the page shows blurred: pure far from the
    // edge, mixed across it; past the drawer it is sharp.
    EXPECT_EQ(image.pixelColor(30, 300), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(190, 300), QColor(Qt::blue));
    for (const int x : {107, 109, 110, 112}) {
        const QColor mixed = image.pixelColor(x, 300);
        EXPECT_GT(mixed.red(), 10) << x;
        EXPECT_GT(mixed.blue(), 10) << x;
    }
    EXPECT_GT(image.pixelColor(107, 300).red(), image.pixelColor(112, 300).red());
    EXPECT_EQ(image.pixelColor(220, 300), QColor(Qt::blue));

    // The blur is kept between drawings and made again after a refresh.
    drawn(*menu);
    EXPECT_EQ(BlurredBackgroundView::blursMade(), blurs + 1);
    menu->setTextColor(Qt::black);
    menu->refresh();
    image = drawn(*menu);
    EXPECT_EQ(BlurredBackgroundView::blursMade(), blurs + 2);
    EXPECT_EQ(image.pixelColor(22, 65), QColor(Qt::black)); // icons follow the text colour
}

TEST_F(MenuProject, FrostedPageDropsItsGeneratedMenuFromItsItems)
{
    addModule("A", "Alpha", true, Qt::red);
    BasicView* screen = project.createView({{"Type", "MenuFrostedView"}, {"UUID", "UUID-MenuFrosted"}, {"Identifier", "PageMenuFrosted"}});
    auto* menu = dynamic_cast<iOSMenuFrosted*>(screen->canvas()->rootItem());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items().size(), 1);
    auto* second = dynamic_cast<iOSMenuFrosted*>(menu->items()[0]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->headerTitle(), "Menu");
    EXPECT_EQ(second->tableView()->frame(), QRectF(0, 0, 160, 480));
    QPointer<iOSViewView> secondView = second->view();

    menu->setModules(*manager.modules());
    menu->refresh();
    EXPECT_EQ(rowTitles(*menu), QStringList({"Alpha"}));
    EXPECT_EQ(menu->items().size(), 1);
    ASSERT_FALSE(secondView.isNull());
    EXPECT_EQ(secondView->parentWidget(), menu->view());
}

TEST_F(MenuProject, PhoneDrawerPages)
{
    project.setType(0);
    const QColor pages[] = {QColor(0xE9, 0x57, 0x3F), QColor(0x8C, 0xC1, 0x52), QColor(0x96, 0x7A, 0xDC), QColor(0xF6, 0xBB, 0x42)};
    const char* titles[] = {"News", "Videos", "Photos", "Contact"};
    for (int i = 0; i < 4; ++i)
        addModule(QString("UUID-%1").arg(i), titles[i], true, pages[i]);
    const struct {
        const char* type;
        const char* identifier;
        const char* file;
    } drawers[] = {
        {"SideBarView", "PageSideBar", "side-bar-phone.png"},
        {"SideBarAnimatedView", "PageSideBarAnimated", "side-bar-animated-phone.png"},
        {"MenuFrostedView", "PageMenuFrosted", "menu-frosted-phone.png"},
    };
    for (const auto& d : drawers) {
        SCOPED_TRACE(d.type);
        BasicView* screen = project.createView({{"Type", d.type}, {"UUID", QString("UUID-") + d.identifier}, {"Identifier", d.identifier}});
        auto* menu = dynamic_cast<DrawerMenu*>(screen->canvas()->rootItem());
        ASSERT_NE(menu, nullptr);
        menu->setModules(*manager.modules());
        menu->refresh();
        const QImage image = screen->canvas()->view()->snapshot().pixels();
        saveSnapshot(image, d.file);
        EXPECT_EQ(image.size(), QSize(320, 480));
        EXPECT_EQ(rowTitles(*menu), QStringList({"News", "Videos", "Photos", "Contact"}));
        // The right edge shows the first module's page.
        EXPECT_EQ(image.pixelColor(315, 400), pages[0]);
    }
    // On its page the frosted drawer lies under the generated second menu;
    // drawn alone it shows.
    auto frosted = makeDrawer(drawerKinds[2]);
    frosted->setModules(*manager.modules());
    frosted->refresh();
    saveSnapshot(drawn(*frosted), "menu-frosted-drawer-phone.png");
}
