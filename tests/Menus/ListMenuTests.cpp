#include "DrawingProbes.h"
#include "MenuFixture.h"
#include "Canvas/iOSCustomViewView.h"
#include "Lists/iOSTableViewView.h"
#include "Menus/iOSMenuList.h"
#include "Menus/iOSMenuListCell.h"
#include "Menus/iOSMenuListCellView.h"

namespace {

std::unique_ptr<iOSMenuList> makeList(qint64 w = 320, qint64 h = 480)
{
    QVariantMap item = pageRoot("MenuList", w, h);
    item.insert("Identifier", "MenuList");
    auto list = std::make_unique<iOSMenuList>();
    list->initWithDictionary(item);
    return list;
}

QStringList titles(const iOSMenuList& list)
{
    QStringList shown;
    for (const iOSView* item : list.items())
        shown.append(static_cast<const iOSMenuListCell*>(item)->rowView()->titleLabel()->text());
    return shown;
}

std::unique_ptr<iOSMenuListCell> makeRow(const QString& title, bool translucent, const QColor& colour)
{
    auto row = std::make_unique<iOSMenuListCell>();
    row->initWithDictionary({}, 320);
    row->setTitle(title);
    row->setTranslucent(translucent);
    row->setModeBackground(4);
    row->setColor(colour);
    row->refresh();
    return row;
}

} // namespace

TEST(ListMenu, Construction)
{
    auto list = makeList(320, 480);
    EXPECT_EQ(list->type(), "MenuList");
    EXPECT_EQ(list->identifier(), "MenuList");
    EXPECT_EQ(list->autoresizingMask(), 55);
    EXPECT_TRUE(list->menuView()->transparent());
    ASSERT_NE(list->tableView(), nullptr);
    EXPECT_EQ(list->tableView()->frame(), QRectF(0, 120, 320, 360));
    EXPECT_EQ(list->tableView()->autoresizingMask(), 15);
    EXPECT_TRUE(list->tableView()->translucent());
    // No rows and no row limit until settings and modules arrive.
    EXPECT_EQ(list->nbRows(), 0);
    list->refresh();
    EXPECT_EQ(list->tableView()->frame(), QRectF(0, 480, 320, 0));
}

