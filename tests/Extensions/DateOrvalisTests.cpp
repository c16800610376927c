/*
 * Checks DateOrvalis (feed date parsing, date arithmetic, calendar tests and written forms) and
 * the older CalendarDateExtensions parser. Most tests use the InParis fixture, which sets the
 * process time zone so that expected UTC instants match local wall-clock times across a daylight
 * saving change. Parse tests capture the log: a successful read must log nothing, and a failed
 * read must log exactly one line. The thread test runs without the fixture and uses only GMT text.
 */
#include "Extensions/CalendarDateExtensions.h"
#include "Extensions/DateOrvalis.h"
#include "Platform/Log.h"
#include "QtPrinters.h"

#include <QTimeZone>
#include <ctime>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// Runs a test in a fixed time zone with daylight saving (Paris: UTC+1 in
// winter, UTC+2 from the last Sunday of March at 02:00).
class InParis : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TZ that was unset must stay distinct from TZ set to an empty value. tzset makes the C
        // library pick up the new zone at once.
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        m_zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Paris");
        tzset();
    }
    void TearDown() override
    {
        // Restores TZ so that later tests in the same process don't run in Paris time.
        if (m_hadZone)
            qputenv("TZ", m_zone);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    // True when TZ existed before SetUp; m_zone then holds its value.
    bool m_hadZone = false;
    QByteArray m_zone;
};

QDateTime utc(const char* iso)
{
    // Expected instants are written as ISO text, with optional milliseconds.
    return QDateTime::fromString(QLatin1String(iso), Qt::ISODateWithMs).toUTC();
}

QDateTime local(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    // A wall-clock time in the process zone, which the fixture sets to Paris.
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::LocalTime);
}

} // namespace

TEST_F(InParis, FeedDatesReadByEachPattern)
{
    // "01/03/15" is 1 March at local midnight under UTC+1, hence 23:00 UTC on 28 February.
    // "01/07/15" falls under UTC+2, hence 22:00 UTC on 30 June. EST is five hours behind UTC, so
    // 10:20:30 EST becomes 15:20:30 UTC.
    const struct {
        const char* text;
        const char* instant; // UTC
    } rows[] = {
        // 1: ISO with a numeric zone; the calendar year, not the week-based one
        {"2015-03-01T10:20:30+0100", "2015-03-01T09:20:30Z"},
        {"2014-12-29T10:20:30+0000", "2014-12-29T10:20:30Z"},
        {"2016-01-01T08:00:00+0000", "2016-01-01T08:00:00Z"},
        {"2015-03-01T10:20:30Z", "2015-03-01T10:20:30Z"},
        // 2: RSS
        {"Sun, 01 Mar 2015 10:20:30 GMT", "2015-03-01T10:20:30Z"},
        {"Sun, 01 Mar 2015 10:20:30 +0000", "2015-03-01T10:20:30Z"},
        {"Sun, 01 Mar 2015 10:20:30 EST", "2015-03-01T15:20:30Z"},
        // 3: day/month/year at local midnight
        {"01/03/15", "2015-02-28T23:00:00Z"},
        {"01/07/15", "2015-06-30T22:00:00Z"},
        // 4
        {"Sun 03 01 10:20:30 GMT 2015", "2015-03-01T10:20:30Z"},
        // 5: only a ".000" fraction
        {"2015-03-01T10:20:30.000+0000", "2015-03-01T10:20:30Z"},
        // 6: local wall-clock time, winter and summer
        {"2015-03-01 10:20:30", "2015-03-01T09:20:30Z"},
        {"2015-07-01 10:20:30", "2015-07-01T08:20:30Z"},
        // Tweets: a month name and a numeric zone
        {"Wed Oct 10 20:19:24 +0000 2018", "2018-10-10T20:19:24Z"},
        {"Sat Mar 01 10:20:30 -0230 2014", "2014-03-01T12:50:30Z"},
        // A zone written with a colon (the first pattern's zone field takes
        // "+01:00" as well), and one read only once the colon is dropped (7)
        {"2015-03-01T10:20:30+01:00", "2015-03-01T09:20:30Z"},
        {"2015-03-01T10:20:30-05:30", "2015-03-01T15:50:30Z"},
        {"2015-03-01T10:20:30+1:00", "2015-03-01T09:20:30Z"},
        // 8: three digits of milliseconds after the seconds keep the time of day
        {"2015-03-01T10:20:30.123+01:00", "2015-03-01T09:20:30.123Z"},
    };
    for (const auto& row : rows) {
        // A fresh capture for each row ties any stray log line to the text that caused it.
        LogCapture log;
        const QDateTime read = DateOrvalis::convertDate(QLatin1String(row.text));
        EXPECT_EQ(read, utc(row.instant)) << row.text << " read as " << read.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_TRUE(log.lines().isEmpty()) << row.text;
    }
}

