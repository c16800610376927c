/*
 * Lays out the controller's row views in a scroll area and turns mouse events on them into
 * selection and row drags. Event filters on the rows' area, on each row and on the viewport all
 * feed eventFilter. A press selects the row under it, and a move past the drag distance starts a
 * drag carrying the controller's row data. Drag and drop events on the rows' area show the drop
 * line and hand accepted drops to the controller. reloadData re-parents, places and sizes the rows
 * after the controller's list changes, and viewport resizes keep every row as wide as the view.
 */
#include "Inspectors/AppModulesTableView.h"

#include "Inspectors/ModuleListController.h"
#include "Platform/KeptPictureScrollBar.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {
namespace appmodulestableview {

// A drag is taken only when its data has this format and it started in this table.
const QString kFeaturesCell = QStringLiteral("FeaturesCell");

// The rows' area, grey under the last row.
class RowsArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(240, 240, 240));
    }
};

// A line over the rows where a dragged row would land.
class DropLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(33, 131, 247));
    }
};

} // namespace appmodulestableview
}

AppModulesTableView::AppModulesTableView(ModuleListController* controller, QWidget* parent)
    : QScrollArea(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("ModulesTable"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new KeptPictureScrollBar(Qt::Vertical, this));
    // The rows' area is sized by hand, in reloadData and on viewport resizes, and not by the
    // scroll area.
    setWidgetResizable(false);
    m_rows = new appmodulestableview::RowsArea;
    // A row added or removed changes the area's height only: what stays in
    // place need not be drawn again.
    m_rows->setAttribute(Qt::WA_StaticContents);
    m_rows->setAcceptDrops(true);
    m_rows->installEventFilter(this);
    setWidget(m_rows);
    viewport()->installEventFilter(this);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    viewport()->setPalette(palette);
    // The drop line is a child of the rows' area and is found again by its object name; reloadData
    // never hides it along with stale rows.
    auto* line = new appmodulestableview::DropLine(m_rows);
    line->setObjectName(QStringLiteral("DropIndicator"));
    line->hide();
}

void AppModulesTableView::reloadData()
{
    const int width = viewport()->width();
    const QList<QWidget*>& rows = m_controller->modulesViews();
    // Children that are no longer in the controller's list are hidden, not deleted or unparented.
    for (QWidget* child : m_rows->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName() != QLatin1String("DropIndicator") && !rows.contains(child))
            child->hide();
    }
    for (int i = 0; i < rows.size(); ++i) {
        QWidget* row = rows.at(i);
        // Rows kept from the last rebuild are only moved: parenting again
        // would hide and show them, and redraw them all.
        if (row->parentWidget() != m_rows) {
            row->setParent(m_rows);
            row->installEventFilter(this);
        }
        // Row i sits at i × 48, so the third row (i = 2) starts at y = 96.
        row->setGeometry(0, i * kRowHeight, width, kRowHeight);
        row->show();
    }
    // The area's height is the row count times 48, so the scroll range follows the list's length.
    m_rows->resize(width, int(rows.size()) * kRowHeight);
    if (m_selectedRow >= rows.size())
        m_selectedRow = -1;
}

void AppModulesTableView::selectRow(int row)
{
    // Any index past the rows, or below -1, becomes -1, which means no selection.
    if (row < -1 || row >= m_controller->numberOfRows())
        row = -1;
    if (row == m_selectedRow)
        return;
    m_selectedRow = row;
    // Scrolls so that the row's middle is visible, with half a row of margin on either side.
    if (row >= 0)
        ensureVisible(0, row * kRowHeight + kRowHeight / 2, 0, kRowHeight / 2);
    m_controller->tableViewSelectionDidChange();
}

void AppModulesTableView::setSelectedRowSilently(int row)
{
    m_selectedRow = row >= 0 && row < m_controller->numberOfRows() ? row : -1;
}

int AppModulesTableView::rowAtPoint(const QPoint& point) const
{
    if (point.y() < 0)
        return -1;
    const int row = point.y() / kRowHeight;
    return row < m_controller->numberOfRows() ? row : -1;
}

