#include "Canvas/FakeDeviceContent.h"

#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasView.h"
#include "Canvas/DeviceContentView.h"
#include "Canvas/DisplayController.h"

namespace {

// Draws its picture stretched over its bounds, width and height scaled apart.
class StretchedImageView : public View {
public:
    using View::View;
    void setImage(const Image& image)
    {
        m_image = image;
        setNeedsDisplay();
    }

protected:
    void drawRect(QPainter& painter, const QRectF&) override
    {
        if (!m_image.isNull())
            m_image.draw(painter, bounds());
    }

private:
    Image m_image;
};

} // namespace

FakeDeviceContent::FakeDeviceContent(const QRectF& frame)
    : DeviceContent(frame, new StretchedImageView(frame))
{
}

void FakeDeviceContent::setBasicView(const BasicView* screen)
{
    if (screen)
        holdScreen(screen);
    refresh();
}

void FakeDeviceContent::setContentImage(const Image& image)
{
    if (image.isNull())
        return;
    static_cast<StretchedImageView*>(contentView())->setImage(image);
}

Image FakeDeviceContent::pictureOfScreen(const BasicView* screen, const QSizeF& deviceSize)
{
    CanvasView* canvasView = screen && screen->canvas() ? screen->canvas()->view() : nullptr;
    if (!canvasView)
        return {};
    FakeDeviceContent content(QRectF(QPointF(0, 0), deviceSize));
    content.setDeviceSize(deviceSize);
    content.setBasicView(screen);
    // A page not shown since the device changed is still laid out for the
    // other one: stretched, a phone page would show giant text on the tablet.
    // It is pictured laid out at the area under its bar, as the preview will
    // show it, and left as it was.
    const QSizeF size = canvasView->frame().size();
    const QSizeF area = content.contentView()->frame().size();
    const bool relaid = !area.isEmpty() && size != area;
    if (relaid)
        canvasView->setFrameSize(area);
    content.setContentImage(canvasView->snapshot(canvasView->bounds()));
    if (relaid)
        canvasView->setFrameSize(size);
    return content.view()->snapshot(content.view()->bounds());
}

Image FakeDeviceContent::pictureOfScreen(const BasicView* screen)
{
    return pictureOfScreen(screen, DisplayController::sharedController()->deviceSize());
}
