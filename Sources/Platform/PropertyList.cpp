#include "Platform/PropertyList.h"

#include "Platform/AddressSpace.h"

#include "Platform/AtomicFile.h"
#include "Platform/BackgroundWork.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTimeZone>

#include <QRegularExpression>
#include <expat.h>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PropertyList {

namespace {

// Property-list dates count seconds from 2001-01-01 UTC.
const qint64 kReferenceDate = 978307200;

// Past this many levels a list is refused: no file of ours comes close, and
// a bounded depth keeps the readers' recursion well inside the stack.
constexpr int kMaxDepth = 512;

// The largest XML list read; the writer never makes a larger one, which no
// reader of ours would take back.
constexpr qint64 kMaxXmlSize = std::numeric_limits<int>::max();

QString notValid()
{
    return QStringLiteral("The file is not a valid property list.");
}

QString tooDeep()
{
    return QStringLiteral("The property list is nested more than %1 levels deep.").arg(kMaxDepth);
}

// A binary list may take this many times its size once read, and never less
// than the floor: lists written by any program take a few times their size.
constexpr quint64 kReadBudgetPerByte = 64;
constexpr quint64 kMinReadBudget = 16ull << 20;

QString tooLarge(quint64 fileSize)
{
    const quint64 budget = std::max(kMinReadBudget, fileSize * kReadBudgetPerByte);
    return QStringLiteral("The property list refers to its values so many times that reading it would take more than "
                          "%1 MB for a file of %2 KB; it is refused as damaged.")
        .arg(budget >> 20)
        .arg((fileSize + 1023) / 1024);
}

// Integers keep the full range of both signed and unsigned 64 bits: the ones
// above the signed range stay unsigned instead of turning negative.
QVariant integerValue(quint64 magnitude, bool negative)
{
    if (negative)
        return magnitude == 0 ? QVariant(qint64(0)) : QVariant(qint64(0 - magnitude));
    if (magnitude > quint64(std::numeric_limits<qint64>::max()))
        return QVariant(quint64(magnitude));
    return QVariant(qint64(magnitude));
}

// Seconds from the reference date; dates further than any calendar we write
// are not dates.
std::optional<QDateTime> dateFromSeconds(double seconds)
{
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e13)
        return std::nullopt;
    const qint64 ms = std::llround(seconds * 1000.0) + kReferenceDate * 1000;
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

// "2014-03-09T17:05:01Z", with any number of year digits and a sign, so every
// date keeps its year through a write and a read.
std::optional<QDateTime> parseDate(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^([+-]?[0-9]{4,9})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})(?:\\.([0-9]{1,9}))?Z$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const int ms = match.captured(7).leftJustified(3, '0').left(3).toInt();
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), ms);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, QTimeZone::utc());
}

QByteArray dateText(const QDateTime& value)
{
    const QDateTime utc = value.toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    QByteArray year = QByteArray::number(std::abs(date.year())).rightJustified(4, '0');
    if (date.year() < 0)
        year.prepend('-');
    return year + QString::asprintf("-%02d-%02dT%02d:%02d:%02dZ", date.month(), date.day(), time.hour(),
                                    time.minute(), time.second()).toLatin1();
}

// The control characters XML 1.0 cannot hold, not even as references.
bool forbiddenInXml(char32_t c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF
        || (c >= 0xD800 && c <= 0xDFFF);
}

// Binary lists can hold any UTF-16: what XML cannot hold is left out as it
// is read, so a list read is always a list that can be written.
QString writable(QString text)
{
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            i += 2;
        else if (forbiddenInXml(c.unicode()))
            text.remove(i, 1);
        else
            ++i;
    }
    return text;
}

// The XML form, read with expat into an explicit stack of open containers:
// depth is bounded without recursion, and no DTD, entity declaration or
// reference beyond XML's own five is taken (our lists never hold one).
// UTF-8 text to a QString, keeping a leading U+FEFF: it is part of the value
// here, not a byte-order mark, and Qt's decoder drops it.
QString fromUtf8(const QByteArray& text)
{
    QString decoded = QString::fromUtf8(text);
    if (text.startsWith("\xEF\xBB\xBF") && !decoded.startsWith(QChar(0xFEFF)))
        decoded.prepend(QChar(0xFEFF));
    return decoded;
}

class XmlReader {
public:
    XmlReader(const QByteArray& bytes, KeyOrder order) : m_bytes(bytes), m_ordered(order == KeyOrder::File) {}

    std::optional<QVariant> read(QString* why)
    {
        if (m_bytes.size() > kMaxXmlSize) {
            *why = notValid();
            return std::nullopt;
        }
        // expat's own shortage is one like any other of the read: it says
        // nothing of the file.
        m_parser = XML_ParserCreate(nullptr);
        if (!m_parser)
            throw std::bad_alloc();
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &XmlReader::onStart, &XmlReader::onEnd);
        XML_SetCharacterDataHandler(m_parser, &XmlReader::onText);
        XML_SetEntityDeclHandler(m_parser, &XmlReader::onEntityDeclaration);
        XML_SetSkippedEntityHandler(m_parser, &XmlReader::onSkippedEntity);
        // Fed in pieces: given the whole text at once, the parser would first
        // copy all of it into a buffer of its own.
        constexpr qsizetype kPiece = 1 << 20;
        bool parsed = true;
        for (qsizetype at = 0; parsed;) {
            const qsizetype n = std::min(kPiece, m_bytes.size() - at);
            const bool last = at + n == m_bytes.size();
            parsed = XML_Parse(m_parser, m_bytes.constData() + at, int(n), last ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
            at += n;
            if (last)
                break;
        }
        const bool outOfMemory = !parsed && XML_GetErrorCode(m_parser) == XML_ERROR_NO_MEMORY;
        XML_ParserFree(m_parser);
        m_parser = nullptr;
        if (outOfMemory)
            throw std::bad_alloc();
        if (!parsed || !m_failed.isEmpty() || !m_root || !m_plistClosed) {
            *why = m_failed.isEmpty() ? notValid() : m_failed;
            return std::nullopt;
        }
        return m_root;
    }

private:
    enum class Kind { Dict, Array };
    struct Container {
        Kind kind;
        QVariantMap map;
        QVariantList list;
        QString key;
        bool hasKey = false;
        QStringList keys; // in file order, when asked for
        bool sorted = true; // keys so far in the map's own order
    };

