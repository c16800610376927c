#pragma once

#include "Menus/SideBarMenu.h"

// The animated side bar, the root of its page ("SideBarAnimatedView"): in the
// preview it is the side bar, drawer open and still, with rows without lines
// (iOSSideBarAnimatedCell) that merge into one band. The navigation module
// keeps its settings under "SideBarAnimatedSettings".
class iOSSideBarAnimated : public SideBarMenu {
public:
    // Kept only: neither saved nor drawn.
    QColor gradientStartColor() const { return m_gradientStartColor; }
    void setGradientStartColor(const QColor& color) { m_gradientStartColor = color; }
    QColor gradientEndColor() const { return m_gradientEndColor; }
    void setGradientEndColor(const QColor& color) { m_gradientEndColor = color; }
    qint32 gradientDirection() const { return m_gradientDirection; }
    void setGradientDirection(qint32 direction) { m_gradientDirection = direction; }

protected:
    QString menuType() const override;
    std::unique_ptr<iOSTableCell> makeRow(const QVariantMap& item, qint32 width) const override;

private:
    QColor m_gradientStartColor;
    QColor m_gradientEndColor;
    qint32 m_gradientDirection = 0;
};
