/*
 * Checks widgets and layout helpers by running frames and looking at what they show: a recycling
 * list, the canvas scaler, a press animation, a rolling counter, sprite animations and text
 * styles. Tests built on the fixture attach components to its one scene object and advance time by
 * steps or seconds, while the scaler's rules are plain settings that need no scene. Many expected
 * values follow from the durations and sizes set in the test, so change both together.
 */
#include "core/components/object_pool.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/support/engine_test.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widgets/animation/animated_sprite.h"
#include "widgets/animation/doodle_man_view.h"
#include "widgets/animation/tween_helper.h"
#include "widgets/animation/ui_animator.h"
#include "widgets/layout/mevo_canvas_scaler.h"
#include "widgets/layout/recycler_grid_layout_group.h"
#include "widgets/text/text_style.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using testing::ElementsAre;

class Widgets : public EngineTest {
protected:
    SceneObject& object = SceneObject::Create("widget");
};

TEST_F(Widgets, TheRecyclerIsAsLongAsAllElementsButShowsOnlyThoseInView) {
    const auto makeCell = [](SceneObject& parent) -> SceneObject& {
        return RectTransform::Of(parent.CreateChild("cell")).Object();
    };
    auto& pool = SceneObject::Create("pool").Add<ObjectPool>(makeCell, 6);
    auto& recycler = object.Add<RecyclerGridLayoutGroup>(RecyclerGridLayoutGroup::Settings{.recyclerChildCount = 6});
    // Each cell is renamed to the index it is given, so its name tells which element it currently
    // stands for.
    recycler.Init(10, pool, [](SceneObject& cell, int index) {
        cell.SetName(std::to_string(index));
        return true;
    });
    // Joins the names of the cells in child order, so the expected strings check the order as well
    // as the choice. This works because indices 0 to 9 have one digit each.
    const auto shownAt = [&](float position) {
        recycler.Frame().SetAnchoredPosition({0, position});
        Step();
        std::string names;
        for (const auto& cell : object.Children()) names += cell->Name();
        return names;
    };

    EXPECT_EQ(shownAt(250), "345678");
    // Ten elements, two to a row of 100 by 100 cells, make five rows: 200 by 500, although only
    // six cells exist. Element 3 is the right-hand one of the second row, so its upper right
    // corner is at (200, -100).
    EXPECT_EQ(recycler.Frame().Size(), Vec2(200, 500));
    EXPECT_EQ(RectTransform::Of(*object.Find("3")).OffsetMax(), Vec2(200, -100));
    // Positions beyond either end are held to the list: past the end the six cells start at 10 - 6
    // = 4, before the start at 0.
    EXPECT_EQ(shownAt(900), "456789");
    EXPECT_EQ(shownAt(-30), "012345");
    // Between two steps the list starts at the element before: a row behind the first in view, counted in elements.
    EXPECT_EQ(shownAt(130), "012345");
    EXPECT_EQ(shownAt(260), "345678");
    // Every cell in use must go back, so the pool is as full as it was made.
    recycler.PushInstances();
    EXPECT_EQ(pool.AvailableInstances(), 6);
}

TEST(CanvasScaler, DampensOnLargeScreensDownToAFloor) {
    const MevoCanvasScaler::Settings rules;
    EXPECT_NEAR(rules.ScaleFor({1920, 1080}, 400), 1.4996f, 1e-4f);
    EXPECT_NEAR(rules.ScaleFor({1920, 1080}, 300), 1.4659f, 1e-4f);
    // A density of 0 must give the same scale as 96, and a very low one ends at the floor of 0.25.
    EXPECT_EQ(rules.ScaleFor({1920, 1080}, 0), rules.ScaleFor({1920, 1080}, 96));
    EXPECT_EQ(rules.ScaleFor({1920, 1080}, 10), 0.25f);
}

TEST(CanvasScaler, AWindowKeepsTheReferenceInSightOrStaysLegibleDownToTheSmallestRoom) {
    MevoCanvasScaler::Settings rules{.UIScaleMode = MevoCanvasScaler::ScaleMode::ScaleWithScreenSize,
                                     .KeepReferenceInSight = true};
    // The reference is 1280 by 720 and the tighter side decides: 720 / 1280 = 0.5625.
    EXPECT_FLOAT_EQ(rules.ScaleFor({720, 1280}, 96), 0.5625f);
    // The legible scale now stops the shrinking at 0.97, unless that leaves less room than 660 by
    // 495. At 480x320 the sides allow 480 / 660 = 0.727 and 320 / 495 = 0.646, and the smaller one
    // wins.
    rules.LegibleScale = 0.97f;
    const struct {
        Vec2 window;
        float scale;
    } cases[] = {{{1920, 1080}, 1.5f},
                 {{1280, 720}, 1},
                 {{720, 1280}, 0.97f},
                 {{640, 480}, 640 / 660.0f},
                 {{480, 320}, 320 / 495.0f}};
    for (const auto& [window, scale] : cases)
        EXPECT_FLOAT_EQ(rules.ScaleFor(window, 96), scale) << window.x << "x" << window.y;
}