    void fail(const QString& why = {})
    {
        if (m_failed.isEmpty())
            m_failed = why.isEmpty() ? notValid() : why;
        if (m_parser)
            XML_StopParser(m_parser, XML_FALSE);
    }

    static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char**)
    {
        static_cast<XmlReader*>(self)->start(name);
    }
    static void XMLCALL onEnd(void* self, const XML_Char* name)
    {
        static_cast<XmlReader*>(self)->end(name);
    }
    static void XMLCALL onText(void* self, const XML_Char* text, int length)
    {
        auto* reader = static_cast<XmlReader*>(self);
        if (reader->m_inText)
            reader->m_text.append(text, length);
    }
    static void XMLCALL onEntityDeclaration(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                            const XML_Char*, const XML_Char*, const XML_Char*)
    {
        static_cast<XmlReader*>(self)->fail();
    }
    static void XMLCALL onSkippedEntity(void* self, const XML_Char*, int)
    {
        static_cast<XmlReader*>(self)->fail();
    }

    // Every element of a list passes here twice: its name is told by its
    // first letter and length, then confirmed once.
    enum class Element { Other, Plist, Dict, Array, Key, String, Integer, Real, Date, Data, True, False };
    static Element elementOf(std::string_view name)
    {
        auto is = [name](std::string_view text, Element element) { return name == text ? element : Element::Other; };
        switch (name.empty() ? '\0' : name.front()) {
        case 'k':
            return is("key", Element::Key);
        case 's':
            return is("string", Element::String);
        case 'i':
            return is("integer", Element::Integer);
        case 'r':
            return is("real", Element::Real);
        case 't':
            return is("true", Element::True);
        case 'f':
            return is("false", Element::False);
        case 'p':
            return is("plist", Element::Plist);
        case 'a':
            return is("array", Element::Array);
        case 'd':
            return name.size() == 4 ? (name[1] == 'i' ? is("dict", Element::Dict)
                                       : name[2] == 't' && name[3] == 'e' ? is("date", Element::Date)
                                                                            : is("data", Element::Data))
                                    : Element::Other;
        default:
            return Element::Other;
        }
    }
    static bool isText(Element element) { return element >= Element::Key; }

    void start(std::string_view name)
    {
        if (!m_failed.isEmpty())
            return;
        const Element element = elementOf(name);
        if (!m_seenPlist) {
            if (element != Element::Plist)
                return fail(QStringLiteral("The file is not a property list."));
            m_seenPlist = true;
            return;
        }
        if (m_inText || m_plistClosed)
            return fail(); // markup inside a value, or after the list
        const bool key = element == Element::Key;
        if (!key && !m_stack.empty() && m_stack.back().kind == Kind::Dict && !m_stack.back().hasKey)
            return fail(); // a dictionary's value without its key
        if (key && (m_stack.empty() || m_stack.back().kind != Kind::Dict || m_stack.back().hasKey))
            return fail();
        if (!key && m_stack.empty() && m_root)
            return fail(); // a second root
        if (!key && int(m_stack.size()) + 1 > kMaxDepth)
            return fail(tooDeep());
        if (element == Element::Dict || element == Element::Array) {
            m_stack.push_back(Container{element == Element::Dict ? Kind::Dict : Kind::Array, {}, {}, {}, false, {}});
            return;
        }
        if (!isText(element))
            return fail();
        m_inText = true;
        m_textElement = element;
        m_text.resize(0);
    }

    void end(std::string_view name)
    {
        if (!m_failed.isEmpty())
            return;
        if (m_inText) {
            m_inText = false;
            if (m_textElement == Element::Key) {
                m_stack.back().key = keyText();
                m_stack.back().hasKey = true;
                return;
            }
            std::optional<QVariant> value = textValue();
            if (value)
                add(std::move(*value));
            return;
        }
        if (elementOf(name) == Element::Plist) {
            m_plistClosed = true;
            return;
        }
        Container closed = std::move(m_stack.back());
        m_stack.pop_back();
        if (closed.kind == Kind::Dict) {
            if (closed.hasKey)
                return fail(); // a key without its value
            m_lastKeyCount = closed.keys.size();
            if (m_ordered && !closed.sorted)
                add(QVariant::fromValue(OrderedDictionary{std::move(closed.keys), std::move(closed.map)}));
            else
                add(QVariant(std::move(closed.map)));
        } else {
            add(QVariant(std::move(closed.list)));
        }
    }

    void add(QVariant value)
    {
        if (m_stack.empty()) {
            m_root = std::move(value);
            return;
        }
        Container& parent = m_stack.back();
        if (parent.kind == Kind::Array) {
            parent.list.append(std::move(value));
        } else {
            // Keys mostly come sorted, as the writer puts them: placed
            // after the last one, each costs one comparison, not a search.
            const qsizetype before = parent.map.size();
            const auto placed = parent.map.insert(parent.map.cend(), parent.key, std::move(value));
            if (m_ordered && parent.map.size() != before) {
                // Sized as the last dictionary closed: records alike.
                if (parent.keys.isEmpty())
                    parent.keys.reserve(m_lastKeyCount);
                parent.keys.append(parent.key);
                parent.sorted = parent.sorted && std::next(placed) == parent.map.end();
            }
            parent.hasKey = false;
        }
    }

    std::optional<QVariant> textValue()
    {
        const Element element = m_textElement;
        if (element == Element::String)
            return QVariant(fromUtf8(m_text));
        if (element == Element::True || element == Element::False) {
            if (!m_text.trimmed().isEmpty())
                return failed();
            return QVariant(element == Element::True);
        }
        if (element == Element::Integer) {
            if (std::optional<QVariant> plain = plainInteger())
                return plain;
        }
        const QString content = QString::fromUtf8(m_text).trimmed();
        if (element == Element::Integer)
            return integer(content);
        if (element == Element::Real)
            return real(content.toLower());
        if (element == Element::Date) {
            const std::optional<QDateTime> date = parseDate(content);
            return date ? std::optional<QVariant>(*date) : failed();
        }
        return QVariant(QByteArray::fromBase64(m_text)); // data
    }

    // A catalog repeats the same few keys in every record: each text is made
    // once and shared, which spares an allocation per key. Names that occur
    // once (a dictionary keyed by identifiers) would only fill the table, so
    // it stops growing at a small size.
    QString keyText()
    {
        constexpr qsizetype kMaxSharedKeys = 512;
        constexpr qsizetype kMaxSharedKeyLength = 64;
        if (m_text.size() > kMaxSharedKeyLength)
            return fromUtf8(m_text);
        const auto found = m_keys.constFind(m_text);
        if (found != m_keys.cend())
            return *found;
        QString key = fromUtf8(m_text);
        if (m_keys.size() < kMaxSharedKeys)
            m_keys.insert(m_text, key);
        return key;
    }

    std::optional<QVariant> failed()
    {
        fail();
        return std::nullopt;
    }

    // The form every writer uses, "-" and up to eighteen digits, read from
    // the bytes without making a text; anything else goes the general way.
    std::optional<QVariant> plainInteger() const
    {
        const qsizetype size = m_text.size();
        const bool negative = size > 0 && m_text[0] == '-';
        const qsizetype first = negative ? 1 : 0;
        if (size == first || size - first > 18)
            return std::nullopt;
        qint64 magnitude = 0;
        for (qsizetype i = first; i < size; ++i) {
            const char c = m_text[i];
            if (c < '0' || c > '9')
                return std::nullopt;
            magnitude = magnitude * 10 + (c - '0');
        }
        return QVariant(negative ? -magnitude : magnitude);
    }

    std::optional<QVariant> integer(const QString& text)
    {
        const bool negative = text.startsWith('-');
        bool ok = false;
        const quint64 magnitude = text.mid(negative || text.startsWith('+') ? 1 : 0).toULongLong(&ok, 10);
        if (!ok || (negative && magnitude > quint64(std::numeric_limits<qint64>::max()) + 1))
            return failed();
        return integerValue(magnitude, negative);
    }

    std::optional<QVariant> real(const QString& text)
    {
        if (text == QLatin1String("nan"))
            return QVariant(std::numeric_limits<double>::quiet_NaN());
        if (text == QLatin1String("+infinity") || text == QLatin1String("infinity") || text == QLatin1String("inf"))
            return QVariant(std::numeric_limits<double>::infinity());
        if (text == QLatin1String("-infinity") || text == QLatin1String("-inf"))
            return QVariant(-std::numeric_limits<double>::infinity());
        bool ok = false;
        const double d = text.toDouble(&ok);
        return ok ? std::optional<QVariant>(d) : failed();
    }

    const QByteArray& m_bytes;
    bool m_ordered;
    XML_Parser m_parser = nullptr;
    std::vector<Container> m_stack;
    std::optional<QVariant> m_root;
    bool m_seenPlist = false;
    bool m_plistClosed = false;
    bool m_inText = false;
    Element m_textElement = Element::Other;
    QByteArray m_text; // UTF-8
    QHash<QByteArray, QString> m_keys; // keyText()'s shared texts, by their UTF-8
    qsizetype m_lastKeyCount = 0;
    QString m_failed;
};

