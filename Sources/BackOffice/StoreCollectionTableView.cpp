#include "BackOffice/StoreCollectionTableView.h"

#include "BackOffice/StoreCollectionCellView.h"
#include "BackOffice/StoreCollectionRowView.h"

#include "Platform/PropertyList.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

StoreCollectionTableView::StoreCollectionTableView(QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    m_rowsView = new QWidget;
    m_rowsView->setObjectName(QStringLiteral("StoreRows"));
    m_rowsView->setAcceptDrops(true);
    m_rowsView->setFocusPolicy(Qt::StrongFocus);
    m_rowsView->installEventFilter(this);
    setWidget(m_rowsView);
    m_dropIndicator = new QWidget(m_rowsView);
    m_dropIndicator->setStyleSheet(QStringLiteral("background: #2a62d9;"));
    m_dropIndicator->hide();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        layoutRows();
        Q_EMIT rowsOnViewChanged();
    });
}

void StoreCollectionTableView::reloadData()
{
    // Every made row shows another record now: they all go back to the spares.
    for (const Made& made : std::as_const(m_made)) {
        made.row->hide();
        m_spare.append(made);
    }
    m_made.clear();
    m_count = m_delegate ? qMax(0, m_delegate->numberOfRows()) : 0;
    if (m_selectedRow >= m_count)
        m_selectedRow = -1;
    layoutRows();
}

void StoreCollectionTableView::reloadRowsOnView()
{
    for (auto it = m_made.cbegin(); it != m_made.cend(); ++it)
        fill(it.value(), it.key());
}

void StoreCollectionTableView::fill(const Made& made, int row)
{
    made.row->setSelected(row == m_selectedRow);
    if (m_delegate)
        m_delegate->prepareCell(*made.cell, row);
    made.row->setRecord(made.cell->record());
    made.row->setItemImage(made.cell->itemImage());
    made.cell->setNeedsDisplay();
}

void StoreCollectionTableView::layoutRows()
{
    // Sizing the rows' view may clamp the scroll bar, which lays out again.
    if (m_layingOut)
        return;
    m_layingOut = true;
    const int width = viewport()->width();
    m_rowsView->resize(width, m_count * rowHeight);
    auto [first, last] = rowsOnView();
    first = std::max(0, first - margin);
    last = std::min(m_count - 1, last + margin);
    for (auto it = m_made.begin(); it != m_made.end();) {
        if (it.key() >= first && it.key() <= last) {
            ++it;
            continue;
        }
        it->row->hide();
        m_spare.append(*it);
        it = m_made.erase(it);
    }
    for (int i = first; i <= last; ++i) {
        auto it = m_made.find(i);
        if (it == m_made.end()) {
            Made made;
            if (!m_spare.isEmpty()) {
                made = m_spare.takeLast();
            } else {
                made.row = new StoreCollectionRowView(QRectF(0, 0, width, rowHeight), m_rowsView);
                made.cell = new StoreCollectionCellView(QRectF(0, 0, width, rowHeight), made.row);
            }
            fill(made, i);
            it = m_made.insert(i, made);
        }
        it->row->setFrame(QRectF(0, i * rowHeight, width, rowHeight));
        it->cell->setFrame(QRectF(0, 0, width, rowHeight));
        it->row->show();
    }
    m_layingOut = false;
}

void StoreCollectionTableView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    layoutRows();
    Q_EMIT rowsOnViewChanged();
}

void StoreCollectionTableView::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    layoutRows();
    Q_EMIT rowsOnViewChanged();
}

std::pair<int, int> StoreCollectionTableView::rowsOnView() const
{
    const int top = verticalScrollBar()->value();
    const int first = top / rowHeight;
    const int last = std::min(m_count - 1, (top + viewport()->height() - 1) / rowHeight);
    return {first, last};
}

void StoreCollectionTableView::selectRow(int row)
{
    selectRowQuietly(row);
    if (m_selectedRow >= 0)
        ensureVisible(0, m_selectedRow * rowHeight + rowHeight / 2, 0, rowHeight / 2);
    if (m_delegate)
        m_delegate->tableSelectionDidChange(m_selectedRow);
}

void StoreCollectionTableView::selectRowQuietly(int row)
{
    if (row < 0 || row >= m_count)
        row = -1;
    m_selectedRow = row;
    for (auto it = m_made.cbegin(); it != m_made.cend(); ++it)
        it->row->setSelected(it.key() == row);
}

