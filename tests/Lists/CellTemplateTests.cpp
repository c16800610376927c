/*
 * Tests how a cell template is found and reread, how its items become views with frames, masks,
 * fonts and colours, and how label text passes through date and HTML filters. Table rows are built
 * by genericRow in the order initWithModel, setContentItem, refresh. Pictures are tested in the
 * same row flow: a source order with fallbacks, reuse of cached files, one shared download per
 * address through CellPictureDownloads even when a row is remade mid-download, orientation applied
 * to downloaded photographs, and local or built-in sources that never reach the network.
 * CellResources and PictureFixture point the resource lookup at temporary folders and add a
 * placeholder, a cache folder and a local server that answers with solid-colour PNGs.
 */
#include "Extensions/DownloadFixtures.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Extensions/StringExtensions.h"
#include "Lists/CellBandsView.h"
#include "Lists/CellPictureDownloads.h"
#include "Lists/CellTemplate.h"
#include "Lists/CellTemplateViews.h"
#include "Lists/iOSTableCellGeneric.h"
#include "Platform/CacheName.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"
#include "support/IntegerValue.h"
#include "support/TestEventLoop.h"
#include "support/TurnedJpeg.h"
#include "support/WriteFile.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

using Answer = LocalHttpServer::Answer;

// Keys in extra are inserted first and the type, key and frame afterwards, so extra adds styling
// but the frame passed in wins.
QVariantMap label(const QString& key, QRectF frame, QVariantMap extra = {})
{
    extra.insert({{"Type", "Label"}, {"DataKey", key}, {"Left", integer(frame.x())}, {"Top", integer(frame.y())},
        {"Width", integer(frame.width())}, {"Height", integer(frame.height())}});
    return extra;
}

// The width of 320 is the list's width. Content is set before refresh so the first fill already
// sees it.
std::unique_ptr<iOSTableCellGeneric> genericRow(const QVariantList& items, qint64 height = 44, const QVariantMap& content = {})
{
    auto cell = std::make_unique<iOSTableCellGeneric>();
    cell->initWithModel({{"CellHeight", integer(height)}, {"Items", items}}, 320);
    cell->setContentItem(content);
    cell->refresh();
    return cell;
}

// Points the resource index at a folder of the test's own for its lifetime.
struct CellResources {
    QTemporaryDir dir;
    // Every resource lookup made while the object lives reads this test's temporary folder.
    CellResources() { ResourceLocator::shared().setResourcesPath(dir.path()); }
    // The path is cleared again before the temporary folder is deleted, so later tests do not look
    // in a folder that is gone.
    ~CellResources() { ResourceLocator::shared().setResourcesPath({}); }
    void write(const QString& name, const QByteArray& bytes) { writeFile(dir.filePath(name), bytes); }
};

} // namespace

TEST(CellTemplate, StylesNameTheirFileAndOnlyPlainNamesAreLookedUp)
{
    // Plain names get "iOS" in front and ".xml" after. A name that already starts with iOS is not
    // prefixed twice. Parent paths, spaces, an extension or an empty name give no file name.
    const QList<QPair<QString, QString>> rows = {
        {"TableCellNews_1", "iOSTableCellNews_1.xml"},
        {"GridCellCatalogRecord_1", "iOSGridCellCatalogRecord_1.xml"},
        {"iOSTableCellTwitter", "iOSTableCellTwitter.xml"}, // not "iOSiOS..."
        {"../TableCellNews_1", ""},
        {"TableCell News", ""},
        {"TableCellNews_1.xml", ""},
        {"", ""},
    };
    for (const auto& [style, file] : rows)
        EXPECT_EQ(CellTemplate::fileNameForStyle(style), file) << style.toStdString();
}

