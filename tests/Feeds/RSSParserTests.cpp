/*
 * Checks RSSParser against a table of feeds: RSS 0.91 to 2.0, RSS 1.0 (RDF), Atom, and common
 * extension elements. The parsed header map and item list are compared with expected maps as JSON
 * text. Each FeedCase pairs a document with the exact header and items it must produce, and the
 * value-parameterized suite runs every case. Further tests cover failure paths: malformed,
 * truncated, huge, deeply nested or entity-laden input, and a null or already consumed reader.
 * Others check items whose nested elements of other kinds must not overwrite the item's own
 * fields.
 */
#include "Feeds/RSSParser.h"

#include <QJsonDocument>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Dictionaries as indented JSON, so a failing row shows what differs.
QString compactJson(const QVariant& value)
{
    // toJson defaults to the indented format, and a QVariantMap keeps its keys sorted, so equal
    // maps give equal text whatever order the keys were inserted in.
    return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson());
}

// The whole JSON is compared, so a key left out of header or items must also be missing from the
// parser's result.
struct FeedCase {
    const char* name;
    const char* xml;
    QVariantMap header;
    QVariantList items;
};

// The parser writes the version with two decimals, so version="2.0" gives this and the RDF case
// gives "RSS 1.00".
const QString v = QStringLiteral("RSS 2.00");

