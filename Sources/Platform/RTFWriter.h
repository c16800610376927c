#pragma once

#include "Platform/StyledText.h"

// Writes styled text in the rich text format, as RTFReader reads it back:
// a font and a colour table, one group per run, Unicode escapes for every
// character outside ASCII. Attachments are written as references only.
class RTFWriter {
public:
    static QByteArray write(const StyledText& text);
};
