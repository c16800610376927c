#pragma once

#include <QPointer>
#include <QRectF>
#include <QSizeF>

class BasicView;
class Canvas;
class DeviceContentView;
class View;
class iOSNavigationBarView;
class iOSSimpleView;

// The host of the shown screen inside the device body: the screen area
// (view), the screen's navigation bar at its top when the screen shows a
// header, under it the strip of the screen's note of what to set when it has
// one, and under those the area (contentView) that holds the screen's canvas
// view. The layout is made again on every refresh.
//
// The canvas view is lent, not owned: it leaves the host when another screen
// comes, and when the host is destroyed, so it lives on with its canvas. A
// screen counts as shown only while its canvas view lives: a screen that the
// project drops while it is shown is simply forgotten.
class DeviceContent {
public:
    explicit DeviceContent(const QRectF& frame);
    virtual ~DeviceContent();
    DeviceContent(const DeviceContent&) = delete;
    DeviceContent& operator=(const DeviceContent&) = delete;

    // The screen area.
    DeviceContentView* view() const;
    View* contentView() const { return m_contentView.data(); }
    iOSNavigationBarView* navBarView() const;

    const BasicView* basicView() const;
    // Shows the screen (nothing shows none) under its navigation bar.
    virtual void setBasicView(const BasicView* screen);
    // Lays the shown screen out again: the bar, the content area and the canvas view.
    void refresh();
    // Builds the navigation bar from the screen's root control; the layout adds it.
    void setNavigationBar(iOSSimpleView* root);

    QSizeF deviceSize() const { return m_deviceSize; }
    void setDeviceSize(const QSizeF& size) { m_deviceSize = size; }

protected:
    // For hosts whose content area is another kind of view.
    DeviceContent(const QRectF& frame, View* contentView);
    // Puts what shows the screen in the content area, whose frame is rect.
    virtual void placeContent(const QRectF& rect);
    // Whether the right bar button takes the header's tint.
    virtual bool tintsRightButton() const { return true; }
    // Keeps the screen as the one shown, without moving its canvas view.
    void holdScreen(const BasicView* screen);
    Canvas* canvas() const;

private:
    QPointer<DeviceContentView> m_view;
    QPointer<View> m_contentView;
    QPointer<iOSNavigationBarView> m_navBarView;
    QPointer<View> m_noteView;
    QPointer<View> m_canvasView;
    const BasicView* m_basicView = nullptr;
    QSizeF m_deviceSize;
};
