#include "engine/scene/registry.h"

#include <gmock/gmock.h>

#include <array>

namespace Mevo {
namespace {

using testing::ElementsAre;

// Leaving in any order, past the point where the gaps are closed, keeps the rest in the order in which they came, and
// each one that left can come again, at the end.
TEST(Registry, KeepsTheOrderOfArrivalAcrossLeavesAndReturns) {
    std::array<int, 6> items{0, 1, 2, 3, 4, 5};
    Registry<int> registry;
    for (int& item : items) EXPECT_TRUE(registry.Add(item));
    EXPECT_FALSE(registry.Add(items[2]));

    for (const int index : {0, 3, 4, 5}) registry.Remove(items[index]);
    registry.Remove(items[3]);
    EXPECT_THAT(registry.Items(), ElementsAre(&items[1], &items[2]));
    EXPECT_FALSE(registry.Contains(items[3]));

    EXPECT_TRUE(registry.Add(items[4]));
    EXPECT_TRUE(registry.Add(items[0]));
    registry.Remove(items[2]);
    EXPECT_THAT(registry.Items(), ElementsAre(&items[1], &items[4], &items[0]));
    for (int& item : items) registry.Remove(item);
    EXPECT_THAT(registry.Items(), testing::IsEmpty());
}

} // namespace
} // namespace Mevo
