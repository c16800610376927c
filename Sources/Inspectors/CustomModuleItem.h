#pragma once

#include "Platform/Image.h"
#include "Platform/View.h"

#include <QColor>
#include <QString>

// One tile of the add-module sheet: a coloured band with the kind's icon in
// white, the kind's title under it and its description, whole, wrapped in the
// space left below.
// It only draws; clicks fall through to the picker that placed it. Setting a
// property does not redraw it (the picker sets them once, at creation).
//
// The tile is laid out y-up, from its bottom edge, so that its description
// keeps its distance to the bottom edge whatever the tile's height.
class CustomModuleItem : public View {
    Q_OBJECT
public:
    explicit CustomModuleItem(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    bool isFlipped() const override { return false; }

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString descModule() const { return m_descModule; }
    void setDescModule(const QString& text) { m_descModule = text; }
    Image image() const { return m_image; }
    // The white 48 x 48 icon is made here, once, not at every drawing.
    void setImage(const Image& image);

    static QFont titleFont();
    static QFont descriptionFont();
    // Where the description wraps, in a tile of that size (y down).
    static QRectF descriptionBox(const QSizeF& tile);
    // The description font, made smaller for a text that would not fit the box whole.
    static QFont descriptionFontFitting(const QString& text, const QSizeF& box);
    static double descriptionHeight(const QString& text, const QFont& font, double width);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QColor m_backgroundColor;
    QString m_title;
    QString m_descModule;
    Image m_image;
    Image m_whiteIcon;
};
