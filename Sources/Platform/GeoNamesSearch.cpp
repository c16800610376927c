#include "Platform/GeoNamesSearch.h"

#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/OutsideServices.h"
#include "Platform/URLError.h"

namespace {

// The service's own refusal, sent with status 200: {"status": {"message": "...", "value": 10}}.
std::optional<Error> statusError(const QVariantMap& answer)
{
    if (!answer.contains(QStringLiteral("status")))
        return std::nullopt;
    const QVariantMap status = answer.value(QStringLiteral("status")).toMap();
    return Error{GeoNamesSearch::ErrorDomain, status.value(QStringLiteral("value")).toInt(),
                 status.value(QStringLiteral("message")).toString()};
}

}

GeoNamesSearch::~GeoNamesSearch()
{
    m_delegate = nullptr;
    cancel();
}

bool GeoNamesSearch::hasAccount()
{
    return !OutsideServices::value(OutsideServices::Setting::GeoNamesAccount).isEmpty();
}

void GeoNamesSearch::search(const QString& text, int maxRows, int startRow, const QString& language)
{
    cancel();
    const quint64 generation = ++m_generation;
    m_searching = true;
    if (m_delegate)
        m_delegate->geoNamesSearchNetworkActivity(this, true);

    Error error;
    const std::optional<QString> account = OutsideServices::require(OutsideServices::Setting::GeoNamesAccount, &error);
    const std::optional<QUrl> url = account ? OutsideServices::url(OutsideServices::Setting::GeoNamesEndpoint,
                                                                   QStringLiteral("/searchJSON"), &error)
                                            : std::nullopt;
    if (!url) {
        MainThread::post([this, generation, error] {
            if (generation == m_generation)
                finish({}, 0, error);
        });
        return;
    }

    HTTPRequest request;
    request.url = *url;
    request.query = {{QStringLiteral("q"), text},
                     {QStringLiteral("maxRows"), QString::number(maxRows)},
                     {QStringLiteral("startRow"), QString::number(startRow)}};
    if (!language.isEmpty())
        request.query.append({QStringLiteral("lang"), language});
    request.query.append({QStringLiteral("username"), *account});
    request.stayOnHost = true;
    request.decodeJson = true;
    request.maxBodyBytes = 4 * 1024 * 1024;
    m_request = HTTPClient::shared().send(request, [this](const HTTPResponse& response, const std::optional<Error>& failure) {
        m_request = 0;
        if (failure) {
            Error safe = URLError::fromHTTPClient(*failure);
            safe.description = URLError::withoutQueries(safe.description);
            finish({}, 0, safe);
            return;
        }
        const std::optional<QVariant> json = response.json();
        if (!json || json->typeId() != QMetaType::QVariantMap) {
            finish({}, 0, Error{ErrorDomain, -1, Localized("GeoNamesBadAnswer")});
            return;
        }
        const QVariantMap answer = json->toMap();
        if (const std::optional<Error> refused = statusError(answer)) {
            finish({}, 0, refused);
            return;
        }
        // Only dictionaries are places; anything else in the list is dropped.
        QVariantList places;
        for (const QVariant& entry : answer.value(QStringLiteral("geonames")).toList())
            if (entry.typeId() == QMetaType::QVariantMap)
                places.append(entry);
        finish(places, answer.value(QStringLiteral("totalResultsCount")).toLongLong(), std::nullopt);
    });
}

void GeoNamesSearch::cancel()
{
    ++m_generation;
    if (m_request)
        HTTPClient::shared().cancel(m_request);
    m_request = 0;
    if (!m_searching)
        return;
    m_searching = false;
    if (m_delegate)
        m_delegate->geoNamesSearchNetworkActivity(this, false);
}

void GeoNamesSearch::finish(const QVariantList& results, qint64 total, const std::optional<Error>& error)
{
    m_searching = false;
    if (!m_delegate)
        return;
    m_delegate->geoNamesSearchNetworkActivity(this, false);
    if (error)
        m_delegate->geoNamesSearchFailed(this, *error);
    else
        m_delegate->geoNamesSearch(this, results, total);
}
