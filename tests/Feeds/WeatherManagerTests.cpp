#include "Feeds/FeedCache.h"
#include "Feeds/WeatherGlyphs.h"
#include "Feeds/WeatherManager.h"
#include "FeedTestSupport.h"
#include "support/LocalHttpServer.h"
#include "support/WeatherAnswers.h"
#include "support/OutsideServicesFixture.h"
#include "Platform/OutsideServices.h"

#include "Platform/ResourceLocator.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using WeatherAnswers::current;
using WeatherAnswers::forecast;

struct WeatherService {
    LocalHttpServer server;
    OutsideServicesFixture services{{{"OpenWeatherMap", QVariantMap{{"Endpoint", server.url().toString()}, {"APIKey", "k3y"}}}}};
    void answer(const LocalHttpServer::Answer& now, const LocalHttpServer::Answer& days)
    {
        server.route("GET", "/data/2.5/weather", now);
        server.route("GET", "/data/2.5/forecast/daily", days);
    }
};

TEST(WeatherGlyphs, MapsConditionCodesByDayAndNight)
{
    struct Case {
        int code;
        bool night;
        char16_t glyph;
    } cases[] = {
        {211, false, 0xf010}, {211, true, 0xf02d}, {301, false, 0xf00b}, {500, false, 0xf008},
        {511, true, 0xf026},  {521, false, 0xf009}, {612, false, 0xf0b2}, {601, true, 0xf02a},
        {741, false, 0xf003}, {741, true, 0xf04a},  {781, true, 0xf056},  {800, false, 0xf00d},
        {800, true, 0xf02e},  {802, true, 0xf086},  {804, false, 0xf013}, {999, false, 0xf013},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeatherGlyphs::glyph(c.code, c.night), QChar(c.glyph)) << c.code << " night " << c.night;
    EXPECT_TRUE(WeatherGlyphs::isNightIcon("10n"));
    EXPECT_FALSE(WeatherGlyphs::isNightIcon("10d"));
}

TEST(WeatherManager, StoresCurrentThenForecastAndSavesAfterTheSecondAnswer)
{
    WeatherService service;
    LocalHttpServer::Answer slowForecast = LocalHttpServer::Answer::json(forecast(7));
    slowForecast.delayMs = 300;
    service.answer(LocalHttpServer::Answer::json(current(20, 800, "01n")), slowForecast);
    QTemporaryDir dir;
    WeatherManager manager(dir.path());
    manager.setCity("Saint-Étienne & Co");
    manager.setCountry("FR");
    RecordingDelegate delegate;
    manager.setDelegate(&delegate);
    manager.start();

    ASSERT_TRUE(waitUntil([&] { return !manager.weather().isEmpty(); }));
    EXPECT_EQ(delegate.calls(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("Weather.plist")));  // saved only with the forecast
    EXPECT_EQ(manager.weather().value("TemperatureCelcius").toFloat(), 20.0f);
    EXPECT_EQ(manager.weather().value("TemperatureFar").toFloat(), 68.0f);
    EXPECT_EQ(manager.weather().value("ClimaconCharacter").toString(), QString(QChar(0xf02e)));

    ASSERT_TRUE(waitUntil([&] { return delegate.calls() > 0; }));
    EXPECT_EQ(delegate.received, 1);
    const auto requests = service.server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].queryValue("q"), "Saint-Étienne & Co,FR");
    EXPECT_EQ(requests[1].queryValue("cnt"), "7");

    WeatherManager reread(dir.path());
    const QVariantList days = reread.dailyForecasts();
    ASSERT_EQ(days.size(), 7);
    for (int i = 0; i < 7; ++i) {
        const QVariantMap day = days[i].toMap();
        EXPECT_EQ(day.value("LowTemperatureCelcius").toFloat(), float(10 + i));
        EXPECT_EQ(day.value("HighTemperatureFar").toFloat(), float((20 + i) * 9.0 / 5 + 32));
        EXPECT_EQ(day.value("Date").toDateTime().toSecsSinceEpoch(), 1700000000 + i * 86400);
        EXPECT_EQ(day.value("ClimaconCharacter").toString(), QString(QChar(i % 2 ? 0xf008 : 0xf00d)));
    }
    EXPECT_EQ(reread.weather().value("TemperatureFar").toFloat(), 68.0f);
}

