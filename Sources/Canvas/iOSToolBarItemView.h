#pragma once

#include "Canvas/iOSViewView.h"

// Draws a tool-bar item: its icon in white, centred in the 40-point item,
// and its title in small bold light grey along the bottom.
class iOSToolBarItemView : public iOSViewView {
    Q_OBJECT
public:
    using iOSViewView::iOSViewView;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const Image& icone() const { return m_icone; }
    // The icon drawn is the white version, made here once per picture.
    void setIcone(const Image& icone);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QString m_title;
    Image m_icone;
    Image m_whiteIcone;
};
