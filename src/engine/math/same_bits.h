// Comparing inputs bit for bit, where a zero of the other sign or a not-a-number is another input.
#pragma once

#include <cstring>

namespace Mevo {

/// For values of floats and whole numbers without padding.
template <class T>
bool SameBits(const T& one, const T& other) {
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    return std::memcmp(&one, &other, sizeof one) == 0;
}

} // namespace Mevo