void StoreCollectionTableView::clickedRow(int row)
{
    if (row < 0 || row >= m_count)
        row = -1;
    if (row != m_selectedRow)
        selectRow(row);
}

StoreCollectionRowView* StoreCollectionTableView::rowView(int row) const
{
    const auto it = m_made.constFind(row);
    return it != m_made.cend() ? it->row : nullptr;
}

StoreCollectionCellView* StoreCollectionTableView::cellView(int row) const
{
    const auto it = m_made.constFind(row);
    return it != m_made.cend() ? it->cell : nullptr;
}

void StoreCollectionTableView::redrawRows()
{
    m_rowsView->update();
    for (const Made& made : std::as_const(m_made)) {
        made.row->update();
        made.cell->update();
    }
}

int StoreCollectionTableView::dropRowAt(double y) const
{
    // The quarter of a row on either side of a boundary counts as between rows.
    const int count = m_count;
    const int boundary = qBound(0, int(std::lround(y / rowHeight)), count);
    return std::abs(y - boundary * rowHeight) <= rowHeight / 4.0 ? boundary : -1;
}

bool StoreCollectionTableView::dropAllowed(QEvent* event, const QMimeData* data, QObject* source, double y)
{
    Q_UNUSED(event);
    // Rows come only from this very table: a row of another list has no place here.
    if (!m_delegate || source != m_rowsView || !data || !data->hasFormat(m_delegate->pasteboardType()))
        return false;
    return dropRowAt(y) >= 0;
}

bool StoreCollectionTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_rowsView)
        return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_rowsView->setFocus();
        const int row = int(mouse->position().y()) / rowHeight;
        m_pressedRow = row < m_count ? row : -1;
        m_pressPoint = mouse->position().toPoint();
        clickedRow(m_pressedRow);
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(mouse->buttons() & Qt::LeftButton) || m_pressedRow < 0 || !m_delegate)
            break;
        if ((mouse->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            break;
        const int row = m_pressedRow;
        m_pressedRow = -1;
        if (QMimeData* data = m_delegate->writeRow(row)) {
            auto* drag = new QDrag(m_rowsView);
            drag->setMimeData(data);
            if (StoreCollectionRowView* view = rowView(row))
                drag->setPixmap(view->grab().scaledToWidth(qMin(300, view->width())));
            drag->exec(Qt::MoveAction);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressedRow = -1;
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && m_selectedRow + 1 < m_count) {
            selectRow(m_selectedRow + 1);
            return true;
        }
        if (key->key() == Qt::Key_Up && m_selectedRow > 0) {
            selectRow(m_selectedRow - 1);
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const double y = drag->position().y();
        if (dropAllowed(event, drag->mimeData(), drag->source(), y)) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
            m_dropIndicator->setGeometry(0, dropRowAt(y) * rowHeight - 1, m_rowsView->width(), 3);
            m_dropIndicator->show();
            m_dropIndicator->raise();
        } else {
            // Entering is accepted so that moves keep being asked about.
            if (event->type() == QEvent::DragEnter && drag->source() == m_rowsView)
                drag->accept();
            else
                drag->ignore();
            if (event->type() == QEvent::DragMove)
                drag->ignore();
            m_dropIndicator->hide();
        }
        return true;
    }
    case QEvent::DragLeave:
        m_dropIndicator->hide();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        m_dropIndicator->hide();
        const double y = drop->position().y();
        if (!dropAllowed(event, drop->mimeData(), drop->source(), y)) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
        m_delegate->acceptDrop(drop->mimeData(), dropRowAt(y));
        return true;
    }
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

QMimeData* StoreCollectionTableView::rowData(const QString& type, int row)
{
    auto* data = new QMimeData;
    data->setData(type, PropertyList::toXml(QVariantMap{{QStringLiteral("StartingRow"), qint64(row)}}));
    return data;
}

std::optional<int> StoreCollectionTableView::startingRow(const QMimeData* data, const QString& type)
{
    if (!data || !data->hasFormat(type))
        return std::nullopt;
    const std::optional<QVariant> root = PropertyList::fromData(data->data(type));
    if (!root)
        return std::nullopt;
    const QVariant row = PropertyList::plain(*root).toMap().value(QStringLiteral("StartingRow"));
    bool ok = false;
    const qint64 value = row.toLongLong(&ok);
    if (!ok || value < 0 || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}
