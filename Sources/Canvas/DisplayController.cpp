#include "Canvas/DisplayController.h"

#include "App/OVDevice.h"
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasView.h"
#include "Canvas/CenteringClipView.h"
#include "Canvas/DeviceContent.h"
#include "Canvas/DeviceContentView.h"
#include "Canvas/DisplayDeviceView.h"
#include "Canvas/DisplayView.h"
#include "Platform/NotificationCenter.h"
#include "Platform/ScrollView.h"

#include <cmath>
#include <optional>

namespace {

struct DeviceRow {
    qint32 type;
    std::optional<bool> retina; // nothing: left as it was
    QSizeF portrait;
    std::optional<QSizeF> landscape; // nothing: the size stays as it was
};

const DeviceRow deviceTable[] = {
    {0, false, QSizeF(320, 480), QSizeF(480, 320)},
    {1, true, QSizeF(320, 480), std::nullopt},
    {2, true, QSizeF(320, 568), QSizeF(568, 320)},
    {3, true, QSizeF(375, 667), std::nullopt},
    {4, true, QSizeF(414, 736), std::nullopt},
    {20, std::nullopt, QSizeF(1024, 768), QSizeF(1024, 768)},
};

const DeviceRow* rowForType(qint32 type)
{
    for (const DeviceRow& row : deviceTable) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

const QColor stageGrey(250, 250, 250);

DisplayController*& sharedInstance()
{
    static DisplayController* shared = nullptr;
    return shared;
}

} // namespace

DisplayController::DisplayController()
{
    // The preview area: the scrolling area over all of it, the stage inside.
    m_view = new View(QRectF(0, 0, 800, 900));
    m_scrollView = new ScrollView(m_view->bounds(), m_view);
    m_scrollView->setAutoresizingMask(View::WidthSizable | View::HeightSizable);
    m_displayView = new DisplayView(m_view->bounds());
    m_scrollView->setDocumentView(m_displayView);
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("UpdateCanvas"),
                                                    [this](QObject*, const QVariantMap&) { refresh(); });
    sharedInstance() = this;
}

DisplayController::~DisplayController()
{
    if (sharedInstance() == this)
        sharedInstance() = nullptr;
    m_deviceManager.reset();
    delete m_view.data();
}

DisplayController* DisplayController::sharedController()
{
    if (!sharedInstance())
        new DisplayController(); // lives for the whole process
    return sharedInstance();
}

View* DisplayController::view() const
{
    return m_view.data();
}

DisplayDeviceView* DisplayController::displayDeviceView() const
{
    return m_displayDeviceView.data();
}

QSizeF DisplayController::bodySize(const QSizeF& screenSize)
{
    return QSizeF(std::trunc(screenSize.width() + 40), std::trunc(screenSize.height() + 200));
}

void DisplayController::setMode(qint32 type, int retina)
{
    if (retina >= 0)
        OVDevice::mainDevice()->setRetina(retina != 0);
    m_deviceType = type;
    setOrientation();
    restartDisplay();
}

void DisplayController::setiPhoneMode() { setMode(0, 0); }
void DisplayController::setiPhone4Mode() { setMode(1, 1); }
void DisplayController::setiPhone5Mode() { setMode(2, 1); }
void DisplayController::setiPhone6Mode() { setMode(3, 1); }
void DisplayController::setiPhone6SMode() { setMode(4, 1); }
void DisplayController::setiPadMode() { setMode(20, -1); }

void DisplayController::setPortraitMode()
{
    if (const DeviceRow* row = rowForType(m_deviceType))
        m_deviceSize = row->portrait;
}

void DisplayController::setLandscapeMode()
{
    const DeviceRow* row = rowForType(m_deviceType);
    if (row && row->landscape)
        m_deviceSize = *row->landscape;
}

BasicView* DisplayController::basicView() const
{
    return m_canvasView ? m_basicView : nullptr;
}

Canvas* DisplayController::canvas() const
{
    return m_canvasView ? m_basicView->canvas() : nullptr;
}

