#include "App/OVDevice.h"
#include "App/OneCustomTheme.h"
#include "App/OneProject.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/iOSBarButtonItem.h"
#include "Canvas/iOSBarButtonItemView.h"
#include "Canvas/iOSNavigationBar.h"
#include "Canvas/iOSNavigationBarView.h"
#include "Canvas/iOSToolBar.h"
#include "Canvas/iOSToolBarItem.h"
#include "Canvas/iOSToolBarItemView.h"
#include "Canvas/iOSToolBarView.h"
#include "Extensions/UIFlatButton.h"
#include "Platform/Log.h"
#include "support/FilledImage.h"
#include "support/IntegerValue.h"
#include "support/ViewPixels.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

bool near(QColor a, QColor b, int tolerance = 2)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

int textWidth(const QString& text)
{
    return int(QFontMetricsF(OneCustomTheme::defaultFontWithSize(12)).horizontalAdvance(text));
}

QVariantMap toolBarItem(const QString& title)
{
    return {{"Type", "ToolbarItem"}, {"Title", title}};
}

QVariantMap toolBarPage(int items, qint64 y = 436)
{
    QVariantList children;
    for (int i = 0; i < items; ++i)
        children.append(toolBarItem(QString("Item %1").arg(i)));
    return {{"Type", "Toolbar"}, {"FrameOriginX", integer(0)}, {"FrameOriginY", integer(y)},
            {"FrameSizeWidth", integer(320)}, {"FrameSizeHeight", integer(44)}, {"Items", children}};
}

// A project holding the pictures the bars name.
class Bars : public ::testing::Test {
protected:
    void SetUp() override
    {
        project.addImage(filled(30, 30, Qt::green, QImage::Format_ARGB32_Premultiplied), "navbar.png");
        project.addImage(filled(30, 30, Qt::red, QImage::Format_ARGB32_Premultiplied), "navbar@2x.png");
        project.addImage(filled(320, 44, Qt::red, QImage::Format_ARGB32_Premultiplied), "toolbar@2x.png");
        project.addImage(filled(60, 60, Qt::blue, QImage::Format_ARGB32_Premultiplied), "share.png");
        project.addImage(filled(20, 20, Qt::black, QImage::Format_ARGB32_Premultiplied), "icon.png");
        CanvasProject::setProject(&project);
    }
    void TearDown() override
    {
        CanvasProject::setProject(nullptr);
        OVDevice::mainDevice()->setRetina(false);
    }

    OneProject project;
};

const QColor separatorGrey(175, 175, 175);

} // namespace

