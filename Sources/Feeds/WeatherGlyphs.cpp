#include "Feeds/WeatherGlyphs.h"

#include <array>

namespace {

// Code points of the font (version 1.3.2), named as the font names them.
constexpr char16_t DayCloudy = 0xf002, DayFog = 0xf003, DayRainMix = 0xf006, DayRain = 0xf008,
                   DayShowers = 0xf009, DaySnow = 0xf00a, DaySprinkle = 0xf00b, DaySunny = 0xf00d,
                   DayThunderstorm = 0xf010, DayHaze = 0xf0b6, DaySleet = 0xf0b2;
constexpr char16_t NightAltCloudy = 0xf086, NightFog = 0xf04a, NightAltRainMix = 0xf026,
                   NightAltRain = 0xf028, NightAltShowers = 0xf029, NightAltSnow = 0xf02a,
                   NightAltSprinkle = 0xf02b, NightClear = 0xf02e, NightAltThunderstorm = 0xf02d,
                   NightAltSleet = 0xf0b4;
constexpr char16_t Cloudy = 0xf013, Smoke = 0xf062, Dust = 0xf063, StrongWind = 0xf050, Tornado = 0xf056;

struct Row {
    int first;
    int last;
    char16_t day;
    char16_t night;
};

// The first row whose range holds the code wins.
constexpr std::array<Row, 20> Table{{
    {200, 299, DayThunderstorm, NightAltThunderstorm},
    {300, 399, DaySprinkle, NightAltSprinkle},
    {511, 511, DayRainMix, NightAltRainMix}, // freezing rain
    {500, 504, DayRain, NightAltRain},
    {520, 531, DayShowers, NightAltShowers},
    {500, 599, DayRain, NightAltRain},
    {611, 616, DaySleet, NightAltSleet},
    {600, 699, DaySnow, NightAltSnow},
    {711, 711, Smoke, Smoke},
    {721, 721, DayHaze, DayHaze},
    {731, 731, Dust, Dust},
    {751, 762, Dust, Dust},
    {771, 771, StrongWind, StrongWind},
    {781, 781, Tornado, Tornado},
    {700, 799, DayFog, NightFog}, // mist, fog
    {800, 800, DaySunny, NightClear},
    {801, 802, DayCloudy, NightAltCloudy},
    {803, 804, Cloudy, Cloudy},
    {900, 900, Tornado, Tornado},
    {905, 905, StrongWind, StrongWind},
}};

}

QChar WeatherGlyphs::glyph(int conditionCode, bool night)
{
    for (const Row& row : Table) {
        if (conditionCode >= row.first && conditionCode <= row.last)
            return QChar(night ? row.night : row.day);
    }
    return QChar(Cloudy);
}

bool WeatherGlyphs::isNightIcon(const QString& icon)
{
    return icon.endsWith(QLatin1Char('n'));
}
