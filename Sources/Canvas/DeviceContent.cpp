#include "Canvas/DeviceContent.h"

#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasView.h"
#include "Canvas/DeviceContentView.h"
#include "Canvas/iOSBarButtonItem.h"
#include "Canvas/iOSNavigationBarView.h"
#include "Canvas/OverlayAlertView.h"
#include "Canvas/iOSSimpleView.h"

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
    delete m_noteView.data();
    delete m_contentView.data();
    delete m_view.data();
}

DeviceContentView* DeviceContent::view() const
{
    return m_view.data();
}

iOSNavigationBarView* DeviceContent::navBarView() const
{
    return m_navBarView.data();
}

const BasicView* DeviceContent::basicView() const
{
    return m_canvasView ? m_basicView : nullptr;
}

Canvas* DeviceContent::canvas() const
{
    return m_canvasView ? m_basicView->canvas() : nullptr;
}

void DeviceContent::setBasicView(const BasicView* screen)
{
    if (m_canvasView && m_canvasView->parentWidget() == m_contentView)
        m_canvasView->removeFromSuperview();
    holdScreen(nullptr);
    if (!screen || !screen->canvas() || !screen->canvas()->view())
        return;
    holdScreen(screen);
    refresh();
    m_contentView->addSubview(m_canvasView);
}

void DeviceContent::holdScreen(const BasicView* screen)
{
    m_basicView = screen;
    m_canvasView = screen && screen->canvas() ? screen->canvas()->view() : nullptr;
}

void DeviceContent::refresh()
{
    Canvas* shown = canvas();
    if (!shown)
        return;
    QRectF rect(QPointF(0, 0), m_deviceSize);
    delete m_navBarView.data();
    delete m_noteView.data();
    auto* root = dynamic_cast<iOSSimpleView*>(shown->rootItem());
    if (root && root->type() == QLatin1String("SimpleView") && root->enableHeader()) {
        setNavigationBar(root);
        m_view->addSubview(m_navBarView);
        rect.adjust(0, navigationBarHeight, 0, 0);
    }
    // A note of what to set takes a strip of its own under the bar: the page
    // starts under it, so the note hides none of its rows.
    if (const QString note = root ? root->note() : QString(); !note.isNull()) {
        auto* strip = new OverlayAlertView(QRectF(rect.topLeft(), QSizeF(rect.width(), 0)));
        strip->setKind(OverlayAlertView::Kind::ToSet);
        strip->setMessage(note);
        strip->setActive(true);
        const qreal height = std::min(strip->noteStripHeight(), rect.height() / 2);
        strip->setFrameSize(QSizeF(rect.width(), height));
        m_noteView = strip;
        m_view->addSubview(strip);
        rect.adjust(0, height, 0, 0);
    }
    m_contentView->setFrame(rect);
    placeContent(rect);
}

void DeviceContent::placeContent(const QRectF& rect)
{
    if (m_canvasView)
        m_canvasView->setFrame(QRectF(0, 0, rect.width(), rect.height()));
}

void DeviceContent::setNavigationBar(iOSSimpleView* root)
{
    delete m_navBarView.data();
    auto* bar = new iOSNavigationBarView(QRectF(0, 0, m_deviceSize.width(), navigationBarHeight));
    bar->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::MinYMargin);
    m_navBarView = bar;
    if (!root)
        return;

    const QString title = root->headerTitle();
    if (!title.isNull())
        bar->setTitle(title);
    bar->setType(root->headerType());
    bar->setTintColor(root->headerTintColor());
    bar->setTintTextColor(root->headerTintTextColor());
    const Image customImage = root->headerCustomImage();
    if (!customImage.isNull())
        bar->setCustomImage(customImage);

    iOSBarButtonItem* left = bar->leftButton();
    if (root->headerHasBackButton() == 1) {
        left->setBackButton(true);
        left->setHidden(false);
    } else {
        left->setHidden(true);
    }
    iOSBarButtonItem* right = bar->rightButton();
    right->setHidden(root->headerHasRightButton() != 1);
    right->setButtonType(root->headerRightButtonType());
    right->setImageName(root->headerRightButtonImageName());
    const QString rightTitle = root->headerRightButtonTitle();
    if (!rightTitle.isNull())
        right->setTitle(rightTitle);
    if (tintsRightButton())
        right->setTintColor(root->headerTintColor());

    bar->layoutButtons();
    left->refresh();
    right->refresh();
}
