/*
 * Applies the same random mix of removals and writes to an OrderedMap and a plain list of pairs,
 * and expects both to agree on membership and order; a second test covers repeated and missing
 * keys.
 */
#include "core/collections/ordered_map.h"

#include <gtest/gtest.h>

#include <random>

namespace Mevo {
namespace {

TEST(OrderedMap, AgreesWithAPlainListAtEverySize) {
    for (const unsigned keyCount : {5u, 12u, 300u}) {
        // A fixed seed makes a failure repeatable.
        std::mt19937 random(keyCount);
        OrderedMap<std::string, int> map;
        std::vector<std::pair<std::string, int>> list;
        for (int step = 0; step < 1500; ++step) {
            const std::string key = std::to_string(random() % keyCount);
            const auto known = std::ranges::find(list, key, &std::pair<std::string, int>::first);
            ASSERT_EQ(map.Contains(key), known != list.end());
            if (random() % 4 == 0) {
                ASSERT_EQ(map.Remove(key), known != list.end());
                if (known != list.end()) list.erase(known);
            } else {
                // Setting a known key must keep its place; only a new key goes to the end, as in
                // the list.
                map.Set(key, step);
                (known != list.end() ? *known : list.emplace_back(key, 0)).second = step;
            }
        }
        EXPECT_TRUE(std::ranges::equal(map, list));
        map.RemoveIf([](const std::string&, int value) { return value % 2 == 0; });
        // The list is not pruned, so it still tells which keys, those with even values, must be
        // gone.
        for (const auto& [key, value] : list) EXPECT_EQ(map.Contains(key), value % 2 != 0);
    }
}

TEST(OrderedMap, RefusesRepeatedAndMissingKeys) {
    OrderedMap<int, int> map{{1, 10}};
    EXPECT_THROW(map.Add(1, 20), std::invalid_argument);
    EXPECT_FALSE(map.TryAdd(1, 20));
    EXPECT_EQ(map.At(1), 10);
    EXPECT_THROW(map.At(2), std::out_of_range);
}

} // namespace
} // namespace Mevo
