#include "Feeds/RSSParser.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <array>
#include <vector>

namespace {

// The element names the rules know, as written in feeds.
enum class Tag : quint8 {
    Any, // in a rule: every element; never the tag of an element
    Other,
    Rss, RdfRDF, Feed, Channel, Title, Link, Description, Image, Url, TextInput,
    ItunesSummary, ItunesImage, Item, Entry, Guid, Id, Summary, Content, ContentEncoded,
    Enclosure, PubDate, Published, Date, Updated, DcDate, YtVideoId, YtStatistics, DmId,
    MediaContent, MediaThumbnail,
    Count
};

Tag tagOf(QStringView n)
{
    switch (n.size()) {
    case 2: return n == u"id" ? Tag::Id : Tag::Other;
    case 3: return n == u"rss" ? Tag::Rss : n == u"url" ? Tag::Url : Tag::Other;
    case 4:
        if (n == u"feed") return Tag::Feed;
        if (n == u"link") return Tag::Link;
        if (n == u"item") return Tag::Item;
        if (n == u"guid") return Tag::Guid;
        if (n == u"date") return Tag::Date;
        return Tag::Other;
    case 5:
        if (n == u"title") return Tag::Title;
        if (n == u"image") return Tag::Image;
        if (n == u"entry") return Tag::Entry;
        if (n == u"dm:id") return Tag::DmId;
        return Tag::Other;
    case 7:
        if (n == u"rdf:RDF") return Tag::RdfRDF;
        if (n == u"channel") return Tag::Channel;
        if (n == u"summary") return Tag::Summary;
        if (n == u"content") return Tag::Content;
        if (n == u"pubDate") return Tag::PubDate;
        if (n == u"updated") return Tag::Updated;
        if (n == u"dc:date") return Tag::DcDate;
        return Tag::Other;
    case 9:
        if (n == u"textInput") return Tag::TextInput;
        if (n == u"enclosure") return Tag::Enclosure;
        if (n == u"published") return Tag::Published;
        return Tag::Other;
    case 10: return n == u"yt:videoId" ? Tag::YtVideoId : Tag::Other;
    case 11: return n == u"description" ? Tag::Description : Tag::Other;
    case 12: return n == u"itunes:image" ? Tag::ItunesImage : Tag::Other;
    case 13:
        if (n == u"yt:statistics") return Tag::YtStatistics;
        if (n == u"media:content") return Tag::MediaContent;
        return Tag::Other;
    case 14: return n == u"itunes:summary" ? Tag::ItunesSummary : Tag::Other;
    case 15:
        if (n == u"content:encoded") return Tag::ContentEncoded;
        if (n == u"media:thumbnail") return Tag::MediaThumbnail;
        return Tag::Other;
    }
    return Tag::Other;
}

constexpr int AnyState = -1;
constexpr int Stay = -1;

enum class When : quint8 { Always, RSS, RDF, Atom, RSSOrRDF, RSSOrAtom, HasHref, HasItem };

enum class OnStart : quint8 {
    Nothing, NewText, RssVersion, RdfVersion, AtomVersion, ItunesImage, NewItem, AtomLink,
    Enclosure, Statistics, MediaContent, Thumbnail, OpenTag
};

enum class OnEnd : quint8 { Nothing, Store, StoreTitle, StoreKeep, Drop, AppendItem, CloseTag };

struct StartRule {
    int state;
    Tag tag;
    When when;
    OnStart effect;
    int next;
};

struct EndRule {
    int state;
    Tag tag;
    When when;
    OnEnd effect;
    const QString* key;
    int next;
};

// Tried in order; the first rule whose state, element and condition match applies.
const StartRule startRules[] = {
    {0, Tag::Rss, When::Always, OnStart::RssVersion, Stay},
    {0, Tag::RdfRDF, When::Always, OnStart::RdfVersion, Stay},
    {0, Tag::Feed, When::Always, OnStart::AtomVersion, 1},
    {0, Tag::Channel, When::Always, OnStart::Nothing, 1},
    {1, Tag::Title, When::Always, OnStart::NewText, 2},
    {1, Tag::Link, When::Always, OnStart::NewText, 3},
    {1, Tag::Description, When::Always, OnStart::NewText, 4},
    {1, Tag::Image, When::Always, OnStart::Nothing, 8},
    {8, Tag::Url, When::Always, OnStart::NewText, 9},
    {1, Tag::TextInput, When::Always, OnStart::Nothing, 12},
    {1, Tag::ItunesSummary, When::Always, OnStart::NewText, 7},
    {1, Tag::ItunesImage, When::HasHref, OnStart::ItunesImage, Stay},
    {1, Tag::Item, When::RSS, OnStart::NewItem, 14},
    {13, Tag::Item, When::RDF, OnStart::NewItem, 14},
    {1, Tag::Entry, When::Atom, OnStart::NewItem, 14},
    {14, Tag::Title, When::Always, OnStart::NewText, 15},
    {14, Tag::Link, When::RSSOrRDF, OnStart::NewText, 16},
    {14, Tag::Link, When::Atom, OnStart::AtomLink, Stay},
    {14, Tag::Guid, When::Always, OnStart::NewText, 17},
    {14, Tag::Id, When::Always, OnStart::NewText, 17},
    {14, Tag::Description, When::Always, OnStart::NewText, 18},
    {14, Tag::Summary, When::Always, OnStart::NewText, 18},
    {14, Tag::Content, When::Always, OnStart::NewText, 19},
    {14, Tag::ContentEncoded, When::Always, OnStart::NewText, 20},
    {14, Tag::Enclosure, When::Always, OnStart::Enclosure, Stay},
    {14, Tag::PubDate, When::Always, OnStart::NewText, 21},
    {14, Tag::Published, When::Always, OnStart::NewText, 21},
    {14, Tag::Date, When::Always, OnStart::NewText, 22},
    {14, Tag::Updated, When::Always, OnStart::NewText, 25},
    {14, Tag::DcDate, When::Always, OnStart::NewText, 24},
    {14, Tag::YtVideoId, When::Always, OnStart::NewText, 30},
    {14, Tag::YtStatistics, When::Always, OnStart::Statistics, 29},
    {14, Tag::DmId, When::Always, OnStart::NewText, 31},
    {14, Tag::MediaContent, When::Always, OnStart::MediaContent, 28},
    // Thumbnails count wherever they stand inside an item (also in a
    // media:group or media:content) and their end returns to the item. One
    // outside any item is ignored: sending the parser to the item state there
    // would leave it unable to open the feed's items.
    {AnyState, Tag::MediaThumbnail, When::HasItem, OnStart::Thumbnail, 27},
    // Markup nested in Atom content is written back into the text.
    {19, Tag::Any, When::Always, OnStart::OpenTag, Stay},
};

const EndRule endRules[] = {
    {14, Tag::Channel, When::RSSOrAtom, OnEnd::Nothing, nullptr, 13},
    {AnyState, Tag::Channel, When::RDF, OnEnd::Nothing, nullptr, 13},
    {2, Tag::Title, When::Always, OnEnd::StoreTitle, &kHeaderTitle, 1},
    {3, Tag::Link, When::Always, OnEnd::Store, &kHeaderLink, 1},
    {8, Tag::Image, When::RDF, OnEnd::Nothing, nullptr, 13},
    {8, Tag::Image, When::Always, OnEnd::Drop, nullptr, 1},
    {4, Tag::Description, When::Always, OnEnd::Store, &kHeaderDescription, 1},
    {8, Tag::Description, When::Always, OnEnd::Store, &kHeaderDescription, 1},
    {7, Tag::ItunesSummary, When::Always, OnEnd::Store, &kRSSParserHeaderSummary, 1},
    {9, Tag::Url, When::Always, OnEnd::Store, &kRSSParserHeaderImageURL, 8},
    {12, Tag::TextInput, When::Always, OnEnd::Nothing, nullptr, 1},
    {14, Tag::Item, When::RSS, OnEnd::AppendItem, nullptr, 1},
    {14, Tag::Item, When::RDF, OnEnd::AppendItem, nullptr, 13},
    {14, Tag::Entry, When::Atom, OnEnd::AppendItem, nullptr, 1},
    {15, Tag::Title, When::Always, OnEnd::StoreTitle, &kItemTitle, 14},
    {16, Tag::Link, When::RSSOrRDF, OnEnd::Store, &kItemLink, 14},
    {17, Tag::Guid, When::Always, OnEnd::Store, &kItemGuid, 14},
    {17, Tag::Id, When::Always, OnEnd::Store, &kItemGuid, 14},
    {18, Tag::Description, When::Always, OnEnd::Store, &kItemDescription, 14},
    {18, Tag::Summary, When::Always, OnEnd::Store, &kItemDescription, 14},
    {19, Tag::Content, When::Always, OnEnd::Store, &kItemDescription, 14},
    {20, Tag::ContentEncoded, When::Always, OnEnd::Store, &kItemDescription, 14},
    {21, Tag::PubDate, When::Always, OnEnd::Store, &kItemPubDate, 14},
    {21, Tag::Published, When::Always, OnEnd::Store, &kItemPubDate, 14},
    {22, Tag::Date, When::Always, OnEnd::Store, &kItemPubDate, 14},
    {24, Tag::DcDate, When::Always, OnEnd::Store, &kItemDCDate, 14},
    {25, Tag::Updated, When::Always, OnEnd::Store, &kItemUpdateDate, 14},
    {30, Tag::YtVideoId, When::Always, OnEnd::Store, &kRSSParserItemYTVideoID, 14},
    {29, Tag::YtStatistics, When::Always, OnEnd::Store, &kRSSParserItemStatistics, 14},
    {31, Tag::DmId, When::Always, OnEnd::StoreKeep, &kRSSParserItemDMID, 14},
    {27, Tag::MediaThumbnail, When::Always, OnEnd::Drop, nullptr, 14},
    {28, Tag::MediaContent, When::Always, OnEnd::Drop, nullptr, 14},
    {19, Tag::Any, When::Always, OnEnd::CloseTag, nullptr, Stay},
};

// The states whose character data is gathered.
constexpr quint32 gatheringStates = (1u << 2) | (1u << 3) | (1u << 4) | (1u << 7) | (1u << 9)
    | (1u << 15) | (1u << 16) | (1u << 17) | (1u << 18) | (1u << 19) | (1u << 20) | (1u << 21)
    | (1u << 22) | (1u << 24) | (1u << 25) | (1u << 29) | (1u << 30) | (1u << 31);

// For each element, the rules that may apply to it, in table order, so an
// event looks at a handful of rules instead of all of them.
template <typename Rule, size_t N>
std::array<std::vector<quint8>, size_t(Tag::Count)> rulesByTag(const Rule (&rules)[N])
{
    std::array<std::vector<quint8>, size_t(Tag::Count)> byTag;
    for (size_t t = 0; t < byTag.size(); ++t)
        for (size_t i = 0; i < N; ++i)
            if (rules[i].tag == Tag::Any || size_t(rules[i].tag) == t)
                byTag[t].push_back(quint8(i));
    return byTag;
}

const auto startRulesByTag = rulesByTag(startRules);
const auto endRulesByTag = rulesByTag(endRules);

struct Flags {
    bool rss, rdf, atom, hasItem;
};

bool holds(When when, const Flags& f, const QXmlStreamReader& element)
{
    switch (when) {
    case When::Always: return true;
    case When::RSS: return f.rss;
    case When::RDF: return f.rdf;
    case When::Atom: return f.atom;
    case When::RSSOrRDF: return f.rss || f.rdf;
    case When::RSSOrAtom: return f.rss || f.atom;
    case When::HasHref: return element.attributes().hasAttribute(QLatin1StringView("href"));
    case When::HasItem: return f.hasItem;
    }
    return false;
}

QString attribute(const QXmlStreamAttributes& attributes, QLatin1StringView name, bool* present)
{
    for (const QXmlStreamAttribute& a : attributes) {
        if (a.qualifiedName() == name) {
            *present = true;
            return a.value().toString();
        }
    }
    *present = false;
    return {};
}
}

