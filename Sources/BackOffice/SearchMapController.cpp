/*
 * Runs one shared map picker dialog, built and wired in the constructor. The chosen point lives in
 * m_currentLocation. setNewPosition clamps the point and pushes it to the pin, its circle, the map
 * centre and the two text fields; typing a coordinate goes through it. A drag writes the point and
 * the fields directly, and the map's first load after setNewPosition re-places the pin and
 * recentres. Add hands the point to the delegate, if it is still alive, then closes the dialog.
 * Click-and-hold pins are kept in m_heldPins until their context menu deletes them.
 */
#include "BackOffice/SearchMapController.h"

#include "Platform/Localized.h"
#include "Platform/MapCircle.h"
#include "Platform/MapPinAnnotationView.h"
#include "Platform/MapPointAnnotation.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace searchmap {

// Text that is no number reads as 0; the value passes through single precision.
double coordinateFromText(const QString& text)
{
    return double(text.trimmed().toFloat());
}

} // namespace searchmap
}

namespace {
namespace searchmap {
// Created on the first sharedController call and never deleted, so existingController stays null
// until then.
SearchMapController* shared = nullptr;
} // namespace searchmap
}

SearchMapController* SearchMapController::sharedController()
{
    if (!searchmap::shared)
        searchmap::shared = new SearchMapController();
    return searchmap::shared;
}

SearchMapController* SearchMapController::existingController()
{
    return searchmap::shared;
}

SearchMapController::SearchMapController()
{
    // The dialog has no parent: the controller keeps it only through a QPointer.
    m_window = new QDialog();
    m_window->setObjectName(QStringLiteral("SearchMapPanel"));
    m_window->setWindowTitle(Localized(QStringLiteral("SEARCH_MAP_TITLE")));
    m_window->setWindowModality(Qt::WindowModal);
    m_window->resize(640, 520);
    auto* column = new QVBoxLayout(m_window);

    auto* area = new QWidget();
    area->setObjectName(QStringLiteral("SearchMapArea"));
    area->setMinimumSize(600, 400);
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_mapView = new TileMapView(QRectF(0, 0, 600, 400));
    areaLayout->addWidget(m_mapView);
    column->addWidget(area, 1);

    auto* fields = new QHBoxLayout();
    m_longitudeField = new QLineEdit();
    m_latitudeField = new QLineEdit();
    fields->addWidget(new QLabel(QStringLiteral("Longitude:")));
    fields->addWidget(m_longitudeField);
    fields->addWidget(new QLabel(QStringLiteral("Latitude:")));
    fields->addWidget(m_latitudeField);
    fields->addStretch(1);
    m_cancelButton = new QPushButton(Localized(QStringLiteral("SEARCH_MAP_CANCEL")));
    m_addButton = new QPushButton(Localized(QStringLiteral("SEARCH_MAP_ADD")));
    m_addButton->setDefault(true);
    fields->addWidget(m_cancelButton);
    fields->addWidget(m_addButton);
    column->addLayout(fields);

    // editingFinished fires on Return or loss of focus, not on each keystroke, so a half-typed
    // number is not applied.
    QObject::connect(m_longitudeField, &QLineEdit::editingFinished, this, [this] { changeLongitude(); });
    QObject::connect(m_latitudeField, &QLineEdit::editingFinished, this, [this] { changeLatitude(); });
    QObject::connect(m_addButton, &QPushButton::clicked, this, [this] { buttonAdd(); });
    QObject::connect(m_cancelButton, &QPushButton::clicked, this, [this] { buttonCancel(); });
    // Escape cancels, as the Cancel button does.
    QObject::connect(m_window, &QDialog::finished, m_window, [this] { m_window->hide(); });

    m_mapView->setShowsUserLocation(false);
    // Every annotation gets a draggable pin view, held pins too, which is why dragging a held pin
    // also moves the chosen point.
    m_mapView->setAnnotationViewProvider([](TileMapView*, const std::shared_ptr<MapAnnotation>& annotation) {
        auto view = std::make_unique<MapPinAnnotationView>(annotation, QStringLiteral("SearchMapPin"));
        view->setDraggable(true);
        return view;
    });
    m_mapView->setContextMenuProvider(
        [this](MapAnnotation* annotation, QObject* parent) { return contextMenuItemsForAnnotation(annotation, parent); });
    QObject::connect(m_mapView, &TileMapView::didFinishLoadingMap, this, [this] { mapViewDidFinishLoadingMap(); });
    QObject::connect(m_mapView, &TileMapView::annotationDidChangeDragState, this,
                     [this](MapAnnotation* annotation, int newState, int) {
                         annotationDidChangeDragState(annotation, TileMapView::DragState(newState));
                     });
    QObject::connect(m_mapView, &TileMapView::userDidClickAndHoldAtCoordinate, this,
                     [this](const MapCoordinate& coordinate) { userDidClickAndHoldAtCoordinate(coordinate); });

    // This runs last because setNewPosition needs the map view and both fields already built; the
    // placeholder title and subtitle stay until a caller sets new ones.
    setNewPosition(m_currentLocation, QStringLiteral("Title"), QStringLiteral("Subtitle"));
}

