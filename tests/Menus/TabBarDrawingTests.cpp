#include "DrawingProbes.h"
#include "MenuFixture.h"
#include "Canvas/CanvasView.h"
#include "Menus/MenuIcons.h"
#include "Menus/iOSTabBar.h"
#include "Menus/iOSTabBarContentView.h"
#include "Menus/iOSTabBarItem.h"
#include "Menus/iOSTabBarItemButton.h"
#include "Menus/iOSTabBarItemView.h"
#include "Menus/iOSTabBarView.h"

#include <QFontMetricsF>
#include "App/OneCustomTheme.h"

namespace {

const QColor tabBarLightGrey(170, 170, 170);
const QColor clear(0, 0, 0, 0);

} // namespace

TEST(TabBarDrawing, BarStyles)
{
    QImage picture(320, 100, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::blue);
    const struct {
        qint32 style;
        QList<std::tuple<int, int, QColor>> probes; // on a 320 x 480 bar
    } rows[] = {
        // The bar colour everywhere, a grey line at H - 49 along the bar's top.
        {4, {{10, 10, Qt::red}, {10, 430, Qt::red}, {10, 431, tabBarLightGrey}, {319, 431, tabBarLightGrey}, {10, 432, Qt::red}, {10, 479, Qt::red}}},
        // Only the bottom band.
        {2, {{10, 10, clear}, {10, 430, clear}, {10, 431, Qt::red}, {300, 479, Qt::red}}},
        // The picture from the top-left corner, at its own size.
        {1, {{10, 10, Qt::blue}, {10, 99, Qt::blue}, {10, 100, clear}, {10, 470, clear}}},
        {3, {{10, 10, clear}, {10, 431, clear}, {10, 470, clear}}},
        {0, {{10, 10, clear}, {10, 470, clear}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.style);
        iOSTabBarView bar(QRectF(0, 0, 320, 480));
        bar.setBarStyle(row.style);
        bar.setBarTintColor(Qt::red);
        bar.setBackgroundImage(Image(picture));
        const QImage image = bar.snapshot().pixels();
        for (const auto& [x, y, colour] : row.probes)
            EXPECT_EQ(image.pixelColor(x, y), colour) << x << "," << y;
    }
}

TEST(TabBarDrawing, ContentAreaPictureOrPlaceholder)
{
    iOSTabBarContentView content(QRectF(0, 0, 320, 431));
    QImage image = content.snapshot().pixels();
    // The outline from (5, 5) to (315, 426), 2 points wide, corners rounded.
    for (const auto& [x, y] : {std::pair{160, 5}, {160, 426}, {5, 200}, {315, 200}})
        EXPECT_EQ(image.pixelColor(x, y), tabBarLightGrey) << x << "," << y;
    for (const auto& [x, y] : {std::pair{160, 2}, {160, 8}, {160, 200}, {1, 1}, {318, 429}, {7, 7}})
        EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;

    // A taller page picture shows its top rows, unscaled.
    QImage page(320, 480, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::blue);
    QPainter(&page).fillRect(QRect(0, 0, 320, 10), Qt::red);
    content.setImage(Image(page));
    image = content.snapshot().pixels();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(5, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(319, 430), QColor(Qt::blue));
}

TEST(TabBarDrawing, TabIconAndTitle)
{
    // A 64 x 44 tab: the 30-point icon in rows 3 to 32, columns 17 to 46,
    // painted in the colour of its state.
    QImage square(256, 256, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::black);
    const QColor text(0, 128, 0), selected(Qt::red);
    const struct {
        bool highlighted, sticky, hasSelected;
        QColor expected;
    } rows[] = {
        {false, false, true, text},
        {true, false, true, selected},  // pressed
        {false, true, true, selected},  // the selected tab
        {true, false, false, text},     // "More": no selected colour
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.highlighted) + std::to_string(row.sticky) + std::to_string(row.hasSelected));
        iOSTabBarItemButton button(QRectF(0, 0, 64, 44));
        button.setImage(Image(square));
        button.cell().setTextColor(text);
        button.cell().setSelectedColor(row.hasSelected ? selected : QColor());
        button.cell().setHighlighted(row.highlighted);
        button.cell().setSticky(row.sticky);
        const QImage image = button.snapshot().pixels();
        EXPECT_EQ(ink(image), QRect(17, 3, 30, 30));
        EXPECT_EQ(image.pixelColor(32, 18), row.expected);
    }

    // The title's top-left corner at ((w - title width) / 2, h - 12).
    iOSTabBarItemButton button(QRectF(0, 0, 64, 44));
    button.setTitle("News");
    button.cell().setTextColor(Qt::black);
    const QImage image = button.snapshot().pixels();
    const QFontMetricsF metrics(OneCustomTheme::defaultFontWithSize(10));
    const double left = (64 - metrics.horizontalAdvance("News")) / 2;
    const QRect box = ink(image);
    EXPECT_GE(box.top(), 32);
    EXPECT_NEAR(box.left(), left, 2.0);
    EXPECT_NEAR(box.right() + 1, left + metrics.horizontalAdvance("News"), 2.0);
}

