#include "Platform/TileMapView.h"

#include "Platform/HTTPClient.h"
#include "Platform/Log.h"
#include "Platform/MapAnnotation.h"
#include "Platform/MapCircle.h"
#include "Platform/MapPinAnnotationView.h"
#include "Platform/MapTileSource.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// The land colour of an empty map, also shown where a tile is missing.
const QColor kGround(0xEF, 0xEC, 0xE6);
// Zooming out stops once the world is this many points wide.
constexpr double kMinScale = 128;
constexpr double kMaxScale = MapGeometry::TileSize * (1 << (MapGeometry::MaxZoom + 2));
constexpr int kStandInLevels = 4;

QRect pixelRect(const QRectF& rect)
{
    // Shared edges round alike, so neighbouring tiles meet without a seam.
    const int left = int(std::lround(rect.left()));
    const int top = int(std::lround(rect.top()));
    return QRect(left, top, int(std::lround(rect.right())) - left, int(std::lround(rect.bottom())) - top);
}

}

TileMapView::TileMapView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
    , m_cache(TileCacheLimit)
{
    m_region = MapGeometry::clamped(MapRegion{{0, 0}, {2 * MapGeometry::MaxLatitude, 360}});
    m_viewport = MapGeometry::viewportFitting(m_region, frame.size());
    setCursor(Qt::OpenHandCursor);
    m_holdTimer = new QTimer(this);
    m_holdTimer->setSingleShot(true);
    m_holdTimer->setInterval(ClickAndHoldMs);
    connect(m_holdTimer, &QTimer::timeout, this, [this] { clickAndHold(); });
    scheduleLoad();
}

TileMapView::~TileMapView()
{
    cancelAll();
}

void TileMapView::setRegion(const MapRegion& given, bool animated)
{
    const MapRegion region = MapGeometry::clamped(given);
    if (region == m_region)
        return;
    m_region = region;
    m_viewport = MapGeometry::viewportFitting(m_region, frame().size());
    viewportChanged();
    Q_EMIT regionDidChange(animated);
}

void TileMapView::setCenterCoordinate(const MapCoordinate& coordinate, bool animated)
{
    setRegion(MapRegion{coordinate, m_region.span}, animated);
}

void TileMapView::setFrame(const QRectF& newFrame)
{
    const QSizeF oldSize = frame().size();
    View::setFrame(newFrame);
    if (frame().size() == oldSize)
        return;
    m_viewport = MapGeometry::viewportFitting(m_region, frame().size());
    viewportChanged();
}

void TileMapView::viewportChanged()
{
    update();
    scheduleLoad();
}

void TileMapView::addAnnotation(const std::shared_ptr<MapAnnotation>& annotation)
{
    if (!annotation || viewForAnnotation(annotation.get()))
        return;
    std::unique_ptr<MapPinAnnotationView> view = m_provider ? m_provider(this, annotation) : nullptr;
    if (!view)
        view = std::make_unique<MapPinAnnotationView>(annotation, QString());
    m_pins.push_back(Pin{annotation, std::move(view)});
    update();
}

void TileMapView::removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation)
{
    const auto found = std::find_if(m_pins.begin(), m_pins.end(),
                                    [&](const Pin& pin) { return pin.annotation == annotation; });
    if (found == m_pins.end())
        return;
    const int index = int(found - m_pins.begin());
    if (m_draggedPin == index)
        m_draggedPin = -1;
    else if (m_draggedPin > index)
        --m_draggedPin;
    m_pins.erase(found);
    update();
}

QList<std::shared_ptr<MapAnnotation>> TileMapView::annotations() const
{
    QList<std::shared_ptr<MapAnnotation>> list;
    for (const Pin& pin : m_pins)
        list.append(pin.annotation);
    return list;
}

MapPinAnnotationView* TileMapView::viewForAnnotation(const MapAnnotation* annotation) const
{
    for (const Pin& pin : m_pins)
        if (pin.annotation.get() == annotation)
            return pin.view.get();
    return nullptr;
}

void TileMapView::addOverlay(const std::shared_ptr<MapCircle>& overlay)
{
    if (overlay && !m_overlays.contains(overlay))
        m_overlays.append(overlay);
}

