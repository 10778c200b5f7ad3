/*
 * Plays small towns through building, paving, upgrading, speeding up and demolishing, and checks
 * what each reward has counted. Some values follow the present town and can fall, while others add
 * up events. Several tests restart from the save midway, so a count that is lost or taken twice on
 * loading shows up as a wrong number.
 */
#include "game/rewards/reward_manager.h"
#include "session/support/small_town.h"

namespace Mevo {
namespace {

class Rewards : public SmallTownTest {
protected:
    RewardProgress& Reward(const std::string& kind) {
        return *TheGame().RewardManager().GetRewardProgress("reward" + kind);
    }
    std::int64_t Value(const std::string& kind) { return Reward(kind).CurrentValue(); }
};

TEST_F(Rewards, FollowWhatStandsAndLivesInTown) {
    Place("house", {2, 2});
    Place("shop", {3, 2});
    Building& tree = Place("tree", {4, 2});
    Pave({0, 2});
    Pass(3600);
    EXPECT_EQ(Value("Facilities"), 3);
    EXPECT_EQ(Value("ResidentialBuildings"), 1);
    EXPECT_EQ(Value("CommercialBuildings"), 1);
    EXPECT_EQ(Value("CommunityBuildings"), 0);
    EXPECT_EQ(Value("DecorationBuildings"), 1);
    EXPECT_EQ(Value("Roads"), 25);
    EXPECT_EQ(Value("Population"), 4);
    EXPECT_EQ(Value("Employees"), 3);

    tree.Construction().StartDemolishingBuilding();
    Pass(301);
    EXPECT_EQ(Value("DemolishBuildings"), 1);
    // This value falls with the tree, while the count of demolitions above keeps the event.
    EXPECT_EQ(Value("DecorationBuildings"), 0);

    SaveAndRestart();
    const std::int64_t before = Cash();
    ASSERT_TRUE(At({3, 2}).Commercial()->CollectProfit(nullptr));
    EXPECT_EQ(Value("CollectProfitCount"), 1);
    EXPECT_EQ(Value("CollectProfitCash"), Cash() - before);
}

TEST_F(Rewards, CountEachUpgradeAndSpeedupOnceAlsoAcrossARestart) {
    Buy("house", {2, 2}).Construction().ConstructionProcess()->Speedup();
    At({2, 2}).UpgradeLevel().StartUpgrade();
    SaveAndRestart();
    At({2, 2}).UpgradeLevel().UpgradeProcess()->Speedup();
    At({2, 2}).Construction().StartDemolishingBuilding();
    At({2, 2}).Construction().DemolishProcess()->Speedup();
    Buy("house", {3, 2});
    Pass(101);

    // Construction, upgrade and demolition of the first house make three; the second house is left
    // to finish by itself.
    EXPECT_EQ(Value("SpeedupCount"), 3);
    EXPECT_EQ(Value("UpgradeBuildings"), 1);
    EXPECT_EQ(Value("Level10Upgrades"), 0);
}

TEST_F(Rewards, CountOnlyTheStartOfTheTenthUpgradeAsATopUpgrade) {
    // Eleven entries serve levels 0 to 10, and the time of 1 lets Pass(2) finish each upgrade
    // before the next starts.
    const std::string elevenLevels = "1,1,1,1,1,1,1,1,1,1,1\n";
    std::string balance = "house.maxUpgrades = 10\n";
    for (const char* list : {"constructionCash", "constructionTime", "constructionXP", "maxTenants"})
        balance += fmt::format("house.{} = {}", list, elevenLevels);
    Start(balance);
    UpgradeLevel& house = Place("house", {2, 2}).UpgradeLevel();
    for (int level = 1; level <= 10; ++level) {
        house.StartUpgrade();
        Pass(2);
        // Integer division gives 0 for upgrades 1 to 9 and 1 for the tenth.
        EXPECT_EQ(Value("Level10Upgrades"), level / 10) << level;
    }
    EXPECT_EQ(Value("UpgradeBuildings"), 10);
}

TEST_F(Rewards, PayOneLevelForEachClaimAndThenStopCounting) {
    const std::string twoLevels = "rewardFacilities.targetValues = 1,2\nrewardFacilities.rewardGold = 3,4\n";
    Start(twoLevels);
    int announced = 0;
    Reward("Facilities").RewardCanBeClaimedEvent.Subscribe([&] { ++announced; });
    for (int u = 2; u < 5; ++u) Place("tree", {u, 2});
    // Three trees pass both targets, but the second level is announced only once the first is
    // claimed.
    EXPECT_EQ(announced, 1);

    // From 20 gold the claims pay 3, then 4, then nothing.
    for (const int gold : {23, 27, 27}) {
        Reward("Facilities").ClaimReward();
        EXPECT_EQ(Gold(), gold);
    }
    EXPECT_EQ(announced, 2);
    Place("tree", {5, 2});
    SaveAndRestart(twoLevels);
    Place("tree", {6, 2});
    // Five trees stand, yet the count stays at the three placed before the last level was claimed.
    EXPECT_EQ(Value("Facilities"), 3);
    EXPECT_EQ(Reward("Facilities").CurrentTarget(), 2);
    EXPECT_FALSE(Reward("Facilities").CanClaimReward());
}

TEST_F(Rewards, KeepAStoredRewardThatTheBalanceLacksWithoutListingIt) {
    Pave({0, 2});
    SaveAndRestart("rewardRoads.type = nonsense\n");
    EXPECT_FALSE(TakeProblems().empty());
    EXPECT_EQ(TheGame().RewardManager().RewardCount(), 13);
    Pave({0, 3});
    SaveAndRestart();
    // The first paving's 25 survived; the second, made while the reward was not listed, was not
    // added.
    EXPECT_EQ(Value("Roads"), 25);
}

} // namespace
} // namespace Mevo
