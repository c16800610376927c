#include "Lists/iOSTableViewView.h"

#include "Lists/iOSTableCell.h"
#include "Lists/iOSTableViewHeader.h"

#include <QPainter>

void iOSTableViewView::setCells(const QList<iOSView*>* cells)
{
    if (m_cells) {
        for (iOSView* row : *m_cells) {
            if (row->view())
                row->view()->removeFromSuperview();
        }
        m_cells = nullptr;
    }
    if (cells) {
        m_cells = cells;
        _layoutTableView();
    }
}

void iOSTableViewView::setHeader(iOSTableViewHeader* header)
{
    if (m_header && m_header != header) {
        m_header->removeFromSuperview();
        delete m_header.data();
    }
    m_header = header;
    _layoutTableView();
}

void iOSTableViewView::_layoutTableView()
{
    const double width = bounds().width();
    qint64 y = 0;
    if (m_header) {
        y = qint64(m_header->frame().height());
        addSubview(m_header);
    }
    if (!m_cells)
        return;
    for (iOSView* item : *m_cells) {
        auto* row = dynamic_cast<iOSTableCell*>(item);
        if (!row || !row->view())
            continue;
        const qint32 height = row->rowHeight();
        row->view()->setFrame(QRectF(0, y, width, height));
        y += height;
        addSubview(row->view());
    }
}

void iOSTableViewView::drawRect(QPainter& painter, const QRectF&)
{
    if (!m_translucent)
        painter.fillRect(bounds(), m_backgroundColor.isValid() ? m_backgroundColor : QColor(Qt::white));
}
