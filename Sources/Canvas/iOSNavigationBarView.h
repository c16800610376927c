#pragma once

#include "Canvas/iOSViewView.h"

#include <QColor>
#include <memory>

class iOSBarButtonItem;

// Draws a navigation bar: the background of its type, the grey separator
// along the bottom and the centred title, with its two bar button items as
// subviews (the left at (8, 6), the right at the right edge).
class iOSNavigationBarView : public iOSViewView {
    Q_OBJECT
public:
    // Title "Title", type 0, both items made and placed.
    explicit iOSNavigationBarView(const QRectF& frame = QRectF());
    ~iOSNavigationBarView() override;

    // The right item's width to its text or icon plus 20, against the right edge less 8.
    void layoutButtons();

    qint32 type() const { return m_type; }
    void setType(qint32 type) { m_type = type; }
    qint32 hasBackButton() const { return m_hasBackButton; }
    void setHasBackButton(qint32 value) { m_hasBackButton = value; }
    qint32 hasRightButton() const { return m_hasRightButton; }
    void setHasRightButton(qint32 value) { m_hasRightButton = value; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color) { m_tintColor = color; }
    QColor tintTextColor() const { return m_tintTextColor; }
    void setTintTextColor(const QColor& color) { m_tintTextColor = color; }
    const Image& customImage() const { return m_customImage; }
    void setCustomImage(const Image& image) { m_customImage = image; }
    iOSBarButtonItem* leftButton() const { return m_leftButton.get(); }
    iOSBarButtonItem* rightButton() const { return m_rightButton.get(); }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    qint32 m_type = 0;
    qint32 m_hasBackButton = 0;
    qint32 m_hasRightButton = 0;
    QString m_title;
    QColor m_tintColor;
    QColor m_tintTextColor;
    Image m_customImage;
    std::unique_ptr<iOSBarButtonItem> m_leftButton;
    std::unique_ptr<iOSBarButtonItem> m_rightButton;
};
