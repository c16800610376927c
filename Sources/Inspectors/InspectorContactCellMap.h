#pragma once

#include "BackOffice/SearchMapController.h"
#include "Inspectors/InspectorContactCellView.h"

class QLineEdit;
class QPushButton;

// A map's row: the longitude and latitude of its centre, stored as typed
// when an edit ends ("0.0" shown for a missing one), or as set by the map
// location picker, each with six decimals. Every change redraws the page.
class InspectorContactCellMap : public InspectorContactCellView, public SearchMapControllerDelegate {
    Q_OBJECT
public:
    explicit InspectorContactCellMap(const QRectF& frame, QWidget* parent = nullptr);

    static double cellViewHeight() { return 80; }

    QLineEdit* longitudeTextField() const { return m_longitudeTextField; }
    QLineEdit* latitudeTextField() const { return m_latitudeTextField; }
    QPushButton* searchButton() const { return m_searchButton; }

    void refresh() override;
    // Either field's action: both texts into the record.
    void changedLocation();
    // The search button's action: the map location picker, opened on the row's place.
    void search();
    // The picker's answer.
    void searchMapDidSetLocation(double latitude, double longitude);
    void searchMap(SearchMapController*, const MapCoordinate& location) override
    {
        searchMapDidSetLocation(location.latitude, location.longitude);
    }

protected:
    QRectF deleteButtonFrame() const override;

private:
    void placeFields();

    QLineEdit* m_longitudeTextField = nullptr;
    QLineEdit* m_latitudeTextField = nullptr;
    QPushButton* m_searchButton = nullptr;
};
