#pragma once

#include "Canvas/iOSView.h"

#include <QTextDocumentFragment>
#include <optional>
#include <utility>
#include <vector>

class QTextDocument;
class iOSRichTextView;

// A block of styled text that the user types and styles in the preview (the
// information page). Saved as "ContentData" (the flat rich-text package) and
// "ContentHTML" (written for the app, never read back).
//
// What is saved is the text the view holds, edits included; `content` keeps
// the text last read. A "ContentData" that cannot be read is kept byte for
// byte, with the item's "ContentHTML", and written back unchanged until the
// user edits the text or new content replaces it; meanwhile the view says so.
class iOSRichText : public iOSView {
public:
    ~iOSRichText() override;

    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base keys and the two content keys.
    QVariantMap dictionary() const override;
    // "ContentData" and "ContentHTML" of the text storage.
    QVariantMap settings() const override;
    // Reads the content as from the page item; an absent one gives the placeholder.
    void setSettings(const QVariantMap& settings) override;
    // Nothing: the text view shows its storage by itself.
    void refresh() override {}

    // The view's text storage itself.
    QTextDocument* contentString() const;
    // Replaces the storage with the text; no text changes nothing. `content` stays.
    void setContentString(const std::optional<QTextDocumentFragment>& text);
    // Passed to the drawing view: the attribute over the selection only.
    void setValue(const QVariant& value, const QString& attribute);
    // The text view's delegate is the inspector's business: accepted, ignored.
    void setTextViewDelegate(QObject*) {}

    QTextDocumentFragment content() const { return m_content; }
    void setContent(const QTextDocumentFragment& content) { m_content = content; }

    // True while unreadable "ContentData" is kept to be written back.
    bool keepsUnreadableContent() const { return m_unreadData.isValid(); }

    iOSRichTextView* richTextView() const;
    static QString placeholderText();

private:
    void readContent(const QVariantMap& dictionary);
    void forgetUnreadableContent();

    QTextDocumentFragment m_content;
    // The files beside the text, kept as read, by name.
    std::vector<std::pair<QString, QByteArray>> m_attachments;
    QVariant m_unreadData;
    QVariant m_unreadHTML;
};
