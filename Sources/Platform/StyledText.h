#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// Styled text as the rich-text codecs read and write it, free of any widget
// or font machinery (the fuzzer builds the readers with QtCore alone).
// StyledTextDocument turns it into a QTextDocument and back.

struct TextRunStyle {
    QString fontFamily;    // empty: the text view's default font
    double pointSize = 0;  // 0: the default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<quint32> foreground; // 0xRRGGBB
    std::optional<quint32> background;
    // The file an attachment character (U+FFFC) stands for; empty for text.
    QString attachment;

    bool operator==(const TextRunStyle&) const = default;
};

struct StyledRun {
    QString text;
    TextRunStyle style;

    bool operator==(const StyledRun&) const = default;
};

enum class ParagraphAlignment { Natural, Left, Center, Right, Justified };

struct StyledParagraph {
    ParagraphAlignment alignment = ParagraphAlignment::Natural;
    std::vector<StyledRun> runs;

    bool operator==(const StyledParagraph&) const = default;
};

// Paragraphs in order (the breaks between them are not part of the runs);
// attachments are the files of a package beside its text, kept as bytes.
struct StyledText {
    std::vector<StyledParagraph> paragraphs;
    std::vector<std::pair<QString, QByteArray>> attachments;

    bool operator==(const StyledText&) const = default;
};
