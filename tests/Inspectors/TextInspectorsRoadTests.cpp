/*
 * Drives the inspectors end to end inside the app window. The fixture writes a three-page
 * template: a splash page, an information page, and a WordPress page whose NewsSource is 3. The
 * test formats a word of the information page's text and picks the post page's header colour
 * through the inspector panel. It then saves, reopens the project and checks that both edits are
 * still there. control reads the page currently selected in the design controller, so each lookup
 * has to follow the select call for that page.
 */
#include "InspectorRoadTest.h"
#include "App/OneProject.h"
#include "Canvas/iOSSimpleView.h"
#include "Extensions/ColorButton.h"
#include "Inspectors/InspectorWebContentController.h"
#include "Inspectors/OVInspectorViewContainer.h"
#include "Inspectors/TextUtilitiesController.h"
#include "Platform/ColorPopover.h"
#include "Widgets/iOSRichText.h"
#include "Widgets/iOSRichTextView.h"
#include "Widgets/iOSWebContent.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// An information page and a WordPress module that shows one post.
class TextInspectorsRoadTest : public InspectorRoadTest {
protected:
    void SetUp() override
    {
        InspectorRoadTest::SetUp();
        // Source 3 is set on the WordPress module before the template is written, so the post page
        // opens with the one-post setup this test relies on.
        QVariantMap post = module("ModuleWordpress", "UUID-Post", "Post");
        post["NewsSource"] = qint64(3);
        writeTemplateOf({module("ModuleSplashscreen", "UUID-SplashScreen", "Splash"),
                         module("ModuleInfos", "UUID-Infos", "About us"), post});
    }

    iOSView* control(const char* identifier) const
    {
        // Returns null when the selected page is not an iOSSimpleView, so callers assert on the
        // cast result.
        auto* page = dynamic_cast<iOSSimpleView*>(
            window->oneProject()->viewWithUUID(window->appDesignController()->selectedPageUUID()));
        return page ? page->viewWithIdentifier(identifier) : nullptr;
    }
    // The format of the character at the position.
    static QTextCharFormat formatAt(iOSRichText* text, int position)
    {
        QTextCursor cursor(text->contentString());
        // QTextCursor::charFormat gives the format of the character before the cursor, hence the
        // +1: position 3 reads the character at index 3.
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }
};

TEST_F(TextInspectorsRoadTest, BoldTextAndAHeaderColourAreKeptThroughSaveAndReopen)
{
    // The place of the saved project is kept so the same project can be reopened after saving.
    const QString place = savedProject("Cafe");

    // The information page: a word of its text made bold at 18 points.
    select("UUID-Infos");
    auto* text = dynamic_cast<iOSRichText*>(control("InfosDescription"));
    ASSERT_TRUE(text);
    TextUtilitiesController* bar = panel().textUtilitiesController();
    QTextEdit* view = text->richTextView()->textView();
    // The formatting bar must be bound to this control's text view, or the size and bold changes
    // below would go to other text.
    ASSERT_EQ(bar->textView(), view);
    QTextCursor word(view->document());
    word.setPosition(0);
    // Characters 0 to 4 are selected; index 8, checked later, lies outside the selection.
    word.setPosition(5, QTextCursor::KeepAnchor);
    view->setTextCursor(word);
    QComboBox* sizes = bar->fontSizePopup();
    sizes->setCurrentIndex(sizes->findData(18));
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the bar's
    // size handler.
    Q_EMIT sizes->activated(sizes->currentIndex());
    QTest::mouseClick(bar->view()->findChild<QPushButton*>("BoldButton"), Qt::LeftButton);
    EXPECT_EQ(formatAt(text, 3).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(text, 3).fontPointSize(), 18);
    EXPECT_NE(formatAt(text, 8).fontWeight(), QFont::Bold) << "the next word stays as it was";

    // The post's page: its header background picked in the popover.
    select("UUID-Post");
    auto* article = dynamic_cast<iOSWebContent*>(control("WebContent"));
    ASSERT_TRUE(article);
    InspectorWebContentController* colours = panel().webContentController();
    ASSERT_EQ(colours->currentItem(), article);
    const QColor teal(20, 140, 150);
    QTest::mouseClick(colours->well(InspectorWebContentController::HeaderBackground), Qt::LeftButton);
    ColorPopover::shared()->setColor(teal);
    ColorPopover::shared()->hide();
    EXPECT_EQ(article->headerBackgroundColor(), teal);
    // A screenshot of the inspector column is written only when the snapshot directory environment
    // variable is set and not empty.
    if (const QByteArray snapshots = qgetenv("ORVALIS_SNAPSHOT_DIR"); !snapshots.isEmpty())
        panel().containerView()->grab().save(QDir(QString::fromLocal8Bit(snapshots)).filePath("inspector-column-article-colours.png"));

    saveAndWait();
    ASSERT_TRUE(openAndStart(place));
    select("UUID-Infos");
    // The controls are looked up again after reopening so the checks read what the reopened
    // project loaded.
    text = dynamic_cast<iOSRichText*>(control("InfosDescription"));
    ASSERT_TRUE(text);
    EXPECT_EQ(formatAt(text, 3).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(text, 3).fontPointSize(), 18);
    select("UUID-Post");
    article = dynamic_cast<iOSWebContent*>(control("WebContent"));
    ASSERT_TRUE(article);
    EXPECT_EQ(article->headerBackgroundColor(), teal);
}

} // namespace
