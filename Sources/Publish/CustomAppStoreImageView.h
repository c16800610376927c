#pragma once

#include "Platform/View.h"

#include <QColor>

// A device picture for the listing page: the picture's shape in white,
// 160 x 240 points, centred across the view with its top 8 points below the
// view's top, over the background colour. y grows upwards.
class CustomAppStoreImageView : public View {
    Q_OBJECT
public:
    explicit CustomAppStoreImageView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    bool isFlipped() const override { return false; }

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    const Image& image() const { return m_image; }
    void setImage(const Image& image);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QColor m_backgroundColor;
    Image m_image;
};
