/*
 * Drives the builder, demolisher and road tools with simulated touches and direct calls, then
 * checks the grid, the cash and the views. An accepted placement ends in two stages: FinishProcess
 * returns true first, and the builder becomes idle later. Checks on the landed building therefore
 * wait for idle. The tests share one free cell and the town's first building.
 */
#include "engine/input/physics_2d_raycaster.h"
#include "game/roads/road_builder.h"
#include "world/layers.h"
#include "world/overlays/overlay_manager.h"
#include "world/support/world_test.h"
#include "world/tools/building_preview_view.h"

namespace Mevo {
namespace {

// Must be empty in a new game, with room from this index for both the cottage and the first
// building.
constexpr GridIndex FreeSpot{52, 52};

class Tools : public WorldTest {
protected:
    BuildingPreviewView& Preview() const { return *builder.PreviewBuilding(); }
    void WaitUntilIdle() {
        player.WaitUntil([&] { return builder.Mode() == BuilderMode::Idle; });
    }

    BuilderView& builder = world.builderView;
    DemolisherView& demolisher = world.demolisherView;
    Building& house = Town().GetBuilding(0);
};

TEST_F(Tools, ANewBuildingIsDraggedFlippedAndPaidForWhenItHasLanded) {
    player.Screenshot("world_town");
    const std::int64_t cash = Cash();
    builder.StartBuilding(Cottage());
    player.Wait(1);
    EXPECT_TRUE(builder.CanPlacePreviewBuilding());

    // A drag that begins on the preview must move the preview and leave the camera still.
    const Vec2 camera = world.cameraView.CameraWorldPosition();
    player.Drag(player.Reach("Building(Preview)"), OnScreen(house.Area().Center() + GridPoint(0.3f, 0.3f)));
    EXPECT_EQ(world.cameraView.CameraWorldPosition(), camera);
    // Refused because the preview was dropped on the house.
    EXPECT_FALSE(builder.FinishProcess());
    player.Screenshot("world_refused");

    Preview().MoveTo(FreeSpot);
    player.Screenshot("world_placing");
    builder.FlipPreviewBuilding();
    ASSERT_TRUE(builder.FinishProcess());
    // The first call was accepted but the building is still landing, so a second is refused. The
    // cancel that follows must not undo the placement, and the cash is still untouched.
    EXPECT_FALSE(builder.FinishProcess());
    builder.CancelProcess(); // as the closing bar does
    EXPECT_EQ(Cash(), cash);

    WaitUntilIdle();
    EXPECT_LT(Cash(), cash);
    ASSERT_TRUE(Town().Grid().Find<Building>(FreeSpot));
    EXPECT_TRUE(Town().Grid().Find<Building>(FreeSpot)->IsFlipped());
    player.Wait(1);
    EXPECT_FALSE(root.Find("Building(Preview)"));
}

TEST_F(Tools, TheFingerThatLiftsABuildingDragsIt) {
    // The finger stays down from here to Release, so the press that opened the popup also carries
    // the building.
    player.Press(OnScreen(house.Area().Center()) + Vec2(0, 20));
    player.WaitUntil([&] { return Popups().IsShowingPopup(); });
    builder.StartMoving(house);
    player.Step(2);
    // The extra 0.4 of a cell must be lost in snapping: the house still has to land exactly on
    // index (52, 52).
    player.MoveTo(OnScreen(GridArea(FreeSpot, house.Area().Size).Center() + GridPoint(0.4f, 0.4f)), 0.5f);
    player.Release();
    ASSERT_TRUE(builder.FinishProcess());
    WaitUntilIdle();
    EXPECT_EQ(house.Area().Index, FreeSpot);
    EXPECT_TRUE(ViewOf(house).IsActiveSelf());
    EXPECT_EQ(ViewOf(house).Position(), world.gridView.GridIndexToWorldVector(FreeSpot));
}

TEST_F(Tools, AMoveCanBeCancelledWhileEarlierDustSettles) {
    builder.StartMoving(house);
    ASSERT_TRUE(builder.FinishProcess()) << "a building does not block its own spot";
    WaitUntilIdle();
    EXPECT_TRUE(ViewOf(house).IsActiveSelf());

    Building& other = Town().GetBuilding(1);
    builder.StartMoving(other);
    // Refused even though this building has not moved either, while the house's dust is settling.
    // Cancelling returns to idle at once, with no wait.
    EXPECT_FALSE(builder.FinishProcess());
    builder.CancelProcess();
    EXPECT_EQ(builder.Mode(), BuilderMode::Idle);
    EXPECT_TRUE(ViewOf(other).IsActiveSelf());

    builder.StartMoving(house);
    EXPECT_TRUE(builder.FinishProcess()) << "its own dust is cleared away";
}

TEST_F(Tools, TapsLayRoadsAndMarkWhatIsThenDemolished) {
    // Taps now pass over grid objects. The last check of this test expects the same mask back
    // after demolishing.
    world.islandRaycaster.SetEventMask(~GridObjectsMask);
    const Vec2 spot = OnScreen(FreeSpot + GridPoint(0.5f, 0.5f));
    TheGame().RoadBuilder().EnableBuildMode(RoadType::Road);
    player.TapAt(spot);
    TheGame().RoadBuilder().DisableBuildMode();
    ASSERT_TRUE(Town().Grid().Find<Road>(FreeSpot));

    demolisher.StartDemolishing();
    const Vec2 door = OnScreen(house.Area().Index + GridPoint(0.5f, 0.5f));
    // Tapping twice marks the house and unmarks it, leaving nothing to demolish, so finishing
    // fails and marking stays on.
    player.TapAt(door);
    player.TapAt(door);
    EXPECT_FALSE(demolisher.FinishProcess());
    EXPECT_TRUE(demolisher.MarkingForDemolish());

    player.TapAt(door);
    player.TapAt(spot);
    EXPECT_TRUE(demolisher.FinishProcess());
    EXPECT_FALSE(demolisher.MarkingForDemolish());
    // The house only enters its demolishing state, while the road's cell is already empty.
    EXPECT_EQ(house.Construction().State(), ConstructionState::Demolishing);
    EXPECT_FALSE(Town().Grid().FindGridObject(FreeSpot));
    EXPECT_EQ(world.islandRaycaster.EventMask(), ~GridObjectsMask);
}

TEST_F(Tools, HiddenBuildingsAreTappedByTheirLandUnlessTheWorldIsLocked) {
    Town().SetHideBuildingSprites(true);
    OverlayManager::Instance()->DisableInteractionRequest(this);
    player.TapAt(OnScreen(house.Area().Center()));
    EXPECT_FALSE(Popups().IsShowingPopup());

    OverlayManager::Instance()->EnableInteractionRequest(this);
    // Repeats the same tap with the lock lifted, which shows that the lock alone stopped the first
    // one.
    player.TapAt(OnScreen(house.Area().Center()));
    EXPECT_TRUE(Popups().IsCurrentPopup(PopupType::BuildingInfoPopup));
}

} // namespace
} // namespace Mevo
