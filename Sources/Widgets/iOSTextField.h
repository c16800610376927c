#pragma once

#include "Canvas/iOSView.h"
#include "Platform/Image.h"

class iOSTextFieldView;

// A one-line text input: its placeholder in grey on white, in a thin black
// border ("style" not 0) or over a project picture named by "Background".
// It has no identifier and is always shown; its size and mask are its own.
class iOSTextField : public iOSView {
public:
    // A zero width or height becomes 90 x 31; the mask is always 36.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    // Pushes the texts and style, and the picture found for "Background", to the view.
    void refresh() override;

    iOSTextFieldView* textFieldView() const;

    qint32 style() const { return m_style; }
    // Stores the style and redraws at once; the canvas sends 1.
    void setStyle(qint32 style);
    // A field on a page takes the bordered style.
    void madeFromPageItem() override { setStyle(1); }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString& placeholder) { m_placeholder = placeholder; }
    QString background() const { return m_background; }
    void setBackground(const QString& background) { m_background = background; }
    Image backgroundImage() const { return m_backgroundImage; }

private:
    qint32 m_style = 0;
    QString m_title;
    QString m_placeholder;
    QString m_background;
    Image m_backgroundImage;
};
