/*
 * Drives the camera view with pinch events and with a simulated player's drags, flings and wheel
 * turns, then reads back the view's position, its level of detail and the main camera's
 * projection. The fixture refers to the view of the world that its base provides and keeps one
 * pinch event, which PinchTo fills and a test hands back to end the gesture. A level of detail is
 * half the visible height in world units, so smaller is closer, and at 1280x720 the limits are 200
 * and 500. Motion can outlast its input, so tests let simulated time pass before they check where
 * the view rests.
 */
#include "engine/graphics/scene/sprite_renderer.h"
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
        // Spreading fingers shrink the visible size, so the scale is the present size over the
        // wanted one: going from 200 to 800 takes 0.25.
        pinch.ScaleDelta = view.LevelOfDetail() / size;
        view.OnBeginPinch(pinch);
        view.OnPinch(pinch);
    }

    CameraOperator2DView& view = world.cameraView;
    PinchEventData pinch;
};

TEST_F(CameraView, TheZoomStretchesPastItsLimitsAndSpringsBack) {
    // Each pass starts from where the last one came to rest. Asking for 100 goes past the limit of
    // 200 but is held back at 176.9, 800 is held back at 550, and 300 lies between the limits and
    // is met exactly.
    for (const auto& [asked, shown, atRest] : {std::tuple{100.0f, 176.9f, 200.0f}, {800, 550, 500}, {300, 300, 300}}) {
        PinchTo(asked);
        Step(5);
        EXPECT_NEAR(view.LevelOfDetail(), shown, 0.1f);
        // The size stays stretched while the fingers are down; the spring back to the limit starts
        // with this call.
        view.OnEndPinch(pinch);
        RunFor(3);
        EXPECT_NEAR(view.LevelOfDetail(), atRest, 0.1f);
        player.Screenshot(fmt::format("world_zoom_{}", atRest));
    }
}

TEST_F(CameraView, ASwipeGlidesOnAtTheFullFrameRate) {
    player.Fling({900, 100}, {700, 100});
    // Read before any more time runs, so that it marks where the glide begins. The finger went
    // left, which sends the camera to the right.
    const float released = view.CameraWorldPosition().x;
    EXPECT_EQ(FrameClock::TargetFrameRate(), 60);
    // The frame rate drops back to 30 once the glide is over, so this waits for the motion itself
    // to end and not for a guessed time.
    player.WaitUntil([] { return FrameClock::TargetFrameRate() == 30; });
    EXPECT_GT(view.CameraWorldPosition().x, released + 100);
}

TEST_F(CameraView, ScrollsArriveStayInBoundsAndYieldToFingers) {
    Town().CameraOperator().ScrollTo({82, 77});
    RunFor(0.6);
    const Vec2 tarn = world.gridView.GridPointToWorldVector({82, 77});
    // An exact comparison: the scroll has to end on its target, not merely close to it.
    EXPECT_EQ(view.CameraWorldPosition(), tarn);
    EXPECT_EQ(FrameClock::TargetFrameRate(), 30);
    player.Screenshot("world_tarn");

    view.OnBeginPinch(pinch);
    // With false the view moves at once, so the position can be checked without running time.
    // During a pinch the same call must leave the view where it is, and after the pinch it must
    // move it.
    view.ScrollTo(Vec2(1e5f), false);
    EXPECT_EQ(view.CameraWorldPosition(), tarn);
    view.OnEndPinch(pinch);
    view.ScrollTo(Vec2(1e5f), false);
    EXPECT_NE(view.CameraWorldPosition(), tarn);
}