RSSParser::RSSParser(const QByteArray& data)
    : m_ownBuffer(std::make_unique<QBuffer>())
{
    // Read through a device rather than handing the reader the whole array:
    // given an array, QXmlStreamReader decodes all of it into one UTF-16
    // buffer twice the document's size before the first event, which for a
    // large feed is a fresh, page-faulting allocation far beyond the caches.
    // Over a device it decodes a few kilobytes at a time.
    m_ownBuffer->setData(data);
    m_ownBuffer->open(QIODevice::ReadOnly);
    m_ownParser = std::make_unique<QXmlStreamReader>(m_ownBuffer.get());
    m_parser = m_ownParser.get();
}

RSSParser::RSSParser(QXmlStreamReader* parser)
    : m_parser(parser)
{
}

RSSParser::~RSSParser() = default;

int RSSParser::error() const
{
    return m_parser ? int(m_parser->error()) : 0;
}

bool RSSParser::parse()
{
    if (m_ran)
        return false;
    m_ran = true;
    if (!m_parser)
        return true;

    m_state = 0;
    m_isRSS = false;
    m_isAtom = false;
    dropText();
    // Prefixed names stay as written and undeclared prefixes are no fault.
    m_parser->setNamespaceProcessing(false);

    while (!m_parser->atEnd()) {
        switch (m_parser->readNext()) {
        case QXmlStreamReader::StartElement:
            startElement();
            break;
        case QXmlStreamReader::EndElement:
            endElement();
            break;
        case QXmlStreamReader::Characters:
            // CDATA sections are text like any other: most feeds wrap their
            // descriptions in them.
            if (m_hasText && m_state >= 0 && m_state < 32 && (gatheringStates & (1u << m_state))) {
                // Most values come in one piece: take it at its exact size.
                if (m_text.isEmpty())
                    m_text = m_parser->text().toString();
                else
                    m_text.append(m_parser->text());
            }
            break;
        default:
            break;
        }
    }
    return !m_parser->hasError();
}

