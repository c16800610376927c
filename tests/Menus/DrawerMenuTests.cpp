#include "DrawerFixture.h"
#include "Lists/iOSTableViewHeader.h"
#include "Menus/iOSMenuFrostedCell.h"
#include "Menus/iOSSideBarCell.h"
#include "Menus/iOSSideBarCellView.h"

namespace {

QColor drawerContentPixel(const DrawerMenu& menu, int x = 10, int y = 200)
{
    return menu.contentView()->snapshot().pixels().pixelColor(x, y);
}

const QVariantMap sideBarDefaults{{"HeaderTitle", "Home"},         {"HeaderColor", "3BADCB"},
                                  {"HeaderTextColor", "FFFFFF"},   {"TintColor", "4FC1E9"},
                                  {"TextColor", "FFFFFF"},         {"SelectedTintColor", "45B7D5"},
                                  {"SelectedTextColor", "FFFFFF"}};
const QVariantMap frostedDefaults{{"HeaderTitle", "Home"},       {"HeaderTextColor", "373737"},
                                  {"TextColor", "323232"},       {"SelectedTintColor", "45B7D5"},
                                  {"SelectedTextColor", "FFFFFF"}};

} // namespace

TEST(DrawerMenu, SettingsByKind)
{
    for (const DrawerKind& kind : drawerKinds) {
        SCOPED_TRACE(kind.type);
        const QVariantMap defaults = isSideBar(kind) ? sideBarDefaults : frostedDefaults;

        // No settings keys: the defaults, and no image names.
        auto menu = makeDrawer(kind, {{"Identifier", "Page"}, {"UUID", "UUID-Page"}});
        EXPECT_EQ(menu->settings(), defaults);
        EXPECT_EQ(menu->type(), kind.type);
        EXPECT_EQ(menu->UUID(), "UUID-Page");

        // Present keys are read as they are: a text that is not hexadecimal
        // leaves the colour unset, and settings() leaves it out. Keys the kind
        // does not have are neither read nor written.
        QVariantMap given{{"HeaderTitle", "Start"},          {"HeaderColor", "102030"},     {"TintColor", "405060"},
                          {"HeaderTextColor", "not a colour"}, {"TextColor", "A0B0C0"},   {"SelectedTintColor", "010203"},
                          {"SelectedTextColor", "040506"},   {"HeaderImageName", "head.png"}, {"FooterImageName", "foot.png"},
                          {"TextTintColor", "123456"}};
        QVariantMap expected = given;
        expected.remove("HeaderTextColor");
        expected.remove("TextTintColor");
        if (!isSideBar(kind)) {
            expected.remove("HeaderColor");
            expected.remove("TintColor");
        }
        menu = makeDrawer(kind, given);
        EXPECT_EQ(menu->settings(), expected);
        EXPECT_FALSE(menu->headerTextColor().isValid());

        // setSettings: absent colours and title take the defaults again, absent
        // image names stay; a present footer name is read.
        menu->setSettings({{"FooterImageName", "other.png"}});
        QVariantMap after = defaults;
        after.insert("HeaderImageName", "head.png");
        after.insert("FooterImageName", "other.png");
        EXPECT_EQ(menu->settings(), after);
        menu->setSettings(given);
        EXPECT_EQ(menu->settings(), expected);

        // What settings() writes reads back the same; the unset colour, now
        // absent, takes its default.
        QVariantMap back = expected;
        back.insert("HeaderTextColor", defaults.value("HeaderTextColor"));
        EXPECT_EQ(makeDrawer(kind, menu->settings())->settings(), back);

        // The page item: base keys, "Identifier" and the settings.
        menu->setIdentifier("PageX");
        const QVariantMap d = menu->dictionary();
        EXPECT_EQ(d.value("Type"), kind.type);
        EXPECT_EQ(d.value("Identifier"), "PageX");
        EXPECT_EQ(d.value("FrameSizeWidth").toInt(), 320);
        EXPECT_EQ(d.value("AutoresizingMask").toInt(), 55);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(d.value(it.key()), it.value()) << it.key().toStdString();
    }
}

