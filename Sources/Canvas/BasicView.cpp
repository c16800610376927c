#include "Canvas/BasicView.h"

#include "Canvas/DisplayController.h"
#include "Canvas/FakeDeviceContent.h"

#include "Canvas/Canvas.h"
#include "Canvas/CanvasView.h"
#include "Canvas/WidgetKeys.h"
#include "Extensions/StringExtensions.h"

#include <utility>

BasicView::BasicView() = default;

BasicView::~BasicView() = default;

void BasicView::initWithDictionary(const QVariantMap& dictionary)
{
    const qint32 width = WidgetKeys::intValue(dictionary, QStringLiteral("FrameSizeWidth"));
    const qint32 height = WidgetKeys::intValue(dictionary, QStringLiteral("FrameSizeHeight"));
    m_canvas = std::make_unique<Canvas>(QRectF(0, 0, width, height));
    m_type = QStringLiteral("SimpleView");
    if (dictionary.contains(QStringLiteral("UUID")))
        m_UUID = WidgetKeys::stringValue(dictionary, QStringLiteral("UUID"));
    else
        m_UUID = StringExtensions::stringUniqueID();
}

Canvas* BasicView::canvas() const
{
    if (m_builder) {
        // Taken first: the builder asks for the canvas itself.
        const Builder builder = std::exchange(m_builder, Builder());
        builder(const_cast<BasicView&>(*this));
    }
    return m_canvas.get();
}

void BasicView::setName(const QString& name)
{
    m_name = name;
    if (m_canvas)
        m_canvas->setName(name);
}

Image BasicView::generateImage() const
{
    const Canvas* made = canvas();
    if (!made || !made->view())
        return Image();
    // The picture shows the screen as on the device: its bar over its canvas,
    // at the preview's device size, or the canvas's own before any preview.
    QSizeF size = DisplayController::sharedController()->deviceSize();
    if (!size.isValid() || size.isEmpty())
        size = made->view()->frame().size();
    return FakeDeviceContent::pictureOfScreen(this, size);
}