TEST_F(Bars, NavigationBarBackgroundsAndSeparator)
{
    // Type 4 on a 64-point bar: tint on rows 0 to 62, the line on 62, row 63 clear.
    iOSNavigationBarView bar(QRectF(0, 0, 320, 64));
    bar.setTitle(QString());
    bar.setType(4);
    bar.setTintColor(Qt::red);
    QImage image = render(&bar);
    for (int y = 0; y < 62; ++y)
        ASSERT_EQ(image.pixelColor(2, y), QColor(Qt::red)) << y;
    EXPECT_TRUE(near(image.pixelColor(2, 62), separatorGrey));
    EXPECT_EQ(image.pixelColor(2, 63).alpha(), 0);

    // Retired types draw only the line, at the last row, and say so at every drawing; others say nothing.
    for (const qint32 type : {0, 1, 3, 7, 2}) {
        SCOPED_TRACE(type);
        bar.setType(type);
        LogCapture log;
        image = render(&bar);
        EXPECT_EQ(image.pixelColor(2, 10).alpha(), 0);
        EXPECT_TRUE(near(image.pixelColor(2, 63), separatorGrey));
        EXPECT_EQ(log.contains("iOSNavigationBarView : cette option n'existe plus"), type != 7 && type != 2);
    }

    // Type 2 fills the bar with the custom picture.
    bar.setCustomImage(Image(filled(10, 10, Qt::blue, QImage::Format_ARGB32_Premultiplied)));
    image = render(&bar);
    EXPECT_EQ(image.pixelColor(2, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(318, 61), QColor(Qt::blue));
}

TEST_F(Bars, NavigationBarTitleIsCentredOnSixtyFourPoints)
{
    iOSNavigationBarView bar(QRectF(0, 0, 320, 44));
    bar.setType(7);
    bar.setTitle("HHHH");
    bar.setTintTextColor(Qt::black);
    const QImage image = render(&bar);
    int top = -1, bottom = -1;
    for (int y = 0; y < 43; ++y)
        for (int x = 100; x < 220; ++x)
            if (image.pixelColor(x, y).alpha() > 128) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    ASSERT_GE(top, 0);
    // Capitals sit a little above the middle of their line box.
    EXPECT_NEAR((top + bottom) / 2.0, 32, 4);

    // Without a text colour the title is white.
    bar.setTintTextColor(QColor());
    bar.setType(4);
    bar.setTintColor(Qt::black);
    const QImage white = render(&bar);
    bool anyWhite = false;
    for (int x = 100; x < 220; ++x)
        anyWhite = anyWhite || white.pixelColor(x, (top + bottom) / 2) == QColor(Qt::white);
    EXPECT_TRUE(anyWhite);
}

TEST_F(Bars, NavigationBarModel)
{
    iOSNavigationBar plain;
    plain.init();
    EXPECT_EQ(plain.title(), "Title");
    EXPECT_EQ(plain.type(), "NavigationBar");
    EXPECT_EQ(plain.frame(), QRectF(0, 0, 320, 480));

    // The dictionary initialiser reads no shared key and no default title.
    iOSNavigationBar read;
    read.initWithDictionary({{"FrameOriginX", integer(0)}, {"FrameOriginY", integer(0)}, {"FrameSizeWidth", integer(320)},
                             {"FrameSizeHeight", integer(64)}, {"Hidden", true}, {"Identifier", "bar"},
                             {"UUID", "U"}, {"CustomImage", "navbar.png"}, {"CustomRetinaImage", "navbar@2x.png"}});
    EXPECT_TRUE(read.title().isNull());
    EXPECT_TRUE(read.identifier().isNull());
    EXPECT_FALSE(read.isHidden());
    EXPECT_EQ(read.autoresizingMask(), 9);
    const QVariantMap written = read.dictionary();
    EXPECT_FALSE(written.contains("Title"));
    EXPECT_EQ(written.value("UUID"), QVariant("U"));
    EXPECT_EQ(written.value("CustomImage"), QVariant("navbar.png"));
    EXPECT_EQ(written.value("CustomRetinaImage"), QVariant("navbar@2x.png"));
    EXPECT_EQ(read.customImage().pixels().pixelColor(0, 0), QColor(Qt::green));

    // A double-resolution device shows the project's "navbar@2x.png", whatever the name says.
    OVDevice::mainDevice()->setRetina(true);
    read.refresh();
    EXPECT_EQ(read.customImage().pixels().pixelColor(0, 0), QColor(Qt::red));
    project.deleteImage("navbar@2x.png");
    read.refresh();
    EXPECT_TRUE(read.customImage().isNull());

    // A nil item when there is none changes nothing; an item goes on the bar's view.
    read.setRightButton(nullptr);
    EXPECT_EQ(read.rightButton(), nullptr);
    auto item = std::make_unique<iOSBarButtonItem>();
    item->init();
    iOSBarButtonItem* right = item.get();
    read.setRightButton(std::move(item));
    EXPECT_EQ(right->frame(), QRectF(250, 6, 60, 31));
    EXPECT_EQ(right->view()->superview(), read.view());
    read.setRightButton(nullptr);
    EXPECT_EQ(read.rightButton(), nullptr);
}

TEST_F(Bars, BarButtonWidths)
{
    struct Row {
        qint32 type;
        bool back;
        QString title;
        int width;
    };
    // Type 12's resource icon is 20 points wide; type 99 measures its title even with a picture.
    const Row rows[] = {
        {0, false, QString(), textWidth("Done")},
        {12, false, QString(), 20},
        {99, false, "Share", textWidth("Share")},
        {5, false, QString(), 0},
        {6, false, QString(), 0},
        {150, false, QString(), 0}, // no such type: no title, no icon
        {-3, false, QString(), 0},
        {12, true, QString(), textWidth("Back")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        iOSBarButtonItem item;
        item.init();
        item.setButtonType(row.type);
        item.setTitle(row.title);
        item.setImageName("share.png");
        item.setBackButton(row.back);
        item.refresh();
        EXPECT_EQ(item.itemView()->calcButtonWidth(), row.width);
    }
    iOSBarButtonItem unknown;
    unknown.init();
    unknown.setButtonType(23);
    unknown.refresh();
    EXPECT_EQ(unknown.itemView()->title(), "");
    EXPECT_TRUE(unknown.systemImage().isNull());
    EXPECT_EQ(iOSBarButtonItem::titleWithType().size(), 23);
    EXPECT_EQ(iOSBarButtonItem::imageNameWithType().size(), 23);

    // The bar sizes its right item to the width plus 20 against its right edge less 8.
    iOSNavigationBarView bar(QRectF(0, 0, 320, 64));
    EXPECT_EQ(bar.leftButton()->frame(), QRectF(8, 6, 60, 30));
    EXPECT_EQ(bar.rightButton()->frame(), QRectF(252, 6, 60, 30));
    bar.rightButton()->setButtonType(12);
    bar.rightButton()->refresh();
    bar.layoutButtons();
    EXPECT_EQ(bar.rightButton()->frame(), QRectF(272, 6, 40, 30));
    bar.rightButton()->setButtonType(5);
    bar.rightButton()->refresh();
    bar.layoutButtons();
    EXPECT_EQ(bar.rightButton()->frame(), QRectF(292, 6, 20, 30));
    EXPECT_EQ(bar.leftButton()->frame(), QRectF(8, 6, 60, 30));
}

TEST_F(Bars, BackButtonThreeSlicesAndOneFlatFace)
{
    iOSBarButtonItem back;
    back.init();
    back.setBackButton(true);
    back.refresh();
    const QImage image = render(back.view());
    ASSERT_EQ(image.size(), QSize(60, 30));
    // The arrow's point at the left, the rounded cap at the right.
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);
    EXPECT_GT(image.pixelColor(1, 15).alpha(), 0);
    EXPECT_EQ(image.pixelColor(59, 0).alpha(), 0);
    EXPECT_GT(image.pixelColor(59, 15).alpha(), 0);
    // One column stretched from x 14 to x 54: every row alike across it where no text is.
    for (int y = 0; y < 30; ++y)
        for (int x : {14, 15, 50, 53})
            ASSERT_TRUE(near(image.pixelColor(x, y), image.pixelColor(51, y))) << x << "," << y;
    // "Back" in white over the middle.
    bool text = false;
    for (int y = 6; y < 24; ++y)
        for (int x = 16; x < 50; ++x)
            text = text || image.pixelColor(x, y).lightness() > 200;
    EXPECT_TRUE(text);
    EXPECT_TRUE(back.view()->findChildren<UIFlatButton*>().isEmpty());

    // Any other item draws a flat face, made once however often it draws.
    iOSBarButtonItem right;
    right.init();
    right.refresh();
    for (int i = 0; i < 3; ++i)
        render(right.view());
    EXPECT_EQ(right.view()->findChildren<UIFlatButton*>().size(), 1);
}

// The face must be a subview before anything draws: one added while painting
// is missing from that paint, so a screen's first picture lost its right button.
TEST_F(Bars, RightButtonFaceIsInTheFirstRender)
{
    iOSNavigationBarView bar(QRectF(0, 0, 320, 64));
    bar.setType(7); // no background under the face
    iOSBarButtonItem* right = bar.rightButton();
    right->setButtonType(0);
    right->refresh();
    bar.layoutButtons();
    UIFlatButton* face = right->itemView()->flatButton();
    ASSERT_NE(face, nullptr) << "no face before the first drawing";
    // The default face paints nothing visible; a tint makes it show.
    face->setTintColor(Qt::red);

    const QImage image = render(&bar);
    const QRectF frame = right->frame();
    const int y = int(frame.center().y());
    for (int x : {int(frame.left()) + 3, int(frame.center().x()), int(frame.right()) - 4})
        EXPECT_TRUE(near(image.pixelColor(x, y), Qt::red)) << x;
    EXPECT_EQ(image.pixelColor(int(frame.left()) - 2, y).alpha(), 0);

    // Becoming a back button drops the face; becoming ordinary again gives one back.
    right->setBackButton(true);
    EXPECT_EQ(right->itemView()->flatButton(), nullptr);
    right->setBackButton(false);
    EXPECT_EQ(right->view()->findChildren<UIFlatButton*>().size(), 1);
}

TEST_F(Bars, ToolBarLaysOutOneToFiveItems)
{
    const QList<QList<qint32>> expected = {
        {140}, {40, 240}, {40, 140, 240}, {40, 106, 172, 238}, {40, 90, 140, 190, 240},
    };
    for (int count = 1; count <= 5; ++count) {
        SCOPED_TRACE(count);
        Canvas canvas;
        canvas.createRootItem({{"Type", "SimpleView"}, {"FrameSizeWidth", integer(320)}, {"FrameSizeHeight", integer(480)}});
        auto* bar = dynamic_cast<iOSToolBar*>(canvas.addNewItem(toolBarPage(count, 100)));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->frame(), QRectF(0, 436, 320, 44)); // always at the foot
        ASSERT_EQ(bar->nbOfToolBarItems(), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(bar->toolBarItemAtIndex(i)->frame(), QRectF(expected[count - 1][i], 2, 40, 40));
            EXPECT_EQ(bar->toolBarItemAtIndex(i)->view()->superview(), bar->view());
        }
    }

    // A sixth item is not taken.
    Canvas canvas;
    canvas.createRootItem({{"Type", "SimpleView"}, {"FrameSizeWidth", integer(320)}, {"FrameSizeHeight", integer(480)}});
    auto* bar = dynamic_cast<iOSToolBar*>(canvas.addNewItem(toolBarPage(6)));
    ASSERT_EQ(bar->nbOfToolBarItems(), 5);
    EXPECT_EQ(bar->toolBarItemAtIndex(4)->frame().x(), 240);
    EXPECT_EQ(bar->view()->subviews().size(), 5);

    // Removing needs more than two items; the removed view leaves the bar.
    iOSViewView* removedView = bar->toolBarItemAtIndex(1)->view();
    bar->removeItemAtIndex(1);
    bar->refresh();
    EXPECT_EQ(bar->nbOfToolBarItems(), 4);
    EXPECT_FALSE(bar->view()->subviews().contains(removedView));
    bar->removeItemAtIndex(0);
    bar->removeItemAtIndex(0);
    EXPECT_EQ(bar->nbOfToolBarItems(), 2);
    bar->removeItemAtIndex(0);
    bar->removeItemAtIndex(7);
    EXPECT_EQ(bar->nbOfToolBarItems(), 2);
    EXPECT_EQ(bar->toolBarItemAtIndex(2), nullptr);

    // An item's refresh lays its whole bar out again.
    iOSToolBarItem* first = bar->toolBarItemAtIndex(0);
    first->setFrame(QRectF(0, 0, 5, 5));
    bar->toolBarItemAtIndex(1)->refresh();
    EXPECT_EQ(first->frame(), QRectF(40, 2, 40, 40));
}

