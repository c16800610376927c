#include "DrawingProbes.h"
#include "MenuFixture.h"
#include "Canvas/iOSCustomViewView.h"
#include "Menus/iOSMenuButton.h"
#include "Menus/iOSMenuButtonView.h"
#include "Menus/iOSMenuButtons.h"

namespace {

std::unique_ptr<iOSMenuButtons> makeMenu(qint64 w = 320, qint64 h = 480, const QVariantMap& extra = {})
{
    QVariantMap item = pageRoot("MenuButtons", w, h);
    item.insert("Identifier", "MenuButtons");
    item.insert(extra);
    auto menu = std::make_unique<iOSMenuButtons>();
    menu->initWithDictionary(item);
    return menu;
}

QList<QRect> frames(const iOSMenuButtons& menu)
{
    QList<QRect> list;
    for (const auto& button : menu.buttons())
        list.append(button->frame().toRect());
    return list;
}

QList<QRect> squares(int side, std::initializer_list<std::pair<int, int>> origins)
{
    QList<QRect> list;
    for (const auto& [x, y] : origins)
        list.append(QRect(x, y, side, side));
    return list;
}

// A 101 x 101 button view with an opaque square icon of the given pixel size.
QImage drawnButton(const QString& title, int iconPixels, qint32 fill, const QColor& colour = Qt::red)
{
    QImage icon(iconPixels, iconPixels, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::black);
    iOSMenuButtonView view(QRectF(0, 0, 101, 101));
    view.setTitle(title);
    view.setEnableButtonColor(fill);
    view.setButtonColor(colour);
    view.setTextColor(Qt::blue);
    view.setIconeImage(Image(icon));
    return view.snapshot().pixels();
}

} // namespace

