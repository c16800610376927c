#pragma once

#include "Menus/iOSTabBarItemButtonCell.h"
#include "Platform/View.h"

#include <functional>

// The push button of a tab: a view that draws through its cell and tells its
// action when the mouse is released over it. The title and image are the cell's.
class iOSTabBarItemButton : public View {
    Q_OBJECT
public:
    using Action = std::function<void(iOSTabBarItemButton*)>;

    explicit iOSTabBarItemButton(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    iOSTabBarItemButtonCell& cell() { return m_cell; }
    const iOSTabBarItemButtonCell& cell() const { return m_cell; }
    QString title() const { return m_cell.title(); }
    void setTitle(const QString& title) { m_cell.setTitle(title); }
    Image image() const { return m_cell.image(); }
    void setImage(const Image& image) { m_cell.setImage(image); }

    // The target's operation, called with the button; none by default.
    void setAction(Action action) { m_action = std::move(action); }
    bool hasAction() const { return bool(m_action); }
    // A click as the user makes it, without the mouse.
    void performClick();

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    iOSTabBarItemButtonCell m_cell;
    Action m_action;
};
