#pragma once

#include "Canvas/iOSViewView.h"

#include <QColor>
#include <QString>

// Fills the shape (the bounds inset by the margins, rounded by `corner`)
// with `bgColor`, outlines it in `borderColor` when `border` is on, and
// centres the caption in the whole view. Without a background colour nothing
// is filled, and without a border colour nothing is outlined.
class iOSButtonFullWidthView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSButtonFullWidthView(const QRectF& frame = QRectF());

    bool isFlipped() const override { return false; }

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color) { m_borderColor = color; }
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& color) { m_bgColor = color; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    qint32 marginH() const { return m_marginH; }
    void setMarginH(qint32 margin) { m_marginH = margin; }
    qint32 marginV() const { return m_marginV; }
    void setMarginV(qint32 margin) { m_marginV = margin; }
    qint32 corner() const { return m_corner; }
    void setCorner(qint32 corner) { m_corner = corner; }
    bool border() const { return m_border; }
    void setBorder(bool border) { m_border = border; }

    // The shape in the view's y-up coordinates.
    QRectF shapeRect() const;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QString m_title;
    QColor m_borderColor;
    QColor m_bgColor;
    QColor m_textColor;
    qint32 m_marginH = 0;
    qint32 m_marginV = 0;
    qint32 m_corner = 0;
    bool m_border = false;
};