TEST_F(Bars, ToolBarSettingsAndTheme)
{
    iOSToolBar bar;
    bar.initWithDictionary(toolBarPage(0));
    EXPECT_EQ(bar.tintColor(), QColor(Qt::white));
    EXPECT_EQ(bar.textTintColor(), QColor(146, 146, 146));
    EXPECT_EQ(bar.selectedItemColor(), QColor(0, 122, 255));

    const QVariantMap settings{{"BarStyle", integer(1)},        {"BackgroundImage", "bar.png"},
                               {"RetinaBackgroundImage", "bar@2x.png"}, {"TintColor", "112233"},
                               {"TextTintColor", "445566"},    {"SelectedItemColor", "778899"}};
    bar.setSettings(settings);
    iOSToolBar other;
    other.initWithDictionary(toolBarPage(0));
    other.setSettings(bar.settings());
    EXPECT_EQ(other.settings(), settings);
    EXPECT_EQ(other.dictionary().value("TintColor"), QVariant("112233"));

    // Absent names clear; absent colours stay.
    other.setSettings({{"BarStyle", integer(2)}});
    EXPECT_TRUE(other.backgroundImageName().isNull());
    EXPECT_TRUE(other.backgroundRetinaImageName().isNull());
    EXPECT_EQ(other.tintColor(), QColor(0x11, 0x22, 0x33));

    // The theme always names the project's tool-bar pictures; style 1 shows the double-resolution one.
    other.setTheme({{"ToolBarStyle", integer(1)}, {"ToolBarTintColor", "0000FF"}});
    EXPECT_EQ(other.backgroundImageName(), "toolbar.png");
    EXPECT_EQ(other.backgroundRetinaImageName(), "toolbar@2x.png");
    EXPECT_EQ(other.barStyle(), 1);
    EXPECT_EQ(other.textTintColor(), QColor(0x44, 0x55, 0x66));
    EXPECT_EQ(render(other.view()).pixelColor(10, 10), QColor(Qt::red));
}

