/*
 * Checks the conversion between calendar dates and ticks, and the clock that reports the current
 * time in ticks. Ticks count from 0001-01-01 00:00:00 at ten million a second, which makes
 * 864,000,000,000 a day. The clock's source is global: one fixture swaps in a manual clock and
 * takes it out again, and the last test reads the system clock.
 */
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/base/Log.h"

using engine::CivilTime;
using engine::DateFromTicks;
using engine::kTicksPerSecond;
using engine::TicksFromDate;

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CivilTime. Elsewhere, failures would print the raw bytes.
void PrintTo(const CivilTime& t, std::ostream* os) {
    *os << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute << ":" << t.second;
}
}  // namespace engine

namespace {

// Puts a manual clock in place of the system one for the test's length.
class ManualClockTest : public testing::Test {
protected:
    void SetUp() override { engine::Clock::SetSource(&clock); }
    // The clock was given a pointer to a member of this fixture, so it has to be dropped before
    // the fixture is destroyed.
    void TearDown() override { engine::Clock::SetSource(nullptr); }
    engine::ManualWallClock clock;
};

}  // namespace

TEST(WallClockCalendar, KnownDates) {
    struct Case {
        CivilTime date;
        int64_t ticks;
    };
    // February 29, 2000 lies 31 + 28 = 59 days after January 1, and March 1 lies 60. The last two
    // rows end in 990000000 because they are one second, ten million ticks, short of midnight.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0},
        {{1, 1, 2, 0, 0, 0}, 864'000'000'000LL},
        {{1970, 1, 1, 0, 0, 0}, 621355968000000000LL},
        {{2000, 1, 1, 0, 0, 0}, 630822816000000000LL},
        {{2000, 2, 29, 0, 0, 0}, 630822816000000000LL + 59 * 864'000'000'000LL},  // leap day of a 400-year
        {{2000, 3, 1, 0, 0, 0}, 630822816000000000LL + 60 * 864'000'000'000LL},
        {{2024, 12, 31, 23, 59, 59}, 638712863990000000LL},
        {{9999, 12, 31, 23, 59, 59}, 3155378975990000000LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.date));
        EXPECT_EQ(TicksFromDate(c.date.year, c.date.month, c.date.day, c.date.hour, c.date.minute, c.date.second),
                  c.ticks);
        EXPECT_EQ(DateFromTicks(c.ticks), c.date);
    }
}

TEST(WallClockCalendar, RoundTripOverCenturiesAndLeapYears) {
    const int years[] = {1, 4, 100, 1600, 1899, 1900, 2000, 2023, 2024, 2100, 2400, 9999};
    for (int year : years)
        for (int month = 1; month <= 12; ++month)
            for (int day : {1, 28, 29, 30, 31}) {
                engine::LogCapture quiet;  // days a month lacks are refused
                int64_t ticks = TicksFromDate(year, month, day, 13, 7, 42);
                // Zero is also the tick count of the very first midnight, but at 13:07:42 no real
                // date gives it, so here it can only mean a refusal.
                if (ticks == 0) continue;
                SCOPED_TRACE(testing::Message() << year << "-" << month << "-" << day);
                EXPECT_EQ(DateFromTicks(ticks), (CivilTime{year, month, day, 13, 7, 42}));
                EXPECT_EQ(DateFromTicks(ticks + kTicksPerSecond - 1).second, 42);  // sub-second dropped
            }
}

TEST(WallClockCalendar, NoSuchDateIsLoggedAndGivesZero) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0}, {2024, 1, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
        {2024, 1, 1, 0, 0, -1}, {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        engine::LogCapture log;
        EXPECT_EQ(TicksFromDate(c.year, c.month, c.day, c.hour, c.minute, c.second), 0);
        EXPECT_TRUE(log.Contains("no such date"));
    }
    EXPECT_EQ(TicksFromDate(2024, 2, 29), 638447616000000000LL);  // a leap year's day is fine
}

TEST_F(ManualClockTest, ReplacesTheSystemClock) {
    EXPECT_EQ(engine::Clock::NowTicks(), 630822816000000000LL);  // default 2000-01-01
    clock.Set(TicksFromDate(2024, 5, 6, 7, 8, 9));
    EXPECT_EQ(DateFromTicks(engine::Clock::NowTicks()), (CivilTime{2024, 5, 6, 7, 8, 9}));
    // 86,391 seconds lead from 07:08:09 to 07:08:00 on the next day.
    clock.AdvanceSeconds(86'400.0 - 9.0);
    EXPECT_EQ(DateFromTicks(engine::Clock::NowTicks()), (CivilTime{2024, 5, 7, 7, 8, 0}));
    // This is 1.5 ticks, counted as 2.
    clock.AdvanceSeconds(0.00000015);  // rounds to the nearest tick
    EXPECT_EQ(engine::Clock::NowTicks(), TicksFromDate(2024, 5, 7, 7, 8, 0) + 2);
    // Going back from 07:08:00 gives 07:07:58.5, and the 2 extra ticks remain.
    clock.AdvanceSeconds(-1.5);
    EXPECT_EQ(engine::Clock::NowTicks(), TicksFromDate(2024, 5, 7, 7, 7, 58) + kTicksPerSecond / 2 + 2);
}

TEST(WallClockSystem, MatchesTheLocalCalendar) {
    engine::Clock::SetSource(nullptr);
    time_t before = time(nullptr);
    int64_t ticks = engine::Clock::NowTicks();
    time_t after = time(nullptr);
    tm local{};
    localtime_r(&before, &local);
    // tm counts years from 1900 and months from 0. Its seconds can reach 60 in a leap second,
    // which is held at 59 here.
    int64_t expected = TicksFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
    EXPECT_GE(ticks, expected);
    // time() drops the fraction of a second, so the reading may lie up to one second beyond the
    // whole-second difference.
    EXPECT_LE(ticks, expected + (after - before + 1) * kTicksPerSecond);
}
