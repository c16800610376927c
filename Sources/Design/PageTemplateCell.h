#pragma once

#include "Platform/View.h"

#include <QColor>
#include <QVariantList>

// One cell of a layout thumbnail: an optional fill and a list of element
// dictionaries ("Type", "Color", "OriginX", "OriginY", "Width", "Height",
// "LineWidth"), drawn in order so that a later element covers an earlier one.
// The dictionaries hold colour objects and live in memory only.
class PageTemplateCell : public View {
    Q_OBJECT
public:
    enum ElementType { Block = 1, Frame = 2, Circle = 3, ArrowLeft = 4, ArrowRight = 5, Picture = 6 };

    explicit PageTemplateCell(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    const QVariantList& cellElements() const { return m_cellElements; }
    void setCellElements(const QVariantList& elements);

    // Each appends one element; the rectangle's values are cut toward zero.
    void block(const QRectF& rect, const QColor& color);
    using View::frame;
    void frame(const QRectF& rect, int lineWidth, const QColor& color);
    void circle(const QRectF& rect, const QColor& color);
    void arrowLeft(const QRectF& rect, const QColor& color);
    void arrowRight(const QRectF& rect, const QColor& color);
    void imageInBlock(const QRectF& rect, const QColor& color);

    // Paints the fill and the elements with the painter's origin at the cell's top-left corner.
    void paint(QPainter& painter) const;

    // A grey of level 16 and up carries components above 1, which Qt would keep
    // as an extended-range colour: drawn colours are brought into 0 ... 1.
    static QColor paintColor(const QColor& color);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void addElement(int type, const QRectF& rect, const QColor& color, const QVariantMap& extra = {});

    QColor m_color;
    QVariantList m_cellElements;
};
