#include "engine/graphics/sprite_renderer.h"
#include "engine/time/frame_clock.h"
#include "world/camera/lod_views.h"
#include "world/support/world_test.h"

namespace Mevo {
namespace {

class CameraView : public WorldTest {
protected:
    /// Fingers that ask for this orthographic size, and stay down.
    void PinchTo(float size) {
        pinch.Center = {640, 360};
        pinch.ScaleDelta = view.LevelOfDetail() / size;
        view.OnBeginPinch(pinch);
        view.OnPinch(pinch);
    }

    CameraOperator2DView& view = world.cameraView;
    PinchEventData pinch;
};

TEST_F(CameraView, TheZoomStretchesPastItsLimitsAndSpringsBack) {
    for (const auto& [asked, shown, atRest] : {std::tuple{100.0f, 176.9f, 200.0f}, {800, 550, 500}, {300, 300, 300}}) {
        PinchTo(asked);
        Step(5);
        EXPECT_NEAR(view.LevelOfDetail(), shown, 0.1f);
        view.OnEndPinch(pinch);
        RunFor(3);
        EXPECT_NEAR(view.LevelOfDetail(), atRest, 0.1f);
        player.Screenshot(fmt::format("world_zoom_{}", atRest));
    }
}

TEST_F(CameraView, ASwipeGlidesOnAtTheFullFrameRate) {
    player.Fling({900, 100}, {700, 100});
    const float released = view.CameraWorldPosition().x;
    EXPECT_EQ(FrameClock::TargetFrameRate(), 60);
    player.WaitUntil([] { return FrameClock::TargetFrameRate() == 30; });
    EXPECT_GT(view.CameraWorldPosition().x, released + 100);
}

TEST_F(CameraView, ScrollsArriveStayInBoundsAndYieldToFingers) {
    Town().CameraOperator().ScrollTo({82, 77});
    RunFor(0.6);
    const Vec2 tarn = world.gridView.GridPointToWorldVector({82, 77});
    EXPECT_EQ(view.CameraWorldPosition(), tarn);
    EXPECT_EQ(FrameClock::TargetFrameRate(), 30);
    player.Screenshot("world_tarn");

    view.OnBeginPinch(pinch);
    view.ScrollTo(Vec2(1e5f), false);
    EXPECT_EQ(view.CameraWorldPosition(), tarn);
    view.OnEndPinch(pinch);
    view.ScrollTo(Vec2(1e5f), false);
    EXPECT_LT(glm::distance(Camera::Main()->VisibleArea().max, view.Bounds().max), 0.01f);
}

TEST_F(CameraView, DetailFadesWithTheZoomAndCatchesUpAfterAFade) {
    auto& sprite = root.CreateChild("Detail").Add<SpriteRenderer>();
    sprite.SetColor({1, 1, 1, 0.5f});
    sprite.Object().Add<LODSpriteRendererView>(std::vector{&sprite}, LODRange{.maxLevelOfDetail = 400}).Init(view);
    const auto zoom = [&](float size, double seconds) {
        view.SetLevelOfDetail(size);
        view.LevelOfDetailChangedEvent.Raise();
        RunFor(seconds);
    };

    zoom(400, 1.2);
    EXPECT_FALSE(sprite.Object().IsActiveSelf());
    zoom(399, 0.5);
    EXPECT_NEAR(sprite.Color().a, 0.25f, 0.04f);
    zoom(450, 1);
    zoom(300, 2);
    EXPECT_TRUE(sprite.Object().IsActiveSelf());
    EXPECT_FLOAT_EQ(sprite.Color().a, 0.5f);
}

} // namespace
} // namespace Mevo