TEST(CellTemplate, AMissingOrBrokenFileIsNoTemplate)
{
    CellResources resources;
    resources.write("iOSGood.xml", PropertyList::toXml(QVariantMap{{"CellHeight", integer(60)}}));
    // The file is cut off inside the dict, so it cannot be parsed.
    resources.write("iOSBroken.xml", "<?xml version=\"1.0\"?><plist><dict><key>CellHeight</key>");
    // The file parses, but its root is a list rather than a dict, so it is no template.
    resources.write("iOSList.xml", PropertyList::toXml(QVariantList{integer(1)}));
    resources.write("iOSEmpty.xml", "");

    const auto good = CellTemplate::templateForStyle("Good");
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->value("CellHeight").toInt(), 60);
    // "../Good" is refused by the name rules even though a file it could reach exists.
    for (const char* style : {"Broken", "List", "Empty", "Missing", "../Good"})
        EXPECT_FALSE(CellTemplate::templateForStyle(style).has_value()) << style;

    // A file that changes is read again.
    resources.write("iOSGood.xml", PropertyList::toXml(QVariantMap{{"CellHeight", integer(61)}, {"Items", QVariantList()}}));
    // Rereading after a rewrite shows that the lookup does not keep a stale copy of a file that
    // has changed.
    EXPECT_EQ(CellTemplate::templateForStyle("Good")->value("CellHeight").toInt(), 61);
}

