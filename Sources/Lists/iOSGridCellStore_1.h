#pragma once

#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Platform/ImageView.h"
#include "Canvas/iOSViewView.h"

#include <QColor>
#include <QPointer>
#include <QVariantMap>

// The shop's grid tile: a category's or product's picture under a band that
// carries its title. Everything is read from the content item at each
// refresh: the band's grey and opacity ("OverlayWhite", "OverlayAlpha"), the
// colours ("TextColor", "BGColor", colour values), the picture's mode
// ("ImageMode", 0 when absent: the picture at its own size).
//
// Its parts keep the places computed for the size it was made with and
// never move: a larger tile shows them at their first places.
class iOSGridCellStore_1 : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSGridCellStore_1(const QRectF& frame);

    void refresh();

    OVImageView* imageView() const { return m_imageView; }
    ImageView* overlayView() const { return m_overlayView; }
    NSLabel* titleLabel() const { return m_titleLabel; }

    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& path) { m_imagePath = path; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& path) { m_cachePath = path; }
    const QVariantMap& contentItem() const { return m_contentItem; }
    void setContentItem(const QVariantMap& item) { m_contentItem = item; }
    QColor labelTextColor() const { return m_labelTextColor; }
    void setLabelTextColor(const QColor& color) { m_labelTextColor = color; }
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& color) { m_bgColor = color; }
    qint32 overlayWhite() const { return m_overlayWhite; }
    void setOverlayWhite(qint32 white) { m_overlayWhite = white; }
    qint32 overlayAlpha() const { return m_overlayAlpha; }
    void setOverlayAlpha(qint32 alpha) { m_overlayAlpha = alpha; }

protected:
    // The ground: bgColor, white when there is none.
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QPointer<OVImageView> m_imageView;
    QPointer<ImageView> m_overlayView;
    QPointer<NSLabel> m_titleLabel;
    QString m_imagePath;
    QString m_cachePath;
    QVariantMap m_contentItem;
    QColor m_labelTextColor;
    QColor m_bgColor;
    qint32 m_overlayWhite = 0;
    qint32 m_overlayAlpha = 0;
};
