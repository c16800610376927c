#pragma once

#include "Feeds/DataManager.h"
#include "Feeds/WeatherClient.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The weather of one city for the weather screen: the current conditions,
// then a 7-day forecast, kept in "Weather.plist" of the module's cache folder.
// The current record changes after the first answer, the forecast and the
// file only after the second; a failure changes neither and reaches the
// delegate. Each record's "ClimaconCharacter" is a glyph of the weather icon
// font. The screen reads the two records directly, not the base's list.
class WeatherManager : public DataManager {
    Q_OBJECT
public:
    static constexpr int ForecastDays = 7;

    explicit WeatherManager(const QString& cachePath, QObject* parent = nullptr);

    void load() override;
    void save() override;
    void start() override;

    static QVariantMap dictionaryWithCondition(const WeatherCondition& condition);

    QString city() const { return m_city; }
    void setCity(const QString& city) { m_city = city; }
    QString country() const { return m_country; }
    void setCountry(const QString& country) { m_country = country; }
    QVariantMap weather() const { return m_weather; }
    void setWeather(const QVariantMap& weather) { m_weather = weather; }
    QVariantList dailyForecasts() const { return m_dailyForecasts; }
    void setDailyForecasts(const QVariantList& forecasts) { m_dailyForecasts = forecasts; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& cachePath) { m_cachePath = cachePath; }

private:
    void dataReceived();
    void dataManagerFailed(const Error& error);
    void fetchForecast(quint64 generation);

    QString m_cachePath;
    QString m_city;
    QString m_country;
    QVariantMap m_weather;
    QVariantList m_dailyForecasts;
    // A newer start makes the answers of an older one stale.
    quint64 m_generation = 0;
};
