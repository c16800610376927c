#pragma once

#include <QRectF>
#include <functional>

class QPainter;
class QWidget;

// One dot of a page control's row.
class OVPageControlCell {
public:
    // Draws one dot: the cell's rectangle (in the painter's coordinates), the
    // view being drawn, whether the dot is the current page, whether it is pressed.
    using DrawingBlock = std::function<void(QPainter& painter, const QRectF& rect, QWidget* view, bool on, bool highlighted)>;

    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool on) { m_useHandCursor = on; }
    DrawingBlock drawingBlock() const { return m_drawingBlock; }
    void setDrawingBlock(const DrawingBlock& block) { m_drawingBlock = block; }
    bool state() const { return m_state; }
    void setState(bool on) { m_state = on; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool on) { m_highlighted = on; }

    // No drawing block draws nothing; the painter's state is kept around the block.
    void drawWithFrame(QPainter& painter, const QRectF& rect, QWidget* view) const;

private:
    bool m_useHandCursor = false;
    bool m_state = false;
    bool m_highlighted = false;
    DrawingBlock m_drawingBlock;
};
