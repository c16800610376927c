/*
 * Stores one place for a map page under "DefaultAddress", as six optional texts and four numbers,
 * along with the live-tracking flag. setSettings() rebuilds the screen, passes "MapViewSettings"
 * straight to its map view and then fills the place fields. settings() writes those fields back,
 * except that the spans come from the loaded map when it has them. Any other keys are carried
 * through unchanged.
 */
#include "Modules/ModuleMapLocation.h"

#include "Modules/CarriedSettings.h"
#include "Modules/MyGenericMapLocation.h"
#include "Modules/SettingsValues.h"
#include "Widgets/iOSMapView.h"

namespace {
namespace modulemaplocation {

const QString kDefaultAddress = QStringLiteral("DefaultAddress");
const QString kLiveTracking = QStringLiteral("LiveTracking");
const QString kMapViewSettings = QStringLiteral("MapViewSettings");

const QString kTitle = QStringLiteral("Title");
const QString kSubtitle = QStringLiteral("Subtitle");
const QString kAddress1 = QStringLiteral("Address1");
const QString kAddress2 = QStringLiteral("Address2");
const QString kZIP = QStringLiteral("ZIP");
const QString kCity = QStringLiteral("City");
const QString kLatitude = QStringLiteral("Latitude");
const QString kLongitude = QStringLiteral("Longitude");
const QString kLatitudeDelta = QStringLiteral("LatitudeDelta");
const QString kLongitudeDelta = QStringLiteral("LongitudeDelta");

// A number written as a number or as text; anything else reads as 0.
double degrees(const QVariantMap& address, const QString& key)
{
    return address.value(key).toDouble();
}

} // namespace modulemaplocation
}

ModuleMapLocation::ModuleMapLocation() = default;
ModuleMapLocation::~ModuleMapLocation() = default;

QString ModuleMapLocation::pageAtIndex(qint32) const
{
    return m_genericMapLocation ? m_genericMapLocation->pageMain() : QString();
}

QVariantMap ModuleMapLocation::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());

    QVariantMap address;
    // The pairs hold references, so nothing is copied. A text that is null is left out, while an
    // empty text that is not null is still written as an empty string.
    const std::pair<const QString&, const QString&> texts[] = {
        {modulemaplocation::kTitle, m_defaultTitle}, {modulemaplocation::kSubtitle, m_defaultSubTitle}, {modulemaplocation::kAddress1, m_defaultAddress1},
        {modulemaplocation::kAddress2, m_defaultAddress2}, {modulemaplocation::kZIP, m_defaultZIP},         {modulemaplocation::kCity, m_defaultCity},
    };
    for (const auto& [key, value] : texts) {
        if (!value.isNull())
            address.insert(key, value);
    }
    // The zoom the user left the loaded map at, as it shows; while the map
    // loads, the spans the module already has.
    double latitudeDelta = m_defaultLatitudeDelta;
    double longitudeDelta = m_defaultLongitudeDelta;
    // Each span is checked against NotLoaded on its own, so one span can come from the map while
    // the other keeps its stored value. Without a screen, both stored spans are used.
    if (m_genericMapLocation) {
        if (const double shown = m_genericMapLocation->latitudeDelta(); shown != MyGenericMapLocation::NotLoaded)
            latitudeDelta = shown;
        if (const double shown = m_genericMapLocation->longitudeDelta(); shown != MyGenericMapLocation::NotLoaded)
            longitudeDelta = shown;
    }
    // The centre is always written from the stored fields, even when it is 0. Moving the map
    // changes only the spans, never the saved coordinate.
    address.insert(modulemaplocation::kLatitude, m_defaultLatitude);
    address.insert(modulemaplocation::kLongitude, m_defaultLongitude);
    address.insert(modulemaplocation::kLatitudeDelta, latitudeDelta);
    address.insert(modulemaplocation::kLongitudeDelta, longitudeDelta);

    // "DefaultAddress" is always written, even when it holds only the four numbers.
    dictionary.insert(modulemaplocation::kDefaultAddress, address);
    dictionary.insert(modulemaplocation::kLiveTracking, m_liveTracking);
    return dictionary;
}

void ModuleMapLocation::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    // The map's own settings are handed to it and never written back.
    m_carried = carriedSettings(settings, {modulemaplocation::kDefaultAddress, modulemaplocation::kLiveTracking, modulemaplocation::kMapViewSettings});
    // The screen is made, and its map view configured, before the place fields below are read. At
    // that point they still hold the values of the previous read.
    m_genericMapLocation = std::make_unique<MyGenericMapLocation>();
    m_genericMapLocation->initWithModule(this);
    // This applies only when "MapViewSettings" reads as a dictionary and the screen has a map
    // view; otherwise the view is left as the screen made it.
    if (const auto map = SettingsValues::dictionary(settings, modulemaplocation::kMapViewSettings)) {
        if (iOSMapView* mapView = m_genericMapLocation->mapView())
            mapView->setSettings(*map);
    }
    // A missing key reads as false.
    m_liveTracking = settings.value(modulemaplocation::kLiveTracking).toBool();

    // A missing or non-dictionary "DefaultAddress" gives an empty map. Every text then reads as
    // for a missing key, and all four numbers become 0.
    const QVariantMap address = SettingsValues::dictionary(settings, modulemaplocation::kDefaultAddress).value_or(QVariantMap());
    m_defaultTitle = SettingsValues::text(address, modulemaplocation::kTitle);
    m_defaultSubTitle = SettingsValues::text(address, modulemaplocation::kSubtitle);
    m_defaultAddress1 = SettingsValues::text(address, modulemaplocation::kAddress1);
    m_defaultAddress2 = SettingsValues::text(address, modulemaplocation::kAddress2);
    m_defaultZIP = SettingsValues::text(address, modulemaplocation::kZIP);
    m_defaultCity = SettingsValues::text(address, modulemaplocation::kCity);
    m_defaultLatitude = modulemaplocation::degrees(address, modulemaplocation::kLatitude);
    m_defaultLongitude = modulemaplocation::degrees(address, modulemaplocation::kLongitude);
    m_defaultLatitudeDelta = modulemaplocation::degrees(address, modulemaplocation::kLatitudeDelta);
    m_defaultLongitudeDelta = modulemaplocation::degrees(address, modulemaplocation::kLongitudeDelta);
}

void ModuleMapLocation::refresh()
{
    if (m_genericMapLocation)
        m_genericMapLocation->refresh();
}

void ModuleMapLocation::applyTheme(const QVariantMap& theme)
{
    if (m_genericMapLocation)
        m_genericMapLocation->applyTheme(theme);
    setTheme(theme);
}
