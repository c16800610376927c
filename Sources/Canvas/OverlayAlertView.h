#pragma once

#include "Platform/View.h"

// A message drawn over a screen, in one of two looks. A failure (the page's
// content could not be had) is a light rounded box 260 points wide, as tall
// as its text, centred across with its middle 100 points above the screen's.
// A setting still to make (an address, an account, a key) is a slim note
// across the top of the overlay. Over the page it would hide the first rows,
// so the page's own overlay of that kind stays hidden and the device that
// shows the page draws the note in a strip of its own between the bar and the
// page (noteStripHeight()), the page's rows under it.
// Unflipped: its geometry has y growing upwards.
class OverlayAlertView : public View {
    Q_OBJECT
public:
    using View::View;

    enum class Kind { Failure, ToSet };

    bool isFlipped() const override { return false; }

    bool active() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    QString message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }
    Kind kind() const { return m_kind; }
    void setKind(Kind kind) { m_kind = kind; }

    // The box or the note in the view's y-up coordinates.
    QRectF boxRect() const;
    // The height of the strip a note takes at the view's width: the note and
    // its margin above and below.
    qreal noteStripHeight() const;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    // The text's rectangle inside a box of that width, from the top left.
    QRectF textRect(qreal width) const;

    bool m_active = false;
    QString m_message;
    Kind m_kind = Kind::Failure;
};
