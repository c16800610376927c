#include "Feeds/WeatherClient.h"

#include "Feeds/FlickrAPI.h"
#include "Feeds/WeatherGlyphs.h"
#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/OutsideServices.h"

#include <QTimeZone>
#include <QVariantMap>

WeatherTemperature WeatherTemperature::fromCelsius(double celsius)
{
    return {float(celsius * 9.0 / 5.0 + 32.0), float(celsius)};
}

namespace WeatherClient {
namespace {

using JsonAnswer = std::function<void(const QVariantMap&, const std::optional<Error>&)>;

Error unreadable()
{
    return {ErrorDomain, UnreadableAnswerCode, QStringLiteral("The weather service gave an answer that cannot be read.")};
}

void call(const QString& path, const QString& city, const QString& country,
          QList<QPair<QString, QString>> extra, JsonAnswer answer)
{
    Error error;
    const std::optional<QString> key = OutsideServices::require(OutsideServices::Setting::OpenWeatherMapAPIKey, &error);
    std::optional<QUrl> url;
    if (key)
        url = OutsideServices::url(OutsideServices::Setting::OpenWeatherMapEndpoint, path, &error);
    if (key && url && city.trimmed().isEmpty())
        error = Error{ErrorDomain, NoCityCode, Localized("FeedErrorNoCity")};
    if (!key || !url || city.trimmed().isEmpty()) {
        MainThread::post([answer = std::move(answer), error] { answer({}, error); });
        return;
    }

    HTTPRequest request;
    request.url = *url;
    const QString place = country.isEmpty() ? city : city + QLatin1Char(',') + country;
    request.query = {{QStringLiteral("q"), place},
                     {QStringLiteral("units"), QStringLiteral("metric")},
                     {QStringLiteral("appid"), *key}};
    request.query += extra;
    request.stayOnHost = true;
    HTTPClient::shared().send(request, [answer = std::move(answer)](const HTTPResponse& response,
                                                                   const std::optional<Error>& error) {
        if (error) {
            answer({}, Error{error->domain, error->code, FlickrAPI::safeDescription(*error)});
            return;
        }
        const std::optional<QVariant> json = response.status == 200 ? response.json() : std::nullopt;
        if (!json || json->typeId() != QMetaType::QVariantMap) {
            answer({}, unreadable());
            return;
        }
        answer(json->toMap(), std::nullopt);
    });
}

// The first entry of "weather": its code and its day or night icon.
std::optional<QChar> glyphOf(const QVariantMap& object)
{
    const QVariantList weather = object.value(QStringLiteral("weather")).toList();
    if (weather.isEmpty())
        return std::nullopt;
    const QVariantMap first = weather.first().toMap();
    bool ok = false;
    const int code = first.value(QStringLiteral("id")).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return WeatherGlyphs::glyph(code, WeatherGlyphs::isNightIcon(first.value(QStringLiteral("icon")).toString()));
}

std::optional<double> number(const QVariant& value)
{
    bool ok = false;
    const double result = value.toDouble(&ok);
    if (!ok || !value.isValid())
        return std::nullopt;
    return result;
}

}

void currentConditions(const QString& city, const QString& country, CurrentAnswer answer)
{
    call(QStringLiteral("/data/2.5/weather"), city, country, {},
         [answer = std::move(answer)](const QVariantMap& object, const std::optional<Error>& error) {
             if (error)
                 return answer(std::nullopt, error);
             const std::optional<double> temperature = number(object.value(QStringLiteral("main")).toMap().value(QStringLiteral("temp")));
             const std::optional<QChar> glyph = glyphOf(object);
             if (!temperature || !glyph)
                 return answer(std::nullopt, unreadable());
             WeatherCondition condition;
             condition.temperature = WeatherTemperature::fromCelsius(*temperature);
             condition.climaconCharacter = *glyph;
             answer(condition, std::nullopt);
         });
}

void dailyForecast(const QString& city, const QString& country, int days, ForecastAnswer answer)
{
    call(QStringLiteral("/data/2.5/forecast/daily"), city, country, {{QStringLiteral("cnt"), QString::number(days)}},
         [answer = std::move(answer)](const QVariantMap& object, const std::optional<Error>& error) {
             if (error)
                 return answer(std::nullopt, error);
             const QVariant list = object.value(QStringLiteral("list"));
             if (list.typeId() != QMetaType::QVariantList)
                 return answer(std::nullopt, unreadable());
             QList<WeatherCondition> conditions;
             for (const QVariant& entry : list.toList()) {
                 const QVariantMap day = entry.toMap();
                 const QVariantMap temperatures = day.value(QStringLiteral("temp")).toMap();
                 const std::optional<double> low = number(temperatures.value(QStringLiteral("min")));
                 const std::optional<double> high = number(temperatures.value(QStringLiteral("max")));
                 const std::optional<double> time = number(day.value(QStringLiteral("dt")));
                 const std::optional<QChar> glyph = glyphOf(day);
                 if (!low || !high || !time || !glyph)
                     return answer(std::nullopt, unreadable());
                 WeatherCondition condition;
                 condition.low = WeatherTemperature::fromCelsius(*low);
                 condition.high = WeatherTemperature::fromCelsius(*high);
                 condition.date = QDateTime::fromSecsSinceEpoch(qint64(*time), QTimeZone::utc());
                 condition.climaconCharacter = *glyph;
                 conditions.append(condition);
             }
             answer(conditions, std::nullopt);
         });
}

}
