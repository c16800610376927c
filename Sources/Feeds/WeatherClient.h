#pragma once

#include "Platform/Error.h"

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A temperature in both scales, as the weather screens show either.
struct WeatherTemperature {
    float fahrenheit = 0;
    float celsius = 0;
    static WeatherTemperature fromCelsius(double celsius);
};

// One condition: now (temperature) or one forecast day (low, high, date).
struct WeatherCondition {
    WeatherTemperature temperature;
    WeatherTemperature low;
    WeatherTemperature high;
    QDateTime date;
    QChar climaconCharacter;
};

// The small client of the weather service ("OpenWeatherMap" in the outside
// services: "Endpoint" and "APIKey"). Every answer reaches the completion on
// the main thread, either with data or with an error, never with neither: a
// status other than 200 or a body that does not read is an error too. The key
// travels in the query and appears in no error text.
namespace WeatherClient {

static inline const QString ErrorDomain = QStringLiteral("Weather");
constexpr int UnreadableAnswerCode = 1;
constexpr int NoCityCode = 2;

using CurrentAnswer = std::function<void(const std::optional<WeatherCondition>&, const std::optional<Error>&)>;
using ForecastAnswer = std::function<void(const std::optional<QList<WeatherCondition>>&, const std::optional<Error>&)>;

// The city goes in as one query value; the country, when given, after a comma.
void currentConditions(const QString& city, const QString& country, CurrentAnswer answer);
void dailyForecast(const QString& city, const QString& country, int days, ForecastAnswer answer);

}
