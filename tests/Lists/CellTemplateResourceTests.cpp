/*
 * Checks that every shipped iOS*.xml cell template in the resources folder loads, has no row class
 * registered for it, and fills a table row or grid tile whose labels all get text. For each
 * template it builds two cells from sample content, one with a picture already in the cache and
 * one without. It paints both onto one sheet, side by side for tiles and stacked for rows, and
 * saves the sheet only when ORVALIS_SNAPSHOT_DIR is set. The helpers choose how the sample item
 * names its picture from the template's picture methods, and they write the picture into the cache
 * first so that no download is needed.
 */
#include "Canvas/RowClasses.h"
#include "Extensions/DownloadFixtures.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Lists/CellTemplate.h"
#include "Lists/iOSGridCellGeneric.h"
#include "Lists/iOSTableCellGeneric.h"
#include "Platform/CacheName.h"
#include "Platform/ResourceLocator.h"
#include "support/WriteFile.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A photo-like picture: a sky over a field, so fitting and cropping show.
QByteArray photo()
{
    // The top 100 rows are sky, the bottom 60 are field, and a sun of radius 22 sits at (180, 45),
    // so any crop or fit shows in the snapshot.
    QImage image(240, 160, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 240, 100, QColor(0x5A, 0x9B, 0xD5));
    painter.fillRect(0, 100, 240, 60, QColor(0x6A, 0xA8, 0x4F));
    painter.setBrush(QColor(0xF4, 0xC4, 0x30));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(180, 45), 22, 22);
    painter.end();
    // The image is encoded as PNG in memory so it can be written to the cache as a file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An OVImageView item without a Source map adds an empty string, which matches none of the methods
// checked below.
QStringList pictureMethods(const QVariantMap& model)
{
    QStringList methods;
    for (const QVariant& item : model.value("Items").toList())
        if (item.toMap().value("Type") == "OVImageView")
            methods.append(item.toMap().value("Source").toMap().value("Method").toString());
    return methods;
}

// The item a row of the style shows: every key the templates read, the
// picture named as the style's picture method wants it.
QVariantMap sampleItem(const QVariantMap& model, const QString& cache, bool withPicture)
{
    const QString address = "http://127.0.0.1:9/photo.png"; // never asked for: it is cached
    QVariantMap item{
        {"DataManagerItemTitle", "Harbour lights festival opens"},
        {"DataManagerItemSubTitle", "12 items"},
        {"DataManagerItemDescription", "<p>Boats &amp; lanterns fill the <b>old harbour</b> tonight.</p>"},
        {"DataManagerItemPubDate", QDateTime::currentDateTime().addDays(-3)},
        {"DataManagerItemAddress1", "4 Quay Street"},
        {"DataManagerItemCity", "Portsmouth"},
        {"name", "Harbour Office"},
        {"screen_name", "harbour"},
        {"Date", "Monday"},
        {"HighTemperature", "21°"},
        {"LowTemperature", "12°"},
        {"Picto", "B"},
    };
    // Without an image key the picture view keeps its placeholder, which gives the second cell of
    // each pair.
    if (!withPicture)
        return item;
    // Local methods look for a bare file name, the built-in method looks for a resource name, and
    // every other method gets the address.
    const QStringList methods = pictureMethods(model);
    if (methods.contains("KeyContentLocal") || methods.contains("KeyContentLocalCatalog"))
        item.insert("DataManagerItemImage", "photo.png");
    else if (methods.contains("KeyContentBuiltIn"))
        item.insert("DataManagerItemImage", "DefaultImageProfileCell");
    else
        item.insert("DataManagerItemImage", address);
    // Both files are written whichever method was chosen: photo.png serves local lookups, and the
    // URL-derived name serves the cache lookup for the address.
    writeFile(QDir(cache).filePath("photo.png"), photo());
    writeFile(QDir(cache).filePath(cacheNameForURL(address)), photo());
    return item;
}

} // namespace

// Every shipped template parses, belongs to a style without a row class, and
// fills a row or tile; the filled rows are written as pictures to look at.
TEST(CellTemplateResources, EveryShippedTemplateBuildsAndFills)
{
    const QDir folder(ResourceLocator::shared().resourcesPath() + "/CellTemplates");
    const QStringList files = folder.entryList({"iOS*.xml"}, QDir::Files, QDir::Name);
    // A lower bound stops the loop from passing with nothing checked if the templates folder is
    // not found.
    ASSERT_GE(files.size(), 18);
    QTemporaryDir cache;
    const QByteArray snapshots = qgetenv("ORVALIS_SNAPSHOT_DIR");

    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // chopped(4) drops ".xml". The leading "iOS" is then removed, except for the Twitter
        // template, whose style name keeps it: "iOSTableCellNews_1.xml" becomes "TableCellNews_1",
        // while "iOSTableCellTwitter.xml" becomes "iOSTableCellTwitter".
        QString style = file.chopped(4);
        if (style != "iOSTableCellTwitter")
            style = style.mid(3);
        const std::optional<QVariantMap> model = CellTemplate::templateForStyle(style);
        ASSERT_TRUE(model.has_value());
        // The row class name is "iOS" followed by the style without its own prefix, so the Twitter
        // style does not become "iOSiOS…".
        EXPECT_FALSE(rowClasses().contains("iOS" + style.mid(style.startsWith("iOS") ? 3 : 0)));
        // A grid tile is 160 by 160, so two fit on a 320 by 160 sheet. Rows are stacked, so the
        // sheet is twice CellHeight tall.
        const bool grid = style.startsWith("GridCell");

        // Two of each: with the item's picture, and waiting for it (the placeholder).
        QImage sheet(grid ? QSize(320, 160) : QSize(320, 2 * model->value("CellHeight").toInt()), QImage::Format_ARGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        for (int n = 0; n < 2; ++n) {
            // Pass 0 has the picture and pass 1 waits on the placeholder.
            const QVariantMap item = sampleItem(*model, cache.path(), n == 0);
            QList<NSLabel*> labels;
            Image drawn;
            if (grid) {
                // A tile takes its model and frame in the constructor, while a row is set up
                // through initWithModel with a width of 320.
                iOSGridCellGeneric tile(*model, QRectF(0, 0, 160, 160));
                tile.setCachePath(cache.path());
                tile.setContentItem(item);
                tile.refresh();
                labels = tile.findChildren<NSLabel*>();
                drawn = tile.snapshot();
                for (NSLabel* label : labels)
                    EXPECT_FALSE(label->text().isEmpty());
                painter.drawImage(QPointF(160 * n, 0), drawn.pixels());
            } else {
                iOSTableCellGeneric row;
                row.initWithModel(*model, 320);
                row.setCachePath(cache.path());
                row.setContentItem(item);
                row.refresh();
                labels = row.view()->findChildren<NSLabel*>();
                for (NSLabel* label : labels)
                    EXPECT_FALSE(label->text().isEmpty()) << label->frame().x();
                // The second row is drawn one rowHeight down, below the first.
                painter.drawImage(QPointF(0, n * row.rowHeight()), row.view()->snapshot().pixels());
            }
            EXPECT_FALSE(labels.isEmpty());
        }
        painter.end();
        if (!snapshots.isEmpty())
            sheet.save(QString::fromLocal8Bit(snapshots) + "/cell-template-" + style + ".png");
    }
}
