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

} // namespace
} // namespace Mevo
