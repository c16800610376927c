#include "Platform/RTFWriter.h"

#include <QHash>

namespace {

void appendText(QByteArray& out, const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '\\':
            out += "\\\\";
            break;
        case '{':
            out += "\\{";
            break;
        case '}':
            out += "\\}";
            break;
        case '\t':
            out += "\\tab ";
            break;
        case 0x2028:
            out += "\\line ";
            break;
        default:
            if (u >= 0x20 && u < 0x7F) {
                out += char(u);
            } else if (u >= 0x80) {
                // Signed 16-bit units, as readers expect; "\uc0" is set for the whole text.
                out += "\\u";
                out += QByteArray::number(qint16(u));
                out += ' ';
            }
            // Other control characters are not text.
        }
    }
}

const char* alignmentWord(ParagraphAlignment alignment)
{
    switch (alignment) {
    case ParagraphAlignment::Left:
        return "\\ql";
    case ParagraphAlignment::Center:
        return "\\qc";
    case ParagraphAlignment::Right:
        return "\\qr";
    case ParagraphAlignment::Justified:
        return "\\qj";
    case ParagraphAlignment::Natural:
        break;
    }
    return "";
}

} // namespace

QByteArray RTFWriter::write(const StyledText& text)
{
    // The tables first: every family and colour the runs use, in order of use.
    QList<QString> fonts;
    QHash<QString, int> fontIndex;
    QList<quint32> colors;
    QHash<quint32, int> colorIndex;
    auto color = [&](const std::optional<quint32>& value) {
        if (value && !colorIndex.contains(*value)) {
            colors.append(*value);
            colorIndex.insert(*value, int(colors.size())); // 0 is the automatic colour
        }
    };
    qsizetype characters = 0;
    for (const StyledParagraph& paragraph : text.paragraphs) {
        for (const StyledRun& run : paragraph.runs) {
            characters += run.text.size();
            if (!run.style.fontFamily.isEmpty() && !fontIndex.contains(run.style.fontFamily)) {
                fontIndex.insert(run.style.fontFamily, int(fonts.size()));
                fonts.append(run.style.fontFamily);
            }
            color(run.style.foreground);
            color(run.style.background);
        }
    }

    QByteArray out;
    out.reserve(256 + characters * 2);
    out += "{\\rtf1\\ansi\\ansicpg1252\\uc0\n";
    out += "{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) {
        out += "\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        appendText(out, QString(fonts[i]).remove(QLatin1Char(';')));
        out += ';';
    }
    out += "}\n{\\colortbl;";
    for (const quint32 value : std::as_const(colors)) {
        out += "\\red" + QByteArray::number((value >> 16) & 0xFF) + "\\green" + QByteArray::number((value >> 8) & 0xFF)
            + "\\blue" + QByteArray::number(value & 0xFF) + ';';
    }
    out += "}\n";

    bool first = true;
    for (const StyledParagraph& paragraph : text.paragraphs) {
        if (!first)
            out += "\\par\n";
        first = false;
        out += "\\pard";
        out += alignmentWord(paragraph.alignment);
        out += ' ';
        for (const StyledRun& run : paragraph.runs) {
            const TextRunStyle& style = run.style;
            out += '{';
            const qsizetype groupStart = out.size();
            if (!style.fontFamily.isEmpty())
                out += "\\f" + QByteArray::number(fontIndex.value(style.fontFamily));
            if (style.pointSize > 0)
                out += "\\fs" + QByteArray::number(qRound(style.pointSize * 2));
            if (style.bold)
                out += "\\b";
            if (style.italic)
                out += "\\i";
            if (style.underline)
                out += "\\ul";
            if (style.foreground)
                out += "\\cf" + QByteArray::number(colorIndex.value(*style.foreground));
            if (style.background)
                out += "\\cb" + QByteArray::number(colorIndex.value(*style.background));
            if (!style.attachment.isEmpty()) {
                // One reference per attachment character, followed by its stand-in.
                for (qsizetype i = 0; i < run.text.size(); ++i) {
                    out += "{{\\NeXTGraphic ";
                    appendText(out, style.attachment);
                    out += " \\width0 \\height0}\\u-4 }";
                }
            } else {
                // The space ends the last control word; without one it would be text.
                if (out.size() > groupStart)
                    out += ' ';
                appendText(out, run.text);
            }
            out += '}';
        }
    }
    out += "\n}";
    return out;
}