int AppModulesTableView::dropRowAtPoint(const QPoint& point) const
{
    // Rounds to the nearest row boundary: with 48-point rows, y = 70 gives (70 + 24) / 48 = 1 and
    // y = 72 gives 2. The result is clamped to 0 up to the row count, where the count means after
    // the last row.
    const int row = (point.y() + kRowHeight / 2) / kRowHeight;
    return qBound(0, row, int(m_controller->numberOfRows()));
}

void AppModulesTableView::startDrag(int row)
{
    auto* data = new QMimeData;
    // The controller fills the drag data; when it refuses the row, no drag starts and the data is
    // freed here.
    if (!m_controller->writeRows(row, data)) {
        delete data;
        return;
    }
    auto* drag = new QDrag(m_rows);
    drag->setMimeData(data);
    if (QWidget* rowView = m_controller->viewForRow(row)) {
        QPixmap picture = rowView->grab();
        drag->setPixmap(picture);
        // The hot spot keeps the row's picture under the cursor at the point where the row was
        // pressed.
        drag->setHotSpot(m_pressPosition - rowView->pos());
    }
    // exec runs the drag to its end, and the drop comes back through eventFilter as a Drop on the
    // rows' area.
    drag->exec(Qt::MoveAction);
}

bool AppModulesTableView::eventFilter(QObject* watched, QEvent* event)
{
    // Clicks on a row, or on the area under the rows, reach the table here;
    // the rows' own check box and delete button keep theirs.
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool onRows = widget == m_rows || (widget && widget->parentWidget() == m_rows);
    if (onRows) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                break;
            const QPoint point = widget->mapTo(m_rows, mouse->position().toPoint());
            m_pressPosition = point;
            m_pressedRow = rowAtPoint(point);
            // Selecting happens on the press, as in any list; clicking the
            // selected row again changes nothing.
            if (m_pressedRow >= 0)
                selectRow(m_pressedRow);
            // Returning true consumes the press, so the row view itself never receives it.
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (m_pressedRow < 0 || !(mouse->buttons() & Qt::LeftButton))
                break;
            const QPoint point = widget->mapTo(m_rows, mouse->position().toPoint());
            // Once the pointer has moved the platform's drag distance from the press, the press is
            // used up. It is cleared before the drag starts, so later moves can't start a second
            // one.
            if ((point - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
                const int row = m_pressedRow;
                m_pressedRow = -1;
                startDrag(row);
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            // A release only ends the press; it is not consumed and still goes on.
            m_pressedRow = -1;
            break;
        default:
            break;
        }
    }
    if (widget == m_rows) {
        auto* line = m_rows->findChild<QWidget*>(QStringLiteral("DropIndicator"), Qt::FindDirectChildrenOnly);
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            const int row = dropRowAtPoint(drag->position().toPoint());
            // Only rows of this very table move.
            const bool ours = drag->source() == m_rows && drag->mimeData()->hasFormat(appmodulestableview::kFeaturesCell);
            if (ours && m_controller->validateDrop(row)) {
                drag->setDropAction(Qt::MoveAction);
                drag->accept();
                m_dropRow = row;
                // The line is 2 points high and starts one point above the boundary: for row 2 it
                // spans y = 95 to 97, and row 0 is clamped to y = 0.
                line->setGeometry(0, qMax(0, row * kRowHeight - 1), m_rows->width(), 2);
                line->raise();
                line->show();
            } else {
                drag->ignore();
                m_dropRow = -1;
                line->hide();
            }
            return true;
        }
        case QEvent::DragLeave:
            m_dropRow = -1;
            line->hide();
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            line->hide();
            m_dropRow = -1;
            const int row = dropRowAtPoint(drop->position().toPoint());
            // Drops from another source, or to a place the controller refuses, are ignored; the
            // line is already hidden either way.
            if (drop->source() != m_rows || !m_controller->validateDrop(row)) {
                drop->ignore();
                return true;
            }
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
            m_controller->acceptDrop(drop->mimeData(), row);
            return true;
        }
        default:
            break;
        }
    }
    // Keeps the area and every listed row as wide as the viewport; the area's height is left to
    // reloadData.
    if (watched == viewport() && event->type() == QEvent::Resize) {
        const int width = viewport()->width();
        m_rows->resize(width, m_rows->height());
        for (QWidget* row : m_controller->modulesViews())
            row->resize(width, kRowHeight);
    }
    // Events not returned from earlier still go on to the scroll area's own filter.
    return QScrollArea::eventFilter(watched, event);
}