// Rss2TwoItems: line breaks in a title fold with the next indentation into one space, the &#13;
// reference included, giving "First story". The channel description and the guid keep their outer
// spaces. Titles inside textInput and image leave the channel title alone, and the image url
// becomes the header image. In the second item, content:encoded (CDATA plus trailing text)
// replaces the plain description, and category is dropped. iTunes case: an itunes:image without
// href sets nothing, dc:date and a bare date fill separate keys, and a date under another prefix
// is ignored.
std::vector<FeedCase> feedCases()
{
    // An unknown version gives no header keys, but items are still read. media:content with
    // medium="image" gives the item image, and thumbnails inside media:content or media:group
    // collect in order with their attributes. yt:statistics without viewCount still yields "
    // views". RSS 1.0 items after the channel are read, and the channel description after the
    // image reference is not kept. In Atom, rel="self" loses to the alternate link, content
    // replaces summary, and XHTML content is written out with entities decoded and empty elements
    // as open and close tags. An empty CDATA still sets the description.
    return {
        {"Rss2TwoItems",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0" xmlns:content="http://purl.org/rss/1.0/modules/content/">
<channel>
 <title>Daily
 News</title>
 <link>http://example.test/</link>
 <description> All the news </description>
 <textInput><title>Search</title><link>http://example.test/search</link></textInput>
 <image><url>http://example.test/logo.png</url><title>Logo</title></image>
 <item>
  <title>First&#13;
 story</title>
  <link>http://example.test/1</link>
  <description><![CDATA[<p>Bold & <b>true</b></p>]]></description>
  <pubDate>Mon, 03 Mar 2014 10:00:00 GMT</pubDate>
  <guid isPermaLink="false"> g1 </guid>
 </item>
 <item>
  <title>Second</title>
  <link>http://example.test/2</link>
  <description>Short &amp; plain</description>
  <content:encoded><![CDATA[<div>Full</div>]]> text</content:encoded>
  <enclosure type="image/jpeg" url="http://example.test/2.jpg"/>
  <category>ignored</category>
 </item>
</channel>
</rss>)",
         {{kHeaderVersion, v},
          {kHeaderTitle, "Daily News"},
          {kHeaderLink, "http://example.test/"},
          {kHeaderDescription, " All the news "},
          {kRSSParserHeaderImageURL, "http://example.test/logo.png"}},
         {QVariantMap{{kItemTitle, "First story"},
                      {kItemLink, "http://example.test/1"},
                      {kItemDescription, "<p>Bold & <b>true</b></p>"},
                      {kItemPubDate, "Mon, 03 Mar 2014 10:00:00 GMT"},
                      {kItemGuid, " g1 "}},
          QVariantMap{{kItemTitle, "Second"},
                      {kItemLink, "http://example.test/2"},
                      {kItemDescription, "<div>Full</div> text"},
                      {kRSSParserEnclosureType, "image/jpeg"},
                      {kRSSParserEnclosureURL, "http://example.test/2.jpg"}}}},

        {"ItunesChannelAndDublinCore",
         R"(<rss version="0.92"><channel>
<itunes:summary>About the show</itunes:summary>
<itunes:image/>
<itunes:image href="http://example.test/show.jpg"/>
<item><dc:date>2014-03-03T10:00:00Z</dc:date><date>2014-03-01</date>
<dublin:date>other prefix</dublin:date>
<enclosure length="1234" type="audio/mpeg" url="http://example.test/1.mp3"/></item>
</channel></rss>)",
         {{kHeaderVersion, "RSS 0.92"},
          {kRSSParserHeaderSummary, "About the show"},
          {kRSSParserHeaderImageURL, "http://example.test/show.jpg"}},
         {QVariantMap{{kItemDCDate, "2014-03-03T10:00:00Z"},
                      {kItemPubDate, "2014-03-01"},
                      {kRSSParserEnclosureLength, "1234"},
                      {kRSSParserEnclosureType, "audio/mpeg"},
                      {kRSSParserEnclosureURL, "http://example.test/1.mp3"}}}},

        {"UnknownVersionStillReadsItems",
         R"(<rss version="0.93"><channel><item><title>A</title></item></channel></rss>)",
         {},
         {QVariantMap{{kItemTitle, "A"}}}},

        {"Rss091",
         R"(<rss version="0.91"><channel><title>T</title></channel></rss>)",
         {{kHeaderVersion, "RSS 0.91"}, {kHeaderTitle, "T"}},
         {}},

        {"MediaRssThumbnailsAndVideoIds",
         R"(<rss version="2.0"><channel>
<media:thumbnail url="http://example.test/channel.jpg"/>
<item>
 <media:content url="http://example.test/big.jpg" medium="image">
  <media:thumbnail url="http://example.test/a.jpg" width="75" height="50"/>
 </media:content>
 <media:group><media:thumbnail url="http://example.test/b.jpg"/></media:group>
 <dm:id>x2abc</dm:id>
 <yt:statistics favoriteCount="1"/>
</item>
<item><yt:statistics viewCount="12"/><yt:videoId>vid9</yt:videoId></item>
</channel></rss>)",
         {{kHeaderVersion, v}},
         {QVariantMap{{kRSSParserItemImage, "http://example.test/big.jpg"},
                      {kRSSParserItemThumbnail,
                       QVariantList{QVariantMap{{"url", "http://example.test/a.jpg"}, {"width", "75"}, {"height", "50"}},
                                    QVariantMap{{"url", "http://example.test/b.jpg"}}}},
                      {kRSSParserItemDMID, "x2abc"},
                      {kRSSParserItemStatistics, " views"}},
          QVariantMap{{kRSSParserItemStatistics, "12 views"}, {kRSSParserItemYTVideoID, "vid9"}}}},

        {"Rss10ItemsAfterTheChannel",
         R"(<?xml version="1.0"?>
<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns="http://purl.org/rss/1.0/">
<channel rdf:about="http://example.test/">
 <title>Rdf</title>
 <link>http://example.test/</link>
 <image rdf:resource="http://example.test/logo.png"/>
 <description>after the image reference</description>
</channel>
<image rdf:about="http://example.test/logo.png"><title>Logo</title><url>http://example.test/logo.png</url></image>
<item rdf:about="http://example.test/1"><title>One</title><link>http://example.test/1</link><dc:date>2014-03-03</dc:date></item>
<item rdf:about="http://example.test/2"><title>Two</title><description>d</description></item>
</rdf:RDF>)",
         {{kHeaderVersion, "RSS 1.00"}, {kHeaderTitle, "Rdf"}, {kHeaderLink, "http://example.test/"}},
         {QVariantMap{{kItemTitle, "One"}, {kItemLink, "http://example.test/1"}, {kItemDCDate, "2014-03-03"}},
          QVariantMap{{kItemTitle, "Two"}, {kItemDescription, "d"}}}},

        {"AtomLinksAndXhtmlContent",
         R"(<?xml version="1.0" encoding="utf-8"?>
<feed xmlns="http://www.w3.org/2005/Atom">
 <title>Atom feed</title>
 <link href="http://example.test/"/>
 <updated>2014-03-03T10:00:00Z</updated>
 <entry>
  <title type="text">One</title>
  <link rel="self" href="http://example.test/self"/>
  <link rel="alternate" href="http://example.test/1"/>
  <id>urn:1</id>
  <published>2014-03-01T00:00:00Z</published>
  <updated>2014-03-02T00:00:00Z</updated>
  <summary>Short</summary>
  <content type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml"><p class="a" id="b">Hi <em >there</em> &amp;</p><br/></div></content>
 </entry>
 <entry>
  <title>Two</title>
  <link href="http://example.test/2"/>
  <content type="html">&lt;b&gt;bold&lt;/b&gt;</content>
 </entry>
</feed>)",
         {{kHeaderVersion, "Atom"}, {kHeaderTitle, "Atom feed"}, {kHeaderLink, ""}},
         {QVariantMap{{kItemTitle, "One"},
                      {kItemLink, "http://example.test/1"},
                      {kItemGuid, "urn:1"},
                      {kItemPubDate, "2014-03-01T00:00:00Z"},
                      {kItemUpdateDate, "2014-03-02T00:00:00Z"},
                      {kItemDescription,
                       "<div xmlns=\"http://www.w3.org/1999/xhtml\"><p class=\"a\"id=\"b\">Hi <em >there</em> &</p>"
                       "<br ></br></div>"}},
          // A link without "rel" is the alternate one.
          QVariantMap{{kItemTitle, "Two"}, {kItemLink, "http://example.test/2"}, {kItemDescription, "<b>bold</b>"}}}},

        {"EmptyCdataDescriptionIsPresent",
         R"(<rss version="2.0"><channel><item><description><![CDATA[]]></description></item></channel></rss>)",
         {{kHeaderVersion, v}},
         {QVariantMap{{kItemDescription, ""}}}},

        {"Windows1252Declared",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><rss version=\"2.0\"><channel>"
         "<item><title>Caf\xe9 \x80 5</title></item></channel></rss>",
         {{kHeaderVersion, v}},
         {QVariantMap{{kItemTitle, QString::fromUtf8("Caf\u00e9 \u20ac 5")}}}},
    };
}

