#pragma once

#include "App/ModuleModel.h"
#include "Platform/View.h"

#include <QList>
#include <QVariantList>

class CustomModuleItem;

// The tile picker of the add-module sheet: one 160 x 140 tile per catalogue
// row, flowed into rows that fill the view's width from (20, 20), 20 points
// apart, with a black frame around the chosen tile. The owner reads
// selectedIndex when the user confirms; -1 means nothing was chosen yet.
//
// The tiles take their places at each drawing, which also records their
// rectangles ("X", "Y", "W", "H") for the clicks: a click before the first
// drawing, on a gap, a margin or a tile's very edge, chooses nothing. The
// choice survives new rows and new openings of the sheet.
class CustomModuleListSelector : public View {
    Q_OBJECT
public:
    explicit CustomModuleListSelector(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    void setModules(const QList<ModuleModel>& rows);
    const QList<CustomModuleItem*>& pageViews() const { return m_pageViews; }
    const QVariantList& pageSettings() const { return m_pageSettings; }

    qint32 selectedIndex() const { return m_selectedIndex; }
    // Stores only; no redrawing.
    void setSelectedIndex(qint32 index) { m_selectedIndex = index; }
    // Chooses the tile and redraws.
    void didSelectIndex(qint32 index);

    // Lays the tiles out for the present width and records their rectangles,
    // as a drawing does.
    void layoutTiles();

Q_SIGNALS:
    // The chosen tile changed by a click.
    void selectionChanged(int index);
    // A tile was double-clicked: chosen, and to be added at once.
    void tileActivated(int index);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The tile under the point, or -1 (a gap, a margin, a tile's very edge).
    int tileAt(const QPointF& point) const;

    QList<CustomModuleItem*> m_pageViews;
    QVariantList m_pageSettings;
    QList<QRectF> m_tileRects;
    qint32 m_selectedIndex = -1;
};
