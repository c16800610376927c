#include "Platform/StyledTextDocument.h"

#include <QBrush>
#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QTextCharFormat charFormat(const TextRunStyle& style)
{
    QTextCharFormat format;
    if (!style.fontFamily.isEmpty())
        format.setFontFamilies(QStringList{style.fontFamily});
    if (style.pointSize > 0)
        format.setFontPointSize(style.pointSize);
    if (style.bold)
        format.setFontWeight(QFont::Bold);
    if (style.italic)
        format.setFontItalic(true);
    if (style.underline)
        format.setFontUnderline(true);
    if (style.foreground)
        format.setForeground(QColor::fromRgb(*style.foreground));
    if (style.background)
        format.setBackground(QColor::fromRgb(*style.background));
    if (!style.attachment.isEmpty())
        format.setProperty(StyledTextDocument::attachmentProperty, style.attachment);
    return format;
}

TextRunStyle runStyle(const QTextCharFormat& format)
{
    TextRunStyle style;
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty())
            style.fontFamily = families.first();
    }
    if (format.hasProperty(QTextFormat::FontPointSize))
        style.pointSize = format.fontPointSize();
    style.bold = format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() > QFont::Medium;
    style.italic = format.fontItalic();
    style.underline = format.fontUnderline();
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        style.foreground = format.foreground().color().rgb() & 0xFFFFFF;
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
        style.background = format.background().color().rgb() & 0xFFFFFF;
    style.attachment = format.stringProperty(StyledTextDocument::attachmentProperty);
    return style;
}

QTextBlockFormat blockFormat(ParagraphAlignment alignment)
{
    QTextBlockFormat format;
    switch (alignment) {
    case ParagraphAlignment::Left:
        format.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        break;
    case ParagraphAlignment::Center:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case ParagraphAlignment::Right:
        format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        break;
    case ParagraphAlignment::Justified:
        format.setAlignment(Qt::AlignJustify);
        break;
    case ParagraphAlignment::Natural:
        break;
    }
    return format;
}

ParagraphAlignment alignment(const QTextBlockFormat& format)
{
    if (!format.hasProperty(QTextFormat::BlockAlignment))
        return ParagraphAlignment::Natural;
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return ParagraphAlignment::Center;
    if (horizontal & Qt::AlignJustify)
        return ParagraphAlignment::Justified;
    if (horizontal & Qt::AlignRight)
        return ParagraphAlignment::Right;
    if (horizontal & Qt::AlignLeft)
        return ParagraphAlignment::Left;
    return ParagraphAlignment::Natural;
}

} // namespace

namespace StyledTextDocument {

void setText(QTextDocument& document, const StyledText& text)
{
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    bool first = true;
    for (const StyledParagraph& paragraph : text.paragraphs) {
        if (first)
            cursor.setBlockFormat(blockFormat(paragraph.alignment));
        else
            cursor.insertBlock(blockFormat(paragraph.alignment), QTextCharFormat());
        first = false;
        for (const StyledRun& run : paragraph.runs) {
            QString runText = run.text;
            // Breaks inside a run are not paragraphs; a line break is kept as one.
            runText.replace(QLatin1Char('\n'), QChar(0x2028)).replace(QLatin1Char('\r'), QChar(0x2028));
            cursor.insertText(runText, charFormat(run.style));
        }
    }
    cursor.endEditBlock();
}

StyledText text(const QTextDocument& document)
{
    StyledText text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        StyledParagraph paragraph;
        paragraph.alignment = alignment(block.blockFormat());
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                paragraph.runs.push_back({fragment.text(), runStyle(fragment.charFormat())});
        }
        text.paragraphs.push_back(std::move(paragraph));
    }
    return text;
}

}
