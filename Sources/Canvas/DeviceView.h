#pragma once

#include "Platform/View.h"

// What the preview shows in place of a screen when none is selected.
class DeviceView : public View {
    Q_OBJECT
public:
    using View::View;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;
};
