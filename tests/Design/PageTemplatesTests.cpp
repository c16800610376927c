// The catalogue of layout thumbnails: what each stands for and how a few of them look.
#include "Design/PageTemplates.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Maker = std::function<std::shared_ptr<PageTemplateView>(const QString&)>;

const struct Named {
    const char* identifier;
    Maker make;
} kCatalogue[] = {
    {"PageGenericGrid", PageTemplates::pageLayoutGrid},
    {"PageGenericList", PageTemplates::pageLayoutList},
    {"PageStoreListWithHeader", PageTemplates::pageLayoutListWithHeader},
    {"PageGenericSlide", PageTemplates::pageLayoutSlide},
    {"SlideStoreProduct_1", PageTemplates::pageSlideProduct},
    {"StoreListWithHeader", PageTemplates::pageStoreListWithHeader},
    {"SlideStoreProductFullscreen", PageTemplates::pageSlideProductFullscreen},
    {"SlideStoreProductHalfPage", PageTemplates::pageSlideProductHalfPage},
    {"GridCellCatalogCategory_1", PageTemplates::pageGridCatalogCategory_1},
    {"GridCellCatalogCategory_2", PageTemplates::pageGridCatalogCategory_2},
    {"GridCellCatalogCategory_3", PageTemplates::pageGridCatalogCategory_3},
    {"TableCellCatalogCategory_1", PageTemplates::pageListCatalogCategory_1},
    {"TableCellCatalogCategory_2", PageTemplates::pageListCatalogCategory_2},
    {"TableCellCatalogCategory_3", PageTemplates::pageListCatalogCategory_3},
    {"TableCellNews_1", PageTemplates::pageNews_Type_1},
    {"TableCellNews_2", PageTemplates::pageNews_Type_2},
    {"TableCellNews_4", PageTemplates::pageNews_Type_3},
    {"TableCellNews_5", PageTemplates::pageNews_Type_4},
    {"PagePhotosSets_2", PageTemplates::pageGridPhotosSets},
    {"PagePhotosSets", PageTemplates::pageListPhotosSets},
    {"TableCellVideo_1", PageTemplates::pageVideos_Type_1},
    {"TableCellVideo_2", PageTemplates::pageVideos_Type_2},
    {"TableCellVideo_3", PageTemplates::pageVideos_Type_3},
};

QImage picture(const std::shared_ptr<PageTemplateView>& thumbnail)
{
    return thumbnail->picture().pixels();
}

TEST(PageTemplates, EachThumbnailCarriesWhatItStandsFor)
{
    for (const Named& row : kCatalogue) {
        const auto thumbnail = row.make(row.identifier);
        EXPECT_EQ(thumbnail->pageIdentifier(), row.identifier);
        EXPECT_EQ(thumbnail->pageTag(), 0);
        EXPECT_EQ(thumbnail->frame(), QRectF(0, 0, 104, 154)) << row.identifier;
    }
    for (qint64 tag : {0, 1}) {
        for (const auto& thumbnail : {PageTemplates::pageTwitter_Type_1(tag), PageTemplates::pageTwitter_Type_2(tag)}) {
            EXPECT_EQ(thumbnail->pageTag(), tag);
            EXPECT_TRUE(thumbnail->pageIdentifier().isNull());
        }
    }
}

