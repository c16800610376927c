#include "Platform/RTFReader.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {
namespace rtfreader {

// Deeper nesting than any editor writes; a file beyond it is unreadable.
constexpr int kMaxDepth = 1000;
constexpr int kMaxTableEntries = 1 << 16;

enum class Destination { Text, FontTable, ColorTable, Attachment, Skip };

struct GroupState {
    Destination destination = Destination::Text;
    TextRunStyle style;
    ParagraphAlignment alignment = ParagraphAlignment::Natural;
    int unicodeSkip = 1;
    // The next text character is the stand-in written after an attachment group.
    bool swallowNextCharacter = false;
};

// The upper half of Windows code page 1252, where it differs from Latin-1.
char16_t cp1252(unsigned char byte)
{
    static constexpr char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
    };
    return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char16_t(byte);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

class Parser {
public:
    explicit Parser(const QByteArray& rtf)
        : m_data(rtf.constData())
        , m_size(rtf.size())
    {
    }

    std::optional<StyledText> run()
    {
        qsizetype start = 0;
        while (start < m_size && (m_data[start] == ' ' || m_data[start] == '\n' || m_data[start] == '\r' || m_data[start] == '\t'))
            ++start;
        if (m_size - start < 5 || qstrncmp(m_data + start, "{\\rtf", 5) != 0)
            return std::nullopt;
        m_pos = start;
        while (m_pos < m_size) {
            const char c = m_data[m_pos++];
            if (c == '{') {
                if (!openGroup())
                    return std::nullopt;
            } else if (c == '}') {
                closeGroup();
                if (m_stack.empty())
                    return finish();
            } else if (c == '\\') {
                controlSequence();
            } else if (c == '\r' || c == '\n') {
                continue;
            } else {
                character(cp1252(static_cast<unsigned char>(c)));
            }
        }
        // The outer group never closed: a cut file.
        return std::nullopt;
    }

private:
    GroupState& state() { return m_stack.back(); }

    bool openGroup()
    {
        if (int(m_stack.size()) >= kMaxDepth)
            return false;
        m_stack.push_back(m_stack.empty() ? GroupState() : m_stack.back());
        m_stack.back().swallowNextCharacter = false;
        m_pendingSkip = 0;
        return true;
    }

    void closeGroup()
    {
        if (m_stack.empty())
            return;
        const GroupState closed = m_stack.back();
        m_stack.pop_back();
        m_pendingSkip = 0;
        if (closed.destination == Destination::FontTable)
            endFontEntry();
        if (closed.destination == Destination::Attachment && !m_attachmentName.isNull()) {
            if (!m_stack.empty()) {
                TextRunStyle style = m_stack.back().style;
                style.attachment = m_attachmentName.trimmed();
                append(QChar(0xFFFC), style);
                m_stack.back().swallowNextCharacter = true;
            }
            m_attachmentName = QString();
        }
    }

    // A control word or symbol; m_pos is just past the backslash.
    void controlSequence()
    {
        if (m_pos >= m_size)
            return;
        const char c = m_data[m_pos];
        if (!isLetter(c)) {
            ++m_pos;
            switch (c) {
            case '\\':
            case '{':
            case '}':
                character(char16_t(c));
                break;
            case '\'': {
                if (m_pos + 1 < m_size && hexValue(m_data[m_pos]) >= 0 && hexValue(m_data[m_pos + 1]) >= 0) {
                    const auto byte = static_cast<unsigned char>(hexValue(m_data[m_pos]) * 16 + hexValue(m_data[m_pos + 1]));
                    m_pos += 2;
                    character(cp1252(byte));
                }
                break;
            }
            case '*':
                state().destination = Destination::Skip;
                break;
            case '~':
                character(0x00A0);
                break;
            case '_':
                character(0x2011);
                break;
            case '\n':
            case '\r':
                paragraph();
                break;
            default:
                break; // "\-" and the like: nothing to show
            }
            return;
        }
        const qsizetype wordStart = m_pos;
        while (m_pos < m_size && isLetter(m_data[m_pos]) && m_pos - wordStart < 32)
            ++m_pos;
        const QByteArray word(m_data + wordStart, m_pos - wordStart);
        bool hasParameter = false;
        bool negative = false;
        qint64 parameter = 0;
        if (m_pos < m_size && m_data[m_pos] == '-' && m_pos + 1 < m_size && m_data[m_pos + 1] >= '0' && m_data[m_pos + 1] <= '9') {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_size && m_data[m_pos] >= '0' && m_data[m_pos] <= '9') {
            hasParameter = true;
            if (digits++ < 10)
                parameter = parameter * 10 + (m_data[m_pos] - '0');
            ++m_pos;
        }
        if (negative)
            parameter = -parameter;
        if (m_pos < m_size && m_data[m_pos] == ' ')
            ++m_pos;
        controlWord(word, hasParameter, parameter);
    }

