#pragma once

#include "Canvas/CustomDeviceSelectorDataSource.h"
#include "Canvas/CustomDeviceSelectorDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class CustomDeviceSelector;
class DisplayController;
class PreviewButton;
class QPushButton;
class QSlider;
class QWidget;

// The toolbar above the device preview: the device tabs (phone and tablet), a scale slider that
// stays hidden, and the Preview and Publish buttons. A device choice becomes a
// device mode of the preview and is stored under "DeviceConfiguration". The
// design workspace makes it after the preview; the newest one is the shared one.
class DisplayToolbarController : public QObject,
                                 public CustomDeviceSelectorDelegate,
                                 public CustomDeviceSelectorDataSource {
public:
    // The preview is not owned; the Publish button, publishing's own, is taken
    // over. Sets the controls up and chooses the 320 x 568 phone.
    DisplayToolbarController(DisplayController* display, QPushButton* publishButton);
    ~DisplayToolbarController() override;

    // The one made by the design workspace; nothing before it.
    static DisplayToolbarController* sharedController();

    QWidget* view() const { return m_view; }
    CustomDeviceSelector* deviceSelector() const { return m_deviceSelector; }
    QSlider* scaleSlider() const { return m_scaleSlider; }
    PreviewButton* previewButton() const { return m_previewButton; }
    QPushButton* publishButton() const { return m_publishButton; }
    // The tabs offered by the selector: the phone (tag 2) and the tablet (tag 10).
    const QList<QVariantMap>& devices() const { return m_devices; }
    // Marks the tab of the kind of device of the model (1 to 4 the phone, 10
    // the tablet) without choosing it again: the device may have been chosen
    // elsewhere (the window's phone and tablet commands).
    void showDeviceModel(int model);

    void hidePublishButton(bool hide);

    // Saves, then starts the test on a device: at once, or 1 second after a first save.
    void preview();
    void testOnDevice();
    void testOnDeviceWithDelay();
    // Saves without waiting, then starts publishing to the app stores.
    void publishAppStore();

    int numberOfTabsInDeviceView(CustomDeviceSelector* selector) override;
    QVariantMap deviceView(CustomDeviceSelector* selector, int index) override;
    void deviceViewDidSelectTag(CustomDeviceSelector* selector, int tag) override;

    // The delay before the test after a first save, in milliseconds.
    static constexpr int FirstSaveDelayMs = 1000;

private:
    void awakeFromNib();

    QPointer<DisplayController> m_preview;
    QPointer<QWidget> m_view;
    CustomDeviceSelector* m_deviceSelector = nullptr;
    QSlider* m_scaleSlider = nullptr;
    PreviewButton* m_previewButton = nullptr;
    QPushButton* m_publishButton = nullptr;
    QList<QVariantMap> m_devices;
};