TEST_F(CameraView, TheWheelKeepsThePointUnderTheCursorAndSlidesNothingAtALimit) {
    // Off the middle on purpose: a zoom about the centre of the screen would move this point and
    // be noticed.
    const Vec2 cursor = Vec2(640, 360) + Vec2(400, 0);
    const Vec2 inland = world.gridView.GridPointToWorldVector({70, 70});
    // Fully in, fully out, and twice each way between; at a limit also at the coast, with the sea under the cursor.
    for (const auto& [size, notches, after, at] : {std::tuple{200.0f, 5.0f, 200.0f, inland},
                                                   {500, -5, 500, inland},
                                                   {300, 2, 300 / 1.21f, inland},
                                                   {300, -2, 300 * 1.21f, inland},
                                                   {200, 5, 200, inland + Vec2(1e5f, 0)},
                                                   {500, -5, 500, inland + Vec2(1e5f, 0)}}) {
        view.SetLevelOfDetail(size);
        view.ScrollTo(at, false);
        // Taken after the scroll, which the bounds may have cut short, and before the wheel turns.
        // Projecting the same world point again afterwards gives its drift in pixels.
        const Vec2 under = Camera::Main()->ScreenToWorldPoint(cursor);
        player.Wheel(cursor, notches);
        RunFor(3);
        EXPECT_NEAR(view.LevelOfDetail(), after, 0.5f) << size << " by " << notches;
        const Vec2 moved = Camera::Main()->WorldToScreenPoint(under) - cursor;
        EXPECT_LT(glm::length(moved), 1) << size << " by " << notches << ": " << moved.x << ", " << moved.y;
    }
}

TEST_F(CameraView, AHandHeldStillBeforeLiftingEndsTheMotion) {
    // The drag covers 400 pixels in a tenth of a second, fast enough to glide if the finger left
    // at once. Either rest must use up that speed before the release.
    for (const float rest : {0.3f, 1.0f}) {
        player.Press({900, 300});
        player.MoveTo({500, 300}, 0.1f);
        player.Wait(rest);
        const Vec2 lifted = view.CameraWorldPosition();
        player.Release();
        RunFor(2);
        EXPECT_LT(glm::distance(view.CameraWorldPosition(), lifted), 1) << rest;
    }
}

TEST_F(CameraView, AQuickDragMovesTheIslandWithTheFingerInEveryWindowShape) {
    for (const auto& [width, height] : {std::pair{720, 1280}, {1280, 720}}) {
        player.Resize(width, height);
        view.ScrollTo(world.gridView.GridPointToWorldVector({60, 60}), false);
        RunFor(1);
        const Vec2 from(width / 2.0f, height * 0.3f), to(width / 2.0f + 40, height * 0.6f);
        // The world point under the finger at the start has to be under it at the end, within a
        // pixel. The second of running time after the drag also shows that nothing glides on from
        // there.
        const Vec2 grasped = Camera::Main()->ScreenToWorldPoint(from);
        player.QuickDrag(from, to);
        RunFor(1);
        EXPECT_LT(glm::distance(Camera::Main()->WorldToScreenPoint(grasped), to), 1) << width << "x" << height;
    }
}

TEST_F(CameraView, LandStaysInViewAtEveryZoomAndWindowShape) {
    const auto overLand = [&](Vec2 point) {
        const GridIndex index(world.gridView.WorldVectorToGridPoint(point));
        const ElementType element = Town().Grid().GetElementType(index);
        return element == ElementType::Land || element == ElementType::Beach;
    };
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {720, 1280}}) {
        player.Resize(width, height);
        for (const float size : {200.0f, 500.0f}) {
            view.SetLevelOfDetail(size);
            // Eight directions, 45 degrees apart. The fling tries the bounds with a glide, and the
            // jump after it, far beyond any coast, tries them with a direct scroll.
            for (int turn = 0; turn < 8; ++turn) {
                const float angle = glm::radians(45.0f * float(turn));
                player.Fling({width / 2.0f, height / 2.0f},
                             Vec2(width / 2.0f, height / 2.0f) + Vec2(std::cos(angle), std::sin(angle)) * 300.0f);
                RunFor(2);
                // Minus, because the view moves against the finger: this pushes on the way the
                // fling was already going.
                view.ScrollTo(view.CameraWorldPosition() + Vec2(std::cos(angle), std::sin(angle)) * -1e5f, false);
                const Rect seen = Camera::Main()->VisibleArea();
                int landSeen = 0;
                // Samples the view at 0.1, 0.3, 0.5, 0.7 and 0.9 of its width and height, 25
                // points in all, of which at least one must be land or beach.
                for (float x = 0.1f; x < 1; x += 0.2f)
                    for (float y = 0.1f; y < 1; y += 0.2f) landSeen += overLand(seen.min + seen.Size() * Vec2(x, y));
                EXPECT_GE(landSeen, 1) << width << "x" << height << " at " << size << ", turn " << turn;
                if (size == 500 && turn % 2 == 1)
                    player.Screenshot(fmt::format("camera_bounds_{}x{}_{}", width, height, turn));
            }
        }
    }
}

