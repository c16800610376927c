#pragma once

#include "Canvas/iOSView.h"

class iOSTextViewView;

// A multi-line, editable text area filled with "Text" (a Lorem paragraph by
// default). "FontName" and "FontSize" are only kept for the page's file.
class iOSTextView : public iOSView {
public:
    // A zero width or height stays: the area is as the page says.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;

    iOSTextViewView* textViewView() const;

    QString text() const { return m_text; }
    // A present text is stored and shown at once; a null one leaves the model
    // without text and the area showing what it showed.
    void setText(const QString& text);
    QString fontName() const { return m_fontName; }
    void setFontName(const QString& name) { m_fontName = name; }
    qint32 fontSize() const { return m_fontSize; }
    void setFontSize(qint32 size) { m_fontSize = size; }

private:
    QString m_text;
    QString m_fontName;
    qint32 m_fontSize = 0;
};
