// The game's shared random generator.
#pragma once

#include <cstdint>
#include <memory>

namespace Mevo {

/// Where the draws come from; tests seed or script it.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Range(int min, int max) = 0;
    virtual float Range(float min, float max) = 0;
};

std::shared_ptr<RandomSource> MakeSeededRandom(std::uint64_t seed);

namespace Random {

/// From [min, max); `min` when that is empty.
int Range(int min, int max);
/// From [min, max], both ends included.
float Range(float min, float max);
/// From [0, 1].
inline float Value() {
    return Range(0.0f, 1.0f);
}

} // namespace Random

} // namespace Mevo
