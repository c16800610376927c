#include "Feeds/RSSParser.h"

#include "Feeds/HTMLEntities.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <expat.h>
#include <string_view>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

Tag tagOf(std::string_view n)
{
    switch (n.size()) {
    case 2: return n == "id" ? Tag::Id : Tag::Other;
    case 3: return n == "rss" ? Tag::Rss : n == "url" ? Tag::Url : Tag::Other;
    case 4:
        if (n == "feed") return Tag::Feed;
        if (n == "link") return Tag::Link;
        if (n == "item") return Tag::Item;
        if (n == "guid") return Tag::Guid;
        if (n == "date") return Tag::Date;
        return Tag::Other;
    case 5:
        if (n == "title") return Tag::Title;
        if (n == "image") return Tag::Image;
        if (n == "entry") return Tag::Entry;
        if (n == "dm:id") return Tag::DmId;
        return Tag::Other;
    case 7:
        if (n == "rdf:RDF") return Tag::RdfRDF;
        if (n == "channel") return Tag::Channel;
        if (n == "summary") return Tag::Summary;
        if (n == "content") return Tag::Content;
        if (n == "pubDate") return Tag::PubDate;
        if (n == "updated") return Tag::Updated;
        if (n == "dc:date") return Tag::DcDate;
        return Tag::Other;
    case 9:
        if (n == "textInput") return Tag::TextInput;
        if (n == "enclosure") return Tag::Enclosure;
        if (n == "published") return Tag::Published;
        return Tag::Other;
    case 10: return n == "yt:videoId" ? Tag::YtVideoId : Tag::Other;
    case 11: return n == "description" ? Tag::Description : Tag::Other;
    case 12: return n == "itunes:image" ? Tag::ItunesImage : Tag::Other;
    case 13:
        if (n == "yt:statistics") return Tag::YtStatistics;
        if (n == "media:content") return Tag::MediaContent;
        return Tag::Other;
    case 14: return n == "itunes:summary" ? Tag::ItunesSummary : Tag::Other;
    case 15:
        if (n == "content:encoded") return Tag::ContentEncoded;
        if (n == "media:thumbnail") return Tag::MediaThumbnail;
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

// Attributes as the reader gives them: name, value, name, value, ..., null.
const char* attribute(const char* const* attributes, std::string_view name)
{
    for (const char* const* a = attributes; a && a[0]; a += 2)
        if (name == a[0])
            return a[1];
    return nullptr;
}

bool holds(When when, const Flags& f, const char* const* attributes)
{
    switch (when) {
    case When::Always: return true;
    case When::RSS: return f.rss;
    case When::RDF: return f.rdf;
    case When::Atom: return f.atom;
    case When::RSSOrRDF: return f.rss || f.rdf;
    case When::RSSOrAtom: return f.rss || f.atom;
    case When::HasHref: return attribute(attributes, "href") != nullptr;
    case When::HasItem: return f.hasItem;
    }
    return false;
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

namespace rssparser {

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

bool inside(std::string_view part, std::string_view whole)
{
    const auto at = reinterpret_cast<quintptr>(part.data());
    const auto start = reinterpret_cast<quintptr>(whole.data());
    return !whole.empty() && at >= start && at + part.size() <= start + whole.size();
}

// Where the CDATA section whose content starts at from ends ("]]>"), when
// its content is text that expat would hand over unchanged: well-formed UTF-8
// of XML characters without a carriage return (which expat turns into a line
// feed). Otherwise npos, and expat reads the section, faults included.
size_t plainCdataEnd(std::string_view document, size_t from)
{
    const auto* p = reinterpret_cast<const unsigned char*>(document.data());
    const size_t size = document.size();
    size_t i = from;
    while (i < size) {
#ifdef __SSE2__
        // Sixteen bytes at a time while they are printable ASCII other than ']'.
        const __m128i space = _mm_set1_epi8(0x20);
        const __m128i bracket = _mm_set1_epi8(']');
        while (i + 16 <= size) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            // Signed: bytes of 0x80 and above are negative, so below 0x20 too.
            const __m128i stop = _mm_or_si128(_mm_cmplt_epi8(v, space), _mm_cmpeq_epi8(v, bracket));
            const int mask = _mm_movemask_epi8(stop);
            if (mask) {
                i += size_t(__builtin_ctz(unsigned(mask)));
                break;
            }
            i += 16;
        }
        if (i >= size)
            break;
#endif
        const unsigned char c = p[i];
        if (c >= 0x20 && c < 0x80 && c != ']') {
            ++i;
        } else if (c == ']') {
            if (i + 2 < size && p[i + 1] == ']' && p[i + 2] == '>')
                return i;
            ++i;
        } else if (c == '\t' || c == '\n') {
            ++i;
        } else if (c < 0x80) {
            return std::string_view::npos; // a control character or a carriage return
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (i + 1 >= size || (p[i + 1] & 0xC0) != 0x80)
                return std::string_view::npos;
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (i + 2 >= size || (p[i + 1] & 0xC0) != 0x80 || (p[i + 2] & 0xC0) != 0x80)
                return std::string_view::npos;
            const char32_t code = char32_t(c & 0x0F) << 12 | char32_t(p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F);
            // Overlong forms, surrogates and the two non-characters are not XML.
            if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF)
                return std::string_view::npos;
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (i + 3 >= size || (p[i + 1] & 0xC0) != 0x80 || (p[i + 2] & 0xC0) != 0x80
                || (p[i + 3] & 0xC0) != 0x80)
                return std::string_view::npos;
            const char32_t code = char32_t(c & 0x07) << 18 | char32_t(p[i + 1] & 0x3F) << 12
                | char32_t(p[i + 2] & 0x3F) << 6 | (p[i + 3] & 0x3F);
            if (code < 0x10000 || code > 0x10FFFF)
                return std::string_view::npos;
            i += 4;
        } else {
            return std::string_view::npos;
        }
    }
    return std::string_view::npos; // unclosed
}

} // namespace rssparser

bool isPrefixed(std::string_view name)
{
    return name.find(':') != std::string_view::npos;
}

// QXmlStreamReader's numbering, which callers keep as the error code.
constexpr int NotWellFormedError = 3;
constexpr int PrematureEndOfDocumentError = 4;

int errorCode(XML_Error error)
{
    switch (error) {
    case XML_ERROR_NONE:
        return 0;
    case XML_ERROR_NO_ELEMENTS:
    case XML_ERROR_UNCLOSED_TOKEN:
    case XML_ERROR_PARTIAL_CHAR:
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
        return PrematureEndOfDocumentError;
    default:
        return NotWellFormedError;
    }
}

// The encodings expat reads itself; any other declared one is decoded first.
bool readByExpat(QByteArrayView encoding)
{
    for (const char* name : {"UTF-8", "UTF-16", "UTF-16LE", "UTF-16BE", "ISO-8859-1", "US-ASCII"})
        if (encoding.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The encoding named by the XML declaration, or nothing when the document
// has none (or starts with a byte-order mark, which expat reads itself).
QByteArray declaredEncoding(const QByteArray& data)
{
    if (!data.startsWith("<?xml"))
        return {};
    const qsizetype close = data.indexOf("?>");
    if (close < 0 || close > 1024)
        return {};
    const QByteArray declaration = data.left(close);
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    at = declaration.indexOf('=', at);
    while (at >= 0 && ++at < declaration.size() && (declaration[at] == ' ' || declaration[at] == '\t'))
        ;
    if (at < 0 || at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    const qsizetype end = declaration.indexOf(declaration[at], at + 1);
    return end < 0 ? QByteArray() : declaration.mid(at + 1, end - at - 1);
}

// Named HTML characters for a caller's QXmlStreamReader, as the document's
// own reader has them through its external subset.
class HTMLEntityResolver : public QXmlStreamEntityResolver {
public:
    QString resolveUndeclaredEntity(const QString& name) override
    {
        const char32_t code = HTMLEntities::codePoint(name.toStdString());
        return code ? QString::fromUcs4(&code, 1) : QString();
    }
};

}

// Expat's callbacks, forwarded to the parser's rules.
struct RSSParser::Expat {
    static void XMLCALL start(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<RSSParser*>(self)->startElement(name, attributes);
    }
    static void XMLCALL end(void* self, const XML_Char* name)
    {
        static_cast<RSSParser*>(self)->endElement(name);
    }
    static void XMLCALL characters(void* self, const XML_Char* s, int length)
    {
        static_cast<RSSParser*>(self)->characters(std::string_view(s, size_t(length)));
    }
    static void XMLCALL startCdata(void* self)
    {
        auto* parser = static_cast<RSSParser*>(self);
        parser->m_inCdata = true;
        ++parser->m_cdataStarts;
    }
    static void XMLCALL endCdata(void* self)
    {
        static_cast<RSSParser*>(self)->m_inCdata = false;
    }
    static void XMLCALL skippedEntity(void* self, const XML_Char* name, int isParameterEntity)
    {
        if (!isParameterEntity)
            static_cast<RSSParser*>(self)->skippedEntity(name);
    }
    // The document's external subset, whatever it names, is the HTML entity
    // set; other external entities are never fetched and expand to nothing.
    static int XMLCALL externalEntity(XML_Parser parser, const XML_Char* context, const XML_Char*,
                                      const XML_Char*, const XML_Char*)
    {
        if (context)
            return XML_STATUS_OK;
        XML_Parser subset = XML_ExternalEntityParserCreate(parser, context, nullptr);
        if (!subset)
            return XML_STATUS_ERROR;
        const QByteArray& declarations = HTMLEntities::declarations();
        const XML_Status status = XML_Parse(subset, declarations.constData(), int(declarations.size()), XML_TRUE);
        XML_ParserFree(subset);
        return status;
    }
};

RSSParser::RSSParser(const QByteArray& data)
    : m_data(data)
    , m_hasData(true)
{
}

RSSParser::RSSParser(QXmlStreamReader* parser)
    : m_parser(parser)
{
}

RSSParser::~RSSParser()
{
    // The items are let go from the last one made, when no copy shares them.
    // In the order they were made, glibc returned most of what they held to
    // the kernel, and the next parse took it back page by page; from the
    // last, it keeps the memory for the next parse.
    //
    // glibc keeps freed small blocks apart until a large block is asked for,
    // then merges them all in one pass, which over tens of thousands of items
    // runs through memory long out of the cache (half the time of letting
    // them go). Asking for one every few items has it merge each few while
    // they are still in the cache; volatile keeps the compiler from dropping
    // the unused block.
    if (!m_items.isDetached())
        return;
    for (qsizetype let = 1; !m_items.isEmpty(); ++let) {
        m_items.removeLast();
        if (let % 64 == 0) {
            void* volatile large = std::malloc(4096);
            std::free(large);
        }
    }
}

int RSSParser::error() const
{
    if (m_parser)
        return int(m_parser->error());
    return m_error;
}

void RSSParser::keepHighest(qsizetype count, Rank rank)
{
    m_keep = std::max<qsizetype>(count, 0);
    m_rank = std::move(rank);
}

bool RSSParser::parse()
{
    if (m_ran)
        return false;
    m_ran = true;
    restart();
    bool ok = true;
    if (m_hasData)
        ok = parseData();
    else if (m_parser)
        ok = parseReader();
    finishItems();
    return ok;
}

void RSSParser::appendItem(QVariantMap item)
{
    const qsizetype order = m_itemsRead++;
    if (m_keep < 0 || m_items.size() < m_keep) {
        m_items.append(std::move(item));
        return;
    }
    if (m_keep == 0)
        return;
    // The heap's order, which puts the weakest kept item on top.
    const auto outranks = [](const RankedItem& a, const RankedItem& b) {
        return a.rank > b.rank || (a.rank == b.rank && a.order < b.order);
    };
    if (m_ranked.empty()) {
        m_ranked.reserve(size_t(m_keep));
        for (qsizetype i = 0; i < m_items.size(); ++i)
            m_ranked.push_back({m_rank(m_items.at(i).toMap()), i, i});
        std::make_heap(m_ranked.begin(), m_ranked.end(), outranks);
    }
    // Every kept item comes earlier, so this one must rank strictly higher.
    const qint64 rank = m_rank(item);
    if (rank <= m_ranked.front().rank)
        return;
    std::pop_heap(m_ranked.begin(), m_ranked.end(), outranks);
    RankedItem& weakest = m_ranked.back();
    m_items[weakest.slot] = std::move(item);
    weakest.rank = rank;
    weakest.order = order;
    std::push_heap(m_ranked.begin(), m_ranked.end(), outranks);
}

void RSSParser::finishItems()
{
    if (m_ranked.empty())
        return;
    std::sort(m_ranked.begin(), m_ranked.end(), [](const RankedItem& a, const RankedItem& b) { return a.order < b.order; });
    QVariantList inOrder;
    inOrder.reserve(qsizetype(m_ranked.size()));
    for (const RankedItem& kept : m_ranked)
        inOrder.append(std::move(m_items[kept.slot]));
    m_items = std::move(inOrder);
    m_ranked.clear();
}

bool RSSParser::parseData()
{
    QByteArray decoded;
    const char* bytes = m_data.constData();
    qsizetype size = m_data.size();
    const char* encoding = nullptr;
    const QByteArray declared = declaredEncoding(m_data);
    if (!declared.isEmpty() && !readByExpat(declared)) {
        QStringDecoder decoder(declared.constData());
        if (!decoder.isValid()) {
            m_error = NotWellFormedError;
            return false;
        }
        decoded = QString(decoder.decode(m_data)).toUtf8();
        bytes = decoded.constData();
        size = decoded.size();
        encoding = "UTF-8"; // overrides the declaration
    }
    if (size > std::numeric_limits<int>::max()) {
        m_error = NotWellFormedError;
        return false;
    }

    // Expat reads UTF-8 from a document that names it, names nothing and
    // starts without UTF-16's marks, or was decoded above.
    const bool utf8 = encoding || (declared.isEmpty() ? size < 2 || (bytes[0] && bytes[1]
        && !(uchar(bytes[0]) == 0xFE && uchar(bytes[1]) == 0xFF) && !(uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE))
                                                      : declared.compare("UTF-8", Qt::CaseInsensitive) == 0);

    // Most feeds declare every entity they use, and reading the HTML set
    // costs more than a small feed: it is read only for a document that
    // turns out to need it, which is then read again from the start.
    int error = parseWithExpat(bytes, int(size), encoding, false, utf8);
    if (error == XML_ERROR_UNDEFINED_ENTITY) {
        restart();
        error = parseWithExpat(bytes, int(size), encoding, true, utf8);
    }
    m_error = errorCode(XML_Error(error));
    return error == XML_ERROR_NONE;
}

void RSSParser::restart()
{
    m_header.clear();
    m_items.clear();
    m_ranked.clear();
    m_itemsRead = 0;
    m_currentItem.clear();
    m_thumbnails.clear();
    m_hasItem = false;
    m_hasAlternateLink = false;
    m_depth = 0;
    m_itemDepth = 0;
    m_state = 0;
    m_isRSS = m_isRDF = m_isAtom = false;
    dropText();
}

int RSSParser::parseWithExpat(const char* bytes, int size, const char* encoding, bool htmlEntities, bool utf8)
{
    // Memory that runs short, expat's own or ours in its callbacks, says
    // nothing of the document: the caller hears std::bad_alloc, and the
    // parser is let go either way.
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> owned(
        XML_ParserCreate(encoding), &XML_ParserFree);
    if (!owned)
        throw std::bad_alloc();
    XML_Parser parser = owned.get();
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, Expat::start, Expat::end);
    XML_SetCharacterDataHandler(parser, Expat::characters);
    XML_SetSkippedEntityHandler(parser, Expat::skippedEntity);
    // A document's own external subset (RSS 0.91 names one) is the HTML set;
    // with htmlEntities, a document without one is read as if it named it,
    // so undeclared names are no longer a fault of the whole document.
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_UNLESS_STANDALONE);
    XML_SetExternalEntityRefHandler(parser, Expat::externalEntity);
    if (htmlEntities)
        XML_UseForeignDTD(parser, XML_TRUE);
    XML_SetCdataSectionHandler(parser, Expat::startCdata, Expat::endCdata);
    m_document = std::string_view(bytes, size_t(size));
    m_inCdata = false;

    // Expat copies what it is given into a buffer of its own. It is given
    // the document in one piece, or in a few where the document has large
    // CDATA sections (below): pieces cost more than the copy, as expat counts
    // the lines and columns of each piece that is not the last.
    size_t at = 0;
    const auto feed = [&](size_t end, bool final) {
        const size_t length = end - at;
        XML_Status status;
        if (void* buffer = length ? XML_GetBuffer(parser, int(length)) : nullptr) {
            std::memcpy(buffer, bytes + at, length);
            // Values that expat hands over from its buffer, including what it
            // kept of the last piece, are read in place until it returns.
            int offset = 0;
            int held = 0;
            const char* context = XML_GetInputContext(parser, &offset, &held);
            m_expatBuffer = context ? std::string_view(context, size_t(held) + length)
                                    : std::string_view(static_cast<const char*>(buffer), length);
            status = XML_ParseBuffer(parser, int(length), final);
        } else {
            status = XML_Parse(parser, bytes + at, int(length), final); // says what is wrong
        }
        if (!m_pendingText.empty() && !rssparser::inside(m_pendingText, m_document))
            ownText();
        m_expatBuffer = {};
        at = end;
        return status == XML_STATUS_OK;
    };
    // The content of a CDATA section, which feeds use for their largest
    // values, is text up to "]]>": expat would look at every character of it
    // for nothing. Before a large one whose content is plain text, the
    // document is given to expat up to its "<![CDATA["; when expat opened a
    // section there, the content is handed over from the document and expat
    // goes on from the section's end.
    static constexpr std::string_view open = "<![CDATA[";
    constexpr size_t large = 4096;
    const std::string_view document = m_document;
    size_t from = 0; // where the next "<![CDATA[" is looked for
    bool ok = true;
    while (ok) {
        const size_t found = utf8 ? document.find(open, from) : std::string_view::npos;
        if (found == std::string_view::npos) {
            ok = feed(document.size(), true);
            break;
        }
        const size_t content = found + open.size();
        const size_t close = rssparser::plainCdataEnd(document, content);
        if (close == std::string_view::npos || close - content < large) {
            from = close == std::string_view::npos ? content : close;
            continue;
        }
        const int starts = m_cdataStarts;
        ok = feed(content, false);
        from = content;
        if (!ok || !m_inCdata || m_cdataStarts == starts)
            continue;
        characters(document.substr(content, close - content));
        at = from = close;
    }
    const XML_Error error = ok ? XML_ERROR_NONE : XML_GetErrorCode(parser);
    dropText();
    m_document = {};
    if (error == XML_ERROR_NO_MEMORY)
        throw std::bad_alloc();
    return error;
}

bool RSSParser::parseReader()
{
    // Prefixed names stay as written and undeclared prefixes are no fault.
    m_parser->setNamespaceProcessing(false);
    HTMLEntityResolver resolver;
    m_parser->setEntityResolver(&resolver);
    std::vector<QByteArray> strings;
    std::vector<const char*> attributes;
    while (!m_parser->atEnd()) {
        switch (m_parser->readNext()) {
        case QXmlStreamReader::StartElement:
            strings.clear();
            attributes.clear();
            for (const QXmlStreamAttribute& a : m_parser->attributes()) {
                strings.push_back(a.qualifiedName().toUtf8());
                strings.push_back(a.value().toUtf8());
            }
            for (const QByteArray& s : strings)
                attributes.push_back(s.constData());
            attributes.push_back(nullptr);
            startElement(m_parser->qualifiedName().toUtf8().constData(), attributes.data());
            break;
        case QXmlStreamReader::EndElement:
            endElement(m_parser->qualifiedName().toUtf8().constData());
            break;
        case QXmlStreamReader::Characters:
            characters(m_parser->text().toUtf8().toStdString());
            break;
        default:
            break;
        }
    }
    m_parser->setEntityResolver(nullptr);
    return !m_parser->hasError();
}

bool RSSParser::gathering() const
{
    return m_hasText && m_state >= 0 && m_state < 32 && (gatheringStates & (1u << m_state));
}

void RSSParser::characters(std::string_view text)
{
    // CDATA sections are text like any other: most feeds wrap their
    // descriptions in them.
    if (!gathering())
        return;
    // Most values arrive in one piece from the document or expat's buffer;
    // other pieces (a character reference, an entity's text) are gone when
    // this returns.
    if (m_text.isEmpty() && m_pendingText.empty()
        && (rssparser::inside(text, m_document) || rssparser::inside(text, m_expatBuffer)))
        m_pendingText = text;
    else
        ownText().append(text.data(), qsizetype(text.size()));
}

void RSSParser::skippedEntity(std::string_view name)
{
    // A name that no declaration and no HTML character gives stays as written.
    if (gathering()) {
        ownText() += '&';
        m_text.append(name.data(), qsizetype(name.size()));
        m_text += ';';
    }
}

QByteArray& RSSParser::ownText()
{
    if (!m_pendingText.empty()) {
        m_text.append(m_pendingText.data(), qsizetype(m_pendingText.size()));
        m_pendingText = {};
    }
    return m_text;
}

std::string_view RSSParser::textValue() const
{
    if (!m_pendingText.empty())
        return m_pendingText;
    return std::string_view(m_text.constData(), size_t(m_text.size()));
}

void RSSParser::newText()
{
    m_text.resize(0); // keeps the buffer for the next value
    m_pendingText = {};
    m_hasText = true;
}

void RSSParser::dropText()
{
    m_text.resize(0);
    m_pendingText = {};
    m_hasText = false;
}

bool RSSParser::outsideItemFields(std::string_view name) const
{
    // The item's rules read its own children. Deeper down (an entry's
    // <source>, an <image> in an item) a <title> or <link> belongs to another
    // thing and must not replace the item's; the extension elements, which
    // feeds nest in groups, count at any depth.
    return m_state == 14 && m_depth > m_itemDepth + 1 && !isPrefixed(name);
}

void RSSParser::startElement(std::string_view name, const char* const* attributes)
{
    ++m_depth;
    if (outsideItemFields(name))
        return;
    const Tag tag = tagOf(name);
    const Flags flags{m_isRSS, m_isRDF, m_isAtom, m_hasItem};
    for (quint8 i : startRulesByTag[size_t(tag)]) {
        const StartRule& rule = startRules[i];
        if (rule.state != AnyState && rule.state != m_state)
            continue;
        if (!holds(rule.when, flags, attributes))
            continue;
        applyStart(i, name, attributes);
        if (rule.next != Stay)
            m_state = rule.next;
        return;
    }
}

void RSSParser::applyStart(int ruleIndex, std::string_view name, const char* const* attributes)
{
    const StartRule& rule = startRules[ruleIndex];

    switch (rule.effect) {
    case OnStart::Nothing:
        break;
    case OnStart::NewText:
        newText();
        break;
    case OnStart::RssVersion: {
        m_isRSS = true;
        const std::string_view version = attribute(attributes, "version") ? attribute(attributes, "version") : "";
        if (version == "2.0")
            m_header.insert(kHeaderVersion, QStringLiteral("RSS 2.00"));
        else if (version == "1.0")
            m_header.insert(kHeaderVersion, QStringLiteral("RSS 1.00"));
        else if (version == "0.92")
            m_header.insert(kHeaderVersion, QStringLiteral("RSS 0.92"));
        else if (version == "0.91")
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
        m_header.insert(kRSSParserHeaderImageURL, shortValue(attribute(attributes, "href")));
        break;
    case OnStart::NewItem:
        m_currentItem = QVariantMap();
        m_thumbnails = QVariantList();
        m_hasItem = true;
        m_itemDepth = m_depth;
        m_hasAlternateLink = false;
        break;
    case OnStart::AtomLink: {
        // A link without "rel" is the alternate one, unless the entry names
        // its alternate link explicitly.
        const char* rel = attribute(attributes, "rel");
        const char* href = attribute(attributes, "href");
        if (!href || !m_hasItem)
            break;
        if (rel && std::string_view(rel) == "alternate") {
            m_currentItem.insert(kItemLink, shortValue(href));
            m_hasAlternateLink = true;
        } else if (!rel && !m_hasAlternateLink) {
            m_currentItem.insert(kItemLink, shortValue(href));
        }
        break;
    }
    case OnStart::Enclosure:
        if (m_hasItem) {
            if (const char* length = attribute(attributes, "length"))
                m_currentItem.insert(kRSSParserEnclosureLength, shortValue(length));
            if (const char* type = attribute(attributes, "type"))
                m_currentItem.insert(kRSSParserEnclosureType, shortValue(type));
            if (const char* url = attribute(attributes, "url"))
                m_currentItem.insert(kRSSParserEnclosureURL, shortValue(url));
        }
        break;
    case OnStart::Statistics: {
        // Without a view count the text starts as just " views".
        newText();
        const char* views = attribute(attributes, "viewCount");
        m_text = QByteArray(views ? views : "") + " views";
        break;
    }
    case OnStart::MediaContent:
        if (const char* url = attribute(attributes, "url"); url && m_hasItem)
            m_currentItem.insert(kRSSParserItemImage, shortValue(url));
        break;
    case OnStart::Thumbnail: {
        QVariantMap found;
        for (const char* const* a = attributes; a && a[0]; a += 2)
            found.insert(attributeName(a[0]), shortValue(a[1]));
        // Kept apart until the item ends: appending to the list inside the
        // item would copy it at every thumbnail.
        m_thumbnails.append(std::move(found));
        break;
    }
    case OnStart::OpenTag:
        if (m_hasText) {
            ownText() += '<';
            m_text.append(name.data(), qsizetype(name.size()));
            m_text += ' ';
            for (const char* const* a = attributes; a && a[0]; a += 2) {
                m_text += a[0];
                m_text += "=\"";
                m_text += a[1];
                m_text += '"';
            }
            m_text += '>';
        }
        break;
    }
}

void RSSParser::store(const QString& key)
{
    if (!m_hasText)
        return;
    if (m_state >= 2 && m_state <= 12)
        m_header.insert(key, shortValue(textValue()));
    else if (m_state >= 14 && m_hasItem)
        m_currentItem.insert(key, shortValue(textValue()));
}

QString RSSParser::shortValue(std::string_view utf8)
{
    if (utf8.empty() || utf8.size() > sizeof(ShortValue::bytes))
        return rssparser::utf8(utf8);
    // Its first and last eight bytes (fewer when shorter) and its size pick
    // the slot: values that differ elsewhere only take each other's place.
    const size_t size = utf8.size();
    const size_t part = std::min<size_t>(size, 8);
    quint64 first = 0;
    quint64 last = 0;
    std::memcpy(&first, utf8.data(), part);
    std::memcpy(&last, utf8.data() + size - part, part);
    const quint64 hash = (first * 0x9E3779B97F4A7C15ull) ^ (last * 0xC2B2AE3D27D4EB4Full) ^ size;
    ShortValue& slot = m_shortValues[(hash >> 58) % m_shortValues.size()];
    if (slot.size != utf8.size() || std::memcmp(slot.bytes, utf8.data(), utf8.size()) != 0) {
        slot.value = rssparser::utf8(utf8);
        slot.size = quint8(utf8.size());
        std::memcpy(slot.bytes, utf8.data(), utf8.size());
    }
    return slot.value;
}

QString RSSParser::attributeName(const char* name)
{
    for (const auto& [utf8, shared] : m_attributeNames)
        if (utf8 == name)
            return shared;
    // Feeds give thumbnails a handful of names; a crafted one may use any
    // number, and those past the first few are made afresh.
    QString made = text(name);
    if (m_attributeNames.size() < 8)
        m_attributeNames.emplace_back(QByteArray(name), made);
    return made;
}

void RSSParser::endElement(std::string_view name)
{
    const bool skipped = outsideItemFields(name);
    --m_depth;
    if (skipped)
        return;
    const Tag tag = tagOf(name);
    const Flags flags{m_isRSS, m_isRDF, m_isAtom, m_hasItem};
    for (quint8 i : endRulesByTag[size_t(tag)]) {
        const EndRule& rule = endRules[i];
        if (rule.state != AnyState && rule.state != m_state)
            continue;
        if (!holds(rule.when, flags, nullptr))
            continue;

        switch (rule.effect) {
        case OnEnd::Nothing:
            break;
        case OnEnd::StoreTitle:
            if (m_hasText)
                ownText().removeIf([](char c) { return c == '\r' || c == '\n'; });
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
                if (!m_thumbnails.isEmpty())
                    m_currentItem.insert(kRSSParserItemThumbnail, m_thumbnails);
                appendItem(std::exchange(m_currentItem, QVariantMap()));
                m_thumbnails = QVariantList();
                m_hasItem = false;
            }
            break;
        case OnEnd::CloseTag:
            if (m_hasText) {
                ownText() += "</";
                m_text.append(name.data(), qsizetype(name.size()));
                m_text += '>';
            }
            break;
        }
        if (rule.next != Stay)
            m_state = rule.next;
        return;
    }
}
