#include "engine/time/frame_demand.h"

#include "engine/handed.h"
#include "engine/time/frame_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Mevo {

void FrameDemand::BeginFrame() {
    _dueIn = _smoothIn = Never;
}

void FrameDemand::Ask(double realSeconds, bool smooth) {
    FrameDemand& demand = Handed<FrameDemand>::Get();
    double& dueIn = smooth ? demand._smoothIn : demand._dueIn;
    dueIn = std::min(dueIn, std::max(realSeconds, 0.0));
}

void FrameDemand::RequestNextFrame() {
    Ask(0, false);
}

void FrameDemand::RequestSmoothFrame() {
    Ask(0, true);
}

void FrameDemand::RequestSmoothFrameIn(double realSeconds) {
    Ask(realSeconds, true);
}

void FrameDemand::RequestFrameIn(double realSeconds) {
    Ask(realSeconds, false);
}

void FrameDemand::RequestFrameInScaled(double scaledSeconds) {
    if (const float scale = FrameClock::TimeScale(); scale > 0) RequestFrameIn(scaledSeconds / scale);
}

void FrameDemand::RequestFrameOnTick(double period, double realSeconds) {
    RequestFrameIn(SecondsToTick(period, realSeconds));
}

double FrameDemand::SecondsToTick(double period, double realSeconds) {
    // Nothing is due, as a timeline with nothing on it says by the largest number there is: a tick beyond it is that
    // number again, and finding it would cost a division of a thousand steps in every frame.
    if (!(period > 0) || realSeconds >= std::numeric_limits<double>::max()) return std::max(realSeconds, 0.0);
    // The loop wakes a little after or before a tick, never on it.
    constexpr double Early = 0.25;
    const double from = FrameClock::UnscaledTime() + std::max(realSeconds, 0.0);
    const double next = period - std::fmod(from, period);
    return from - FrameClock::UnscaledTime() + (next < Early * period ? next + period : next);
}

double FrameDemand::DisplayFrameSeconds() {
    return 1.0 / std::max({FrameClock::TargetFrameRate(), _displayRate.load(), 1});
}

void FrameDemand::SetDisplayRate(int framesPerSecond) {
    _displayRate = framesPerSecond;
}

void FrameDemand::Wake() {
    if (const auto waker = _waker.load()) waker();
}

void FrameDemand::SetWaker(void (*waker)()) {
    _waker = waker;
}

double FrameDemand::SecondsToNextFrame() {
    const FrameDemand& demand = Handed<FrameDemand>::Get();
    return WantsDisplayRate() ? demand._smoothIn : demand._dueIn;
}

bool FrameDemand::WantsDisplayRate() {
    const FrameDemand& demand = Handed<FrameDemand>::Get();
    // A frame at the game's rate comes no sooner than that rate allows after the last; one at the display's rate that
    // is due by then comes in its place and serves both.
    const int rate = FrameClock::TargetFrameRate();
    return demand._smoothIn < Never && demand._smoothIn <= std::max(demand._dueIn, rate > 0 ? 1.0 / rate : 0.0);
}

} // namespace Mevo
