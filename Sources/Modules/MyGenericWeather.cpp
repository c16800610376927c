/*
 * Draws the weather page from a WeatherManager that the screen makes on first start and owns. The
 * manager reports through dataReceived or dataManager, and both redraw with refresh(). refresh()
 * sets the page's texts from the module's colour, city and country and the manager's current
 * weather, and makes this screen the source of the "ListDays" list. The list then asks
 * numberOfSourceItems and itemSourceAtIndex, which read the manager's daily forecasts one day on.
 * The unit is read from the module at each call, so a unit change shows at the next refresh.
 */
#include "Modules/MyGenericWeather.h"

#include "Canvas/iOSSimpleView.h"
#include "Extensions/DateOrvalis.h"
#include "Feeds/WeatherManager.h"
#include "Lists/iOSListGeneric.h"
#include "Modules/ModuleWeather.h"
#include "Widgets/iOSButton.h"
#include "Widgets/iOSButtonCustom.h"
#include "Widgets/iOSLabel.h"

#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {
namespace genericweather {

const QString kDays = QStringLiteral("ListDays");
const QString kGlyph = QStringLiteral("ClimaconCharacter");

// Pairs each nested control's settings key with its control name. Built once on first call and
// shared by settings() and setSettings(), so both use the same keys.
const MyGenericView::NestedControls& nestedControls()
{
    static const MyGenericView::NestedControls nested{{QStringLiteral("Header"), QStringLiteral("ScreenHeader")},
                                                      {QStringLiteral("InfosDescription"), QStringLiteral("InfosDescription")}};
    return nested;
}

// The page's texts are labels or buttons: the title when one is given, the
// text colour, then a redraw.
void showText(iOSView* control, const std::optional<QString>& title, const QColor& color)
{
    auto apply = [&](auto* text) {
        if (title)
            text->setTitle(*title);
        text->setTextColor(color);
        text->refresh();
    };
    // Any other kind of control, including a null one from a missing name, is left as it is.
    if (auto* label = dynamic_cast<iOSLabel*>(control))
        apply(label);
    else if (auto* custom = dynamic_cast<iOSButtonCustom*>(control))
        apply(custom);
    else if (auto* button = dynamic_cast<iOSButton*>(control))
        apply(button);
}

} // namespace genericweather
}

std::shared_ptr<MyGenericWeather> MyGenericWeather::make(ModuleWeather* module)
{
    // Uses new rather than make_shared because the constructor is private. The shared_ptr must own
    // the screen before refresh() calls shared_from_this().
    std::shared_ptr<MyGenericWeather> screen(new MyGenericWeather);
    screen->initWithModule(module);
    return screen;
}

MyGenericWeather::~MyGenericWeather() = default;

void MyGenericWeather::initWithModule(ModuleWeather* module)
{
    m_module = module;
    setModuleUUID(module->UUID());
    setPageMain(createView(module->mainPageIdentifier()));
}

QVariantMap MyGenericWeather::settings() const
{
    return pageSettings(genericweather::nestedControls());
}

void MyGenericWeather::setSettings(const QVariantMap& settings)
{
    setPageSettings(settings, genericweather::nestedControls());
}

void MyGenericWeather::startDataManager()
{
    // The manager is made once, with the module's cache path at that moment. Later starts reuse it
    // and only update city and country before fetching again.
    if (!m_dataManager) {
        m_dataManager = std::make_unique<WeatherManager>(m_module->cachePath());
        m_dataManager->setDelegate(this);
    }
    m_dataManager->setCity(m_module->city());
    m_dataManager->setCountry(m_module->country());
    m_dataManager->start();
}

void MyGenericWeather::dropDataManager()
{
    m_dataManager.reset();
}

void MyGenericWeather::dataReceived(DataManager*)
{
    refresh();
}

void MyGenericWeather::dataManager(DataManager*, const Error& error)
{
    // The page keeps what the manager already holds, under the reason it is
    // not newer: a missing key or an unknown city would otherwise go unseen.
    refresh();
    refreshWithFailure(error);
}

