/*
 * Checks how the generic list and the feed list turn a data source into table rows, using
 * GoogleTest. A fake source counts its items and records each index it is asked for, so a test can
 * check both the rows a list builds and the items it reads. Lists are made from a page-item map
 * through the canvas class registry. refresh() rebuilds the rows from the source, and
 * numberOfLines() and cellAtIndex() read them back. The cases cover the placeholder fallback, row
 * styles, which rows a refresh remakes, building postponed while the list is off view, and the
 * dictionary and settings round trips.
 */
#include "Canvas/CanvasClasses.h"
#include "Canvas/RowClasses.h"
#include "Lists/iOSListFeedGeneric.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCell.h"
#include "Lists/iOSTableViewView.h"
#include "Platform/Image.h"
#include "Platform/Log.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A source of numbered items that records which indexes were asked for.
class FakeSource : public iOSListGenericDataSource {
public:
    // The count is qint64 so a case can pass values beyond 32 bits and see how the list narrows
    // them.
    explicit FakeSource(qint64 count) : count(count) {}
    qint64 numberOfSourceItems() override { return count; }
    // Each call appends its index to asked before answering. The title is "Item N" followed by the
    // suffix set for N, or by nothing when none is set.
    QVariantMap itemSourceAtIndex(qint32 index) override
    {
        asked.append(index);
        return {{"DataManagerItemTitle", QString("Item %1%2").arg(index).arg(suffix.value(index))}};
    }
    qint64 count;
    QList<qint32> asked;
    // A suffix changes one item's title only, so the refresh case can make a single item differ
    // between two refreshes.
    QHash<qint32, QString> suffix; // changes an item's title
};

// A row style without a template, as the fixed row styles are.
class TestRow : public iOSTableCell {
public:
    using iOSTableCell::initWithDictionary;
    // Ignores the dictionary and builds a plain cell view named "TestRow", 50 points high, at the
    // width it is given. The using-declaration keeps the base overloads visible beside this one.
    void initWithDictionary(const QVariantMap&, qint32 cellWidth) { initRow<iOSTableCellView>("TestRow", 50, cellWidth); }
};

// Creates the named class from the registry and downcasts it. A result of another class comes back
// as null, which callers check with ASSERT_NE.
template <class List>
std::unique_ptr<List> makeList(const char* className, QVariantMap item)
{
    auto made = canvasClasses().create(className, item);
    return std::unique_ptr<List>(dynamic_cast<List*>(made.release()));
}

std::unique_ptr<iOSListGeneric> genericList(QVariantMap item = {})
{
    item.insert({{"Type", "ListGeneric"}, {"FrameSizeWidth", 768}, {"FrameSizeHeight", 1000}});
    return makeList<iOSListGeneric>("iOSListGeneric", item);
}

// Turns a map's keys into a set, so key lists are compared without regard to order.
QSet<QString> keys(const QVariantMap& map)
{
    const QStringList list = map.keys();
    return QSet<QString>(list.begin(), list.end());
}

} // namespace

