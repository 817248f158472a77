#pragma once
// The local wall clock as 64-bit ticks of 100 ns since 0001-01-01 00:00:00
// local time, read through a replaceable source so tests can set the date.
// Ticks are exact integers; calendar helpers use the proleptic Gregorian calendar.
#include <cstdint>

namespace engine {

constexpr int64_t kTicksPerSecond = 10'000'000;

// A source of the current local time.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t NowTicks() const = 0;  // ticks since 0001-01-01 local time
};

// The machine's clock in its local time zone (daylight saving included).
class SystemWallClock : public WallClock {
public:
    int64_t NowTicks() const override;
};

// A clock that only moves when told; for tests and scripted runs.
class ManualWallClock : public WallClock {
public:
    int64_t ticks = 630822816000000000;  // current time; default 2000-01-01 00:00:00

    // Moves the clock by `seconds` (negative goes back), rounded to the nearest tick.
    void AdvanceSeconds(double seconds);
    void Set(int64_t t) { ticks = t; }
    int64_t NowTicks() const override { return ticks; }
};

namespace Clock {
// The current local time from the active source.
int64_t NowTicks();
// Makes `source` the active clock (not owned; it must outlive its use).
// nullptr restores the system clock.
void SetSource(const WallClock* source);
}  // namespace Clock

// Ticks at a local date and time. Fields out of range (month 13, 30 February,
// hour 24, a year outside 1..9999) are logged and give 0.
int64_t TicksFromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// A date and time of day; second drops the sub-second part of the ticks.
struct CivilTime {
    int year, month, day, hour, minute, second;
    constexpr bool operator==(const CivilTime&) const = default;
};
CivilTime DateFromTicks(int64_t ticks);

}  // namespace engine