// The binary form: objects, a table of their offsets and a 32-byte trailer.
// Every offset, count and reference is checked against the file before use.
// One object may be referred to many times, so a small file could stand for
// an endless tree. Texts, data and dates are built once per object and
// shared by its references; dictionaries and arrays are built again for
// each. What a read builds is therefore counted at what it takes in memory
// (every slot of a list or dictionary, and the text, bytes or date a value
// holds) and bounded by a multiple of the file's size: real lists stay far
// below it, and one that goes past is refused before it takes the memory.
class BinaryReader {
public:
    BinaryReader(const QByteArray& bytes, KeyOrder order)
        : m_data(reinterpret_cast<const uchar*>(bytes.constData())), m_size(quint64(bytes.size())),
          m_budget(std::max<quint64>(kMinReadBudget, quint64(bytes.size()) * kReadBudgetPerByte)),
          m_ordered(order == KeyOrder::File)
    {
    }

    std::optional<QVariant> read(QString* why)
    {
        std::optional<QVariant> root;
        if (readTrailer())
            root = object(m_top, 1);
        if (!root)
            *why = m_why.isEmpty() ? notValid() : m_why;
        return root;
    }

private:
    bool readTrailer()
    {
        if (m_size < 8 + 32)
            return false;
        const quint64 at = m_size - 32;
        m_offsetSize = m_data[at + 6];
        m_refSize = m_data[at + 7];
        m_count = number(at + 8, 8);
        m_top = number(at + 16, 8);
        m_table = number(at + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
            return false;
        if (m_count == 0 || m_top >= m_count || m_table < 8 || m_table > at)
            return false;
        return m_count <= (at - m_table) / m_offsetSize;
    }

    quint64 number(quint64 at, int width) const
    {
        quint64 value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | m_data[at + i];
        return value;
    }

    // Objects live between the header and the offset table.
    bool fits(quint64 at, quint64 length) const { return at <= m_table && length <= m_table - at; }

    std::optional<QVariant> failed(const QString& why = {})
    {
        if (m_why.isEmpty())
            m_why = why.isEmpty() ? notValid() : why;
        return std::nullopt;
    }

    // The count after a marker: its low four bits, or an integer object after it.
    bool count(quint64& at, quint8 low, quint64& n) const
    {
        if (low != 0xF) {
            n = low;
            return true;
        }
        if (!fits(at, 1))
            return false;
        const quint8 marker = m_data[at];
        if ((marker >> 4) != 0x1 || (marker & 0xF) > 3)
            return false;
        const int width = 1 << (marker & 0xF);
        if (!fits(at + 1, quint64(width)))
            return false;
        n = number(at + 1, width);
        at += 1 + quint64(width);
        return true;
    }

    // Counts what a value takes once built; false past the budget.
    bool spend(quint64 bytes)
    {
        if (bytes > m_budget) {
            m_budget = 0;
            failed(tooLarge(m_size));
            return false;
        }
        m_budget -= bytes;
        return true;
    }

    std::optional<QVariant> object(quint64 index, int depth)
    {
        if (depth > kMaxDepth)
            return failed(tooDeep());
        if (index >= m_count)
            return failed();
        // A value referred to again is the same value, shared. A long text
        // or data is still counted again, as if copied: a tree that stands
        // for far more text than its file holds is refused, so nothing that
        // walks it (a write, a search) meets endless text.
        if (const auto known = m_shared.find(index); known != m_shared.end()) {
            const QVariant& value = known->second;
            const quint64 length = value.typeId() == QMetaType::QString ? value.toString().size() * 2
                : value.typeId() == QMetaType::QByteArray                 ? value.toByteArray().size()
                                                                          : 0;
            if (length >= kSharedLength && !spend(length))
                return std::nullopt;
            return value;
        }
        quint64 at = number(m_table + index * m_offsetSize, m_offsetSize);
        if (at < 8 || !fits(at, 1))
            return failed();
        const quint8 marker = m_data[at++];
        const quint8 high = marker >> 4;
        const quint8 low = marker & 0xF;
        switch (high) {
        case 0x0:
            if (low == 0x8 || low == 0x9)
                return QVariant(low == 0x9);
            return low == 0x0 ? std::optional<QVariant>(QVariant()) : failed();
        case 0x1: {
            if (low > 4 || !fits(at, 1ull << low))
                return failed();
            if (low == 4) {
                // 128 bits: only what fits 64 bits, as unsigned or negative.
                const quint64 upper = number(at, 8);
                const quint64 lower = number(at + 8, 8);
                if (upper == 0)
                    return integerValue(lower, false);
                if (upper == ~0ull && qint64(lower) < 0)
                    return QVariant(qint64(lower));
                return failed();
            }
            const quint64 value = number(at, 1 << low);
            return QVariant(qint64(value)); // 8 bytes are signed, fewer never reach the sign
        }
        case 0x2:
        case 0x3: {
            const bool isDate = high == 0x3;
            if ((isDate && low != 3) || (!isDate && low != 2 && low != 3) || !fits(at, 1ull << low))
                return failed();
            double d;
            if (low == 2) {
                const quint32 bits = quint32(number(at, 4));
                float f;
                std::memcpy(&f, &bits, 4);
                d = f;
            } else {
                const quint64 bits = number(at, 8);
                std::memcpy(&d, &bits, 8);
            }
            if (!isDate)
                return QVariant(d);
            const std::optional<QDateTime> date = dateFromSeconds(d);
            if (!date)
                return failed();
            if (!spend(kDateCost))
                return std::nullopt;
            return shared(index, *date);
        }
        case 0x4:
        case 0x5:
        case 0x6: {
            quint64 n = 0;
            if (!count(at, low, n))
                return failed();
            const quint64 unit = high == 0x6 ? 2 : 1;
            if (n > m_table / unit || !fits(at, n * unit))
                return failed();
            if (!spend((high == 0x4 ? n : n * 2) + kBlockCost))
                return std::nullopt;
            const char* bytes = reinterpret_cast<const char*>(m_data + at);
            QVariant value;
            if (high == 0x4) {
                value = QByteArray(bytes, qsizetype(n));
            } else if (high == 0x5) {
                value = writable(QString::fromLatin1(bytes, qsizetype(n)));
            } else {
                QString text(qsizetype(n), Qt::Uninitialized);
                for (quint64 i = 0; i < n; ++i)
                    text[qsizetype(i)] = QChar(char16_t(number(at + 2 * i, 2)));
                value = writable(text);
            }
            return shared(index, std::move(value));
        }
        case 0x8:
            if (!fits(at, quint64(low) + 1) || low > 7)
                return failed();
            return QVariant(qint64(number(at, low + 1)));
        case 0xA:
        case 0xC:
        case 0xD: {
            quint64 n = 0;
            if (!count(at, low, n))
                return failed();
            const quint64 refs = high == 0xD ? 2 : 1;
            if (n > m_table / (refs * m_refSize) || !fits(at, n * refs * m_refSize))
                return failed();
            if (high == 0xD) {
                // The ordered form adds a list of keys and a box for both.
                if (!spend(kMapCost + n * kMapNodeCost + (m_ordered ? 2 * kBlockCost + n * sizeof(QString) : 0)))
                    return std::nullopt;
                QVariantMap map;
                QStringList keys;
                if (m_ordered)
                    keys.reserve(qsizetype(n));
                for (quint64 i = 0; i < n; ++i) {
                    std::optional<QVariant> key = object(number(at + i * m_refSize, m_refSize), depth + 1);
                    if (!key || key->typeId() != QMetaType::QString)
                        return failed();
                    std::optional<QVariant> item = object(number(at + (n + i) * m_refSize, m_refSize), depth + 1);
                    if (!item)
                        return failed();
                    if (m_ordered && !map.contains(key->toString()))
                        keys.append(key->toString());
                    map.insert(key->toString(), *item);
                }
                if (m_ordered && !std::is_sorted(keys.cbegin(), keys.cend()))
                    return QVariant::fromValue(OrderedDictionary{std::move(keys), std::move(map)});
                return QVariant(map);
            }
            if (!spend(kBlockCost + n * sizeof(QVariant)))
                return std::nullopt;
            QVariantList list;
            list.reserve(qsizetype(n));
            for (quint64 i = 0; i < n; ++i) {
                std::optional<QVariant> item = object(number(at + i * m_refSize, m_refSize), depth + 1);
                if (!item)
                    return failed();
                list.append(*item);
            }
            return QVariant(list);
        }
        default:
            return failed();
        }
    }

    // The value, shared by every later reference to the object; its place
    // in the table of shared values is counted too.
    std::optional<QVariant> shared(quint64 index, QVariant value)
    {
        if (!spend(kSharedEntryCost))
            return std::nullopt;
        m_shared.emplace(index, value);
        return value;
    }

    // What values take on a 64-bit system with Qt 6, as measured: each
    // allocation adds Qt's header and the allocator's own and rounds up;
    // a dictionary is its tree's root and count, an entry a tree node with
    // its key and value; a date keeps its time zone in a private part.
    static constexpr quint64 kBlockCost = 48;
    static constexpr quint64 kMapCost = 64;
    static constexpr quint64 kMapNodeCost = 96;
    static constexpr quint64 kDateCost = 224;
    static constexpr quint64 kSharedEntryCost = 80;
    static constexpr quint64 kSharedLength = 64;

    const uchar* m_data;
    quint64 m_size;
    quint64 m_budget; // bytes the values may still take
    std::unordered_map<quint64, QVariant> m_shared; // texts, data and dates by object
    bool m_ordered;
    int m_offsetSize = 0;
    int m_refSize = 0;
    quint64 m_count = 0;
    quint64 m_top = 0;
    quint64 m_table = 0;
    QString m_why;
};

// A catalog database is tens of megabytes written at every selection change.
// Written to a file, the text goes out through one small buffer that stays
// in the cache; built in memory, the buffer doubles when full.
class XmlSink {
public:
    XmlSink() = default;
    explicit XmlSink(QIODevice* device) : m_device(device) { m_buffer.resize(kChunk); }

