#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/screen.h"
#include "engine/support/drawn_frame.h"
#include "engine/support/ui_test.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "localization/localization.h"
#include "ui/tutorials/guidance_views.h"
#include "ui/tutorials/tutorial_director_view.h"

#include <functional>
#include <utility>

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

/// Acts once, in the late part of the next frame, after all that was made before it.
struct LateInFrame : Component {
    void OnLateFrame() override {
        if (act) std::exchange(act, nullptr)();
    }
    std::function<void()> act;
};

// The hole is cut round while its target shows a round picture and square while it shows another or none, also once
// the target gains, loses or swaps its picture or the hand moves on to another target.
TEST_F(GuidanceViewsTest, TheHoleIsRoundOnlyWhileItsTargetShowsARoundPicture) {
    const auto round = Sprite::FromBitmap(Bitmap(8, 8, {40, 160, 220, 255}));
    const auto target = [&](std::string name, Vec2 corner) -> SceneObject& {
        SceneObject& object = screen.CreateChild(std::move(name));
        RectTransform& rect = RectTransform::Of(object);
        rect.SetAnchors({0, 0});
        rect.SetOffsets(corner, corner + Vec2(100, 60));
        return object;
    };
    SceneObject& bare = target("Bare", {40, 40});
    SceneObject& pictured = target("Pictured", {300, 40});
    pictured.Add<Image>(round.get(), ImageType::Fitted);
    const SceneObject* shown = &bare;
    auto& mask = screen.CreateChild("Mask").Add<TutorialMaskView>();
    mask.Show([&shown] { return shown; }, false);
    const auto radius = [&] {
        Step();
        return mask.Object().GetInChildren<RoundedHoleCorners>()->Radius();
    };
    EXPECT_EQ(radius(), 0);
    Image& picture = bare.Add<Image>(round.get(), ImageType::Fitted);
    EXPECT_EQ(radius(), 30) << "the picture that the target gained";
    // After the hole has had its frame, so that the target has as many components as before in the next.
    screen.CreateChild("Swapper").Add<LateInFrame>().act = [&] {
        picture.DestroyComponent();
        bare.Add<Image>(round.get(), ImageType::Simple);
    };
    Step();
    EXPECT_EQ(radius(), 0) << "the square picture that took the round one's place";
    bare.Get<Image>()->DestroyComponent();
    Step();
    EXPECT_EQ(radius(), 0) << "the picture that the target lost";
    shown = &pictured;
    EXPECT_EQ(radius(), 30) << "another target's picture";
    shown = &bare;
    EXPECT_EQ(radius(), 0);
}

// The advisor makes way for a text of the heads-up display where she was asked to stand, also for one that was switched
// off, and stands there again once it is gone, though the going of one switched off moves nothing in the display.
TEST_F(GuidanceViewsTest, TheAdvisorMakesWayForTheDisplaysTextsOnlyWhileTheyAreThere) {
    SceneObject& hud = screen.CreateChild("HUD");
    RectTransform::Of(hud).SetAnchors({0, 0}, {1, 1});
    auto& director = screen.CreateChild("Director").Add<TutorialDirectorView>(hud);
    const RectTransform& advisor = RectTransform::Of(*director.Object().Find("TutorialAdvisor"));
    director.ShowCityAdvisor(GuidancePlace{{0.5f, 0.5f}, {0, 0}}, Localization::Verbatim("Build here."), false, false);
    Step(60);
    const Rect asked = advisor.WorldRect();
    for (const bool switchedOff : {false, true}) {
        SCOPED_TRACE(switchedOff ? "a text switched off" : "a text");
        SceneObject& label = hud.CreateChild("Label");
        RectTransform::Of(label).SetAnchors({0, 0});
        RectTransform::Of(label).SetOffsets(asked.min, asked.max);
        auto& text = label.Add<Text>("Harbour master", TextFormat{.size = 20});
        text.SetEnabled(!switchedOff);
        Step(2);
        EXPECT_NE(advisor.WorldRect(), asked) << "she makes way for it";
        text.DestroyComponent();
        Step(2);
        EXPECT_EQ(advisor.WorldRect(), asked) << "she stands where she was asked again";
        label.Destroy();
        Step();
    }
}

} // namespace
} // namespace Mevo