TEST_F(Bars, ToolBarStylesDraw)
{
    iOSToolBarView view(QRectF(0, 0, 320, 44));
    struct Row {
        qint32 style;
        QColor tint;
        QColor expected; // at (5, 20); invalid: nothing drawn
    };
    const Row rows[] = {
        {1, QColor(), QColor(220, 220, 220)},
        {1, Qt::green, Qt::green},
        {2, Qt::green, Qt::green},
        {4, Qt::blue, Qt::blue},
        {3, Qt::green, QColor()},
        {9, Qt::green, QColor()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style);
        view.setBarStyle(row.style);
        view.setTintColor(row.tint);
        const QColor drawn = render(&view).pixelColor(5, 20);
        if (row.expected.isValid())
            EXPECT_EQ(drawn, row.expected);
        else
            EXPECT_EQ(drawn.alpha(), 0);
    }
    // Style 0: the blue bar picture across the whole width, its dark line on top.
    view.setBarStyle(0);
    const QImage blue = render(&view);
    for (int x : {0, 160, 319}) {
        EXPECT_TRUE(near(blue.pixelColor(x, 0), QColor(45, 55, 72), 3)) << x;
        EXPECT_GT(blue.pixelColor(x, 22).blue(), blue.pixelColor(x, 22).red()) << x;
    }
}

TEST_F(Bars, ToolBarItemDrawsItsIconWhite)
{
    iOSToolBarItem item;
    item.initWithDictionary({});
    item.setFrame(QRectF(0, 0, 40, 40));
    // Neither title nor picture: nothing.
    QImage image = render(item.view());
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(image.pixelColor(x, y).alpha(), 0);

    item.setImage("icon.png");
    item.setTitle(QString()); // ignored
    item.setTitle("Go");
    item.setTitle(QString());
    EXPECT_EQ(item.title(), "Go");
    item.refresh();
    image = render(item.view());
    EXPECT_EQ(image.pixelColor(20, 15), QColor(Qt::white)); // the black 20 x 20 icon, centred, in white
    EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0);
    const QVariantMap written = item.dictionary();
    EXPECT_EQ(written.value("ImageName"), QVariant("icon.png"));
    EXPECT_EQ(written.value("Title"), QVariant("Go"));
    EXPECT_EQ(written.value("Sticky"), QVariant(false));
    EXPECT_EQ(written.value("Tag"), integer(0));
}
