#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QSizeF>
#include <QString>

// The captions of the simulated buttons. A caption drawn with a colour takes
// the system font of its size; one drawn without a colour falls back to the
// default text look of the platform, the 12-point font in black.
class ButtonCaption {
public:
    // textColor may be unset; bold only applies with a colour.
    ButtonCaption(const QString& text, const QColor& textColor, int size, bool bold);

    QFont font() const { return m_font; }
    QColor color() const { return m_color; }
    // Width and height of the one-line caption in its font.
    QSizeF size() const;
    // One line with the top-left corner of its box at the point.
    void draw(QPainter& painter, const QPointF& topLeft) const;

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
};
