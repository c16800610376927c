/*
 * Builds a page on a Canvas that holds a background label, a ListGeneric fed news-style entries by
 * FeedSource, an ImageView and a UserBadge. All three share one cache folder and a local server of
 * solid-colour PNGs. The list's rows show placeholders first, then each row's picture arrives from
 * the first <img> in its description, while the image view and the badge finish their own
 * downloads. Pixel probes on the canvas snapshot check each part, and the page is saved when
 * ORVALIS_SNAPSHOT_DIR is set.
 */
#include "Canvas/Canvas.h"
#include "Canvas/CanvasView.h"
#include "Extensions/DownloadFixtures.h"
#include "Lists/iOSListGeneric.h"
#include "Platform/CacheName.h"
#include "Widgets/iOSImageView.h"
#include "Widgets/iOSUserBadge.h"
#include "support/IntegerValue.h"
#include "support/TestEventLoop.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Answer = LocalHttpServer::Answer;

// The frame keys are inserted last, so they replace any frame the item already had.
QVariantMap at(qint64 x, qint64 y, qint64 w, qint64 h, QVariantMap item)
{
    item.insert({{"FrameOriginX", integer(x)}, {"FrameOriginY", integer(y)}, {"FrameSizeWidth", integer(w)},
                 {"FrameSizeHeight", integer(h)}});
    return item;
}

// Feed entries as a news feed gives them: the picture is the first <img> of the description.
class FeedSource : public iOSListGenericDataSource {
public:
    explicit FeedSource(QStringList pictures) : pictures(std::move(pictures)) {}
    qint64 numberOfSourceItems() override { return pictures.size(); }
    // value(index) gives an empty address for an index out of range, so such an entry's img has no
    // source.
    QVariantMap itemSourceAtIndex(qint32 index) override
    {
        return {{"DataManagerItemTitle", QString("Harbour lights, part %1").arg(index + 1)},
                {"DataManagerItemDescription",
                 QString("<p>The boats came in late.</p><img src=\"%1\"> And the quay was full.").arg(pictures.value(index))}};
    }
    QStringList pictures;
};

} // namespace

// A news page as the preview shows it: the list's rows appear at once with
// their placeholders, the feed's pictures follow from the server, and the
// image view and badge below show their own downloads.
TEST(ContentPage, RowsThenTheirPicturesBesideAnImageViewAndABadge)
{
    LocalHttpServer server;
    const QList<QColor> colors = {QColor(0xC0, 0x39, 0x2B), QColor(0x27, 0xAE, 0x60), QColor(0x29, 0x80, 0xB9)};
    QStringList pictures;
    for (int i = 0; i < colors.size(); ++i) {
        const QByteArray path = "/photo" + QByteArray::number(i) + ".png";
        server.route("GET", path, Answer::text(DownloadFixtures::png(colors[i], QSize(120, 90)), 200, "image/png"));
        pictures << server.url(path).toString();
    }
    server.route("GET", "/banner.png", Answer::text(DownloadFixtures::png(QColor(0xF3, 0x9C, 0x12), QSize(300, 100)), 200, "image/png"));
    server.route("GET", "/me.png", Answer::text(DownloadFixtures::png(QColor(0x8E, 0x44, 0xAD), QSize(48, 48)), 200, "image/png"));
    QTemporaryDir cache;

    Canvas canvas;
    canvas.createRootItem({{"Type", "SimpleView"}, {"FrameSizeWidth", integer(320)}, {"FrameSizeHeight", integer(480)}});
    canvas.addNewItem(at(0, 0, 320, 480, {{"Type", "Label"}, {"Title", ""}, {"BackgroundColor", "D8DCE2"}}));
    // dynamic_cast gives null if the created item is not that class, and the assertion below stops
    // the test before any of them is used.
    auto* list = dynamic_cast<iOSListGeneric*>(canvas.addNewItem(at(0, 0, 320, 240, {{"Type", "ListGeneric"}, {"Identifier", "ListGeneric"}})));
    auto* image = dynamic_cast<iOSImageView*>(canvas.addNewItem(at(10, 260, 180, 120, {{"Type", "ImageView"}, {"ImageMode", integer(3)}, {"DefaultColor", "DDDDDD"}})));
    auto* badge = dynamic_cast<iOSUserBadge*>(canvas.addNewItem(at(200, 260, 110, 110, {{"Type", "UserBadge"}})));
    ASSERT_TRUE(list && image && badge);

    auto source = std::make_shared<FeedSource>(pictures);
    // The cache path is set before the data source and refresh, so the rows look in the cache from
    // their first fill.
    list->setCachePath(cache.path());
    list->setDataSource(source);
    list->refresh();
    // There is one line for each source picture.
    ASSERT_EQ(list->numberOfLines(), 3);
    image->setCachePath(cache.path());
    image->startLoadingDistantImageWithUrl(server.url("/banner.png").toString());
    badge->setCachePath(cache.path());
    badge->startLoadingDistantImageWithUrl(server.url("/me.png").toString());

    // Each row's 60-point picture sits at (10, 10) in its 80-point row.
    auto pictureOfRow = [&](int row) { return canvas.view()->snapshot().pixels().pixelColor(40, 80 * row + 40); };
    for (int row = 0; row < colors.size(); ++row)
        EXPECT_NE(pictureOfRow(row), colors[row]) << "a placeholder until the picture has come";

    ASSERT_TRUE(waitUntil([&] {
        return pictureOfRow(0) == colors[0] && pictureOfRow(1) == colors[1] && pictureOfRow(2) == colors[2]
            && image->imageDownloaded() && badge->imageDownloaded();
    })) << "rows show their pictures once downloaded";
    // Each feed picture is stored in the cache under its cacheNameForURL name.
    for (const QString& url : pictures)
        EXPECT_TRUE(QFile::exists(cache.filePath(cacheNameForURL(url))));

    const QImage page = canvas.view()->snapshot().pixels();
    EXPECT_EQ(page.pixelColor(100, 320), QColor(0xF3, 0x9C, 0x12)); // the banner fills the image view
    EXPECT_EQ(page.pixelColor(255, 315), QColor(0x8E, 0x44, 0xAD)); // the badge's circle
    EXPECT_EQ(page.pixelColor(255, 263), QColor(Qt::white));        // its white disc
    EXPECT_EQ(page.pixelColor(203, 263), QColor(0xD8, 0xDC, 0xE2));  // the page beyond the disc
    // The page is written out only when the snapshot folder variable is set.
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        page.save(QString::fromLocal8Bit(dir) + "/content-page.png");
}
