#pragma once

#include "Platform/ClipView.h"

#include <functional>

// The clip view of the preview's scrolling area. A document smaller than the
// visible area stays centred (with a negative scroll offset); a larger one
// keeps the same document point under the centre of the visible area when
// either changes size. That point is kept as fractions of the document's
// width and height (viewPoint), recorded at every scroll.
//
// The document may sit anywhere in the clip view's coordinates: offsets and
// fractions are measured from its frame's origin.
//
// Scroll points are whole numbers, rounded half away from zero in single
// precision.
class CenteringClipView : public ClipView {
    Q_OBJECT
public:
    explicit CenteringClipView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    QPointF viewPoint() const { return m_viewPoint; }
    // The point to keep under the centre from the next centring on; (0.5, 0.5)
    // centres a document larger than the clip view.
    void setViewPoint(const QPointF& point) { m_viewPoint = point; }

    // The part of the document that matters (the device's body), in the
    // document's coordinates: along an axis where the clip view is smaller
    // than it, its near edge shows, not its middle.
    void setFocus(std::function<QRectF()> focus) { m_focus = std::move(focus); }

    // Scrolls so that the document is centred, or viewPoint is under the
    // centre, or the focus's near edge shows.
    void centerView();
    // The point actually scrolled to; records viewPoint.
    QPointF constrainScrollPoint(const QPointF& proposed) override;

protected:
    void viewFrameChanged() override { centerView(); }
    void clipFrameChanged() override { centerView(); }

private:
    QPointF m_viewPoint;
    std::function<QRectF()> m_focus;
};
