/*
 * Unit tests for inspector controllers built without the app window. They cover the web content
 * colour wells and the shared colour popover, and the formatting bar that writes character and
 * block formats into a QTextEdit. They also cover the rich text inspector that hands its text to
 * that bar, and the text-field inspectors for browser, share/rate, podcast and Facebook modules.
 * Module subclasses override their refresh or fetch hook with a counter, so a test can check how
 * many times an inspector triggered it. The select and formatAt helpers set a selection and read
 * back one character's format.
 */
#include "Extensions/ColorButton.h"
#include "Extensions/ColorExtensions.h"
#include "Inspectors/InspectorFacebookController.h"
#include "Inspectors/InspectorPodcastsController.h"
#include "Inspectors/InspectorRichController.h"
#include "Inspectors/InspectorShareRateController.h"
#include "Inspectors/InspectorWebBrowserController.h"
#include "Inspectors/InspectorWebContentController.h"
#include "Inspectors/TextUtilitiesController.h"
#include "Modules/ModuleBrowser.h"
#include "Modules/ModuleFacebook.h"
#include "Modules/ModulePodcasts.h"
#include "Modules/ModuleShareRate.h"
#include "Platform/ColorPopover.h"
#include "Platform/NotificationCenter.h"
#include "Widgets/iOSRichText.h"
#include "Widgets/iOSRichTextView.h"
#include "Widgets/iOSWebContent.h"
#include "support/CanvasUpdates.h"
#include "support/FieldTyping.h"
#include "support/Snapshot.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Replaces refresh with a counter so a test sees how often the inspector asked the browser page to
// redraw.
class CountingBrowser : public ModuleBrowser {
public:
    int refreshes = 0;
    void refresh() override { ++refreshes; }
};

// Counts refresh calls made by the share/rate inspector.
class CountingShareRate : public ModuleShareRate {
public:
    int refreshes = 0;
    void refresh() override { ++refreshes; }
};

// Counts data-manager restarts, which stand for fetching the feed again.
class CountingPodcasts : public ModulePodcasts {
public:
    int fetches = 0;
    void restartDataManager() override { ++fetches; }
};

// Counts refresh calls so the Facebook test can tell account edits from filter changes.
class CountingFacebook : public ModuleFacebook {
public:
    int refreshes = 0;
    void refresh() override { ++refreshes; }
};

