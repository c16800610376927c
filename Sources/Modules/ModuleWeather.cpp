#include "Modules/ModuleWeather.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Modules/CarriedSettings.h"
#include "Modules/MyGenericWeather.h"
#include "Modules/ScreenSettings.h"
#include "Modules/SettingsValues.h"

namespace {
const QString kWeatherSettings = QStringLiteral("WeatherSettings");
const QString kModuleWeatherCity = QStringLiteral("City");
const QString kCountry = QStringLiteral("Country");
const QString kUnit = QStringLiteral("Unit");
const QString kModuleWeatherTextColor = QStringLiteral("TextColor");
}

ModuleWeather::ModuleWeather() = default;

// The screen, and the manager it owns, go before the module they point back to.
ModuleWeather::~ModuleWeather() = default;

QString ModuleWeather::pageAtIndex(qint32) const
{
    return m_genericWeather ? m_genericWeather->pageMain() : QString();
}

QVariantMap ModuleWeather::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    ScreenSettings::put(dictionary, kWeatherSettings, m_genericWeather ? m_genericWeather->settings() : QVariantMap(),
                        m_readPageSettings);
    if (!m_city.isNull())
        dictionary.insert(kModuleWeatherCity, m_city);
    if (!m_country.isNull())
        dictionary.insert(kCountry, m_country);
    dictionary.insert(kUnit, WidgetKeys::integer(m_defaultUnit));
    if (m_textColor.isValid())
        dictionary.insert(kModuleWeatherTextColor, ColorExtensions::hexStringFromColor(m_textColor));
    return dictionary;
}

void ModuleWeather::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_carried = carriedSettings(settings, {kWeatherSettings, kModuleWeatherCity, kCountry, kUnit, kModuleWeatherTextColor});
    m_readPageSettings = SettingsValues::dictionary(settings, kWeatherSettings);
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());
    m_genericWeather = MyGenericWeather::make(this);
    m_genericWeather->setSettings(m_readPageSettings.value_or(QVariantMap()));
    m_city = SettingsValues::text(settings, kModuleWeatherCity);
    m_country = SettingsValues::text(settings, kCountry);
    m_defaultUnit = SettingsValues::integer(settings, kUnit, Fahrenheit);
    m_textColor = SettingsValues::color(settings, kModuleWeatherTextColor, Qt::white);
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
    if (m_genericWeather)
        m_genericWeather->dropDataManager();
}
