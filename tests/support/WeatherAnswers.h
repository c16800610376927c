#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The weather service's answers, as its JSON reads: the current conditions,
// and days of daily forecast (day i: 10 + i low, 20 + i high, rain on odd days).
namespace WeatherAnswers {

inline QVariantMap current(double celsius, int code, const QString& icon)
{
    return {{"main", QVariantMap{{"temp", celsius}}}, {"weather", QVariantList{QVariantMap{{"id", code}, {"icon", icon}}}}};
}

inline QVariantMap forecast(int days)
{
    QVariantList list;
    for (int i = 0; i < days; ++i)
        list.append(QVariantMap{{"dt", 1700000000 + i * 86400},
                                {"temp", QVariantMap{{"min", 10 + i}, {"max", 20 + i}}},
                                {"weather", QVariantList{QVariantMap{{"id", i % 2 ? 500 : 800}, {"icon", "01d"}}}}});
    return {{"list", list}};
}

}