void DisplayController::setOrientation()
{
    const Canvas* shown = canvas();
    if (shown && shown->orientation() != 0)
        setLandscapeMode();
    else
        setPortraitMode();
    const QSizeF area = m_view->frame().size();
    m_deviceFrame = QRectF((area.width() - m_deviceSize.width()) / 2, (area.height() - m_deviceSize.height()) / 2,
                           m_deviceSize.width(), m_deviceSize.height());
    m_view->setNeedsDisplay();
}

void DisplayController::restartDisplay()
{
    const QSizeF body = bodySize(m_deviceSize);
    const QRectF visible = m_scrollView->documentVisibleRect();

    // A fresh clip view: a body that fits the area is centred; a larger one
    // (the tablet, or a phone in a low window) shows its top or left edge,
    // where a page's titles and rows begin, never cut at its middle.
    auto* clip = new CenteringClipView(m_displayView->frame());
    clip->setBackgroundColor(stageGrey);
    clip->setViewPoint(QPointF(0.5, 0.5));
    m_scrollView->setContentView(clip);

    m_displayView->setAutoresizingMask(View::MinXMargin | View::MaxYMargin);
    m_displayView->setFrame(QRectF(visible.x(), visible.y(), qMax(visible.width(), body.width()),
                                   qMax(visible.height(), body.height()) + 40));
    m_scrollView->setDocumentView(m_displayView);
    // Placing the document recorded where it was shown: centred again.
    clip->setViewPoint(QPointF(0.5, 0.5));

    const QRectF stage = m_displayView->frame();
    const QRectF bodyFrame((stage.width() - body.width()) / 2 + 20, (stage.height() - body.height()) / 2,
                           body.width(), body.height());
    // The content host first: it lends the canvas view back before the body goes.
    m_deviceManager.reset();
    delete m_displayDeviceView.data();
    m_displayDeviceView = new DisplayDeviceView(bodyFrame);
    m_displayDeviceView->setAutoresizingMask(View::MinXMargin | View::MinYMargin);
    m_displayView->addSubview(m_displayDeviceView);
    QPointer<DisplayDeviceView> shownBody(m_displayDeviceView);
    clip->setFocus([shownBody] { return shownBody ? shownBody->frame() : QRectF(); });
    clip->centerView();

    m_deviceManager = std::make_unique<DeviceContent>(QRectF(QPointF(20, 85), m_deviceSize));
    m_deviceManager->setDeviceSize(m_deviceSize);
    m_deviceManager->view()->setAutoresizingMask(View::MinXMargin | View::MinYMargin);
    m_displayDeviceView->addSubview(m_deviceManager->view());
}

void DisplayController::setBasicView(BasicView* screen)
{
    m_basicView = nullptr;
    m_canvasView = nullptr;
    if (screen && screen->canvas() && screen->canvas()->view()) {
        m_basicView = screen;
        m_canvasView = screen->canvas()->view();
        const QSizeF before = m_deviceSize;
        setOrientation();
        // A screen of the other orientation needs a body of its shape.
        if (m_deviceSize != before && m_deviceManager)
            restartDisplay();
    }
    if (m_deviceManager)
        m_deviceManager->setBasicView(basicView());
}

void DisplayController::rotate()
{
    BasicView* kept = basicView();
    Canvas* shown = canvas();
    if (!shown || shown->orientation() == 0) {
        setLandscapeMode();
        if (shown)
            shown->setOrientation(1);
    } else {
        setPortraitMode();
        shown->setOrientation(0);
    }
    restartDisplay();
    setBasicView(kept);
}

void DisplayController::refresh()
{
    if (m_deviceManager)
        m_deviceManager->refresh();
}

void DisplayController::refreshDisplay()
{
    if (!m_displayDeviceView)
        return;
    const QSizeF body = bodySize(m_deviceSize);
    const QSizeF area = m_view->frame().size();
    m_displayDeviceView->setFrameOrigin(QPointF((area.width() - body.width()) / 2, (area.height() - body.height()) / 2));
}
