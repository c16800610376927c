#pragma once

#include "Canvas/iOSViewView.h"

// Twelve rounded spokes around (r, r), r being half the style's side (37 for
// style 0, else 20), each 30 degrees further clockwise and more opaque than
// the one before, from 0.3 up. Nothing is drawn behind them.
class iOSActivityView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSActivityView(const QRectF& frame = QRectF());

    qint32 style() const { return m_style; }
    // Stores only; no redraw.
    void setStyle(qint32 style) { m_style = style; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    qint32 m_style = 0;
};
