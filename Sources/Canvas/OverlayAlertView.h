#pragma once

#include "Platform/View.h"

// A message box drawn over a screen: a light rounded box 260 x 220, centred
// across and raised 100 points above the middle, with the text inside it.
// Unflipped: its geometry has y growing upwards.
class OverlayAlertView : public View {
    Q_OBJECT
public:
    using View::View;

    bool isFlipped() const override { return false; }

    bool active() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    QString message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }

    // The box in the view's y-up coordinates.
    QRectF boxRect() const;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    bool m_active = false;
    QString m_message;
};
