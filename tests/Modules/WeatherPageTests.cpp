/*
 * Drives weather modules through their pages. Each test makes a module with weather(), which gives
 * it a fresh UUID and records its cache folder for TearDown. The test then either serves answers
 * from a local HTTP server, with the service's endpoint and key pointed at that server, or writes
 * readings straight into the module's WeatherManager and calls refresh(). Labels and the day list
 * are read back by identifier from the module's first page. The tests check the current reading,
 * the forecast rows, the unit scale, rounding, the alert after a failed or unconfigured fetch, and
 * that settings survive a save and reopen.
 */
#include "ModuleFixture.h"

#include "Canvas/Canvas.h"
#include "Canvas/CanvasView.h"
#include "Feeds/WeatherManager.h"
#include "Lists/iOSListGeneric.h"
#include "Modules/ModuleWeather.h"
#include "Modules/MyGenericWeather.h"
#include "Platform/ResourceLocator.h"
#include "Platform/View.h"
#include "Widgets/iOSButtonCustom.h"
#include "Widgets/iOSLabel.h"
#include "support/IntegerValue.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"
#include "support/TestEventLoop.h"
#include "support/WeatherAnswers.h"

#include <QDir>
#include <QFontDatabase>
#include <QLocale>
#include <QTimeZone>
#include <QUuid>

namespace {

using WeatherAnswers::current;
using WeatherAnswers::forecast;

// What the manager holds after an answer: days of forecast, each day i at
// i °C low and 10 + i °C high (Fahrenheit: 100 + i and 110 + i).
QVariantList heldForecast(int days)
{
    // For days = 3 the list holds lows 0, 1, 2 and highs 10, 11, 12 in Celsius. The page skips
    // entry 0 as today, so its first row reads 11° high and 1° low.
    QVariantList list;
    for (int i = 0; i < days; ++i)
        list.append(QVariantMap{{"LowTemperatureCelcius", double(i)},
                                {"HighTemperatureCelcius", 10.0 + i},
                                {"LowTemperatureFar", 100.0 + i},
                                {"HighTemperatureFar", 110.0 + i},
                                {"ClimaconCharacter", QString(QChar(0xf000 + i))}});
    return list;
}

// Weather pages made with a fresh UUID each, so that no cache of another
// run shows; the cache folders go at the end.
class WeatherPage : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // The locale is pinned so that weekday names and number text do not depend on the machine
        // running the tests. TearDown sets it back to the C locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // Deletes the cache of every module made by weather(), so a later run starts with no
        // cached reading.
        for (const QString& folder : folders)
            QDir(folder).removeRecursively();
        QLocale::setDefault(QLocale::c());
        ModuleFixture::TearDown();
    }

    std::shared_ptr<ModuleWeather> weather(QVariantMap settings = {})
    {
        // insert replaces any UUID already in the settings, so even a reopened module gets a new
        // cache path. That is why the save-and-reopen test drops UUID before comparing.
        settings.insert("UUID", QUuid::createUuid().toString(QUuid::WithoutBraces));
        auto made = module<ModuleWeather>(settings, "ModuleWeather");
        // The cache path is recorded right after creation so that TearDown can remove it even if
        // the test stops early.
        folders.append(made->cachePath());
        return made;
    }
    QString title(const ModuleWeather& module, const char* identifier) const
    {
        const auto* label = control<iOSLabel>(module.pageAtIndex(0), identifier);
        // "(none)" stands for a missing label, so an absent control shows up as a failed
        // comparison rather than a null dereference.
        return label ? label->title() : QStringLiteral("(none)");
    }
    iOSListGeneric* days(const ModuleWeather& module) const
    {
        return control<iOSListGeneric>(module.pageAtIndex(0), "ListDays");
    }

    QStringList folders;
    // No key: the fetch fails unsent unless a test points the service at its server.
    OutsideServicesFixture noService{{}};
};

