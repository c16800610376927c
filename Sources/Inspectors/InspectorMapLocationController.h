#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class Geocoder;
class ModuleMapLocation;
class OneModule;
class QCheckBox;
class QLineEdit;
class QPushButton;
class View;

// The place a map location module's page shows: the pin's title and
// subtitle, the address, the coordinate and whether the page follows the
// phone user's position. Each field's action stores its text in the module;
// a new latitude or longitude (text that is no number counts as 0) redraws
// the map page at once.
//
// Find looks the stored address up with the geocoder: the best place found
// becomes the coordinate, the pin moves and the fields show it; when nothing
// is found (or the geocoder cannot be reached) an alert says so and the
// coordinate stays. A new search drops the answer of the one before.
class InspectorMapLocationController : public QObject {
public:
    InspectorMapLocationController();
    ~InspectorMapLocationController() override;

    static InspectorMapLocationController* sharedController();

    QWidget* view() const;
    QLineEdit* titleField() const { return m_oTitle; }
    QLineEdit* subtitleField() const { return m_oSubtitle; }
    QLineEdit* address1Field() const { return m_oAddress1; }
    QLineEdit* address2Field() const { return m_oAddress2; }
    QLineEdit* zipField() const { return m_oZIP; }
    QLineEdit* cityField() const { return m_oCity; }
    QLineEdit* latitudeField() const { return m_oLatitude; }
    QLineEdit* longitudeField() const { return m_oLongitude; }
    QCheckBox* liveTrackingBox() const { return m_oLiveTracking; }
    QPushButton* findButton() const { return m_oFind; }

    ModuleMapLocation* currentItem() const;
    // Keeps the module (nothing when it is no map location module), shows
    // its place and redraws its page.
    void setModule(OneModule* module);

    void changeTitle();
    void changeSubtitle();
    void changeAddress1();
    void changeAddress2();
    void changeZIP();
    void changeCity();
    void changeLatitude();
    void changeLongitude();
    void changeLiveTracking();
    void displayPosition();
    void refreshLocation();
    void clickFind();
    void alertNoAdresses();

    // The address dictionary searched for the module's stored address.
    static QVariantMap addressOf(const ModuleMapLocation& module);

private:
    QPointer<View> m_view;
    QLineEdit* m_oTitle = nullptr;
    QLineEdit* m_oSubtitle = nullptr;
    QLineEdit* m_oAddress1 = nullptr;
    QLineEdit* m_oAddress2 = nullptr;
    QLineEdit* m_oZIP = nullptr;
    QLineEdit* m_oCity = nullptr;
    QLineEdit* m_oLongitude = nullptr;
    QLineEdit* m_oLatitude = nullptr;
    QCheckBox* m_oLiveTracking = nullptr;
    QPushButton* m_oFind = nullptr;
    QPointer<ModuleMapLocation> m_currentItem;
    std::unique_ptr<Geocoder> m_geocoder;
};
