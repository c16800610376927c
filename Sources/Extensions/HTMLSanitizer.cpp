#include "Extensions/HTMLSanitizer.h"

#include <QSet>

namespace {
namespace htmlsanitizer {

const QSet<QString>& allowedTags()
{
    static const QSet<QString> tags = {
        "a", "abbr", "b", "big", "blockquote", "br", "caption", "center", "cite", "code", "col", "colgroup",
        "dd", "del", "dfn", "div", "dl", "dt", "em", "figcaption", "figure", "font", "h1", "h2", "h3", "h4",
        "h5", "h6", "hr", "i", "img", "ins", "kbd", "li", "mark", "ol", "p", "pre", "q", "s", "samp",
        "small", "span", "strike", "strong", "sub", "sup", "table", "tbody", "td", "tfoot", "th", "thead",
        "tr", "tt", "u", "ul", "var", "wbr",
    };
    return tags;
}

// Elements whose whole content goes with them: code, embedded documents and
// foreign markup that parses differently from HTML.
const QSet<QString>& droppedWithContent()
{
    static const QSet<QString> tags = {
        "applet", "audio", "base", "button", "embed", "frame", "frameset", "head", "iframe", "link", "math",
        "meta", "noembed", "noframes", "noscript", "object", "plaintext", "script", "select", "style", "svg",
        "template", "textarea", "title", "video", "xmp",
    };
    return tags;
}

// Elements whose content is raw text: it ends at the first closing tag.
bool isRawText(const QString& tag)
{
    static const QSet<QString> tags = {"script", "style", "xmp", "iframe", "noembed", "noframes", "textarea", "title", "plaintext"};
    return tags.contains(tag);
}

// Dropped elements that have no content and no closing tag.
bool isVoidDropped(const QString& tag)
{
    return tag == QLatin1String("embed") || tag == QLatin1String("base") || tag == QLatin1String("link")
        || tag == QLatin1String("meta") || tag == QLatin1String("frame");
}

bool isVoid(const QString& tag)
{
    return tag == QLatin1String("br") || tag == QLatin1String("hr") || tag == QLatin1String("img")
        || tag == QLatin1String("wbr") || tag == QLatin1String("col");
}

const QSet<QString>& allowedAttributes()
{
    static const QSet<QString> names = {
        "align", "alt", "bgcolor", "border", "cellpadding", "cellspacing", "class", "color", "colspan", "dir",
        "face", "height", "href", "lang", "rowspan", "size", "span", "src", "start", "style", "title", "valign",
        "width",
    };
    return names;
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':');
}

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
        || c == QLatin1Char('\f');
}