TEST_F(MenuProject, ButtonsGridLayout)
{
    const struct {
        const char* name;
        QVariantMap settings;
        QList<bool> active; // the content modules, after splash and menu
        qint64 height;
        QList<QRect> expected;
    } rows[] = {
        {"three columns from the top", {}, {true, true, true, true}, 480,
         squares(101, {{3, 3}, {110, 3}, {217, 3}, {3, 110}})},
        // The grid stands on the bottom: 480 - 2 x 107; no button margin added.
        {"bottom", {{"VerticalAlignment", integer(1)}}, {true, true, true, true}, 480,
         squares(101, {{3, 266}, {110, 266}, {217, 266}, {3, 373}})},
        {"bottom margin", {{"VerticalAlignment", "2"}, {"MenuMarginTopBottom", integer(10)}}, {true, true}, 480,
         squares(101, {{3, 363}, {110, 363}})},
        // W 300, C 101, inset (300 - 303) / 2 = -1: x 10 - 1 + 3, side 101 + 2 - 6.
        {"menu margins", {{"MenuMarginLeftRight", integer(10)}, {"MenuMarginTopBottom", integer(20)}},
         {true, true, true, true}, 480, squares(97, {{12, 23}, {113, 23}, {214, 23}, {12, 124}})},
        {"inactive leaves no gap", {}, {true, false, true, false, true}, 480,
         squares(101, {{3, 3}, {110, 3}, {217, 3}})},
        // C 81, inset -2; the row limit counts the five buttons, not the seven modules.
        {"four columns, five buttons", {{"ButtonColumns", integer(4)}}, {true, true, true, true, true}, 480,
         squares(79, {{1, 3}, {82, 3}, {163, 3}, {244, 3}, {1, 84}})},
        {"row limit", {{"ButtonRows", integer(1)}}, {true, true, true, true, true}, 480,
         squares(101, {{3, 3}, {110, 3}, {217, 3}})},
        {"part-filled last row kept", {{"ButtonRows", "2"}}, {true, true, true, true, true, true, true, true}, 480,
         squares(101, {{3, 3}, {110, 3}, {217, 3}, {3, 110}, {110, 110}, {217, 110}})},
        {"button margin", {{"ButtonMargin", integer(10)}, {"ButtonColumns", "2"}}, {true, true}, 480,
         squares(143, {{9, 10}, {170, 10}})},
        // A typed 0 is laid out as one column: C 321, side 315.
        {"no columns", {{"ButtonColumns", integer(0)}}, {true, true, true}, 480, squares(315, {{3, 3}, {3, 324}})},
        {"no modules", {}, {}, 480, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        manager.modules()->resize(2);
        for (int i = 0; i < row.active.size(); ++i)
            addModule(QString("UUID-%1").arg(i), "Module", row.active[i]);
        auto menu = makeMenu(320, row.height);
        menu->setModules(*manager.modules());
        menu->setSettings(row.settings);
        EXPECT_EQ(frames(*menu), row.expected);
        for (const auto& button : menu->buttons()) {
            EXPECT_EQ(button->view()->parentWidget(), menu->view());
            EXPECT_EQ(button->autoresizingMask(), View::MinYMargin);
        }
    }
}

TEST_F(MenuProject, ButtonsRebuiltAtEveryRefresh)
{
    for (int i = 0; i < 4; ++i)
        addModule(QString("UUID-%1").arg(i), "Module", true);
    auto menu = makeMenu();
    menu->setModules(*manager.modules());
    menu->setSettings({});
    ASSERT_EQ(menu->buttons().size(), 4u);
    manager.modules()->at(3)->setActive(false);
    menu->setModules(*manager.modules());
    menu->refresh();
    EXPECT_EQ(menu->buttons().size(), 3u);
    EXPECT_EQ(menu->view()->subviews().size(), 3);
}

TEST(ButtonsMenu, SettingsKeys)
{
    // Construction reads every integer as 0 when absent, columns included;
    // settings fall back to 2 rows, 3 columns, a button margin of 3.
    auto built = makeMenu(320, 480, {{"ButtonRows", "4"}, {"EnableCustomizeButton", integer(1)}, {"Title", "Kept out"}});
    EXPECT_EQ(built->buttonRows(), 4);
    EXPECT_EQ(built->buttonColumns(), 0);
    EXPECT_EQ(built->buttonMargin(), 0);
    EXPECT_EQ(built->enableCustomizeButtons(), 1);
    EXPECT_TRUE(built->title().isNull());
    EXPECT_EQ(built->buttonColor(), QColor(Qt::black));
    EXPECT_EQ(built->autoresizingMask(), 55);
    EXPECT_TRUE(built->menuView()->transparent());
    EXPECT_TRUE(built->buttons().empty());

    auto menu = makeMenu();
    menu->setSettings({});
    EXPECT_EQ(menu->buttonRows(), 2);
    EXPECT_EQ(menu->buttonColumns(), 3);
    EXPECT_EQ(menu->buttonMargin(), 3);
    EXPECT_EQ(menu->textColor(), QColor(Qt::black));

    // Integers as numbers or texts; a text without a number reads 0.
    const QVariantMap given{{"Title", "Home"}, {"BGColor", "112233"}, {"ButtonsType", "2"},
                            {"VerticalAlignment", integer(1)}, {"EnableButtonColor", "1"},
                            {"EnableButtonText", integer(1)}, {"EnableCustomizeButton", integer(1)},
                            {"MenuMarginTopBottom", 4.9}, {"MenuMarginLeftRight", "none"},
                            {"MenuPaging", integer(1)}, {"ButtonRows", integer(3)}, {"ButtonColumns", "4"},
                            {"ButtonMargin", integer(5)}, {"ButtonColor", "FF0000"}, {"TextColor", "00FF00"},
                            {"ButtonImageName", "tile.png"}};
    menu->setSettings(given);
    EXPECT_EQ(menu->menuMarginTopBottom(), 4);
    EXPECT_EQ(menu->menuMarginLeftRight(), 0);
    const QVariantMap expected{{"Title", "Home"}, {"BGColor", "112233"}, {"ButtonsType", integer(2)},
                               {"VerticalAlignment", integer(1)}, {"EnableButtonColor", integer(1)},
                               {"EnableButtonText", integer(1)}, {"EnableCustomizeButton", integer(1)},
                               {"MenuMarginTopBottom", integer(4)}, {"MenuMarginLeftRight", integer(0)},
                               {"MenuPaging", integer(1)}, {"ButtonRows", integer(3)}, {"ButtonColumns", integer(4)},
                               {"ButtonMargin", integer(5)}, {"ButtonColor", "FF0000"}, {"TextColor", "00FF00"},
                               {"ButtonImageName", "tile.png"}};
    EXPECT_EQ(menu->settings(), expected);

    // Colours and names unset are left out; an unreadable colour is no colour.
    menu->setSettings({{"TextColor", "zz"}});
    const QVariantMap sparse = menu->settings();
    EXPECT_FALSE(sparse.contains("Title"));
    EXPECT_FALSE(sparse.contains("TextColor"));
    EXPECT_FALSE(sparse.contains("ButtonImageName"));
    EXPECT_EQ(sparse.value("BGColor"), QVariant("000000"));
    EXPECT_EQ(sparse.size(), 13);

    // The page-item form: identity, frame, mask, then the same keys.
    QVariantMap item = menu->dictionary();
    EXPECT_EQ(item.value("Type"), QVariant("MenuButtons"));
    EXPECT_EQ(item.value("Identifier"), QVariant("MenuButtons"));
    EXPECT_EQ(item.value("FrameSizeHeight"), integer(480));
    EXPECT_EQ(item.value("AutoresizingMask"), integer(55));
    for (const QString& key : {"Type", "Identifier", "FrameOriginX", "FrameOriginY", "FrameSizeWidth",
                               "FrameSizeHeight", "AutoresizingMask"})
        item.remove(key);
    EXPECT_EQ(item, sparse);
}

TEST_F(MenuProject, ButtonIconsTitlesAndCustomisation)
{
    addModule("UUID-Own", "News", true);
    project.addImage(discIcon(), "UUID-Own_256.png");
    project.addImage(discIcon(), "ModuleNewsRSS_256.png");
    addModule("UUID-Kind", "Videos", true); // no picture of its own: the kind's
    addModule("UUID-None", QString(), true, QColor(), "ModuleNone");
    auto custom = addModule("UUID-Custom", "Photos", true);
    custom->setColorButton(Qt::darkCyan);
    custom->setButtonIconName("custom-icon.png");
    custom->setButtonBackgroundName("custom-tile.png");

    auto menu = makeMenu();
    menu->setModules(*manager.modules());
    menu->setSettings({{"EnableButtonText", integer(1)}, {"ButtonColor", "FF0000"}, {"EnableButtonColor", integer(1)},
                       {"ButtonImageName", "tile.png"}});
    ASSERT_EQ(menu->buttons().size(), 4u);
    const auto& b = menu->buttons();
    EXPECT_EQ(b[0]->iconeName(), "UUID-Own_256.png");
    EXPECT_EQ(b[1]->iconeName(), "ModuleNewsRSS_256.png");
    // The kind's name is kept even when no picture has it.
    EXPECT_EQ(b[2]->iconeName(), "ModuleNone_256.png");
    EXPECT_FALSE(manager.modules()->at(2)->iconImage().isNull());
    EXPECT_FALSE(manager.modules()->at(3)->iconImage().isNull());
    EXPECT_TRUE(manager.modules()->at(4)->iconImage().isNull());
    EXPECT_FALSE(b[0]->buttonView()->iconeImage().isNull());
    EXPECT_TRUE(b[2]->buttonView()->iconeImage().isNull());
    EXPECT_EQ(b[0]->title(), "News");
    EXPECT_TRUE(b[2]->title().isNull());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b[i]->buttonColor(), QColor(Qt::red)) << i;
        EXPECT_EQ(b[i]->imageName(), "tile.png") << i;
    }

    // Customised buttons take the module's colour, icon and background;
    // a module without its own names keeps the menu's.
    menu->setEnableCustomizeButtons(1);
    menu->refresh();
    EXPECT_EQ(b[3]->buttonColor(), QColor(Qt::darkCyan));
    EXPECT_EQ(b[3]->iconeName(), "custom-icon.png");
    EXPECT_EQ(b[3]->imageName(), "custom-tile.png");
    EXPECT_EQ(b[0]->iconeName(), "UUID-Own_256.png");
    EXPECT_EQ(b[0]->imageName(), "tile.png");
    EXPECT_FALSE(b[0]->buttonColor().isValid());

    // Titles off: no button has one; fill off: no colour.
    menu->setEnableCustomizeButtons(0);
    menu->setEnableButtonText(0);
    menu->setEnableButtonColor(0);
    menu->refresh();
    for (const auto& button : menu->buttons()) {
        EXPECT_TRUE(button->title().isNull());
        EXPECT_FALSE(button->buttonColor().isValid());
        EXPECT_EQ(button->enableButtonColor(), 0);
    }
}

