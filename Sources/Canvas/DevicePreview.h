#pragma once

#include <QSizeF>

class BasicView;
class QWidget;

// What the design workspace, the preview toolbar and the main window ask of
// the device preview: the device choice and the screen shown. The preview's
// controller answers it; the toolbar and the main window hold it without
// ownership.
class DevicePreview {
public:
    virtual ~DevicePreview() = default;

    virtual QWidget* view() = 0;

    // The model code other parts compare: 1 to 4 for the phones, 10 for the tablet.
    virtual int deviceModel() const = 0;
    // Records the code only; no view changes.
    virtual void setDeviceModel(int model) = 0;
    // The screen size of the current device and orientation, in points.
    virtual QSizeF deviceSize() const = 0;

    // Device modes: each rebuilds the preview empty until the next setBasicView.
    virtual void setiPhone4Mode() = 0;
    virtual void setiPhone5Mode() = 0;
    virtual void setiPhone6Mode() = 0;
    virtual void setiPhone6SMode() = 0;
    virtual void setiPadMode() = 0;

    // The screen to show, or nothing.
    virtual void setBasicView(BasicView* screen) = 0;
};
