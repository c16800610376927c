/*
 * Builds the toolbar widget and answers the device selector as its delegate and data source. A
 * selected tab becomes a device model and device mode on the preview, a device kind on the
 * workspace window, and a stored default. The Preview and Publish buttons first ask the workspace
 * window to save, and act only in the save's callback once it reports success. The toolbar is the
 * shared one only once awakeFromNib has run.
 */
#include "Canvas/DisplayToolbarController.h"

#include "Canvas/CustomDeviceSelector.h"
#include "Canvas/DisplayController.h"
#include "Canvas/PreviewButton.h"
#include "Design/WorkspaceLink.h"
#include "Platform/Image.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/UserDefaults.h"

#include <QHBoxLayout>
#include <QSlider>

namespace {
namespace displaytoolbar {

QPointer<DisplayToolbarController>& shared()
{
    // A QPointer turns null when the toolbar is destroyed, so sharedController() then returns
    // nullptr rather than a dangling pointer.
    static QPointer<DisplayToolbarController> instance;
    return instance;
}

constexpr int kPhoneTag = 2;
constexpr int kTabletTag = 10;

// The outline of a device held upright (the phone) or across (the tablet),
// drawn black for the selector to tint.
Image devicePictogram(const QSizeF& body, const QSizeF& screen)
{
    const QSizeF size(26, 24);
    return Image::render(size, [=](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1.6));
        // Centred across the 26 x 24 image, with its bottom edge 1 point above the image's bottom;
        // the phone's 13 x 21 outline starts at (6.5, 2).
        const QRectF outline((size.width() - body.width()) / 2, size.height() - body.height() - 1, body.width(), body.height());
        painter.drawRoundedRect(outline, 2.5, 2.5);
        QRectF inner(QPointF(), screen);
        inner.moveCenter(outline.center());
        // The translucent black fill keeps the screen visibly distinct from the outline after
        // tinting.
        painter.fillRect(inner, QColor(0, 0, 0, 90));
    });
}

} // namespace displaytoolbar
}

DisplayToolbarController::DisplayToolbarController(DisplayController* display, QPushButton* publishButton)
    : m_preview(display)
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("DisplayToolbar"));
    m_view->setFixedHeight(56);
    auto* layout = new QHBoxLayout(m_view);
    layout->setContentsMargins(16, 8, 16, 8);
    // Only the height, 40, matters here; awakeFromNib sets the width from the number of tabs.
    m_deviceSelector = new CustomDeviceSelector(QRectF(0, 0, 0, 40));
    m_scaleSlider = new QSlider(Qt::Horizontal);
    m_previewButton = new PreviewButton;
    m_previewButton->setFixedSize(110, 32);
    // Without a given button a new one is made, so the member is never null.
    m_publishButton = publishButton ? publishButton : new QPushButton;
    m_publishButton->setFixedSize(110, 32);
    layout->addWidget(m_deviceSelector);
    layout->addWidget(m_scaleSlider);
    layout->addStretch();
    layout->addWidget(m_previewButton);
    layout->addWidget(m_publishButton);
    QObject::connect(m_previewButton, &QPushButton::clicked, this, [this] { preview(); });
    QObject::connect(m_publishButton, &QPushButton::clicked, this, [this] { publishAppStore(); });
    // Runs last because it configures the widgets made above.
    awakeFromNib();
}

DisplayToolbarController::~DisplayToolbarController()
{
    // Children and layout go with the widget; if it was destroyed elsewhere, the QPointer is null
    // and delete does nothing.
    delete m_view;
}

DisplayToolbarController* DisplayToolbarController::sharedController()
{
    return displaytoolbar::shared().data();
}

void DisplayToolbarController::awakeFromNib()
{
    // A phone and a tablet tab, so the selector shows which kind of device the
    // preview is on and switches between the two.
    m_devices = {
        {{QStringLiteral("Image"), QVariant::fromValue(displaytoolbar::devicePictogram(QSizeF(13, 21), QSizeF(8, 13)))},
         {QStringLiteral("Tag"), displaytoolbar::kPhoneTag},
         {QStringLiteral("Name"), Localized(QStringLiteral("DEVICE_TAB_PHONE"))}},
        {{QStringLiteral("Image"), QVariant::fromValue(displaytoolbar::devicePictogram(QSizeF(23, 17), QSizeF(17, 11)))},
         {QStringLiteral("Tag"), displaytoolbar::kTabletTag},
         {QStringLiteral("Name"), Localized(QStringLiteral("DEVICE_TAB_TABLET"))}},
    };
    // 60 points per tab, so two tabs make the selector 120 wide; the fixed width and the frame are
    // kept equal.
    m_deviceSelector->setFixedWidth(60 * int(m_devices.size()));
    m_deviceSelector->setFrame(QRectF(m_deviceSelector->frame().topLeft(),
                                      QSizeF(60.0 * m_devices.size(), m_deviceSelector->frame().height())));
    m_deviceSelector->setTabItemWidth(60);
    m_deviceSelector->setDelegate(this);
    m_deviceSelector->setDataSource(this);
    // Whatever an earlier run stored, the preview starts on the 320 x 568 phone.
    m_deviceSelector->setSelectedTag(2);
    m_scaleSlider->hide();
    m_previewButton->show();
    m_previewButton->setText(Localized(QStringLiteral("MAIN_WINDOW_PREVIEW_BUTTON_TITLE")));
    m_publishButton->show();
    m_publishButton->setText(Localized(QStringLiteral("MAIN_WINDOW_PUBLISH_BUTTON_TITLE")));
    // From here on, sharedController() returns this toolbar.
    displaytoolbar::shared() = this;
}