TEST_F(Widgets, APressedElementSqueezesInPlaceAndComesBackToRest) {
    auto& frame = RectTransform::Of(object);
    // The pivot is put in a corner on purpose: plain scaling would then pull the element towards
    // that corner, so the squeeze has to correct the position to keep the centre still.
    frame.SetPivot({0, 0});
    const Rect resting = frame.WorldRect();
    UIAnimatorClickTrigger::AddBounce(object);
    auto& trigger = *object.Get<UIAnimatorClickTrigger>();
    PointerEventData finger;
    Step();

    trigger.OnPointerDown(finger);
    RunFor(1);
    EXPECT_LT(object.LocalScale().x, 1);
    EXPECT_EQ(frame.WorldRect().Centre(), resting.Centre());
    trigger.OnPointerUp(finger);
    RunFor(1);
    EXPECT_EQ(frame.WorldRect(), resting);

    trigger.OnPointerDown(finger);
    // Two frames leave the squeeze under way. Deactivating must restore the resting rectangle at
    // once, since no further frame is run before the check.
    Step(2);
    object.SetActive(false);
    EXPECT_EQ(frame.WorldRect(), resting);
}

// Keeps the latest value the tween hands over, so a test can read where the counter stands.
struct RollingCounter : TweenHelper {
    void UpdateValue(Decimal value) override { shown = value; }
    Decimal shown;
};

TEST_F(Widgets, ACounterEndsExactlyOnItsGoal) {
    auto& counter = object.Add<RollingCounter>();
    int finished = 0;
    counter.FinishedTweeningEvent.Subscribe([&] { ++finished; });
    // With no duration the goal is shown before any frame has run, and it still counts as a
    // finished tween, which is why two are expected at the end.
    counter.TweenTo(7, 0.0f);
    EXPECT_EQ(counter.shown, 7);

    // Sixteen digits are more than a float can hold, so the last value has to be the goal itself
    // and not a rounded step towards it.
    counter.TweenTo(9'000'000'000'000'001, 0.33f);
    RunFor(1);
    EXPECT_EQ(counter.shown, 9'000'000'000'000'001);
    EXPECT_EQ(finished, 2);
}

TEST_F(Widgets, AnAnimationHoldsItsLastFrameAndSurvivesAShorterSet) {
    const Sprite frames[3];
    auto& image = object.Add<Image>();
    auto& animation = object.Add<AnimatedSpriteImage>(
        image,
        SpriteAnimation{.sprites = {frames, frames + 1, frames + 2}, .framesPerSecond = 10, .waitAtEndSeconds = 1});
    // At 10 frames a second each sprite lasts 0.1 s, so 0.14 s falls in the second. At 0.74 s all
    // three have played and the wait of 1 s holds the last.
    RunFor(0.14);
    EXPECT_EQ(image.Sprite(), frames + 1);
    RunFor(0.6);
    EXPECT_EQ(image.Sprite(), frames + 2);
    // The animation stands at its third sprite when the set shrinks to one, so the old index no
    // longer fits and the new sprite must appear without another frame.
    animation.ReplaceSprites({frames});
    EXPECT_EQ(image.Sprite(), frames);
}

TEST_F(Widgets, ACharacterBlinksBrieflyAndIsNeverLeftWithItsEyesShut) {
    const Sprite open;
    const Sprite shut;
    auto& image = object.Add<Image>();
    object.Add<DoodleManView>(image, &open, &shut);
    // Runs frames until the eyes are shut, and gives up after 40.1 s so that a view that does not
    // blink fails the test instead of looping forever.
    const auto blinksWithinTheLongestWait = [&] {
        const double end = FrameClock::UnscaledTime() + 40.1;
        while (image.Sprite() != &shut && FrameClock::UnscaledTime() < end) Step();
        return image.Sprite() == &shut;
    };
    ASSERT_TRUE(blinksWithinTheLongestWait());
    RunFor(0.15);
    EXPECT_EQ(image.Sprite(), &open);

    ASSERT_TRUE(blinksWithinTheLongestWait());
    // Deactivated in the middle of a blink, the view must show open eyes once it is active again.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(image.Sprite(), &open);
}

TEST_F(Widgets, AStyleWithoutOutlineLeavesTheOutlineAlone) {
    auto& text = object.Add<Text>();
    auto& outline = object.Add<Outline>();
    TextStyle::CurrencyShortageRed.ApplyTo(&text, &outline);
    EXPECT_EQ(text.Color(), Color::Hex(0xbd4135));
    TextStyle::SpeechBalloonGray.ApplyTo(&text, &outline);
    EXPECT_EQ(outline.EffectDistance(), Vec2(0, 0));
    // The list is exact: applying both styles may log this one problem and no more.
    EXPECT_THAT(TakeProblems(), ElementsAre("Cannot parse HEX:  to a Color."));
}

} // namespace
} // namespace Mevo