// gtest prints a failing parameter through this overload; printing only the name keeps the XML out
// of every failure message.
void PrintTo(const FeedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RSSParserFeeds : public ::testing::TestWithParam<FeedCase> {};

TEST_P(RSSParserFeeds, GivesTheHeaderAndItemsOfTheRules)
{
    const FeedCase& c = GetParam();
    RSSParser parser{QByteArray(c.xml)};
    // The error code goes into the failure message, and the header and items are then not
    // compared.
    ASSERT_TRUE(parser.parse()) << parser.error();
    EXPECT_EQ(compactJson(parser.header()), compactJson(c.header));
    EXPECT_EQ(compactJson(parser.items()), compactJson(c.items));
}

// Instances are named after FeedCase::name, so names must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Feeds, RSSParserFeeds, ::testing::ValuesIn(feedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The </b> closes nothing that is open, so reading stops in the second item. The version from the
// root and the first finished item remain, and the unfinished item is not added.
TEST(RSSParser, MalformedXmlFailsAndKeepsWhatWasRead)
{
    RSSParser parser{QByteArray(
        "<rss version=\"2.0\"><channel><item><title>kept</title></item><item><title>lost</b></item>")};
    EXPECT_FALSE(parser.parse());
    EXPECT_NE(parser.error(), 0);
    EXPECT_EQ(parser.header().value(kHeaderVersion), v);
    ASSERT_EQ(parser.items().size(), 1);
    EXPECT_EQ(parser.items().first().toMap().value(kItemTitle), "kept");
}

TEST(RSSParser, NoDocumentOrNoParser)
{
    struct Row {
        const char* name;
        QByteArray data;
    };
    // None of these has an RSS root. One is empty, the HTML never closes <br> and so is not
    // well-formed, and the text is not markup; each must give false and no items.
    for (const Row& row : {Row{"empty", ""}, Row{"html page", "<html><body><br>Not found</body></html>"},
                           Row{"text", "Service unavailable"}}) {
        RSSParser parser(row.data);
        EXPECT_FALSE(parser.parse()) << row.name;
        EXPECT_TRUE(parser.items().isEmpty()) << row.name;
    }

    // A null reader is accepted and parse returns true with nothing read, so success alone does
    // not prove a feed was found.
    RSSParser none(static_cast<QXmlStreamReader*>(nullptr));
    EXPECT_TRUE(none.parse());
    EXPECT_TRUE(none.header().isEmpty());
    EXPECT_TRUE(none.items().isEmpty());
}

// The caller owns the reader, and it is at its end after the first parse. A second parse fails and
// keeps the single item already held, neither clearing nor duplicating it.
TEST(RSSParser, ReadsFromTheCallersReaderOnce)
{
    QXmlStreamReader reader(QByteArray("<rss version=\"2.0\"><channel><item><title>A</title></item></channel></rss>"));
    RSSParser parser(&reader);
    EXPECT_TRUE(parser.parse());
    EXPECT_EQ(parser.items().size(), 1);
    EXPECT_FALSE(parser.parse());
    EXPECT_EQ(parser.items().size(), 1);
}

// Broken feeds as they come from the network: the parser gives false or a
// partial result, never a crash or a hang.
TEST(RSSParser, BrokenFeedsFailOrGivePartialResults)
{
    const QByteArray feed =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel><title>T</title>"
        "<item><title>One</title><description><![CDATA[<p>x</p>]]></description>"
        "<media:thumbnail url=\"u\"/></item>"
        "<item><title>Two &amp; more</title><link>l</link></item></channel></rss>";

    // Cut anywhere: never more than the whole feed's items, and false unless
    // only the trailing markup was lost.
    RSSParser whole(feed);
    ASSERT_TRUE(whole.parse());
    ASSERT_EQ(whole.items().size(), 2);
    // Every strict prefix must fail, from the empty one up to the feed missing only its last '>'.
    // A partial read may keep items but never more than the whole feed has.
    for (int cut = 0; cut < feed.size(); ++cut) {
        RSSParser parser(feed.left(cut));
        EXPECT_FALSE(parser.parse()) << cut;
        EXPECT_LE(parser.items().size(), 2) << cut;
    }

    // One text node of 8 * 1024 * 1024 = 8388608 characters; its row expects that exact
    // description length, so nothing is cut.
    QByteArray hugeText = "<rss version=\"2.0\"><channel><item><description>";
    hugeText += QByteArray(8 * 1024 * 1024, 'x');
    hugeText += "</description></item></channel></rss>";

    // The row expects 100000 * 12 + 4 = 1200004 characters. That fits each level written as "<div
    // >" plus "</div>" (6 + 6), as with "<br ></br>" in the Atom case, plus the 4 of "deep".
    QByteArray deepNesting = "<feed><entry><content type=\"xhtml\">";
    deepNesting += QByteArray("<div>").repeated(100000);
    deepNesting += "deep";
    deepNesting += QByteArray("</div>").repeated(100000);
    deepNesting += "</content></entry></feed>";

    // Each entity repeats the one before sixteen times, so &f; would expand to 16 * 16^5 =
    // 16777216 characters; the row expects a refusal with no items.
    const QByteArray laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
        "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
        "<rss version=\"2.0\"><channel><item><title>&f;</title></item></channel></rss>";

    struct Row {
        const char* name;
        QByteArray data;
        bool parses;
        int items;
        int descriptionLength; // of the first item, -1: not checked
    };
    // Undeclared HTML entities parse in an ordinary document but fail with standalone="yes". The
    // UTF-16 row is the 59 code units of the u"" literal without its terminator, after an FF FE
    // mark. The binary row states its length, 11, because it contains zero bytes. A second root
    // fails but keeps the item read before it.
    const Row rows[] = {
        {"huge text node", hugeText, true, 1, 8 * 1024 * 1024},
        {"deep nesting", deepNesting, true, 1, 100000 * 12 + 4},
        {"entity expansion", laughs, false, 0, -1},
        {"undeclared HTML entity",
         "<rss version=\"2.0\"><channel><item><title>a&eacute;</title></item></channel></rss>", true, 1, -1},
        {"undeclared entity in a standalone document",
         "<?xml version=\"1.0\" standalone=\"yes\"?><rss version=\"2.0\"><channel><item><title>a&eacute;</title>"
         "</item></channel></rss>",
         false, 0, -1},
        {"external entity", "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                            "<rss version=\"2.0\"><channel><item><title>&x;</title></item></channel></rss>",
         true, 1, -1},
        {"latin-1 bytes declared UTF-8",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss><channel><item><title>caf\xe9</title></item></channel></rss>",
         false, 0, -1},
        {"unknown encoding", "<?xml version=\"1.0\" encoding=\"x-no-such\"?><rss><channel/></rss>", false, 0, -1},
        {"UTF-16 with BOM", QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char*>(
                                u"<rss><channel><item><title>t</title></item></channel></rss>"), 59 * 2),
         true, 1, -1},
        {"binary garbage", QByteArray("\x00\x01\x02<rss>\xff\xfe\x00", 11), false, 0, -1},
        {"second root", "<rss><channel><item></item></channel></rss><rss/>", false, 1, -1},
    };
    for (const Row& row : rows) {
        RSSParser parser(row.data);
        EXPECT_EQ(parser.parse(), row.parses) << row.name;
        ASSERT_EQ(parser.items().size(), row.items) << row.name;
        // With -1 the length check is skipped; rows that check it expect exactly one item, so
        // first() has an item to return.
        if (row.descriptionLength >= 0)
            EXPECT_EQ(parser.items().first().toMap().value(kItemDescription).toString().size(), row.descriptionLength)
                << row.name;
        // External entities are never fetched.
        for (const QVariant& item : parser.items())
            EXPECT_FALSE(item.toMap().value(kItemTitle).toString().contains("root:")) << row.name;
    }
}


