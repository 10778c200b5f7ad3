/*
 * Checks how the town's state shows in the world: grid geometry, sorting and flipping, overlay
 * colours, road sprite names, traffic, land purchases and the mesh built from tiles. Tests that
 * need a town change it through Town() or the game's clock, let frames run, and then look the
 * views up beneath the root object. The order matters, since views catch up with the town during
 * frames and not always at once. The matrix and road name tests need no world, and the mesh test
 * runs on the bare engine.
 */
#include "engine/graphics/scene/sprite_renderer.h"
#include "game/traffic/road_agent.h"
#include "game/traffic/road_agent_spawner.h"
#include "popups/generic_popup_request.h"
#include "world/expansions/expansion_view.h"
#include "world/grid/grid_color_manager.h"
#include "world/grid/grid_overlay_view.h"
#include "world/ground/generated_island.h"
#include "world/roads/road_view.h"
#include "world/support/world_test.h"
#include "world/traffic/road_agent_spawner_view.h"
#include "world/traffic/road_agent_view.h"

#include <map>
#include <unordered_set>

namespace Mevo {
namespace {

using IslandViews = WorldTest;

TEST(GridMatrix, VisitsEveryElementInAnArea) {
    const GridMatrix matrix;
    EXPECT_EQ(matrix.Transform(1, 0), Vec2(-50, 25));
    // Agrees with a step of (-50, 25) along U and (50, 25) along V: 1.75 * (-50, 25) + 2.25 * (50,
    // 25) = (25, 100).
    EXPECT_EQ(matrix.Invert({25, 100}), GridPoint(1.75f, 2.25f));

    const Rect area{{-333, -71}, {190, 260}};
    std::unordered_set<GridIndex> visited;
    // The insertion fails for an index already in the set, so this also proves that no element is
    // visited twice.
    matrix.ForEachElementIn(area, [&](GridIndex index) { EXPECT_TRUE(visited.insert(index).second); });
    // Points three units apart are much denser than the elements, so a skipped one inside the area
    // or cut by its edge would be hit. Elements visited beyond the area are not held against it.
    for (int x = -333; x < 190; x += 3)
        for (int y = -71; y < 260; y += 3) ASSERT_TRUE(visited.contains(GridIndex(matrix.Invert(Vec2(x, y)))));
}

TEST_F(IslandViews, ChildrenFollowTheirParentsOrderAndFlip) {
    EXPECT_EQ(GridObjectView::OrderAt(GridArea({10, 20}, {2, 3}).Center(), {100, 100}), -16017);

    Building& house = Town().GetBuilding(0);
    auto& parent = root.CreateChild("Parent").Add<SpriteRenderer>(nullptr, 3, GridObjectView::TopOrder);
    auto& child = parent.Object().CreateChild("Child").Add<SpriteRenderer>(nullptr, 0, 5);
    // The child's view has to exist first, as the parent's view is handed the list of children it
    // passes its order and flip on to.
    auto& childView =
        child.Object().Add<GridObjectChildView>(&child, GridObjectChildView::Settings{.ignoreFlip = true});
    parent.Object().Add<GridObjectView>(&parent, std::vector{&childView}).Init(world.gridView, house);
    // Flipped after Init, so the view has to follow the change and not just read the state once.
    house.SetFlippedState(true);
    EXPECT_EQ(parent.SortingOrder(), 32762);
    // The child keeps its own 5 on top of the parent's order: 32762 + 5 = 32767, the largest
    // signed 16-bit value. It also takes over the parent's layer, 3 in place of its own 0.
    EXPECT_EQ(child.SortingOrder(), 32767);
    EXPECT_EQ(child.SortingLayer(), 3);
    EXPECT_EQ(parent.Object().LocalScale().x, -1);
    // The parent is mirrored to -1, so a child that ignores the flip must mirror itself once more
    // to come out at 1 in the world.
    EXPECT_EQ(child.Object().LocalToWorld().x.x, 1);
}

TEST_F(IslandViews, TheOverlayTellsOwnedOfferedBuildableAndOccupiedLand) {
    const auto& overlay = *root.GetInChildren<GridOverlayView>();
    // Reads the colours anew at each call, in the order of this list, which is also the order of
    // the expected values below.
    const auto alphas = [&] {
        std::vector<float> result;
        for (const GridIndex index : {{52, 52},
                                      {52, 53},
                                      {60, 52},
                                      {90, 90},
                                      Town().GetBuilding(0).Area().Index,
                                      Town().GetRoad(0).Area().Index})
            result.push_back(overlay.GetColor(index).a);
        return result;
    };
    EXPECT_EQ(alphas(), (std::vector<float>{0.2f, 0.15f, 0.25f, 0, 0, 0}));
    root.GetInChildren<GridColorManager>()->ShowBuildableTiles(ElementType::Land);
    Town().SetHideBuildingSprites(true);
    // The two owned neighbours, different before, now share one alpha, and the offered tile goes
    // blank. The tile under the hidden building shows in full while the one under the road stays
    // clear.
    EXPECT_EQ(alphas(), (std::vector<float>{0.4f, 0.4f, 0, 0, 1, 0}));
}

TEST(RoadView, NamesItsSpriteByItsNeighbours) {
    using enum RoadType;
    // Only neighbours that share a type with the centre count: the path to the NE is left out,
    // while SE and NW both hold a road and give N_S. The number is the variation, 01 when none is
    // given and 00 for 0 below.
    EXPECT_EQ(RoadView::GetSpriteName({.Center = Road, .NE = Path, .SE = Road, .NW = Road | Path}), "road01_N_S");
    EXPECT_EQ(RoadView::GetSpriteName({.Center = Path, .Variation = 0}), "walkway00");
    // A centre that is both road and path becomes a crossing, named after the line its road takes.
    EXPECT_EQ(RoadView::GetSpriteName({.Center = Road | Path, .NE = Road, .SW = Road}), "walkwayCrossing01_E_W");
}

TEST_F(IslandViews, AgentsFadeOutWhenTheirRoadsAreGone) {
    const auto& traffic = *root.GetInChildren<RoadAgentSpawnerView>();
    ASSERT_GT(traffic.ActiveRoadAgentsCount(), 0);
    // The views must match the simulation before the roads go, or the count of zero afterwards
    // would prove little.
    EXPECT_EQ(traffic.ActiveRoadAgentsCount(), Town().RoadAgentSpawner().RoadAgentCount());

    while (Town().RoadCount() > 0) Town().RemoveRoad(Town().GetRoad(0));
    // Agents stop counting as active before their sprites are gone. The fade takes about two
    // seconds: after one the alpha is near a half, and after 2.2 the objects have been removed.
    RunFor(1);
    EXPECT_EQ(traffic.ActiveRoadAgentsCount(), 0);
    EXPECT_NEAR(traffic.Object().GetInChildren<SpriteRenderer>()->Color().a, 0.5f, 0.05f);
    RunFor(1.2);
    EXPECT_TRUE(traffic.Object().Children().empty());
}

TEST_F(IslandViews, AnAgentOutOfSightIsLeftAloneUntilItCouldHaveComeIntoSight) {
    world.cameraView.SetLevelOfDetail(CameraOperator2DView::Settings().maxZoom);
    RoadAgent& agent = Town().RoadAgentSpawner().GetRoadAgent(0);
    const GridPoint at = agent.GridPosition();
    const GridSize size = world.gridView.Area().Size;
    const auto look = [&](GridPoint point) {
        Town().CameraOperator().JumpTo(point);
        Step(2);
    };
    // Looks at the corner farthest from the agent, choosing the opposite end on each axis: on a
    // grid 100 wide, an agent at U 10 sends the view to U 100.
    look({at.U < float(size.U) / 2 ? float(size.U) : 0, at.V < float(size.V) / 2 ? float(size.V) : 0});
    TheGame().Time().Tick(1);
    Step(3);
    // Reach counts what the agent may have covered since it was last moved. After one second
    // unseen it is at least one second's worth of its speed.
    EXPECT_GE(agent.Reach(), agent.Speed()) << "it has not moved since the game's clock went on by a second";
    look(at);
    EXPECT_EQ(agent.Reach(), 0) << "in sight it moves with the clock";
}

TEST_F(IslandViews, AgentsStepOnTheirOwnTicksWhateverElseAsksForFrames) {
    // Frames come four times a tick, as the interface's animations ask for them: the traffic still steps once a tick
    // at most, so that the town under it is drawn again no more often.
    frameSeconds = 1.0 / 120;
    world.cameraView.SetLevelOfDetail(CameraOperator2DView::Settings().maxZoom);
    Town().CameraOperator().JumpTo(Town().RoadAgentSpawner().GetRoadAgent(0).GridPosition());
    Step(10);
    // Keeps for each agent its last position and the number of frames in which that changed. The
    // pointers serve only as keys once the loop is over.
    std::map<const RoadAgentView*, std::pair<Vec2, int>> steps;
    for (int frame = 0; frame < 120; ++frame) {
        // The clock goes on before the frame, so that the views drawn in it see the new time.
        TheGame().Time().Tick(frameSeconds);
        Step();
        for (const RoadAgentView* agent : root.GetAllInChildren<RoadAgentView>()) {
            auto& [at, count] = steps[agent];
            // The first frame only records positions: a new entry holds no real one yet, and
            // comparing against it would count a step that never took place.
            count += frame > 0 && agent->Object().LocalPosition() != at;
            at = agent->Object().LocalPosition();
        }
    }
    // 120 frames of 1/120 make one second, which holds 30 ticks; the limit of 31 leaves room for
    // one more at the edge. The lower bound keeps the test from passing when nothing moves.
    int most = 0;
    for (const auto& [agent, step] : steps) most = std::max(most, step.second);
    EXPECT_GT(most, 10) << "a car in sight should have moved";
    EXPECT_LE(most, 31) << "no agent should step more often than 30 times a second";
}

TEST_F(IslandViews, BuyingAllLandClearsSignsAndSceneryAndSaysSoOnce) {
    Expander& expander = Town().Expander();
    const SceneObject& sign = root.GetInChildren<ExpansionView>()->Object();
    // Brings the sign into view at once, since the tap has to land on it on the screen.
    world.cameraView.ScrollTo(sign, false);
    Town().SetHideBuildingSprites(true); // which leaves the signs standing
    player.Tap(sign);
    EXPECT_TRUE(Popups().IsCurrentPopup(PopupType::BuyExpansionPopup));

    int messages = 0;
    Popups().PopupRequestedEvent.Subscribe(this, [&](const PopupRequestPtr& request) {
        // The cast gives null for other kinds of request, so only generic popups are counted.
        messages += dynamic_cast<GenericPopupRequest*>(request.get()) != nullptr;
    });
    // Enough gold for every purchase. The loop keeps buying the first expansion still locked, and
    // the assertion ends the test if one fails, which would otherwise repeat for ever.
    TheGame().Balance().EarnCurrencies(Currency(CurrencyType::Gold, 100'000'000), {});
    while (expander.HasNextExpansion()) ASSERT_TRUE(expander.GetLockedExpansion(0).Purchase(CurrencyType::Gold));
    Step();
    EXPECT_EQ(messages, 1);
    EXPECT_FALSE(root.GetInChildren<ExpansionView>());
    EXPECT_TRUE(root.Find("Scenery")->Children().empty());
}

using MeshGenerator = EngineTest;

TEST_F(MeshGenerator, SpreadsItsWorkOverFramesAndSkipsUnknownTiles) {
    auto& host = SceneObject::Create("Tiles").Add<TileAssetCollection>(
        std::vector{std::make_shared<const TileMesh>(TileMesh{"grass", {}})});
    std::vector<Tile> tiles(2500, {1, 0, "grass"});
    // No mesh of this name is in the collection, so this tile must be left out with a single
    // warning while the others are still built.
    tiles[0].MeshName = "lava";
    GeneratedMesh generated(tiles, GeneratedIsland::TILE_SIZE, {0, 0});

    host.StartRoutine(generated.Generate());
    // The routine does its first share as soon as it starts, and 999 / 2500 = 0.3996. The mesh
    // stays empty until the last share is done.
    EXPECT_FLOAT_EQ(generated.Progress(), 0.3996f);
    EXPECT_FALSE(generated.Mesh());
    Step(3);
    EXPECT_EQ(generated.Progress(), 1);
    // Four vertices for each tile but the skipped one. Nothing is left in its place, so vertex 1
    // already belongs to the second tile.
    ASSERT_EQ(generated.Mesh()->Vertices().size(), 2499U * 4);
    EXPECT_EQ(generated.Mesh()->Vertices()[1].position, Vec2(200, 100));
    EXPECT_EQ(TakeLog(LogLevel::Warning).size(), 1U);
}

} // namespace
} // namespace Mevo
