#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class QBuffer;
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
class RSSParser {
public:
    explicit RSSParser(const QByteArray& data);
    // Over a reader made by the caller, which keeps it; null parses as an empty document.
    explicit RSSParser(QXmlStreamReader* parser);
    ~RSSParser();

    RSSParser(const RSSParser&) = delete;
    RSSParser& operator=(const RSSParser&) = delete;

    // Runs the document to its end (once). False when the XML is malformed or
    // missing; what was read up to the fault stays in header and items.
    bool parse();

    QVariantMap header() const { return m_header; }
    QVariantList items() const { return m_items; }
    // The reader's error code (QXmlStreamReader::Error).
    int error() const;

private:
    void startElement();
    void endElement();
    void applyStart(int rule);
    void store(const QString& key);
    void newText();
    void dropText();

    std::unique_ptr<QBuffer> m_ownBuffer;
    std::unique_ptr<QXmlStreamReader> m_ownParser;
    QXmlStreamReader* m_parser = nullptr;
    QVariantMap m_header;
    QVariantList m_items;
    QVariantMap m_currentItem;
    bool m_hasItem = false;
    QString m_text;
    bool m_hasText = false;
    int m_state = 0;
    bool m_isRSS = false;
    bool m_isRDF = false;
    bool m_isAtom = false;
    bool m_ran = false;
};