TEST(ButtonsMenu, ButtonDrawing)
{
    iOSMenuButtonView view(QRectF(0, 0, 101, 101));
    view.setTitle("News");
    EXPECT_EQ(view.iconRect(), QRectF(26.5, 11.5, 48, 48));
    EXPECT_EQ(view.titleTop(), 71);
    view.setTitle(QString());
    EXPECT_EQ(view.iconRect(), QRectF(26.5, 26.5, 48, 48));

    // Any icon draws at 48 x 48 from 26.5 across: the ink stays within
    // 26..74 (a picture of exactly 48 pixels lands on whole pixels).
    for (int pixels : {10, 48, 300}) {
        SCOPED_TRACE(pixels);
        const QRect titled = ink(drawnButton("News", pixels, 0).copy(0, 0, 101, 65));
        EXPECT_TRUE(QRect(26, 11, 49, 49).contains(titled)) << titled.x() << "," << titled.y();
        EXPECT_GE(titled.width(), 48);
        EXPECT_GE(titled.height(), 48);
        const QRect bare = ink(drawnButton(QString(), pixels, 0));
        EXPECT_TRUE(QRect(26, 26, 49, 49).contains(bare)) << bare.x() << "," << bare.y();
        EXPECT_GE(bare.width(), 48);
    }
    // The title's ink starts below 71 and is centred.
    const QImage titled = drawnButton("News", 48, 0);
    const QRect text = ink(titled, 65);
    bool blue = false;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
            blue |= titled.pixelColor(x, y) == QColor(Qt::blue);
    EXPECT_TRUE(blue); // the text colour
    EXPECT_GE(text.top(), 71);
    EXPECT_LE(text.bottom(), 100);
    EXPECT_NEAR(text.left() + text.width() / 2.0, 50.5, 2);

    // Fill off paints nothing under the icon; on, the whole square; on
    // without a colour, nothing.
    const struct {
        qint32 fill;
        QColor colour;
        QColor corner;
    } fills[] = {{0, Qt::red, QColor(0, 0, 0, 0)}, {1, Qt::red, Qt::red}, {1, QColor(), QColor(0, 0, 0, 0)},
                 {2, Qt::red, QColor(0, 0, 0, 0)}};
    for (const auto& f : fills) {
        const QImage image = drawnButton("News", 48, f.fill, f.colour);
        EXPECT_EQ(image.pixelColor(1, 1), f.corner) << f.fill;
        EXPECT_EQ(image.pixelColor(99, 99), f.corner) << f.fill;
    }
}

