/*
 * Fills the row's bounds with the selection colour and lets mouse events through to the widget
 * beneath.
 */
#include "BackOffice/StoreCollectionRowView.h"

#include <QPainter>

StoreCollectionRowView::StoreCollectionRowView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
    setObjectName(QLatin1String(identifier));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StoreCollectionRowView::setSelected(bool selected)
{
    // An unchanged selection asks for no redraw.
    if (m_selected == selected)
        return;
    m_selected = selected;
    setNeedsDisplay();
}

void StoreCollectionRowView::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), m_selected ? QColor(0, 0, 240) : QColor(240, 240, 240));
}