    void put(const char* bytes, qsizetype n)
    {
        if (m_used + n > m_buffer.size() && m_device)
            flush();
        if (m_used + n > m_buffer.size())
            m_buffer.resize(std::max<qsizetype>(m_buffer.size() * 2, m_used + n + 4096));
        std::memcpy(m_buffer.data() + m_used, bytes, size_t(n));
        m_used += n;
    }
    // Sends what is buffered to the device; false once a write has failed
    // or the text has grown past what a read takes back.
    bool flush()
    {
        m_written += m_used;
        if (m_written > kMaxXmlSize)
            m_tooLarge = true;
        if (m_surelyTooLarge && m_written > m_checkAt && std::exchange(m_surelyTooLarge, {})())
            m_tooLarge = true;
        if (m_used > 0 && m_ok && !m_tooLarge)
            m_ok = m_device->write(m_buffer.constData(), m_used) == m_used;
        m_used = 0;
        return m_ok && !m_tooLarge;
    }
    bool tooLarge() const { return m_tooLarge; }
    // Past `bytes`, asks once whether the whole text is sure to be too large:
    // a large list is looked over then, while a small one costs nothing.
    void checkOnce(qint64 bytes, std::function<bool()> surelyTooLarge)
    {
        m_checkAt = bytes;
        m_surelyTooLarge = std::move(surelyTooLarge);
    }
    // Once nothing more will be written, the rest of the text is not made.
    bool stopped() const { return !m_ok || m_tooLarge; }
    void put(std::string_view text) { put(text.data(), qsizetype(text.size())); }
    void bytes(const QByteArray& bytes) { put(bytes.constData(), bytes.size()); }
    void tabs(int level)
    {
        static constexpr char kTabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
        for (; level > 16; level -= 16)
            put(kTabs, 16);
        put(kTabs, level);
    }
    // Takes the text; the sink is empty afterwards.
    QByteArray take()
    {
        m_buffer.truncate(m_used);
        m_used = 0;
        return std::move(m_buffer);
    }

private:
    static constexpr qsizetype kChunk = 1 << 20;
    QIODevice* m_device = nullptr;
    QByteArray m_buffer;
    qsizetype m_used = 0;
    qint64 m_written = 0;
    bool m_ok = true;
    bool m_tooLarge = false;
    qint64 m_checkAt = 0;
    std::function<bool()> m_surelyTooLarge;
};

// Characters XML cannot hold are dropped: a reader would refuse the whole
// file for one of them. A carriage return is kept as a reference, since XML
// readers turn a raw one into a line feed. Runs between the characters that
// need care go out as they are, U+FEFF included: a decoder of single
// characters would take it for a byte-order mark and drop it.
void escape(XmlSink& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    bool plain = true;
    for (char c : utf8)
        plain = plain && uchar(c) >= 0x20 && c != '&' && c != '<' && c != '>';
    if (plain && !text.contains(QChar(0xFFFE)) && !text.contains(QChar(0xFFFF))) {
        out.bytes(utf8);
        return;
    }
    const QStringView view(text);
    qsizetype from = 0;
    auto flush = [&](qsizetype to) {
        if (to > from)
            out.bytes(view.mid(from, to - from).toUtf8());
    };
    for (qsizetype i = 0; i < view.size(); ++i) {
        const QChar c = view.at(i);
        if (c.isHighSurrogate() && i + 1 < view.size() && view.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        const char16_t u = c.unicode();
        const char* reference = u == '&' ? "&amp;" : u == '<' ? "&lt;" : u == '>' ? "&gt;" : u == '\r' ? "&#13;" : nullptr;
        if (!reference && !forbiddenInXml(u))
            continue;
        flush(i);
        if (reference)
            out.put(reference);
        from = i + 1;
    }
    flush(view.size());
}

QByteArray realText(double d)
{
    if (std::isnan(d))
        return "nan";
    if (std::isinf(d))
        return d > 0 ? "+infinity" : "-infinity";
    return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

void writeNode(XmlSink& out, const QVariant& value, int level);

void writeEntry(XmlSink& out, const QString& key, const QVariant& value, int level)
{
    out.tabs(level);
    out.put("<key>");
    escape(out, key);
    out.put("</key>\n");
    writeNode(out, value, level);
}

void writeText(XmlSink& out, std::string_view element, const QByteArray& text)
{
    out.put("<");
    out.put(element);
    out.put(">");
    out.bytes(text);
    out.put("</");
    out.put(element);
    out.put(">\n");
}

void writeNode(XmlSink& out, const QVariant& value, int level)
{
    out.tabs(level);
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        if (map.isEmpty()) {
            out.put("<dict/>\n");
            return;
        }
        out.put("<dict>\n");
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (out.stopped())
                return;
            writeEntry(out, it.key(), it.value(), level + 1);
        }
        out.tabs(level);
        out.put("</dict>\n");
        return;
    }
    case QMetaType::QVariantHash: {
        // Written in key order, as a map would be.
        const QVariantHash hash = value.toHash();
        QStringList keys = hash.keys();
        std::sort(keys.begin(), keys.end());
        if (keys.isEmpty()) {
            out.put("<dict/>\n");
            return;
        }
        out.put("<dict>\n");
        for (const QString& key : keys) {
            if (out.stopped())
                return;
            writeEntry(out, key, hash.value(key), level + 1);
        }
        out.tabs(level);
        out.put("</dict>\n");
        return;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        const QVariantList list = value.toList();
        if (list.isEmpty()) {
            out.put("<array/>\n");
            return;
        }
        out.put("<array>\n");
        for (const QVariant& item : list) {
            if (out.stopped())
                return;
            writeNode(out, item, level + 1);
        }
        out.tabs(level);
        out.put("</array>\n");
        return;
    }
    case QMetaType::Bool:
        out.put(value.toBool() ? "<true/>\n" : "<false/>\n");
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        writeText(out, "integer", QByteArray::number(value.toLongLong()));
        return;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        writeText(out, "integer", QByteArray::number(value.toULongLong()));
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        writeText(out, "real", realText(value.toDouble()));
        return;
    case QMetaType::QDateTime:
        writeText(out, "date", dateText(value.toDateTime()));
        return;
    case QMetaType::QByteArray: {
        const QByteArray base64 = value.toByteArray().toBase64();
        out.put("<data>\n");
        for (qsizetype i = 0; i < base64.size(); i += 68) {
            out.tabs(level);
            out.put(base64.constData() + i, std::min<qsizetype>(68, base64.size() - i));
            out.put("\n");
        }
        out.tabs(level);
        out.put("</data>\n");
        return;
    }
    default:
        if (const OrderedDictionary* ordered = orderedDictionary(value)) {
            if (ordered->keys.isEmpty()) {
                out.put("<dict/>\n");
                return;
            }
            out.put("<dict>\n");
            for (const QString& key : ordered->keys) {
                if (out.stopped())
                    return;
                writeEntry(out, key, ordered->values.value(key), level + 1);
            }
            out.tabs(level);
            out.put("</dict>\n");
            return;
        }
        // Strings and anything that reads as one (URLs, numbers kept as text).
        out.put("<string>");
        escape(out, value.toString());
        out.put("</string>\n");
        return;
    }
}

} // namespace

