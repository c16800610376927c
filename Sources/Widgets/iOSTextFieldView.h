#pragma once

#include "Canvas/iOSViewView.h"
#include "Platform/Image.h"

// Draws a text field: white, then its background picture at its own size
// from the top-left corner or, without one, a black frame when the style
// asks; the placeholder in light grey at x 4, centred on the title's height.
class iOSTextFieldView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSTextFieldView(const QRectF& frame = QRectF());

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    qint32 style() const { return m_style; }
    void setStyle(qint32 style) { m_style = style; }
    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString& placeholder) { m_placeholder = placeholder; }
    Image backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const Image& image) { m_backgroundImage = image; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QString m_title = QStringLiteral("TextField");
    qint32 m_style = 0;
    QString m_placeholder;
    Image m_backgroundImage;
};