void RSSParser::newText()
{
    m_text = QString();
    m_hasText = true;
}

void RSSParser::dropText()
{
    m_text = QString();
    m_hasText = false;
}


void RSSParser::startElement()
{
    const Tag tag = tagOf(m_parser->qualifiedName());
    const Flags flags{m_isRSS, m_isRDF, m_isAtom, m_hasItem};
    for (quint8 i : startRulesByTag[size_t(tag)]) {
        const StartRule& rule = startRules[i];
        if (rule.state != AnyState && rule.state != m_state)
            continue;
        if (!holds(rule.when, flags, *m_parser))
            continue;
        applyStart(i);
        if (rule.next != Stay)
            m_state = rule.next;
        return;
    }
}

void RSSParser::applyStart(int ruleIndex)
{
    const StartRule& rule = startRules[ruleIndex];
    const QXmlStreamAttributes attributes = rule.effect == OnStart::Nothing || rule.effect == OnStart::NewText
        ? QXmlStreamAttributes()
        : m_parser->attributes();
    bool present = false;

    switch (rule.effect) {
    case OnStart::Nothing:
        break;
    case OnStart::NewText:
        newText();
        break;
    case OnStart::RssVersion: {
        m_isRSS = true;
        const QString version = attribute(attributes, QLatin1StringView("version"), &present);
        if (version == u"2.0")
            m_header.insert(kHeaderVersion, QStringLiteral("RSS 2.00"));
        else if (version == u"1.0")
            m_header.insert(kHeaderVersion, QStringLiteral("RSS 1.00"));
        else if (version == u"0.92")
            m_header.insert(kHeaderVersion, QStringLiteral("RSS 0.92"));
        else if (version == u"0.91")
            m_header.insert(kHeaderVersion, QStringLiteral("RSS 0.91"));
        break;
    }
    case OnStart::RdfVersion:
        m_isRDF = true;
        m_header.insert(kHeaderVersion, QStringLiteral("RSS 1.00"));
        break;
    case OnStart::AtomVersion:
        m_isAtom = true;
        m_header.insert(kHeaderVersion, QStringLiteral("Atom"));
        break;
    case OnStart::ItunesImage:
        m_header.insert(kRSSParserHeaderImageURL, attribute(attributes, QLatin1StringView("href"), &present));
        break;
    case OnStart::NewItem:
        m_currentItem = QVariantMap();
        m_hasItem = true;
        break;
    case OnStart::AtomLink: {
        const QString rel = attribute(attributes, QLatin1StringView("rel"), &present);
        const QString href = attribute(attributes, QLatin1StringView("href"), &present);
        if (rel == u"alternate" && present && m_hasItem)
            m_currentItem.insert(kItemLink, href);
        break;
    }
    case OnStart::Enclosure:
        if (m_hasItem) {
            const QString length = attribute(attributes, QLatin1StringView("length"), &present);
            if (present)
                m_currentItem.insert(kRSSParserEnclosureLength, length);
            const QString type = attribute(attributes, QLatin1StringView("type"), &present);
            if (present)
                m_currentItem.insert(kRSSParserEnclosureType, type);
            const QString url = attribute(attributes, QLatin1StringView("url"), &present);
            if (present)
                m_currentItem.insert(kRSSParserEnclosureURL, url);
        }
        break;
    case OnStart::Statistics:
        // Without a view count the text starts as just " views".
        newText();
        m_text = attribute(attributes, QLatin1StringView("viewCount"), &present) + QStringLiteral(" views");
        break;
    case OnStart::MediaContent: {
        const QString url = attribute(attributes, QLatin1StringView("url"), &present);
        if (present && m_hasItem)
            m_currentItem.insert(kRSSParserItemImage, url);
        break;
    }
    case OnStart::Thumbnail: {
        QVariantMap found;
        for (const QXmlStreamAttribute& a : attributes)
            found.insert(a.qualifiedName().toString(), a.value().toString());
        QVariantList thumbnails = m_currentItem.value(kRSSParserItemThumbnail).toList();
        thumbnails.append(found);
        m_currentItem.insert(kRSSParserItemThumbnail, thumbnails);
        break;
    }
    case OnStart::OpenTag:
        if (m_hasText) {
            m_text += u'<';
            m_text += m_parser->qualifiedName();
            m_text += u' ';
            for (const QXmlStreamAttribute& a : attributes) {
                m_text += a.qualifiedName();
                m_text += u"=\"";
                m_text += a.value();
                m_text += u'"';
            }
            m_text += u'>';
        }
        break;
    }
}

