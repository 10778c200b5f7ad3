/*
 * Checks how a town buys land and lays roads on it. The island is cut into blocks of 8 by 8
 * elements, of which the town owns (0, 0) to (2, 0) at first, with a street of 24 roads along V =
 * 1. Terrain and prices are read at a start, so a test sets them before it calls Start.
 */
#include "game/roads/road_builder.h"
#include "session/support/small_town.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using namespace testing;

class TownLandTest : public SmallTownTest {
protected:
    Expander& Land() const { return Town().Expander(); }
    // Takes the index of a block, not of an element: block (2, 1) is looked up at element (16, 8).
    // There must be an expansion at that place.
    Expansion& Block(GridIndex block) const { return *Land().GetExpansionAt({block.U * 8, block.V * 8}); }
    Road* RoadAt(GridIndex index) const { return Town().Grid().Find<Road>(index); }

    std::vector<GridIndex> OnOffer() const {
        std::vector<GridIndex> blocks;
        for (const auto& expansion : Land().LockedExpansions()) blocks.push_back(expansion->Index());
        return blocks;
    }

    // Prices the first purchases alike, numbered from 1 in the order they are made, whichever
    // block is bought. After the last number there is no price, and so no further purchase.
    static std::string PriceList(int purchases, int cash, int gold) {
        std::string lines = "game.startCurrencies = cash,100000,gold,100\n";
        for (int number = 1; number <= purchases; ++number)
            lines += fmt::format("{0}.type = expansion\n{0}.cashCost = {1}\n{0}.goldCost = {2}\n{0}.xpGain = 7\n",
                                 "expansion" + std::to_string(number), cash, gold);
        return lines;
    }

    /// Leaves a block with only that many elements of island.
    void Flood(GridIndex block, int keptElements) {
        // The first elements of the area stay and the rest turn to sea; with 0 the whole block
        // does. The running game does not notice: the surface counts from the next Start.
        for (const GridIndex index : GridArea({block.U * 8, block.V * 8}, {8, 8}))
            if (keptElements-- <= 0) surface[index] = ElementType::None;
    }
};

