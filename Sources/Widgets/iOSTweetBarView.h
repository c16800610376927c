#pragma once

#include "Canvas/iOSViewView.h"

// White across its bounds. The separator picture is loaded with the view
// into both of its pictures, which are kept and never drawn.
class iOSTweetBarView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSTweetBarView(const QRectF& frame = QRectF());

    Image separator() const { return m_separator; }
    void setSeparator(const Image& image) { m_separator = image; }
    Image segment() const { return m_segment; }
    void setSegment(const Image& image) { m_segment = image; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Image m_separator;
    Image m_segment;
};
