#pragma once

#include "Canvas/iOSViewView.h"

class iOSTabBar;

// The page above the tab bar: the picture of the selected module's first
// page at its natural size from the top-left corner (clipped, never scaled),
// or, while there is none, a white placeholder with a light grey rounded outline.
class iOSTabBarContentView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSTabBarContentView(const QRectF& frame = QRectF());

    Image image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }
    // The bar that made it, held without ownership; nothing here uses it.
    iOSTabBar* delegate() const { return m_delegate; }
    void setDelegate(iOSTabBar* delegate) { m_delegate = delegate; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Image m_image;
    iOSTabBar* m_delegate = nullptr;
};