// The anchor is at from and the cursor at to; from equal to to leaves only a caret.
void select(QTextEdit* view, int from, int to)
{
    QTextCursor cursor(view->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
}

QTextCharFormat formatAt(QTextDocument* document, int position)
{
    QTextCursor cursor(document);
    // charFormat reads the character before the cursor, so +1 yields the character at position: on
    // "Hello world", position 5 reads the space.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

} // namespace

TEST(WebContentInspector, ThePopoverPaintsTheWellClickedLastAndThePageFollows)
{
    auto content = std::make_unique<iOSWebContent>();
    // The settings hold one valid hex colour and one value that is not a colour, to check how a
    // well shows each.
    content->initWithDictionary({{"FrameOriginX", 0}, {"FrameOriginY", 64}, {"FrameSizeWidth", 320},
                                 {"FrameSizeHeight", 300}, {"Identifier", "WebContent"},
                                 {"Settings", QVariantMap{{"HeaderTitleColor", "112233"}, {"ContentBackgroundColor", "nope"}}}});
    InspectorWebContentController inspector;
    // A newly built inspector is expected to become the shared controller.
    EXPECT_EQ(InspectorWebContentController::sharedController(), &inspector);
    inspector.setItem(content.get());
    EXPECT_EQ(inspector.wellColor(InspectorWebContentController::HeaderTitle), QColor(0x11, 0x22, 0x33));
    EXPECT_FALSE(inspector.wellColor(InspectorWebContentController::ContentBackground).isValid())
        << "a colour the control does not have leaves its well blank";

    CanvasUpdates updates;
    ColorPopover* popover = ColorPopover::shared();
    // Opening one well and then a second checks that the popover writes only to the well clicked
    // last.
    QTest::mouseClick(inspector.well(InspectorWebContentController::HeaderTitle), Qt::LeftButton);
    EXPECT_EQ(popover->color(), QColor(0x11, 0x22, 0x33)) << "opens with the control's colour";
    QTest::mouseClick(inspector.well(InspectorWebContentController::ContentText), Qt::LeftButton);
    const QColor red(200, 30, 30);
    popover->setColor(red);
    popover->hide();
    EXPECT_EQ(content->contentTextColor(), red);
    EXPECT_EQ(content->headerTitleColor(), QColor(0x11, 0x22, 0x33)) << "the first well no longer listens";
    EXPECT_EQ(inspector.wellColor(InspectorWebContentController::ContentText), red);
    // At least one redraw must be recorded by the updates counter after the pick.
    EXPECT_GE(updates.count, 1) << "the page is rendered again";

    // Each well writes its own key.
    const std::pair<InspectorWebContentController::Well, const char*> wells[] = {
        {InspectorWebContentController::HeaderTitle, "HeaderTitleColor"},
        {InspectorWebContentController::HeaderBackground, "HeaderBackgroundColor"},
        {InspectorWebContentController::ContentText, "ContentTextColor"},
        {InspectorWebContentController::ContentBackground, "ContentBackgroundColor"},
    };
    // Each well gets a distinct colour: shades 10, 30, 50 and 70 give (10,20,30), (30,60,90),
    // (50,100,150) and (70,140,210), all within 0 to 255.
    int shade = 10;
    for (const auto& [well, key] : wells) {
        const QColor colour(shade, 2 * shade, 3 * shade);
        inspector.changeColor(well, colour);
        // The stored text must equal the hex string ColorExtensions makes for the same colour.
        EXPECT_EQ(content->settings().value(key).toString(), ColorExtensions::hexStringFromColor(colour)) << key;
        shade += 20;
    }
    // Four keys: the two present at init are overwritten, two are added, and nothing else is
    // stored.
    EXPECT_EQ(content->settings().size(), 4);

    // A control that is gone: the wells go blank and picks change nothing.
    content.reset();
    // With the control destroyed, the test expects the colour change and the null item to be
    // absorbed and the well to read invalid.
    inspector.changeColor(InspectorWebContentController::HeaderTitle, red);
    inspector.setItem(nullptr);
    EXPECT_FALSE(inspector.wellColor(InspectorWebContentController::HeaderTitle).isValid());
}

TEST(FormattingBar, FormatsOnlyTheSelectionAndReadsBackItsLastRun)
{
    // Bold with no size chosen is expected to keep the system general font's point size.
    const double systemSize = QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF();
    struct Case {
        const char* name;
        std::function<void(TextUtilitiesController&, QTextEdit&)> act;
        std::function<void(TextUtilitiesController&, QTextEdit&)> check;
    };
    auto weightAt = [](QTextEdit& view, int at) { return formatAt(view.document(), at).fontWeight(); };
    // Each case runs on a fresh "Hello world" edit and bar, so no case sees another's formatting.
    const Case cases[] = {
        {"bold reaches the selection only",
         [](auto& bar, auto& view) { select(&view, 0, 5); bar.buttonBold(); },
         [&](auto&, auto& view) {
             EXPECT_EQ(weightAt(view, 0), QFont::Bold);
             EXPECT_EQ(weightAt(view, 4), QFont::Bold);
             // Index 5 is the space just after the selected "Hello".
             EXPECT_NE(weightAt(view, 5), QFont::Bold);
             EXPECT_EQ(formatAt(view.document(), 0).fontPointSize(), systemSize) << "no font: the default size";
         }},
        {"a caret changes nothing",
         [](auto& bar, auto& view) {
             // A caret must leave the text with no weight or colour property and the block with no
             // alignment property.
             select(&view, 3, 3);
             bar.buttonBold();
             bar.fontColorChanged(Qt::red);
             // Segment 2 is right alignment, as the alignment case shows.
             bar.alignmentSegment()->button(2)->click();
         },
         [&](auto&, auto& view) {
             EXPECT_FALSE(formatAt(view.document(), 3).hasProperty(QTextFormat::FontWeight));
             EXPECT_FALSE(formatAt(view.document(), 3).hasProperty(QTextFormat::ForegroundBrush));
             EXPECT_FALSE(view.document()->firstBlock().blockFormat().hasProperty(QTextFormat::BlockAlignment));
         }},
        {"a new size keeps bold text bold",
         [](auto& bar, auto& view) {
             select(&view, 0, 5);
             bar.buttonBold();
             // findData finds the size by item data, and activated is emitted by hand because
             // setCurrentIndex does not emit it.
             bar.fontSizePopup()->setCurrentIndex(bar.fontSizePopup()->findData(18));
             Q_EMIT bar.fontSizePopup()->activated(bar.fontSizePopup()->currentIndex());
         },
         [&](auto&, auto& view) {
             EXPECT_EQ(weightAt(view, 2), QFont::Bold);
             EXPECT_EQ(formatAt(view.document(), 2).fontPointSize(), 18);
         }},
        {"a new size keeps regular text regular",
         [](auto& bar, auto& view) {
             select(&view, 0, 5);
             bar.fontSizePopup()->setCurrentIndex(bar.fontSizePopup()->findData(20));
             Q_EMIT bar.fontSizePopup()->activated(bar.fontSizePopup()->currentIndex());
         },
         [&](auto&, auto& view) {
             EXPECT_EQ(weightAt(view, 2), QFont::Normal);
             EXPECT_EQ(formatAt(view.document(), 2).fontPointSize(), 20);
         }},
        {"normal keeps the size of the last run",
         [](auto& bar, auto& view) {
             select(&view, 0, 5);
             bar.fontSizePopup()->setCurrentIndex(bar.fontSizePopup()->findData(24));
             Q_EMIT bar.fontSizePopup()->activated(bar.fontSizePopup()->currentIndex());
             bar.buttonBold();
             // Normal after bold must drop the weight but keep the run's 24-point size.
             bar.buttonNormal();
         },
         [&](auto&, auto& view) {
             EXPECT_EQ(weightAt(view, 2), QFont::Normal);
             EXPECT_EQ(formatAt(view.document(), 2).fontPointSize(), 24);
         }},
        {"alignment segments left, centred, right",
         [](auto& bar, auto& view) {
             select(&view, 0, 3);
             bar.alignmentSegment()->button(1)->click();
         },
         [&](auto& bar, auto& view) {
             auto alignment = [&] {
                 // Only the horizontal bits are compared, with AlignAbsolute removed, so right
                 // alignment matches whether or not it is stored as absolute.
                 return int(view.document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask
                            & ~Qt::AlignAbsolute);
             };
             EXPECT_EQ(alignment(), int(Qt::AlignHCenter));
             bar.alignmentSegment()->button(2)->click();
             EXPECT_EQ(alignment(), int(Qt::AlignRight));
             // At a caret the segment shows left (0) even though the block is right-aligned;
             // selecting text again shows 2.
             select(&view, 0, 0);
             EXPECT_EQ(bar.alignmentSegment()->checkedId(), 0);
             select(&view, 0, 3);
             EXPECT_EQ(bar.alignmentSegment()->checkedId(), 2);
             bar.alignmentSegment()->button(0)->click();
             EXPECT_EQ(alignment(), int(Qt::AlignLeft));
         }},
        {"read-back shows the last run",
         [](auto& bar, auto& view) {
             select(&view, 0, 5);
             bar.fontColorChanged(Qt::red);
             bar.fontSizePopup()->setCurrentIndex(bar.fontSizePopup()->findData(20));
             Q_EMIT bar.fontSizePopup()->activated(bar.fontSizePopup()->currentIndex());
             // Characters 6 to 10, "world", get blue text, a yellow background and right
             // alignment, but no size.
             select(&view, 6, 11);
             bar.fontColorChanged(Qt::blue);
             bar.backgroundColorChanged(Qt::yellow);
             bar.alignmentSegment()->button(2)->click();
             select(&view, 0, 0); // a caret shows the defaults
         },
         [&](auto& bar, auto& view) {
             // At a caret the bar shows defaults: no font colour, size 12 and left alignment.
             EXPECT_FALSE(bar.fontColor().isValid());
             EXPECT_EQ(bar.fontSizePopup()->currentData().toInt(), 12);
             EXPECT_EQ(bar.alignmentSegment()->checkedId(), 0);
             // Over the whole text the bar reports the last run, "world": blue, yellow and right.
             select(&view, 0, 11);
             EXPECT_EQ(bar.fontColor(), QColor(Qt::blue));
             EXPECT_EQ(bar.backgroundColor(), QColor(Qt::yellow));
             EXPECT_EQ(bar.alignmentSegment()->checkedId(), 2);
             select(&view, 0, 5);
             EXPECT_EQ(bar.fontColor(), QColor(Qt::red));
             EXPECT_FALSE(bar.backgroundColor().isValid());
             EXPECT_EQ(bar.fontSizePopup()->currentData().toInt(), 20);
             // fontInRange gives the run's font; for 0 to 11 it is null because "world" never got
             // a size.
             EXPECT_EQ(bar.fontInRange(0, 5)->pointSizeF(), 20);
             EXPECT_FALSE(bar.fontInRange(0, 11)) << "the last run has no font";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextEdit view;
        view.setPlainText("Hello world");
        TextUtilitiesController bar;
        // A bar not yet bound to a view shows size 10, unlike the 12 it shows at a caret once
        // bound.
        EXPECT_EQ(bar.fontSizePopup()->currentData().toInt(), 10) << "a new bar shows size 10";
        bar.setTextView(&view);
        c.act(bar, view);
        c.check(bar, view);
    }

    TextUtilitiesController bar;
    // An unbound bar is saved as a snapshot of its default look.
    saveSnapshot(bar.view(), "formatting-bar.png");
}

TEST(RichTextInspector, TheBarFormatsTheControlsSelectedText)
{
    auto control = std::make_unique<iOSRichText>();
    control->initWithDictionary({{"FrameOriginX", 10}, {"FrameOriginY", 80}, {"FrameSizeWidth", 300},
                                 {"FrameSizeHeight", 200}, {"Identifier", "InfosDescription"}});
    QTextEdit* text = control->richTextView()->textView();
    // Indices 5 to 9 are "every"; index 2 lies in "Open".
    text->setPlainText("Open every day");
    InspectorRichController inspector;
    EXPECT_EQ(inspector.view()->objectName(), "InspectorRichText");
    inspector.setItem(control.get());
    EXPECT_EQ(inspector.currentItem(), control.get());
    select(text, 5, 10);
    inspector.formattingBar()->buttonBold();
    EXPECT_EQ(formatAt(text->document(), 5).fontWeight(), QFont::Bold);
    EXPECT_NE(formatAt(text->document(), 2).fontWeight(), QFont::Bold);

    control.reset();
    // With the control destroyed, setValue is expected to have no effect.
    inspector.setValue(QColor(Qt::red), "NSColor"); // the control is gone: nothing happens
}

TEST(SimpleInspectors, FieldsStoreTheirTextAndRefreshTheirPage)
{
    CountingBrowser browser;
    browser.setStartURL("http://first.example");
    InspectorWebBrowserController web;
    web.setItem(&browser);
    EXPECT_EQ(web.textField()->text(), "http://first.example");
    struct Row {
        const char* typed;
        const char* stored;
        int refreshes;
    };
    const Row rows[] = {
        {"www.example.com", "http://www.example.com", 1},
        {"", "http://", 2},
        {"https://example.com/a", "https://example.com/a", 3},
        {"ftp://files.example.com", "https://example.com/a", 3}, // refused: the module keeps its address
        {"file:///etc/passwd", "https://example.com/a", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        typeAndReturn(web.textField(), row.typed);
        EXPECT_EQ(browser.startURL(), row.stored);
        // The field is never rewritten with the normalised or refused address.
        EXPECT_EQ(web.textField()->text(), row.typed) << "the field keeps the text as typed";
        EXPECT_EQ(browser.refreshes, row.refreshes);
    }

    CountingShareRate about;
    InspectorShareRateController copyright;
    copyright.setItem(&about);
    EXPECT_EQ(copyright.textField()->text(), "");
    copyright.textField()->setText("  © 2026 Café du Port ");
    QTest::keyClick(copyright.textField(), Qt::Key_Return);
    EXPECT_EQ(about.copyright(), "  © 2026 Café du Port ");
    EXPECT_EQ(about.refreshes, 1);
    EXPECT_EQ(copyright.currentModule(), &about);
}

TEST(SimpleInspectors, PodcastAddressIsStoredAsTypedAndFetchedAgain)
{
    CountingPodcasts podcasts;
    podcasts.setPodcastURL("http://feeds.example/old.xml");
    InspectorPodcastsController inspector;
    inspector.setItem(&podcasts);
    EXPECT_EQ(inspector.textField()->text(), "http://feeds.example/old.xml");
    // The podcast address is stored untrimmed and with no scheme added, unlike the browser
    // address.
    typeAndReturn(inspector.textField(), " feeds.example/show.rss");
    EXPECT_EQ(podcasts.podcastURL(), " feeds.example/show.rss");
    EXPECT_EQ(podcasts.fetches, 1);
    typeAndReturn(inspector.textField(), "");
    // An emptied field stores an empty but non-null string and still fetches again.
    EXPECT_FALSE(podcasts.podcastURL().isNull()) << "an emptied field keeps the key";
    EXPECT_EQ(podcasts.fetches, 2);
    EXPECT_EQ(inspector.currentItem(), &podcasts);
}

TEST(SimpleInspectors, FacebookPageGivesItsIdAndTheFilterRedrawsThePage)
{
    CountingFacebook facebook;
    facebook.setAccountName("acme");
    facebook.setFilterType(2);
    InspectorFacebookController inspector;
    inspector.setItem(&facebook);
    EXPECT_EQ(inspector.textField()->text(), "acme");
    EXPECT_EQ(inspector.filterPopup()->currentData().toInt(), 2);
    saveSnapshot(inspector.view(), "inspector-facebook.png");

    struct Row {
        const char* typed;
        const char* pageID;
    };
    // A page URL gives its last path segment as page id, a trailing slash is ignored, and a bare
    // name is its own id.
    const Row rows[] = {
        {"https://www.facebook.com/123456789", "123456789"},
        {"cafe.du.port", "cafe.du.port"},
        {"https://www.facebook.com/cafe.du.port/", "cafe.du.port"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        typeAndReturn(inspector.textField(), row.typed);
        EXPECT_EQ(facebook.accountName(), row.typed) << "the account is stored whole";
        EXPECT_EQ(facebook.pageID(), row.pageID);
    }
    // Account edits trigger no refresh; only the filter change below does.
    EXPECT_EQ(facebook.refreshes, 0) << "a new page redraws nothing";

    QComboBox* filter = inspector.filterPopup();
    filter->setCurrentIndex(filter->findData(1));
    // activated is emitted by hand since setCurrentIndex alone does not send it.
    Q_EMIT filter->activated(filter->currentIndex());
    EXPECT_EQ(facebook.filterType(), 1);
    EXPECT_EQ(facebook.refreshes, 1);

    facebook.setFilterType(7);
    inspector.setItem(&facebook);
    // A filter type matching no item's data leaves the popup with no current item.
    EXPECT_EQ(filter->currentIndex(), -1) << "no item has the tag";
    EXPECT_EQ(inspector.currentModule(), &facebook);
}
