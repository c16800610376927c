/*
 * Keeps the weather module's own settings and leaves fetching, drawing and theming to its one
 * MyGenericWeather screen. setSettings builds the screen from the saved page settings, reads city,
 * country, unit and text colour, then starts a fetch through the screen. settings() writes them
 * back together with the screen's settings and the carried keys.
 */
#include "Modules/ModuleWeather.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Modules/CarriedSettings.h"
#include "Modules/MyGenericWeather.h"
#include "Modules/ScreenSettings.h"
#include "Modules/SettingsValues.h"

namespace {
namespace moduleweather {
const QString kWeatherSettings = QStringLiteral("WeatherSettings");
const QString kCity = QStringLiteral("City");
const QString kCountry = QStringLiteral("Country");
const QString kUnit = QStringLiteral("Unit");
const QString kTextColor = QStringLiteral("TextColor");
} // namespace moduleweather
}

ModuleWeather::ModuleWeather() = default;

// The screen, and the manager it owns, go before the module they point back to.
ModuleWeather::~ModuleWeather() = default;

QString ModuleWeather::pageAtIndex(qint32) const
{
    // The same page for every index; empty before the first load has made the screen.
    return m_genericWeather ? m_genericWeather->pageMain() : QString();
}

QVariantMap ModuleWeather::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    ScreenSettings::put(dictionary, moduleweather::kWeatherSettings, m_genericWeather ? m_genericWeather->settings() : QVariantMap(),
                        m_readPageSettings);
    if (!m_city.isNull())
        dictionary.insert(moduleweather::kCity, m_city);
    if (!m_country.isNull())
        dictionary.insert(moduleweather::kCountry, m_country);
    // The unit is written on every save, Fahrenheit (0) when none was read.
    dictionary.insert(moduleweather::kUnit, WidgetKeys::integer(m_defaultUnit));
    // An invalid colour is left out; a valid one is written as a hex string.
    if (m_textColor.isValid())
        dictionary.insert(moduleweather::kTextColor, ColorExtensions::hexStringFromColor(m_textColor));
    return dictionary;
}

void ModuleWeather::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_carried = carriedSettings(settings, {moduleweather::kWeatherSettings, moduleweather::kCity, moduleweather::kCountry, moduleweather::kUnit, moduleweather::kTextColor});
    m_readPageSettings = SettingsValues::dictionary(settings, moduleweather::kWeatherSettings);
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());
    // Each load replaces the screen, so the earlier screen and the manager it owns are released
    // here.
    m_genericWeather = MyGenericWeather::make(this);
    // A missing page dictionary gives the screen an empty map.
    m_genericWeather->setSettings(m_readPageSettings.value_or(QVariantMap()));
    m_city = SettingsValues::text(settings, moduleweather::kCity);
    m_country = SettingsValues::text(settings, moduleweather::kCountry);
    // A missing unit reads as Fahrenheit, 0.
    m_defaultUnit = SettingsValues::integer(settings, moduleweather::kUnit, Fahrenheit);
    m_textColor = SettingsValues::color(settings, moduleweather::kTextColor, Qt::white);
    // The fetch comes last, once city and country are set.
    restartDataManager();
}

void ModuleWeather::refresh()
{
    if (m_genericWeather)
        m_genericWeather->refresh();
}

void ModuleWeather::restartDataManager()
{
    if (m_genericWeather)
        m_genericWeather->startDataManager();
}

void ModuleWeather::applyTheme(const QVariantMap& theme)
{
    if (m_genericWeather)
        m_genericWeather->applyTheme(theme);
    setTheme(theme);
}

void ModuleWeather::deleteModule()
{
    // Only the screen's manager is dropped; the screen and its page stay.
    if (m_genericWeather)
        m_genericWeather->dropDataManager();
}
