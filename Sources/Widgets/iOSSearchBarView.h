#pragma once

#include "Canvas/iOSViewView.h"

// Draws the search bar from its resource pictures: the ground tiled one
// point apart, the field in three slices (two 16-point caps and a stretched
// column) 6 points above the top, the magnifier 14 and the clear button 12
// points above the bottom, and the placeholder at x 40.
class iOSSearchBarView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSSearchBarView(const QRectF& frame = QRectF());

    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString& placeholder) { m_placeholder = placeholder; }
    qint32 style() const { return m_style; }
    void setStyle(qint32 style) { m_style = style; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QString m_placeholder;
    qint32 m_style = 0;
};
