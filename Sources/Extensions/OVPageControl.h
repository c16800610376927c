#pragma once

#include "Extensions/OVPageControlCell.h"
#include "Platform/View.h"

#include <QColor>
#include <QList>
#include <optional>

class OVPageControlDelegate;

// A centred row of round dots, one per page; the current page's dot is
// darker, and clicking a dot makes its page current and tells the delegate.
//
// The row (its frame and cells) is rebuilt from scratch whenever the pages,
// the current page, a colour, the hand cursor, the drawing block or the frame
// change; the diameter, margin and single-page hiding are only read by the
// next rebuild. The control is unflipped: rowFrame() is in y-up coordinates.
// Only the dots' squares take clicks, not the gaps between them.
class OVPageControl : public View {
    Q_OBJECT
public:
    explicit OVPageControl(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    bool isFlipped() const override { return false; }
    void setFrame(const QRectF& frame) override;

    void updateCurrentPageDisplay();
    QSizeF sizeForNumberOfPages(qint64 pages) const;
    QSize sizeHint() const override;

    qint64 numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(qint64 pages);
    qint64 currentPage() const { return m_currentPage; }
    void setCurrentPage(qint64 page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides) { m_hidesForSinglePage = hides; }
    double indicatorDiameterSize() const { return m_indicatorDiameterSize; }
    void setIndicatorDiameterSize(double size) { m_indicatorDiameterSize = size; }
    double indicatorMargin() const { return m_indicatorMargin; }
    void setIndicatorMargin(double margin) { m_indicatorMargin = margin; }
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool on);
    OVPageControlCell::DrawingBlock drawingBlock() const { return m_drawingBlock; }
    void setDrawingBlock(const OVPageControlCell::DrawingBlock& block);
    OVPageControlDelegate* delegate() const { return m_delegate; }
    // Not owned; the owner clears it before it goes away.
    void setDelegate(OVPageControlDelegate* delegate) { m_delegate = delegate; }

    // Unset colours read as dark grey, light grey and grey; the default is
    // stored when read, so it stays fixed afterwards.
    QColor selectedColor() const;
    void setSelectedColor(const QColor& color);
    QColor unselectedColor() const;
    void setUnselectedColor(const QColor& color);
    QColor highlightColor() const;
    void setHighlightColor(const QColor& color);

    // The row, when one is shown (y-up, in the control's coordinates), and its dots.
    std::optional<QRectF> rowFrame() const;
    const QList<OVPageControlCell>& cells() const { return m_cells; }
    // The dot under a point of the widget (top-left coordinates), or -1.
    int cellIndexAt(const QPointF& point) const;
    // A click on the dot of that index, as the row handles it.
    void clickCell(int index);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF cellFrame(int index) const; // y-up
    void clickedItem();
    void defaultDrawing(QPainter& painter, const QRectF& rect, bool on, bool highlighted) const;

    qint64 m_numberOfPages = 0;
    qint64 m_currentPage = 0;
    bool m_hidesForSinglePage = false;
    double m_indicatorDiameterSize = 10.0;
    double m_indicatorMargin = 5.0;
    mutable QColor m_selectedColor;
    mutable QColor m_unselectedColor;
    mutable QColor m_highlightColor;
    bool m_useHandCursor = false;
    OVPageControlCell::DrawingBlock m_drawingBlock;
    OVPageControlDelegate* m_delegate = nullptr;

    std::optional<QRectF> m_row;
    QList<OVPageControlCell> m_cells;
    int m_pressed = -1;
};
