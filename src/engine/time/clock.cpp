/*
 * Reads both clocks from the system, or moves the stepped pair by hand, with seconds rounded to
 * whole ticks.
 */
#include "engine/time/clock.h"

#include <chrono>
#include <cmath>

namespace Mevo {

std::int64_t SystemClock::UtcTicks() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    // Flooring rounds down even before 1970, where a plain cast would cut towards zero.
    return UnixEpochTicks + std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double SystemClock::MonotonicSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SteppedClock::Advance(double seconds) {
    _monotonicTicks += std::llround(seconds * TicksPerSecond);
    Jump(seconds);
}

void SteppedClock::Jump(double seconds) {
    _utcTicks += std::llround(seconds * TicksPerSecond);
}

} // namespace Mevo