TEST_F(InParis, UnreadableFeedDatesAreLoggedAfterTheColonDrops)
{
    const struct {
        const char* text;
        const char* logged;
    } rows[] = {
        {"yesterday", "yesterday"},
        {"1:2", "1:2"},                         // three characters: never changed
        {"12:3", "123"},
        {"x 1:2:3", "x 123"},                   // two drops
        {"at 10:20:30 today", "at 10:20:30 today"}, // colons too far from the end
        {"", ""},
        {"Sun, 1 Mar 2015 10:20:30 GMT", "Sun, 1 Mar 2015 10:20:30 GMT"},
        {"2015-02-30 10:20:30", "2015-02-30 10:2030"}, // the last colon is near enough the end
    };
    // The logged text is the input after colons near its end are dropped. In "2015-02-30 10:20:30"
    // the colon three characters from the end goes and the one six from the end stays; 30 February
    // doesn't exist, so no pattern reads the text.
    for (const auto& row : rows) {
        LogCapture log;
        EXPECT_FALSE(DateOrvalis::convertDate(QLatin1String(row.text)).isValid()) << row.text;
        EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Could not convert date %1").arg(QLatin1String(row.logged))})
            << row.text;
    }
}

TEST_F(InParis, FixedDayArithmeticAcrossDaylightSaving)
{
    // The clocks go forward on 2015-03-29: one day later is one hour later
    // on the wall clock.
    const QDateTime saturdayNoon = local(2015, 3, 28, 12);
    // A day is 86400 fixed seconds, the same as 24 hours. Noon on 28 March plus one day lands at
    // 13:00 after the clocks skip an hour, and subtracting a day returns exactly to noon.
    EXPECT_EQ(DateOrvalis::dateByAddingDays(saturdayNoon, 1), local(2015, 3, 29, 13));
    EXPECT_EQ(DateOrvalis::dateBySubtractingDays(DateOrvalis::dateByAddingDays(saturdayNoon, 1), 1), saturdayNoon);
    EXPECT_EQ(DateOrvalis::dateByAddingHours(saturdayNoon, 24), local(2015, 3, 29, 13));
    EXPECT_EQ(DateOrvalis::dateByAddingMinutes(saturdayNoon, 90), local(2015, 3, 28, 13, 30));
    EXPECT_EQ(DateOrvalis::dateBySubtractingMinutes(saturdayNoon, 90), local(2015, 3, 28, 10, 30));
    EXPECT_EQ(DateOrvalis::dateBySubtractingHours(saturdayNoon, 13), local(2015, 3, 27, 23));

    // Start of day is local midnight. On 29 March that is still UTC+1, so 23:00 UTC on the 28th;
    // on the 30th it is UTC+2, so 22:00 UTC on the 29th.
    EXPECT_EQ(DateOrvalis::dateAtStartOfDay(local(2015, 3, 29, 15, 10, 5)), utc("2015-03-28T23:00:00Z"));
    EXPECT_EQ(DateOrvalis::dateAtStartOfDay(local(2015, 3, 30, 0, 0, 1)), utc("2015-03-29T22:00:00Z"));
    EXPECT_EQ(DateOrvalis::dateAtMidnightForDate(local(2015, 7, 1, 23, 59)), local(2015, 7, 1));

    const QDateTime midnight = DateOrvalis::dateTodayAtMidnight();
    // Compared after toLocalTime, so the check holds whatever time spec the result carries.
    EXPECT_EQ(midnight.toLocalTime().time(), QTime(0, 0));
    EXPECT_EQ(midnight.toLocalTime().date(), QDate::currentDate());
}