TEST(TemplateListCell, BuildsEveryItemTypeWithItsFrameMaskAndLook)
{
    const QVariantList items = {
        QVariantMap{{"Type", "Background"}, {"DataKey", "Bands"}, {"Items", QVariantList{QVariantMap{{"Color", "FF0000"}}}}},
        QVariantMap{{"Type", "FrameBox"}, {"DataKey", "Box"}, {"Left", integer(1)}, {"Top", integer(2)}, {"Width", integer(30)}, {"Height", integer(40)}, {"Color", "#00FF00"}},
        QVariantMap{{"Type", "Overlay"}, {"DataKey", "Veil"}, {"Width", 50.9}, {"Height", integer(20)}, {"IndexWhite", integer(0)}, {"IndexAlpha", integer(128)}, {"AutoresizingMask", integer(2)}},
        QVariantMap{{"Type", "OVImageView"}, {"DataKey", "Picture"}, {"Left", integer(5)}, {"Width", integer(30)}, {"Height", integer(30)}, {"ImageMode", integer(3)}},
        label("Title", {10, 5, 300, 20}, {{"Alignment", integer(1)}, {"TextColor", "336699"}, {"FontSize", integer(15)}, {"FontBold", true}, {"AutoresizingMask", integer(2)}}),
        QVariantMap{{"Type", "Unknown"}, {"DataKey", "Nothing"}, {"Width", integer(10)}, {"Height", integer(10)}},
    };
    auto cell = genericRow(items, 60);
    EXPECT_EQ(cell->type(), "ListCellGeneric");
    EXPECT_EQ(cell->rowHeight(), 60);
    EXPECT_EQ(cell->frame(), QRectF(0, 0, 320, 60));
    EXPECT_EQ(cell->autoresizingMask(), 39);

    auto* rowView = cell->genericView();
    ASSERT_NE(rowView, nullptr);
    // The Background item becomes a background item of the row view, not a control.
    EXPECT_EQ(rowView->backgroundItems().size(), 1);
    const CellTemplateViews& views = rowView->templateViews();
    EXPECT_EQ(views.controlWithKey("Box"), nullptr); // a box has no control
    EXPECT_EQ(views.controlWithKey("Bands"), nullptr);
    EXPECT_EQ(views.controlWithKey("Nothing"), nullptr);
    // An unknown type makes no control, but its item can still be looked up by key.
    EXPECT_EQ(views.itemWithKey("Nothing").value("Type"), "Unknown"); // registered all the same
    ASSERT_NE(views.controlWithKey("Veil"), nullptr);
    // Missing Left and Top give 0, and a Width of 50.9 becomes 50.
    EXPECT_EQ(views.controlWithKey("Veil")->frame(), QRectF(0, 0, 50, 20)); // reals lose their fraction
    EXPECT_EQ(views.controlWithKey("Veil")->autoresizingMask(), 2);

    OVImageView* picture = rowView->imageViewWithKey("Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->frame(), QRectF(5, 0, 30, 30));
    EXPECT_EQ(picture->imageMode(), 3);
    EXPECT_EQ(picture->autoresizingMask(), 0); // no key: no flags
    // Lookups are by type as well as key, so the image view's key finds no label.
    EXPECT_EQ(rowView->labelWithKey("Picture"), nullptr);

    NSLabel* title = rowView->labelWithKey("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->frame(), QRectF(10, 5, 300, 20));
    EXPECT_EQ(title->textAlignment(), 2); // the template's centred is the label's 2
    EXPECT_EQ(title->textColor(), QColor(0x33, 0x66, 0x99));
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(title->font().pixelSize(), 15);
}

TEST(TemplateListCell, LabelLookFromTheTemplate)
{
    struct Row {
        const char* name;
        QVariantMap keys;
        int alignment;
        bool bold;
        int pixelSize; // -1: the platform's default size
    };
    // Template alignments 1 and 2 become the label's 2 and 1, 3 and 4 pass through unchanged, and
    // an unknown code falls back to 0. An unknown FontName still keeps the size and the bold
    // weight.
    const QList<Row> rows = {
        {"nothing", {}, 0, false, -1},
        {"centred", {{"Alignment", integer(1)}}, 2, false, -1},
        {"right", {{"Alignment", integer(2)}}, 1, false, -1},
        {"justified", {{"Alignment", integer(3)}}, 3, false, -1},
        {"natural", {{"Alignment", integer(4)}}, 4, false, -1},
        {"unknown code", {{"Alignment", integer(9)}}, 0, false, -1},
        {"bold default", {{"FontBold", true}, {"FontSize", integer(13)}}, 0, true, 13},
        {"unknown font keeps size and weight", {{"FontName", "No Such Font Anywhere"}, {"FontSize", integer(17)}, {"FontBold", true}}, 0, true, 17},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QVariantMap item = label("Title", {0, 0, 100, 20}, r.keys);
        EXPECT_EQ(CellTemplateViews::labelAlignment(item.value("Alignment").toLongLong()), r.alignment);
        const QFont font = CellTemplateViews::labelFont(item);
        EXPECT_EQ(font.bold(), r.bold);
        if (r.pixelSize > 0)
            EXPECT_EQ(font.pixelSize(), r.pixelSize);
        else
            EXPECT_EQ(font.pixelSize(), QFont().pixelSize());
    }
}

TEST(TemplateListCell, ViewsFollowTheListsWidthOnlyByTheirFlags)
{
    auto cell = genericRow({label("Grows", {10, 5, 300, 20}, {{"AutoresizingMask", integer(2)}}), label("Stays", {10, 25, 300, 20})});
    // Widening the view from 320 to 768 adds 448 points. The label with flag 2 grows from 300 to
    // 748 wide, and the one without flags keeps its frame.
    cell->view()->setFrame(QRectF(0, 0, 768, 44));
    EXPECT_EQ(cell->genericView()->labelWithKey("Grows")->frame(), QRectF(10, 5, 748, 20));
    EXPECT_EQ(cell->genericView()->labelWithKey("Stays")->frame(), QRectF(10, 25, 300, 20));
}

TEST(TemplateListCell, BandsFollowTheRowAndReplaceItsBackground)
{
    // The first band fills the row; the second leaves its last line bare.
    const QVariantList bands = {
        QVariantMap{{"Color", "0000FF"}},
        QVariantMap{{"Color", "FF0000"}, {"OffsetBottom", integer(-1)}},
    };
    const QVariantList items = {
        QVariantMap{{"Type", "Background"}, {"DataKey", "Old"}, {"Items", QVariantList{QVariantMap{{"Color", "00FF00"}}}}},
        QVariantMap{{"Type", "Background"}, {"DataKey", "Bands"}, {"Items", bands}}, // the last one holds
        QVariantMap{{"Type", "Overlay"}, {"DataKey", "Veil"}, {"Left", integer(0)}, {"Width", integer(100)}, {"Height", integer(44)}, {"IndexWhite", integer(0)}, {"IndexAlpha", integer(128)}, {"AutoresizingMask", integer(2)}},
    };
    // Both widths are checked to show that the bands and the veil are laid out again after the
    // row's frame changes.
    for (int width : {320, 768}) {
        SCOPED_TRACE(width);
        auto cell = genericRow(items);
        cell->view()->setFrame(QRectF(0, 0, width, 44));
        const QImage image = cell->view()->snapshot().pixels();
        EXPECT_EQ(image.pixelColor(width - 1, 42), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(width - 1, 43), QColor(Qt::blue));
        // The veil follows the width and darkens what is below by about half.
        const QColor veiled = image.pixelColor(width - 230, 10);
        EXPECT_NEAR(veiled.red(), 127, 2);
        EXPECT_EQ(veiled.green(), 0);
    }
    // Left and top move the origin by 10, and the negative right and bottom offsets shrink the
    // size by 20: a 320×60 row gives 300×40 at (10, 10).
    EXPECT_EQ(CellBandsView::bandRect({{"OffsetLeft", integer(10)}, {"OffsetTop", integer(10)}, {"OffsetRight", integer(-20)}, {"OffsetBottom", integer(-20)}}, QRectF(0, 0, 320, 60)),
        QRectF(10, 10, 300, 40));
}

TEST(TemplateListCell, LabelTextsThroughTheFilters)
{
    // A fixed now keeps the relative date results independent of the clock.
    const QDateTime now(QDate(2016, 3, 20), QTime(15, 30));
    const QDateTime march7(QDate(2016, 3, 7), QTime(9, 5));
    const QString html = "<p>" + QString("a&amp;b ").repeated(40) + "</p>\n<b>end</b>";
    struct Row {
        const char* name;
        QString key;
        QVariant value;
        QStringList filters;
        QString text;
    };
    const QString date = "DataManagerItemPubDate";
    // Without a filter a date reads day first, and with FormatDateTwitter placed after another
    // filter it reads month first. As the first filter it gives an age instead: the time for under
    // a day on the same date (15:30 − 6 h = 09:30), days up to 31, months up to 365 and years
    // after that. A date on an earlier calendar day but under a day old, and a date in the future,
    // both give "0d". Only a real date is formatted, so a date string gives empty text, as does a
    // list, while a number becomes its digits.
    const QList<Row> rows = {
        {"date, no filter", date, march7, {}, "Posted on 07/03/2016"},
        {"date, other first filter", date, march7, {"Whatever", "FormatDateTwitter"}, "Posted on 03/07/2016"},
        {"date, short age today", date, now.addSecs(-3600 * 6), {"FormatDateTwitter"}, "09:30"},
        {"31 days", date, now.addDays(-31), {"FormatDateTwitter"}, "31d"},
        {"32 days", date, now.addDays(-32), {"FormatDateTwitter"}, "1m"},
        {"45 days", date, now.addDays(-45), {"FormatDateTwitter"}, "1m"},
        {"365 days", date, now.addDays(-365), {"FormatDateTwitter"}, "11m"},
        {"366 days", date, now.addDays(-366), {"FormatDateTwitter"}, "1y"},
        {"yesterday evening", date, QDateTime(QDate(2016, 3, 19), QTime(23, 0)), {"FormatDateTwitter"}, "0d"},
        {"a later day", date, now.addDays(3), {"FormatDateTwitter"}, "0d"},
        {"no date", date, QVariant(), {}, ""},
        {"a text where a date belongs", date, "07/03/2016", {}, ""},
        {"plain text", "Title", "Hello <b>you</b>", {}, "Hello <b>you</b>"},
        {"HTML cut anywhere in the list", "Title", html, {"Other", "RemoveHTMLString256"}, StringExtensions::removeHTMLTagsWithSize(html, 256)},
        {"a number", "Price", integer(1999), {}, "1999"},
        {"a list", "Title", QVariantList{"a"}, {}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QVariantMap item = label(r.key, {0, 0, 100, 20});
        if (!r.filters.isEmpty())
            item.insert("Filters", r.filters);
        QVariantMap content;
        if (r.value.isValid())
            content.insert(r.key, r.value);
        EXPECT_EQ(CellTemplateViews::labelText(item, content, now), r.text);
    }
    // Whatever the input length, RemoveHTMLString256 caps the text at 256 characters.
    EXPECT_LE(CellTemplateViews::labelText(label("T", {}, {{"Filters", QStringList{"RemoveHTMLString256"}}}), {{"T", html}}, now).size(), 256);
}

TEST(TemplateListCell, RefreshFillsLabelsInTheCellsColourAndOnlyTheLaterOfTwo)
{
    const QVariantList items = {
        label("DataManagerItemTitle", {0, 0, 100, 20}, {{"TextColor", "FF0000"}}),
        label("DataManagerItemTitle", {0, 20, 100, 20}, {{"TextColor", "00FF00"}}),
        label("DataManagerItemDescription", {0, 40, 100, 20}, {{"TextColor", "0000FF"}}),
    };
    // Two labels share DataManagerItemTitle: only the later one, at y 20, gets the text, and the
    // first stays empty.
    auto cell = genericRow(items, 60, {{"DataManagerItemTitle", "First"}, {"DataManagerItemDescription", "About"}});
    auto labels = cell->genericView()->findChildren<NSLabel*>();
    ASSERT_EQ(labels.size(), 3);
    // The labels are sorted by y so the checks do not depend on findChildren's order.
    std::sort(labels.begin(), labels.end(), [](NSLabel* a, NSLabel* b) { return a->frame().y() < b->frame().y(); });
    EXPECT_EQ(labels[0]->text(), "");
    EXPECT_EQ(labels[1]->text(), "First");
    EXPECT_EQ(labels[1]->textColor(), QColor(Qt::green));

    // The cell's colour beats every template colour; a new item leaves nothing behind.
    cell->setTextColor(QColor(0x12, 0x34, 0x56));
    // The new item has no description, so refresh must clear that label rather than leave "About"
    // in it.
    cell->setContentItem({{"DataManagerItemTitle", "Second"}});
    cell->refresh();
    EXPECT_EQ(labels[1]->text(), "Second");
    EXPECT_EQ(labels[2]->text(), "");
    for (int i : {1, 2})
        EXPECT_EQ(labels[i]->textColor(), QColor(0x12, 0x34, 0x56));
    // A second refresh with the same item changes nothing.
    cell->refresh();
    EXPECT_EQ(labels[1]->text(), "Second");
}

TEST(TemplateListCell, TemplateWithoutItemsShowsOnlyTheRowsBackground)
{
    auto cell = std::make_unique<iOSTableCellGeneric>();
    // An empty model gives a height of 0 and no labels, and refresh still runs.
    cell->initWithModel({}, 320);
    EXPECT_EQ(cell->rowHeight(), 0);
    cell->refresh();
    EXPECT_TRUE(cell->genericView()->findChildren<NSLabel*>().isEmpty());
}

namespace {

QVariantMap pictureItem(const QString& key, const QString& method = {}, const QString& content = {})
{
    // The Source map is added only when a method is given, so a call without one tests the
    // fallbacks that need no method.
    QVariantMap item{{"Type", "OVImageView"}, {"DataKey", key}, {"Width", integer(8)}, {"Height", integer(8)}, {"Placeholder", "CellTestPlaceholder.png"}};
    if (!method.isEmpty())
        item.insert("Source", QVariantMap{{"Method", method}, {"Content", content}});
    return item;
}

QColor cornerShown(OVImageView* view)
{
    const Image& image = view->currentImage();
    // An empty view gives an invalid colour, which the rows below use to mean the view was
    // emptied.
    return image.isNull() ? QColor() : image.pixels().pixelColor(0, 0);
}

// A resource folder with the placeholder, a cache folder and a server of pictures.
struct PictureFixture {
    CellResources resources;
    QTemporaryDir tmp;
    // The cache is a subfolder so that "../outside.png" can be written next to it, still inside
    // the temporary folder.
    QString folder = tmp.filePath("cache"); // the cache folder, with room for a file beside it
    LocalHttpServer server;
    PictureFixture()
    {
        QDir().mkpath(folder);
        resources.write("CellTestPlaceholder.png", DownloadFixtures::png(Qt::gray));
        server.route("GET", "/red.png", DownloadFixtures::pngAnswer(Qt::red));
        server.route("GET", "/blue.png", DownloadFixtures::pngAnswer(Qt::blue));
    }
    QString url(const QString& path) const { return server.url(path).toString(); }
    std::unique_ptr<iOSTableCellGeneric> cell(const QVariantMap& item, const QVariantMap& content)
    {
        auto made = std::make_unique<iOSTableCellGeneric>();
        made->initWithModel({{"CellHeight", integer(44)}, {"Items", QVariantList{item}}}, 320);
        made->setCachePath(folder);
        made->setContentItem(content);
        made->refresh();
        return made;
    }
};

} // namespace

TEST(TemplateListCell, PictureAddressesComeInOrder)
{
    PictureFixture f;
    const QString red = f.url("/red.png");
    const QString html = "<p><img src=\"" + red + "\"></p>";
    struct Row {
        const char* name;
        QVariantMap item;
        QVariantMap content;
        QString requested; // empty: no request, the placeholder stays
    };
    // Each row expects a request for red only. In the first row the item's own key beats the blue
    // address under Link. An unknown method makes no request even though an address sits under
    // Link.
    const QList<Row> rows = {
        {"the item's own key", pictureItem("Thumb", "KeyContent", "Link"), {{"Thumb", red}, {"Link", f.url("/blue.png")}}, "/red.png"},
        {"then the enclosure", pictureItem("Thumb"), {{"DataManagerEnclosureURL", red}}, "/red.png"},
        {"then the first picture of the HTML", pictureItem("Thumb", "ImagesInHTMLString", "Body"), {{"Body", html}}, "/red.png"},
        {"then the value under Content", pictureItem("Thumb", "KeyContent", "Link"), {{"Link", red}}, "/red.png"},
        {"an unknown method has no fallback", pictureItem("Thumb", "Other", "Link"), {{"Link", red}}, ""},
        {"HTML without pictures", pictureItem("Thumb", "ImagesInHTMLString", "Body"), {{"Body", "<p>none</p>"}}, ""},
        {"no address at all", pictureItem("Thumb"), {}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Clearing the requests and the cache for each row stops an earlier download from
        // satisfying the next row.
        f.server.clearRequests();
        QDir(f.folder).removeRecursively();
        QDir().mkpath(f.folder);
        auto cell = f.cell(r.item, r.content);
        OVImageView* view = cell->genericView()->imageViewWithKey("Thumb");
        EXPECT_EQ(cornerShown(view), QColor(Qt::gray)); // the placeholder first
        if (r.requested.isEmpty()) {
            // settle() lets pending work run, so a late request would still be caught before the
            // check that none went out.
            ASSERT_TRUE(settle());
            EXPECT_TRUE(f.server.requests().isEmpty());
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return cornerShown(view) == QColor(Qt::red); }));
        ASSERT_EQ(f.server.requests().size(), 1);
        EXPECT_EQ(f.server.requests().first().path, r.requested.toUtf8());
        // The downloaded picture is stored in the cache under the name cacheNameForURL gives the
        // address.
        EXPECT_TRUE(QFile::exists(QDir(f.folder).filePath(cacheNameForURL(red))));
    }
}

TEST(TemplateListCell, CachedPicturesShowAtOnceAndOneDownloadServesEveryRow)
{
    PictureFixture f;
    const QString red = f.url("/red.png");
    const QString blue = f.url("/blue.png");
    // Blue is written into the cache beforehand, so that row must show it straight after refresh
    // with no waiting.
    writeFile(QDir(f.folder).filePath(cacheNameForURL(blue)), DownloadFixtures::png(Qt::blue));

    auto cached = f.cell(pictureItem("Thumb"), {{"Thumb", blue}});
    EXPECT_EQ(cornerShown(cached->genericView()->imageViewWithKey("Thumb")), QColor(Qt::blue));

    // Two rows ask for the same address before either download ends, and one request must serve
    // both.
    auto first = f.cell(pictureItem("Thumb"), {{"Thumb", red}});
    auto second = f.cell(pictureItem("Thumb"), {{"Thumb", red}});
    ASSERT_TRUE(waitUntil([&] { return cornerShown(second->genericView()->imageViewWithKey("Thumb")) == QColor(Qt::red); }));
    EXPECT_EQ(cornerShown(first->genericView()->imageViewWithKey("Thumb")), QColor(Qt::red));
    EXPECT_EQ(f.server.requests().size(), 1);
}

// A phone's photograph downloaded for a feed's row lies on its side in the
// file; the row shows it upright from its first drawing.
TEST(TemplateListCell, ATurnedPhotographIsUprightWhenItsDownloadLands)
{
    PictureFixture f;
    // As the sensor saw it: red on the left, blue on the right.
    QImage sensor(160, 80, QImage::Format_RGB32);
    sensor.fill(Qt::blue);
    QPainter(&sensor).fillRect(0, 0, 80, 80, Qt::red);
    // The JPEG stores the sensor picture on its side together with an orientation marker.
    f.server.route("GET", "/photo.jpg", Answer::text(turnedJpeg(sensor, 6), 200, "image/jpeg"));

    auto cell = f.cell(pictureItem("Thumb"), {{"Thumb", f.url("/photo.jpg")}});
    OVImageView* view = cell->genericView()->imageViewWithKey("Thumb");
    ASSERT_TRUE(waitUntil([&] { return cornerShown(view) != QColor(Qt::gray); }));
    const QImage& shown = view->currentImage().pixels();
    // The 160 by 80 sensor picture comes out 80 by 160, with red above blue, so the orientation
    // was applied to the pixels.
    ASSERT_EQ(shown.size(), QSize(80, 160));
    EXPECT_GT(shown.pixelColor(40, 20).red(), 200) << "red at the top";
    EXPECT_GT(shown.pixelColor(40, 140).blue(), 200) << "blue at the foot";
}

// A list's rebuild drops a row and makes another for the same picture in one
// go: the new row takes the download over, which is neither given up nor
// asked again, and the picture is stored and shown there.
TEST(TemplateListCell, ARowRemadeMidDownloadTakesItsPictureOver)
{
    PictureFixture f;
    LocalHttpServer::Answer slow = DownloadFixtures::pngAnswer(Qt::red);
    slow.delayMs = 200;
    f.server.route("GET", "/slow.png", slow);
    const QString url = f.url("/slow.png");

    auto cell = f.cell(pictureItem("Thumb"), {{"Thumb", url}});
    // The row is refreshed onto another item before the answer: it keeps what it shows now.
    auto kept = f.cell(pictureItem("Thumb"), {{"Thumb", url}});
    kept->setContentItem({});
    kept->refresh();
    // Waiting for the request makes sure the download is in flight before its first row is
    // destroyed.
    ASSERT_TRUE(waitUntil([&] { return !f.server.requests().isEmpty(); }));
    cell.reset();
    // The remade row must take over the running download rather than send a second request.
    auto remade = f.cell(pictureItem("Thumb"), {{"Thumb", url}});

    const QString stored = QDir(f.folder).filePath(cacheNameForURL(url));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(stored); }));
    // running() falling back to 0 shows that the download taken over finished and nothing was left
    // behind.
    EXPECT_TRUE(waitUntil([] { return CellPictureDownloads::shared().running() == 0; }));
    EXPECT_EQ(cornerShown(remade->genericView()->imageViewWithKey("Thumb")), QColor(Qt::red));
    EXPECT_EQ(cornerShown(kept->genericView()->imageViewWithKey("Thumb")), QColor(Qt::gray));
    EXPECT_EQ(f.server.requests().size(), 1);
}

