#pragma once

#include <QString>
#include <QTextDocumentFragment>
#include <QUrl>

// Styled text is a QTextDocumentFragment: a value holding text with its
// character and block formats.
namespace AttributedStringExtensions {

// The text as a clickable link to the address: blue and underlined.
QTextDocumentFragment hyperlinkFromString(const QString& string, const QUrl& withURL);

} // namespace AttributedStringExtensions