TEST(WeatherManager, FailuresReachTheDelegateAndKeepRecordsAndFile)
{
    QTemporaryDir dir;
    const QVariantMap oldDay{{"LowTemperatureCelcius", 1.0}, {"ClimaconCharacter", "x"}};
    FeedCache::writeRoot(dir.filePath("Weather.plist"), {{"items", QVariantList{oldDay}}});
    QFile file(dir.filePath("Weather.plist"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    struct Case {
        const char* name;
        LocalHttpServer::Answer now;
        LocalHttpServer::Answer days;
        bool newCurrent;
    } cases[] = {
        {"forecast fails", LocalHttpServer::Answer::json(current(-3.5, 600, "13d")),
         LocalHttpServer::Answer::text("busy", 500), true},
        {"forecast unreadable", LocalHttpServer::Answer::json(current(-3.5, 600, "13d")),
         LocalHttpServer::Answer::text("{\"list\": 3}", 200, "application/json"), true},
        {"current unreadable", LocalHttpServer::Answer::text("<html>", 200, "text/html"),
         LocalHttpServer::Answer::json(forecast(7)), false},
        {"current with another success status", LocalHttpServer::Answer::json(current(5, 800, "01d"), 203),
         LocalHttpServer::Answer::json(forecast(7)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeatherService service;
        service.answer(c.now, c.days);
        WeatherManager manager(dir.path());
        manager.setCity("Oslo");
        RecordingDelegate delegate;
        startAndWait(manager, delegate);
        ASSERT_EQ(delegate.errors.size(), 1);
        EXPECT_EQ(delegate.received, 0);
        EXPECT_EQ(manager.dailyForecasts(), QVariantList{oldDay});
        EXPECT_EQ(manager.weather().value("TemperatureCelcius").toFloat(), c.newCurrent ? -3.5f : 0.0f);
        EXPECT_EQ(manager.weather().isEmpty(), !c.newCurrent);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
        // After a failed current request no forecast is asked.
        EXPECT_EQ(service.server.requests().size(), c.newCurrent ? 2 : 1);
    }
}

TEST(WeatherManager, WithoutAKeyFailsUnsentAndNamesNoSecret)
{
    LocalHttpServer server;
    OutsideServicesFixture services({{"OpenWeatherMap", QVariantMap{{"Endpoint", server.url().toString()}}}});
    QTemporaryDir dir;
    WeatherManager manager(dir.path());
    manager.setCity("Oslo");
    RecordingDelegate delegate;
    startAndWait(manager, delegate);
    ASSERT_EQ(delegate.errors.size(), 1);
    EXPECT_EQ(delegate.errors[0].domain, OutsideServices::ErrorDomain);
    EXPECT_TRUE(server.requests().isEmpty());
}

}

namespace {

// The forecast row as the weather cells draw it: each day's glyph in the
// weather icon font. Every glyph must ink the picture; a missing glyph or a
// fallback font would leave boxes of one shape or nothing.
TEST(WeatherGlyphs, DrawAForecastRowWithTheIconFont)
{
    const QString path = ResourceLocator::shared().pathForResource("WeatherIcons-Regular.ttf");
    if (path.isEmpty())
        GTEST_SKIP() << "the weather icon font is not installed (tools/setup-weather-icons)";
    ASSERT_GE(QFontDatabase::addApplicationFont(path), 0);
    QFont font(WeatherGlyphs::FontFamily);
    font.setPixelSize(40);
    ASSERT_EQ(QFontInfo(font).family(), WeatherGlyphs::FontFamily);

    const int codes[] = {800, 801, 804, 500, 521, 211, 601};
    QImage row(7 * 60, 60, QImage::Format_ARGB32);
    row.fill(Qt::white);
    QPainter painter(&row);
    painter.setFont(font);
    painter.setPen(Qt::black);
    QSet<QByteArray> shapes;
    for (int i = 0; i < 7; ++i) {
        const QChar glyph = WeatherGlyphs::glyph(codes[i], false);
        EXPECT_TRUE(QFontMetrics(font).inFont(glyph)) << codes[i];
        painter.drawText(QRect(i * 60, 0, 60, 60), Qt::AlignCenter, QString(glyph));
    }
    painter.end();
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        row.save(QString::fromLocal8Bit(dir) + "/weather-forecast-glyphs.png");
    for (int i = 0; i < 7; ++i) {
        const QImage cell = row.copy(i * 60, 0, 60, 60);
        int inked = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                inked += qGray(cell.pixel(x, y)) < 128;
        EXPECT_GT(inked, 40) << codes[i];
        shapes.insert(QByteArray(reinterpret_cast<const char*>(cell.constBits()), cell.sizeInBytes()));
    }
    EXPECT_EQ(shapes.size(), 7);  // seven conditions, seven different glyphs
}

}