void RSSParser::store(const QString& key)
{
    if (!m_hasText)
        return;
    if (m_state >= 2 && m_state <= 12)
        m_header.insert(key, m_text);
    else if (m_state >= 14 && m_hasItem)
        m_currentItem.insert(key, m_text);
}

void RSSParser::endElement()
{
    const Tag tag = tagOf(m_parser->qualifiedName());
    const Flags flags{m_isRSS, m_isRDF, m_isAtom, m_hasItem};
    for (quint8 i : endRulesByTag[size_t(tag)]) {
        const EndRule& rule = endRules[i];
        if (rule.state != AnyState && rule.state != m_state)
            continue;
        if (!holds(rule.when, flags, *m_parser))
            continue;

        switch (rule.effect) {
        case OnEnd::Nothing:
            break;
        case OnEnd::StoreTitle:
            if (m_hasText) {
                m_text.remove(u'\r');
                m_text.remove(u'\n');
            }
            store(*rule.key);
            dropText();
            break;
        case OnEnd::Store:
            store(*rule.key);
            dropText();
            break;
        case OnEnd::StoreKeep:
            store(*rule.key);
            break;
        case OnEnd::Drop:
            dropText();
            break;
        case OnEnd::AppendItem:
            if (m_hasItem) {
                m_items.append(m_currentItem);
                m_currentItem = QVariantMap();
                m_hasItem = false;
            }
            break;
        case OnEnd::CloseTag:
            if (m_hasText) {
                m_text += u"</";
                m_text += m_parser->qualifiedName();
                m_text += u'>';
            }
            break;
        }
        if (rule.next != Stay)
            m_state = rule.next;
        return;
    }
}
