#pragma once

#include "Platform/StyledText.h"

// The flat package of rich text with attachments: one byte string holding
// named files, the text itself under "TXT.rtf" and the attachments beside it.
//
// Layout (integers 32-bit little-endian): "rtfd", a version (0), the number
// of files n, n name lengths, the names (UTF-8), n data lengths, the data.
//
// Attachment names are only names: they are never joined to a path, and the
// files stay in memory.
class FlatRTFD {
public:
    // The text and its attachments; plain rich text ("{\rtf") is read too.
    // Nothing when the bytes are neither.
    static std::optional<StyledText> read(const QByteArray& data);
    // The package of the text and of the attachments its text refers to.
    static QByteArray write(const StyledText& text);
};
