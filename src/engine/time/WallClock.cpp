/*
 * Converts between calendar dates and ticks, and reads the current local time from whichever
 * source is active. Both the system clock and TicksFromDate go through DaysFromCivil, and
 * DateFromTicks is its inverse, so the two must keep the same day offset of 306. Clock::NowTicks
 * asks the replacement source if one is set and the system clock otherwise.
 */
#include "engine/time/WallClock.h"

#include <cmath>
#include <ctime>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// 2000 is a leap year, 1900 is not.
bool IsLeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table unchecked, so it must be 1 to 12.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 0001-01-01 to the date; years counted from March so February's
// leap day falls at the end of the counting year.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // January and February count as months of the previous year.
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives era -1 and year 399 of that era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;                                  // [0, 399]
    // 153 is the length of the five months March to July, a pattern that repeats from August. 1
    // March gives 0, 1 April 31 and 1 January 306.
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;          // [0, 146096]
    constexpr int64_t kDaysTo0001 = 306;  // 0000-03-01 to 0001-01-01
    // 146097 is the number of days in 400 years. For 0001-01-01 the era is 0 and doe is 306, so
    // the result is 0.
    return era * 146097 + doe - kDaysTo0001;
}

// Returns a reference to the pointer, so SetSource can assign through it.
const WallClock*& Source() {
    static const WallClock* source = nullptr;
    return source;
}

}  // namespace

int64_t SystemWallClock::NowTicks() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    // Failure gives 0, which is also the tick value of 0001-01-01 00:00:00.
    if (!localtime_r(&now.tv_sec, &local)) {
        Log::Error("WallClock: the local time is unavailable");
        return 0;
    }
    // A leap second reads as the last second of the minute.
    int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // tm_year counts from 1900 and tm_mon from 0.
    const int64_t days = DaysFromCivil(local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday);
    return days * kTicksPerDay +
           ((local.tm_hour * 60LL + local.tm_min) * 60 + second) * kTicksPerSecond + now.tv_nsec / 100;
}

void ManualWallClock::AdvanceSeconds(double seconds) {
    ticks += std::llround(seconds * static_cast<double>(kTicksPerSecond));
}

int64_t Clock::NowTicks() {
    static const SystemWallClock system;
    const WallClock* source = Source();
    return source ? source->NowTicks() : system.NowTicks();
}

void Clock::SetSource(const WallClock* source) { Source() = source; }

int64_t TicksFromDate(int year, int month, int day, int hour, int minute, int second) {
    // The month is tested before DaysInMonth is called, which keeps its table index in range.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        Log::Warning("TicksFromDate: no such date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                     std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                     std::to_string(second));
        return 0;
    }
    return DaysFromCivil(year, month, day) * kTicksPerDay +
           ((hour * 60LL + minute) * 60 + second) * kTicksPerSecond;
}

CivilTime DateFromTicks(int64_t ticks) {
    // Floor division so that ticks before year 1 still give a valid time of day.
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    // Tick -1 becomes day -1 with rest 863,999,999,999, which is 23:59:59 on 31 December of year
    // 0.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    const int64_t z = days + 306;  // days since 0000-03-01
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;                                  // [0, 146096]
    // The corrections take out leap days before dividing by 365. On the era's last day, 146096,
    // they give 145999 / 365 = 399, where plain division would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);           // [0, 365]
    // Inverts the month formula of DaysFromCivil. Values 10 and 11 are January and February, which
    // is why the year gets its 1 back below.
    const int64_t mp = (5 * doy + 2) / 153;                                // [0, 11], March first
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2);

    const int64_t secondOfDay = rest / kTicksPerSecond;
    return CivilTime{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d),
                     static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                     static_cast<int>(secondOfDay % 60)};
}

}  // namespace engine