const OrderedDictionary* orderedDictionary(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<OrderedDictionary>() ? static_cast<const OrderedDictionary*>(value.constData())
                                                                        : nullptr;
}

namespace {

// The value with every OrderedDictionary in it made plain, or nothing when it
// holds none: what holds none is handed on as it is, shared, not copied.
std::optional<QVariant> plainIfChanged(const QVariant& value)
{
    const OrderedDictionary* ordered = orderedDictionary(value);
    if (ordered || value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = ordered ? ordered->values : value.toMap();
        QVariantMap result = map;
        bool changed = ordered;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (std::optional<QVariant> child = plainIfChanged(*it)) {
                result.insert(it.key(), std::move(*child));
                changed = true;
            }
        }
        return changed ? std::optional<QVariant>(std::move(result)) : std::nullopt;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        const QVariantList list = value.toList();
        QVariantList result = list;
        bool changed = false;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (std::optional<QVariant> child = plainIfChanged(list.at(i))) {
                result[i] = std::move(*child);
                changed = true;
            }
        }
        return changed ? std::optional<QVariant>(std::move(result)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

QVariant plain(const QVariant& value)
{
    std::optional<QVariant> changed = plainIfChanged(value);
    return changed ? std::move(*changed) : value;
}

namespace {

// Every byte is looked at, so the loop runs over whole blocks of a fixed
// length, which the compiler turns into vector instructions; the rest after.
bool holdsControlCharacters(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    constexpr qsizetype kBlock = 256;
    qsizetype at = 0;
    for (; at + kBlock <= size; at += kBlock) {
        uchar found = 0;
        for (qsizetype i = 0; i < kBlock; ++i) {
            const uchar c = data[at + i];
            found |= uchar(c < 0x20) & uchar(c != '\t') & uchar(c != '\n') & uchar(c != '\r');
        }
        if (found)
            return true;
    }
    for (; at < size; ++at) {
        const uchar c = data[at];
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return true;
    }
    return false;
}

} // namespace

std::optional<QVariant> fromData(const QByteArray& bytes, QString* error, KeyOrder order)
{
    auto fail = [error](const QString& why) -> std::optional<QVariant> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (bytes.isEmpty())
        return fail(QStringLiteral("The file is empty."));
    QString ignored;
    if (bytes.startsWith("bplist0"))
        return BinaryReader(bytes, order).read(error ? error : &ignored);
    // Refused before parsing, with a message that says why, instead of a
    // parser error at some line.
    if (holdsControlCharacters(bytes))
        return fail(QStringLiteral("The file holds control characters that a property list cannot contain."));
    return XmlReader(bytes, order).read(error ? error : &ignored);
}

bool roomToRead(const QString& path, ReadFor what)
{
    // Mapped at the peak beyond the worker's room, for each byte of a file
    // of 57 to 215 MB: the catalogs (records of long rows, 193 MB for
    // 100,000) grew by 3.4 bytes a byte, a shop (100,000 or 300,000
    // products) by 2.8. A tenth more is asked.
    const double perFileByte = what == ReadFor::Catalogs ? 3.7 : 3.1;
    const qint64 room = AddressSpace::room();
    return room < 0
        || room >= BackgroundWork::workerRoom() + qint64(std::ceil(double(QFileInfo(path).size()) * perFileByte));
}

namespace {

std::atomic<ReadCall> g_readCall{nullptr};

// The time of change too: a file rewritten in place with its time of
// modification put back (`cp -p`, `touch -r`) keeps its size and mtime.
bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
        && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
        && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Room for a file's bytes. A large file's is mapped apart, in huge pages
// where the system has them: read into fresh pages of 4 KB, a file of a
// hundred megabytes took a second and more on a virtual machine.
class FileBytes {
public:
    explicit FileBytes(qsizetype size)
        : m_size(size)
    {
        if (size <= kApart) {
            m_small = QByteArray(size, Qt::Uninitialized);
            m_data = m_small.data();
            return;
        }
        m_length = (size_t(size) + kHuge - 1) / kHuge * kHuge + kHuge;
        m_mapped = ::mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m_mapped == MAP_FAILED)
            throw std::bad_alloc();
        const auto at = (reinterpret_cast<std::uintptr_t>(m_mapped) + kHuge - 1) / kHuge * kHuge;
        m_data = reinterpret_cast<char*>(at);
        ::madvise(m_data, m_length - kHuge, MADV_HUGEPAGE);
    }
    ~FileBytes()
    {
        if (m_mapped)
            ::munmap(m_mapped, m_length);
    }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    char* data() { return m_data; }
    qsizetype size() const { return m_size; }
    // The bytes, valid while this lives.
    QByteArray bytes() const { return m_mapped ? QByteArray::fromRawData(m_data, m_size) : m_small; }

private:
    static constexpr qsizetype kApart = 1 << 20;
    static constexpr size_t kHuge = 2 << 20;
    qsizetype m_size;
    QByteArray m_small;
    void* m_mapped = nullptr;
    size_t m_length = 0;
    char* m_data = nullptr;
};

// Every byte the file held when it was opened, or nothing and why. A read
// error, fewer bytes than the file's size at the open, more, or a file
// changed or put in its place meanwhile leave nothing: such bytes are not
// the file's. Read into memory, never mapped: a mapped file that shrinks
// under the parse ends the program.
std::unique_ptr<FileBytes> wholeFile(const QString& path, QString* why)
{
    const auto failed = [why](int errnum) -> std::unique_ptr<FileBytes> {
        *why = QString::fromLocal8Bit(std::strerror(errnum));
        return nullptr;
    };
    const auto changed = [why]() -> std::unique_ptr<FileBytes> {
        *why = QStringLiteral("it changed while it was read");
        return nullptr;
    };
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        return failed(errno);
    if (S_ISDIR(opened.st_mode))
        return failed(EISDIR);
    if (opened.st_size < 0 || quint64(opened.st_size) >= quint64(std::numeric_limits<qsizetype>::max() / 2))
        return failed(EFBIG);
    // Sized once: a shop of a hundred megabytes is never copied to grow.
    auto bytes = std::make_unique<FileBytes>(qsizetype(opened.st_size));
    const ReadCall call = g_readCall.load();
    qsizetype got = 0;
    // One byte past the size tells a file that grew from one read whole.
    char past = 0;
    for (;;) {
        const bool full = got == bytes->size();
        char* into = full ? &past : bytes->data() + got;
        const size_t wanted = full ? 1 : size_t(bytes->size() - got);
        const ssize_t n = call ? call(fd, into, wanted) : ::read(fd, into, wanted);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(errno);
        }
        if (n == 0)
            break;
        if (full)
            return changed();
        got += n;
    }
    if (got != bytes->size())
        return changed();
    // The same file, unchanged, still at its path.
    struct stat after {};
    struct stat atPath {};
    if (::fstat(fd, &after) != 0 || ::stat(name.constData(), &atPath) != 0 || !sameFile(opened, after)
        || !sameFile(opened, atPath))
        return changed();
    return bytes;
}

} // namespace

