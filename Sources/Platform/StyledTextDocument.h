#pragma once

#include "Platform/StyledText.h"

#include <QTextFormat>

class QTextDocument;

// Styled text into a QTextDocument and back: each run becomes a fragment
// with its character format, each paragraph a block with its alignment.
// An attachment character keeps the name of its file in the format's
// attachmentProperty; its bytes stay with the caller.
namespace StyledTextDocument {

constexpr int attachmentProperty = QTextFormat::UserProperty + 1;

// Replaces the document's whole text.
void setText(QTextDocument& document, const StyledText& text);
// The document's text, without attachments' bytes.
StyledText text(const QTextDocument& document);

}
