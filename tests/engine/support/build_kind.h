// Whether this program was built optimised and without the sanitizers. The longest checks of every frame's pixels run
// whole there, and briefly under the sanitizers, which look at the same code.
#pragma once

namespace Mevo {

#if defined(NDEBUG) && !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
inline constexpr bool IsOptimisedBuild = true;
#else
inline constexpr bool IsOptimisedBuild = false;
#endif

/// A while to watch for: all of it in the optimised build, an eighth under the sanitizers.
inline float Watched(float seconds) {
    return IsOptimisedBuild ? seconds : seconds / 8;
}

} // namespace Mevo