TEST_F(InParis, DifferencesInWholeUnits)
{
    // d is 36 hours before e. Whole units are truncated: 36 hours is 1 day, and 59 seconds is 0
    // minutes. The After forms flip the sign.
    const QDateTime e = local(2015, 3, 10, 12);
    const QDateTime d = e.addSecs(-36 * 3600);
    EXPECT_EQ(DateOrvalis::daysBeforeDate(d, e), 1);
    EXPECT_EQ(DateOrvalis::daysAfterDate(d, e), -1);
    EXPECT_EQ(DateOrvalis::hoursBeforeDate(d, e), 36);
    EXPECT_EQ(DateOrvalis::hoursAfterDate(d, e), -36);
    EXPECT_EQ(DateOrvalis::minutesBeforeDate(d, e), 2160);
    EXPECT_EQ(DateOrvalis::minutesAfterDate(e.addSecs(-59), e), 0);

    // 10:00 on the 1st to 09:00 on the 3rd is 47 hours, which is one whole day.
    EXPECT_EQ(DateOrvalis::distanceInDaysToDate(local(2015, 3, 1, 10), local(2015, 3, 3, 9)), 1);
    EXPECT_EQ(DateOrvalis::distanceInDaysToDate(local(2015, 3, 1, 10), local(2015, 3, 3, 10)), 2);
    // Calendar days, not 86400-second blocks: across the change, 10:00 to 10:00 is one day.
    EXPECT_EQ(DateOrvalis::distanceInDaysToDate(local(2015, 3, 28, 10), local(2015, 3, 29, 10)), 1);

    // From 1 January 2015 to 01:02:03 on 15 March 2016 is 1 year, 2 months and 14 days plus 1 h 2
    // min 3 s.
    const DateOrvalis::DateComponents offset = DateOrvalis::componentsWithOffsetFromDate(local(2016, 3, 15, 1, 2, 3), local(2015, 1, 1));
    EXPECT_EQ(offset, (DateOrvalis::DateComponents{1, 2, 0, 1, 2, 3, 0, 0, 2}));
}

TEST_F(InParis, CalendarFieldsAndCalendarDays)
{
    // Fields are read in local time: 23:30 is 22:30 UTC but still Sunday 1 March.
    const QDateTime sunday = local(2015, 3, 1, 23, 30, 15); // 22:30 UTC
    // Sunday counts as 1 and Saturday as 7.
    EXPECT_EQ(DateOrvalis::weekday(sunday), 1);
    EXPECT_EQ(DateOrvalis::weekday(local(2015, 3, 7, 12)), 7);
    EXPECT_TRUE(DateOrvalis::isTypicallyWeekend(sunday));
    EXPECT_TRUE(DateOrvalis::isTypicallyWorkday(local(2015, 3, 2, 12)));
    EXPECT_EQ(DateOrvalis::hour(sunday), 23);
    EXPECT_EQ(DateOrvalis::minute(sunday), 30);
    EXPECT_EQ(DateOrvalis::seconds(sunday), 15);
    EXPECT_EQ(DateOrvalis::day(sunday), 1);
    EXPECT_EQ(DateOrvalis::month(sunday), 3);
    EXPECT_EQ(DateOrvalis::year(sunday), 2015);
    // 15 March 2015 is the third Sunday of its month and 7 March is the first Saturday.
    EXPECT_EQ(DateOrvalis::nthWeekday(local(2015, 3, 15)), 3);
    EXPECT_EQ(DateOrvalis::nthWeekday(local(2015, 3, 7)), 1);
    EXPECT_EQ(DateOrvalis::numberOfDayInMonthOfDate(local(2016, 2, 10)), 29);
    EXPECT_EQ(DateOrvalis::numberOfDayInMonthOfDate(local(2015, 4, 10)), 30);
    EXPECT_EQ(DateOrvalis::numberOfDayInYearOfDate(local(2016, 6, 1)), 366);
    EXPECT_EQ(DateOrvalis::numberOfDayInYearOfDate(local(2015, 6, 1)), 365);

    EXPECT_EQ(DateOrvalis::firstDayOfMonthForDate(local(2015, 3, 18, 15)), local(2015, 3, 1));
    EXPECT_EQ(DateOrvalis::firstDayOfYearForDate(local(2015, 3, 18, 15)), local(2015, 1, 1));
    // The week of Wednesday 4 March begins on Monday 2 March.
    EXPECT_EQ(DateOrvalis::firstDayOfWeekForDate(local(2015, 3, 4, 15)), local(2015, 3, 2));

    // 2^63 is beyond a signed 64-bit count and comes back unchanged.
    EXPECT_EQ(DateOrvalis::midnightStartTime(9223372036854775808.0), 9223372036854775808.0);
    // Seconds since the epoch, as doubles; 10:20:30 UTC on 1 March maps to Paris midnight, which
    // is 23:00 UTC the day before.
    EXPECT_EQ(DateOrvalis::midnightStartTime(double(utc("2015-03-01T10:20:30Z").toSecsSinceEpoch())),
              double(utc("2015-02-28T23:00:00Z").toSecsSinceEpoch()));
    EXPECT_EQ(DateOrvalis::midnightOfYearOfTime(),
              double(local(QDate::currentDate().year(), 1, 1).toSecsSinceEpoch()));
}

