/*
 * Tests StoreStore's time logic against StoreClock, which tests can pin to a fixed moment and time
 * zone. The fixture sets the clock zone to Paris before each test and clears both the fixed moment
 * and the zone afterwards, so no clock state carries into later tests. Helpers build Paris times
 * on a fixed Monday, make opening-hour entries whose bounds carry an unrelated date, and format
 * results as HH:mm for comparison. Pickup slot lists, today's bounds, the open checks, quarter
 * rounding, dated time lists and the address texts are covered.
 */
#include "Store/StoreClock.h"
#include "Store/StoreStore.h"

#include <gtest/gtest.h>

namespace {

// Every helper time is built in this zone, and the Monday and Sunday act as "today" in the tests.
const QTimeZone paris("Europe/Paris");
const QDate monday(2024, 1, 15);
const QDate sunday(2024, 1, 14);

QDateTime at(const QString& time, const QDate& day = monday)
{
    // The seconds format is used when the text is longer than five characters, as in "12:07:33".
    // An empty text gives an invalid time, which the hours helper uses for periods that are not
    // set.
    return QDateTime(day, QTime::fromString(time, time.size() > 5 ? "HH:mm:ss" : "HH:mm"), paris);
}

QStringList hhmm(const QList<QDateTime>& times)
{
    QStringList texts;
    for (const QDateTime& time : times)
        texts << time.toTimeZone(paris).toString("HH:mm");
    return texts;
}

QStringList quarters(const QString& from, const QString& to)
{
    QStringList texts;
    // Both ends are included: "18:45" to "21:45" in 15-minute steps gives 13 entries.
    for (QDateTime time = at(from); time <= at(to); time = time.addSecs(15 * 60))
        texts << time.toString("HH:mm");
    return texts;
}

// Bounds as the readers make them: a time of day on some unrelated day.
StoreOpeningHoursPtr hours(int dayIndex, const QString& morningBegin, const QString& morningEnd,
                           const QString& afternoonBegin = {}, const QString& afternoonEnd = {})
{
    // The bounds carry a different date from today, so the tests show that only their time of day
    // is used.
    const QDate someDay(2001, 1, 1);
    auto entry = std::make_shared<StoreOpeningHours>();
    entry->setDayIndex(dayIndex);
    // A period is active only when its begin text is non-empty, and an inactive period gets
    // invalid bounds.
    entry->setMorningActive(!morningBegin.isEmpty());
    entry->setMorningBegin(at(morningBegin, someDay));
    entry->setMorningEnd(at(morningEnd, someDay));
    entry->setAfternoonActive(!afternoonBegin.isEmpty());
    entry->setAfternoonBegin(at(afternoonBegin, someDay));
    entry->setAfternoonEnd(at(afternoonEnd, someDay));
    return entry;
}

StoreStore shop(QList<StoreOpeningHoursPtr> entries)
{
    StoreStore store;
    store.setOpeningHours(entries);
    return store;
}

class StoreHours : public ::testing::Test {
protected:
    // Each test runs in the Paris zone whatever the machine's zone is.
    void SetUp() override { StoreClock::setTimeZone(paris); }
    void TearDown() override
    {
        // Clearing the fixed moment and the zone here keeps them from leaking into the next test.
        StoreClock::setNow({});
        StoreClock::setTimeZone(std::nullopt);
    }
    // The lambda captures the moment by value, so every read of the clock returns that same
    // moment.
    void setNow(const QDateTime& now) { StoreClock::setNow([now] { return now; }); }
};

} // namespace