TEST_F(WeatherPage, ShowsTheCityWeatherAndTheNextDaysFromTheService)
{
    LocalHttpServer server;
    server.route("GET", "/data/2.5/weather", LocalHttpServer::Answer::json(current(21.4, 800, "01d")));
    server.route("GET", "/data/2.5/forecast/daily", LocalHttpServer::Answer::json(forecast(7)));
    // With an endpoint and a key set, the fetch is sent to the local server instead of failing
    // unsent as it does under noService.
    OutsideServicesFixture services({{"OpenWeatherMap", QVariantMap{{"Endpoint", server.url().toString()}, {"APIKey", "k3y"}}}});

    // Unit 1 is Celsius, as the unit test below shows. TextColor is hex RGB, and the same colour
    // is expected on the labels, the unit button and the list cells.
    auto module = weather({{"City", "Lyon"}, {"Country", "FR"}, {"Unit", integer(1)}, {"TextColor", "1F3A5C"}});
    ASSERT_TRUE(module);
    MyGenericWeather* screen = module->genericWeather();
    // A Sunday: the rows are the five days after it.
    screen->setClock([] { return QDateTime(QDate(2026, 12, 13), QTime(12, 0), QTimeZone::utc()); });
    // First the test waits for all seven days to be held, then for the label, because the page is
    // redrawn after the answer arrives. 21.4 is shown as 21°.
    ASSERT_TRUE(waitUntil([&] { return screen->dataManager()->dailyForecasts().size() == 7; }));
    ASSERT_TRUE(waitUntil([&] { return title(*module, "WeatherTemperature") == "21°"; }));

    // The first request joins the city and the country with a comma in its q parameter.
    EXPECT_EQ(server.requests().value(0).queryValue("q"), "Lyon,FR");
    EXPECT_EQ(title(*module, "WeatherCity"), "Lyon");
    EXPECT_EQ(title(*module, "WeatherCountry"), "FR");
    EXPECT_EQ(title(*module, "WeatherIcon"), QString(QChar(0xf00d)));
    EXPECT_EQ(control<iOSLabel>(module->pageAtIndex(0), "WeatherIcon")->fontName(), "Weather Icons");
    EXPECT_EQ(control<iOSLabel>(module->pageAtIndex(0), "WeatherCity")->textColor(), QColor(0x1F, 0x3A, 0x5C));
    EXPECT_EQ(control<iOSButtonCustom>(module->pageAtIndex(0), "ButtonUnit")->textColor(), QColor(0x1F, 0x3A, 0x5C));
    EXPECT_EQ(control<iOSButtonCustom>(module->pageAtIndex(0), "ButtonUnit")->title(), "°C");
    // The button title follows the default unit after each refresh. The unit is put back to
    // Celsius before the rows are read, since they use the same scale.
    module->setDefaultUnit(ModuleWeather::Fahrenheit);
    module->refresh();
    EXPECT_EQ(control<iOSButtonCustom>(module->pageAtIndex(0), "ButtonUnit")->title(), "°F");
    module->setDefaultUnit(ModuleWeather::Celsius);
    module->refresh();

    iOSListGeneric* list = days(*module);
    ASSERT_TRUE(list);
    // Seven held days give five rows: today is skipped, and at most five days follow.
    EXPECT_EQ(list->numberOfLines(), 5);
    EXPECT_EQ(list->cellTextColor(), QColor(0x1F, 0x3A, 0x5C));
    const char* weekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Tomorrow is the service's second day (21 °C high, 11 °C low).
        const QVariantMap row = screen->itemSourceAtIndex(i);
        EXPECT_EQ(row.value("Date").toString(), weekdays[i]);
        EXPECT_EQ(row.value("HighTemperature").toString(), QStringLiteral("%1°").arg(21 + i));
        EXPECT_EQ(row.value("LowTemperature").toString(), QStringLiteral("%1°").arg(11 + i));
        EXPECT_EQ(row.value("Picto").toString(), QString(QChar(i % 2 ? 0xf00d : 0xf008)));
    }
    // An answered fetch leaves no alert on the page.
    EXPECT_TRUE(alert(module->pageAtIndex(0)).isEmpty());

    // The picture is saved only when the snapshot folder variable is set; otherwise this block
    // does nothing.
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty()) {
        // The glyphs show in the icon font when it is installed (tools/setup-weather-icons).
        if (const QString font = ResourceLocator::shared().pathForResource("WeatherIcons-Regular.ttf"); !font.isEmpty()) {
            QFontDatabase::addApplicationFont(font);
            // A refresh after the font is added redraws the icon label in it.
            module->refresh();
        }
        // The page is found among the project's views by the UUID that pageAtIndex(0) returns.
        for (BasicView* page : project.basicViews()) {
            if (page->UUID() == module->pageAtIndex(0))
                page->canvas()->view()->snapshot().pixels().save(QString::fromLocal8Bit(dir) + "/weather-page.png");
        }
    }

    // A failed fetch keeps what the page shows, under the reason it is not newer.
    server.route("GET", "/data/2.5/weather", LocalHttpServer::Answer::text("busy", 500));
    module->restartDataManager();
    // The two requests of the first fetch plus the current-weather request sent again on restart
    // make three.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 3; }));
    ASSERT_TRUE(waitUntil([&] { return !alert(module->pageAtIndex(0)).isEmpty(); }));
    // The reading and the five rows from the earlier answer stay in place while the alert gives
    // the HTTP status.
    EXPECT_EQ(title(*module, "WeatherTemperature"), "21°");
    EXPECT_EQ(list->numberOfLines(), 5);
    EXPECT_EQ(alert(module->pageAtIndex(0)), "The server answered 500 Internal Server Error.");
}

