// The balance, the island, the pictures and the texts that ship must fit each other.
#include "engine/graphics/pictures/sprite.h"
#include "engine/support/engine_test.h"
#include "game/island/island.h"
#include "game/rewards/reward_manager.h"
#include "game/traffic/road_agent_spawner.h"
#include "localization/localization.h"
#include "properties/properties.h"
#include "session/dravona.h"
#include "session/game.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using namespace testing;

/// Whatever the balance or the English texts lack is logged as an error, and so fails the test.
class ShippedContent : public EngineTest {
protected:
    // GoogleTest builds a new fixture for each test, so every test calls LoadGame on its own
    // Dravona before its body runs.
    ShippedContent() { dravona.LoadGame(); }

    Properties& Props() const { return dravona.Props(); }
    Island& Town() const { return dravona.Game().Island(); }

    // Buys the first locked expansion until none is left. A refused purchase ends the loop through
    // ASSERT_TRUE, which returns from this helper alone: the calling test runs on and has to check
    // the outcome itself.
    void BuyAllLand() const {
        // The cash comes first, so that no price stops the purchases below.
        dravona.Game().Balance().EarnCurrencies(Currency(CurrencyType::Cash, 1'000'000'000'000), nullptr);
        Expander& land = Town().Expander();
        while (land.HasNextExpansion()) ASSERT_TRUE(land.GetLockedExpansion(0).Purchase(CurrencyType::Cash));
    }

    Dravona dravona;
};

TEST_F(ShippedContent, EveryObjectOfTheBalanceIsBuiltWithoutComplaint) {
    const std::string text = PropertiesFile::LoadFromAsset(Properties::PropertiesFileName, 0);
    // The part before the first dot names the object: "house.type" asks for "house".
    for (const auto& [key, value] : Parser::ParsePropertyFileFormat(text))
        if (key.ends_with(".type"))
            EXPECT_TRUE(Props().GetProperties<BaseProperties>(key.substr(0, key.find('.')))) << key;

    // An exact count, so a reward added to or taken from the balance needs this number changed
    // too.
    EXPECT_EQ(dravona.Game().RewardManager().RewardCount(), 14);
    for (const RewardProperties* reward : Props().RewardProperties()) {
        EXPECT_NE(Localization::Key(reward->StringReference()).Translate(), "");
        // Equal neighbours pass: 5, 5, 10 is sorted, 10, 5 is not.
        EXPECT_TRUE(std::ranges::is_sorted(reward->RewardTargetValues())) << reward->BaseKey();
        for (const Currencies& prize : reward->RewardCurrencies())
            EXPECT_THAT(prize.KeyCount(), AnyOf(1, 2)) << reward->BaseKey();
    }
}

TEST_F(ShippedContent, EveryLevelTakesMoreExperienceAndUnlocksSomething) {
    const GameProperties& game = Props().GameProperties();
    // An assertion, since the loop below runs up to this level.
    ASSERT_EQ(game.MaxLevel(), 40);
    EXPECT_EQ(game.GetLevelProperties(1).XpNeededToReachThisLevel(), 0);
    // Starts at 2 because each level is compared with the one before it; level 1 is pinned to 0
    // above.
    for (int level = 2; level <= game.MaxLevel(); ++level) {
        EXPECT_GT(game.GetLevelProperties(level).XpNeededToReachThisLevel(),
                  game.GetLevelProperties(level - 1).XpNeededToReachThisLevel());
        EXPECT_THAT(Props().BuildingsUnlockedAt(level), Not(IsEmpty())) << level;
    }
}

TEST_F(ShippedContent, EveryBuildingHasItsSpriteItsNameAndAPriceForEachTimer) {
    std::set<std::string> pictures;
    for (const BuildingProperties* kind : Props().BuildingProperties()) {
        SCOPED_TRACE(kind->BuildingName());
        EXPECT_TRUE(Sprites::Find(kind->BuildingName()));
        // insert reports false for a reference already in the set, so two buildings sharing one
        // fail here.
        EXPECT_TRUE(pictures.insert(kind->SpriteReference()).second);
        EXPECT_NE(Localization::Key(kind->StringReference()).Translate(), "");
        // A copy, to which the demolition time can be added without touching the properties.
        std::vector<float> timers = kind->ConstructionUpgradeTimeSeconds();
        timers.push_back(kind->DemolishTimeSeconds());
        // The speedup found for a time must also cover that time.
        for (const float seconds : timers) EXPECT_TRUE(Props().GetSpeedupProperties(seconds).InRange(seconds));
    }
    // With less, a shop with one employee would make nothing and never start again.
    for (const CommercialBuildingProperties* shop : Props().CommercialBuildingProperties())
        for (int level = 0; level <= shop->MaxLevel(); ++level)
            EXPECT_THAT(shop->MaxEmployees()[level],
                        AllOf(Ge(1), Le(shop->Profit()[level].GetValue(CurrencyType::Cash))))
                << shop->BuildingName();
}

TEST_F(ShippedContent, TheHamletComesToLifeByItself) {
    EXPECT_EQ(dravona.Game().Balance().XPLevel().Level(), 1);
    // A locked building may stand without a road; an unlocked one may not.
    for (const auto& building : Town().Buildings())
        EXPECT_TRUE(!building->Unlocked() || building->HasRoad()) << building->Props().BuildingName();
    // One agent on a road is enough, whatever the others use. This is checked before any time is
    // ticked.
    EXPECT_THAT(Town().RoadAgentSpawner().RoadAgents(),
                Contains(Pointee(Property(&RoadAgent::RoadType, RoadType::Road))));
    dravona.Game().Time().Tick(120);
    EXPECT_GT(Town().Population().CurrentPopulation(), 0);
}

TEST_F(ShippedContent, AllOfTheIslandCanBeBoughtAndEveryBuildingHasAPlaceOnIt) {
    BuyAllLand();
    // Also catches a purchase that failed in BuyAllLand, if it came too early.
    EXPECT_GE(Town().Expander().BoughtExpansions(), 100);
    for (const GridIndex index : Town().Grid().Area())
        if (Town().Grid().GetElementType(index) != ElementType::None)
            ASSERT_TRUE(Town().Expander().IsOpenIndex(index)) << index;

    // Each building stays where it is placed, so the next must find room beside all those before
    // it: one of every kind has to fit at once.
    for (const BuildingProperties* kind : Props().BuildingProperties()) {
        const auto spot = Town().FindFreeGridIndex({50, 50}, kind->BuildingSize(), kind->SurfaceType());
        // The spot is dereferenced below, so the test must stop when there is none.
        ASSERT_TRUE(spot) << kind->BuildingName();
        Town().PlaceBuilding(
            std::make_shared<Building>(*kind, ConstructionState::Constructed, *spot, false, true, Town()));
    }
}

} // namespace
} // namespace Mevo
