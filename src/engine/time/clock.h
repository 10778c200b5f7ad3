// The two clocks that the outside world supplies.
#pragma once

#include <cstdint>

namespace Mevo {

class Clock {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    virtual ~Clock() = default;

    /// The wall clock, in 100 ns ticks since the year 1. The player can set it back.
    virtual std::int64_t UtcTicks() const = 0;
    /// Seconds since some fixed moment; never goes back.
    virtual double MonotonicSeconds() const = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t UtcTicks() const override;
    double MonotonicSeconds() const override;
};

/// Moves only when told to, so that a game without a window runs as fast as it can be stepped.
class SteppedClock final : public Clock {
public:
    std::int64_t UtcTicks() const override { return _utcTicks; }
    double MonotonicSeconds() const override { return double(_monotonicTicks) / TicksPerSecond; }

    void Advance(double seconds);
    /// Moves the wall clock alone, in either direction.
    void Jump(double seconds);
    void SetUtcTicks(std::int64_t ticks) { _utcTicks = ticks; }

private:
    std::int64_t _utcTicks = UnixEpochTicks + 1'768'478'400 * TicksPerSecond; // 2026-01-15 12:00
    std::int64_t _monotonicTicks = 0;
};

} // namespace Mevo
