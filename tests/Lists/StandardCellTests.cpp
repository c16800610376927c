/*
 * Checks the standard table cell: the frames it gives its labels and accessory for each style and
 * accessory, the colours and alignment its labels take, the keys it writes back to its dictionary,
 * and how its title moves once a picture is set. The cell helper builds an iOSTableCellStd through
 * initWithDictionary, 320 wide and 44 high by default, and each test reads the parts through
 * stdView.
 */
#include "Extensions/NSLabel.h"
#include "Lists/iOSTableCellStd.h"
#include "Lists/iOSTableCellStdView.h"
#include "Platform/ImageView.h"
#include "support/IntegerValue.h"

#include <gtest/gtest.h>

namespace {

// Takes the height before the width, while initWithDictionary takes the width first.
std::unique_ptr<iOSTableCellStd> cell(const QVariantMap& item, qint32 height = 44, qint32 width = 320)
{
    auto made = std::make_unique<iOSTableCellStd>();
    made->initWithDictionary(item, width, height);
    return made;
}

// The colour the tests expect on the title in style 2 and on the detail text in style 1.
const QColor detailBlue(75, 100, 146);

} // namespace

TEST(StandardCell, FramesByStyleAndAccessory)
{
    // A null accessory frame means no accessory image is shown at all.
    struct Row {
        const char* name;
        qint64 style;
        qint64 accessory;
        qint32 height;
        QRectF accessoryFrame;
        QRectF text;
        QRectF detail;
        int detailAlignment; // 0 left, 1 right, 2 centred
    };
    // Disclosure 10 x 14, detail button 24 x 24, switch 51 x 31 points.
    const Row rows[] = {
        {"style 0, disclosure", 0, 1, 44, {300, 15, 10, 14}, {10, 0, 285, 44}, {70, 0, 0, 0}, 2},
        {"style 0, none", 0, 0, 44, {}, {10, 0, 305, 44}, {70, 0, 0, 0}, 2},
        {"style 1, disclosure", 1, 1, 44, {300, 15, 10, 14}, {10, 0, 285, 44}, {190, 0, 100, 44}, 1},
        {"style 2, disclosure", 2, 1, 44, {300, 15, 10, 14}, {10, 0, 100, 44}, {110, 0, 225, 44}, 0},
        {"style 3, 60 high", 3, 1, 60, {300, 23, 10, 14}, {10, 10, 285, 20}, {10, 30, 285, 22}, 0},
        {"style 1, detail button, 60 high", 1, 2, 60, {286, 18, 24, 24}, {10, 0, 271, 60}, {176, 0, 100, 60}, 1},
        {"style 0, switch: half a point rounds away from zero", 0, 10, 44, {259, 7, 51, 31}, {10, 0, 244, 44}, {70, 0, 0, 0}, 2},
        {"unknown accessory", 0, 5, 44, {}, {10, 0, 305, 44}, {70, 0, 0, 0}, 2},
        // Style 7 leaves the labels where the first layout put them, before the accessory counted.
        {"style 7 leaves the labels", 7, 1, 44, {300, 15, 10, 14}, {10, 0, 305, 44}, {70, 0, 0, 0}, 2},
    };
    // The title ends 5 points before the accessory: a disclosure at 300 gives 10 + 285 = 295, a
    // detail button at 286 gives 281, a switch at 259 gives 254, and no accessory gives 315. The
    // disclosure sits 10 from the right edge and is centred vertically, (44 - 14) / 2 = 15; the
    // switch's (44 - 31) / 2 = 6.5 becomes 7.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto row = cell({{"style", integer(r.style)}, {"accessory", integer(r.accessory)}, {"text", "Title"}}, r.height);
        iOSTableCellStdView* view = row->stdView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->accessoryView()->frame(), r.accessoryFrame);
        // The accessory image is null exactly when the row expects no accessory frame, which
        // includes the unknown accessory 5.
        EXPECT_EQ(static_cast<ImageView*>(view->accessoryView())->image().isNull(), r.accessoryFrame.isNull());
        EXPECT_EQ(view->textLabel()->frame(), r.text);
        EXPECT_EQ(view->detailTextLabel()->frame(), r.detail);
        EXPECT_EQ(view->detailTextLabel()->textAlignment(), r.detailAlignment);
        // The background covers the whole cell for every style and height.
        EXPECT_EQ(view->backgroundView()->frame(), QRectF(0, 0, 320, r.height));
    }
}

