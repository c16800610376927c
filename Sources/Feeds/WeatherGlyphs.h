#pragma once

#include <QChar>
#include <QString>

// The glyph of the weather icon font ("Weather Icons") for a condition code of
// the weather service (2xx storms, 3xx drizzle, 5xx rain, 6xx snow, 7xx haze
// and the like, 800 clear, 80x clouds), by day or by night.
class WeatherGlyphs {
public:
    static inline const QString FontFamily = QStringLiteral("Weather Icons");

    // An unknown code gives the cloud glyph, so a cell never shows a blank.
    static QChar glyph(int conditionCode, bool night);
    // "d" or "n" ends the service's icon names ("01d"): night when "n".
    static bool isNightIcon(const QString& icon);
};
