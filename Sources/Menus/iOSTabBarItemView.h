#pragma once

#include "Canvas/iOSViewView.h"

// A stand-alone drawing of one tab: a picture above a small bold light grey
// title, both centred. It starts with the application picture "TabBarIconHome.png".
class iOSTabBarItemView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSTabBarItemView(const QRectF& frame = QRectF());

    QString title() const { return m_title; }
    // A null title is ignored.
    void setTitle(const QString& title);
    Image itemImage() const { return m_itemImage; }
    QString imagePath() const { return m_imagePath; }
    // A non-empty path replaces the stored one; the picture is then read
    // again from the stored path (a null image when it names no picture).
    void setImage(const QString& path);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Image m_itemImage;
    QString m_title;
    QString m_imagePath;
};