void DisplayToolbarController::hidePublishButton(bool hide)
{
    m_publishButton->setVisible(!hide);
}

void DisplayToolbarController::preview()
{
    // The save answers later; the guarded pointer lets the callback skip its work if the toolbar
    // has gone by then.
    QPointer<DisplayToolbarController> self(this);
    WorkspaceLink* window = WorkspaceLink::shared();
    if (!window)
        return;
    window->saveToSend([self](bool saved, bool firstSave) {
        if (!saved || !self)
            return;
        // After a first save the test waits FirstSaveDelayMs before it starts.
        if (firstSave)
            self->testOnDeviceWithDelay();
        else
            self->testOnDevice();
    });
}

void DisplayToolbarController::testOnDevice()
{
    WorkspaceLink* window = WorkspaceLink::shared();
    // The preview starts only if icons and splash screen were generated.
    if (window && window->generateIconsAndSplashScreen())
        window->preview();
}

void DisplayToolbarController::testOnDeviceWithDelay()
{
    QPointer<DisplayToolbarController> self(this);
    MainThread::after(FirstSaveDelayMs, [self] {
        if (self)
            self->testOnDevice();
    });
}

void DisplayToolbarController::publishAppStore()
{
    // The listing is of the project as saved: a save that failed has said why
    // and, unless tried again until it lands, stops here.
    QPointer<DisplayToolbarController> self(this);
    WorkspaceLink* window = WorkspaceLink::shared();
    if (!window)
        return;
    window->saveToSend([self](bool saved, bool) {
        // Fetched again inside the callback, since the window present when the save began may be
        // gone.
        WorkspaceLink* window = WorkspaceLink::shared();
        if (!saved || !self || !window)
            return;
        if (window->generateIconsAndSplashScreen())
            window->publishAppStore();
    });
}

int DisplayToolbarController::numberOfTabsInDeviceView(CustomDeviceSelector*)
{
    return int(m_devices.size());
}

QVariantMap DisplayToolbarController::deviceView(CustomDeviceSelector*, int index)
{
    // An index out of range gives an empty map.
    return m_devices.value(index);
}

void DisplayToolbarController::deviceViewDidSelectTag(CustomDeviceSelector*, int tag)
{
    if (m_preview) {
        switch (tag) {
        // The tab tag doubles as the device model: 2, 3 and 4 pick the 320 x 568, 375 x 667 and
        // 414 x 736 phones, 10 the tablet.
        case 2:
            m_preview->setDeviceModel(2);
            m_preview->setiPhone5Mode();
            break;
        case 3:
            m_preview->setDeviceModel(3);
            m_preview->setiPhone6Mode();
            break;
        case 4:
            m_preview->setDeviceModel(4);
            m_preview->setiPhone6SMode();
            break;
        case 10:
            m_preview->setDeviceModel(10);
            m_preview->setiPadMode();
            break;
        default: // 1 and anything unknown: the 320 x 480 phone
            m_preview->setDeviceModel(1);
            m_preview->setiPhone4Mode();
            break;
        }
    }
    // Only tag 10 counts as the tablet; every other tag shows the phone.
    if (WorkspaceLink* window = WorkspaceLink::shared())
        window->showDevice(tag == 10);
    // The tag is stored as a 64-bit number and written out at once.
    UserDefaults::standardUserDefaults().setObject(qint64(tag), QStringLiteral("DeviceConfiguration"));
    UserDefaults::standardUserDefaults().synchronize();
    // Marks the tab from the model just recorded, so tags 3 and 4 still light the phone tab.
    if (m_preview)
        showDeviceModel(m_preview->deviceModel());
}

void DisplayToolbarController::showDeviceModel(int model)
{
    // Models 1 to 4 map to the phone tab and 10 to the tablet; any other model, 0 included, gives
    // tag 0, which neither tab carries.
    m_deviceSelector->showSelectedTag(model == 10 ? displaytoolbar::kTabletTag : model >= 1 && model <= 4 ? displaytoolbar::kPhoneTag : 0);
}
