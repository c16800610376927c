#pragma once

#include <QPoint>
#include <QScrollArea>

class ModuleListController;

// The table of the module list: the controller's prebuilt row views stacked
// 48 points apart, one selected row, and rows dragged to a new place. The
// controller decides what may be dragged and where it may land; the table
// only shows the drop place and hands the drop over. Only drags that start
// in this table are taken.
class AppModulesTableView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 48;

    explicit AppModulesTableView(ModuleListController* controller, QWidget* parent = nullptr);

    // Places the controller's rows again; the selected index stays, or is
    // dropped when the table became too short for it.
    void reloadData();
    int selectedRow() const { return m_selectedRow; }
    // Selects the row; when that changes the selection the controller hears it.
    void selectRow(int row);
    // Moves the selection without telling the controller (the row's module
    // is shown already).
    void setSelectedRowSilently(int row);
    // The row under a point of the rows' area, or -1.
    int rowAtPoint(const QPoint& point) const;
    // Where a drop at that point lands: above the row whose top edge is nearest.
    int dropRowAtPoint(const QPoint& point) const;
    // The drop place shown while dragging, or -1.
    int dropIndicatorRow() const { return m_dropRow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDrag(int row);

    ModuleListController* m_controller;
    QWidget* m_rows;
    int m_selectedRow = -1;
    int m_pressedRow = -1;
    QPoint m_pressPosition;
    int m_dropRow = -1;
};
