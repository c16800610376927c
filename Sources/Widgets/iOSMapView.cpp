#include "Widgets/iOSMapView.h"

#include "Canvas/WidgetKeys.h"
#include "Platform/MapCircle.h"
#include "Platform/MapPinAnnotationView.h"
#include "Platform/MapPointAnnotation.h"
#include "Platform/TileMapView.h"
#include "Widgets/iOSMapViewDelegate.h"

namespace {

constexpr double kPinRegionSpan = 0.1;
constexpr double kSettingsRegionSpan = 0.01;
constexpr double kCircleRadius = 300;

}

iOSMapView::~iOSMapView()
{
    // Out of the host view and no longer followed, before the base goes.
    if (m_mapView) {
        QObject::disconnect(m_mapView, nullptr, nullptr, nullptr);
        delete m_mapView.data();
    }
}

void iOSMapView::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    const QRectF frame = WidgetKeys::frame(dictionary);
    auto* host = new iOSViewView(frame);
    setView(host);
    host->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));

    auto* map = new TileMapView(QRectF(QPointF(0, 0), frame.size()));
    map->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::HeightSizable
                             | View::MaxYMargin);
    map->setShowsUserLocation(false);
    map->setAnnotationViewProvider([](TileMapView*, const std::shared_ptr<MapAnnotation>& annotation) {
        auto view = std::make_unique<MapPinAnnotationView>(annotation, QStringLiteral("blah"));
        view->setDraggable(true);
        return view;
    });
    QObject::connect(map, &TileMapView::didFinishLoadingMap, map, [this] { mapDidFinishLoading(); });
    QObject::connect(map, &TileMapView::regionDidChange, map, [this](bool animated) {
        if (iOSMapViewDelegate* target = delegate())
            target->mapView(m_mapView, animated);
    });
    host->addSubview(map);
    m_mapView = map;

    m_coreLocationPins.clear();
    m_mapViewDidFinishLoadingMap = false;
    setType(QStringLiteral("MapView"));
}

void iOSMapView::setSettings(const QVariantMap&)
{
    if (m_mapView) {
        const MapCoordinate origin{0, 0};
        m_mapView->setCenterCoordinate(origin);
        m_mapView->setRegion(MapRegion{origin, {kSettingsRegionSpan, kSettingsRegionSpan}});
    }
    refresh();
}

void iOSMapView::setPin(const MapCoordinate& coordinate, const QString& title, const QString& subTitle)
{
    m_pinTitle = title;
    m_pinSubTitle = subTitle;
    if (m_pin && m_mapView)
        m_mapView->removeAnnotation(m_pin);
    m_pin = std::make_shared<MapPointAnnotation>();
    m_currentLocation = coordinate;
    m_pin->setCoordinate(coordinate);
    m_pin->setTitle(title);
    m_pin->setSubtitle(subTitle);
    auto circle = std::make_shared<MapCircle>(coordinate, kCircleRadius);
    m_coreLocationPins.append(PlacedPin{m_pin, circle});
    if (m_mapView) {
        m_mapView->addAnnotation(m_pin);
        m_mapView->addOverlay(circle);
    }
    setRegion(MapRegion{coordinate, {kPinRegionSpan, kPinRegionSpan}});
}

void iOSMapView::setNewPosition(const MapCoordinate& coordinate, const QString& title, const QString& subTitle)
{
    m_currentLocation = coordinate;
    setPin(coordinate, title, subTitle);
}

void iOSMapView::setRegion(const MapRegion& region)
{
    if (!m_mapView)
        return;
    m_mapView->setCenterCoordinate(region.center);
    m_mapView->setRegion(region);
}

void iOSMapView::mapDidFinishLoading()
{
    m_mapViewDidFinishLoadingMap = true;
    // The pin comes back where it was, as it was, in place of its own circle.
    if (!m_coreLocationPins.isEmpty()) {
        if (m_mapView)
            m_mapView->removeOverlay(m_coreLocationPins.last().circle);
        m_coreLocationPins.removeLast();
    }
    setPin(m_currentLocation, m_pinTitle, m_pinSubTitle);
}

double iOSMapView::latitudeDelta() const
{
    return m_mapViewDidFinishLoadingMap && m_mapView ? m_mapView->region().span.latitudeDelta : 0;
}

double iOSMapView::longitudeDelta() const
{
    return m_mapViewDidFinishLoadingMap && m_mapView ? m_mapView->region().span.longitudeDelta : 0;
}