TEST_F(WeatherPage, TheUnitChoosesTheScaleOfTheWholePage)
{
    struct Row {
        const char* name;
        std::optional<qint64> unit;
        const char* now;
        const char* high;
        const char* low;
    };
    // Any unit but Celsius is Fahrenheit, the rows included.
    const Row rows[] = {
        {"celsius", 1, "21°", "11°", "1°"},
        {"fahrenheit", 0, "71°", "111°", "101°"},
        {"another value", 2, "71°", "111°", "101°"},
        {"no unit", std::nullopt, "71°", "111°", "101°"},
    };
    // Every case makes a new module holding the same data, 21.4 °C or 70.52 °F now and three
    // forecast days, so only the unit differs.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QVariantMap settings{{"City", "Oslo"}};
        if (row.unit)
            settings.insert("Unit", integer(*row.unit));
        auto module = weather(settings);
        WeatherManager* manager = module->genericWeather()->dataManager();
        manager->setWeather({{"TemperatureCelcius", 21.4}, {"TemperatureFar", 70.52}, {"ClimaconCharacter", "x"}});
        manager->setDailyForecasts(heldForecast(3));
        module->refresh();
        // In Fahrenheit, 70.52 rounds to 71°, and tomorrow (held day 1) reads 111° high and 101°
        // low.
        EXPECT_EQ(title(*module, "WeatherTemperature"), row.now);
        // Three held days give two rows, because today is skipped.
        EXPECT_EQ(module->genericWeather()->numberOfSourceItems(), 2);
        const QVariantMap tomorrow = module->genericWeather()->itemSourceAtIndex(0);
        EXPECT_EQ(tomorrow.value("HighTemperature").toString(), row.high);
        EXPECT_EQ(tomorrow.value("LowTemperature").toString(), row.low);
        // The unit is written back as given, 2 included; a missing unit is written as 0.
        EXPECT_EQ(module->settings().value("Unit"), integer(row.unit.value_or(0)));
    }
}