TEST_F(StoreHours, PickupTimesOfATwoPeriodDay)
{
    // With a 30-minute delay, at 09:10 the first slot is 11:00 + 30 + 15 = 11:45. At 12:07, 12:37
    // rounds up to 12:45. Slots run every quarter and stop before each period's end, so 13:45 and
    // 21:45 are the last.
    const StoreStore store = shop({hours(1, "11:00", "14:00", "18:00", "22:00")});
    const QStringList afternoon = quarters("18:45", "21:45");
    // Checks the helper itself first, so a row failure points at the store code.
    ASSERT_EQ(afternoon.size(), 13);
    struct Row { const char* now; QStringList expected; };
    const Row rows[] = {
        {"09:10", quarters("11:45", "13:45") + afternoon},
        {"12:07", quarters("12:45", "13:45") + afternoon},
        // 13:50 + 30 minutes falls after the morning's end: no morning time.
        {"13:50", afternoon},
        {"14:00", afternoon},
        {"17:00", afternoon},
        {"21:00", QStringList{"21:30", "21:45"}},
        {"21:20", {}},
        {"22:05", {}},
    };
    for (const Row& row : rows) {
        setNow(at(row.now));
        EXPECT_EQ(hhmm(store.buildListOfTimeWithDelay(30)), row.expected) << row.now;
    }
    setNow(at("09:10"));
    // Nine morning slots, 11:45 to 13:45, plus thirteen afternoon slots.
    EXPECT_EQ(store.buildListOfTimeWithDelay(30).size(), 9 + 13);

    // The clock's zone, not the machine's, places the moment: 08:10 UTC is 09:10 in Paris.
    setNow(QDateTime(monday, QTime(8, 10), QTimeZone::utc()));
    EXPECT_EQ(hhmm(store.buildListOfTimeWithDelay(30)), rows[0].expected);
}

TEST_F(StoreHours, PickupTimesFallOnTodayWithSecondsCarried)
{
    const StoreStore store = shop({hours(1, "11:00", "14:00", "18:00", "22:00")});
    // The seconds are carried: 12:07:33 + 30 minutes rounds up to 12:45:33, and the following
    // steps keep :33.
    setNow(at("12:07:33"));
    const QList<QDateTime> times = store.buildListOfTimeWithDelay(30);
    ASSERT_FALSE(times.isEmpty());
    EXPECT_EQ(times.first(), at("12:45:33"));
    EXPECT_EQ(times.at(1), at("13:00:33"));

    // Before the period opens the first time is start + delay + 15, unrounded,
    // on today's date although the bound was made on another day.
    StoreStore odd = shop({hours(1, "11:07", "12:30")});
    // 11:07 + 30 + 15 gives 11:52. The next slot is 12:15, and 12:30 is left out because it is the
    // end.
    setNow(at("09:00"));
    EXPECT_EQ(odd.buildListOfTimeWithDelay(30), (QList<QDateTime>{at("11:52"), at("12:15")}));
}

TEST_F(StoreHours, SinglePeriodBoundsAndMidnight)
{
    const StoreStore store = shop({hours(1, "11:00", "14:00")});
    // With no delay, times at or after the end give an empty list.
    setNow(at("14:01"));
    EXPECT_TRUE(store.buildListOfTimeWithDelay(0).isEmpty());
    setNow(at("13:20"));
    // At 13:20 the list is 13:30 and 13:45; 14:00 is excluded as the end.
    EXPECT_EQ(hhmm(store.buildListOfTimeWithDelay(0)), QStringList({"13:30", "13:45"}));
    setNow(at("14:00"));
    EXPECT_TRUE(store.buildListOfTimeWithDelay(0).isEmpty());

    // Late in the evening a delay that reaches into tomorrow gives nothing,
    // not a run of slots through the next day.
    const StoreStore evening = shop({hours(1, "20:00", "23:59")});
    setNow(at("23:40"));
    // 23:40 + 30 minutes passes midnight, so the list is empty.
    EXPECT_TRUE(evening.buildListOfTimeWithDelay(30).isEmpty());
    setNow(at("23:20"));
    // 23:20 + 15 is 23:35, which rounds up to 23:45, still before 23:59.
    EXPECT_EQ(evening.buildListOfTimeWithDelay(15), (QList<QDateTime>{at("23:45")}));
    // A delay of a day or more never comes back round to today's times.
    setNow(at("12:00"));
    EXPECT_TRUE(shop({hours(1, "11:00", "14:00")}).buildListOfTimeWithDelay(24 * 60).isEmpty());
}

