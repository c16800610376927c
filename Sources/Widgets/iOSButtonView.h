#pragma once

#include "Canvas/iOSViewView.h"
#include "Platform/Image.h"

#include <QColor>
#include <QString>

// Draws the system, custom and large buttons in one of three looks:
//   0   the background picture (whole at its size from the top-left corner
//       in image mode 0, three slices across the width in mode 1, none in
//       any other mode) under a centred caption;
//   1   a rounded outline along the bounds around the centred caption;
//   10  the add-contact pictogram alone.
// Any other style draws nothing.
class iOSButtonView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSButtonView(const QRectF& frame = QRectF());

    qint32 style() const { return m_style; }
    void setStyle(qint32 style) { m_style = style; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    Image image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }
    qint32 imageMode() const { return m_imageMode; }
    void setImageMode(qint32 mode) { m_imageMode = mode; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void drawBackground(QPainter& painter) const;
    void drawCaption(QPainter& painter) const;

    qint32 m_style = 0;
    QString m_title = QStringLiteral("Button");
    Image m_image;
    qint32 m_imageMode = 0;
    QColor m_textColor;
};
