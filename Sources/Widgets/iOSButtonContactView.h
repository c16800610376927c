#pragma once

#include "Canvas/iOSViewView.h"
#include "Platform/Image.h"

#include <QColor>
#include <QString>

// The band over the whole view at bgAlpha percent (none without a colour),
// the pictogram 32 x 32 eight points from the left and centred vertically,
// tinted in the text colour, and the caption from x 48. Text and pictogram
// are black when no text colour is set.
class iOSButtonContactView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSButtonContactView(const QRectF& frame = QRectF());

    bool isFlipped() const override { return false; }

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    Image picto() const { return m_picto; }
    void setPicto(const Image& picto) { m_picto = picto; }
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& color) { m_bgColor = color; }
    qint32 bgAlpha() const { return m_bgAlpha; }
    void setBgAlpha(qint32 alpha) { m_bgAlpha = alpha; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QString m_title = QStringLiteral("Button");
    Image m_picto;
    QColor m_bgColor;
    qint32 m_bgAlpha = 0;
    QColor m_textColor;
};