void TileMapView::removeOverlay(const std::shared_ptr<MapCircle>& overlay)
{
    m_overlays.removeAll(overlay);
}

QPointF TileMapView::pointForCoordinate(const MapCoordinate& coordinate) const
{
    return m_viewport.pointFor(coordinate);
}

MapCoordinate TileMapView::coordinateForPoint(const QPointF& point) const
{
    return m_viewport.coordinateAt(point);
}

// Loading ---------------------------------------------------------------------

void TileMapView::scheduleLoad()
{
    if (m_loadScheduled)
        return;
    m_loadScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_loadScheduled = false;
        loadVisibleTiles();
    });
}

void TileMapView::loadVisibleTiles()
{
    const MapTileSource::Template source = MapTileSource::currentTemplate();
    if (source.text != m_templateText) {
        // Another server: nothing of the old one may show or arrive.
        cancelAll();
        m_cache.clear();
        m_failedAt.clear();
        m_templateText = source.text;
    }

    QList<MapTileKey> needed;
    QSet<MapTileKey> neededSet;
    for (MapTileKey key : m_viewport.visibleTiles(MaxTilesPerLoad)) {
        key.x = MapGeometry::wrapTileX(key.x, key.z);
        if (!neededSet.contains(key)) {
            neededSet.insert(key);
            needed.append(key);
        }
    }

    if (source.state == MapTileSource::State::None || needed.isEmpty()) {
        if (!m_everFinished && m_inFlight.isEmpty()) {
            m_everFinished = true;
            Q_EMIT didFinishLoadingMap();
        }
        return;
    }
    if (source.state == MapTileSource::State::Invalid) {
        if (m_loggedTemplateError != source.text) {
            m_loggedTemplateError = source.text;
            logLine(source.error.description);
        }
        Q_EMIT didFailLoadingMap(source.error);
        return;
    }

    // Tiles scrolled or zoomed away are no longer worth their transfer.
    for (auto it = m_inFlight.begin(); it != m_inFlight.end();) {
        if (neededSet.contains(it.key())) {
            ++it;
        } else {
            HTTPClient::shared().cancel(it.value());
            it = m_inFlight.erase(it);
        }
    }
    if (m_failedAt.size() > 4 * MaxTilesPerLoad)
        m_failedAt.clear();

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QString templateText = m_templateText;
    for (const MapTileKey& key : std::as_const(needed)) {
        if (m_cache.contains(key) || m_inFlight.contains(key))
            continue;
        const auto failed = m_failedAt.constFind(key);
        if (failed != m_failedAt.constEnd() && now - failed.value() < FailedTileRetryMs)
            continue;
        const std::optional<QUrl> url = MapTileSource::url(templateText, key);
        if (!url) {
            m_failedAt.insert(key, now);
            m_loadError = Error{QStringLiteral("MapTiles"), 2, QStringLiteral("The map tile address is not valid")};
            continue;
        }
        QPointer<TileMapView> self(this);
        const quint64 handle = MapTileSource::fetch(*url, [self, key, templateText](const QImage& image,
                                                                                    const std::optional<Error>& error) {
            if (self)
                self->tileArrived(key, templateText, image, error);
        });
        m_inFlight.insert(key, handle);
    }
    if (!m_inFlight.isEmpty())
        m_loading = true;
    endLoadIfIdle();
}

void TileMapView::tileArrived(const MapTileKey& key, const QString& templateText, const QImage& image,
                              const std::optional<Error>& error)
{
    if (templateText != m_templateText || !m_inFlight.remove(key))
        return;
    if (!image.isNull()) {
        m_cache.insert(key, new QImage(image));
        m_failedAt.remove(key);
        m_loadedAny = true;
        update();
    } else {
        m_failedAt.insert(key, QDateTime::currentMSecsSinceEpoch());
        if (error)
            m_loadError = error;
    }
    endLoadIfIdle();
}