QString clause(const QString& message)
{
    QString words = message.endsWith(QLatin1Char('.')) ? message.chopped(1) : message;
    if (words.size() > 1 && words.at(1).isLower())
        words[0] = words.at(0).toLower();
    return words;
}

void setReadCall(ReadCall call)
{
    g_readCall.store(call);
}

namespace {

std::unique_ptr<FileBytes> wholeFileSaid(const QString& path, QString* error)
{
    QString why;
    std::unique_ptr<FileBytes> bytes = wholeFile(path, &why);
    // Named as the user knows it: where it lies is the caller's to say.
    if (!bytes && error)
        *error = QStringLiteral("The file \"%1\" could not be read: %2").arg(QFileInfo(path).fileName(), why);
    return bytes;
}

} // namespace

std::optional<QVariant> read(const QString& path, QString* error, KeyOrder order, bool* notReached)
{
    const std::unique_ptr<FileBytes> bytes = wholeFileSaid(path, error);
    if (notReached)
        *notReached = !bytes;
    if (!bytes)
        return std::nullopt;
    // Values taken from the bytes are copies: the room may go.
    return fromData(bytes->bytes(), error, order);
}

std::optional<QByteArray> readBytes(const QString& path, QString* error)
{
    const std::unique_ptr<FileBytes> bytes = wholeFileSaid(path, error);
    if (!bytes)
        return std::nullopt;
    const QByteArray held = bytes->bytes();
    return QByteArray(held.constData(), held.size());
}

