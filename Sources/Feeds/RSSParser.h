#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

class QXmlStreamReader;

// Keys of the parser's header and item dictionaries; each text is its own name.
#define RSS_PARSER_KEYS(X)                                                                         \
    X(kHeaderTitle) X(kHeaderVersion) X(kHeaderDescription) X(kRSSParserHeaderSummary)             \
    X(kHeaderLink) X(kRSSParserHeaderImageURL)                                                     \
    X(kItemTitle) X(kItemLink) X(kItemGuid) X(kItemDescription) X(kItemPubDate) X(kItemDCDate)     \
    X(kItemUpdateDate) X(kRSSParserItemImage) X(kRSSParserEnclosureLength)                         \
    X(kRSSParserEnclosureType) X(kRSSParserEnclosureURL) X(kRSSParserItemThumbnail)                \
    X(kRSSParserItemStatistics) X(kRSSParserItemYTVideoID) X(kRSSParserItemDMID)                   \
    /* declared for the managers, never filled by the parser */                                    \
    X(kItemContentEncoded) X(kRSSParserItemImageURL) X(kRSSParserItemYTStatistics)

#define RSS_PARSER_DECLARE_KEY(name) inline const QString name = QStringLiteral(#name);
RSS_PARSER_KEYS(RSS_PARSER_DECLARE_KEY)
#undef RSS_PARSER_DECLARE_KEY

// Reads an RSS 0.91/0.92/2.0, RSS 1.0 or Atom document into a header dictionary
// and item dictionaries, event by event. Element names are matched as written,
// prefix included ("content:encoded"): namespaces are not resolved, so feeds
// that bind the usual prefixes are read and others are not. Values are the
// document's text untrimmed; only titles lose their line breaks.
//
// Items are plain values: the managers copy what they keep, so nothing needs
// to share a dictionary with the parser.
//
// Bytes are read with expat, which is several times faster than Qt's stream
// reader on large bodies. Documents may use the named HTML characters without
// declaring them (&nbsp;, &hellip;); other undeclared names stay as written.
// External entities are never fetched; entity expansion is bounded by expat.
class RSSParser {
public:
    explicit RSSParser(const QByteArray& data);
    // Over a reader made by the caller, which keeps it; null parses as an empty document.
    explicit RSSParser(QXmlStreamReader* parser);
    ~RSSParser();

    RSSParser(const RSSParser&) = delete;
    RSSParser& operator=(const RSSParser&) = delete;

    // Keeps only the count items of highest rank (of equal rank, the earlier),
    // in the document's order, and lets the others go as they are read: a
    // feed of a hundred thousand entries is never held whole. Rank is asked
    // only once the document has more than count items. Call before parse().
    using Rank = std::function<qint64(const QVariantMap& item)>;
    void keepHighest(qsizetype count, Rank rank);

    // Runs the document to its end (once). False when the XML is malformed or
    // missing; what was read up to the fault stays in header and items.
    // Memory that runs short (the XML parser's own included) throws
    // std::bad_alloc: it says nothing of the document.
    bool parse();

    QVariantMap header() const { return m_header; }
    QVariantList items() const { return m_items; }
    // The error code in QXmlStreamReader::Error's numbering (0: none).
    int error() const;
    // Whether the document named itself a feed: RSS, RDF or Atom. A web
    // page that happens to be well-formed parses, but is none of them.
    bool isFeed() const { return m_isRSS || m_isRDF || m_isAtom; }

private:
    struct Expat;
    // A kept item's place in the ranking, once there are more than m_keep.
    struct RankedItem {
        qint64 rank;
        qsizetype order; // in the document
        qsizetype slot;  // in m_items
    };

    bool parseData();
    // Expat's error code (XML_Error).
    int parseWithExpat(const char* bytes, int size, const char* encoding, bool htmlEntities, bool utf8);
    void restart();
    bool parseReader();
    // Element names and text arrive as UTF-8; attributes as name, value, ..., null.
    void startElement(std::string_view name, const char* const* attributes);
    void endElement(std::string_view name);
    void characters(std::string_view text);
    void skippedEntity(std::string_view name);
    void applyStart(int rule, std::string_view name, const char* const* attributes);
    bool outsideItemFields(std::string_view name) const;
    bool gathering() const;
    void store(const QString& key);
    QString attributeName(const char* name);
    // A short value equal to one made shortly before shares its string.
    QString shortValue(std::string_view utf8);
    void appendItem(QVariantMap item);
    void finishItems();
    void newText();
    void dropText();
    // The value gathered so far; ownText() makes it the parser's own to change.
    std::string_view textValue() const;
    QByteArray& ownText();

    QByteArray m_data;
    bool m_hasData = false;
    QXmlStreamReader* m_parser = nullptr;
    int m_error = 0;
    QVariantMap m_header;
    QVariantList m_items;
    qsizetype m_keep = -1; // no limit
    Rank m_rank;
    std::vector<RankedItem> m_ranked; // a heap, the weakest kept item on top
    qsizetype m_itemsRead = 0;
    QVariantMap m_currentItem;
    QVariantList m_thumbnails;
    // Thumbnail attribute names, made once and shared by every item.
    std::vector<std::pair<QByteArray, QString>> m_attributeNames;
    bool m_hasItem = false;
    bool m_hasAlternateLink = false;
    int m_depth = 0;
    int m_itemDepth = 0;
    QByteArray m_text; // UTF-8
    // A value's only piece so far, read in place until something is added to
    // it: from the document (m_document, during a parse) or from expat's
    // buffer (m_expatBuffer), which holds a piece of it until expat returns.
    std::string_view m_pendingText;
    std::string_view m_document;
    std::string_view m_expatBuffer;
    bool m_inCdata = false;
    int m_cdataStarts = 0;
    // Values that feeds repeat item after item (a type, a size, a date).
    struct ShortValue {
        quint8 size = 0;
        char bytes[39];
        QString value;
    };
    std::array<ShortValue, 64> m_shortValues;
    bool m_hasText = false;
    int m_state = 0;
    bool m_isRSS = false;
    bool m_isRDF = false;
    bool m_isAtom = false;
    bool m_ran = false;
};
