#pragma once

#include "Platform/StyledText.h"

// Reads the rich text format: the styles that the rich-text inspector makes
// (font family and size, bold, italic, underline, text and background
// colours, paragraph alignment), Unicode text, and attachment references.
// Everything else in the file (style sheets, pictures, document info) is
// skipped. Bounded work and memory on any input.
class RTFReader {
public:
    // Nothing when the bytes are not one well-formed rich-text group.
    static std::optional<StyledText> read(const QByteArray& rtf);
};
