#pragma once

#include "Platform/Image.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

// What a tab button draws: its icon, 30 x 30, tinted with the colour of its
// state, and its title in the system font at 10 points below it, both
// centred; no bezel, border or background. The icon is kept untinted.
//
// A tab is lit while the mouse is down on it (highlighted) and while it is
// the bar's selected tab (sticky); lit tabs draw in the selected colour, the
// others in the text colour. A cell with no selected colour (the bar's "More"
// button) stays in its text colour when pressed.
class iOSTabBarItemButtonCell {
public:
    Image image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    bool sticky() const { return m_sticky; }
    void setSticky(bool sticky) { m_sticky = sticky; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    QColor selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const QColor& color) { m_selectedColor = color; }

    // The colour of the present state; invalid when the cell has none.
    QColor currentColor() const;
    // Only the frame's size is used: the painter's origin is the button's top-left corner.
    void drawWithFrame(QPainter& painter, const QRectF& frame) const;

private:
    Image m_image;
    QString m_title;
    bool m_sticky = false;
    bool m_highlighted = false;
    QColor m_textColor;
    QColor m_selectedColor;
};