void TileMapView::endLoadIfIdle()
{
    if (!m_loading || !m_inFlight.isEmpty())
        return;
    m_loading = false;
    const bool loaded = m_loadedAny;
    const std::optional<Error> error = m_loadError;
    m_loadedAny = false;
    m_loadError.reset();
    if (loaded) {
        m_everFinished = true;
        Q_EMIT didFinishLoadingMap();
    } else if (error) {
        Q_EMIT didFailLoadingMap(*error);
    }
}

void TileMapView::cancelAll()
{
    for (const quint64 handle : std::as_const(m_inFlight))
        HTTPClient::shared().cancel(handle);
    m_inFlight.clear();
    m_loading = false;
    m_loadedAny = false;
    m_loadError.reset();
}

// Drawing ---------------------------------------------------------------------

void TileMapView::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), kGround);
    if (!m_templateText.isEmpty())
        drawTiles(painter);
    drawCircles(painter);
    for (int i = 0; i < int(m_pins.size()); ++i) {
        const QPointF tip = i == m_draggedPin ? m_dragTip : m_viewport.pointFor(m_pins[size_t(i)].annotation->coordinate());
        if (bounds().intersects(MapPinAnnotationView::frameAt(tip)))
            MapPinAnnotationView::draw(painter, tip);
    }
}

double TileMapView::pointsForMetres(double metres, double latitude) const
{
    // The world's width in metres at the latitude, on the sphere of the projection.
    constexpr double kEquator = 40075016.686;
    const double width = kEquator * std::cos(std::clamp(latitude, -MapGeometry::MaxLatitude, MapGeometry::MaxLatitude) * M_PI / 180);
    return width > 0 ? metres / width * m_viewport.scale : 0;
}

void TileMapView::drawCircles(QPainter& painter)
{
    painter.save();
    painter.setPen(QPen(QColor(0, 122, 255, 170), 1.5));
    painter.setBrush(QColor(0, 122, 255, 48));
    for (const std::shared_ptr<MapCircle>& circle : std::as_const(m_overlays)) {
        const MapCoordinate centre = MapGeometry::clamped(circle->coordinate());
        const double radius = std::max(pointsForMetres(circle->radius(), centre.latitude), 2.0);
        painter.drawEllipse(m_viewport.pointFor(centre), radius, radius);
    }
    painter.restore();
}

void TileMapView::drawTiles(QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const MapTileKey& drawn : m_viewport.visibleTiles(MaxTilesPerLoad)) {
        const QRect target = pixelRect(m_viewport.tileRect(drawn));
        const MapTileKey key{drawn.z, MapGeometry::wrapTileX(drawn.x, drawn.z), drawn.y};
        if (const QImage* tile = m_cache.object(key))
            painter.drawImage(target, *tile);
        else
            drawStandIn(painter, key, target);
    }
    painter.restore();
}

bool TileMapView::drawStandIn(QPainter& painter, const MapTileKey& key, const QRect& target)
{
    for (int up = 1; up <= kStandInLevels && key.z - up >= 0; ++up) {
        const MapTileKey parent{key.z - up, key.x >> up, key.y >> up};
        const QImage* tile = m_cache.object(parent);
        if (!tile)
            continue;
        const double part = double(tile->width()) / (1 << up);
        const double partHeight = double(tile->height()) / (1 << up);
        const int mask = (1 << up) - 1;
        painter.drawImage(QRectF(target), *tile,
                          QRectF((key.x & mask) * part, (key.y & mask) * partHeight, part, partHeight));
        return true;
    }
    return false;
}

// Gestures --------------------------------------------------------------------

void TileMapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        View::mousePressEvent(event);
        return;
    }
    const QPointF position = event->position();
    // The topmost draggable pin under the pointer takes the drag, else the map pans.
    for (int i = int(m_pins.size()) - 1; i >= 0; --i) {
        const Pin& pin = m_pins[size_t(i)];
        const QPointF tip = m_viewport.pointFor(pin.annotation->coordinate());
        if (pin.view->isDraggable() && MapPinAnnotationView::frameAt(tip).contains(position)) {
            m_draggedPin = i;
            m_dragTip = tip;
            m_dragOffset = tip - position;
            setCursor(Qt::ClosedHandCursor);
            setDragState(pin.annotation.get(), DragState::Starting);
            return;
        }
    }
    m_panning = true;
    m_panned = false;
    m_lastMouse = position;
    m_pressPoint = position;
    m_holdTimer->start();
    setCursor(Qt::ClosedHandCursor);
}

