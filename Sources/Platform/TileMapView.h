#pragma once

#include "Platform/Error.h"
#include "Platform/MapGeometry.h"
#include "Platform/View.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MapAnnotation;
class MapCircle;
class MapPinAnnotationView;
class QAction;
class QTimer;

// A live map drawn from Web-Mercator tiles of the tile server that the
// outside-service settings name (MapTileSource). Without a server it shows
// a plain ground and reports its load finished at once.
//
// The region is a centre and a span in degrees: setRegion() keeps the region
// exactly as given and shows all of it; a drag pans and the wheel zooms,
// after which the region is what the view shows. Annotations are drawn as
// pins (draggable when their view says so), circle overlays as translucent
// discs of their radius in metres. A drag of a pin goes through the drag
// states; a press held still on the map is a click and hold; a right click on
// a pin asks the context-menu provider for the pin's menu. Coordinates out of
// range are clamped to the projection.
//
// Loading: a change of region or size asks, on the next turn of the event
// loop, for the tiles that cover the view and are not cached yet. When the
// last of them has settled, didFinishLoadingMap() follows if any arrived, else
// didFailLoadingMap(). A failed tile leaves the ground showing and is not asked
// again for a while. Requests are bounded by the view's size, stale ones are
// cancelled, and decoded tiles are kept in a cache of bounded size.
class TileMapView : public View {
    Q_OBJECT
public:
    // The view for an annotation as it is added; no provider or no view
    // gives a plain pin that cannot be dragged.
    using AnnotationViewProvider =
        std::function<std::unique_ptr<MapPinAnnotationView>(TileMapView*, const std::shared_ptr<MapAnnotation>&)>;

    // A pin's drag goes None, Starting, Dragging, Ending, None.
    enum class DragState { None = 0, Starting = 1, Dragging = 2, Canceling = 3, Ending = 4 };
    // The items of a pin's context menu, made with the given parent.
    using ContextMenuProvider = std::function<QList<QAction*>(MapAnnotation*, QObject* parent)>;

    static constexpr int ClickAndHoldMs = 700;
    static constexpr int MaxTilesPerLoad = 256;
    static constexpr int TileCacheLimit = 384;
    static constexpr int FailedTileRetryMs = 30000;

    explicit TileMapView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);
    ~TileMapView() override;

    MapRegion region() const { return m_region; }
    // Clamped to the projection; the same region again changes nothing.
    void setRegion(const MapRegion& region, bool animated = false);
    MapCoordinate centerCoordinate() const { return m_region.center; }
    // The same span around a new centre.
    void setCenterCoordinate(const MapCoordinate& coordinate, bool animated = false);

    // There is no location service here: kept only.
    bool showsUserLocation() const { return m_showsUserLocation; }
    void setShowsUserLocation(bool shows) { m_showsUserLocation = shows; }

    void setAnnotationViewProvider(AnnotationViewProvider provider) { m_provider = std::move(provider); }
    void addAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    void removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    QList<std::shared_ptr<MapAnnotation>> annotations() const;
    MapPinAnnotationView* viewForAnnotation(const MapAnnotation* annotation) const;

    void setContextMenuProvider(ContextMenuProvider provider) { m_menuProvider = std::move(provider); }
    // The topmost pin whose outline holds the point, or none.
    MapAnnotation* annotationAtPoint(const QPointF& point) const;
    // View points for a distance in metres at a latitude, at the present zoom.
    double pointsForMetres(double metres, double latitude) const;

    void addOverlay(const std::shared_ptr<MapCircle>& overlay);
    void removeOverlay(const std::shared_ptr<MapCircle>& overlay);
    QList<std::shared_ptr<MapCircle>> overlays() const { return m_overlays; }

    // Where a coordinate shows in the view, and the coordinate at a point.
    QPointF pointForCoordinate(const MapCoordinate& coordinate) const;
    MapCoordinate coordinateForPoint(const QPointF& point) const;
    const MapGeometry::Viewport& viewport() const { return m_viewport; }

    bool isLoading() const { return m_loading; }
    // Tiles decoded and kept, and requests under way.
    int cachedTileCount() const { return m_cache.size(); }
    int pendingTileCount() const { return m_inFlight.size(); }

    void setFrame(const QRectF& frame) override;

Q_SIGNALS:
    void didFinishLoadingMap();
    void didFailLoadingMap(const Error& error);
    void regionDidChange(bool animated);
    void annotationDragEnded(MapAnnotation* annotation);
    // States as DragState values.
    void annotationDidChangeDragState(MapAnnotation* annotation, int newState, int oldState);
    void userDidClickAndHoldAtCoordinate(const MapCoordinate& coordinate);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Pin {
        std::shared_ptr<MapAnnotation> annotation;
        std::unique_ptr<MapPinAnnotationView> view;
    };

    void viewportChanged();
    void scheduleLoad();
    void loadVisibleTiles();
    void tileArrived(const MapTileKey& key, const QString& templateText, const QImage& image,
                     const std::optional<Error>& error);
    void endLoadIfIdle();
    void cancelAll();
    void drawTiles(QPainter& painter);
    void drawCircles(QPainter& painter);
    void setDragState(MapAnnotation* annotation, DragState state);
    void clickAndHold();
    // A cached tile of a lower level standing in for one not here yet.
    bool drawStandIn(QPainter& painter, const MapTileKey& key, const QRect& target);

    MapRegion m_region;
    MapGeometry::Viewport m_viewport;
    bool m_showsUserLocation = false;

    AnnotationViewProvider m_provider;
    std::vector<Pin> m_pins;
    QList<std::shared_ptr<MapCircle>> m_overlays;

    QString m_templateText;
    QString m_loggedTemplateError;
    QCache<MapTileKey, QImage> m_cache;
    QHash<MapTileKey, quint64> m_inFlight;
    QHash<MapTileKey, qint64> m_failedAt;
    bool m_loadScheduled = false;
    bool m_loading = false;
    bool m_loadedAny = false;
    bool m_everFinished = false;
    std::optional<Error> m_loadError;

    // Gestures: a pin being dragged (its index and where its tip is), or a pan.
    int m_draggedPin = -1;
    QPointF m_dragTip;
    QPointF m_dragOffset;
    DragState m_dragState = DragState::None;
    QTimer* m_holdTimer = nullptr;
    QPointF m_pressPoint;
    ContextMenuProvider m_menuProvider;
    bool m_panning = false;
    bool m_panned = false;
    QPointF m_lastMouse;
};
