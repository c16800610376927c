#include "DrawingProbes.h"
#include "MenuFixture.h"
#include "Canvas/CanvasView.h"
#include "Lists/iOSTableViewView.h"
#include "Menus/iOSMenuButton.h"
#include "Menus/iOSMenuButtons.h"
#include "Menus/iOSMenuList.h"

namespace {

// The buttons and list pages of a phone project with five content modules,
// as the navigation module drives them, written as pictures for a person to
// look at; a few probes keep them honest.
class MenuPages : public MenuProject {
protected:
    void SetUp() override
    {
        MenuProject::SetUp();
        project.setType(0);
        const QColor pages[] = {Qt::darkGreen, Qt::darkRed, Qt::darkBlue, Qt::darkYellow, Qt::darkMagenta};
        const char* titles[] = {"News", "Videos", "Photos", "Music", "Weather"};
        for (int i = 0; i < 5; ++i)
            addModule(QString("UUID-%1").arg(i), titles[i], true, pages[i]);
    }

    template <class Menu>
    Menu* page(const QString& type, const QString& identifier, const QString& control)
    {
        BasicView* screen = project.createView({{"Type", type}, {"UUID", "UUID-" + identifier}, {"Identifier", identifier}});
        EXPECT_NE(screen, nullptr);
        m_screen = screen;
        return screen ? dynamic_cast<Menu*>(screen->canvas()->rootItem()->viewWithIdentifier(control)) : nullptr;
    }
    QImage draw() { return m_screen->canvas()->view()->snapshot().pixels(); }

    BasicView* m_screen = nullptr;
};

const QColor band(0x2C, 0x3E, 0x50);

} // namespace

TEST_F(MenuPages, PhoneButtonsPage)
{
    auto* menu = page<iOSMenuButtons>("ButtonsMenuView", "PageMenuButtons", "MenuButtons");
    ASSERT_NE(menu, nullptr);
    menu->setModules(*manager.modules());
    QVariantMap settings{{"EnableButtonText", integer(1)}, {"EnableButtonColor", integer(1)},
                         {"ButtonColor", "2C3E50"}, {"TextColor", "FFFFFF"}, {"ButtonMargin", integer(4)}};
    menu->setSettings(settings);
    ASSERT_EQ(menu->buttons().size(), 5u);
    QImage image = draw();
    saveSnapshot(image, "buttons-menu-top.png");
    const QPointF origin = menu->view()->mapTo(m_screen->canvas()->view(), QPoint(0, 0));
    const QRectF first = menu->buttons().front()->frame().translated(origin);
    EXPECT_EQ(image.pixelColor(first.topLeft().toPoint() + QPoint(2, 2)), band);
    // The icon, white, centred above the title.
    EXPECT_EQ(image.pixelColor((first.center() + QPointF(0, -15)).toPoint()), QColor(Qt::white));

    settings.insert("VerticalAlignment", integer(1));
    settings.insert("MenuMarginTopBottom", integer(20));
    menu->setSettings(settings);
    image = draw();
    saveSnapshot(image, "buttons-menu-bottom.png");
    const QRectF last = menu->buttons().back()->frame().translated(origin);
    // Standing on the bottom, a button sits at the top of its cell: the
    // margin below the grid is the menu's 20 and twice the button's 4.
    EXPECT_EQ(last.bottom(), menu->view()->frame().height() + origin.y() - 28);
    EXPECT_EQ(image.pixelColor(last.topLeft().toPoint() + QPoint(2, 2)), band);
}

TEST_F(MenuPages, PhoneListPage)
{
    auto* list = page<iOSMenuList>("MenuListView", "PageMenuList", "MenuList");
    ASSERT_NE(list, nullptr);
    list->setModules(*manager.modules());
    list->setSettings({{"EnableButtonColor", integer(1)}, {"ButtonColor", "2C3E50"}, {"TextColor", "FFFFFF"},
                       {"NbRows", integer(4)}});
    const QImage image = draw();
    saveSnapshot(image, "list-menu.png");
    // Four of the five rows, at the foot of the page.
    const QPointF origin = list->tableView()->mapTo(m_screen->canvas()->view(), QPoint(0, 0));
    EXPECT_EQ(origin.y() + 240, image.height());
    EXPECT_EQ(image.pixelColor(300, int(origin.y()) + 30), band);
    EXPECT_EQ(image.pixelColor(300, int(origin.y()) + 62), QColor(Qt::white)); // the gap between bands
}
