/*
 * Plays the daily life of a town: purchases, tenants, staff, profits, upgrades, demolitions and
 * moves. Buildings mostly stand in row V = 0, along the street, because without a road they
 * neither fill nor please. Time passes in a few large ticks, and the totals of the population, the
 * balance and the statistics are then compared with sums done by hand. A house takes 100 seconds
 * to build, 200 to upgrade and 300 to demolish, so many waits are one second longer than the
 * timer.
 */
#include "game/buildings/unseen_buildings_tracker.h"
#include "session/support/small_town.h"

namespace Mevo {
namespace {

using TownLifeTest = SmallTownTest;
using TypeToView = UnseenBuildingsTracker::TypeToView;

TEST_F(TownLifeTest, BeyondItsLimitAKindCostsGoldAndARefusedPurchaseLeavesNothingBehind) {
    for (int u = 0; u < 3; ++u) Buy("house", {u, 0});
    // Two houses cost 100 cash each; the third is beyond the limit and takes 15 of the 20 gold. A
    // fourth would need gold again, and the 5 left do not pay for it.
    EXPECT_EQ(Cash(), 800);
    EXPECT_EQ(Gold(), 5);
    EXPECT_EQ(TheGame().GameStats().GetSpentCoins(Drain::BuyBuilding), 200);
    EXPECT_EQ(TheGame().GameStats().TotalSpentDiamonds(), 0);

    int refusals = 0;
    TheGame().Balance().InsufficientBalanceEvent.Subscribe(this, [&] { ++refusals; });
    EXPECT_FALSE(Town().BuyAndPlaceBuilding(Kind("house"), {3, 0}, false));
    TakeProblems();
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(Town().BuildingCount(), 3);
    EXPECT_EQ(TheGame().Balance().XPLevel().XP(), 15);
    EXPECT_EQ(TheGame().GameStats().BoughtResidentialBuildings(), 3);
}

TEST_F(TownLifeTest, HousesFillUpToTheHappinessAndEmptyWhenItFalls) {
    for (int u = 0; u < 5; ++u) Place("house", {u, 0});
    Pass(1000);
    // Five houses have room for 20, but a happiness of 10 lets only 10 move in. The hall has to
    // lift the happiness before the rest follow.
    EXPECT_EQ(People().CurrentPopulation(), 10);
    EXPECT_EQ(People().PopulationCap(), 20);

    ConstructionSite& hall = Buy("hall", {5, 0}).Construction();
    Pass(1000);
    // The hall's timer has run out, but it still waits to be completed by hand, and until then it
    // adds no happiness.
    ASSERT_EQ(hall.State(), ConstructionState::Constructed);
    EXPECT_EQ(People().CurrentPopulation(), 10);
    hall.CompleteBuilding(false);
    EXPECT_EQ(Cash(), 500);
    Pass(1000);
    EXPECT_EQ(People().CurrentPopulation(), 20);

    hall.StartDemolishingBuilding();
    Pass(1000);
    EXPECT_EQ(People().CurrentHappiness(), 10);
    EXPECT_EQ(People().CurrentPopulation(), 10);
}

TEST_F(TownLifeTest, AHouseNeedsARoadAlongASideAndStaysEmptyOnceItsDemolitionHasBegun) {
    Building& house = Place("house", {5, 5});
    // This road touches the house only at a corner, which does not count.
    Pave({6, 6});
    Pass(100);
    EXPECT_EQ(People().CurrentPopulation(), 0);
    Pave({5, 6});
    Pass(100);
    Pave({5, 6}, RoadType::Path); // a crossing
    EXPECT_EQ(People().CurrentPopulation(), 4);
    Pave({5, 6}, RoadType::None);
    // The tenants leave as soon as the road is taken up; no time has to pass for it.
    EXPECT_EQ(People().CurrentPopulation(), 0);

    house.Construction().StartDemolishingBuilding();
    Pave({5, 6});
    Pass(100);
    EXPECT_EQ(People().CurrentPopulation(), 0);
    Pass(300);
    EXPECT_EQ(Town().BuildingCount(), 0);
    EXPECT_EQ(People().PopulationCap(), 0);
}

TEST_F(TownLifeTest, AShopMakesOneCycleOfProfitForEachCollectionInProportionToItsStaff) {
    // Only two tenants move in, too few for the three jobs of the shop. It makes 2/3 of its full
    // 100 cash, rounded down to 66, and of 10 XP, rounded down to 6.
    Start("game.startPopulationCap = 2");
    Place("house", {0, 0});
    CommercialBuilding& shop = *Place("shop", {1, 0}).Commercial();
    EXPECT_FALSE(shop.CollectProfit(nullptr));
    // A whole day holds many cycles of 600 seconds, yet the profit is that of one: the next begins
    // only once this one is collected.
    Pass(86'400);
    EXPECT_EQ(shop.CurrentProfit().GetValue(CurrencyType::XP), 6);
    EXPECT_TRUE(Town().GetNotifications().empty());
    EXPECT_TRUE(shop.CollectProfit(nullptr));
    EXPECT_EQ(Cash(), 1066);
    EXPECT_EQ(Town().GetNotifications().at(0).Seconds, 600);

    At({1, 0}).UpgradeLevel().StartUpgrade();
    EXPECT_FALSE(shop.NextProfitAction());
    // An upgrade stops the cycle, and a full one starts when it ends: 200 + 600 seconds, and one
    // more. Two of now five jobs are filled, which gives 80.
    Pass(801);
    EXPECT_EQ(People().TotalJobs(), 5);
    EXPECT_EQ(shop.CurrentProfit().GetValue(CurrencyType::Cash), 80);
}

TEST_F(TownLifeTest, AnUpgradedDecorationGivesItsHappinessAtOnce) {
    UpgradeLevel& level = Place("tree", {0, 0}).UpgradeLevel();
    level.StartUpgrade();
    EXPECT_THROW(level.StartUpgrade(), std::logic_error);
    EXPECT_EQ(People().CurrentHappiness(), 12);
    Pass(201);
    EXPECT_EQ(People().CurrentHappiness(), 17);
    EXPECT_FALSE(level.CanUpgrade());
}

TEST_F(TownLifeTest, EveryTimerCanBeSpedUpEvenTheOneThatEndsItsBuilding) {
    Building& house = Buy("house", {0, 0});
    house.Construction().ConstructionProcess()->Speedup();
    house.UpgradeLevel().StartUpgrade();
    house.UpgradeLevel().UpgradeProcess()->Speedup();
    EXPECT_EQ(People().PopulationCap(), 6);
    house.Construction().StartDemolishingBuilding();
    // The building leaves the town within this call, so the reference to it must not be used
    // afterwards.
    house.Construction().DemolishProcess()->Speedup();
    EXPECT_EQ(Town().BuildingCount(), 0);
    for (const Drain drain : {Drain::SpeedupConstruction, Drain::SpeedupUpgrade, Drain::SpeedupDemolish})
        EXPECT_EQ(TheGame().GameStats().GetSpentDiamonds(drain), 2) << ToString(drain);
}

TEST_F(TownLifeTest, TheIslandAnnouncesEachStepOfABuildingOnceTheTotalsHaveFollowedIt) {
    std::vector<std::int64_t> homes;
    for (auto* event : {&Town().ConstructionStateChangedEvent, &Town().UpgradeStateChangedEvent})
        event->Subscribe(this, [&] { homes.push_back(People().PopulationCap()); });
    Building& house = Buy("house", {0, 0});
    Pass(101);
    house.UpgradeLevel().StartUpgrade();
    Pass(201);
    house.Construction().StartDemolishingBuilding();
    Pass(301);
    // In turn: under construction, completed, upgrade begun, upgrade done, demolition begun,
    // demolition done. The last 6 shows that the end of a demolition is announced while the house
    // still counts.
    EXPECT_EQ(homes, (std::vector<std::int64_t>{0, 4, 4, 6, 6, 6}));
}

TEST_F(TownLifeTest, AMoveFollowsTheRoadsAndAnIllegalOneChangesNothing) {
    Building& tree = Place("tree", {0, 0});
    Town().MoveBuilding(tree, {5, 5});
    // The tree loses its 2 points of happiness, since no road runs by (5, 5). The next move aims
    // at the street and is refused.
    EXPECT_EQ(People().CurrentHappiness(), 10);
    EXPECT_THROW(Town().MoveBuilding(tree, {5, 1}), std::invalid_argument);
    EXPECT_EQ(tree.Area().Index, GridIndex(5, 5));
}

TEST_F(TownLifeTest, AFreeSpotIsOnOwnedLandIfAnyFitsAndElseOnTheNearestBlock) {
    EXPECT_EQ(Town().FindFreeGridIndex({5, 5}, {2, 2}, ElementType::Land), GridIndex(4, 4));
    EXPECT_TRUE(Town().IsOpenArea(Town().FindFreeGridIndex({30, 30}, {2, 2}, ElementType::Land).value(), {2, 2},
                                  ElementType::Land));
    // With every owned element paved, the search has to go on to land for sale. It then finds the
    // middle of block (0, 1), the nearest to (1, 7).
    for (const GridIndex index : GridArea({0, 0}, {24, 8})) Pave(index);
    EXPECT_EQ(Town().FindFreeGridIndex({1, 7}, {2, 2}, ElementType::Land), GridIndex(3, 11));
    EXPECT_EQ(Town().FindFreeGridIndex({5, 5}, {2, 2}, ElementType::Water), std::nullopt);
}

TEST_F(TownLifeTest, SeenBuildingsStaySeenAndEveryLevelGainedMarksItsOwn) {
    ASSERT_EQ(TheGame().UnseenBuildingsTracker().GetTotalUnseenBuildingsCount(), 4);
    for (const auto& [type, name] : {std::pair{TypeToView::Residential, "house"},
                                     {TypeToView::Commercial, "shop"},
                                     {TypeToView::Community, "hall"},
                                     {TypeToView::Decoration, "tree"}})
        TheGame().UnseenBuildingsTracker().RemoveUnseenBuilding(type, Kind(name));
    SaveAndRestart();
    EXPECT_EQ(TheGame().UnseenBuildingsTracker().GetTotalUnseenBuildingsCount(), 0);

    // Enough to gain two levels in one go. Both must add their buildings, not just the level
    // reached.
    TheGame().Balance().XPLevel().EarnXP(20'000, nullptr);
    EXPECT_EQ(TheGame().UnseenBuildingsTracker().GetUnseenBuildingNamesList(TypeToView::Residential),
              (std::vector<std::string>{"villa", "tower"}));
}

} // namespace
} // namespace Mevo