    void controlWord(const QByteArray& word, bool hasParameter, qint64 parameter)
    {
        GroupState& s = state();
        // A control word counts as one of the characters to skip after "\u".
        if (m_pendingSkip > 0 && word != "u") {
            --m_pendingSkip;
            return;
        }
        if (word == "fonttbl") {
            s.destination = Destination::FontTable;
            return;
        }
        if (word == "colortbl") {
            s.destination = Destination::ColorTable;
            m_colorValue = 0;
            m_colorSet = false;
            return;
        }
        if (word == "NeXTGraphic") {
            s.destination = Destination::Attachment;
            m_attachmentName = QStringLiteral("");
            return;
        }
        static const QSet<QByteArray> skipped = {
            "stylesheet", "info", "pict", "header", "footer", "headerl", "headerr", "footerl", "footerr",
            "listtable", "listoverridetable", "expandedcolortbl", "fldinst", "themedata",
            "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "rsidtbl", "generator", "footnote",
        };
        if (skipped.contains(word)) {
            s.destination = Destination::Skip;
            return;
        }
        switch (s.destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            if (word == "f" && hasParameter) {
                endFontEntry();
                m_fontNumber = parameter;
            }
            return;
        case Destination::ColorTable:
            if (word == "red" || word == "green" || word == "blue") {
                const quint32 value = quint32(std::clamp<qint64>(parameter, 0, 255));
                const int shift = word == "red" ? 16 : word == "green" ? 8 : 0;
                m_colorValue = (m_colorValue & ~(0xFFu << shift)) | (value << shift);
                m_colorSet = true;
            }
            return;
        case Destination::Attachment:
            return;
        case Destination::Text:
            break;
        }

        if (word == "par") {
            paragraph();
        } else if (word == "line") {
            character(0x2028);
        } else if (word == "tab") {
            character('\t');
        } else if (word == "u" && hasParameter) {
            // Signed 16-bit units; a negative value stands for one above 32767.
            character(char16_t(quint16(qint16(std::clamp<qint64>(parameter, -32768, 65535)))));
            m_pendingSkip = s.unicodeSkip;
        } else if (word == "uc") {
            s.unicodeSkip = int(std::clamp<qint64>(parameter, 0, 16));
        } else if (word == "pard") {
            s.alignment = m_current.alignment = ParagraphAlignment::Natural;
        } else if (word == "ql") {
            s.alignment = m_current.alignment = ParagraphAlignment::Left;
        } else if (word == "qc") {
            s.alignment = m_current.alignment = ParagraphAlignment::Center;
        } else if (word == "qr") {
            s.alignment = m_current.alignment = ParagraphAlignment::Right;
        } else if (word == "qj") {
            s.alignment = m_current.alignment = ParagraphAlignment::Justified;
        } else if (word == "plain") {
            s.style = TextRunStyle();
        } else if (word == "f" && hasParameter) {
            s.style.fontFamily = m_fonts.value(parameter);
        } else if (word == "fs" && hasParameter) {
            s.style.pointSize = parameter > 0 ? std::clamp<qint64>(parameter, 1, 3276) / 2.0 : 0;
        } else if (word == "b") {
            s.style.bold = !hasParameter || parameter != 0;
        } else if (word == "i") {
            s.style.italic = !hasParameter || parameter != 0;
        } else if (word == "ul") {
            s.style.underline = !hasParameter || parameter != 0;
        } else if (word == "ulnone") {
            s.style.underline = false;
        } else if (word == "cf") {
            s.style.foreground = colorAt(parameter);
        } else if (word == "cb" || word == "highlight") {
            s.style.background = colorAt(parameter);
        } else if (word == "emdash") {
            character(0x2014);
        } else if (word == "endash") {
            character(0x2013);
        } else if (word == "bullet") {
            character(0x2022);
        } else if (word == "lquote") {
            character(0x2018);
        } else if (word == "rquote") {
            character(0x2019);
        } else if (word == "ldblquote") {
            character(0x201C);
        } else if (word == "rdblquote") {
            character(0x201D);
        }
    }

