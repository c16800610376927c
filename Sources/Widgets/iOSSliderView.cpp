#include "Widgets/iOSSliderView.h"

#include "Canvas/CanvasProject.h"

iOSSliderView::iOSSliderView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSSliderView::drawRect(QPainter& painter, const QRectF&)
{
    const double W = bounds().width();
    const double H = bounds().height();
    // The track is 9 high whatever its picture's height, its top placed as
    // if the picture were centred.
    const Image track = CanvasProject::resourceImageWithName(QStringLiteral("UISliderBar.png"));
    track.draw(painter, QRectF(0, (H - track.size().height()) / 2, W, 9));
    const Image knob = CanvasProject::resourceImageWithName(QStringLiteral("UISliderButton.png"));
    const QSizeF k = knob.size();
    knob.drawAtPoint(painter, QPointF((W - k.width()) / 2, (H - k.height()) / 2), QRectF());
}