TEST(ButtonsMenu, TitleFontSize)
{
    iOSMenuButtonView view(QRectF(0, 0, 101, 101));
    view.setTitle("News");
    view.setTextColor(Qt::black);
    // Size 0 is the system font at its own size, never an invisible title.
    const int defaultHeight = ink(view.snapshot().pixels(), 65).height();
    EXPECT_GT(defaultHeight, 4);
    view.setFontSize(28);
    EXPECT_GT(ink(view.snapshot().pixels(), 65).height(), defaultHeight);
}

TEST_F(MenuProject, ButtonPictureOnlyThroughProject)
{
    QImage tile(10, 10, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::green);
    project.addImage(tile, "tile.png");
    iOSMenuButton button;
    button.initWithDictionary({{"FrameSizeWidth", integer(101)}, {"FrameSizeHeight", integer(101)},
                               {"ImageName", "tile.png"}, {"IconeName", "../Images/tile.png"}});
    EXPECT_EQ(button.type(), "MenuButton");
    // The background picture stretched over the square; a name with a path finds nothing.
    const QImage image = button.view()->snapshot().pixels();
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(98, 98), QColor(Qt::green));
    EXPECT_TRUE(button.buttonView()->iconeImage().isNull());
    EXPECT_EQ(button.dictionary().value("ImageName"), QVariant("tile.png"));
}
