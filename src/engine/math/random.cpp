/*
 * Draws random numbers from a seeded 64-bit Mersenne Twister, and forwards the shared Random
 * functions to whichever source the engine setup holds.
 */
#include "engine/math/random.h"

#include "engine/engine_setup.h"
#include "engine/handed.h"

#include <random>

namespace Mevo {

namespace {

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : _generator(seed) {}

    int Range(int min, int max) override {
        // The distribution includes both of its bounds, hence `max - 1`.
        return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(_generator);
    }

    float Range(float min, float max) override {
        constexpr int Steps = 1 << 24;
        // Draws a whole number from 0 to Steps, so the factor can be exactly 0 or 1; a float holds
        // each of these numbers exactly.
        return min + (max - min) * (float(Range(0, Steps + 1)) / Steps);
    }

private:
    std::mt19937_64 _generator;
};

} // namespace

std::shared_ptr<RandomSource> MakeSeededRandom(std::uint64_t seed) {
    return std::make_shared<SeededRandom>(seed);
}

int Random::Range(int min, int max) {
    return Handed<const EngineSetup>::Get().random->Range(min, max);
}

float Random::Range(float min, float max) {
    return Handed<const EngineSetup>::Get().random->Range(min, max);
}

} // namespace Mevo