// Expects min(count, 7) real rows, or seven placeholders when there is no source or the count is
// not positive. The count is read as its low 32 bits: (1 << 32) + 2 gives 2 rows, and 0xFFFFFFFF
// reads as -1 and falls back to placeholders.
TEST(GenericList, RowsFromTheSourceAtMostSevenOrPlaceholders)
{
    struct Case {
        const char* name;
        qint64 count; // -1: no source
        int rows;
        bool placeholders;
    };
    const Case cases[] = {
        {"no source", -2, 7, true},
        {"empty source", 0, 7, true},
        {"three items", 3, 3, false},
        {"twelve items", 12, 7, false},
        {"low 32 bits of the count", (qint64(1) << 32) + 2, 2, false},
        {"low 32 bits negative", 0xFFFFFFFFLL, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // NumberOfRows of 20 does not lift the seven-row cap, and the closing check shows it is
        // written back unchanged.
        auto list = genericList({{"NumberOfRows", 20}});
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->numberOfLines(), 0) << "nothing before the first refresh";
        auto source = std::make_shared<FakeSource>(c.count);
        // For the no-source case the source is still made but never attached, so its asked list
        // stays empty and is checked like the others.
        if (c.count != -2)
            list->setDataSource(source);
        // Each real row built without a cache folder logs "cache null" once. Placeholder rows log
        // nothing.
        LogCapture log;
        list->refresh();
        ASSERT_EQ(list->numberOfLines(), c.rows);
        for (int i = 0; i < c.rows; ++i) {
            iOSTableCell* row = list->cellAtIndex(i);
            // Real rows are translucent and placeholder rows are not. Both kinds keep a white
            // background.
            EXPECT_EQ(row->translucent(), !c.placeholders);
            EXPECT_EQ(row->contentItem().value("DataManagerItemTitle").toString(),
                c.placeholders ? iOSListGeneric::placeholderText() : QString("Item %1").arg(i));
            if (c.placeholders)
                EXPECT_EQ(row->contentItem().value("DataManagerItemDescription").toString(), iOSListGeneric::placeholderText());
            EXPECT_EQ(row->backgroundColor(), QColor(Qt::white));
        }
        QList<qint32> expectedAsks;
        // Only indexes 0..rows-1 are expected, each asked once and in order. Placeholders ask
        // nothing.
        for (int i = 0; i < (c.placeholders ? 0 : c.rows); ++i)
            expectedAsks.append(i);
        EXPECT_EQ(source->asked, expectedAsks) << "items past the seventh are never asked for";
        EXPECT_EQ(log.lines().count("cache null"), c.placeholders ? 0 : c.rows);
        EXPECT_EQ(list->dictionary().value("NumberOfRows").toInt(), 20);
    }
}

// With a cache folder set, nothing is logged. The cache path, image path, text colour and
// background mode set on the list all reach the rows, as checked here on the last one.
TEST(GenericList, ACacheFolderSilencesTheLogAndReachesEveryRow)
{
    auto list = genericList();
    auto source = std::make_shared<FakeSource>(2);
    list->setDataSource(source);
    list->setCachePath("/tmp/cache");
    list->setImagePath("/tmp/images");
    list->setCellTextColor(Qt::red);
    list->setModeBackground(1);
    LogCapture log;
    list->refresh();
    EXPECT_FALSE(log.contains("cache null"));
    ASSERT_EQ(list->numberOfLines(), 2);
    EXPECT_EQ(list->cellAtIndex(1)->cachePath(), "/tmp/cache");
    EXPECT_EQ(list->cellAtIndex(1)->imagePath(), "/tmp/images");
    EXPECT_EQ(list->cellAtIndex(1)->textColor(), QColor(Qt::red));
    EXPECT_EQ(list->cellAtIndex(1)->modeBackground(), 1);

    // The source is held weakly: once gone, the list shows placeholders.
    source.reset();
    // Once the only strong reference is gone, the next refresh falls back to seven placeholders,
    // the same as with no source.
    list->refresh();
    EXPECT_EQ(list->numberOfLines(), 7);
    EXPECT_FALSE(list->cellAtIndex(0)->translucent());
}

