#include "Platform/FlatRTFD.h"
#include "Platform/Localized.h"
#include "Platform/StyledTextDocument.h"
#include "Widgets/iOSRichText.h"
#include "Widgets/iOSRichTextView.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<iOSRichText> makeRichText(const QVariantMap& extra = {})
{
    QVariantMap item{{"FrameOriginX", 10}, {"FrameOriginY", 80}, {"FrameSizeWidth", 300},
                     {"FrameSizeHeight", 200}, {"AutoresizingMask", 18}, {"Identifier", "InfosDescription"}};
    item.insert(extra);
    auto control = std::make_unique<iOSRichText>();
    control->initWithDictionary(item);
    return control;
}

StyledText styled()
{
    TextRunStyle bold;
    bold.bold = true;
    TextRunStyle big;
    big.pointSize = 24;
    big.foreground = 0x1F6FB2;
    big.background = 0xFFEEAA;
    StyledText text;
    text.paragraphs = {
        {ParagraphAlignment::Center, {{"Opening hours", big}}},
        {ParagraphAlignment::Natural, {{"We are ", {}}, {"open", bold}, {" every day.", {}}}},
    };
    return text;
}

QTextCharFormat formatAt(QTextDocument* document, int position)
{
    QTextCursor cursor(document);
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

void select(iOSRichText& control, int from, int to)
{
    QTextCursor cursor(control.contentString());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    control.richTextView()->textView()->setTextCursor(cursor);
}

StyledText savedText(const iOSRichText& control)
{
    return FlatRTFD::read(control.settings().value("ContentData").toByteArray()).value_or(StyledText());
}

} // namespace

TEST(iOSRichText, WithoutContentShowsThePlaceholderAndWritesBothKeys)
{
    auto control = makeRichText();
    EXPECT_EQ(control->type(), "RichText");
    EXPECT_EQ(control->frame(), QRectF(10, 80, 300, 200));
    EXPECT_EQ(control->autoresizingMask(), 18);
    EXPECT_EQ(control->contentString()->toPlainText(), iOSRichText::placeholderText());
    EXPECT_EQ(control->contentString(), control->richTextView()->textView()->document());
    EXPECT_TRUE(control->richTextView()->notice().isEmpty());

    const QVariantMap dictionary = control->dictionary();
    EXPECT_TRUE(dictionary.value("ContentHTML").toString().contains("Lorem ipsum dolor sit amet"));
    auto again = makeRichText({{"ContentData", dictionary.value("ContentData")}});
    EXPECT_EQ(again->contentString()->toPlainText(), iOSRichText::placeholderText());

    again->setSettings({});
    EXPECT_EQ(again->contentString()->toPlainText(), iOSRichText::placeholderText());
}