TEST_F(InParis, SameDayWeekMonthYear)
{
    const QDateTime wednesday = local(2015, 3, 4, 23, 30);
    EXPECT_TRUE(DateOrvalis::isEqualToDateIgnoringTime(wednesday, local(2015, 3, 4, 0, 5)));
    EXPECT_FALSE(DateOrvalis::isEqualToDateIgnoringTime(wednesday, local(2015, 3, 5, 0, 5)));
    EXPECT_TRUE(DateOrvalis::isSameWeekAsDate(wednesday, local(2015, 3, 5, 12)));
    // Same week number a year later is not the same week. (Which week of the
    // next year carries the number depends on the locale's week rules.)
    QDateTime yearLater = wednesday.addDays(7 * 51);
    // Starting 51 weeks on, steps a week at a time (up to 54 weeks) to find a date with the same
    // week number. The ASSERT catches a search that finds none.
    while (DateOrvalis::week(yearLater) != DateOrvalis::week(wednesday) && yearLater < wednesday.addDays(7 * 54))
        yearLater = yearLater.addDays(7);
    ASSERT_EQ(DateOrvalis::week(wednesday), DateOrvalis::week(yearLater));
    // The year must match as well as the week number.
    EXPECT_FALSE(DateOrvalis::isSameWeekAsDate(wednesday, yearLater));
    EXPECT_TRUE(DateOrvalis::isSameMonthAsDate(wednesday, local(2015, 3, 31)));
    EXPECT_FALSE(DateOrvalis::isSameMonthAsDate(wednesday, local(2016, 3, 4)));
    EXPECT_TRUE(DateOrvalis::isSameYearAsDate(wednesday, local(2015, 12, 31, 23, 59)));

    EXPECT_TRUE(DateOrvalis::isToday(QDateTime::currentDateTime()));
    EXPECT_TRUE(DateOrvalis::isTomorrow(DateOrvalis::dateTomorrow()));
    EXPECT_TRUE(DateOrvalis::isYesterday(DateOrvalis::dateYesterday()));
    EXPECT_TRUE(DateOrvalis::isThisWeek(QDateTime::currentDateTime()));
    EXPECT_TRUE(DateOrvalis::isNextWeek(DateOrvalis::dateWithDaysFromNow(7)));
    EXPECT_TRUE(DateOrvalis::isLastWeek(DateOrvalis::dateWithDaysBeforeNow(7)));
    EXPECT_TRUE(DateOrvalis::isThisMonth(QDateTime::currentDateTime()));
    EXPECT_TRUE(DateOrvalis::isThisYear(QDateTime::currentDateTime()));
    EXPECT_TRUE(DateOrvalis::isNextYear(QDateTime::currentDateTime().addYears(1)));
    EXPECT_TRUE(DateOrvalis::isLastYear(QDateTime::currentDateTime().addYears(-1)));
    EXPECT_TRUE(DateOrvalis::isInFuture(DateOrvalis::dateWithMinutesFromNow(1)));
    EXPECT_TRUE(DateOrvalis::isInPast(DateOrvalis::dateWithHoursBeforeNow(1)));
    // Earlier and later are strict: one millisecond counts, and equal dates are neither.
    EXPECT_TRUE(DateOrvalis::isEarlierThanDate(wednesday, wednesday.addMSecs(1)));
    EXPECT_FALSE(DateOrvalis::isLaterThanDate(wednesday, wednesday));

    const QDateTime begin = local(2015, 3, 1);
    const QDateTime end = local(2015, 3, 31);
    // The range includes both ends. One second outside either end is out, and so is an invalid
    // date.
    EXPECT_TRUE(DateOrvalis::date(begin, begin, end));
    EXPECT_TRUE(DateOrvalis::date(end, begin, end));
    EXPECT_TRUE(DateOrvalis::date(wednesday, begin, end));
    EXPECT_FALSE(DateOrvalis::date(end.addSecs(1), begin, end));
    EXPECT_FALSE(DateOrvalis::date(begin.addSecs(-1), begin, end));
    EXPECT_FALSE(DateOrvalis::date(QDateTime(), begin, end));
}

