#pragma once

#include "Canvas/iOSViewView.h"

#include <QColor>

// The drawing view of the tab bar: it covers the whole tab-bar page and
// paints the bar's background in the bar style; the content area and the tab
// buttons are its subviews. Styles: 1 the background picture from the
// top-left corner, 2 a band of the bar colour along the bottom 49 points,
// 4 the bar colour everywhere under a light grey line at the bar's top edge;
// 0, 3 and any other value paint nothing.
class iOSTabBarView : public iOSViewView {
    Q_OBJECT
public:
    using iOSViewView::iOSViewView;

    qint32 barStyle() const { return m_barStyle; }
    void setBarStyle(qint32 style) { m_barStyle = style; }
    QColor barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const QColor& color) { m_barTintColor = color; }
    Image backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const Image& image) { m_backgroundImage = image; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    qint32 m_barStyle = 0;
    QColor m_barTintColor;
    Image m_backgroundImage;
};
