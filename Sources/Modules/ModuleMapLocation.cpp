#include "Modules/ModuleMapLocation.h"

#include "Modules/CarriedSettings.h"
#include "Modules/MyGenericMapLocation.h"
#include "Modules/SettingsValues.h"
#include "Widgets/iOSMapView.h"

namespace {

const QString kDefaultAddress = QStringLiteral("DefaultAddress");
const QString kLiveTracking = QStringLiteral("LiveTracking");
const QString kMapViewSettings = QStringLiteral("MapViewSettings");

const QString kModuleMapLocationTitle = QStringLiteral("Title");
const QString kSubtitle = QStringLiteral("Subtitle");
const QString kAddress1 = QStringLiteral("Address1");
const QString kAddress2 = QStringLiteral("Address2");
const QString kZIP = QStringLiteral("ZIP");
const QString kModuleMapLocationCity = QStringLiteral("City");
const QString kModuleMapLocationLatitude = QStringLiteral("Latitude");
const QString kModuleMapLocationLongitude = QStringLiteral("Longitude");
const QString kLatitudeDelta = QStringLiteral("LatitudeDelta");
const QString kLongitudeDelta = QStringLiteral("LongitudeDelta");

// A number written as a number or as text; anything else reads as 0.
double degrees(const QVariantMap& address, const QString& key)
{
    return address.value(key).toDouble();
}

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
    const std::pair<const QString&, const QString&> texts[] = {
        {kModuleMapLocationTitle, m_defaultTitle}, {kSubtitle, m_defaultSubTitle}, {kAddress1, m_defaultAddress1},
        {kAddress2, m_defaultAddress2}, {kZIP, m_defaultZIP},         {kModuleMapLocationCity, m_defaultCity},
    };
    for (const auto& [key, value] : texts) {
        if (!value.isNull())
            address.insert(key, value);
    }
    // The zoom the user left the loaded map at, as it shows; while the map
    // loads, the spans the module already has.
    double latitudeDelta = m_defaultLatitudeDelta;
    double longitudeDelta = m_defaultLongitudeDelta;
    if (m_genericMapLocation) {
        if (const double shown = m_genericMapLocation->latitudeDelta(); shown != MyGenericMapLocation::NotLoaded)
            latitudeDelta = shown;
        if (const double shown = m_genericMapLocation->longitudeDelta(); shown != MyGenericMapLocation::NotLoaded)
            longitudeDelta = shown;
    }
    address.insert(kModuleMapLocationLatitude, m_defaultLatitude);
    address.insert(kModuleMapLocationLongitude, m_defaultLongitude);
    address.insert(kLatitudeDelta, latitudeDelta);
    address.insert(kLongitudeDelta, longitudeDelta);

    dictionary.insert(kDefaultAddress, address);
    dictionary.insert(kLiveTracking, m_liveTracking);
    return dictionary;
}

void ModuleMapLocation::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    // The map's own settings are handed to it and never written back.
    m_carried = carriedSettings(settings, {kDefaultAddress, kLiveTracking, kMapViewSettings});
    m_genericMapLocation = std::make_unique<MyGenericMapLocation>();
    m_genericMapLocation->initWithModule(this);
    if (const auto map = SettingsValues::dictionary(settings, kMapViewSettings)) {
        if (iOSMapView* mapView = m_genericMapLocation->mapView())
            mapView->setSettings(*map);
    }
    m_liveTracking = settings.value(kLiveTracking).toBool();

    const QVariantMap address = SettingsValues::dictionary(settings, kDefaultAddress).value_or(QVariantMap());
    m_defaultTitle = SettingsValues::text(address, kModuleMapLocationTitle);
    m_defaultSubTitle = SettingsValues::text(address, kSubtitle);
    m_defaultAddress1 = SettingsValues::text(address, kAddress1);
    m_defaultAddress2 = SettingsValues::text(address, kAddress2);
    m_defaultZIP = SettingsValues::text(address, kZIP);
    m_defaultCity = SettingsValues::text(address, kModuleMapLocationCity);
    m_defaultLatitude = degrees(address, kModuleMapLocationLatitude);
    m_defaultLongitude = degrees(address, kModuleMapLocationLongitude);
    m_defaultLatitudeDelta = degrees(address, kLatitudeDelta);
    m_defaultLongitudeDelta = degrees(address, kLongitudeDelta);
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
