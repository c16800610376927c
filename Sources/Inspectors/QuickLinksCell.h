#pragma once

#include "Platform/Image.h"

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;
class QuickLinksCellManager;

// Draws one row of the quick-links table: a grey gradient, the service's
// name, an optional icon and the drag handle on the right, and puts the row's
// manager's check box and link field in their places on the table. The table
// keeps one cell for all rows and fills it before each row.
class QuickLinksCell {
public:
    static constexpr double RowHeight = 72;

    QuickLinksCell();

    QString serviceName() const { return m_serviceName; }
    void setServiceName(const QString& name) { m_serviceName = name; }
    QString serviceLink() const { return m_serviceLink; }
    void setServiceLink(const QString& link) { m_serviceLink = link; }
    bool slider() const { return m_slider; }
    void setSlider(bool slider) { m_slider = slider; }
    const Image& image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }
    QuickLinksCellManager* manager() const { return m_manager; }
    void setManager(QuickLinksCellManager* manager) { m_manager = manager; }
    const Image& imageSlider() const { return m_imageSlider; }

    // The check box at x 8, centred vertically, and the link field at x 72,
    // 32 below the row's top, both on the control view; the manager then
    // counts as displayed. The table calls it when
    // it lays out its rows, not while painting, so the controls stay put.
    void placeControls(const QRectF& cellFrame, QWidget* controlView) const;
    // Paints the row (not the controls) into the table's coordinates.
    void drawWithFrame(QPainter& painter, const QRectF& cellFrame, bool highlighted) const;

    // The icon's place: its own size at x + 3, centred vertically (rounded
    // up); the zero rectangle without an icon.
    QRectF imageFrameForCellFrame(const QRectF& cellFrame) const;
    // Where the name's text starts (its top-left corner).
    static QPointF serviceNameOrigin(const QRectF& cellFrame);

private:
    QString m_serviceName;
    QString m_serviceLink;
    bool m_slider = false;
    Image m_image;
    Image m_imageSlider;
    QuickLinksCellManager* m_manager = nullptr;
};
