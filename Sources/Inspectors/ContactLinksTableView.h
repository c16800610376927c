#pragma once

#include "Platform/View.h"

class InspectorContactController;

// The contact inspector's table: the controller's row views stacked at their
// own heights, as wide as the table, and rows dragged to a new place. Only
// drags that start in this table are taken.
class ContactLinksTableView : public View {
    Q_OBJECT
public:
    explicit ContactLinksTableView(InspectorContactController* controller, View* parent = nullptr);

    // Stacks the controller's rows again and takes their height.
    void reloadData();
    // The row under a point, or -1.
    int rowAtPoint(const QPointF& point) const;
    // Where a drop at that point lands: above the row whose middle is below it.
    int dropRowAtPoint(const QPointF& point) const;

    void setFrame(const QRectF& frame) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void layoutRows();
    QRect rowRect(int row) const;

    InspectorContactController* m_controller;
    int m_pressedRow = -1;
    QPoint m_pressPosition;
};
