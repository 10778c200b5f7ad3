/*
 * Switches between the two target frame rates according to whether any requester is still listed.
 */
#include "game/pacing/fps_limiter.h"

#include "engine/time/frame_clock.h"

namespace Mevo {

void FPSLimiter::PushUnlimitedFPSRequest(const void* requester) {
    // Erasing first keeps one entry per requester, so one pop undoes any number of pushes.
    std::erase(_unlimitedFPSRequesters, requester);
    _unlimitedFPSRequesters.push_back(requester);
    Apply();
}

void FPSLimiter::PopUnlimitedFPSRequest(const void* requester) {
    std::erase(_unlimitedFPSRequesters, requester);
    Apply();
}

void FPSLimiter::Apply() const {
    FrameClock::SetTargetFrameRate(_unlimitedFPSRequesters.empty() ? LimitedFPS : UnlimitedFPS);
}

} // namespace Mevo