TEST(iOSRichText, StyledContentShowsAndRoundTrips)
{
    auto control = makeRichText({{"ContentData", FlatRTFD::write(styled())}});
    QTextDocument* storage = control->contentString();
    EXPECT_EQ(storage->toPlainText(), "Opening hours\nWe are open every day.");
    const int open = storage->toPlainText().indexOf("open");
    EXPECT_EQ(formatAt(storage, open).fontWeight(), QFont::Bold);
    EXPECT_NE(formatAt(storage, open - 2).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(storage, 0).fontPointSize(), 24);
    EXPECT_EQ(formatAt(storage, 0).foreground().color(), QColor(0x1F6FB2));
    EXPECT_EQ(formatAt(storage, 0).background().color(), QColor(0xFFEEAA));
    EXPECT_EQ(storage->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    EXPECT_EQ(savedText(*control), styled());
    const QString html = control->dictionary().value("ContentHTML").toString();
    EXPECT_TRUE(html.contains("text-align:center"));
    EXPECT_TRUE(html.contains("font-weight:700\">open</span>"));
}

TEST(iOSRichText, TypedTextIsSavedWhileContentKeepsWhatWasRead)
{
    auto control = makeRichText({{"ContentData", FlatRTFD::write(styled())}});
    QTextEdit* textView = control->richTextView()->textView();
    textView->moveCursor(QTextCursor::End);
    textView->insertPlainText(" Closed on holidays.");

    EXPECT_TRUE(savedText(*control).paragraphs.back().runs.back().text.endsWith("Closed on holidays."));
    EXPECT_EQ(control->content().toPlainText(), "Opening hours\nWe are open every day.");
    EXPECT_TRUE(control->dictionary().value("ContentHTML").toString().contains("Closed on holidays."));
}

TEST(iOSRichText, AttributesGoOnTheSelectionOnly)
{
    auto control = makeRichText({{"ContentData", FlatRTFD::write(styled())}});
    const QByteArray before = control->settings().value("ContentData").toByteArray();

    select(*control, 3, 3); // an insertion point
    for (const auto& [attribute, value] : std::initializer_list<std::pair<QString, QVariant>>{
             {"NSFont", QFont("Liberation Sans", 30)}, {"NSColor", QColor(Qt::red)},
             {"NSBackgroundColor", QColor(Qt::green)}, {"NSParagraphStyle", 1}}) {
        control->setValue(value, attribute);
    }
    EXPECT_EQ(control->settings().value("ContentData").toByteArray(), before);

    QTextDocument* storage = control->contentString();
    const int open = storage->toPlainText().indexOf("open");
    select(*control, open, open + 4);
    control->setValue(QColor(Qt::red), "NSColor");
    QFont font("Liberation Sans", 30);
    font.setBold(true);
    control->setValue(font, "NSFont");
    control->setValue(2, "NSParagraphStyle");
    control->setValue(QColor(Qt::red), "NSUnknown");

    EXPECT_EQ(formatAt(storage, open).foreground().color(), QColor(Qt::red));
    EXPECT_EQ(formatAt(storage, open).fontPointSize(), 30);
    EXPECT_FALSE(formatAt(storage, open + 4).foreground().color() == QColor(Qt::red));
    EXPECT_NE(formatAt(storage, open + 4).fontPointSize(), 30);
    EXPECT_EQ(storage->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    const StyledText saved = savedText(*control);
    const StyledRun& word = saved.paragraphs[1].runs[1];
    EXPECT_EQ(word.text, "open");
    EXPECT_EQ(word.style.foreground, 0xFF0000u);
    EXPECT_EQ(word.style.pointSize, 30);
    EXPECT_TRUE(word.style.bold);
    EXPECT_EQ(saved.paragraphs[1].alignment, ParagraphAlignment::Center);
}

TEST(iOSRichText, UnreadableContentIsWrittenBackUntilEdited)
{
    const QByteArray good = FlatRTFD::write(styled());
    QByteArray random(512, '\0');
    QRandomGenerator generator(11);
    for (char& byte : random)
        byte = char(generator.bounded(256));
    for (const QByteArray& data : {random, good.left(good.size() - 9)}) {
        auto control = makeRichText({{"ContentData", data}, {"ContentHTML", "<p>kept</p>"}});
        EXPECT_TRUE(control->keepsUnreadableContent());
        EXPECT_EQ(control->richTextView()->notice(), Localized("RichTextUnreadable"));
        EXPECT_NE(Localized("RichTextUnreadable"), "RichTextUnreadable");
        const QVariantMap saved = control->dictionary();
        EXPECT_EQ(saved.value("ContentData").toByteArray(), data);
        EXPECT_EQ(saved.value("ContentHTML"), "<p>kept</p>");
        EXPECT_EQ(control->settings().value("ContentData").toByteArray(), data);

        control->richTextView()->textView()->insertPlainText("Fresh start");
        EXPECT_FALSE(control->keepsUnreadableContent());
        EXPECT_TRUE(control->richTextView()->notice().isEmpty());
        EXPECT_EQ(control->contentString()->toPlainText(), "Fresh start");
        EXPECT_EQ(savedText(*control).paragraphs[0].runs[0].text, "Fresh start");
    }

    // New settings replace kept bytes too; an absent text changes nothing.
    auto control = makeRichText({{"ContentData", random}});
    control->setContentString(std::nullopt);
    EXPECT_TRUE(control->keepsUnreadableContent());
    control->setSettings({{"ContentData", good}});
    EXPECT_FALSE(control->keepsUnreadableContent());
    EXPECT_EQ(savedText(*control), styled());
    control->setContentString(std::nullopt);
    EXPECT_EQ(savedText(*control), styled());
}

TEST(iOSRichText, SnapshotOfStyledText)
{
    const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ORVALIS_SNAPSHOT_DIR not set";
    const struct {
        const char* file;
        QByteArray data;
    } rows[] = {{"RichText.png", FlatRTFD::write(styled())}, {"RichTextUnreadable.png", "rtfd\1\2"}};
    for (const auto& row : rows) {
        auto control = makeRichText({{"ContentData", row.data}});
        iOSRichTextView* view = control->richTextView();
        QImage picture(view->size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(0xF2F2F7)); // the screen behind shows through
        view->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        picture.save(QDir(QString::fromLocal8Bit(dir)).filePath(row.file));
    }
}
