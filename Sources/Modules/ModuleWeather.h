#pragma once

#include "App/OneModule.h"

#include <QColor>
#include <memory>
#include <optional>

class MyGenericWeather;

// The weather of one city: the current temperature and condition glyph over
// a few days of forecast, in Celsius or Fahrenheit. The screen owns the
// weather manager that fetches and caches them; the module keeps what the
// weather inspector edits (city, country, unit, text colour).
class ModuleWeather : public OneModule {
public:
    static constexpr qint32 Celsius = 1;
    static constexpr qint32 Fahrenheit = 0;

    ModuleWeather();
    ~ModuleWeather() override;

    QString identifier() const override { return QStringLiteral("ModuleWeather"); }
    QString defaultPage() const override { return QStringLiteral("PageWeather"); }
    // The screen's page, whatever the index.
    QString pageAtIndex(qint32 index) const override;

    QVariantMap settings() const override;
    // Makes a fresh screen and page, then fetches for the city read.
    void setSettings(const QVariantMap& settings) override;
    void refresh() override;
    // Fetches again with the current city and country.
    void restartDataManager() override;
    // Drops the data managers, which cancels a fetch still on its way.
    void deleteModule() override;
    void applyTheme(const QVariantMap& theme) override;

    QString city() const { return m_city; }
    void setCity(const QString& city) { m_city = city; }
    // A country code, as the city search gives it.
    QString country() const { return m_country; }
    void setCountry(const QString& country) { m_country = country; }
    // 1 Celsius; any other value Fahrenheit.
    qint32 defaultUnit() const { return m_defaultUnit; }
    void setDefaultUnit(qint32 unit) { m_defaultUnit = unit; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }

    MyGenericWeather* genericWeather() const { return m_genericWeather.get(); }

private:
    QString m_city;
    QString m_country;
    qint32 m_defaultUnit = Fahrenheit;
    QColor m_textColor = Qt::white;
    std::shared_ptr<MyGenericWeather> m_genericWeather;
    // The page settings as read, written back while the page does not exist.
    std::optional<QVariantMap> m_readPageSettings;
    QVariantMap m_carried;
};
