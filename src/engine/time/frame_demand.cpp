#include "engine/time/frame_demand.h"

#include "engine/handed.h"
#include "engine/time/frame_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Mevo {

void FrameDemand::BeginFrame() {
    _dueIn = Never;
    _smooth = false;
}

void FrameDemand::RequestNextFrame() {
    Handed<FrameDemand>::Get()._dueIn = 0;
}

void FrameDemand::RequestSmoothFrame() {
    FrameDemand& demand = Handed<FrameDemand>::Get();
    demand._dueIn = 0;
    demand._smooth = true;
}

void FrameDemand::RequestFrameIn(double realSeconds) {
    double& dueIn = Handed<FrameDemand>::Get()._dueIn;
    dueIn = std::min(dueIn, std::max(realSeconds, 0.0));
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

void FrameDemand::Wake() {
    if (const auto waker = _waker.load()) waker();
}

void FrameDemand::SetWaker(void (*waker)()) {
    _waker = waker;
}

double FrameDemand::SecondsToNextFrame() {
    return Handed<FrameDemand>::Get()._dueIn;
}

bool FrameDemand::WantsDisplayRate() {
    return Handed<FrameDemand>::Get()._smooth;
}

} // namespace Mevo
