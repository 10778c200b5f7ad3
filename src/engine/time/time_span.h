// A signed duration, counted in ticks of 100 nanoseconds.
#pragma once

#include <compare>
#include <cstdint>

namespace Mevo {

// Arithmetic that leaves the range of 64-bit ticks throws std::overflow_error.
class TimeSpan {
public:
    // Each unit is built from the one before, so changing this value rescales them all, and the
    // conversions with them.
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    // These round to the nearest millisecond.
    static TimeSpan FromMilliseconds(double milliseconds);
    // The longer units chain down to FromMilliseconds, which alone rounds and checks the range:
    // 1.0006 seconds becomes 1000.6, then 1001 milliseconds, or 10,010,000 ticks.
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000); }
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromMinutes(hours * 60); }
    static TimeSpan FromDays(double days) { return FromHours(days * 24); }

    constexpr std::int64_t Ticks() const { return _ticks; }

    // The components, each with the sign of the whole.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // Division and remainder both cut toward zero, so -36 hours gives -1 from Days() and -12 here.
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    // The whole span in one unit, fraction included: 90 minutes is 1.5 in TotalHours(), while
    // Hours() gives 1.
    constexpr double TotalDays() const { return In(TicksPerDay); }
    constexpr double TotalHours() const { return In(TicksPerHour); }
    constexpr double TotalMinutes() const { return In(TicksPerMinute); }
    constexpr double TotalSeconds() const { return In(TicksPerSecond); }
    constexpr double TotalMilliseconds() const { return In(TicksPerMillisecond); }

    // The lowest tick count has no positive counterpart, so for it the negation throws.
    TimeSpan Abs() const { return _ticks < 0 ? -*this : *this; }

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return Zero() - *this; }
    // The sum is finished before the assignment, so a throw leaves this span as it was.
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    // Compares `_ticks`, the only field, and brings == with it.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    // Both sides become double first, or the division would drop the fraction. Past 2^53 ticks,
    // about 28 years, single ticks may be lost.
    constexpr double In(std::int64_t unit) const { return static_cast<double>(_ticks) / static_cast<double>(unit); }

    std::int64_t _ticks = 0;
};

} // namespace Mevo