TEST_F(InParis, WrittenForms)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime todayAtNine = QDateTime(now.date(), QTime(9, 5), Qt::LocalTime);
    // Today and yesterday are written by name with HH:mm; other days are written as "Le dd/MM/yyyy
    // à HH:mm".
    EXPECT_EQ(DateOrvalis::humanReadable(todayAtNine), QStringLiteral("Aujourd'hui à 09:05"));
    // Only the prefix is compared, because subtracting 24 fixed hours moves the wall-clock time
    // across a clock change.
    EXPECT_EQ(DateOrvalis::humanReadable(DateOrvalis::dateBySubtractingDays(todayAtNine, 1)).left(7), QStringLiteral("Hier à "));
    EXPECT_EQ(DateOrvalis::humanReadable(local(2015, 3, 4, 18, 7)), QStringLiteral("Le 04/03/2015 à 18:07"));

    EXPECT_EQ(DateOrvalis::formattedShortDateString(local(2015, 3, 4, 8, 7)), QStringLiteral("08:07"));
    EXPECT_TRUE(DateOrvalis::formattedFullDateString(local(2015, 3, 4)).endsWith(QStringLiteral(" 15")));

    // Under 60 seconds reads "Just now". After that come whole minutes, still "minutes" for 1,
    // then whole hours.
    EXPECT_EQ(DateOrvalis::relativeDate(now.addSecs(-30)), QStringLiteral("Just now"));
    EXPECT_EQ(DateOrvalis::relativeDate(now.addSecs(-60)), QStringLiteral("1 minutes ago"));
    EXPECT_EQ(DateOrvalis::relativeDate(now.addSecs(-5 * 60 - 10)), QStringLiteral("5 minutes ago"));
    EXPECT_EQ(DateOrvalis::relativeDate(now.addSecs(-3 * 3600 - 10)), QStringLiteral("3 hours ago"));
    // A future date reads as an age too.
    EXPECT_EQ(DateOrvalis::relativeDate(now.addSecs(2 * 3600 + 30 * 60)), QStringLiteral("2 hours ago"));
    // An old date falls back to "The " followed by the full date string.
    EXPECT_EQ(DateOrvalis::relativeDate(local(2001, 3, 4, 8, 7)), QStringLiteral("The ") + DateOrvalis::formattedFullDateString(local(2001, 3, 4)));
}

TEST(FeedDates, ThreadsReadDatesAtTheSameTime)
{
    // Each thread has its own formatters; shared ones would corrupt each other.
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    // Four threads read 300 dates each, cycling through days 1 to 28, so different texts are
    // parsed at the same time.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&wrong, t] {
            for (int i = 0; i < 300; ++i) {
                const int day = 1 + (i + t) % 28;
                const QString text = QStringLiteral("Sun, %1 Feb 2015 10:20:30 GMT").arg(day, 2, 10, QChar('0'));
                const QDateTime expected(QDate(2015, 2, day), QTime(10, 20, 30), Qt::UTC);
                // Mismatches are only counted inside the threads and checked after every thread
                // has joined.
                if (DateOrvalis::convertDate(text) != expected)
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(InParis, OlderParserReadsItsFormatsAndFallsBackToNow)
{
    const struct {
        const char* text;
        QDateTime date;
    } rows[] = {
        {"2015-03-01T10:20:30+0100", utc("2015-03-01T09:20:30Z")},
        {"2015-03-01T10:20GMT", utc("2015-03-01T10:20:00Z")},
        {"March 01 2015 10:20:30", local(2015, 3, 1, 10, 20, 30)},
        {"Sun, 01 Mar 2015 10:20 GMT", utc("2015-03-01T10:20:00Z")},
        {"Sun, 01 March 2015 10:20:30 GMT", utc("2015-03-01T10:20:30Z")},
        {"2015-03-01 10:20", local(2015, 3, 1, 10, 20)},
        {"2015-03-01", local(2015, 3, 1)},
        {"25/12/2014 à 10:30", local(2014, 12, 25, 10, 30)},
        {"25-12-2014 à 10:30", local(2014, 12, 25, 10, 30)},
        {"03/01/2015 @ 10:20 PM", local(2015, 3, 1, 22, 20)},
        {"25/12/2014 a 10:30", local(2014, 12, 25, 10, 30)},
    };
    // The older parser accepts minutes without seconds, full month names, dd/MM or dd-MM with "à"
    // or "a", and MM/dd with "@" and PM. Text without a zone is read as local time.
    for (const auto& row : rows)
        EXPECT_EQ(CalendarDateExtensions::convertDate(QString::fromUtf8(row.text)), row.date) << row.text;

    // Unreadable text yields the current time, so the result must fall between two clock readings
    // taken around the call.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime unreadable = CalendarDateExtensions::convertDate(QStringLiteral("soon"));
    EXPECT_GE(unreadable, before);
    EXPECT_LE(unreadable, QDateTime::currentDateTime());
}