TEST_F(StoreHours, BoundsByDayAndEntries)
{
    // Sunday is day 7, Monday day 1.
    const StoreStore week = shop({hours(7, "10:00", "12:00"), hours(1, "08:00", "09:00")});
    // hoursToday picks entries by the weekday of the clock's current moment.
    setNow(at("07:00", sunday));
    EXPECT_EQ(hhmm(week.hoursToday()), QStringList({"10:00", "12:00"}));
    setNow(at("07:00"));
    EXPECT_EQ(hhmm(week.hoursToday()), QStringList({"08:00", "09:00"}));
    // storeIsOpenAtDate uses the weekday of the date it is given, not the clock's.
    EXPECT_TRUE(week.storeIsOpenAtDate(at("11:00", sunday)));
    EXPECT_FALSE(week.storeIsOpenAtDate(at("11:00")));

    // Bounds of several entries of one day are concatenated; four make a
    // morning and an afternoon, six give no times.
    const StoreStore split = shop({hours(1, "11:00", "14:00"), hours(1, "18:00", "22:00")});
    setNow(at("17:00"));
    // The two entries give four bounds, so at 17:00 the afternoon's 13 slots follow.
    EXPECT_EQ(split.buildListOfTimeWithDelay(30).size(), 13);
    const StoreStore three = shop({hours(1, "08:00", "09:00"), hours(1, "11:00", "14:00", "18:00", "22:00")});
    EXPECT_EQ(three.hoursToday().size(), 6);
    EXPECT_TRUE(three.buildListOfTimeWithDelay(30).isEmpty());
    // The open check still finds 19:00 inside a pair of bounds even when the six bounds give no
    // pickup times.
    EXPECT_TRUE(three.storeIsOpenAtDate(at("19:00")));

    // An active period without both bounds is left out.
    auto broken = hours(1, "11:00", "14:00", "18:00", "22:00");
    // An invalid morning end drops the whole morning, leaving only the afternoon bounds, so noon
    // counts as closed.
    broken->setMorningEnd(QDateTime());
    const StoreStore partial = shop({broken});
    EXPECT_EQ(hhmm(partial.hoursToday()), QStringList({"18:00", "22:00"}));
    EXPECT_FALSE(partial.storeIsOpenAtDate(at("12:00")));

    // A store with no opening hours gives empty results.
    EXPECT_TRUE(StoreStore().hoursToday().isEmpty());
    EXPECT_TRUE(StoreStore().buildListOfTimeWithDelay(30).isEmpty());
}

TEST_F(StoreHours, OpenStrictlyInsideAPeriod)
{
    const StoreStore store = shop({hours(1, "11:00", "14:00", "18:00", "22:00")});
    struct Row { const char* time; bool open; };
    // The check works in whole minutes and excludes both bounds: 11:00:59 is minute 660, the same
    // as the start, so it counts as closed.
    const Row rows[] = {{"10:59", false}, {"11:00", false}, {"11:00:59", false}, {"11:01", true}, {"13:59", true},
                        {"14:00", false}, {"18:00", false}, {"21:59", true}, {"22:00", false}};
    for (const Row& row : rows)
        EXPECT_EQ(store.storeIsOpenAtDate(at(row.time)), row.open) << row.time;

    setNow(at("12:00"));
    // storeIsNowOpen applies the same check to the clock's current moment.
    EXPECT_TRUE(store.storeIsNowOpen());
    setNow(at("15:00"));
    EXPECT_FALSE(store.storeIsNowOpen());

    // Through midnight is never open; no hours at all is closed.
    const StoreStore night = shop({hours(1, "22:00", "02:00")});
    EXPECT_FALSE(night.storeIsOpenAtDate(at("23:00")));
    EXPECT_FALSE(night.storeIsOpenAtDate(at("01:00")));
    EXPECT_FALSE(StoreStore().storeIsOpenAtDate(at("12:00")));
}