    std::optional<quint32> colorAt(qint64 index) const
    {
        if (index <= 0 || index >= qint64(m_colors.size()))
            return std::nullopt;
        return m_colors[size_t(index)];
    }

    void character(char16_t c)
    {
        if (m_stack.empty())
            return;
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        GroupState& s = state();
        switch (s.destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            if (c == ';')
                endFontEntry();
            else if (m_fontName.size() < 256)
                m_fontName += QChar(c);
            return;
        case Destination::ColorTable:
            if (c == ';' && m_colors.size() < size_t(kMaxTableEntries)) {
                m_colors.push_back(m_colorSet ? std::optional<quint32>(m_colorValue) : std::nullopt);
                m_colorValue = 0;
                m_colorSet = false;
            }
            return;
        case Destination::Attachment:
            if (m_attachmentName.size() < 1024)
                m_attachmentName += QChar(c);
            return;
        case Destination::Text:
            break;
        }
        if (s.swallowNextCharacter) {
            s.swallowNextCharacter = false;
            return;
        }
        append(QChar(c), s.style);
    }

    void append(QChar c, const TextRunStyle& style)
    {
        std::vector<StyledRun>& runs = m_current.runs;
        if (!runs.empty() && style.attachment.isEmpty() && runs.back().style == style)
            runs.back().text += c;
        else
            runs.push_back({QString(c), style});
        m_current.alignment = state().alignment;
    }

    void paragraph()
    {
        if (m_stack.empty() || state().destination != Destination::Text)
            return;
        m_current.alignment = state().alignment;
        m_text.paragraphs.push_back(std::move(m_current));
        m_current = StyledParagraph();
    }

    void endFontEntry()
    {
        const QString name = m_fontName.trimmed();
        if (m_fontNumber >= 0 && !name.isEmpty() && m_fonts.size() < kMaxTableEntries)
            m_fonts.insert(m_fontNumber, name);
        m_fontName.clear();
        m_fontNumber = -1;
    }

    std::optional<StyledText> finish()
    {
        m_text.paragraphs.push_back(std::move(m_current));
        // A family written with its face ("Helvetica-Bold") is the family and the face.
        for (StyledParagraph& paragraph : m_text.paragraphs) {
            for (StyledRun& run : paragraph.runs)
                splitFace(run.style);
        }
        return std::move(m_text);
    }

    static void splitFace(TextRunStyle& style)
    {
        static const struct {
            const char* suffix;
            bool bold;
            bool italic;
        } faces[] = {
            {"-BoldItalic", true, true}, {"-BoldOblique", true, true}, {"-Bold", true, false},
            {"-Italic", false, true}, {"-Oblique", false, true}, {"-Regular", false, false},
        };
        for (const auto& face : faces) {
            if (style.fontFamily.endsWith(QLatin1String(face.suffix))) {
                style.fontFamily.chop(qsizetype(qstrlen(face.suffix)));
                style.bold = style.bold || face.bold;
                style.italic = style.italic || face.italic;
                return;
            }
        }
    }

    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    std::vector<GroupState> m_stack;
    int m_pendingSkip = 0;

    QHash<qint64, QString> m_fonts;
    qint64 m_fontNumber = -1;
    QString m_fontName;
    std::vector<std::optional<quint32>> m_colors;
    quint32 m_colorValue = 0;
    bool m_colorSet = false;
    QString m_attachmentName;

    StyledText m_text;
    StyledParagraph m_current;
};

} // namespace rtfreader
} // namespace

std::optional<StyledText> RTFReader::read(const QByteArray& rtf)
{
    return rtfreader::Parser(rtf).run();
}
