/*
 * Checks how cars and walkers come and go with a small town's roads, and how balloons ride on
 * them. The tests pave or clear tiles, let seconds go by with Pass, and then look at agents,
 * balloons and gold. Balloons need an agent to carry them, so a change to the roads reaches them
 * through the agents.
 */
#include "game/traffic/balloon_generator.h"
#include "game/traffic/road_agent_spawner.h"
#include "session/support/small_town.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using namespace testing;

class TownTrafficTest : public SmallTownTest {
protected:
    RoadAgentSpawner& Traffic() const { return Town().RoadAgentSpawner(); }
    BalloonGenerator& Sky() const { return Town().BalloonGenerator(); }

    // An area is an origin and a size: {{0, 4}, {16, 1}} covers u 0 to 15 in row 4.
    void PaveAll(const GridArea& area, RoadType type) {
        for (const GridIndex index : area) Pave(index, type);
    }

    /// From level 2 on, a balloon of 7 gold every 10 seconds, up to two; and one car and two walkers to carry them.
    void StartWithBalloons() {
        // Equal minimums and maximums and zero chances for XP and cash leave neither the time nor
        // the reward to luck, so the tests can count on exact gold.
        Start("balloonGenerator.startLevel = 2\nballoonGenerator.maxNumberOfBalloons = 2\n"
              "level2.balloonRewardSecondsIntervalMin = 10\nlevel2.balloonRewardSecondsIntervalMax = 10\n"
              "level2.balloonRewardXpChance = 0\nlevel2.balloonRewardCashChance = 0\n"
              "level2.balloonRewardGoldMin = 7\nlevel2.balloonRewardGoldMax = 7");
        PaveAll({{0, 4}, {16, 1}}, RoadType::Path);
        // Ten intervals pass without a balloon because the town is still below the start level;
        // the XP earned next lifts it there.
        Pass(100);
        ASSERT_EQ(Sky().BalloonCount(), 0);
        TheGame().Balance().XPLevel().EarnXP(10'000, nullptr);
    }
};

TEST_F(TownTrafficTest, AgentsComeAndGoWithTheNumberOfTilesAndAWalkerIsNoError) {
    // The town begins with 24 road tiles, u 0 to 23 in row 1.
    EXPECT_EQ(Traffic().RoadAgentCount(), 1);
    Pave({0, 2});
    EXPECT_EQ(Traffic().RoadAgentCount(), 2) << "25 tiles";
    PaveAll({{0, 1}, {12, 1}}, RoadType::None);
    EXPECT_EQ(Traffic().RoadAgentCount(), 1) << "13 tiles";
    Pave({0, 2}, RoadType::None);
    // Canals do not count: with 20 of them beside the 12 road tiles left, there is still no agent.
    PaveAll({{0, 6}, {20, 1}}, RoadType::Canal);
    EXPECT_EQ(Traffic().RoadAgentCount(), 0);

    for (int u = 0; u < 16; u += 2) Pave({u, 4}, RoadType::Path);
    EXPECT_EQ(Traffic().RoadAgentCount(), 0) << "no two tiles touch";
    // Joins u 0 to 2 into the only connected path, so the walker has to be there.
    Pave({1, 4}, RoadType::Path);
    ASSERT_EQ(Traffic().RoadAgentCount(), 1);
    EXPECT_EQ(Traffic().GetRoadAgent(0).Speed(), 0.25f);
    EXPECT_LE(Traffic().GetRoadAgent(0).GridPosition().U, 3);
    EXPECT_THAT(TakeLog(LogLevel::Info), Contains("Missing Road Agent construction for road type 'Path' - using car!"));
}

TEST_F(TownTrafficTest, ACarKeepsToItsLaneAndTurnsBackOnlyAtTheEnds) {
    // This path touches the road halfway along. Were the car to turn there, 12 would show up in
    // turnedAt.
    Pave({12, 2}, RoadType::Path);
    RoadAgent& car = Traffic().GetRoadAgent(0);
    car.GridPosition();
    Pass(2); // out of the turn that it starts in
    std::set<int> turnedAt;
    for (int second = 0; second < 150; ++second) {
        const GridPoint before = car.GridPosition();
        Pass(1);
        const GridPoint now = car.GridPosition();
        ASSERT_THAT(now.DistanceTo(before), AllOf(Gt(0.25f), Lt(0.401f)));
        // These angles are the two straight directions, each with its own V within row 1; at any
        // other angle the car is turning.
        if (car.Angle() == 135 || car.Angle() == 315)
            ASSERT_FLOAT_EQ(now.V, car.Angle() == 135 ? 1.35f : 1.8f);
        else
            turnedAt.insert(GridIndex(now).U);
    }
    EXPECT_THAT(turnedAt, ElementsAre(0, 23));
}

TEST_F(TownTrafficTest, ACarWhoseRoadIsGoneFinishesItsTileAndIsReplaced) {
    const auto car = Traffic().RoadAgents().at(0);
    car->GridPosition();
    // Clears the tile ahead of the car, not the one beneath it.
    Pave(car->OriginIndex().GetNeighbor(car->TargetDirection()), RoadType::None);
    Pass(2);
    car->GridPosition();
    EXPECT_FALSE(car->Removed());
    Pass(1);
    car->GridPosition();
    EXPECT_TRUE(car->Removed());
    EXPECT_THAT(Traffic().RoadAgents(), ElementsAre(Ne(car)));
}

TEST_F(TownTrafficTest, BalloonsRiseUpToTheLimitAndEachPaysOnce) {
    StartWithBalloons();
    Pass(11);
    EXPECT_EQ(Sky().BalloonCount(), 1);
    Pass(1000);
    ASSERT_EQ(Sky().BalloonCount(), 2);
    EXPECT_NE(&Sky().GetBalloon(0)->RoadAgent(), &Sky().GetBalloon(1)->RoadAgent());

    const auto balloon = Sky().Balloons().front();
    // Only the first call pays: 20 gold and 7 make 27, not 34.
    balloon->Collect();
    balloon->Collect();
    EXPECT_EQ(Gold(), 27);
    EXPECT_EQ(Sky().BalloonCount(), 1);
    Pass(11);
    EXPECT_EQ(Sky().BalloonCount(), 2);
}

TEST_F(TownTrafficTest, AnExpiredBalloonMovesToAFreeAgentAndOneWithoutItsCarrierIsLost) {
    StartWithBalloons();
    Pass(100);
    const auto before = Sky().Balloons();
    before.at(0)->Expire();
    before.at(0)->Collect();
    ASSERT_EQ(Sky().BalloonCount(), 2);
    // Two of the three agents had balloons, so the replacement, now at index 1, must ride on the
    // third.
    for (const auto& old : before) EXPECT_NE(&Sky().GetBalloon(1)->RoadAgent(), &old->RoadAgent());

    // Rows 1 to 4 hold both the road and the path, so no carrier is left.
    PaveAll({{0, 1}, {24, 4}}, RoadType::None);
    Pass(100);
    EXPECT_EQ(Sky().BalloonCount(), 0);
    EXPECT_EQ(Gold(), 20);
    PaveAll({{0, 1}, {13, 1}}, RoadType::Road);
    Pass(11);
    EXPECT_EQ(Sky().BalloonCount(), 1);
}

} // namespace
} // namespace Mevo
