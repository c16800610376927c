#include "Canvas/DeviceContent.h"

#include "Canvas/Canvas.h"
#include "Canvas/CanvasView.h"
#include "Canvas/DeviceContentView.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSView.h"

namespace {

constexpr double navigationBarHeight = 64;

} // namespace

DeviceContent::DeviceContent(const QRectF& frame)
    : DeviceContent(frame, new DeviceContentView(frame))
{
}

DeviceContent::DeviceContent(const QRectF& frame, View* contentView)
    : m_view(new DeviceContentView(frame))
    , m_contentView(contentView)
{
    m_view->addSubview(contentView);
}

DeviceContent::~DeviceContent()
{
    // The canvas view belongs to its canvas: it must not go down with the host.
    if (m_canvasView && m_canvasView->parentWidget() == m_contentView)
        m_canvasView->removeFromSuperview();
    delete m_navBarView.data();
    delete m_contentView.data();
    delete m_view.data();
}

DeviceContentView* DeviceContent::view() const
{
    return m_view.data();
}

void DeviceContent::setCanvas(Canvas* canvas)
{
    if (m_canvas) {
        if (m_canvasView && m_canvasView->parentWidget() == m_contentView)
            m_canvasView->removeFromSuperview();
        m_canvasView = nullptr;
        m_canvas = nullptr;
    }
    if (!canvas || !canvas->view())
        return;
    holdCanvas(canvas);
    refresh();
    m_contentView->addSubview(m_canvasView);
}

void DeviceContent::holdCanvas(Canvas* canvas)
{
    m_canvas = canvas;
    m_canvasView = canvas ? canvas->view() : nullptr;
}

void DeviceContent::refresh()
{
    // A canvas destroyed while shown takes its view along: nothing to lay out.
    if (!m_canvas || !m_canvasView)
        return;
    QRectF rect(QPointF(0, 0), m_deviceSize);
    delete m_navBarView.data();
    iOSView* root = m_canvas->rootItem();
    if (root && root->type() == QLatin1String("SimpleView")
        && WidgetKeys::boolValue(root->dictionary(), QStringLiteral("EnableHeader"))) {
        setNavigationBar(root);
        m_view->addSubview(m_navBarView);
        rect.adjust(0, navigationBarHeight, 0, 0);
    }
    m_contentView->setFrame(rect);
    placeContent(rect);
}

void DeviceContent::placeContent(const QRectF& rect)
{
    if (m_canvasView)
        m_canvasView->setFrame(QRectF(0, 0, rect.width(), rect.height()));
}

void DeviceContent::setNavigationBar(iOSView* root)
{
    Q_UNUSED(root);
    delete m_navBarView.data();
    auto* bar = new View(QRectF(0, 0, m_deviceSize.width(), navigationBarHeight));
    bar->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::MinYMargin);
    m_navBarView = bar;
}
