#pragma once

#include "Inspectors/QuickLinksCell.h"
#include "Platform/View.h"

class InspectorQuickLinksController;

// The quick-links table: one row of 72 points per link, drawn by one shared
// QuickLinksCell that the controller fills before each row, one selected
// (highlighted) row, and rows dragged to a new place. The controller says
// what a drag carries and takes the drop; the table only finds the rows.
class QuickLinksTableView : public View {
    Q_OBJECT
public:
    explicit QuickLinksTableView(InspectorQuickLinksController* controller, View* parent = nullptr);

    static constexpr double RowHeight = QuickLinksCell::RowHeight;

    QuickLinksCell& cell() { return m_cell; }
    // Sizes the table to its rows and puts every row's controls in place.
    void reloadData();
    int numberOfRows() const;
    QRectF frameOfRow(int row) const;
    int selectedRow() const { return m_selectedRow; }
    void selectRow(int row);
    // The row under a point, or -1.
    int rowAtPoint(const QPointF& point) const;
    // Where a drop at that point lands: above the row whose top edge is nearest.
    int dropRowAtPoint(const QPointF& point) const;

    void setFrame(const QRectF& frame) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void layoutRows();

    InspectorQuickLinksController* m_controller;
    QuickLinksCell m_cell;
    int m_selectedRow = -1;
    int m_pressedRow = -1;
    QPoint m_pressPosition;
};
