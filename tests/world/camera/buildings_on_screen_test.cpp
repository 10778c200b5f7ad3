/*
 * Checks that the screen areas kept for buildings never go stale. One long-lived instance is asked
 * again after each change to the camera, the window or the buildings, and must agree with a new
 * instance that has nothing kept.
 */
#include "world/camera/buildings_on_screen.h"

#include "world/support/world_test.h"

#include <functional>

namespace Mevo {
namespace {

class BuildingsOnScreenTest : public WorldTest {
protected:
    std::vector<Rect> Areas(BuildingsOnScreen& areas) const {
        return areas.Areas(Town().Buildings(), world.gridView, *Camera::Main());
    }
};

TEST_F(BuildingsOnScreenTest, KeptAreasFollowEachChangeOfWhatTheyAreWorkedOutFrom) {
    BuildingsOnScreen kept;
    std::vector<Rect> last = Areas(kept);
    // Several areas are needed, as the changes below treat the first and the last building
    // differently.
    ASSERT_GT(last.size(), 1U);
    EXPECT_EQ(Areas(kept), last) << "with nothing changed";
    CameraOperator2DView& camera = world.cameraView;
    // The changes run in this order and add up: each starts from the state the one before it left.
    const std::pair<const char*, std::function<void()>> changes[]{
        {"the camera's goal", [&] { camera.ScrollTo(camera.Destination() + Vec2(200, 100), true); }},
        {"the zoom", [] { Camera::Main()->SetOrthographicSize(Camera::Main()->OrthographicSize() * 1.5f); }},
        {"the window's size", [&] { player.Resize(1000, 640); }},
        {"a building moved",
         [&] {
             SceneObject& view = ViewOf(*Town().Buildings().back());
             view.SetPosition(view.Position() + Vec2(-250, 80));
         }},
        {"a building hidden", [&] { ViewOf(*Town().Buildings().front()).SetActive(false); }},
        {"a building removed", [&] { Town().RemoveBuilding(*Town().Buildings().back()); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        const std::vector<Rect> now = Areas(kept);
        BuildingsOnScreen anew;
        EXPECT_EQ(now, Areas(anew)) << what;
        // Without this check, a change that moved no area would let a stale result pass.
        EXPECT_NE(now, last) << what << " changed nothing";
        last = now;
    }
}

} // namespace
} // namespace Mevo
