/*
 * Shows the add-module catalogue as a grid of CustomModuleItem tiles and tracks which tile the
 * user chose. setModules replaces the tiles. Each drawing runs layoutTiles, which places the tiles
 * and records their rectangles. The mouse handlers map clicks onto those rectangles to change the
 * selection and emit the signals.
 */
#include "Inspectors/CustomModuleListSelector.h"

#include "Inspectors/CustomModuleItem.h"

#include <QMouseEvent>

namespace {

constexpr double kTileWidth = 160;
constexpr double kTileHeight = 140;
constexpr double kMargin = 20;

}

CustomModuleListSelector::CustomModuleListSelector(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void CustomModuleListSelector::setModules(const QList<ModuleModel>& rows)
{
    // The old tiles are deleted and their rectangles dropped, so clicks choose nothing until the
    // next drawing; m_selectedIndex is kept.
    qDeleteAll(m_pageViews);
    m_pageViews.clear();
    m_pageSettings.clear();
    m_tileRects.clear();
    for (const ModuleModel& row : rows) {
        auto* tile = new CustomModuleItem(QRectF(0, 0, kTileWidth, kTileHeight));
        tile->setTitle(row.title());
        tile->setDescModule(row.descModule());
        tile->setImage(row.image());
        tile->setBackgroundColor(row.backgroundColor());
        m_pageViews.append(tile);
        addSubview(tile);
        tile->show();
    }
    update();
}

void CustomModuleListSelector::didSelectIndex(qint32 index)
{
    m_selectedIndex = index;
    setNeedsDisplay();
}

void CustomModuleListSelector::layoutTiles()
{
    m_pageSettings.clear();
    m_tileRects.clear();
    const double width = bounds().width();
    double x = kMargin;
    double y = kMargin;
    for (CustomModuleItem* tile : m_pageViews) {
        // Tested before every tile, the first included: a tile goes only
        // where a margin still fits on its right.
        if (x + kMargin + kTileWidth > width) {
            x = kMargin;
            y += kMargin + kTileHeight;
        }
        const QRectF rect(x, y, kTileWidth, kTileHeight);
        // Only a moved tile is given a new frame, since this runs at every drawing.
        if (tile->frame() != rect)
            tile->setFrame(rect);
        m_tileRects.append(rect);
        m_pageSettings.append(QVariantMap{{QStringLiteral("X"), qint64(x)},
                                          {QStringLiteral("Y"), qint64(y)},
                                          {QStringLiteral("W"), qint64(kTileWidth)},
                                          {QStringLiteral("H"), qint64(kTileHeight)}});
        x += kMargin + kTileWidth;
    }
}

void CustomModuleListSelector::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), Qt::white);
    layoutTiles();
    if (m_selectedIndex >= 0 && m_selectedIndex < m_tileRects.size()) {
        const QRectF tile = m_tileRects.at(m_selectedIndex);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // A 1-point line around the 164 x 144 rectangle, 2 points outside the tile.
        painter.drawRect(QRectF(tile.x() - 2, tile.y() - 2, 164 - 1, 144 - 1));
        painter.restore();
    }
}

int CustomModuleListSelector::tileAt(const QPointF& p) const
{
    for (qsizetype i = 0; i < m_tileRects.size(); ++i) {
        const QRectF& r = m_tileRects.at(i);
        // Strict comparisons: a point on a tile's border belongs to no tile.
        if (r.left() < p.x() && p.x() < r.right() && r.top() < p.y() && p.y() < r.bottom())
            return int(i);
    }
    return -1;
}

void CustomModuleListSelector::mousePressEvent(QMouseEvent* event)
{
    if (const int index = tileAt(event->position()); index >= 0) {
        didSelectIndex(qint32(index));
        // Emitted after the choice is stored and a redraw requested, so listeners read the new
        // selectedIndex.
        Q_EMIT selectionChanged(index);
    }
    View::mousePressEvent(event);
}

void CustomModuleListSelector::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (const int index = tileAt(event->position()); index >= 0) {
        didSelectIndex(qint32(index));
        Q_EMIT selectionChanged(index);
        Q_EMIT tileActivated(index);
        // A double click on a tile stops here; anywhere else it goes on to the base class.
        return;
    }
    View::mouseDoubleClickEvent(event);
}
