#pragma once

#include <functional>

#include "BackOffice/CatalogItem.h"
#include "BackOffice/LocalDBTable.h"
#include "BackOffice/SearchMapController.h"
#include "Canvas/WidgetDropZoneImage.h"
#include "Platform/Geocoder.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "Canvas/FlippedView.h"
#include "Platform/TileMapView.h"

#include <QLineEdit>
#include <QPushButton>

class MapCircle;
class MapPointAnnotation;
class PriceField;
class QComboBox;
class ScrollView;

// The record form of the catalog editors. It has no fixed layout: the field
// description named after the table's type ("Recipe.xml", "Store.xml" in the
// application's resources, never the project's own "Store.xml") lists the
// fields, and the form builds one row of controls per field in a scrolling
// column 600 points wide.
//
// Showing a record fills the controls from its keys; saving writes them back
// into the same record (in memory: the callers write the database). Titles,
// menu choices, dropped pictures and the location reach the record at once.
//
// The location field shows the record's place with a pin and a 300-metre
// circle on a map, with its longitude and latitude. The place changes by
// typing, by dragging the pin, by geocoding the record's address (the first,
// best place found; an answer for another record or an older search is
// dropped) or in the map location picker ("Choose on map…").
//
// One shared instance for the whole run, main thread only.
class CatalogEntryGenericController : public QObject,
                                      public WidgetDropZoneImageDataSource,
                                      public WidgetDropZoneImageDelegate,
                                      public SearchMapControllerDelegate {
public:
    static constexpr double LocationRadius = 300;

    // One row of the form.
    struct ControlEntry {
        QString key;
        QString type;
        QPointer<QWidget> control;
        // A text view whose stored text could not be read: saving keeps the
        // stored value unless the user has typed since.
        bool unreadableText = false;
        // The plain text a text view was given from the record.
        QString shownText;
        // A price field's field and message ("control" is its text field).
        QPointer<PriceField> price;
    };

    static CatalogEntryGenericController* sharedController();

    QWidget* view() const { return m_view; }
    FlippedView* contentView() const { return m_content; }
    ScrollView* scrollView() const { return m_scrollView; }

    // Reads the description of tableName() and builds the rows; without a
    // description the form is empty.
    void buildView();
    // An empty form that shows no record.
    void clear();
    void displayItem(const CatalogItemPtr& record);
    void saveCurrentItem();
    // Whether the record changed since it was shown or last taken (by the
    // form, the pin, the geocoder); taking it makes its values the new mark.
    bool takeRecordChange();

    // The table's picture folder, made when missing.
    QString imagesPath() const;
    // The key of the row whose control is that very widget, or nothing.
    QString keyWithControl(const QWidget* control) const;

    void changeTitle(QLineEdit* field);
    void clickMenu(QComboBox* menu);

    Image imageWidgetDropZoneImage(WidgetDropZoneImage* well) override;
    void widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath) override;

    LocalDBTablePtr table() const { return m_table; }
    void setTable(const LocalDBTablePtr& table) { m_table = table; }
    QString tableName() const { return m_tableName; }
    void setTableName(const QString& name) { m_tableName = name; }
    QVariantList tableFields() const { return m_tableFields; }
    const QList<ControlEntry>& tableControls() const { return m_tableControls; }
    CatalogItemPtr item() const { return m_item; }
    void setItem(const CatalogItemPtr& item) { m_item = item; }

    // The location row's controls; null when the form has none.
    TileMapView* mapView() const { return m_mapView; }
    QLineEdit* longitudeField() const { return m_longitudeField; }
    QLineEdit* latitudeField() const { return m_latitudeField; }
    QPushButton* geocodingButton() const { return m_geocodingButton; }
    QPushButton* chooseOnMapButton() const { return m_chooseButton; }
    std::shared_ptr<MapPointAnnotation> locationPin() const { return m_locationPin; }
    std::shared_ptr<MapCircle> locationCircle() const { return m_locationCircle; }

    // The location field.
    void refreshLocation();
    // The record's place in the coordinate fields; one the record lacks shows
    // nothing, or, when the map only moved, keeps what the user typed there.
    void displayPosition(bool mapMoved = false);
    void setPin(const MapCoordinate& coordinate, const QString& title, const QString& subTitle);
    void changeLocation();
    void searchGeocoding();
    // Whether a geocoding's answer is still awaited.
    bool isGeocoding() const { return m_geocoder.isGeocoding(); }
    void alertNoAdresses();
    void searchLocation();
    void searchMap(SearchMapController* picker, const MapCoordinate& location) override;
    void annotationDidChangeDragState(MapAnnotation* annotation, TileMapView::DragState newState);
    // The address geocoding sends for a record.
    static QVariantMap addressOfRecord(const CatalogItem& record);

    // What the form would say of its pending edits if they were taken now: a
    // price field's refusal of the text in it, or nothing.
    QString pendingRefusal() const;

    // Called once a field of the shown record has been left.
    void setOnFieldLeft(std::function<void()> left) { m_onFieldLeft = std::move(left); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CatalogEntryGenericController();
    void replaceContent(FlippedView* content);
    void showTextView(ControlEntry& entry, const QVariant& value);
    void saveTextView(const ControlEntry& entry, bool asShown = false);
    void savePrice(const ControlEntry& entry);
    void saveLocation();

    QPointer<QWidget> m_view;
    ScrollView* m_scrollView = nullptr;
    std::function<void()> m_onFieldLeft;
    QPointer<FlippedView> m_content;
    LocalDBTablePtr m_table;
    QString m_tableName;
    QVariantList m_tableFields;
    QList<ControlEntry> m_tableControls;
    CatalogItemPtr m_item;
    QVariantMap m_takenValues; // the record's values at its last takeRecordChange()
    QPointer<TileMapView> m_mapView;
    // The span the map was last given from the record: one the user has not
    // zoomed away from is not written back.
    MapSpan m_shownSpan;
    QPointer<QLineEdit> m_longitudeField;
    QPointer<QLineEdit> m_latitudeField;
    QPointer<QPushButton> m_geocodingButton;
    QPointer<QPushButton> m_chooseButton;
    std::shared_ptr<MapPointAnnotation> m_locationPin;
    std::shared_ptr<MapCircle> m_locationCircle;
    Geocoder m_geocoder;
};