TEST_F(WeatherPage, RowsAreTheDaysAfterTodayUpToFive)
{
    // Pairs of held days and expected rows. One held day is only today and gives no row; six or
    // seven are capped at five.
    const std::pair<int, qint64> counts[] = {{0, 0}, {1, 0}, {3, 2}, {6, 5}, {7, 5}};
    auto module = weather();
    MyGenericWeather* screen = module->genericWeather();
    for (const auto& [held, rows] : counts) {
        SCOPED_TRACE(held);
        screen->dataManager()->setDailyForecasts(heldForecast(held));
        module->refresh();
        EXPECT_EQ(screen->numberOfSourceItems(), rows);
        if (rows > 0) // an empty list shows its placeholder rows
            EXPECT_EQ(days(*module)->numberOfLines(), rows);
        // The index just past the last row gives an empty map rather than a day.
        EXPECT_TRUE(screen->itemSourceAtIndex(qint32(rows)).isEmpty());
    }
    // After the last case (seven days), row 4 is held day 5, whose glyph is 0xf000 + 5.
    EXPECT_EQ(screen->itemSourceAtIndex(4).value("Picto").toString(), QString(QChar(0xf005)));
}

TEST_F(WeatherPage, WithoutSettingsShowsDashesZeroAndWhite)
{
    auto module = weather();
    module->refresh();
    // With no settings the city shows three dashes, the country and the icon are empty, and the
    // temperature reads 0°.
    EXPECT_EQ(title(*module, "WeatherCity"), "---");
    EXPECT_EQ(title(*module, "WeatherCountry"), "");
    EXPECT_EQ(title(*module, "WeatherTemperature"), "0°");
    EXPECT_EQ(title(*module, "WeatherIcon"), "");
    EXPECT_EQ(control<iOSLabel>(module->pageAtIndex(0), "WeatherTemperature")->textColor(), QColor(Qt::white));
    // Defaults are written into the settings: unit 0, white text and the weather page as main
    // page. No City or Country key is added.
    const QVariantMap written = module->settings();
    EXPECT_EQ(written.value("Unit"), integer(0));
    EXPECT_EQ(written.value("TextColor"), "FFFFFF");
    EXPECT_FALSE(written.contains("City"));
    EXPECT_FALSE(written.contains("Country"));
    EXPECT_EQ(written.value("MainPageIdentifier"), "PageWeather");
    // A fetch without a key is not sent, and the page says the service is not set up.
    ASSERT_TRUE(waitUntil([&] { return !alert(module->pageAtIndex(0)).isEmpty(); }));
    EXPECT_EQ(alert(module->pageAtIndex(0)), "This service is not set up on this computer.");
}

TEST_F(WeatherPage, PrintfRoundingOfTemperatures)
{
    // Exact halves go to the even neighbour: 21.5 becomes 22 and 2.5 becomes 2. A negative value
    // keeps its minus sign even when it rounds to zero.
    const std::pair<double, const char*> cases[] = {{21.4, "21°"}, {21.5, "22°"}, {2.5, "2°"}, {-0.4, "-0°"}, {-3.6, "-4°"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(MyGenericWeather::temperatureText(value), QString::fromUtf8(text)) << value;
}

TEST_F(WeatherPage, SettingsSurviveSaveAndReopen)
{
    // Later is a key the module does not use; it must still come back in the saved settings.
    auto module = weather({{"City", "Lyon"}, {"Country", "FR"}, {"Unit", integer(1)}, {"TextColor", "102030"},
                           {"Later", "kept"}});
    auto* header = control<iOSView>(module->pageAtIndex(0), "ScreenHeader");
    ASSERT_TRUE(header);
    // The header's own settings are edited, and the module saves them nested under
    // WeatherSettings, then Header.
    QVariantMap look = header->settings();
    look.insert("ImageName", "harbour.png");
    header->setSettings(look);
    const QVariantMap saved = module->settings();
    EXPECT_EQ(saved.value("Later"), "kept");
    EXPECT_EQ(saved.value("WeatherSettings").toMap().value("Header").toMap().value("ImageName"), "harbour.png");

    QVariantMap again = saved;
    // weather() gives the reopened module a new UUID, so UUID is taken out of both maps before
    // they are compared.
    auto reopened = weather(again);
    QVariantMap reread = reopened->settings();
    reread.remove("UUID");
    again = saved;
    again.remove("UUID");
    EXPECT_EQ(reread, again);
}

}
