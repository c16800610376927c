/*
 * Makes a link fragment by inserting the text with an anchor character format into a scratch
 * document and copying that whole document out as a fragment.
 */
#include "Extensions/AttributedStringExtensions.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace AttributedStringExtensions {

QTextDocumentFragment hyperlinkFromString(const QString& string, const QUrl& withURL)
{
    QTextDocument document;
    QTextCharFormat link;
    link.setAnchor(true);
    // FullyEncoded keeps percent-encoding in the href, so the address survives the round trip.
    link.setAnchorHref(withURL.toString(QUrl::FullyEncoded));
    link.setForeground(QColor(0, 0, 255));
    link.setFontUnderline(true);
    QTextCursor(&document).insertText(string, link);
    // The fragment copies the content before the local document is destroyed.
    return QTextDocumentFragment(&document);
}

} // namespace AttributedStringExtensions
