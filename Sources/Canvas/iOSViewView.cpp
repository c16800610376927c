#include "Canvas/iOSViewView.h"

iOSViewView::iOSViewView(const QRectF& frame)
    : View(frame)
{
    setAutoresizingMask(31);
}

void iOSViewView::setSelected(bool selected)
{
    m_selected = selected;
    setNeedsDisplay();
}

void iOSViewView::setHiddenFlag(bool hidden)
{
    m_hidden = hidden;
    if (hidden)
        QWidget::setVisible(false);
    else if (parentWidget())
        QWidget::setVisible(true);
}

void iOSViewView::setVisible(bool visible)
{
    if (visible && m_hidden)
        return;
    QWidget::setVisible(visible);
}