TEST_F(MenuProject, DrawerRowsAndPage)
{
    addModule("B", "Beta", false, Qt::blue);
    addModule("A", "Alpha", true, Qt::red);
    addModule("C", "Gamma", true, Qt::green);
    for (const DrawerKind& kind : drawerKinds) {
        SCOPED_TRACE(kind.type);
        auto menu = makeDrawer(kind);
        EXPECT_TRUE(menu->items().isEmpty());
        menu->setModules(*manager.modules());
        menu->refresh();

        // Active modules only, from position 2, stacked under the 43-point band.
        EXPECT_EQ(rowTitles(*menu), QStringList({"Alpha", "Gamma"}));
        ASSERT_EQ(menu->items().size(), 2);
        EXPECT_EQ(menu->items()[0]->frame(), QRectF(0, 43, 220, 44));
        EXPECT_EQ(menu->items()[1]->frame(), QRectF(0, 87, 220, 44));
        const auto* row = dynamic_cast<const MenuRowCell*>(menu->items()[0]);
        EXPECT_EQ(row->contentItem(), QVariantMap({{"identifier", "ModuleNewsRSS"}, {"UUID", "A"}, {"Title", "Alpha"},
                                                   {"Active", true}}));
        const QVariantList rows = menu->dictionary().value("Items").toList();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].toMap().value("Type"), kind.rowType);

        // The page is that of position 2, inactive or not.
        EXPECT_EQ(drawerContentPixel(*menu), QColor(Qt::blue));

        // Five modules: entries 0 to 2 show their page; 3 and -1 change nothing.
        const struct {
            qint32 index;
            QColor page;
        } steps[] = {{2, Qt::green}, {3, Qt::green}, {-1, Qt::green}, {1, Qt::red}, {0, Qt::blue}};
        for (const auto& step : steps) {
            menu->setViewAtIndex(step.index);
            EXPECT_EQ(drawerContentPixel(*menu), step.page) << step.index;
        }

        // A module without a page leaves the fill alone.
        addModule("D", "Delta", true);
        menu->setModules(*manager.modules());
        menu->setViewAtIndex(3);
        EXPECT_EQ(drawerContentPixel(*menu), isSideBar(kind) ? QColor(170, 170, 170) : QColor(Qt::white));
        manager.modules()->removeLast();
    }
}

