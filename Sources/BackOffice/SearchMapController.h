#pragma once

#include "Platform/MapGeometry.h"
#include "Platform/TileMapView.h"

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class MapCircle;
class QAction;
class MapPointAnnotation;
class QLineEdit;
class QPushButton;
class SearchMapController;

// Hears the point chosen in the map location picker.
class SearchMapControllerDelegate {
public:
    virtual ~SearchMapControllerDelegate() = default;
    // Sent once, when the user presses Add; the receiver stores the point itself.
    virtual void searchMap(SearchMapController* picker, const MapCoordinate& location) {}
};

// The map location picker: a sheet over the main window in which the user
// places one point, by typing its longitude and latitude or by dragging its
// pin (shown with a 30-metre circle), and hands it back with Add. Cancel
// hands back nothing.
//
// Click and hold on the map adds a pin titled "Hi.", which is not the point
// (dragging it does move the point there); its context menu's "Delete It"
// removes it. The picker's own pin cannot be deleted.
//
// One shared instance for the whole run, main thread only. The delegate is
// held without ownership and may be gone by the time the user presses Add.
class SearchMapController : public QObject {
public:
    static constexpr double PinRadius = 30;

    static SearchMapController* sharedController();
    // The shared picker when one was made; nothing otherwise.
    static SearchMapController* existingController();

    QDialog* window() const { return m_window; }
    TileMapView* mapView() const { return m_mapView; }
    QLineEdit* longitudeField() const { return m_longitudeField; }
    QLineEdit* latitudeField() const { return m_latitudeField; }
    QPushButton* addButton() const { return m_addButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

    SearchMapControllerDelegate* delegate() const;
    void setDelegate(SearchMapControllerDelegate* delegate);
    MapCoordinate currentLocation() const { return m_currentLocation; }
    void setCurrentLocation(const MapCoordinate& location) { m_currentLocation = location; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString subTitle() const { return m_subTitle; }
    void setSubTitle(const QString& subTitle) { m_subTitle = subTitle; }

    // Makes the point the current one: the pin, the map centred on it with a
    // span of one degree, the fields.
    void setNewPosition(const MapCoordinate& location, const QString& title, const QString& subTitle);

    void buttonAdd();
    void buttonCancel();
    void changeLongitude();
    void changeLatitude();

    // The map's callbacks.
    void mapViewDidFinishLoadingMap();
    void annotationDidChangeDragState(MapAnnotation* annotation, TileMapView::DragState newState);
    void userDidClickAndHoldAtCoordinate(const MapCoordinate& coordinate);
    QList<QAction*> contextMenuItemsForAnnotation(MapAnnotation* annotation, QObject* parent);

    // The picker's pin and its circle, and the pins added by click and hold.
    std::shared_ptr<MapPointAnnotation> pin() const { return m_pin; }
    std::shared_ptr<MapCircle> circle() const { return m_circle; }
    QList<std::shared_ptr<MapPointAnnotation>> heldPins() const { return m_heldPins; }

private:
    SearchMapController();
    void placePin(const MapCoordinate& location, const QString& title, const QString& subTitle);
    void centreMap(const MapCoordinate& location);
    void showInFields(const MapCoordinate& location);

    QPointer<QDialog> m_window;
    QPointer<TileMapView> m_mapView;
    QLineEdit* m_longitudeField = nullptr;
    QLineEdit* m_latitudeField = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

    SearchMapControllerDelegate* m_delegate = nullptr;
    // Set when the delegate is a QObject: tells whether it is still there.
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;

    MapCoordinate m_currentLocation;
    QString m_title;
    QString m_subTitle;
    std::shared_ptr<MapPointAnnotation> m_pin;
    std::shared_ptr<MapCircle> m_circle;
    QList<std::shared_ptr<MapPointAnnotation>> m_heldPins;
    // The map is centred on the point when it first finishes loading after an
    // opening, not after every pan.
    bool m_centreOnLoad = true;
};
