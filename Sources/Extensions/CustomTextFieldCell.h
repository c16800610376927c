#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// The one-line text of a label, centred vertically in its bounds.
//
// The styled value is fixed when it is set: the colour, font, alignment and
// maximum line height in force then stay with the text, as styled text does;
// later font or colour changes style only the next text.
class CustomTextFieldCell {
public:
    struct StyledText {
        QString text;
        QColor color;
        QFont font;
        int alignment = 0; // 0 left, 1 right, 2 centre
        int maximumLineHeight = 0;
    };

    QFont font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }

    QString stringValue() const { return m_value.text; }
    const StyledText& styledValue() const { return m_value; }
    void setStyledValue(const StyledText& value) { m_value = value; }

    // The text area of a borderless field: the bounds less 2 points on each side.
    QRectF baseDrawingRectForBounds(const QRectF& bounds) const;
    // Height of the text's one line: the font's line height, capped by the
    // maximum line height when one is set.
    double cellHeight() const;
    // The base rectangle made as high as the text and moved down by half the
    // difference (computed in single precision); a text higher than the
    // rectangle moves nothing.
    QRectF drawingRectForBounds(const QRectF& bounds) const;

    void draw(QPainter& painter, const QRectF& bounds) const;

    // Font size in points (one point is one pixel of the preview).
    static double pointSize(const QFont& font);

private:
    QFont m_font;
    QColor m_textColor = Qt::black;
    StyledText m_value;
};
