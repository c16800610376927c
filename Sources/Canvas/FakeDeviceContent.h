#pragma once

#include "Canvas/DeviceContent.h"
#include "Platform/Image.h"

// The device content host of a screen picture: the screen's navigation bar
// over a snapshot of its canvas, stretched to the area under the bar. The
// canvas view stays where and as large as it is: a page laid out for another
// device is pictured laid out for this one, then laid out again as it was.
// Unlike the live preview, the bar's right button keeps its own tint.
class FakeDeviceContent : public DeviceContent {
public:
    explicit FakeDeviceContent(const QRectF& frame);

    // Keeps the screen (nothing keeps the previous one) and lays it out.
    void setBasicView(const BasicView* screen) override;
    // The snapshot shown under the bar; a null image keeps the previous one.
    void setContentImage(const Image& image);

    // The screen as it looks on a device of that size: a snapshot of its
    // canvas view, laid out at the area under its navigation bar, deviceSize
    // points large.
    // What a screen's picture is made of.
    static Image pictureOfScreen(const BasicView* screen, const QSizeF& deviceSize);
    // The same on the device the preview shows.
    static Image pictureOfScreen(const BasicView* screen);

protected:
    void placeContent(const QRectF&) override {}
    bool tintsRightButton() const override { return false; }
};
