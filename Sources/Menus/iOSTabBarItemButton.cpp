#include "Menus/iOSTabBarItemButton.h"

#include <QMouseEvent>

iOSTabBarItemButton::iOSTabBarItemButton(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void iOSTabBarItemButton::performClick()
{
    // The action may rebuild the bar; nothing of this button is used after it.
    if (m_action)
        m_action(this);
}

void iOSTabBarItemButton::drawRect(QPainter& painter, const QRectF&)
{
    m_cell.drawWithFrame(painter, bounds());
}

void iOSTabBarItemButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        View::mousePressEvent(event);
        return;
    }
    m_cell.setHighlighted(true);
    update();
}

void iOSTabBarItemButton::mouseMoveEvent(QMouseEvent* event)
{
    // Lit only while the pressed mouse is over the button, as push buttons do.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_cell.isHighlighted()) {
        m_cell.setHighlighted(inside);
        update();
    }
}

void iOSTabBarItemButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        View::mouseReleaseEvent(event);
        return;
    }
    const bool clicked = m_cell.isHighlighted() && rect().contains(event->position().toPoint());
    m_cell.setHighlighted(false);
    update();
    if (clicked)
        performClick();
}