void TileMapView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF position = event->position();
    if (m_draggedPin >= 0) {
        m_dragTip = position + m_dragOffset;
        if (m_dragState == DragState::Starting)
            setDragState(m_pins[size_t(m_draggedPin)].annotation.get(), DragState::Dragging);
        update();
        return;
    }
    // A press that moves is a pan, not a click and hold.
    if (m_holdTimer->isActive() && QLineF(position, m_pressPoint).length() > 4)
        m_holdTimer->stop();
    if (!m_panning) {
        View::mouseMoveEvent(event);
        return;
    }
    const QPointF delta = position - m_lastMouse;
    m_lastMouse = position;
    if (delta.isNull())
        return;
    QPointF center = m_viewport.center - delta / m_viewport.scale;
    center.setX(center.x() - std::floor(center.x()));
    center.setY(std::clamp(center.y(), 0.0, 1.0));
    m_viewport.center = center;
    m_region = m_viewport.visibleRegion();
    m_panned = true;
    viewportChanged();
}

void TileMapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        View::mouseReleaseEvent(event);
        return;
    }
    setCursor(Qt::OpenHandCursor);
    m_holdTimer->stop();
    if (m_draggedPin >= 0) {
        const std::shared_ptr<MapAnnotation> annotation = m_pins[size_t(m_draggedPin)].annotation;
        m_draggedPin = -1;
        annotation->setCoordinate(MapGeometry::clamped(m_viewport.coordinateAt(m_dragTip)));
        update();
        setDragState(annotation.get(), DragState::Ending);
        setDragState(annotation.get(), DragState::None);
        Q_EMIT annotationDragEnded(annotation.get());
        return;
    }
    if (m_panning) {
        m_panning = false;
        if (m_panned)
            Q_EMIT regionDidChange(false);
    }
}

void TileMapView::setDragState(MapAnnotation* annotation, DragState state)
{
    const DragState old = m_dragState;
    m_dragState = state;
    Q_EMIT annotationDidChangeDragState(annotation, int(state), int(old));
}

void TileMapView::clickAndHold()
{
    if (!m_panning || m_panned)
        return;
    // The press becomes the click and hold; the map does not pan on.
    m_panning = false;
    Q_EMIT userDidClickAndHoldAtCoordinate(MapGeometry::clamped(m_viewport.coordinateAt(m_pressPoint)));
}

MapAnnotation* TileMapView::annotationAtPoint(const QPointF& point) const
{
    for (int i = int(m_pins.size()) - 1; i >= 0; --i) {
        const Pin& pin = m_pins[size_t(i)];
        if (MapPinAnnotationView::frameAt(m_viewport.pointFor(pin.annotation->coordinate())).contains(point))
            return pin.annotation.get();
    }
    return nullptr;
}

void TileMapView::contextMenuEvent(QContextMenuEvent* event)
{
    MapAnnotation* annotation = annotationAtPoint(event->pos());
    if (!annotation || !m_menuProvider) {
        View::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    menu.addActions(m_menuProvider(annotation, &menu));
    if (!menu.isEmpty())
        menu.exec(event->globalPos());
}

void TileMapView::wheelEvent(QWheelEvent* event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0 || frame().size().isEmpty()) {
        View::wheelEvent(event);
        return;
    }
    // Half a level a notch, about the point under the pointer.
    const double scale = std::clamp(m_viewport.scale * std::pow(2.0, steps / 2), kMinScale, kMaxScale);
    const QPointF position = event->position();
    const QPointF anchor = m_viewport.worldPointAt(position);
    m_viewport.scale = scale;
    QPointF center = anchor - (position - QPointF(frame().width() / 2, frame().height() / 2)) / scale;
    center.setX(center.x() - std::floor(center.x()));
    center.setY(std::clamp(center.y(), 0.0, 1.0));
    m_viewport.center = center;
    m_region = m_viewport.visibleRegion();
    viewportChanged();
    Q_EMIT regionDidChange(false);
    event->accept();
}