TEST_F(StoreHours, RoundToNextQuarter)
{
    struct Row { const char* time; QDateTime expected; };
    const Row rows[] = {
        {"12:00", at("12:00")}, {"12:45", at("12:45")}, {"12:01", at("12:15")}, {"12:14", at("12:15")},
        {"12:16", at("12:30")}, {"12:44", at("12:45")}, {"12:46", at("13:00")}, {"12:46:20", at("13:00:20")},
        {"23:46:10", at("00:00:10", monday.addDays(1))},
    };
    // Rounding ignores seconds when picking the quarter but keeps them in the result. Exact
    // quarters are unchanged, and 23:46:10 rolls over to 00:00:10 the next day.
    for (const Row& row : rows)
        EXPECT_EQ(StoreStore::roundToNextQuarter(at(row.time)), row.expected) << row.time;
    // 23 * 60 + 59 = 1439; the seconds are dropped.
    EXPECT_EQ(StoreStore::minutesInTime(at("23:59:59")), 1439);
    // The minutes come from the value's own zone: 22:30 UTC gives 1350, not the Paris 23:30.
    EXPECT_EQ(StoreStore::minutesInTime(QDateTime(monday, QTime(22, 30), QTimeZone::utc())), 23 * 60 + 30);
}

TEST_F(StoreHours, DatedTimesOfADay)
{
    auto first = std::make_shared<StoreOpeningHours>();
    // Entries are matched on stringDate against the day of the given moment, taken in the clock's
    // zone.
    first->setStringDate("20240115");
    first->setMorningTimes(QVariantList{"11:30", "11:45"});
    first->setAfternoonTimes(QVariantList{"19:00"});
    auto second = std::make_shared<StoreOpeningHours>();
    second->setStringDate("20240115");
    second->setAfternoonTimes(QVariantList{"20:00"});
    auto other = std::make_shared<StoreOpeningHours>();
    other->setStringDate("20240116");
    other->setMorningTimes(QVariantList{"09:00"});

    StoreStore store;
    store.setDeliveryHours(QList<StoreOpeningHoursPtr>{first, other, second});
    store.setTakeawayHours(QList<StoreOpeningHoursPtr>{other});
    // The same-day delivery entries are concatenated in list order, each giving its morning times
    // and then its afternoon times. The other day's entry is skipped.
    EXPECT_EQ(store.getDeliveryHoursWithDay(at("23:30")), (QVariantList{"11:30", "11:45", "19:00", "20:00"}));
    // 23:30 UTC on the 15th is already the 16th in Paris.
    EXPECT_EQ(store.getTakeAwayHoursWithDay(QDateTime(monday, QTime(23, 30), QTimeZone::utc())), QVariantList{"09:00"});
    // There is no takeaway entry for the Monday, so the list is empty.
    EXPECT_TRUE(store.getTakeAwayHoursWithDay(at("12:00")).isEmpty());
    EXPECT_TRUE(StoreStore().getDeliveryHoursWithDay(at("12:00")).isEmpty());
}

TEST(StoreStoreTexts, AddressAndCity)
{
    // The first value feeds both the address and the zip code; the second feeds both address_2 and
    // the city.
    struct Row { std::optional<QString> first, second; const char* address; const char* city; };
    const Row rows[] = {
        {"1 rue Haute", "Bat B", "1 rue Haute\nBat B", "1 rue Haute Bat B"},
        {std::nullopt, "Bat B", "\nBat B", " Bat B"},
        {"1 rue Haute", std::nullopt, "1 rue Haute", "1 rue Haute"},
        {std::nullopt, std::nullopt, "", ""},
        {"", "", "\n", " "},
    };
    for (const Row& row : rows) {
        StoreStore store;
        store.setAddress(row.first);
        store.setAddress_2(row.second);
        store.setZipCode(row.first);
        store.setCity(row.second);
        // A newline comes before address_2 whenever it is present, even when it is empty, and an
        // absent address counts as empty. The city text joins the zip code and the city the same
        // way, with a space.
        EXPECT_EQ(store.addressFromStore(), row.address);
        EXPECT_EQ(store.cityFromStore(), row.city);
    }
}