// Feeds as they are found in the wild: nested elements of other things,
// links without "rel", HTML entities nobody declared.
TEST(RSSParser, RealWorldFeedsKeepEachItemsOwnValues)
{
    const auto atom = [](const QString& entries) {
        return QStringLiteral("<feed xmlns=\"http://www.w3.org/2005/Atom\">%1</feed>").arg(entries);
    };
    const auto rss = [](const QString& items) {
        return QStringLiteral("<rss version=\"2.0\"><channel>%1</channel></rss>").arg(items);
    };
    // A source element carries another feed's title, alternate link and id. None may reach the
    // entry, whether it comes before or after the entry's own fields.
    const QString source = "<source><title>Origin</title><link rel=\"alternate\" href=\"http://origin.test/\"/>"
                           "<id>urn:origin</id></source>";
    const QString fields = "<title>Own</title><link rel=\"alternate\" href=\"http://example.test/own\"/><id>urn:own</id>";
    const QVariantMap own{{kItemTitle, "Own"}, {kItemLink, "http://example.test/own"}, {kItemGuid, "urn:own"}};
    struct Row {
        const char* name;
        QString xml;
        QVariantList items;
    };
    // In each row a title, link or guid sits inside something else: an Atom source, an RSS image,
    // a category, or an item under an unknown element. None may replace or add to the item's
    // values. A link without rel loses to rel="alternate" in either order, and a self link alone
    // gives no link. Undeclared HTML entities resolve in text and attributes; an unknown one stays
    // as written.
    const Row rows[] = {
        {"atom source after the entry's fields", atom("<entry>" + fields + source + "</entry>"), {own}},
        {"atom source before the entry's fields", atom("<entry>" + source + fields + "</entry>"), {own}},
        {"rss image inside an item",
         rss("<item><title>Own</title><link>http://example.test/own</link><guid>urn:own</guid>"
             "<image><title>Logo</title><link>http://logo.test/</link><url>http://logo.test/a.png</url></image></item>"),
         {own}},
        {"rss category with a nested element",
         rss("<item><category><title>Sport</title><guid>urn:sport</guid></category><title>Own</title>"
             "<link>http://example.test/own</link><guid>urn:own</guid></item>"),
         {own}},
        {"item nested in an unknown element",
         rss("<item><title>Own</title><x><item><title>Inner</title></item></x><link>http://example.test/own</link>"
             "<guid>urn:own</guid></item>"),
         {own}},
        {"atom link without rel before the alternate one",
         atom("<entry><link href=\"http://example.test/plain\"/>"
              "<link rel=\"alternate\" href=\"http://example.test/alt\"/></entry>"),
         {QVariantMap{{kItemLink, "http://example.test/alt"}}}},
        {"atom link without rel after the alternate one",
         atom("<entry><link rel=\"alternate\" href=\"http://example.test/alt\"/>"
              "<link href=\"http://example.test/plain\"/></entry>"),
         {QVariantMap{{kItemLink, "http://example.test/alt"}}}},
        {"atom self link only", atom("<entry><link rel=\"self\" href=\"http://example.test/self\"/></entry>"),
         {QVariantMap{}}},
        {"undeclared HTML entities",
         rss("<item><title>Caf&eacute;&nbsp;&hellip; &bogus; &amp;</title>"
             "<enclosure url=\"http://example.test/&eacute;.mp3\"/></item>"),
         {QVariantMap{{kItemTitle, QString::fromUtf8("Caf\u00e9\u00a0\u2026 &bogus; &")},
                      {kRSSParserEnclosureURL, QString::fromUtf8("http://example.test/\u00e9.mp3")}}}},
        {"an RSS 0.91 document type with HTML entities",
         "<!DOCTYPE rss PUBLIC \"-//Netscape Communications//DTD RSS 0.91//EN\" "
         "\"http://my.netscape.com/publish/formats/rss-0.91.dtd\">"
             + rss("<item><title>&copy; 2014</title></item>"),
         {QVariantMap{{kItemTitle, QString::fromUtf8("\u00a9 2014")}}}},
    };
    for (const Row& row : rows) {
        // The rows are built as QString, so toUtf8 gives the parser UTF-8 bytes with no encoding
        // declaration.
        RSSParser parser(row.xml.toUtf8());
        ASSERT_TRUE(parser.parse()) << row.name << " " << parser.error();
        EXPECT_EQ(compactJson(parser.items()), compactJson(row.items)) << row.name;
    }
}

// Thumbnails are appended in place: a crafted item with tens of thousands of
// them must not take quadratic time (the bench measures it).
TEST(RSSParser, ManyThumbnailsInOneItem)
{
    // 50000 thumbnails with urls u0 to u49999; the count and the last url show that all arrive in
    // document order.
    QByteArray xml = "<rss version=\"2.0\"><channel><item>";
    for (int i = 0; i < 50000; ++i)
        xml += "<media:thumbnail url=\"u" + QByteArray::number(i) + "\"/>";
    xml += "</item></channel></rss>";
    RSSParser parser(xml);
    ASSERT_TRUE(parser.parse());
    const QVariantList thumbnails = parser.items().value(0).toMap().value(kRSSParserItemThumbnail).toList();
    ASSERT_EQ(thumbnails.size(), 50000);
    EXPECT_EQ(thumbnails.last().toMap().value("url"), "u49999");
}

}