TEST_F(TownLandTest, ABlockCostsItsShareOfIslandRoundedUpAndOpenSeaIsNotForSale) {
    Flood({1, 1}, 50);
    Flood({2, 1}, 1);
    Flood({3, 0}, 0);
    Start(PriceList(1, 12'345, 20));
    EXPECT_THAT(OnOffer(), ElementsAre(GridIndex(0, 1), GridIndex(1, 1), GridIndex(2, 1)));
    // Of 64 elements, block (1, 1) keeps 50: 12,345 * 50 / 64 is 9,644.5, which becomes 9,650, and
    // 20 gold become 15.6, then 16. One element comes to 192.9 cash, then 195, and to 0.3 gold,
    // then 1. Even the full block's 12,345 is rounded, to 12,500.
    for (const auto& [u, cash, gold] : {std::array{0, 12'500, 20}, {1, 9'650, 16}, {2, 195, 1}}) {
        EXPECT_EQ(Block({u, 1}).GetCost(CurrencyType::Cash), Currency(CurrencyType::Cash, cash));
        EXPECT_EQ(Block({u, 1}).GetCost(CurrencyType::Gold), Currency(CurrencyType::Gold, gold));
    }
}

TEST_F(TownLandTest, GoldPurchasesRaiseTheGoldPriceAndCashOnesLowerItUntilThePriceListEnds) {
    const std::string prices = PriceList(5, 100, 10);
    Start(prices);
    std::vector<std::int64_t> surcharges;
    for (const auto currency :
         {CurrencyType::Gold, CurrencyType::Gold, CurrencyType::Cash, CurrencyType::Cash, CurrencyType::Cash}) {
        ASSERT_TRUE(Land().GetLockedExpansion(0).Purchase(currency));
        SaveAndRestart(prices);
        surcharges.push_back(Land().AdditionalGoldCost().Amount());
    }
    // Each purchase with gold adds 5 and each with cash takes 5 away, but never below 0. The
    // second block therefore cost 10 + 5 gold. As the game restarts after every purchase, the
    // surcharge must also come through the save.
    EXPECT_THAT(surcharges, ElementsAre(5, 10, 5, 0, 0));
    EXPECT_EQ(Gold(), 100 - 10 - 15);
    EXPECT_EQ(TheGame().Balance().XPLevel().XP(), 35);
    EXPECT_EQ(TheGame().CollectExtendedGameStats()["spentCash.BuyExpansion"], "3");

    EXPECT_FALSE(Land().HasNextExpansion());
    EXPECT_FALSE(Land().GetLockedExpansion(0).Purchase(CurrencyType::Cash));
    EXPECT_EQ(Land().ExpansionCount(), 8);
}

TEST_F(TownLandTest, APurchaseOffersTheNeighboursAndUnlocksWhatStandsOnTheBlock) {
    Start("ruin.type = startBuilding\nruin.buildingName = tree\nruin.gridU = 9\nruin.gridV = 9\n"
          "expansion1.goldCost = 21");
    EXPECT_FALSE(Block({1, 1}).Purchase(CurrencyType::Gold));
    EXPECT_FALSE(At({9, 9}).Unlocked());
    // The area spans V = 7, which is owned, and V = 8, which belongs to block (1, 1), so it opens
    // only with the purchase.
    EXPECT_FALSE(Town().IsOpenArea({10, 7}, {2, 2}, ElementType::Land));

    EXPECT_TRUE(Block({1, 1}).Purchase(CurrencyType::Cash));
    EXPECT_FALSE(Block({1, 1}).Purchase(CurrencyType::Cash));
    EXPECT_EQ(Cash(), 950);
    EXPECT_TRUE(At({9, 9}).Unlocked());
    EXPECT_TRUE(Town().IsOpenArea({10, 7}, {2, 2}, ElementType::Land));
    EXPECT_THAT(OnOffer(), ElementsAre(GridIndex(0, 1), GridIndex(2, 1), GridIndex(3, 0), GridIndex(1, 2)));
}

TEST_F(TownLandTest, RoadsAreLaidOnlyInBuildModeAndOnFreeOwnedLand) {
    surface[{3, 5}] = ElementType::Beach;
    Start();
    Place("tree", {4, 5});
    // In turn: beach, the tree's place, land not yet owned, a place off the grid, and the street,
    // which has this type already. None may change the count of 24.
    for (const GridIndex refused : {GridIndex(3, 5), {4, 5}, {4, 8}, {-1, 5}, {0, 1}}) Pave(refused);
    Pave({4, 5}, RoadType::None);
    TheGame().RoadBuilder().ChangeRoadType(RoadType::Road);
    TheGame().RoadBuilder().PlaceRoad({5, 5});
    EXPECT_EQ(Town().RoadCount(), 24);
    EXPECT_EQ(Town().BuildingCount(), 1);
}

TEST_F(TownLandTest, ASecondTypeMakesACrossingWithoutCuttingOffTheHouseBesideIt) {
    Pave({5, 5}, RoadType::Path);
    EXPECT_EQ(RoadAt({5, 5})->Variation(), 2);
    std::string heard;
    Place("house", {5, 6}).BuildingHasRoadEvent.Subscribe(this, [&] { heard += "house "; });
    Town().RoadRemovedEvent.Subscribe(this, [&] { heard += "removed "; });
    Town().RoadAddedEvent.Subscribe(this, [&] { heard += "added "; });

    for (const RoadType type : {RoadType::Path, RoadType::Road, RoadType::Road, RoadType::Canal}) Pave({5, 5}, type);
    // Only the second of the four changes anything: the path is there already, the road makes the
    // crossing, the next road is part of it, and a canal does not fit in as a third type. The
    // crossing replaces the old road, yet the house hears nothing, as it is never without one.
    EXPECT_EQ(heard, "removed added ");
    SaveAndRestart();
    EXPECT_EQ(RoadAt({5, 5})->Type(), RoadType::Road | RoadType::Path);
    EXPECT_EQ(RoadAt({5, 5})->Variation(), 1);
    EXPECT_TRUE(At({5, 6}).HasRoad());
}

TEST_F(TownLandTest, ARoadTakesItsShapeFromItsFourNeighboursAlsoAfterALoad) {
    SaveAndRestart();
    int changes = 0;
    for (const auto& road : Town().Roads()) road->TileChangedEvent.Subscribe(this, [&] { ++changes; });
    Pave({5, 2}, RoadType::Path);
    // The new path was not there to be subscribed to, so the one change is that of (5, 1) below
    // it. Taking up (6, 1) then changes its neighbours (5, 1) and (7, 1), which makes three.
    EXPECT_EQ(changes, 1);
    Pave({6, 1}, RoadType::None);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(RoadAt({5, 1})->Tile(), (RoadTile{.Center = RoadType::Road, .NE = RoadType::Path, .SE = RoadType::Road}));
    EXPECT_EQ(RoadAt({5, 2})->Tile(), (RoadTile{.Center = RoadType::Path, .SW = RoadType::Road, .Variation = 2}));
}

} // namespace
} // namespace Mevo
