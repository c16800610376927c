#pragma once

#include "Platform/Error.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// One place an address stands for: its coordinate in decimal degrees and the
// service's name for it.
struct GeocodedPlace {
    double latitude = 0;
    double longitude = 0;
    QString name;

    bool operator==(const GeocodedPlace&) const = default;
};

// Turns a postal address into places, best match first, through the geocoder
// of the outside-service settings: a structured search
// "<address>/search?street=…&city=…&postalcode=…&format=jsonv2" that answers
// a JSON list of places with "lat", "lon" (numbers or decimal texts) and
// "display_name".
//
// One geocoding at a time: a new one, cancelGeocode() or the end of the
// object drops the running one, whose completion then never runs. Without a
// geocoder address nothing is sent and the completion gets no place and an
// error that names the missing setting.
class Geocoder {
public:
    // The keys of an address dictionary.
    static inline const QString StreetKey = QStringLiteral("Street");
    static inline const QString CityKey = QStringLiteral("City");
    static inline const QString ZIPKey = QStringLiteral("ZIP");
    static inline const QString ErrorDomain = QStringLiteral("Geocoder");

    // Called once, on the main thread: the places found (none on failure) and the failure.
    using Completion = std::function<void(const QList<GeocodedPlace>& places, const std::optional<Error>& error)>;

    Geocoder() = default;
    ~Geocoder();
    Geocoder(const Geocoder&) = delete;
    Geocoder& operator=(const Geocoder&) = delete;

    // Only the keys present are sent; an absent street is sent as empty text.
    void geocodeAddressDictionary(const QVariantMap& address, Completion completion);
    void cancelGeocode();
    bool isGeocoding() const { return m_geocoding; }

    // The places of an answer's body, in its order; entries without a
    // coordinate on the globe are left out. Nothing when it is no JSON list.
    static std::optional<QList<GeocodedPlace>> placesFromAnswer(const QVariant& json);

private:
    quint64 m_request = 0;
    quint64 m_generation = 0;
    bool m_geocoding = false;
};
