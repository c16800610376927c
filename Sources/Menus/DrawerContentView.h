#pragma once

#include "Canvas/iOSViewView.h"

#include <QColor>

// The page beside an open drawer: its fill, then the picture of a module's
// first page at its natural size from the top-left corner, never scaled.
// The drawer menus make it wider than what shows of it; their views clip it.
class DrawerContentView : public iOSViewView {
    Q_OBJECT
public:
    DrawerContentView(const QRectF& frame, const QColor& fill);

    const Image& image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Image m_image;
    QColor m_fill;
};
