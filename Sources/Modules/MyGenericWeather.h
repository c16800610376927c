#pragma once

#include "Feeds/DataManagerDelegate.h"
#include "Lists/iOSListGenericDataSource.h"
#include "Modules/MyGenericView.h"

#include <QDateTime>
#include <functional>
#include <memory>

class ModuleWeather;
class WeatherManager;

// The weather page: the current temperature, condition glyph, city and
// country over the list "ListDays" of the days after today, each with its
// weekday, high and low temperatures and glyph. The screen owns the weather
// manager and draws whatever it holds: the cached weather first, then each
// answer; a failed fetch leaves the page as it was.
//
// The list holds its source weakly, so the screen is owned by a shared_ptr:
// make it with make().
class MyGenericWeather : public MyGenericView,
                         public iOSListGenericDataSource,
                         public DataManagerDelegate,
                         public std::enable_shared_from_this<MyGenericWeather> {
public:
    // The forecast shows at most this many days after today.
    static constexpr qint32 MaxForecastRows = 5;

    static std::shared_ptr<MyGenericWeather> make(ModuleWeather* module);
    ~MyGenericWeather() override;

    // The page's settings with the header's under "Header" and the text's
    // under "InfosDescription", each when it gives any.
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    void refresh() override;
    // Makes the manager on first use, then fetches for the module's city and country.
    void startDataManager() override;
    void dropDataManager() override;

    qint64 numberOfSourceItems() override;
    QVariantMap itemSourceAtIndex(qint32 index) override;

    void dataReceived(DataManager* manager) override;
    void dataManager(DataManager* manager, const Error& error) override;

    // "21°": the value with no fraction digits, rounded as printf rounds.
    static QString temperatureText(double degrees);

    ModuleWeather* module() const { return m_module; }
    WeatherManager* dataManager() const { return m_dataManager.get(); }
    // The day the forecast rows count from: now, unless a test fixes it.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    MyGenericWeather() = default;
    void initWithModule(ModuleWeather* module);
    bool showsCelsius() const;

    ModuleWeather* m_module = nullptr;
    std::unique_ptr<WeatherManager> m_dataManager;
    std::function<QDateTime()> m_clock;
};