namespace {

// The fewest bytes the XML form of a value can take: a character of text is
// at least a byte, data grows by a third. A tree surely too large to read back
// is refused early in the write, not after two gigabytes.
qint64 leastXmlSize(const QVariant& value)
{
    qint64 size = 0;
    auto entries = [&size](const QString& key, const QVariant& item) { size += key.size() + leastXmlSize(item); };
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            entries(it.key(), it.value());
        return size;
    }
    case QMetaType::QVariantHash: {
        const QVariantHash hash = value.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            entries(it.key(), it.value());
        return size;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        for (const QVariant& item : value.toList())
            size += leastXmlSize(item);
        return size;
    case QMetaType::QString:
        return value.toString().size();
    case QMetaType::QByteArray:
        return (value.toByteArray().size() + 2) / 3 * 4;
    default:
        if (const OrderedDictionary* ordered = orderedDictionary(value)) {
            for (auto it = ordered->values.cbegin(); it != ordered->values.cend(); ++it)
                entries(it.key(), it.value());
        }
        return size;
    }
}

void writeDocument(XmlSink& out, const QVariant& root)
{
    out.put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n");
    writeNode(out, root, 0);
    out.put("</plist>\n");
}

} // namespace

QByteArray toXml(const QVariant& root)
{
    XmlSink out;
    writeDocument(out, root);
    return out.take();
}

bool write(const QVariant& root, const QString& path, QString* error)
{
    bool tooLarge = false;
    const bool written = AtomicFile::write(
        path,
        [&root, &tooLarge](QIODevice& file) {
            XmlSink out(&file);
            out.checkOnce(kMaxXmlSize / 8, [&root] { return leastXmlSize(root) > kMaxXmlSize; });
            writeDocument(out, root);
            const bool flushed = out.flush();
            tooLarge = out.tooLarge();
            return flushed;
        },
        error);
    if (!written && tooLarge && error)
        *error = QStringLiteral("The file \"%1\" was not written: it would be larger than the %2 MB a property list "
                                "can be read back from. The previous file is kept.")
                     .arg(path)
                     .arg(kMaxXmlSize >> 20);
    return written;
}

}