TEST_F(CameraView, TheZoomLimitsShowAsMuchOfTheIslandAtEveryWindowShape) {
    const auto seen = [] { return Camera::Main()->VisibleArea().Size(); };
    // The visible height is twice the size and the width is that times the aspect, so the product
    // is the area seen at the limit in the reference shape. Other shapes must show the same area:
    // at 720x1280 the near limit becomes 200 * 16 / 9, about 356.
    const float wide = 2 * 500 * 2 * 500 * CameraOperator2DView::ReferenceAspect;
    const float close = 2 * 200 * 2 * 200 * CameraOperator2DView::ReferenceAspect;
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {720, 1280}}) {
        player.Resize(width, height);
        const Vec2 middle(width / 2.0f, height / 2.0f);
        // Forty notches are far more than the way from one limit to the other needs. Zooming in
        // comes last, because the check after this loop expects the near limit.
        for (const auto& [notches, area] : {std::pair{-40.0f, wide}, {40.0f, close}}) {
            player.Wheel(middle, notches);
            RunFor(3);
            const Vec2 size = seen();
            EXPECT_NEAR(size.x * size.y / area, 1, 0.01f) << width << "x" << height << " by " << notches;
        }
        // The reference shape keeps the limits as they are given.
        if (width == 1280) EXPECT_NEAR(view.LevelOfDetail(), 200, 0.5f);
    }

    // Turned from landscape to portrait and back, the window shows as much as before, and the view stays put.
    player.Resize(1280, 720);
    view.SetLevelOfDetail(320);
    view.ScrollTo(world.gridView.GridPointToWorldVector({70, 70}), false);
    // Area and centre are both taken before the first turn, so the second turn is measured against
    // the start and small errors cannot add up unseen.
    const Vec2 before = seen();
    const Vec2 centre = view.CameraWorldPosition();
    for (const auto& [width, height] : {std::pair{720, 1280}, {1280, 720}}) {
        player.Resize(width, height);
        RunFor(1);
        EXPECT_NEAR(seen().x * seen().y / (before.x * before.y), 1, 0.01f) << width << "x" << height;
        EXPECT_LT(glm::distance(view.CameraWorldPosition(), centre), 1) << width << "x" << height;
        player.Screenshot(fmt::format("camera_turned_{}x{}", width, height));
    }
}

TEST_F(CameraView, DetailFadesWithTheZoomAndCatchesUpAfterAFade) {
    auto& sprite = root.CreateChild("Detail").Add<SpriteRenderer>();
    // Half transparent from the start, to show that the fade works on the sprite's own alpha and
    // does not end at 1.
    sprite.SetColor({1, 1, 1, 0.5f});
    sprite.Object().Add<LODSpriteRendererView>(std::vector{&sprite}, LODRange{.maxLevelOfDetail = 400}).Init(view);
    const auto zoom = [&](float size, double seconds) {
        view.SetLevelOfDetail(size);
        view.LevelOfDetailChangedEvent.Raise();
        RunFor(seconds);
    };

    // The upper end of the range is exclusive: at 400 the sprite is switched off, at 399 it fades
    // in.
    zoom(400, 1.2);
    EXPECT_FALSE(sprite.Object().IsActiveSelf());
    zoom(399, 0.5);
    // Half a second in, the alpha is half of the sprite's own 0.5, so a whole fade takes about a
    // second.
    EXPECT_NEAR(sprite.Color().a, 0.25f, 0.04f);
    // Leaves the range and comes back, after which the sprite must be active again with exactly
    // the alpha it was given.
    zoom(450, 1);
    zoom(300, 2);
    EXPECT_TRUE(sprite.Object().IsActiveSelf());
    EXPECT_FLOAT_EQ(sprite.Color().a, 0.5f);
}

} // namespace
} // namespace Mevo
