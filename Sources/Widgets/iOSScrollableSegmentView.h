#pragma once

#include "Canvas/iOSViewView.h"

#include <QList>
#include <QStringList>

// The titles left to right on white, at rest: no selection, no scrolling;
// the view's edge cuts what runs past it.
class iOSScrollableSegmentView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSScrollableSegmentView(const QRectF& frame = QRectF());

    QStringList segments() const { return m_segments; }
    // Plain: the model asks for the redraw.
    void setSegments(const QStringList& segments) { m_segments = segments; }

    // Where titles of these widths are drawn: each at x + 16, after which x
    // becomes the whole part of x + 32 + its width. end receives the last x.
    static QList<double> titlePositions(const QList<double>& widths, double* end = nullptr);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QStringList m_segments;
};
