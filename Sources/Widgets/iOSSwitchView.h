#pragma once

#include "Canvas/iOSViewView.h"
#include "Platform/Image.h"

// Draws the switch's on or off picture at its own size from the top-left
// corner, on white.
class iOSSwitchView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSSwitchView(const QRectF& frame = QRectF());

    bool isOn() const { return m_on; }
    // Stores only; no redraw.
    void setOn(bool on) { m_on = on; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    bool m_on = false;
    Image m_switchOn;
    Image m_switchOff;
};