TEST_F(MenuProject, DrawerFrames)
{
    QImage wide(400, 100, QImage::Format_ARGB32_Premultiplied);
    wide.fill(Qt::red);
    project.addImage(wide, "head.png");
    addModule("A", "A module with a long title that runs on", true, Qt::red);
    for (const DrawerKind& kind : drawerKinds) {
        SCOPED_TRACE(kind.type);
        auto menu = makeDrawer(kind, {}, 300, 500);
        menu->setModules(*manager.modules());
        menu->refresh();
        EXPECT_EQ(menu->tableView()->frame(), QRectF(0, 0, 200, 500));
        auto* frosted = dynamic_cast<iOSMenuFrosted*>(menu.get());
        if (isSideBar(kind)) {
            EXPECT_EQ(menu->contentView()->frame(), QRectF(200, 0, 300, 500));
        } else {
            EXPECT_EQ(menu->contentView()->frame(), QRectF(0, 0, 300, 500));
            EXPECT_EQ(frosted->blurredView()->frame(), QRectF(0, 0, 200, 500));
            EXPECT_EQ(menu->tableView()->parentWidget(), frosted->blurredView());
        }
        // On a wider, taller device (the tablet) the drawer keeps its width
        // and follows the height; the page beside it takes the rest.
        menu->view()->setFrameSize(QSizeF(1000, 700));
        EXPECT_EQ(menu->tableView()->frame(), QRectF(0, 0, 200, 700));
        if (isSideBar(kind)) {
            EXPECT_EQ(menu->contentView()->frame(), QRectF(200, 0, 1000, 700));
        } else {
            EXPECT_EQ(menu->contentView()->frame(), QRectF(0, 0, 1000, 700));
            EXPECT_EQ(frosted->blurredView()->frame(), QRectF(0, 0, 200, 700));
        }
        menu->view()->setFrameSize(QSizeF(300, 500));
        EXPECT_EQ(menu->tableView()->frame(), QRectF(0, 0, 200, 500));

        // The row: icon, title whatever the width, the mask that follows the list.
        auto* row = dynamic_cast<const MenuRowCell*>(menu->items()[0]);
        EXPECT_EQ(row->rowView()->iconeView()->frame(), QRectF(6, 6, 32, 32));
        EXPECT_EQ(row->rowView()->titleLabel()->frame(), QRectF(50, 0, 200, 43));
        EXPECT_EQ(row->autoresizingMask(), 39);
        EXPECT_EQ(row->rowView()->iconeView()->image().size(), QSizeF(32, 32));

        // The title band is 43 high and says the title in upper case.
        iOSTableViewHeader* band = menu->tableView()->headerView();
        EXPECT_EQ(band->frame(), QRectF(0, 0, 200, 43));
        EXPECT_EQ(band->titleLabel()->text(), "HOME");

        // A picture makes it 200 high with the picture fitted into (20, 20, L - 20, 160)
        // and no title; a name the project does not know leaves the band empty.
        const struct {
            const char* name;
            QSizeF fitted;
        } pictures[] = {{"head.png", {180, 45}}, {"missing.png", {}}, {"../Pages/head.png", {}}};
        for (const auto& picture : pictures) {
            SCOPED_TRACE(picture.name);
            menu->setHeaderImageName(picture.name);
            menu->refresh();
            band = menu->tableView()->headerView();
            EXPECT_EQ(band->frame(), QRectF(0, 0, 200, 200));
            EXPECT_TRUE(band->titleLabel()->text().isEmpty());
            const auto images = band->findChildren<OVImageView*>();
            ASSERT_EQ(images.size(), 1);
            EXPECT_EQ(images[0]->frame(), QRectF(20, 20, 180, 160));
            EXPECT_EQ(images[0]->currentImage().size(), picture.fitted);
            EXPECT_EQ(menu->items()[0]->frame().y(), 200);
        }
    }
}

TEST_F(MenuProject, RowIconAndTitle)
{
    QImage square(256, 256, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::black);
    project.addImage(square, "ModuleWeather_256.png");
    project.addImage(discIcon(), "mine_256.png");
    const struct {
        QVariantMap item;
        const char* title;
        bool icon;
        bool fullSquare; // the kind's square rather than the UUID's disc
    } rows[] = {
        {{{"UUID", "mine"}, {"identifier", "ModuleWeather"}, {"Title", "Mine"}}, "Mine", true, false},
        {{{"UUID", "other"}, {"identifier", "ModuleWeather"}}, "Title", true, true},
        {{{"UUID", "other"}, {"identifier", "ModuleMail"}, {"Title", "Mail"}}, "Mail", false, false},
        {{}, "Title", false, false},
    };
    const QColor text(0x20, 0x80, 0x40);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        iOSSideBarCell side;
        side.initWithDictionary(r.item, 220);
        iOSMenuFrostedCell frosted;
        frosted.initWithDictionary(r.item, 220);
        for (MenuRowCell* row : {static_cast<MenuRowCell*>(&side), static_cast<MenuRowCell*>(&frosted)}) {
            row->setContentItem(r.item);
            row->setTextColor(text);
            row->refresh();
            EXPECT_EQ(row->rowView()->titleLabel()->text(), r.title);
            EXPECT_EQ(row->rowView()->titleLabel()->textColor(), text);
            const Image& icon = row->rowView()->iconeView()->image();
            ASSERT_EQ(!icon.isNull(), r.icon);
            if (!r.icon)
                continue;
            EXPECT_EQ(icon.pixels().pixelColor(0, 0).alpha() > 0, r.fullSquare);
            // White on the side bar, the text colour on the frosted menu.
            const QColor tint = row == &side ? QColor(Qt::white) : text;
            EXPECT_EQ(icon.pixels().pixelColor(16, 16), tint);
        }
    }
    // A side-bar row made and never given an item shows "Title" and no icon.
    iOSSideBarCell bare;
    bare.initWithDictionary({{"Title", "ignored"}}, 220);
    EXPECT_EQ(bare.rowView()->titleLabel()->text(), "Title");
    EXPECT_TRUE(bare.rowView()->iconeView()->image().isNull());
    EXPECT_EQ(bare.type(), "iOSSideBarCell");
    EXPECT_EQ(bare.rowHeight(), 44);
}

