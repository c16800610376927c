#pragma once

#include "Lists/iOSTableCellStore_1View.h"

#include <QVariantMap>

// The tablet's shop row: the shop row's picture, band and title, with the
// title in bold black. It draws an item without keeping it, and reads no
// colour and no image mode from it: the picture is always fitted inside the
// row, the title's colour is its own (none: the label's default).
class iOSTableCellTabletStore_1View : public iOSTableCellStore_1View {
    Q_OBJECT
public:
    explicit iOSTableCellTabletStore_1View(const QRectF& frame = QRectF());

    // The title, the picture (image folder, then cache folder) and the band
    // of "OverlayWhite" and "OverlayAlpha" (0 when absent).
    void setContentItem(const QVariantMap& item);

    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& path) { m_cachePath = path; }
    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& path) { m_imagePath = path; }
    // Nothing sets it: the title shows in the label's default colour.
    QColor labelTextColor() const { return m_labelTextColor; }

private:
    QString m_cachePath;
    QString m_imagePath;
    QColor m_labelTextColor;
};
