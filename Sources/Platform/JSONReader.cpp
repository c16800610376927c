#include "Platform/JSONReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariantList>
#include <QVariantMap>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {
namespace jsonreading {

// Qt refuses documents nested deeper; those are left to it for its message.
constexpr int maxDepth = 1024;
// Distinct keys shared at most: a document of endless distinct keys gains nothing.
constexpr size_t maxSharedKeys = 4096;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A decoded text that Qt's parser might read otherwise (a replacement or a
// noncharacter, which it may refuse) is left to it.
bool plainText(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0xFFFD || u == 0xFFFE || u == 0xFFFF || (u >= 0xFDD0 && u <= 0xFDEF))
            return false;
    }
    return true;
}

// Qt's reading of one well-formed value (a string or a number) that this
// reader leaves to it; false where Qt refuses it. Only the value is copied,
// so one such value in a large answer costs its own size, not the text's.
bool readByQt(const char* from, const char* to, QVariant& out)
{
    QByteArray text;
    text.reserve(to - from + 2);
    text += '[';
    text.append(from, to - from);
    text += ']';
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    out = document.array().at(0).toVariant();
    return true;
}

// Qt keeps a number as an integer whenever its value is one that fits in
// qint64, however it is written ("7.0", "1e15", "-0.0").
QVariant numberAsQt(double d)
{
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (d >= -limit && d < limit && std::trunc(d) == d)
        return QVariant(qint64(d));
    return QVariant(d);
}

// Every method answers false where the text is not well-formed JSON or Qt
// refuses a value; the caller then leaves the whole text to Qt for its message.
class Reader {
public:
    explicit Reader(const QByteArray& text)
        : m_at(text.constData())
        , m_end(text.constData() + text.size())
    {
    }

    bool document(QVariant& out)
    {
        space();
        if (m_at == m_end || (*m_at != '{' && *m_at != '['))
            return false;
        if (!value(out, 0))
            return false;
        space();
        return m_at == m_end;
    }

private:
    void space()
    {
        while (m_at < m_end && isSpace(*m_at))
            ++m_at;
    }

    bool word(const char* text, size_t length)
    {
        if (size_t(m_end - m_at) < length || std::memcmp(m_at, text, length) != 0)
            return false;
        m_at += length;
        return true;
    }

    bool value(QVariant& out, int depth)
    {
        if (m_at == m_end)
            return false;
        switch (*m_at) {
        case '{':
            return object(out, depth + 1);
        case '[':
            return array(out, depth + 1);
        case '"': {
            QString text;
            if (!string(text))
                return false;
            out = QVariant(std::move(text));
            return true;
        }
        case 't':
            if (!word("true", 4))
                return false;
            out = QVariant(true);
            return true;
        case 'f':
            if (!word("false", 5))
                return false;
            out = QVariant(false);
            return true;
        case 'n':
            if (!word("null", 4))
                return false;
            out = QVariant::fromValue(nullptr);
            return true;
        default:
            return number(out);
        }
    }

    // The members of an object or array, from its opening character to its
    // closing one: readMember reads one member; false at the first fault.
    template <class ReadMember>
    bool members(char close, ReadMember readMember)
    {
        ++m_at;
        space();
        if (m_at < m_end && *m_at == close) {
            ++m_at;
            return true;
        }
        for (;;) {
            space();
            if (!readMember())
                return false;
            space();
            if (m_at == m_end)
                return false;
            if (*m_at == ',') {
                ++m_at;
                continue;
            }
            if (*m_at != close)
                return false;
            ++m_at;
            return true;
        }
    }

    bool object(QVariant& out, int depth)
    {
        if (depth > maxDepth)
            return false;
        QVariantMap map;
        const bool read = members('}', [&] {
            QString name;
            if (m_at == m_end || *m_at != '"' || !key(name))
                return false;
            space();
            if (m_at == m_end || *m_at != ':')
                return false;
            ++m_at;
            space();
            QVariant item;
            if (!value(item, depth))
                return false;
            // A name given twice keeps its last value, as with Qt.
            map.insert(name, std::move(item));
            return true;
        });
        if (read)
            out = QVariant(std::move(map));
        return read;
    }

    bool array(QVariant& out, int depth)
    {
        if (depth > maxDepth)
            return false;
        QVariantList list;
        const bool read = members(']', [&] {
            QVariant item;
            if (!value(item, depth))
                return false;
            list.append(std::move(item));
            return true;
        });
        if (!read)
            return false;
        // Growth leaves up to half a list unused; a large answer keeps its lists.
        if (list.capacity() > list.size())
            list.squeeze();
        out = QVariant(std::move(list));
        return true;
    }

