#pragma once

#include "Platform/View.h"

class PageTemplateCell;

// The content area of a layout thumbnail: copies of cells stacked from the
// top, edge to edge. It paints nothing itself, so whatever its cells leave
// unpainted shows the thumbnail's colour; a copy reaching past the bottom is
// cut there.
class PageTemplateContentView : public View {
    Q_OBJECT
public:
    explicit PageTemplateContentView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    // Where the next copy goes.
    int currentY() const { return m_currentY; }
    // Adds a snapshot of the cell (its elements and colour as they are now)
    // at the cell's x and the current y, then moves the current y down by the
    // cell's height. Elements added to the cell later do not reach the copy.
    void addTemplateCell(const PageTemplateCell* cell);
    // Counts the copies added, so that a picture made of this area knows when it is stale.
    int revision() const { return m_revision; }

private:
    int m_currentY = 0;
    int m_revision = 0;
};
