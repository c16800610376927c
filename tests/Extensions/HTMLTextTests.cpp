#include "Extensions/AttributedStringExtensions.h"
#include "Extensions/StringExtensions.h"
#include "QtPrinters.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

TEST(HTMLText, EachEntityOfTheTableDecodesToItsCharacter)
{
    const struct {
        const char* entity;
        const char* text;
    } rows[] = {
        {"&#x2018;", "\u2018"}, {"&#x2019;", "'"},      {"&#x201C;", "\u201C"}, {"&#x201D;", "\u201D"},
        {"&#8211;", "-"},       {"&#8212;", "-"},       {"&#8217;", "'"},       {"&#8220;", "\""},
        {"&#8221;", "\""},      {"&#8230;", " "},       {"&#8249;", "<"},       {"&#8250;", ">"},
        {"&#8364;", "\u20AC"},  {"&agrave;", "\u00E0"}, {"&amp;", "&"},         {"&bull;", "\u2022"},
        {"&eacute;", "\u00E9"}, {"&egrave;", "\u00E8"}, {"&gt;", ">"},          {"&lt;", "<"},
        {"&mdash;", "-"},       {"&nbsp;", "\r\n"},     {"&quot;", "\""},       {"&pound;", "\u00A3"},
        {"&rsquo;", "'"},       {"&trade;", "\u2122"},  {"&uuml;", "\u00FC"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringExtensions::decodeHTML(QStringLiteral("x%1y").arg(QLatin1String(row.entity))),
                  QStringLiteral("x%1y").arg(QString::fromUtf8(row.text)))
            << row.entity;
}

TEST(HTMLText, DecodingFollowsTheTableOrderAndNothingElse)
{
    const struct {
        const char* html;
        const char* text;
    } rows[] = {
        {"Tom &amp; Jerry &#8211; &lt;live&gt;", "Tom & Jerry - <live>"},
        {"a&nbsp;b", "a\r\nb"},
        {"&amp;lt;", "<"},               // "&lt;" comes after "&amp;"
        {"&amp;agrave;", "&agrave;"},    // "&agrave;" came before it
        {"&amp;amp;", "&amp;"},          // one pass per entity
        {"&AMP; &hellip; &#39; &#160; &apos; &ouml;", "&AMP; &hellip; &#39; &#160; &apos; &ouml;"},
        {"&#x2018;q&#x2019;", "\u2018q'"},
        {"no entities", "no entities"},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringExtensions::decodeHTML(QString::fromUtf8(row.html)), QString::fromUtf8(row.text)) << row.html;
}

TEST(HTMLText, RemovingTagsCountsBeforeDecoding)
{
    const struct {
        const char* html;
        int limit;
        const char* text;
    } rows[] = {
        {"<p>Hello</p>\n<p>World</p>", 256, "Hello World"},
        {"<p>Hello</p>\n<p>World</p>", 3, "Hel"},
        {"<p>Hello</p>\n<p>World</p>", 6, "Hello "}, // the space between counts as kept
        // A heading, a break or a line feed keeps its words apart; inline tags do not.
        {"<h3>ZXLightControl v.1.0.0</h3>\u0423\u043c\u0435\u043d\u044c\u0448\u0435\u043d\u043e", 256,
         "ZXLightControl v.1.0.0 \u0423\u043c\u0435\u043d\u044c\u0448\u0435\u043d\u043e"},
        {"<H2 class=\"t\">Title</H2><div>Body</div>", 256, "Title Body"},
        {"one<br/>two<BR>three", 256, "one two three"},
        {"line\nfeed", 256, "line feed"},
        {"<p>spaced </p><p> out</p>", 256, "spaced  out"},
        {"<b>bold</b>ness <a href=\"x\">link</a>s", 256, "boldness links"},
        {"x &amp; y", 3, "x &"}, // cut inside the entity, which stays as written
        {"x &amp; y", 0, "x & y"},
        {"x &amp; y", -1, "x & y"},
        {"a\r\nb", 256, "a\rb"},
        {"a > b", 256, "a > b"},
        {"text <never closed and more", 256, "text "},
        {"<a href=\"x\">link</a> &lt;b&gt;", 256, "link <b>"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringExtensions::removeHTMLTagsWithSize(QString::fromUtf8(row.html), row.limit), QString::fromUtf8(row.text))
            << row.html << " / " << row.limit;
}

TEST(HTMLText, PictureAddresses)
{
    const struct {
        const char* html;
        QStringList sources;
    } rows[] = {
        {"<p><img src=\"a.png\"/> and <img alt=\"\" src=\"b.jpg\"></p>", {"a.png", "b.jpg"}},
        {"<img src='a.png'>", {}},
        {"<img src=\"a.png", {}},
        {"<IMG SRC=\"a.png\">", {}},
        {"<p src=\"a.png\">no picture</p>", {}},
        {"<script src=\"s.js\"></script><img src=\"p.png\">", {"s.js", "p.png"}},
        // Once the last "<img" lies behind, the search ends.
        {"<img src=\"p.png\"><script src=\"s.js\"></script>", {"p.png"}},
        {"<img src=\"a.png\"><img src=\"b.png", {"a.png"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringExtensions::imagesInHTMLString(QString::fromUtf8(row.html)), row.sources) << row.html;

    EXPECT_EQ(StringExtensions::imagesInHTMLStringWithSingleQuote(QStringLiteral("<img src='a.png'><img src=\"b.png\">")),
              QStringList{QStringLiteral("a.png")});
}

TEST(HTMLText, LinkTextIsBlueUnderlinedAndPointsAtTheAddress)
{
    const QTextDocumentFragment link = AttributedStringExtensions::hyperlinkFromString(
        QStringLiteral("Create an account"), QUrl(QStringLiteral("https://example.org/sign up")));
    EXPECT_EQ(link.toPlainText(), QStringLiteral("Create an account"));

    QTextDocument document;
    QTextCursor(&document).insertFragment(link);
    const QTextCharFormat format = document.begin().begin().fragment().charFormat();
    EXPECT_TRUE(format.isAnchor());
    EXPECT_EQ(format.anchorHref(), QStringLiteral("https://example.org/sign%20up"));
    EXPECT_EQ(format.foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(format.fontUnderline());

    EXPECT_TRUE(AttributedStringExtensions::hyperlinkFromString(QString(), QUrl(QStringLiteral("https://a.b")))
                    .isEmpty());
}

TEST(HTMLText, StyledTextIsWrittenAsAFragmentThatReadsBack)
{
    QTextDocument source;
    QTextCursor cursor(&source);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Fresh "), bold);
    QTextCharFormat red;
    red.setForeground(QColor(200, 0, 0));
    red.setFontItalic(true);
    cursor.insertText(QStringLiteral("bread & <jam>"), red);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    cursor.insertFragment(AttributedStringExtensions::hyperlinkFromString(
        QStringLiteral("order"), QUrl(QStringLiteral("https://example.org/order"))));

    const QString html = StringExtensions::htmlForAttributedString(QTextDocumentFragment(&source));
    for (const char* excluded : {"<!DOCTYPE", "<html", "<head", "<body", "<?xml"})
        EXPECT_FALSE(html.contains(QLatin1String(excluded), Qt::CaseInsensitive)) << excluded;

    QTextDocument read;
    read.setHtml(html);
    EXPECT_EQ(read.toPlainText(), QStringLiteral("Fresh bread & <jam>\norder"));
    const QTextBlock first = read.begin();
    auto it = first.begin();
    EXPECT_EQ(it.fragment().text(), QStringLiteral("Fresh "));
    EXPECT_EQ(it.fragment().charFormat().fontWeight(), QFont::Bold);
    ++it;
    EXPECT_EQ(it.fragment().charFormat().foreground().color(), QColor(200, 0, 0));
    EXPECT_TRUE(it.fragment().charFormat().fontItalic());
    const QTextBlock second = first.next();
    EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat link = second.begin().fragment().charFormat();
    EXPECT_EQ(link.anchorHref(), QStringLiteral("https://example.org/order"));
    EXPECT_TRUE(link.fontUnderline());

    EXPECT_EQ(StringExtensions::htmlForAttributedString(QTextDocumentFragment()), QString());
}
