#include "Canvas/DisplayToolbarController.h"

#include "App/MainWindowController.h"
#include "App/TemplateManager.h"
#include "Canvas/CustomDeviceSelector.h"
#include "Canvas/DisplayController.h"
#include "Canvas/PreviewButton.h"
#include "Inspectors/TemplateController.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/UserDefaults.h"
#include "Publish/PublishButton.h"

#include <QHBoxLayout>
#include <QSlider>

namespace {

QPointer<DisplayToolbarController>& shared()
{
    static QPointer<DisplayToolbarController> instance;
    return instance;
}

}

DisplayToolbarController::DisplayToolbarController(DisplayController* display)
    : m_preview(display)
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("DisplayToolbar"));
    m_view->setFixedHeight(56);
    auto* layout = new QHBoxLayout(m_view);
    layout->setContentsMargins(16, 8, 16, 8);
    m_deviceSelector = new CustomDeviceSelector(QRectF(0, 0, 0, 40));
    m_scaleSlider = new QSlider(Qt::Horizontal);
    m_previewButton = new PreviewButton;
    m_previewButton->setFixedSize(110, 32);
    m_publishButton = new PublishButton;
    m_publishButton->setFixedSize(110, 32);
    layout->addWidget(m_deviceSelector);
    layout->addWidget(m_scaleSlider);
    layout->addStretch();
    layout->addWidget(m_previewButton);
    layout->addWidget(m_publishButton);
    QObject::connect(m_previewButton, &QPushButton::clicked, this, [this] { preview(); });
    QObject::connect(m_publishButton, &QPushButton::clicked, this, [this] { publishAppStore(); });
    awakeFromNib();
}

DisplayToolbarController::~DisplayToolbarController()
{
    delete m_view;
}

DisplayToolbarController* DisplayToolbarController::sharedController()
{
    return shared().data();
}

void DisplayToolbarController::awakeFromNib()
{
    m_devices.clear();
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
    shared() = this;
}

void DisplayToolbarController::hidePublishButton(bool hide)
{
    m_publishButton->setVisible(!hide);
}

void DisplayToolbarController::preview()
{
    QPointer<DisplayToolbarController> self(this);
    MainWindowController::sharedController()->save([self](bool saved, bool firstSave) {
        if (!saved || !self)
            return;
        if (firstSave)
            self->testOnDeviceWithDelay();
        else
            self->testOnDevice();
    });
}

void DisplayToolbarController::testOnDevice()
{
    MainWindowController* window = MainWindowController::sharedController();
    window->generateIconsAndSplashScreen();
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
    MainWindowController* window = MainWindowController::sharedController();
    window->save();
    window->generateIconsAndSplashScreen();
    window->publishAppStore();
}

int DisplayToolbarController::numberOfTabsInDeviceView(CustomDeviceSelector*)
{
    return int(m_devices.size());
}

QVariantMap DisplayToolbarController::deviceView(CustomDeviceSelector*, int index)
{
    return m_devices.value(index);
}

void DisplayToolbarController::deviceViewDidSelectTag(CustomDeviceSelector*, int tag)
{
    if (m_preview) {
        switch (tag) {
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
    // The main window may still be setting itself up (it makes this toolbar).
    if (MainWindowController* window = MainWindowController::existingController()) {
        if (window->templateController() && window->templateController()->templateManager())
            window->templateController()->templateManager()->refreshAllModules();
        window->refreshAppDesignController();
    }
    UserDefaults::standardUserDefaults().setObject(qint64(tag), QStringLiteral("DeviceConfiguration"));
    UserDefaults::standardUserDefaults().synchronize();
}
