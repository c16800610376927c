#pragma once

#include "Canvas/iOSViewView.h"

#include <QColor>
#include <QString>

// A caption two points above the centre, in a frame with rounded corners
// (radius 8) that clips what is drawn and whose border (1.5 wide, black
// until set otherwise) is drawn over it. An unset border colour draws no
// border. The view's own colours are kept for its model; it paints none.
class iOSButtonFlatView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSButtonFlatView(const QRectF& frame = QRectF());

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color) { m_borderColor = color; }
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& color) { m_bgColor = color; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }

    // The frame's own look.
    QColor frameBorderColor() const { return m_frameBorderColor; }
    void setFrameBorderColor(const QColor& color) { m_frameBorderColor = color; }
    double frameBorderWidth() const { return m_frameBorderWidth; }
    double frameCornerRadius() const { return m_frameCornerRadius; }

    // Top-left corner of a caption of that size in bounds of that size.
    static QPointF captionOrigin(const QSizeF& bounds, const QSizeF& caption);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QString m_title;
    QColor m_borderColor;
    QColor m_bgColor;
    QColor m_textColor;
    QColor m_frameBorderColor = Qt::black;
    double m_frameBorderWidth = 1.5;
    double m_frameCornerRadius = 8;
};
