#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/screen.h"
#include "engine/support/drawn_frame.h"
#include "engine/support/ui_test.h"
#include "ui/tutorials/guidance_views.h"

namespace Mevo {
namespace {

class GuidanceViewsTest : public UITest {
protected:
    /// The frame as it is now; fails when what was recorded in the last one is not what would be drawn afresh.
    DrawnFrame Frame() {
        Step();
        return BuildCheckedFrame();
    }
};

// The mask's hole keeps its place and size when it moves between targets of the same size, one round and one square:
// only the corners' radius changes then, and the canvas must not hand on the corners it drew before.
TEST_F(GuidanceViewsTest, TheHolesCornersShowANewRadiusWhileTheHoleStaysPut) {
    Screen::SetSize(400, 300);
    SceneObject& panel = Area(screen, "Panel", {20, 20}, {300, 200});
    SceneObject& hole = Area(panel, "Hole", {80, 60}, {120, 60});
    auto& corners = hole.Add<RoundedHoleCorners>();
    corners.SetColor({0, 0, 0, 0.6f});
    DrawnFrame before = Frame();
    for (const float radius : {12.0f, 30.0f, 0.0f}) {
        SCOPED_TRACE(radius);
        const DrawnFrame again = Frame();
        EXPECT_EQ(before.DifferenceFrom(again), "");
        const auto& drawn = RectTransform::Of(panel).Drawn;
        ASSERT_TRUE(drawn && DrawList::IsRecorded(drawn->drawn)) << "the panel should be handed on as recorded";
        corners.SetRadius(radius);
        const DrawnFrame now = Frame();
        EXPECT_NE(again.DifferenceFrom(now), "") << "the new corners should show";
        before = now;
    }
}

// The hole takes the size of what it shows on the screen in its own canvas's units, also once it is moved onto a
// canvas drawn at another scale, or onto none.
TEST_F(GuidanceViewsTest, TheHoleFitsItsTargetOnWhicheverCanvasItIsMovedTo) {
    Screen::SetSize(400, 300);
    const SceneObject& target = Area(screen, "Target", {40, 40}, {100, 50});
    Canvas& larger = SceneObject::Create("Larger").Add<Canvas>();
    larger.SetScaleFactor(2);
    SceneObject& shade = screen.CreateChild("Mask");
    auto& mask = shade.Add<TutorialMaskView>();
    mask.Show([&target] { return &target; }, false);
    Step();
    EXPECT_EQ(mask.Frame().Size(), Vec2(100, 50));
    shade.SetParent(&larger.Object());
    Step();
    EXPECT_EQ(mask.Frame().Size(), Vec2(50, 25)) << "on a canvas at twice the size, half as many of its units";
    shade.SetParent(&screen);
    Step();
    EXPECT_EQ(mask.Frame().Size(), Vec2(100, 50));
}

} // namespace
} // namespace Mevo