    // A key without escapes is shared with the earlier keys of the same text.
    bool key(QString& out)
    {
        const char* start = m_at + 1;
        const char* stop = start;
        while (stop < m_end && *stop != '"' && *stop != '\\' && uchar(*stop) >= 0x20 && uchar(*stop) < 0x80)
            ++stop;
        if (stop == m_end || *stop != '"')
            return string(out);
        const std::string_view name(start, size_t(stop - start));
        m_at = stop + 1;
        if (auto found = m_keys.find(name); found != m_keys.end()) {
            out = found->second;
            return true;
        }
        out = QString::fromLatin1(start, qsizetype(name.size()));
        if (m_keys.size() < maxSharedKeys)
            m_keys.emplace(name, out);
        return true;
    }

    bool string(QString& out)
    {
        const char* start = ++m_at;
        bool ascii = true;
        bool escaped = false;
        const char* stop = start;
        for (; stop < m_end && *stop != '"'; ++stop) {
            const uchar c = uchar(*stop);
            if (c < 0x20)
                return false;
            if (c >= 0x80)
                ascii = false;
            if (c == '\\') {
                escaped = true;
                if (++stop == m_end)
                    return false;
            }
        }
        if (stop == m_end)
            return false;
        m_at = stop + 1;
        if (!escaped) {
            out = ascii ? QString::fromLatin1(start, qsizetype(stop - start)) : QString::fromUtf8(start, qsizetype(stop - start));
            if (ascii || plainText(out))
                return true;
        } else if (unescape(start, stop, out)) {
            return true;
        }
        QVariant byQt;
        if (!readByQt(start - 1, m_at, byQt))
            return false;
        out = byQt.toString();
        return true;
    }

    static bool unescape(const char* from, const char* to, QString& out)
    {
        QByteArray plain;
        plain.reserve(to - from);
        QString text;
        auto flush = [&] {
            if (plain.isEmpty())
                return;
            text += QString::fromUtf8(plain);
            plain.resize(0);
        };
        for (const char* at = from; at < to; ++at) {
            if (*at != '\\') {
                plain += *at;
                continue;
            }
            switch (*++at) {
            case '"': plain += '"'; break;
            case '\\': plain += '\\'; break;
            case '/': plain += '/'; break;
            case 'b': plain += '\b'; break;
            case 'f': plain += '\f'; break;
            case 'n': plain += '\n'; break;
            case 'r': plain += '\r'; break;
            case 't': plain += '\t'; break;
            case 'u': {
                if (to - at < 5)
                    return false;
                int code = 0;
                for (int i = 1; i <= 4; ++i) {
                    const int digit = hexDigit(at[i]);
                    if (digit < 0)
                        return false;
                    code = code * 16 + digit;
                }
                at += 4;
                // Surrogates and NUL are Qt's to read.
                if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
                    return false;
                flush();
                text += QChar(char16_t(code));
                break;
            }
            default:
                return false;
            }
        }
        flush();
        if (!plainText(text))
            return false;
        out = std::move(text);
        return true;
    }

    bool number(QVariant& out)
    {
        const char* start = m_at;
        const char* at = m_at;
        if (at < m_end && *at == '-')
            ++at;
        const char* digits = at;
        while (at < m_end && *at >= '0' && *at <= '9')
            ++at;
        const qsizetype integerDigits = at - digits;
        if (integerDigits == 0 || (integerDigits > 1 && *digits == '0'))
            return false;
        bool integer = true;
        if (at < m_end && *at == '.') {
            integer = false;
            const char* fraction = ++at;
            while (at < m_end && *at >= '0' && *at <= '9')
                ++at;
            if (at == fraction)
                return false;
        }
        if (at < m_end && (*at == 'e' || *at == 'E')) {
            integer = false;
            ++at;
            if (at < m_end && (*at == '+' || *at == '-'))
                ++at;
            const char* exponent = at;
            while (at < m_end && *at >= '0' && *at <= '9')
                ++at;
            if (at == exponent)
                return false;
        }
        // Qt reads an integer as qint64 where it fits, and anything else as
        // a double that is kept as an integer where its value is one.
        qint64 n = 0;
        if (integer) {
            const auto [end, error] = std::from_chars(start, at, n);
            if (error == std::errc() && end == at) {
                out = QVariant(n);
                m_at = at;
                return true;
            }
        }
        double d = 0;
        const auto [end, error] = std::from_chars(start, at, d);
        if (error == std::errc() && end == at && std::isfinite(d))
            out = numberAsQt(d);
        else if (!readByQt(start, at, out))
            return false;
        m_at = at;
        return true;
    }

    const char* m_at;
    const char* m_end;
    std::unordered_map<std::string_view, QString> m_keys;
};

}
}

std::optional<QVariant> JSONReader::read(const QByteArray& text, QString* error)
{
    {
        QVariant tree;
        if (jsonreading::Reader(text).document(tree))
            return tree;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = parseError.errorString();
        return std::nullopt;
    }
    return document.toVariant();
}