// A style that names a template builds ListCellGeneric rows, made 320 wide. A style that names a
// registered row class builds that class at the list's width of 768. An unknown style builds no
// rows. Built rows are then stacked top to bottom at 768 wide.
TEST(GenericList, RowsAreTemplateRowsOrTheStylesRowClass)
{
    // Registered as "iOSTestGenericRow" so that the style "TestGenericRow" resolves to TestRow, as
    // the second case expects.
    registerRow<TestRow>(rowClasses(), "iOSTestGenericRow");
    struct Case {
        const char* style;
        int rows;
        const char* type;
        qreal madeWidth;
    };
    const Case cases[] = {
        {"TableCellNews_1", 7, "ListCellGeneric", 320},
        {"TestGenericRow", 7, "TestRow", 768},
        {"NoSuchStyle", 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        auto list = genericList({{"CellStyleClass", c.style}});
        list->refresh();
        ASSERT_EQ(list->numberOfLines(), c.rows);
        if (!c.rows)
            continue;
        // y sums the heights, so each row must start where the one above ends; rows 50 high would
        // start at 0, 50, 100 and so on.
        qreal y = 0;
        for (int i = 0; i < c.rows; ++i) {
            iOSTableCell* row = list->cellAtIndex(i);
            EXPECT_EQ(row->type(), c.type);
            EXPECT_EQ(row->originalFrame().width(), c.madeWidth);
            EXPECT_EQ(row->frame(), QRectF(0, y, 768, row->rowHeight())) << "stacked at the list's width";
            y += row->rowHeight();
        }
    }
}

// A refresh keeps the rows whose item and appearance did not change, and
// makes anew the ones that did, in their place.
TEST(GenericList, ARefreshRemakesOnlyTheRowsThatChanged)
{
    auto list = genericList();
    auto source = std::make_shared<FakeSource>(3);
    list->setDataSource(source);
    list->setCachePath("/tmp/cache");
    // A row's view goes with the row: a pointer to it says whether the row was kept.
    const auto views = [&] {
        QList<QPointer<QWidget>> made;
        for (int i = 0; i < list->numberOfLines(); ++i)
            made.append(list->cellAtIndex(i)->view());
        return made;
    };
    const auto titles = [&] {
        QStringList shown;
        for (int i = 0; i < list->numberOfLines(); ++i)
            shown.append(list->cellAtIndex(i)->contentItem().value("DataManagerItemTitle").toString());
        return shown;
    };
    list->refresh();
    const QList<QPointer<QWidget>> first = views();
    ASSERT_EQ(first.size(), 3);

    // A second refresh over identical items must keep all three views, compared pointer by
    // pointer.
    list->refresh();
    EXPECT_EQ(views(), first) << "nothing changed";

    source->suffix.insert(1, " changed");
    list->refresh();
    EXPECT_EQ(titles(), (QStringList{"Item 0", "Item 1 changed", "Item 2"}));
    EXPECT_TRUE(first.at(0)) << "the unchanged row is kept";
    EXPECT_FALSE(first.at(1)) << "the changed row is made anew";

    // Shrinking to two drops the third row. Growing to four then adds rows 2 and 3, while item 1
    // keeps its changed title.
    source->count = 2;
    list->refresh();
    EXPECT_EQ(titles(), (QStringList{"Item 0", "Item 1 changed"}));
    source->count = 4;
    list->refresh();
    EXPECT_EQ(titles(), (QStringList{"Item 0", "Item 1 changed", "Item 2", "Item 3"}));

    const QList<QPointer<QWidget>> before = views();
    // A changed appearance setting counts as a change for every row, so all four are rebuilt even
    // though no item changed.
    list->setCellTextColor(Qt::red);
    list->refresh();
    ASSERT_EQ(list->numberOfLines(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list->cellAtIndex(i)->textColor(), QColor(Qt::red));
        EXPECT_FALSE(before.at(i)) << "a new appearance makes every row anew";
    }

    source.reset();
    list->refresh();
    ASSERT_EQ(list->numberOfLines(), 7);
    EXPECT_FALSE(list->cellAtIndex(0)->translucent()) << "placeholders once the source is gone";
}

// A page off view refreshes as its data arrives; its rows are made once, from
// what it holds when it is shown, drawn into a picture or asked for its rows.
TEST(GenericList, RowsOfAListOffViewAreMadeOnlyWhenItIsDrawn)
{
    // A real window gives the list's view somewhere to be shown later. Until then the view has no
    // visible parent and the list postpones building rows.
    QWidget window;
    window.resize(768, 1000);
    window.show();
    auto list = genericList();
    auto source = std::make_shared<FakeSource>(3);
    list->setDataSource(source);
    list->setCachePath("/tmp/cache");
    // Neither refresh while off view builds a row or asks the source anything, not even the first
    // three items.
    list->refresh();
    source->count = 5;
    list->refresh();
    EXPECT_TRUE(list->items().isEmpty()) << "no row while the list is off view";
    EXPECT_TRUE(source->asked.isEmpty());

    // Showing the view builds the rows once, from the last refresh's count of 5, and asks for each
    // of indexes 0..4 exactly once.
    list->view()->setParent(&window);
    list->view()->show();
    ASSERT_EQ(list->items().size(), 5) << "made when shown, from the last refresh";
    EXPECT_EQ(source->asked, (QList<qint32>{0, 1, 2, 3, 4}));
    source->asked.clear();
    source->count = 2;
    list->refresh();
    EXPECT_EQ(list->items().size(), 2) << "a list on view is refreshed at once";

    // Off view again: a picture of the list, or a question about its rows, makes them first.
    list->view()->hide();
    // Hidden again, the refresh is postponed, so items() still holds the two rows from before.
    source->count = 4;
    list->refresh();
    EXPECT_EQ(list->items().size(), 2);
    // Taking a snapshot builds the postponed rows first, so four rows exist afterwards.
    const QImage picture = list->view()->snapshot().pixels();
    EXPECT_EQ(list->items().size(), 4);
    EXPECT_FALSE(picture.isNull());
    source->count = 6;
    list->refresh();
    // numberOfLines() also builds any pending rows before it answers, so row 5 can be read at
    // once.
    EXPECT_EQ(list->numberOfLines(), 6);
    EXPECT_EQ(list->cellAtIndex(5)->contentItem().value("DataManagerItemTitle").toString(), "Item 5");

    // A list that goes with work still waiting leaves nothing behind.
    source->count = 1;
    // The list is destroyed with a refresh still pending. Grabbing the window afterwards must
    // still give a valid image.
    list->refresh();
    list.reset();
    EXPECT_TRUE(Image::fromWidget(&window).size().isValid());
}

// The dictionary holds a fixed key set. Hidden and iOSMask are read but not written back. Defaults
// fill the rest: AutoresizingMask 55 even though 2 was given, NumberOfRows 10, CellSeparator -1
// and style TableCellNews_1. The colour comes back upper-cased, so "12ab34" becomes "12AB34".
TEST(GenericList, KeysWrittenBackAndSettings)
{
    auto list = genericList({{"Identifier", "ListGeneric"}, {"Hidden", true}, {"iOSMask", 3}, {"AutoresizingMask", 2},
        {"CellColor", "12ab34"}, {"CellModeBackground", 3}, {"CellBackgroundImage", "ground.png"}, {"AutoRefresh", 1}});
    const QVariantMap dictionary = list->dictionary();
    EXPECT_EQ(keys(dictionary),
        QSet<QString>({"Identifier", "Type", "FrameOriginX", "FrameOriginY", "FrameSizeWidth", "FrameSizeHeight",
            "AutoresizingMask", "NumberOfRows", "Translucent", "CellSeparator", "PullToRefresh", "HideTabBar",
            "AutoRefresh", "CellStyleClass", "CellModeBackground", "CellColor", "CellBackgroundImage"}));
    EXPECT_EQ(dictionary.value("Type"), "ListGeneric");
    EXPECT_EQ(dictionary.value("AutoresizingMask").toInt(), 55);
    EXPECT_EQ(dictionary.value("NumberOfRows").toInt(), 10);
    EXPECT_EQ(dictionary.value("CellSeparator").toInt(), -1);
    EXPECT_EQ(dictionary.value("CellColor"), "12AB34");
    EXPECT_EQ(dictionary.value("CellStyleClass"), "TableCellNews_1");
    EXPECT_EQ(list->description(), "CellClass is TableCellNews_1");

    // Only these seven appearance keys are exposed as settings.
    const QVariantMap settings = list->settings();
    EXPECT_EQ(keys(settings), QSet<QString>({"AutoresizingMask", "Translucent", "AutoRefresh", "CellStyleClass",
                                  "CellModeBackground", "CellColor", "CellBackgroundImage"}));

    // Absent keys give the defaults, not the current values; the others are not taken back.
    list->setSettings({{"Translucent", true}, {"AutoRefresh", 0}});
    const QVariantMap reset = list->settings();
    EXPECT_EQ(reset.value("CellStyleClass"), "TableCellNews_1");
    EXPECT_EQ(reset.value("CellModeBackground").toInt(), 0);
    EXPECT_EQ(reset.value("CellColor"), "FFFFFF");
    EXPECT_FALSE(reset.contains("CellBackgroundImage"));
    EXPECT_FALSE(list->translucent());
    EXPECT_EQ(list->autoRefresh(), 1);
    EXPECT_EQ(list->numberOfLines(), 7) << "setSettings refreshes";

    // A colour that does not read gives the rows none and goes back as it was read.
    list->setSettings({{"CellColor", "zz"}});
    // "zz" does not parse, so the rows get an invalid QColor while settings keep the raw text.
    EXPECT_FALSE(list->cellAtIndex(0)->backgroundColor().isValid());
    EXPECT_EQ(list->settings().value("CellColor"), "zz");
}

// The feed list defaults to the iOSTableCellTwitter style, which finds its template and builds
// ListCellGeneric rows. Without a source it shows ten placeholders with a sample title. With a
// source it shows every item, 25 here with no cap, and asks each once.
TEST(FeedList, EveryItemOrTenPlaceholdersWithTheCacheFolderAlone)
{
    auto list = makeList<iOSListFeedGeneric>("iOSListFeedGeneric",
        {{"Type", "ListFeedGeneric"}, {"FrameSizeWidth", 320}, {"FrameSizeHeight", 480}});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->settings(), QVariantMap({{"CellStyleClass", "iOSTableCellTwitter"}}));
    EXPECT_EQ(keys(list->dictionary()),
        QSet<QString>({"Type", "FrameOriginX", "FrameOriginY", "FrameSizeWidth", "FrameSizeHeight", "NumberOfRows",
            "PullToRefresh", "HideTabBar", "CellStyleClass"}));
    list->setCachePath("/tmp/feed");

    LogCapture log;
    list->refresh();
    ASSERT_EQ(list->numberOfLines(), 10);
    EXPECT_EQ(list->cellAtIndex(9)->type(), "ListCellGeneric") << "the default style finds its template";
    EXPECT_EQ(list->cellAtIndex(9)->contentItem().value("DataManagerItemTitle"), "This is the title in your cell");

    auto source = std::make_shared<FakeSource>(25);
    list->setDataSource(source);
    // With the cache path cleared, no "cache null" is logged either. The rows still get no text
    // colour or image path and are not translucent.
    list->setCachePath(QString());
    list->refresh();
    ASSERT_EQ(list->numberOfLines(), 25);
    EXPECT_EQ(source->asked.size(), 25);
    qreal y = 0;
    for (int i = 0; i < 25; ++i) {
        iOSTableCell* row = list->cellAtIndex(i);
        EXPECT_EQ(row->frame().y(), y);
        y += row->rowHeight();
        EXPECT_FALSE(row->translucent());
        EXPECT_FALSE(row->textColor().isValid());
        EXPECT_TRUE(row->imagePath().isNull());
    }
    EXPECT_FALSE(log.contains("cache null"));

    // setSettings refreshes at once, so an unknown style leaves zero rows, and the description
    // echoes the style name as given.
    list->setSettings({{"CellStyleClass", "NoSuchStyle"}});
    EXPECT_EQ(list->numberOfLines(), 0);
    EXPECT_EQ(list->description(), "CellClass is NoSuchStyle");
}
