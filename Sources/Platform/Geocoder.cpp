#include "Platform/Geocoder.h"

#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/OutsideServices.h"
#include "Platform/URLError.h"

#include <cmath>

namespace {
namespace geocoder {

// A degree given as a number or as decimal text.
std::optional<double> degrees(const QVariant& value)
{
    bool ok = false;
    const double number = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                               : value.toDouble(&ok);
    if (!ok || !value.isValid() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace geocoder
}

Geocoder::~Geocoder()
{
    cancelGeocode();
}

void Geocoder::geocodeAddressDictionary(const QVariantMap& address, Completion completion)
{
    cancelGeocode();
    const quint64 generation = ++m_generation;
    m_geocoding = true;

    Error error;
    const std::optional<QUrl> url = OutsideServices::url(OutsideServices::Setting::GeocoderEndpoint,
                                                         QStringLiteral("/search"), &error);
    if (!url) {
        MainThread::post([this, generation, error, completion] {
            if (generation != m_generation)
                return;
            m_geocoding = false;
            completion({}, error);
        });
        return;
    }

    HTTPRequest request;
    request.url = *url;
    request.query = {{QStringLiteral("street"), address.value(StreetKey).toString()}};
    if (address.contains(CityKey))
        request.query.append({QStringLiteral("city"), address.value(CityKey).toString()});
    if (address.contains(ZIPKey))
        request.query.append({QStringLiteral("postalcode"), address.value(ZIPKey).toString()});
    request.query.append({QStringLiteral("format"), QStringLiteral("jsonv2")});
    request.stayOnHost = true;
    request.decodeJson = true;
    request.maxBodyBytes = 4 * 1024 * 1024;
    m_request = HTTPClient::shared().send(request, [this, completion](const HTTPResponse& response,
                                                                      const std::optional<Error>& failure) {
        m_request = 0;
        m_geocoding = false;
        if (failure) {
            // Addresses typed by the user are in the query: keep them out of the text.
            Error safe = URLError::fromHTTPClient(*failure);
            safe.description = URLError::withoutQueries(safe.description);
            completion({}, safe);
            return;
        }
        const std::optional<QVariant> json = response.json();
        const std::optional<QList<GeocodedPlace>> places = json ? placesFromAnswer(*json) : std::nullopt;
        if (!places) {
            completion({}, Error{ErrorDomain, -1, Localized("GeocoderBadAnswer")});
            return;
        }
        completion(*places, std::nullopt);
    });
}

void Geocoder::cancelGeocode()
{
    ++m_generation;
    if (m_request)
        HTTPClient::shared().cancel(m_request);
    m_request = 0;
    m_geocoding = false;
}

std::optional<QList<GeocodedPlace>> Geocoder::placesFromAnswer(const QVariant& json)
{
    if (json.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<GeocodedPlace> places;
    for (const QVariant& entry : json.toList()) {
        const QVariantMap place = entry.toMap();
        const std::optional<double> latitude = geocoder::degrees(place.value(QStringLiteral("lat")));
        const std::optional<double> longitude = geocoder::degrees(place.value(QStringLiteral("lon")));
        if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
            continue;
        places.append({*latitude, *longitude, place.value(QStringLiteral("display_name")).toString()});
    }
    return places;
}
