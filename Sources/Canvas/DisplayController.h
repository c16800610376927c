#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <memory>

class BasicView;
class Canvas;
class DeviceContent;
class DisplayDeviceView;
class DisplayView;
class ScrollView;
class View;

// The device preview: the selected screen at its real size (one screen point
// is one point of the window) inside a drawn phone or tablet body, on a
// light-grey stage in a scrolling area.
//
// The controller keeps the chosen device (a row of the device table), its
// screen size and orientation, and rebuilds the body and an empty content
// host at each device choice; the caller then shows the screen again. The
// orientation lives in each screen's canvas: showing a screen of the other
// orientation switches the device size. "UpdateCanvas" lays the shown screen
// out again.
//
// Device table (deviceType, double resolution, portrait, landscape):
//   0  iPhone     no        320 x 480   480 x 320
//   1  iPhone 4   yes       320 x 480   none: the size stays
//   2  iPhone 5   yes       320 x 568   568 x 320
//   3  iPhone 6   yes       375 x 667   none
//   4  iPhone 6S  yes       414 x 736   none
//   20 iPad       unchanged 1024 x 768  1024 x 768
class DisplayController : public QObject {
    Q_OBJECT
public:
    // The newest controller becomes the shared one.
    DisplayController();
    ~DisplayController() override;

    // The shared controller, made on first use.
    static DisplayController* sharedController();

    // The whole preview area.
    View* view() const;
    ScrollView* scrollView() const { return m_scrollView; }
    // The stage: the scrolling area's document.
    DisplayView* displayView() const { return m_displayView; }
    DisplayDeviceView* displayDeviceView() const;
    DeviceContent* deviceManager() const { return m_deviceManager.get(); }

    void setiPhoneMode();
    void setiPhone4Mode();
    void setiPhone5Mode();
    void setiPhone6Mode();
    void setiPhone6SMode();
    void setiPadMode();
    // The size of the current device type in that orientation; a type
    // without that orientation keeps its size.
    void setPortraitMode();
    void setLandscapeMode();
    // Takes the shown screen's orientation (portrait without one).
    void setOrientation();
    // A new stage, body and empty content host for the device size.
    void restartDisplay();
    // Shows the screen (nothing shows none). A screen whose orientation
    // changes the device size gets a new body of that size.
    void setBasicView(BasicView* screen);
    // The screen shown; nothing once the project has dropped it.
    BasicView* basicView() const;
    // Turns the shown screen between portrait and landscape.
    void rotate();
    // Lays the shown screen out again.
    void refresh();
    // Centres the body in the preview area.
    void refreshDisplay();

    qint32 deviceType() const { return m_deviceType; }
    QSizeF deviceSize() const { return m_deviceSize; }
    // The screen size centred in the preview area.
    QRectF deviceFrame() const { return m_deviceFrame; }
    // 1 to 4 the phones, 10 the tablet, 0 before any choice; only recorded.
    qint32 deviceModel() const { return m_deviceModel; }
    void setDeviceModel(qint32 model) { m_deviceModel = model; }
    qint32 deviceScale() const { return m_deviceScale; }
    void setDeviceScale(qint32 scale) { m_deviceScale = scale; }

    // Body size for a screen size: 40 wider, 200 higher, whole numbers.
    static QSizeF bodySize(const QSizeF& screenSize);

private:
    void setMode(qint32 type, int retina);

    QPointer<View> m_view;
    ScrollView* m_scrollView = nullptr;
    DisplayView* m_displayView = nullptr;
    QPointer<DisplayDeviceView> m_displayDeviceView;
    std::unique_ptr<DeviceContent> m_deviceManager;
    Canvas* canvas() const;

    BasicView* m_basicView = nullptr;
    // Gone with its screen: the screen is shown only while its canvas view lives.
    QPointer<View> m_canvasView;
    qint32 m_deviceType = 0;
    QSizeF m_deviceSize;
    QRectF m_deviceFrame;
    qint32 m_deviceModel = 0;
    qint32 m_deviceScale = 0;
};
