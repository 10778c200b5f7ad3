/*
 * Replaces the engine's random source with a loaded die, so that every pick is predictable and the
 * recorded bounds show how many draws were made and how wide each was.
 */
#include "core/collections/random_picks.h"

#include "core/collections/weighted_list.h"
#include "engine/support/engine_test.h"

namespace Mevo::VostLinq {
namespace {

using Ints = std::vector<int>;

// Always rolls the same, and notes the upper bound of every draw.
struct LoadedDie : RandomSource {
    int Range(int min, int max) override { return static_cast<int>(Range(float(min), float(max))); }
    float Range(float /*min*/, float max) override {
        bounds.push_back(static_cast<int>(max));
        return roll;
    }

    float roll = 0;
    Ints bounds;
};

class RandomPicks : public EngineTest {
protected:
    RandomPicks() {
        setup.random = die;
        Relaunch();
    }

    const std::shared_ptr<LoadedDie> die = std::make_shared<LoadedDie>();
};

TEST_F(RandomPicks, DrawExactlyAsOftenAsTheyMust) {
    Ints list;
    EXPECT_EQ(PickRandom(list) + PopRandom(list) + PopWeightedRandom(list, std::identity{}), 0);
    EXPECT_EQ(Shuffle(Ints{1}), Ints{1});
    // Rolling 0 swaps the first element with the last, then the third, then the second: 4 2 3 1, 3
    // 2 4 1, 2 3 4 1.
    EXPECT_EQ(list = Shuffle(Ints{1, 2, 3, 4}), (Ints{2, 3, 4, 1}));
    die->roll = 1;
    EXPECT_EQ(PopRandom(list), 3);
    EXPECT_EQ(PickRandom(list), 4);
    EXPECT_EQ(WeightedShuffle(Ints{1, 2, 3}, std::identity{}), (Ints{2, 3, 1}));
    EXPECT_EQ(MathUtils::RandomRange(10, 15), 11);
    // The empty picks and the one-element Shuffle draw nothing. The weighted shuffle draws against
    // the weight left, 6, 4 and 1, and RandomRange draws up to 5 and adds 10.
    EXPECT_EQ(die->bounds, (Ints{4, 3, 2, 4, 3, 6, 4, 1, 5}));
}

TEST_F(RandomPicks, AWeightedPickGivesBoundariesToTheLaterElement) {
    EXPECT_EQ(PickWeightedRandom(Ints{1, 2, 3}, [](int) { return 0.f; }), 3);
    die->roll = 1;
    EXPECT_EQ(PickWeightedRandom(Ints{1, 2, 3, 5}, [](int value) { return value % 2; }), 3);
}

TEST_F(RandomPicks, AWeightedListGivesBoundariesToTheEarlierItem) {
    WeightedList<char> list;
    EXPECT_EQ(list.PickRandom(), 0);
    list.Add('a', 1);
    list.Add('b', -5);
    list.Add('c', 3);
    // The negative weight of b counts as 0, so the total is 4; a roll a hair above 1 still goes to
    // a.
    for (const auto& [roll, item] : {std::pair{1.0000005f, 'a'}, {1.01f, 'c'}, {4, 'c'}}) {
        die->roll = roll;
        EXPECT_EQ(list.PickRandom(), item) << roll;
    }
    die->roll = 0;
    EXPECT_TRUE(list.Remove('a'));
    EXPECT_FALSE(list.Remove('a'));
    EXPECT_EQ(list.PickRandom(), 'b');
    list.Remove('c');
    list.Add('d', 0);
    EXPECT_EQ(list.PickRandom(), 'b');
    EXPECT_EQ(die->bounds, (Ints{4, 4, 4, 3, 0}));
}

} // namespace
} // namespace Mevo::VostLinq
