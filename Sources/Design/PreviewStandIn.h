#pragma once

#include "Canvas/DevicePreview.h"

#include <QPointer>
#include <QWidget>

// The device preview until its own controller takes its place: the device
// table's screen sizes, the model code, and the shown screen drawn as a
// picture inside a plain device body on the grey stage.
class PreviewStandIn : public QWidget, public DevicePreview {
    Q_OBJECT
public:
    explicit PreviewStandIn(QWidget* parent = nullptr);

    QWidget* view() override { return this; }
    int deviceModel() const override { return m_deviceModel; }
    void setDeviceModel(int model) override { m_deviceModel = model; }
    QSizeF deviceSize() const override { return m_deviceSize; }
    int deviceType() const { return m_deviceType; }

    void setiPhone4Mode() override { setMode(1, QSizeF(320, 480)); }
    void setiPhone5Mode() override { setMode(2, QSizeF(320, 568)); }
    void setiPhone6Mode() override { setMode(3, QSizeF(375, 667)); }
    void setiPhone6SMode() override { setMode(4, QSizeF(414, 736)); }
    void setiPadMode() override { setMode(20, QSizeF(1024, 768)); }

    void setBasicView(BasicView* screen) override;
    BasicView* basicView() const { return m_basicView; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setMode(int type, const QSizeF& size);

    int m_deviceType = 0;
    int m_deviceModel = 0;
    QSizeF m_deviceSize;
    BasicView* m_basicView = nullptr;
};
