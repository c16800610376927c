/*
 * Checks the device selector's tabs and the preview toolbar buttons by sending presses and
 * sampling rendered pixels. Tabs acts as both data source and delegate: it lists the devices and
 * records every tag the selector reports. square() gives an opaque black icon, so tinting shows
 * plainly on its pixels.
 */
#include "Canvas/CustomDeviceSelector.h"
#include "Canvas/CustomDeviceSelectorDataSource.h"
#include "Canvas/CustomDeviceSelectorDelegate.h"
#include "Canvas/PreviewButton.h"
#include "Canvas/ToolBarButton.h"
#include "Platform/Image.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

struct Tabs : CustomDeviceSelectorDataSource, CustomDeviceSelectorDelegate {
    QList<QVariantMap> devices;
    QList<int> selected;
    int numberOfTabsInDeviceView(CustomDeviceSelector*) override { return int(devices.size()); }
    // QList::value returns an empty map for an index outside the list.
    QVariantMap deviceView(CustomDeviceSelector*, int index) override { return devices.value(index); }
    // Appends each reported tag, so a test sees both how many selections were made and which ones.
    void deviceViewDidSelectTag(CustomDeviceSelector*, int tag) override { selected << tag; }
};

Image square()
{
    QImage pixels(20, 20, QImage::Format_ARGB32);
    pixels.fill(Qt::black);
    return Image(pixels);
}

// Sends a left-button press at (x, 10) straight to the selector and returns whether the selector
// left the event accepted.
bool pressSelector(CustomDeviceSelector& selector, double x)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(x, 10), QPointF(x, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A QMouseEvent starts out accepted. Ignoring it first means isAccepted() reflects only what
    // the selector's handler did.
    event.ignore();
    QCoreApplication::sendEvent(&selector, &event);
    return event.isAccepted();
}

TEST(CustomDeviceSelector, TabsDrawSixtyApartButHitAtSixtyTwo)
{
    Tabs tabs;
    for (int tag : {1, 2, 10})
        tabs.devices.append({{"Image", QVariant::fromValue(square())}, {"Tag", tag}, {"Name", "D"}});
    // 180 wide with 60-wide tabs, so three tabs are drawn at x 0, 60 and 120.
    CustomDeviceSelector selector(QRectF(0, 0, 180, 60));
    selector.setTabItemWidth(60);
    selector.setDataSource(&tabs);
    selector.setDelegate(&tabs);

    struct Click {
        double x;
        QList<int> selected; // what the delegate hears
        bool swallowed;
    };
    // Hits are found at 62-point spacing. x 121 falls in the third drawn tab but selects tag 2,
    // and x 124 already reaches tag 10. x 181, past the selector's width, selects nothing but the
    // press is accepted.
    for (const Click& click : {Click{121, {2}, false}, Click{124, {10}, false}, Click{30, {1}, false},
                               Click{181, {}, true}}) {
        tabs.selected.clear();
        const bool accepted = pressSelector(selector, click.x);
        EXPECT_EQ(tabs.selected, click.selected) << click.x;
        // A press that selects a tab leaves the event ignored.
        EXPECT_EQ(accepted, click.swallowed) << click.x;
    }

    // The selected tab is drawn blue (#2183F7), the others dark grey.
    selector.setSelectedTag(10);
    QImage image(180, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Rendered with its children into a transparent image, so only what the selector paints has
    // colour.
    selector.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // x 150 is the middle of the third tab (120 + 30) and x 30 the middle of the first, both at
    // row 34.
    EXPECT_EQ(image.pixelColor(120 + 30, 60 - 16 - 10), QColor(33, 131, 247));
    EXPECT_EQ(image.pixelColor(30, 60 - 16 - 10), QColor(77, 77, 77));
}

TEST(CustomDeviceSelector, OneTabOrNoneTakesNoSelection)
{
    Tabs tabs;
    // The single device has no Image key. A press on it reports no tag, and selectedTag() stays 0.
    tabs.devices.append({{"Tag", 4}, {"Name", "Only"}});
    CustomDeviceSelector selector(QRectF(0, 0, 60, 60));
    selector.setTabItemWidth(60);
    selector.setDataSource(&tabs);
    selector.setDelegate(&tabs);
    pressSelector(selector, 10);
    EXPECT_TRUE(tabs.selected.isEmpty());
    EXPECT_EQ(selector.selectedTag(), 0);
}

TEST(PreviewToolbarButtons, FacesFollowTheirState)
{
    PreviewButton preview("Preview");
    preview.resize(110, 32);
    const QImage face = preview.grab().toImage();
    // Only rgb() is compared, so the alpha of the grabbed pixel does not matter.
    EXPECT_EQ(face.pixelColor(6, 16).rgb(), QColor(79, 193, 233).rgb());

    ToolBarButton tool("Shop", square());
    tool.resize(72, 60);
    // The same icon pixel at (36, 26) is grabbed disabled and then enabled, so the only change is
    // the tint.
    tool.setEnabled(false);
    const QImage disabled = tool.grab().toImage();
    EXPECT_EQ(disabled.pixelColor(36, 26).rgb(), QColor(170, 170, 170).rgb()) << "light grey when disabled";
    tool.setEnabled(true);
    const QImage enabled = tool.grab().toImage();
    EXPECT_EQ(enabled.pixelColor(36, 26).rgb(), QColor(Qt::black).rgb()) << "untinted when enabled";
}

}