TEST_F(MenuProject, SideBarFollowsTheDevice)
{
    addModule("A", "Alpha", true, Qt::red);
    iOSSideBar menu;
    menu.initWithDictionary(pageRoot("SideBarView"));
    menu.setModules(*manager.modules());
    menu.refresh();
    // A tablet: the drawer keeps its width, the page beside it takes the rest.
    menu.view()->setFrameSize(QSizeF(768, 1024));
    EXPECT_EQ(menu.tableView()->frame(), QRectF(0, 0, 220, 1024));
    EXPECT_EQ(menu.contentView()->frame(), QRectF(220, 0, 768, 1024));
    auto* row = qobject_cast<iOSSideBarCellView*>(dynamic_cast<MenuRowCell*>(menu.items()[0])->rowView());
    EXPECT_EQ(row->frame().width(), 220);
    // A wider list: its rows and their lines follow.
    menu.tableView()->setFrameSize(QSizeF(528, 1024));
    EXPECT_EQ(row->frame().width(), 528);
    EXPECT_EQ(row->bottomLine()->frame(), QRectF(0, 43, 528, 1));
    EXPECT_EQ(row->titleLabel()->frame(), QRectF(50, 0, 200, 43));
}

TEST(DrawerMenu, SideBarLineShades)
{
    const struct {
        QColor row;
        const char* top;
        const char* top2;
        const char* bottom;
    } rows[] = {
        {QColor(0x4F, 0xC1, 0xE9), "53C5EB", "53C5EC", "45B7DC"},
        {QColor(), "AAAAAA", "AAAAAA", "AAAAAA"}, // no colour: the lines' own grey
    };
    for (const auto& r : rows) {
        iOSSideBarCell cell;
        cell.initWithDictionary({}, 220);
        cell.setColor(r.row);
        cell.refresh();
        auto* view = qobject_cast<iOSSideBarCellView*>(cell.rowView());
        const auto hex = [](const iOSTableViewCellSeparator* line) {
            return line->color().isValid() ? ColorExtensions::hexStringFromColor(line->color()) : QString("AAAAAA");
        };
        EXPECT_EQ(hex(view->topline()), r.top);
        EXPECT_EQ(hex(view->topline2()), r.top2);
        EXPECT_EQ(hex(view->bottomLine()), r.bottom);
        EXPECT_EQ(view->topline()->frame(), QRectF(0, 0, 220, 1));
        EXPECT_EQ(view->bottomLine()->frame(), QRectF(0, 43, 220, 1));
        EXPECT_TRUE(view->topline2()->frame().isEmpty());
    }
}

TEST_F(MenuProject, AnimatedSideBarKeepsItsExtrasToItself)
{
    addModule("A", "Alpha", true, Qt::red);
    iOSSideBarAnimated menu;
    menu.initWithDictionary(pageRoot("SideBarAnimatedView"));
    menu.setModules(*manager.modules());
    menu.refresh();
    const QVariantMap before = menu.dictionary();
    const QImage drawn = menu.view()->snapshot().pixels();
    menu.setGradientStartColor(Qt::red);
    menu.setGradientEndColor(Qt::blue);
    menu.setGradientDirection(2);
    menu.setModeBackground(3);
    menu.setBackgroundImageName("bg.png");
    menu.refresh();
    EXPECT_EQ(menu.dictionary(), before);
    EXPECT_EQ(menu.view()->snapshot().pixels(), drawn);
}