TEST_F(MenuProject, TabLooksUpItsIconByUUIDThenKind)
{
    QImage kindIcon(256, 256, QImage::Format_ARGB32_Premultiplied);
    kindIcon.fill(Qt::black);
    project.addImage(kindIcon, "ModuleWeather_256.png");
    project.addImage(discIcon(), "mine_256.png");
    const struct {
        const char* uuid;
        bool hasIcon;
        bool fullSquare;
    } rows[] = {{"mine", true, false}, {"other", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.uuid);
        iOSTabBarItem item;
        item.initWithDictionary({{"UUID", row.uuid}, {"identifier", "ModuleWeather"}});
        ASSERT_EQ(!item.button()->image().isNull(), row.hasIcon);
        // The disc leaves the corners of the picture clear; the kind's square does not.
        EXPECT_EQ(item.button()->image().pixels().pixelColor(0, 0).alpha() > 0, row.fullSquare);
    }
    iOSTabBarItem none;
    none.initWithDictionary({{"UUID", "x"}, {"identifier", "ModuleMail"}, {"Title", "Mail"}});
    EXPECT_TRUE(none.button()->image().isNull());
}

TEST_F(MenuProject, RepaintTintsNothingNew)
{
    auto bar = std::make_unique<iOSTabBar>();
    bar->initWithDictionary(pageRoot("TabBarView"));
    for (const char* uuid : {"A", "B", "C"})
        addModule(uuid, uuid, true, Qt::white);
    bar->setModules(*manager.modules());
    bar->refreshModules();
    bar->view()->snapshot();
    const quint64 before = MenuIcons::tintsMade();
    bar->refresh();
    bar->view()->snapshot();
    EXPECT_EQ(MenuIcons::tintsMade(), before);
    // A new text colour makes the pictures of the two tabs not selected, once.
    bar->setTextTintColor(Qt::darkCyan);
    bar->refresh();
    bar->view()->snapshot();
    bar->view()->snapshot();
    EXPECT_EQ(MenuIcons::tintsMade(), before + 2);
}