SearchMapControllerDelegate* SearchMapController::delegate() const
{
    // A delegate that is a QObject and has since been destroyed reads as none; a delegate that is
    // not a QObject is returned as stored.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void SearchMapController::setDelegate(SearchMapControllerDelegate* delegate)
{
    m_delegate = delegate;
    // The cast yields null for a delegate that is not a QObject, and then no liveness tracking is
    // possible.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = bool(m_delegateObject);
}

void SearchMapController::setNewPosition(const MapCoordinate& location, const QString& title, const QString& subTitle)
{
    m_currentLocation = MapGeometry::clamped(location);
    m_title = title;
    m_subTitle = subTitle;
    // The map may still be loading tiles, so the next didFinishLoadingMap re-places the pin and
    // centres again.
    m_centreOnLoad = true;
    placePin(m_currentLocation, title, subTitle);
    centreMap(m_currentLocation);
    showInFields(m_currentLocation);
}

void SearchMapController::placePin(const MapCoordinate& location, const QString& title, const QString& subTitle)
{
    // The old pin and circle are removed first, so only one picker pin and one circle are ever on
    // the map; the circle is reset to PinRadius (30).
    if (m_pin)
        m_mapView->removeAnnotation(m_pin);
    if (m_circle)
        m_mapView->removeOverlay(m_circle);
    m_pin = std::make_shared<MapPointAnnotation>();
    m_pin->setCoordinate(location);
    m_pin->setTitle(title);
    m_pin->setSubtitle(subTitle);
    m_circle = std::make_shared<MapCircle>(location, PinRadius);
    m_mapView->addAnnotation(m_pin);
    m_mapView->addOverlay(m_circle);
}

void SearchMapController::centreMap(const MapCoordinate& location)
{
    m_mapView->setCenterCoordinate(location);
    // The region spans 1.0 by 1.0 around the point, which also overrides any zoom the user had.
    m_mapView->setRegion(MapRegion{location, {1.0, 1.0}});
}

void SearchMapController::showInFields(const MapCoordinate& location)
{
    // "%f" gives six decimals, so 2.35 shows as "2.350000".
    m_longitudeField->setText(QString::asprintf("%f", location.longitude));
    m_latitudeField->setText(QString::asprintf("%f", location.latitude));
}

void SearchMapController::changeLongitude()
{
    // Text that is not a number, such as "abc", moves the point to longitude 0; the latitude is
    // kept.
    m_currentLocation.longitude = searchmap::coordinateFromText(m_longitudeField->text());
    setNewPosition(m_currentLocation, m_title, m_subTitle);
}

void SearchMapController::changeLatitude()
{
    m_currentLocation.latitude = searchmap::coordinateFromText(m_latitudeField->text());
    setNewPosition(m_currentLocation, m_title, m_subTitle);
}

void SearchMapController::buttonAdd()
{
    // The delegate hears the point before the dialog closes; with no live delegate, Add only
    // closes.
    if (SearchMapControllerDelegate* receiver = delegate())
        receiver->searchMap(this, m_currentLocation);
    // done() emits finished, which hides the window.
    m_window->done(1);
}

void SearchMapController::buttonCancel()
{
    m_window->done(0);
}

void SearchMapController::mapViewDidFinishLoadingMap()
{
    // After the first load following setNewPosition, later loads from panning do nothing.
    if (!m_centreOnLoad)
        return;
    m_centreOnLoad = false;
    placePin(m_currentLocation, m_title, m_subTitle);
    centreMap(m_currentLocation);
}

void SearchMapController::annotationDidChangeDragState(MapAnnotation* annotation, TileMapView::DragState newState)
{
    if (!annotation)
        return;
    // Any dragged annotation sets the point, held pins included; only the picker's pin has its
    // circle handled below.
    m_currentLocation = annotation->coordinate();
    showInFields(m_currentLocation);
    if (annotation != m_pin.get())
        return; // only the picker's pin has a circle
    // While the pin is lifted or moving, its circle is taken off the map, but m_circle is kept so
    // its radius survives the drag.
    if (newState != TileMapView::DragState::None && newState != TileMapView::DragState::Ending) {
        if (m_circle)
            m_mapView->removeOverlay(m_circle);
        return;
    }
    // With a 30 m circle, a drag that ends rebuilds it at 30 m around the drop point; PinRadius is
    // only the fallback.
    const double radius = m_circle ? m_circle->radius() : PinRadius;
    if (m_circle)
        m_mapView->removeOverlay(m_circle);
    m_circle = std::make_shared<MapCircle>(annotation->coordinate(), radius);
    m_mapView->addOverlay(m_circle);
}

void SearchMapController::userDidClickAndHoldAtCoordinate(const MapCoordinate& coordinate)
{
    auto held = std::make_shared<MapPointAnnotation>();
    held->setCoordinate(MapGeometry::clamped(coordinate));
    held->setTitle(QStringLiteral("Hi."));
    // The list keeps the annotation alive and lets the delete action find it by pointer.
    m_heldPins.append(held);
    m_mapView->addAnnotation(held);
}

QList<QAction*> SearchMapController::contextMenuItemsForAnnotation(MapAnnotation* annotation, QObject* parent)
{
    // The action is parented to the menu's parent, so the menu's owner frees it.
    auto* remove = new QAction(Localized(QStringLiteral("Delete It")), parent);
    // The picker's own pin stays: it is the point handed back.
    remove->setEnabled(annotation && annotation != m_pin.get());
    // The raw pointer is only compared, never dereferenced. A pointer not in m_heldPins, such as
    // the picker's pin, makes the action do nothing.
    QObject::connect(remove, &QAction::triggered, this, [this, annotation] {
        for (qsizetype i = 0; i < m_heldPins.size(); ++i) {
            if (m_heldPins.at(i).get() == annotation) {
                m_mapView->removeAnnotation(m_heldPins.at(i));
                m_heldPins.removeAt(i);
                return;
            }
        }
    });
    return {remove};
}
