// Keeps the game at 30 frames a second, and at 60 while any view is moving.
#pragma once

#include "engine/events/handle.h"

#include <vector>

namespace Mevo {

class FPSLimiter : public Receiver {
public:
    static constexpr int UnlimitedFPS = 60;
    static constexpr int LimitedFPS = 30;

    FPSLimiter() { Apply(); }

    /// A requester counts once, however often it pushes.
    void PushUnlimitedFPSRequest(const void* requester);
    void PopUnlimitedFPSRequest(const void* requester);

private:
    void Apply() const;

    std::vector<const void*> _unlimitedFPSRequesters;
};

} // namespace Mevo
