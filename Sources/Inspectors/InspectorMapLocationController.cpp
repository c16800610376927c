/*
 * Edits a map location module: a body of text fields whose actions write the typed text into the
 * module. A coordinate edit also refreshes it. setModule loads every field from the module, and
 * since setText is no edit, loading writes nothing back. It also drops any geocoder still working
 * for the previous module. clickFind geocodes the stored address. The first place found becomes
 * the module's coordinate, is refreshed and shown. A search with no places ends in an alert posted
 * to the main thread.
 */
#include "Inspectors/InspectorMapLocationController.h"

#include "Inspectors/InspectorAlert.h"
#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleMapLocation.h"
#include "Platform/Geocoder.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/View.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Decimal degrees as typed; text that is no number reads as 0.
double degreesOf(const QLineEdit* field)
{
    bool ok = false;
    // Trimmed, so " 48.85 " still reads as 48.85.
    const double value = field->text().trimmed().toDouble(&ok);
    return ok ? value : 0;
}

QString degreesText(double value)
{
    // Twelve significant digits without trailing zeros: 48.8566140 shows as "48.856614".
    return QString::number(value, 'g', 12);
}

}

InspectorMapLocationController::InspectorMapLocationController()
{
    // The layout "InspectorMapLocation": the pin's texts, the address, the
    // coordinate with the find button, then live tracking.
    m_view = InspectorLayout::body(436);
    m_view->setObjectName(QStringLiteral("InspectorMapLocation"));
    int y = 10;
    // y is captured by reference, so each row advances it by 54: caption at y, field from y + 22
    // to y + 46, then a gap of 8. Title sits at 10, Subtitle at 64, Address1 at 118.
    auto row = [&](const char* caption, const QString& name, const std::function<void()>& action) {
        QLineEdit* field = InspectorLayout::field(Localized(caption), y, m_view);
        field->setObjectName(name);
        InspectorLayout::onTextAction(field, action);
        y += 54;
        return field;
    };
    m_oTitle = row("INSPECTOR_MAP_TITLE", QStringLiteral("Title"), [this] { changeTitle(); });
    m_oSubtitle = row("INSPECTOR_MAP_SUBTITLE", QStringLiteral("Subtitle"), [this] { changeSubtitle(); });
    m_oAddress1 = row("INSPECTOR_MAP_ADDRESS", QStringLiteral("Address1"), [this] { changeAddress1(); });
    // The second address line sits right under the first, without a caption.
    y -= 4;
    m_oAddress2 = InspectorLayout::textField(QRect(16, y, 228, 24), m_view);
    m_oAddress2->setObjectName(QStringLiteral("Address2"));
    InspectorLayout::onTextAction(m_oAddress2, [this] { changeAddress2(); });
    y += 32;
    m_oZIP = row("INSPECTOR_MAP_ZIP", QStringLiteral("ZIP"), [this] { changeZIP(); });
    m_oCity = row("INSPECTOR_MAP_CITY", QStringLiteral("City"), [this] { changeCity(); });

    // Here y is 308: labels at 308, fields from 330 to 354, Find from 364 to 392, and the check
    // box from 402 to 426 inside the 436 high body.
    InspectorLayout::label(Localized("INSPECTOR_MAP_LATITUDE"), QRect(16, y, 110, 20), m_view);
    InspectorLayout::label(Localized("INSPECTOR_MAP_LONGITUDE"), QRect(134, y, 110, 20), m_view);
    m_oLatitude = InspectorLayout::textField(QRect(16, y + 22, 110, 24), m_view);
    m_oLatitude->setObjectName(QStringLiteral("Latitude"));
    m_oLongitude = InspectorLayout::textField(QRect(134, y + 22, 110, 24), m_view);
    m_oLongitude->setObjectName(QStringLiteral("Longitude"));
    InspectorLayout::onTextAction(m_oLatitude, [this] { changeLatitude(); });
    InspectorLayout::onTextAction(m_oLongitude, [this] { changeLongitude(); });
    y += 56;
    m_oFind = new QPushButton(Localized("INSPECTOR_MAP_FIND"), m_view);
    m_oFind->setObjectName(QStringLiteral("Find"));
    m_oFind->setGeometry(16, y, 228, 28);
    m_oFind->setToolTip(Localized("INSPECTOR_MAP_FIND_TIP"));
    connect(m_oFind, &QPushButton::clicked, this, [this] { clickFind(); });
    y += 38;
    m_oLiveTracking = new QCheckBox(Localized("INSPECTOR_MAP_LIVE_TRACKING"), m_view);
    m_oLiveTracking->setObjectName(QStringLiteral("LiveTracking"));
    m_oLiveTracking->setGeometry(16, y, 228, 24);
    // clicked fires only for the user's clicks, so setChecked in setModule doesn't write back into
    // the module.
    connect(m_oLiveTracking, &QCheckBox::clicked, this, [this] { changeLiveTracking(); });

    // Registered so sharedController hands out this instance.
    InspectorLayout::shared<InspectorMapLocationController>() = this;
}

InspectorMapLocationController::~InspectorMapLocationController()
{
    delete m_view;
}

InspectorMapLocationController* InspectorMapLocationController::sharedController()
{
    return InspectorLayout::sharedController<InspectorMapLocationController>();
}

QWidget* InspectorMapLocationController::view() const
{
    return m_view;
}

ModuleMapLocation* InspectorMapLocationController::currentItem() const
{
    return m_currentItem;
}

