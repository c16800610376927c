#pragma once

#include "Canvas/iOSViewView.h"
#include "Platform/Image.h"

// White, with the world map at its own size in the lower-left corner; a map
// taller than the view loses its top.
class iOSProgressView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSProgressView(const QRectF& frame = QRectF());

    Image imageMap() const { return m_imageMap; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Image m_imageMap;
};
