#include "Canvas/FakeDeviceContent.h"

#include "Canvas/Canvas.h"
#include "Canvas/CanvasView.h"
#include "Canvas/DeviceContentView.h"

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

void FakeDeviceContent::setCanvas(Canvas* canvas)
{
    if (canvas)
        holdCanvas(canvas);
    refresh();
}

void FakeDeviceContent::setContentImage(const Image& image)
{
    if (image.isNull())
        return;
    static_cast<StretchedImageView*>(contentView())->setImage(image);
}

Image FakeDeviceContent::pictureOfScreen(Canvas* canvas, const QSizeF& deviceSize)
{
    if (!canvas || !canvas->view())
        return {};
    CanvasView* canvasView = canvas->view();
    const Image snapshot = canvasView->snapshot(canvasView->bounds());
    FakeDeviceContent content(QRectF(QPointF(0, 0), deviceSize));
    content.setDeviceSize(deviceSize);
    content.setContentImage(snapshot);
    content.setCanvas(canvas);
    return content.view()->snapshot(content.view()->bounds());
}
