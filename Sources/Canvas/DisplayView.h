#pragma once

#include "Platform/View.h"

// The preview's stage: a light-grey surface on which the device body stands.
class DisplayView : public View {
    Q_OBJECT
public:
    using View::View;

protected:
    void drawRect(QPainter& painter, const QRectF&) override { painter.fillRect(bounds(), QColor(250, 250, 250)); }
};