void InspectorMapLocationController::setModule(OneModule* module)
{
    // Any other kind of module casts to null and every field is emptied.
    m_currentItem = dynamic_cast<ModuleMapLocation*>(module);
    // An answer for the place shown before must not land on this one.
    m_geocoder.reset();
    const ModuleMapLocation* place = m_currentItem;
    m_oTitle->setText(place ? place->defaultTitle() : QString());
    m_oSubtitle->setText(place ? place->defaultSubTitle() : QString());
    m_oAddress1->setText(place ? place->defaultAddress1() : QString());
    m_oAddress2->setText(place ? place->defaultAddress2() : QString());
    m_oZIP->setText(place ? place->defaultZIP() : QString());
    m_oCity->setText(place ? place->defaultCity() : QString());
    m_oLiveTracking->setChecked(place && place->liveTracking());
    // The coordinate fields are filled through displayPosition, then the newly shown module is
    // refreshed.
    displayPosition();
    refreshLocation();
}

void InspectorMapLocationController::changeTitle()
{
    if (m_currentItem)
        m_currentItem->setDefaultTitle(InspectorLayout::typedText(m_oTitle));
}

void InspectorMapLocationController::changeSubtitle()
{
    if (m_currentItem)
        m_currentItem->setDefaultSubTitle(InspectorLayout::typedText(m_oSubtitle));
}

void InspectorMapLocationController::changeAddress1()
{
    if (m_currentItem)
        m_currentItem->setDefaultAddress1(InspectorLayout::typedText(m_oAddress1));
}

void InspectorMapLocationController::changeAddress2()
{
    if (m_currentItem)
        m_currentItem->setDefaultAddress2(InspectorLayout::typedText(m_oAddress2));
}

void InspectorMapLocationController::changeZIP()
{
    if (m_currentItem)
        m_currentItem->setDefaultZIP(InspectorLayout::typedText(m_oZIP));
}

void InspectorMapLocationController::changeCity()
{
    if (m_currentItem)
        m_currentItem->setDefaultCity(InspectorLayout::typedText(m_oCity));
}

void InspectorMapLocationController::changeLatitude()
{
    if (!m_currentItem)
        return;
    // Stored first, then refreshed, so the refresh uses the typed value.
    m_currentItem->setDefaultLatitude(degreesOf(m_oLatitude));
    refreshLocation();
}

void InspectorMapLocationController::changeLongitude()
{
    if (!m_currentItem)
        return;
    m_currentItem->setDefaultLongitude(degreesOf(m_oLongitude));
    refreshLocation();
}

void InspectorMapLocationController::changeLiveTracking()
{
    if (m_currentItem)
        m_currentItem->setLiveTracking(m_oLiveTracking->isChecked());
}

void InspectorMapLocationController::displayPosition()
{
    // setText leaves the fields unmodified, so showing the coordinate runs no change action.
    m_oLongitude->setText(m_currentItem ? degreesText(m_currentItem->defaultLongitude()) : QString());
    m_oLatitude->setText(m_currentItem ? degreesText(m_currentItem->defaultLatitude()) : QString());
}

void InspectorMapLocationController::refreshLocation()
{
    if (m_currentItem)
        m_currentItem->refresh();
}

QVariantMap InspectorMapLocationController::addressOf(const ModuleMapLocation& module)
{
    // An emptied field counts as no value, like one never filled in.
    QString street = module.defaultAddress1();
    // "Main St 5" and "Apt 2" give "Main St 5 - Apt 2"; an empty second line leaves the first
    // alone.
    if (!module.defaultAddress2().isEmpty())
        street += QStringLiteral(" - ") + module.defaultAddress2();
    // The street key is always sent, even empty; city and ZIP only when filled in.
    QVariantMap address{{Geocoder::StreetKey, street}};
    if (!module.defaultCity().isEmpty())
        address.insert(Geocoder::CityKey, module.defaultCity());
    if (!module.defaultZIP().isEmpty())
        address.insert(Geocoder::ZIPKey, module.defaultZIP());
    return address;
}

void InspectorMapLocationController::clickFind()
{
    if (!m_currentItem)
        return;
    // The stored values are searched: a field whose action has not run is not part of it.
    m_geocoder = std::make_unique<Geocoder>();
    // A guarded pointer, so a module deleted before the answer is never written.
    QPointer<ModuleMapLocation> place = m_currentItem;
    m_geocoder->geocodeAddressDictionary(addressOf(*place), [this, place](const QList<GeocodedPlace>& places,
                                                                          const std::optional<Error>& error) {
        // No places counts as failure even when the answer carries no error.
        if (places.isEmpty()) {
            // A failed search says why (a geocoder that is not set up names
            // its setting); only an answer without places is "not found".
            const std::optional<QString> why = error ? std::optional<QString>(error->description) : std::nullopt;
            // The controller may be gone by the time the posted alert runs, hence the guard.
            QPointer<InspectorMapLocationController> self(this);
            MainThread::post([self, why] {
                if (!self)
                    return;
                if (why)
                    showInspectorAlert(Localized(QStringLiteral("PLACE_GEOCODE_FAILED")), *why);
                else
                    self->alertNoAdresses();
            });
            return;
        }
        // A new module drops the geocoder, so the answer is for the place shown.
        if (!place)
            return;
        // The geocoder lists its best match first.
        place->setDefaultLatitude(places.first().latitude);
        place->setDefaultLongitude(places.first().longitude);
        // The module is refreshed before the fields show the found coordinate.
        refreshLocation();
        displayPosition();
    });
}

void InspectorMapLocationController::alertNoAdresses()
{
    // Shown when the search answered with no place and no error.
    showInspectorAlert(Localized("We sorry but we couldn't find a place matching with this address."));
}