TEST(StandardCell, LabelsShowTheTextsInTheStylesLook)
{
    // Style 2 gives the title the detail blue, alignment 1 and the detail black, the reverse of
    // style 1.
    auto row = cell({{"style", integer(2)}, {"text", "Name"}, {"detailedText", "Ada"}});
    NSLabel* text = row->stdView()->textLabel();
    NSLabel* detail = row->stdView()->detailTextLabel();
    EXPECT_EQ(text->text(), "Name");
    EXPECT_EQ(detail->text(), "Ada");
    // The shown text carries the look of style 2, not that of the first layout.
    EXPECT_EQ(text->cell().styledValue().color, detailBlue);
    EXPECT_EQ(text->cell().styledValue().alignment, 1);
    EXPECT_EQ(detail->cell().styledValue().color, QColor(Qt::black));

    // The checks come after refresh, which applies the emptied text and the style change together.
    row->setText(QString());
    row->setStyle(1);
    row->refresh();
    EXPECT_EQ(text->text(), "");
    // Switching to style 1 moves the blue onto the detail label.
    EXPECT_EQ(detail->cell().styledValue().color, detailBlue);
}

TEST(StandardCell, KeysWrittenBack)
{
    const QVariantMap item = {{"text", "One"}, {"detailedText", "1"}, {"BGImageName", "bg.png"},
                              {"SelectedBGImageName", "sel.png"}, {"ImageViewImageName", "icon.png"},
                              {"AccessoryViewImageName", "acc.png"}, {"style", integer(3)}, {"accessory", integer(10)}};
    // Every key given in the item must come back with the same value, alongside the type, the
    // frame size and the resizing mask the cell adds itself.
    const QVariantMap written = cell(item, 60)->dictionary();
    for (auto it = item.cbegin(); it != item.cend(); ++it)
        EXPECT_EQ(written.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(written.value("Type"), QVariant("ListCellStd"));
    EXPECT_EQ(written.value("FrameSizeWidth"), integer(320));
    EXPECT_EQ(written.value("FrameSizeHeight"), integer(60));
    EXPECT_EQ(written.value("AutoresizingMask"), integer(39));

    const QVariantMap bare = cell({})->dictionary();
    // Style and accessory are written as 0 even when the item lacks them, while the string keys
    // are left out entirely.
    EXPECT_EQ(bare.value("style"), integer(0));
    EXPECT_EQ(bare.value("accessory"), integer(0));
    for (const char* key : {"text", "detailedText", "BGImageName", "SelectedBGImageName", "ImageViewImageName", "AccessoryViewImageName"})
        EXPECT_FALSE(bare.contains(key)) << key;
}

TEST(StandardCell, TextsFollowANewPictureOneLayoutLate)
{
    auto row = cell({{"text", "Photo"}});
    iOSTableCellStdView* view = row->stdView();
    ImageView* picture = view->imageView();
    // With no picture the image view is 5 points from the left and has zero width.
    EXPECT_EQ(picture->frame(), QRectF(5, 0, 0, 44));
    picture->setImage(Image::transparent(QSizeF(30, 30)));
    view->layoutSubviews();
    // A 30 x 30 picture is laid out as a 44 x 44 square, the cell's height, but the title stays at
    // x 10 during this pass.
    EXPECT_EQ(picture->frame(), QRectF(5, 0, 44, 44));
    EXPECT_EQ(view->textLabel()->frame().x(), 10);
    view->layoutSubviews();
    // The second layout moves the title past the picture: 5 + 44 + 5 = 54, and 315 - 54 = 261
    // wide.
    EXPECT_EQ(view->textLabel()->frame(), QRectF(54, 0, 261, 44));
}
