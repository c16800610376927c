#pragma once

#include "Canvas/iOSViewView.h"

#include <QTextDocumentFragment>

class QAbstractScrollArea;
class QLabel;
class QTextDocument;
class QTextEdit;

// The drawing view of the rich-text control: an editable rich text view that
// fills it, with no background of its own, so the screen shows through. The
// user types and styles text right in the preview; the text view's document
// is the text storage that the control saves.
//
// The text scrolls when it is longer than the control (a vertical scroller
// shows as needed), so typed text is never out of reach.
class iOSRichTextView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSRichTextView(const QRectF& frame = QRectF());

    // The text view scrolls itself: it is also the scroll view.
    QAbstractScrollArea* scrollView() const;
    QTextEdit* textView() const { return m_textView; }

    // The text storage itself, not a copy.
    QTextDocument* contentString() const;
    // Replaces the whole text storage.
    void setContentString(const QTextDocumentFragment& text);
    // Adds the attribute over the selection; nothing at a bare insertion point.
    // "NSFont" takes a QFont, "NSColor" and "NSBackgroundColor" a QColor,
    // "NSParagraphStyle" an alignment (0 left, 1 right, 2 centred, 3
    // justified, 4 natural). Other names change nothing.
    void setValue(const QVariant& value, const QString& attribute);
    // The same over the selection of any text view (the formatting bars').
    static void applyAttribute(QTextEdit* textView, const QVariant& value, const QString& attribute);

    // A line shown over the text (an empty text hides it); it goes at the first edit.
    void setNotice(const QString& notice);
    QString notice() const;

    void setFrame(const QRectF& frame) override;

Q_SIGNALS:
    // The user changed the text or its styles (not setContentString).
    void edited();

private:
    QTextEdit* m_textView = nullptr;
    QLabel* m_notice = nullptr;
    bool m_replacing = false;
};
