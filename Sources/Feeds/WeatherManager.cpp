#include "Feeds/WeatherManager.h"

#include "Feeds/FeedCache.h"
#include "Platform/Log.h"

#include <QDir>
#include <QPointer>

namespace {
const QString WeatherKey = QStringLiteral("weather");
const QString ItemsKey = QStringLiteral("items");
}

WeatherManager::WeatherManager(const QString& cachePath, QObject* parent)
    : DataManager(parent)
    , m_cachePath(cachePath)
{
    load();
}

void WeatherManager::load()
{
    m_dailyForecasts.clear();
    m_weather.clear();
    if (m_cachePath.isEmpty())
        return;
    const QString path = QDir(m_cachePath).filePath(QStringLiteral("Weather.plist"));
    m_weather = FeedCache::readRoot(path).value(WeatherKey).toMap();
    m_dailyForecasts = FeedCache::readItems(path, ItemsKey);
}

void WeatherManager::save()
{
    if (m_cachePath.isEmpty())
        return;
    const QString path = QDir(m_cachePath).filePath(QStringLiteral("Weather.plist"));
    if (!FeedCache::writeRoot(path, {{WeatherKey, m_weather}, {ItemsKey, m_dailyForecasts}}))
        logLine(QStringLiteral("Projects not saved"));
}

void WeatherManager::start()
{
    const quint64 generation = ++m_generation;
    QPointer<WeatherManager> self(this);
    WeatherClient::currentConditions(m_city, m_country, [self, generation](const std::optional<WeatherCondition>& condition,
                                                                           const std::optional<Error>& error) {
        if (!self || generation != self->m_generation)
            return;
        if (error || !condition)
            return self->dataManagerFailed(error.value_or(Error{WeatherClient::ErrorDomain, WeatherClient::UnreadableAnswerCode, {}}));
        self->m_weather = {{QStringLiteral("TemperatureCelcius"), condition->temperature.celsius},
                           {QStringLiteral("TemperatureFar"), condition->temperature.fahrenheit},
                           {QStringLiteral("ClimaconCharacter"), QString(condition->climaconCharacter)}};
        self->fetchForecast(generation);
    });
}

void WeatherManager::fetchForecast(quint64 generation)
{
    QPointer<WeatherManager> self(this);
    WeatherClient::dailyForecast(m_city, m_country, ForecastDays, [self, generation](const std::optional<QList<WeatherCondition>>& days,
                                                                                     const std::optional<Error>& error) {
        if (!self || generation != self->m_generation)
            return;
        if (error || !days)
            return self->dataManagerFailed(error.value_or(Error{WeatherClient::ErrorDomain, WeatherClient::UnreadableAnswerCode, {}}));
        self->m_dailyForecasts.clear();
        for (const WeatherCondition& day : *days)
            self->m_dailyForecasts.append(dictionaryWithCondition(day));
        self->dataReceived();
    });
}

QVariantMap WeatherManager::dictionaryWithCondition(const WeatherCondition& condition)
{
    return {{QStringLiteral("LowTemperatureCelcius"), condition.low.celsius},
            {QStringLiteral("HighTemperatureCelcius"), condition.high.celsius},
            {QStringLiteral("LowTemperatureFar"), condition.low.fahrenheit},
            {QStringLiteral("HighTemperatureFar"), condition.high.fahrenheit},
            {QStringLiteral("Date"), condition.date},
            {QStringLiteral("ClimaconCharacter"), QString(condition.climaconCharacter)}};
}

void WeatherManager::dataReceived()
{
    save();
    tellDataReceived();
}

void WeatherManager::dataManagerFailed(const Error& error)
{
    tellFailed(error);
}