TEST_F(MenuProject, ListRowsAndTableHeight)
{
    const struct {
        const char* name;
        QVariant nbRows; // invalid: the key is absent
        int activeModules;
        qint32 expectedRows;
        int expectedHeight;
    } rows[] = {
        {"three rows, room for six", integer(6), 3, 6, 180},
        {"absent", QVariant(), 8, 6, 360},
        {"zero", integer(0), 8, 6, 360},
        {"negative", integer(-2), 8, 6, 360},
        {"nine", integer(9), 8, 9, 480},
        {"text", "2", 8, 2, 120},
        {"no content modules", integer(6), 0, 6, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        manager.modules()->resize(2);
        for (int i = 0; i < row.activeModules; ++i) {
            addModule(QString("UUID-%1").arg(i), QString("Module %1").arg(i), true);
            addModule(QString("UUID-off-%1").arg(i), "Off", false);
        }
        auto list = makeList(320, 480);
        list->setModules(*manager.modules());
        QVariantMap settings;
        if (row.nbRows.isValid())
            settings.insert("NbRows", row.nbRows);
        list->setSettings(settings);
        EXPECT_EQ(list->nbRows(), row.expectedRows);
        // Every active module has a row, even those below the page's foot.
        EXPECT_EQ(list->items().size(), row.activeModules);
        EXPECT_EQ(list->tableView()->frame(), QRectF(0, 480 - row.expectedHeight, 320, row.expectedHeight));
        for (qsizetype i = 0; i < list->items().size(); ++i) {
            const iOSView* item = list->items().at(i);
            EXPECT_EQ(item->frame(), QRectF(0, 60 * i, 320, 60));
            EXPECT_EQ(item->view()->parentWidget(), list->tableView());
        }
    }
}

TEST_F(MenuProject, ListRowContent)
{
    addModule("UUID-News", "News", true);
    addModule("UUID-Accents", QString::fromUtf8("été"), true);
    addModule("UUID-None", QString(), true);
    auto list = makeList();
    list->setModules(*manager.modules());
    list->setSettings({{"TextColor", "0000FF"}, {"ButtonColor", "FF0000"}, {"EnableButtonColor", integer(1)}});
    EXPECT_EQ(titles(*list), QStringList({"NEWS", QString::fromUtf8("ÉTÉ"), "TITLE"}));
    const auto* row = static_cast<const iOSMenuListCell*>(list->items().first());
    // The stored title stays as it is; the label shows capitals.
    EXPECT_EQ(row->title(), "News");
    EXPECT_EQ(row->rowView()->titleLabel()->textColor(), QColor(Qt::blue));
    EXPECT_FALSE(row->translucent());
    EXPECT_EQ(row->rowView()->color(), QColor(Qt::red));

    // Colour bands off: translucent rows, whatever the button colour.
    list->setEnableButtonColor(0);
    list->refresh();
    for (const iOSView* item : list->items())
        EXPECT_TRUE(static_cast<const iOSMenuListCell*>(item)->translucent());

    // No title colour: a black title.
    list->setTextColor(QColor());
    list->refresh();
    row = static_cast<const iOSMenuListCell*>(list->items().first());
    EXPECT_EQ(row->rowView()->titleLabel()->textColor(), QColor(Qt::black));
}

TEST(ListMenu, RowBands)
{
    const struct {
        bool translucent;
        QColor colour;
        QColor at4, at5, at54, at55;
    } rows[] = {
        {false, Qt::red, QColor(0, 0, 0, 0), Qt::red, Qt::red, QColor(0, 0, 0, 0)},
        {true, Qt::red, QColor(0, 0, 0, 0), QColor(0, 0, 0, 0), QColor(0, 0, 0, 0), QColor(0, 0, 0, 0)},
        // Opaque without a colour: nothing.
        {false, QColor(), QColor(0, 0, 0, 0), QColor(0, 0, 0, 0), QColor(0, 0, 0, 0), QColor(0, 0, 0, 0)},
    };
    for (const auto& r : rows) {
        auto row = makeRow("News", r.translucent, r.colour);
        const QImage image = row->view()->snapshot().pixels();
        EXPECT_EQ(image.pixelColor(300, 4), r.at4);
        EXPECT_EQ(image.pixelColor(300, 5), r.at5);
        EXPECT_EQ(image.pixelColor(300, 54), r.at54);
        EXPECT_EQ(image.pixelColor(300, 55), r.at55);
    }
    // A new colour shows only after the next refresh.
    auto row = makeRow("News", false, Qt::red);
    row->setColor(Qt::green);
    EXPECT_EQ(row->view()->snapshot().pixels().pixelColor(300, 30), QColor(Qt::red));
    row->refresh();
    EXPECT_EQ(row->view()->snapshot().pixels().pixelColor(300, 30), QColor(Qt::green));
}

TEST(ListMenu, RowIcon)
{
    const struct {
        QSize pixels;
        QRectF drawn;
    } rows[] = {
        {{256, 256}, {8, 10, 40, 40}},
        {{256, 128}, {8, 20, 40, 20}}, // scaled down, proportions kept
        {{20, 20}, {18, 20, 20, 20}},  // never enlarged
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pixels.width());
        QImage icon(r.pixels, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::white);
        auto row = makeRow("News", true, QColor());
        row->setTitleColor(Qt::red);
        row->setIcone(Image(icon));
        row->refresh();
        OVImageView* view = row->rowView()->imageView();
        EXPECT_EQ(view->frame(), QRectF(8, 10, 40, 40));
        EXPECT_EQ(view->imageRect().translated(view->frame().topLeft()), r.drawn);
        // Tinted in the title colour.
        const QImage image = row->view()->snapshot().pixels();
        EXPECT_EQ(image.pixelColor(r.drawn.center().toPoint()), QColor(Qt::red));
    }
    auto bare = makeRow("News", true, QColor());
    EXPECT_TRUE(bare->rowView()->imageView()->image().isNull());
    EXPECT_EQ(bare->rowView()->titleLabel()->frame(), QRectF(72, 15, 260, 30));
}

TEST(ListMenu, SettingsKeys)
{
    auto list = makeList();
    list->setSettings({});
    // Always the four integers; colours read black when absent.
    EXPECT_EQ(list->settings(), (QVariantMap{{"NbRows", integer(6)}, {"EnableCustomizeButton", integer(0)},
                                              {"EnableButtonColor", integer(0)}, {"EnableButtonIcon", integer(0)},
                                              {"BGColor", "000000"}, {"ButtonColor", "000000"},
                                              {"TextColor", "000000"}}));
    const QVariantMap full{{"Title", "Menu"}, {"BGColor", "112233"}, {"NbRows", integer(4)},
                           {"ButtonColor", "FF0000"}, {"TextColor", "00FF00"}, {"ButtonImageName", "band.png"},
                           {"EnableCustomizeButton", integer(1)}, {"EnableButtonColor", integer(1)},
                           {"EnableButtonIcon", integer(1)}};
    list->setSettings(full);
    EXPECT_EQ(list->enableCustomizeButtons(), 1);
    EXPECT_EQ(list->settings(), full);
    // Unreadable colours are left out.
    list->setSettings({{"ButtonColor", "zz"}, {"TextColor", "zz"}, {"BGColor", "zz"}});
    EXPECT_EQ(list->settings().size(), 4);

    list->setSettings(full);
    const QVariantMap item = list->dictionary();
    EXPECT_EQ(item.value("Type"), QVariant("MenuList"));
    EXPECT_EQ(item.value("Title"), QVariant("Menu"));
    EXPECT_EQ(item.value("BGColor"), QVariant("112233"));
    EXPECT_EQ(item.value("NbRows"), integer(4));
    EXPECT_EQ(item.value("AutoresizingMask"), integer(55));
    EXPECT_FALSE(item.contains("TextColor"));
}
