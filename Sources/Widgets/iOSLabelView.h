#pragma once

#include "Canvas/iOSViewView.h"

#include <QColor>
#include <QFont>
#include <QString>

// Draws a label: its ground when it has one, then its text, wrapped to the
// width and cut after the lines the height holds, as one block placed left,
// centred or right (any alignment but 0 and 1) and centred vertically. Lines
// inside the block stay left-aligned. The two characters backslash and "n"
// break the line.
class iOSLabelView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSLabelView(const QRectF& frame = QRectF());

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    qint32 alignment() const { return m_alignment; }
    void setAlignment(qint32 alignment) { m_alignment = alignment; }
    QString fontName() const { return m_fontName; }
    void setFontName(const QString& name) { m_fontName = name; }
    qint32 fontSize() const { return m_fontSize; }
    void setFontSize(qint32 size) { m_fontSize = size; }
    bool fontBold() const { return m_fontBold; }
    void setFontBold(bool bold) { m_fontBold = bold; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }

    // The font the text is drawn in: the named one when the font database
    // lists it, else the system font, at the size; bold when asked. A name
    // the database does not know gives the default font, plain.
    QFont textFont() const;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QString m_title = QStringLiteral("Label");
    qint32 m_alignment = 0;
    QString m_fontName;
    qint32 m_fontSize = 11;
    bool m_fontBold = false;
    QColor m_textColor;
    QColor m_backgroundColor;
};
