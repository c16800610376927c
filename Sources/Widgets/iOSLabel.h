#pragma once

#include "Canvas/iOSView.h"

#include <QColor>

class iOSLabelView;

// A text label of a page: "Title" in a font, size and weight, a text colour
// (black when none) and an optional ground, placed by "Alignment" (0 left,
// 1 centred, any other value right). "NbLines" is kept and written back but
// does not change the drawing: the text takes the lines its height holds.
// Preview screens set the title or colour and call refresh().
class iOSLabel : public iOSView {
public:
    // A zero width or height becomes 60 x 30.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    // The label's own keys, by the same rules as dictionary().
    QVariantMap settings() const override;
    // Takes the keys present, keeps the rest, and refreshes.
    void setSettings(const QVariantMap& settings) override;
    // Everything to the view, then the base's refresh (hidden flag, redraw).
    void refresh() override;

    iOSLabelView* labelView() const;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    qint32 alignment() const { return m_alignment; }
    void setAlignment(qint32 alignment) { m_alignment = alignment; }
    QString fontName() const { return m_fontName; }
    void setFontName(const QString& name) { m_fontName = name; }
    qint32 fontSize() const { return m_fontSize; }
    void setFontSize(qint32 size) { m_fontSize = size; }
    bool fontBold() const { return m_fontBold != 0; }
    void setFontBold(bool bold) { m_fontBold = bold ? 1 : 0; }
    qint32 nbLines() const { return m_nbLines; }
    void setNbLines(qint32 lines) { m_nbLines = lines; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }

private:
    // Reads the label's keys; with onlyPresent, an absent key keeps the field.
    void readKeys(const QVariantMap& dictionary, bool onlyPresent);
    void writeKeys(QVariantMap& dictionary) const;

    QString m_title;
    qint32 m_alignment = 0;
    QString m_fontName;
    qint32 m_fontSize = 11;
    // The lowest byte of "FontBold", written back as it was read.
    qint8 m_fontBold = 0;
    qint32 m_nbLines = 1;
    QColor m_textColor;
    QColor m_backgroundColor;
};
