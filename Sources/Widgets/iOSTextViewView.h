#pragma once

#include "Canvas/iOSViewView.h"

class QTextEdit;

// The text view's drawing: one editable text area over the whole view, on
// white, in the area's own font and colour. The view draws nothing itself.
class iOSTextViewView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSTextViewView(const QRectF& frame = QRectF());

    QString text() const { return m_text; }
    // Replaces the area's content.
    void setText(const QString& text);
    QTextEdit* textArea() const { return m_textArea; }

    void setFrame(const QRectF& frame) override;

private:
    QString m_text;
    QTextEdit* m_textArea = nullptr;
};