TEST_F(MenuProject, PhoneTabBarPage)
{
    project.setType(0);
    const QColor pages[] = {QColor(0x3B, 0xAD, 0xCB), Qt::darkGreen, Qt::darkRed, Qt::darkBlue, Qt::darkYellow, Qt::darkMagenta};
    const char* titles[] = {"News", "Videos", "Photos", "Music", "Weather", "Contact"};
    for (int i = 0; i < 6; ++i)
        addModule(QString("UUID-%1").arg(i), titles[i], true, pages[i]);
    BasicView* screen = project.createView({{"Type", "TabBarView"}, {"UUID", "UUID-TabBar"}, {"Identifier", "PageTabBar"}});
    ASSERT_NE(screen, nullptr);
    auto* bar = dynamic_cast<iOSTabBar*>(screen->canvas()->rootItem());
    ASSERT_NE(bar, nullptr);
    bar->setBarTintColor(QColor(0xF7, 0xF7, 0xF7));
    bar->setModules(*manager.modules());
    bar->refreshModules();
    bar->selectTabBarAtIndex(1);

    const QImage image = screen->canvas()->view()->snapshot().pixels();
    saveSnapshot(image, "tab-bar-phone.png");
    EXPECT_EQ(image.size(), QSize(320, 480));
    EXPECT_EQ(image.pixelColor(160, 200), QColor(Qt::darkGreen)); // the second module's page
    EXPECT_EQ(image.pixelColor(160, 431), tabBarLightGrey);
    EXPECT_EQ(image.pixelColor(2, 470), QColor(0xF7, 0xF7, 0xF7));
    // Four tabs and "More", the second lit in the selected colour.
    EXPECT_EQ(image.pixelColor(64 + 32, 18 + 432), iOSTabBar::defaultSelectedTintColor());
    EXPECT_EQ(image.pixelColor(32, 18 + 432), iOSTabBar::defaultTextTintColor());
    EXPECT_EQ(ink(bar->moreButton()->snapshot().pixels()).width() > 0, true);
}

TEST(TabBarDrawing, StandAloneTabView)
{
    iOSTabBarItemView view(QRectF(0, 0, 64, 60));
    EXPECT_FALSE(view.itemImage().isNull());
    view.setTitle("Home");
    view.setTitle(QString());
    EXPECT_EQ(view.title(), "Home");
    view.setImage("/no/such/file.png");
    EXPECT_TRUE(view.itemImage().isNull());
    EXPECT_EQ(view.imagePath(), "/no/such/file.png");
    // The picture's bottom edge on y 20, the title below it.
    view.setImage(QString::fromUtf8(ORVALIS_SOURCE_RESOURCES "/Images/TabBarIconHome.png"));
    const QImage image = view.snapshot().pixels();
    EXPECT_LE(ink(image).top(), 20);
    EXPECT_GT(ink(image, 21).height(), 0);
}

TEST_F(MenuProject, BarBackgroundPicture)
{
    QImage red(320, 480, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    project.addImage(red, "bg.png");
    const struct {
        QVariant name;
        QSize picture; // of the bar view after construction; empty: none
    } rows[] = {
        {"bg.png", {320, 480}},
        {QVariant(), {320, 49}},                            // the application's "tabbar.png"
        {"missing.png", {}},
        {"../Images/tabbar.png", {}},                       // names never become paths
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name.toString().toStdString());
        QVariantMap root = pageRoot("TabBarView");
        root.insert("BarType", integer(1));
        if (row.name.isValid())
            root.insert("BackgroundImage", row.name);
        iOSTabBar bar;
        bar.initWithDictionary(root);
        const Image picture = bar.barView()->backgroundImage();
        EXPECT_EQ(picture.isNull() ? QSize() : picture.size().toSize(), row.picture);
    }

    // At once: a name sets picture and name; none clears only the picture.
    iOSTabBar bar;
    bar.initWithDictionary(pageRoot("TabBarView"));
    EXPECT_TRUE(bar.barView()->backgroundImage().isNull()); // the flat style takes none
    bar.setTabBarBackground("bg.png");
    EXPECT_EQ(bar.backgroundImageName(), "bg.png");
    EXPECT_FALSE(bar.barView()->backgroundImage().isNull());
    // The flat style leaves the picture as it was.
    bar.refresh();
    EXPECT_FALSE(bar.barView()->backgroundImage().isNull());
    bar.setTabBarBackground(QString());
    EXPECT_TRUE(bar.barView()->backgroundImage().isNull());
    EXPECT_EQ(bar.backgroundImageName(), "bg.png");
}
