/*
 * Compares the rounding functions on the same values: RoundToInt and RoundToLong take 0.5 to the
 * even 0, Round takes it to 1.
 */
#include "core/numbers/math_utils.h"

#include <gtest/gtest.h>

namespace Mevo::MathUtils {
namespace {

TEST(MathUtils, EachRoundingTreatsTiesAndNegativesItsOwnWay) {
    const std::tuple<float, int, float, int> cases[] = {
        {0.5f, 0, 1, 1}, {1.5f, 2, 2, 2}, {2.4f, 2, 2, 3}, {-2.3f, -2, -3, -2}, {-3.5f, -4, -4, -3}};
    for (const auto& [value, toEven, rounded, ceiling] : cases) {
        EXPECT_EQ(RoundToInt(value), toEven);
        EXPECT_EQ(RoundToLong(value), toEven);
        EXPECT_EQ(Round(value), rounded);
        EXPECT_EQ(CeilToLong(value), ceiling);
        EXPECT_EQ(CeilToLong(Decimal(value)), ceiling);
    }
    EXPECT_EQ(RoundToLong(1e30f), INT64_MAX);
    EXPECT_EQ(RoundToInt(NAN), 0);
    // With the bounds reversed the lower one is tested first: 5 is below 10 and gives 10, 12 is
    // not and gives 1.
    EXPECT_EQ(ClampLong(5, 10, 1), 10);
    EXPECT_EQ(ClampLong(12, 10, 1), 1);
}

} // namespace
} // namespace Mevo::MathUtils