TEST(TemplateListCell, LocalAndBuiltInPicturesNeverDownload)
{
    PictureFixture f;
    f.resources.write("CellTestBuiltIn.png", DownloadFixtures::png(Qt::cyan));
    writeFile(QDir(f.folder).filePath("photo.png"), DownloadFixtures::png(Qt::green));
    // This file exists just outside the cache folder, so its row tests that a path is refused even
    // though it would resolve.
    writeFile(QDir(f.folder).filePath("../outside.png"), DownloadFixtures::png(Qt::magenta));
    QByteArray data = DownloadFixtures::png(Qt::yellow);
    struct Row {
        const char* name;
        QVariantMap item;
        QVariantMap content;
        QColor color; // invalid: an emptied view
    };
    const QVariantMap local = pictureItem("Thumb", "KeyContentLocal", "File");
    // A cache file beats ImageData and the Thumb address, and a missing file falls back to
    // ImageData. A path, no name, or an unknown resource empties the view rather than leaving the
    // placeholder. A built-in picture is found by its resource name without an extension.
    const QList<Row> rows = {
        {"the file in the cache", local, {{"File", "photo.png"}, {"ImageData", data}, {"Thumb", f.url("/red.png")}}, Qt::green},
        {"then the item's picture data", local, {{"File", "missing.png"}, {"ImageData", data}}, Qt::yellow},
        {"a path is not a name", local, {{"File", "../outside.png"}}, QColor()},
        {"neither empties the view", local, {}, QColor()},
        {"a resource picture by name", pictureItem("Thumb", "KeyContentBuiltIn", "Icon"), {{"Icon", "CellTestBuiltIn"}}, Qt::cyan},
        {"an unknown resource", pictureItem("Thumb", "KeyContentBuiltIn", "Icon"), {{"Icon", "NoSuchPicture"}}, QColor()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto cell = f.cell(r.item, r.content);
        EXPECT_EQ(cornerShown(cell->genericView()->imageViewWithKey("Thumb")), r.color);
    }
    // After everything settles, no row has made a request, including the first row that had a
    // reachable Thumb address.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(f.server.requests().isEmpty());
}
