#pragma once

#include "Extensions/CustomTextFieldCell.h"
#include "Platform/View.h"

// A one-line, non-editable, non-selectable label whose text is centred
// vertically. Set the font, colour and alignment first, then the text: the
// text keeps the style in force when it was set.
class NSLabel : public View {
    Q_OBJECT
public:
    explicit NSLabel(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    QString text() const { return m_cell.stringValue(); }
    // A null text leaves the label as it was.
    void setText(const QString& text);
    QFont font() const { return m_cell.font(); }
    void setFont(const QFont& font) { m_cell.setFont(font); }
    QColor textColor() const { return m_cell.textColor(); }
    void setTextColor(const QColor& color) { m_cell.setTextColor(color); }
    // Kept for callers; the label draws no background of its own.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    // 0 left, 1 right, 2 centre; applied at the next setText.
    int textAlignment() const { return m_textAlignment; }
    void setTextAlignment(int alignment) { m_textAlignment = alignment; }
    // Vertical centring is the cell's work.
    void setVerticalAlignment() {}

    const CustomTextFieldCell& cell() const { return m_cell; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    CustomTextFieldCell m_cell;
    int m_textAlignment = 0;
    QColor m_backgroundColor;
};
