/*
 * Checks the rich-text codecs in three ways. FlatRTFD::write followed by FlatRTFD::read must give
 * back a sample that exercises fonts, colours, alignments, escapes and an attachment.
 * RTFReader::read must accept RTF laid out the way other editors write it. Damaged or hostile
 * input must be refused rather than partly read.
 */
#include "Platform/FlatRTFD.h"
#include "Platform/RTFReader.h"
#include "Platform/RTFWriter.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The style defaults to a value-initialised TextRunStyle, which the reader test compares against
// for a run that has no formatting.
StyledRun styledRun(const QString& text, TextRunStyle style = {})
{
    return {text, style};
}

TextRunStyle bold()
{
    TextRunStyle style;
    style.bold = true;
    return style;
}

// Uses one paragraph for each of five alignments and text that RTF must escape (braces, backslash,
// tab, a non-BMP emoji, U+2028). It also has an object replacement character styled with an
// attachment name, and an empty last paragraph.
StyledText sample()
{
    TextRunStyle heading;
    heading.fontFamily = "Liberation Serif";
    heading.pointSize = 22.5;
    heading.foreground = 0xC0392B;
    TextRunStyle marked;
    marked.italic = true;
    marked.underline = true;
    marked.background = 0xFFF3B0;
    // An explicit black is kept apart from an unset foreground, which stays empty as the reader
    // test shows.
    marked.foreground = 0x000000;
    TextRunStyle picture;
    picture.attachment = "photo 1.png";
    StyledText text;
    text.paragraphs = {
        {ParagraphAlignment::Center, {styledRun("Title", heading)}},
        {ParagraphAlignment::Natural, {styledRun("A "), styledRun("bold", bold()), styledRun(" word, "), styledRun("marked", marked), styledRun(" text.")}},
        {ParagraphAlignment::Right, {styledRun("caf\u00e9 \u20ac \u4e2d\u6587 \U0001F600 {braces} back\\slash\ttab\u2028line")}},
        {ParagraphAlignment::Justified, {styledRun("Picture: "), styledRun(QString(QChar(0xFFFC)), picture)}},
        {ParagraphAlignment::Left, {}},
    };
    // The explicit length of 11 keeps the embedded zero byte and what follows it, which the plain
    // C-string constructor would cut off.
    text.attachments = {{"photo 1.png", QByteArray("\x89PNG\r\n\x1a\n\0\1\2", 11)}};
    return text;
}

} // namespace

TEST(RichTextCodec, WhatTheInspectorMakesRoundTrips)
{
    const StyledText text = sample();
    const std::optional<StyledText> again = FlatRTFD::read(FlatRTFD::write(text));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, text);

    // Attachments that the text no longer refers to are not written.
    StyledText withoutPicture = text;
    // Drops the empty Left paragraph and then the Justified one holding the picture, so no run
    // names the attachment any more.
    withoutPicture.paragraphs.pop_back();
    withoutPicture.paragraphs.pop_back();
    const std::optional<StyledText> smaller = FlatRTFD::read(FlatRTFD::write(withoutPicture));
    ASSERT_TRUE(smaller);
    EXPECT_TRUE(smaller->attachments.empty());
}

TEST(RichTextCodec, ReadsRichTextAsOtherEditorsWriteIt)
{
    // Font, colour and paragraph controls, tab stops, an info group and a starred destination mix
    // here with text. Only the text and its styling may come out as runs, and a backslash before
    // the newline ends the first paragraph.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fswiss\\fcharset0 Helvetica-Bold;}\n"
        "{\\colortbl;\\red255\\green255\\blue255;\\red251\\green2\\blue7;}\n"
        "{\\*\\expandedcolortbl;;\\cssrgb\\c100000\\c0\\c0;}{\\info{\\title Ignored}}\n"
        "\\pard\\tx560\\qc\\f0\\fs24 \\cf0 Plain \\f1\\b Bold\\f0\\b0  caf\\'e9 \\uc1\\u8364 ?\\\n"
        "\\pard\\qr \\cf2\\cb1 red{\\i  it}\\plain  end}";
    const std::optional<StyledText> text = RTFReader::read(rtf);
    ASSERT_TRUE(text);
    ASSERT_EQ(text->paragraphs.size(), 2u);
    const StyledParagraph& first = text->paragraphs[0];
    EXPECT_EQ(first.alignment, ParagraphAlignment::Center);
    ASSERT_EQ(first.runs.size(), 3u);
    EXPECT_EQ(first.runs[0].text, "Plain ");
    EXPECT_EQ(first.runs[0].style.fontFamily, "Helvetica");
    // \fs counts half points, so \fs24 reads as 12.
    EXPECT_EQ(first.runs[0].style.pointSize, 12);
    EXPECT_FALSE(first.runs[0].style.foreground);
    EXPECT_EQ(first.runs[1].text, "Bold");
    EXPECT_TRUE(first.runs[1].style.bold);
    EXPECT_EQ(first.runs[1].style.fontFamily, "Helvetica");
    EXPECT_EQ(first.runs[2].text, " caf\u00e9 \u20ac");
    const StyledParagraph& second = text->paragraphs[1];
    EXPECT_EQ(second.alignment, ParagraphAlignment::Right);
    ASSERT_EQ(second.runs.size(), 3u);
    EXPECT_EQ(second.runs[0].text, "red");
    // Colour table entry 2 is red 251, green 2, blue 7, which is 0xFB0207. \cf0 named the
    // automatic entry, which left runs[0] of the first paragraph without a foreground.
    EXPECT_EQ(second.runs[0].style.foreground, 0xFB0207u);
    EXPECT_EQ(second.runs[0].style.background, 0xFFFFFFu);
    EXPECT_TRUE(second.runs[1].style.italic);
    EXPECT_EQ(second.runs[2].text, " end");
    // \plain resets every character attribute, including the colours set before the group.
    EXPECT_EQ(second.runs[2].style, TextRunStyle());
}

TEST(RichTextCodec, DamagedDataIsUnreadableNotGuessed)
{
    const QByteArray good = FlatRTFD::write(sample());
    QByteArray random(4096, '\0');
    // A fixed seed makes the random bytes the same on every run.
    QRandomGenerator generator(7);
    for (char& byte : random)
        byte = char(generator.bounded(256));
    QByteArray hugeCount = good;
    // Overwrites one byte of otherwise good output, as the variable's name has it.
    hugeCount[11] = '\x7f';
    QByteArray longName = good;
    longName[15] = '\x7f';

    const QByteArray rows[] = {
        random,
        good.left(good.size() / 2),
        good.left(10),
        hugeCount,
        longName,
        "rtfd",
        "{\\rtf1 never closed",
        "{\\rtf1 " + QByteArray(100000, '{'),
        "plain words",
        "",
    };
    for (const QByteArray& data : rows)
        EXPECT_FALSE(FlatRTFD::read(data)) << data.left(40).toHex().toStdString();
    // Deep but closed nesting that editors never write is refused too, quickly.
    EXPECT_FALSE(RTFReader::read("{\\rtf1 " + QByteArray(5000, '{') + "x" + QByteArray(5001, '}')));
    // 1 + 50 opening braces are matched by 51 closing ones, a balanced depth that is still
    // accepted.
    EXPECT_TRUE(RTFReader::read("{\\rtf1 " + QByteArray(50, '{') + "x" + QByteArray(51, '}')));
}
