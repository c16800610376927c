#pragma once

#include "Platform/View.h"

#include <QVariantList>

// The background bands of a template row: rectangles that follow the row's
// current size (each the bounds moved by "OffsetLeft" and "OffsetTop" and
// grown by "OffsetRight" and "OffsetBottom"), filled with their "Color" in
// order, each replacing what lies below. It lies over the row's background
// and under the template's views.
class CellBandsView : public View {
    Q_OBJECT
public:
    explicit CellBandsView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    const QVariantList& bands() const { return m_bands; }
    void setBands(const QVariantList& bands);

    // The rectangle a band covers in bounds.
    static QRectF bandRect(const QVariantMap& band, const QRectF& bounds);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QVariantList m_bands;
};
