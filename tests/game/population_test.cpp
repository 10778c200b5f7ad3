/*
 * Checks the totals that an island keeps of its housing, people, happiness and jobs against sums
 * made by hand. A test builds the small island, then drives the models directly: it places
 * buildings, completes their construction or upgrade processes, or grants experience. Where it
 * matters how often a total changes, the change event is recorded as pairs of old and new value,
 * so that a missing, doubled or misplaced notification fails too.
 */
#include "game/buildings/construction_site.h"
#include "game/buildings/upgrade_level.h"
#include "game/clock/upspeedable_process.h"
#include "game/economy/xp_level.h"
#include "game/island/population.h"
#include "game/support/small_island.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using testing::ElementsAre;
using testing::Pair;

using Changes = std::vector<std::pair<std::int64_t, std::int64_t>>;

// People() asks the island anew at every call, so it stays right after a test has replaced the
// island.
class Populace : public SmallIslandTest {
protected:
    Population& People() const { return island->Population(); }

    // The list is captured by reference and has to live for as long as the event can be raised.
    static void Record(Population::TotalChangedEvent& event, Changes& into) {
        event.Subscribe([&into](std::int64_t old, std::int64_t now) { into.emplace_back(old, now); });
    }
};

// The last capacities are house 6, villa 12 (from level 2) and tower 30 (from level 3); the hall gives 30 and the
// tree 7 on top of a start of 10; the shop has 5 jobs. Each kind counts from the level that unlocks it on.
TEST_F(Populace, ThePotentialsCountEachKindFromTheLevelThatUnlocksIt) {
    struct Case {
        std::int64_t level, homes, happiness, jobs;
    };
    // At level 2 the villa takes the homes from 6 to 18 and the hall the happiness from 17 to 47;
    // at level 3 the tower makes it 48 homes and the shop adds its jobs.
    for (const Case& each : {Case{1, 6, 17, 0}, {2, 18, 47, 0}, {3, 48, 47, 5}}) {
        SCOPED_TRACE(each.level);
        // Building anew brings every case back to the first level. The added lines hold back the
        // hall and the shop, which otherwise have no unlock level.
        Build("hall.unlockLevel = 2\nshop.unlockLevel = 3\n");
        ReachLevel(each.level);
        EXPECT_EQ(People().PopulationCapPotential(), each.homes);
        EXPECT_EQ(People().HappinessPotential(), each.happiness);
        EXPECT_EQ(People().TotalJobsPotential(), each.jobs);
    }
}

TEST_F(Populace, ALevelUpRaisesTheCapPotentialOnceAndAnIslandMadeAtThatLevelAgrees) {
    Build();
    Changes potentials;
    Record(People().PopulationCapPotentialChangedEvent, potentials);
    ReachLevel(3);
    // The experience for two levels arrives in one amount, so a single change is expected, without
    // a stop at the 18 of level 2.
    EXPECT_THAT(potentials, ElementsAre(Pair(6, 48)));

    // The old island goes before its successor is made, so that the two never share the balance,
    // which stays at level 3.
    island.reset();
    island = std::make_unique<Island>(CityContext{{*props, *balance, time}, stats, popups, notifications});
    EXPECT_EQ(People().PopulationCapPotential(), 48) << "made at level 3";
}

TEST_F(Populace, AHouseCountsOnceBuiltItsUpgradeRaisesTheCapAndItsRemovalTakesItAllAway) {
    Build();
    Changes caps, people;
    Record(People().PopulationCapChangedEvent, caps);
    Record(People().PopulationChangedEvent, people);
    Building& site = Place("house", {2, 0}, ConstructionState::Constructing);
    EXPECT_EQ(People().PopulationCap(), 0) << "under construction";
    // Completing the process ends the construction without waiting for its time to pass.
    site.Construction().ConstructionProcess()->CompleteAction();
    EXPECT_THAT(caps, ElementsAre(Pair(0, 4)));
    EXPECT_THAT(people, ElementsAre(Pair(0, 0))) << "raised though no one lives there yet";

    Building& house = Place("house", {3, 0});
    house.UpgradeLevel().StartUpgrade();
    house.UpgradeLevel().UpgradeProcess()->CompleteAction();
    EXPECT_EQ(People().PopulationCap(), 10) << "4, and 6 for the upgraded one";

    // The hour lets tenants move in. How many is left open; the total just has to equal the sum
    // over both houses.
    time.Tick(3600);
    const std::int64_t living = People().CurrentPopulation();
    EXPECT_GT(living, 0);
    EXPECT_EQ(living, site.Residential()->CurrentPopulation() + house.Residential()->CurrentPopulation());
    // Read before the removal, since the reference to the house need not outlive it.
    const std::int64_t there = house.Residential()->CurrentPopulation();
    island->RemoveBuilding(house);
    EXPECT_EQ(People().PopulationCap(), 4);
    EXPECT_EQ(People().CurrentPopulation(), living - there);
}

// The hall gives 20, upgraded 30; the tree 2; each only while built and beside a road.
TEST_F(Populace, HappinessRisesWithARoadAndFallsWithoutOne) {
    Build();
    Changes moods;
    Record(People().HappinessChangedEvent, moods);
    Building& hall = Place("hall", {2, 5}, ConstructionState::Constructed, false);
    Building& tree = Place("tree", {3, 5}, ConstructionState::Constructed, false);
    balance->EarnCurrencies(Currency(CurrencyType::Cash, 400), nullptr);
    hall.Construction().CompleteBuilding(false); // with its materials
    EXPECT_EQ(People().CurrentHappiness(), 10) << "no road";
    hall.SetHasRoad(true);
    tree.SetHasRoad(true);
    // 10 at the start, 20 from the hall and 2 from the tree.
    EXPECT_EQ(People().CurrentHappiness(), 32);
    hall.UpgradeLevel().StartUpgrade();
    hall.UpgradeLevel().UpgradeProcess()->CompleteAction();
    EXPECT_EQ(People().CurrentHappiness(), 42) << "a community building gives its new happiness at once";
    hall.SetHasRoad(false);
    EXPECT_EQ(People().CurrentHappiness(), 12);
    island->RemoveBuilding(tree);
    EXPECT_EQ(People().CurrentHappiness(), 10);
    // Placing and completing without a road leave the happiness at 10 and so must not appear here.
    EXPECT_THAT(moods, ElementsAre(Pair(10, 30), Pair(30, 32), Pair(32, 42), Pair(42, 12), Pair(12, 10)));
}

} // namespace
} // namespace Mevo