bool MyGenericWeather::showsCelsius() const
{
    return m_module->defaultUnit() == ModuleWeather::Celsius;
}

QString MyGenericWeather::temperatureText(double degrees)
{
    char digits[64];
    // %.0f prints no fraction digits: 21.6 gives "22°". A missing value reads as 0.0 and gives
    // "0°".
    std::snprintf(digits, sizeof digits, "%.0f", degrees);
    return QString::fromLatin1(digits) + QChar(0x00B0);
}

void MyGenericWeather::refresh()
{
    MyGenericView::refresh();
    iOSSimpleView* root = pageRoot();
    if (!root)
        return;
    root->refresh();
    const QColor color = m_module->textColor();
    if (auto* days = control<iOSListGeneric>(genericweather::kDays)) {
        days->setCachePath(m_module->cachePath());
        // Set again at each refresh. It needs the screen to be owned by a shared_ptr (see make()).
        days->setDataSource(shared_from_this());
        days->setCellTextColor(color);
        days->refresh();
    }

    // Before the first start there is no manager and every value reads as empty, so the
    // temperature shows "0°" and the glyph an empty text.
    const QVariantMap weather = m_dataManager ? m_dataManager->weather() : QVariantMap();
    const QString temperatureKey = showsCelsius() ? QStringLiteral("TemperatureCelcius") : QStringLiteral("TemperatureFar");
    genericweather::showText(control<iOSView>(QStringLiteral("WeatherTemperature")), temperatureText(weather.value(temperatureKey).toDouble()),
             color);
    genericweather::showText(control<iOSView>(QStringLiteral("WeatherIcon")), weather.value(genericweather::kGlyph).toString(), color);
    const QString city = m_module->city();
    // An empty city shows as "---"; the country is shown as it is, even when empty.
    genericweather::showText(control<iOSView>(QStringLiteral("WeatherCity")), city.isEmpty() ? QStringLiteral("---") : city, color);
    genericweather::showText(control<iOSView>(QStringLiteral("WeatherCountry")), m_module->country(), color);
    // The unit button names the unit of the temperature above it.
    genericweather::showText(control<iOSView>(QStringLiteral("ButtonUnit")),
             QString(QChar(0x00B0)) + (showsCelsius() ? QLatin1Char('C') : QLatin1Char('F')), color);
}

qint64 MyGenericWeather::numberOfSourceItems()
{
    // Today's forecast heads the manager's list and is never a row.
    const qint64 forecasts = m_dataManager ? m_dataManager->dailyForecasts().size() : 0;
    // Example: eight forecasts give seven later days, cut to MaxForecastRows (5). One forecast or
    // none gives 0 rows.
    return std::clamp<qint64>(forecasts - 1, 0, MaxForecastRows);
}

QVariantMap MyGenericWeather::itemSourceAtIndex(qint32 index)
{
    // Checked against the row count, which is 0 without a manager, so a valid index also means the
    // manager exists. Index 0 reads the manager's second forecast.
    if (index < 0 || index >= numberOfSourceItems())
        return {};
    const QVariantMap forecast = m_dataManager->dailyForecasts().at(index + 1).toMap();
    const bool celsius = showsCelsius();
    const auto degrees = [&](const char* celsiusKey, const char* fahrenheitKey) {
        return temperatureText(forecast.value(QLatin1String(celsius ? celsiusKey : fahrenheitKey)).toDouble());
    };
    // The weekday counts from today, not from the forecast's own date.
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    // Row 0 is tomorrow: index + 1 days after now, turned to local time before its weekday is
    // named in the default locale.
    const QDate day = DateOrvalis::dateByAddingDays(now, index + 1).toLocalTime().date();
    return {{QStringLiteral("Date"), QLocale().toString(day, QStringLiteral("dddd"))},
            {QStringLiteral("HighTemperature"), degrees("HighTemperatureCelcius", "HighTemperatureFar")},
            {QStringLiteral("LowTemperature"), degrees("LowTemperatureCelcius", "LowTemperatureFar")},
            {QStringLiteral("Picto"), forecast.value(genericweather::kGlyph).toString()}};
}
