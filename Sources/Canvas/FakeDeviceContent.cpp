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
    const Image snapshot = canvasView->snapshot(canvasView->bounds());
    FakeDeviceContent content(QRectF(QPointF(0, 0), deviceSize));
    content.setDeviceSize(deviceSize);
    content.setContentImage(snapshot);
    content.setBasicView(screen);
    return content.view()->snapshot(content.view()->bounds());
}

Image FakeDeviceContent::pictureOfScreen(const BasicView* screen)
{
    return pictureOfScreen(screen, DisplayController::sharedController()->deviceSize());
}