// The entities an address could hide its scheme behind.
QString decodeEntities(const QString& value)
{
    if (!value.contains(QLatin1Char('&')))
        return value;
    static const QList<QPair<QString, QString>> named = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", QString(QChar(0xA0))},
        {"colon", ":"}, {"tab", "\t"}, {"newline", "\n"},
    };
    QString out;
    out.reserve(value.size());
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (value[i] != QLatin1Char('&')) {
            out += value[i];
            continue;
        }
        qsizetype j = i + 1;
        if (j < n && value[j] == QLatin1Char('#')) {
            ++j;
            const bool hex = j < n && (value[j] == QLatin1Char('x') || value[j] == QLatin1Char('X'));
            if (hex)
                ++j;
            char32_t code = 0;
            const qsizetype start = j;
            while (j < n && (hex ? isxdigit(value[j].toLatin1()) : isdigit(value[j].toLatin1()))) {
                code = qMin<char32_t>(code * (hex ? 16 : 10) + char32_t(QString(value[j]).toUInt(nullptr, 16)), 0x110000);
                ++j;
            }
            if (j > start) {
                if (j < n && value[j] == QLatin1Char(';'))
                    ++j;
                out += (code == 0 || code > 0x10FFFF) ? QString(QChar(0xFFFD)) : QString::fromUcs4(&code, 1);
                i = j - 1;
                continue;
            }
        } else {
            bool matched = false;
            for (const auto& [name, text] : named) {
                if (value.mid(j, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                    out += text;
                    j += name.size();
                    if (j < n && value[j] == QLatin1Char(';'))
                        ++j;
                    i = j - 1;
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
        }
        out += value[i];
    }
    return out;
}

bool isSafeAddress(const QString& value, bool link)
{
    QString compact;
    for (QChar c : value) {
        if (c.unicode() > 0x20)
            compact += c.toLower();
    }
    return compact.startsWith(QLatin1String("http://")) || compact.startsWith(QLatin1String("https://"))
        || (link && compact.startsWith(QLatin1String("mailto:")));
}

struct Tag {
    QString name;
    bool closing = false;
    bool selfClosing = false;
    QList<QPair<QString, QString>> attributes;
};

// Reads the tag that starts at html[pos] ('<'); pos ends past its '>'.
Tag readTag(const QString& html, qsizetype& pos)
{
    Tag tag;
    const qsizetype n = html.size();
    qsizetype i = pos + 1;
    if (i < n && html[i] == QLatin1Char('/')) {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < n && isNameChar(html[i]))
        ++i;
    tag.name = html.mid(nameStart, i - nameStart).toLower();
    while (i < n && html[i] != QLatin1Char('>')) {
        if (isSpace(html[i])) {
            ++i;
            continue;
        }
        if (html[i] == QLatin1Char('/')) {
            tag.selfClosing = true;
            ++i;
            continue;
        }
        const qsizetype attributeStart = i;
        while (i < n && !isSpace(html[i]) && html[i] != QLatin1Char('>') && html[i] != QLatin1Char('/')
               && html[i] != QLatin1Char('=')) {
            ++i;
        }
        // A stray '=' or quote with no name: step over it.
        if (i == attributeStart)
            ++i;
        const QString name = html.mid(attributeStart, i - attributeStart).toLower();
        while (i < n && isSpace(html[i]))
            ++i;
        QString value;
        if (i < n && html[i] == QLatin1Char('=')) {
            ++i;
            while (i < n && isSpace(html[i]))
                ++i;
            if (i < n && (html[i] == QLatin1Char('"') || html[i] == QLatin1Char('\''))) {
                const QChar quote = html[i];
                const qsizetype end = html.indexOf(quote, i + 1);
                const qsizetype stop = end < 0 ? n : end;
                value = html.mid(i + 1, stop - i - 1);
                i = end < 0 ? n : end + 1;
            } else {
                const qsizetype valueStart = i;
                while (i < n && !isSpace(html[i]) && html[i] != QLatin1Char('>'))
                    ++i;
                value = html.mid(valueStart, i - valueStart);
            }
        }
        tag.selfClosing = false;
        if (!name.isEmpty())
            tag.attributes.append({name, value});
    }
    pos = i < n ? i + 1 : n;
    return tag;
}

// Where the content of a dropped element ends: past its closing tag, or the end.
qsizetype skipContent(const QString& html, qsizetype pos, const QString& name)
{
    const QString open = QLatin1Char('<') + name;
    const QString close = QStringLiteral("</") + name;
    const bool raw = isRawText(name);
    int depth = 1;
    qsizetype i = pos;
    while (i < html.size()) {
        const qsizetype nextClose = html.indexOf(close, i, Qt::CaseInsensitive);
        if (nextClose < 0)
            return html.size();
        if (!raw) {
            const qsizetype nextOpen = html.indexOf(open, i, Qt::CaseInsensitive);
            if (nextOpen >= 0 && nextOpen < nextClose) {
                const qsizetype after = nextOpen + open.size();
                if (after >= html.size() || !isNameChar(html[after]))
                    ++depth;
                i = after;
                continue;
            }
        }
        const qsizetype after = nextClose + close.size();
        i = after;
        if (after < html.size() && isNameChar(html[after]))
            continue;
        if (--depth == 0) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), after);
            return end < 0 ? html.size() : end + 1;
        }
    }
    return html.size();
}

QString writeTag(const Tag& tag)
{
    if (tag.closing)
        return QStringLiteral("</%1>").arg(tag.name);
    QString out = QLatin1Char('<') + tag.name;
    for (const auto& [name, raw] : tag.attributes) {
        if (!allowedAttributes().contains(name))
            continue;
        const QString value = decodeEntities(raw);
        if ((name == QLatin1String("href") || name == QLatin1String("src"))
            && !isSafeAddress(value, name == QLatin1String("href"))) {
            continue;
        }
        out += QStringLiteral(" %1=\"%2\"").arg(name, value.toHtmlEscaped());
    }
    out += QLatin1Char('>');
    return out;
}

} // namespace htmlsanitizer
} // namespace

namespace HTMLSanitizer {

QString sanitizedHTML(const QString& html)
{
    QString out;
    out.reserve(html.size());
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), i);
        const qsizetype textEnd = lt < 0 ? n : lt;
        for (qsizetype k = i; k < textEnd; ++k)
            out += html[k] == QLatin1Char('>') ? QStringLiteral("&gt;") : QString(html[k]);
        if (lt < 0)
            break;
        i = lt;
        const QChar next = i + 1 < n ? html[i + 1] : QChar();
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            i = end < 0 ? n : end + 3;
            continue;
        }
        if (next == QLatin1Char('!') || next == QLatin1Char('?')) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), i);
            i = end < 0 ? n : end + 1;
            continue;
        }
        const bool startsTag = next.isLetter()
            || (next == QLatin1Char('/') && i + 2 < n && html[i + 2].isLetter());
        if (!startsTag) {
            out += QStringLiteral("&lt;");
            ++i;
            continue;
        }
        const htmlsanitizer::Tag tag = htmlsanitizer::readTag(html, i);
        if (!tag.closing && htmlsanitizer::droppedWithContent().contains(tag.name)) {
            if (!tag.selfClosing && !htmlsanitizer::isVoidDropped(tag.name))
                i = htmlsanitizer::skipContent(html, i, tag.name);
            continue;
        }
        if (!htmlsanitizer::allowedTags().contains(tag.name) || (tag.closing && htmlsanitizer::isVoid(tag.name)))
            continue;
        out += htmlsanitizer::writeTag(tag);
    }
    return out;
}

} // namespace HTMLSanitizer