// Greys are 16 x level in every channel; points are the thumbnail's (content + 2).
TEST(PageTemplates, PicturesShowTheirPageGreyCellsAndOddities)
{
    const struct {
        const char* what;
        std::shared_ptr<PageTemplateView> thumbnail;
        QPoint at;
        int grey;
    } probes[] = {
        {"light page border", PageTemplates::pageLayoutGrid("g"), {0, 0}, 240},
        {"light page border, bottom", PageTemplates::pageLayoutGrid("g"), {1, 153}, 240},
        {"grid tile", PageTemplates::pageLayoutGrid("g"), {8, 8}, 208},
        {"darker page border", PageTemplates::pageNews_Type_1("n"), {103, 77}, 160},
        {"level 16 is plain white", PageTemplates::pageNews_Type_1("n"), {52, 3}, 255},
        {"page grey separates rows", PageTemplates::pageNews_Type_1("n"), {52, 26}, 160},
        {"square of a news row", PageTemplates::pageNews_Type_1("n"), {10, 10}, 224},
        {"fourth list row cut at the area's edge", PageTemplates::pageLayoutList("l"), {12, 151}, 208},
        {"border below the cut row", PageTemplates::pageLayoutList("l"), {12, 152}, 240},
        {"slide block reaches the area's bottom", PageTemplates::pageLayoutSlide("s"), {50, 151}, 208},
        {"slide arrow", PageTemplates::pageLayoutSlide("s"), {10, 77}, 176},
        {"left caption line at 38", PageTemplates::pageGridPhotosSets("p"), {22, 40}, 224},
        {"right caption line one point lower", PageTemplates::pageGridPhotosSets("p"), {72, 40}, 144},
        {"right caption line at 39", PageTemplates::pageGridPhotosSets("p"), {72, 41}, 224},
        {"white cell colour", PageTemplates::pageVideos_Type_3("v"), {4, 4}, 255},
        {"third tab up to the cell's edge", PageTemplates::pageTwitter_Type_2(1), {101, 49}, 240},
        {"third tab cut at x 100", PageTemplates::pageTwitter_Type_2(1), {102, 49}, 160},
        {"profile circle", PageTemplates::pageTwitter_Type_2(1), {54, 19}, 255},
        {"last row of the profile page cut to 17", PageTemplates::pageTwitter_Type_2(1), {52, 151}, 255},
    };
    for (const auto& probe : probes) {
        const QColor seen = picture(probe.thumbnail).pixelColor(probe.at);
        EXPECT_EQ(seen, QColor(probe.grey, probe.grey, probe.grey)) << probe.what << ": " << seen.red();
    }
}

// The kept picture is painted from the cells directly; it must match what the view itself draws.
TEST(PageTemplates, EveryCallBuildsANewThumbnailWithTheSamePicture)
{
    for (const Named& row : kCatalogue) {
        const auto first = row.make("a");
        const auto second = row.make("a");
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(picture(first), picture(second)) << row.identifier;
        EXPECT_EQ(picture(first), first->snapshot().pixels()) << row.identifier;
    }
    // Styles that share their cell differ only in what they stand for.
    const QImage news = picture(PageTemplates::pageNews_Type_1("a"));
    EXPECT_EQ(picture(PageTemplates::pageListPhotosSets("b")), news);
    EXPECT_EQ(picture(PageTemplates::pageTwitter_Type_1(0)), news);
    EXPECT_EQ(picture(PageTemplates::pageNews_Type_3("a")), picture(PageTemplates::pageListCatalogCategory_1("b")));
    EXPECT_NE(picture(PageTemplates::pageNews_Type_4("a")), news);
}

// All 25 pictures on one sheet, for a person to look at.
TEST(PageTemplates, ContactSheet)
{
    QList<std::shared_ptr<PageTemplateView>> all;
    for (const Named& row : kCatalogue)
        all.append(row.make(row.identifier));
    all.append(PageTemplates::pageTwitter_Type_1(0));
    all.append(PageTemplates::pageTwitter_Type_2(1));
    ASSERT_EQ(all.size(), 25);
    QImage sheet(5 * 120 + 16, 5 * 170 + 16, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < all.size(); ++i)
        painter.drawImage(QPointF(16 + (i % 5) * 120, 16 + (i / 5) * 170), picture(all[i]));
    painter.end();
    EXPECT_EQ(sheet.pixelColor(16, 16), QColor(240, 240, 240));
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        sheet.save(QDir(QString::fromLocal8Bit(dir)).filePath("page-templates.png"));
}

} // namespace
