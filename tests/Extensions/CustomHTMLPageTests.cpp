/*
 * Checks CustomHTMLPage's fixed empty page and the page htmlCode builds from a map of Title,
 * Content and four colour keys. The full expected page pins every byte, so any change to spacing
 * or CSS shows up. The last test covers escaping and missing keys.
 */
#include "Extensions/CustomHTMLPage.h"

#include <QColor>
#include <gtest/gtest.h>

TEST(CustomHTMLPage, EmptyPage)
{
    EXPECT_EQ(CustomHTMLPage::emptyPage(), "<html>\n  <head>\n  </head>\n  <body>\n  </body>\n</html>\n");
}

TEST(CustomHTMLPage, PageByteForByte)
{
    // Colours may be given as a QColor or as hex text; "2980b9" comes out as "#2980B9".
    const QVariantMap settings{
        {"Title", "Opening hours"},
        {"Content", "<p>Mon &amp; Tue</p>"},
        {"HeaderTitleColor", QColor(Qt::white)},
        {"HeaderBackgroundColor", QColor(Qt::black)},
        {"ContentTextColor", QString("2980b9")},
        {"ContentBackgroundColor", QColor(0xEC, 0xF0, 0xF1)},
    };
    // The title appears twice, in the title element and in the title div. The content is written
    // unchanged on its own line. Thirty lines in all.
    const QString expected =
        "<html>\n"
        "  <head>\n"
        "    <title>Opening hours</title>\n"
        "  </head>\n"
        "  <style type=\"text/css\" media=\"screen\">\n"
        "      body { margin: 0; font: 30px \"Lucida Grande\", \"Lucida Sans Unicode\", verdana, lucida, helvetica, sans-serif; background: #ECF0F1; }\n"
        "      #title { padding-left: 15px; padding-right: 15px; padding-top: 10px; padding-bottom: 10px; background: #000000; font-size: 16px; color: #FFFFFF; }\n"
        "      #titleLine          { height: 1px; background: #999999; }\n"
        "      #description        { background: #ECF0F1; }\n"
        "      #descriptionContent { margin-left: 15px; margin-right: 15px; margin-top: 10px; margin-bottom: 10px; font-size: 10px; color: #2980B9; }\n"
        "      \n"
        "      span.text { font-size: 22px; font-style: bold; }\n"
        "      span.data { font-size: 22px; font-style: normal; }\n"
        "      img { height: auto; max-width: 100%; }\n"
        "      \n"
        "      \n"
        "  </style>\n"
        "  <body>\n"
        "    <div id=\"title\">\n"
        "      Opening hours\n"
        "    </div>\n"
        "    <div id=\"titleLine\"></div>\n"
        "    <div id=\"description\">\n"
        "        <div id=\"descriptionContent\">\n"
        "            <p>Mon &amp; Tue</p>\n"
        "            <br><br>\n"
        "        </div>\n"
        "    </div>\n"
        "  </body>\n"
        "</html>\n";
    EXPECT_EQ(CustomHTMLPage::htmlCode(settings), expected);
}

TEST(CustomHTMLPage, TitleIsEscapedContentIsNot)
{
    const QString page = CustomHTMLPage::htmlCode({{"Title", "<b>A & B</b> %1"}, {"Content", "<i>x</i> & y"}});
    // The title's markup and "&" are escaped in both places, and "%1" survives literally. The
    // content is inserted as given.
    EXPECT_EQ(page.count("&lt;b&gt;A &amp; B&lt;/b&gt; %1"), 2);
    EXPECT_FALSE(page.contains("<b>"));
    EXPECT_TRUE(page.contains("\n            <i>x</i> & y\n"));

    // Without "Content" the content line is left out.
    const QString bare = CustomHTMLPage::htmlCode({{"Title", "T"}});
    EXPECT_TRUE(bare.contains("        <div id=\"descriptionContent\">\n            <br><br>\n"));
    // Thirty lines less the content line leaves 29 newline characters.
    EXPECT_EQ(bare.count('\n'), 29);
    // Without ContentBackgroundColor, the body and description backgrounds are written as #000000.
    EXPECT_TRUE(bare.contains("background: #000000; }")); // a missing colour
}
