/*
 * Drives a Tweener frame by frame and checks the values its tracks write, then how often it asks
 * for frames. The first tests write to a plain float through a track of their own and list the
 * value expected after each step. The later ones move a sign or a hand on a screen of known scale
 * and read from FrameDemand how long the next frame may wait. That wait depends on movement in
 * pixels: slow movement may pass frames over, and a loop out of sight asks for none.
 */
#include "core/tweening/tweener.h"

#include "core/tweening/tracks.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/screen.h"
#include "engine/graphics/scene/sprite_renderer.h"
#include "engine/support/engine_test.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"
#include "engine/ui/canvas.h"

#include <cmath>
#include <tuple>

namespace Mevo {
namespace {

// Starts at -1, a value no track here writes, so a test can tell that nothing has played yet.
struct Dial : Component {
    float value = -1;
};

class DialTrack final : public TweenerTrack<Dial, float> {
public:
    using TweenerTrack::TweenerTrack;

    void UpdateComponentValue(float factor) override { _component->value = _from + (_to - _from) * factor; }
    void InitializeComponentValue() override { ResetComponentValue(); }
    // A dynamic start is read from the dial before the dial is written; in the other order the
    // dial's present value would be lost.
    void ResetComponentValue() override {
        if (_dynamicFrom) _from = _component->value;
        _component->value = _from;
    }
};

class TweenerTest : public EngineTest {
protected:
    // A quarter of a second is exact in binary, so the times add up without rounding and floats
    // can be compared for equality.
    TweenerTest() { frameSeconds = 0.25; }

    static Tweener& NewTweener(TweenerSettings settings = {}) {
        return SceneObject::Create("Tweener").Add<Tweener>(settings);
    }

    // The dial now and after each of the next frames.
    void ExpectValues(const std::vector<float>& expected) {
        // The first value is taken before any step, so a list of n values steps n - 1 frames.
        std::vector<float> values{dial.value};
        while (values.size() < expected.size()) {
            Step();
            values.push_back(dial.value);
        }
        EXPECT_EQ(values, expected);
    }

    Dial& dial = SceneObject::Create("Dial").Add<Dial>();
    const Curve linear = Curve::Linear();
};

TEST_F(TweenerTest, PlaysTracksInTheOrderOfTheirDelays) {
    Tweener& tweener = NewTweener();
    // Added first but delayed, this track takes its start when its turn comes at 0.5 s: it reads
    // the 4 that the other track left, and the dial goes 4, 2, 0.
    tweener.AddTrack<DialTrack>(dial, {.to = 0, .delay = 0.5f, .duration = 0.5f, .curve = linear, .dynamicFrom = true})
        .AddTrack<DialTrack>(dial, {.from = 2, .to = 4, .duration = 0.5f, .curve = linear});
    int finishes = 0;
    tweener.FinishedPlaying.Subscribe([&](Tweener& finished) {
        EXPECT_FALSE(finished.IsPlaying());
        ++finishes;
    });
    tweener.Play();
    ExpectValues({2, 3, 4, 2, 0, 0});
    EXPECT_EQ(finishes, 1);

    // Reset(false) puts the dial at the start of the earliest track and Reset(true) at the end of
    // the last one, without playing either.
    tweener.Reset(false);
    EXPECT_EQ(dial.value, 2);
    tweener.Reset(true);
    EXPECT_EQ(dial.value, 0);
}

TEST_F(TweenerTest, PlaysBackwardsPausesAndRefusesMisuse) {
    Tweener& tweener = NewTweener().AddTrack<DialTrack>(dial, {.to = 4, .duration = 1, .curve = linear});
    tweener.Stop();
    tweener.TogglePause();
    // Backwards from the end, each frame takes off 4 * 0.25 = 1. The refused Play and Reset below
    // leave the dial at 3, where the pause then holds it.
    tweener.PlayReverse();
    ExpectValues({4, 3});
    tweener.Play();
    tweener.Reset(true);
    tweener.TogglePause();
    ExpectValues({3, 3});
    tweener.TogglePause();
    ExpectValues({3, 2, 1, 0, 0});
    EXPECT_EQ(TakeLog(LogLevel::Warning),
              (std::vector<std::string>{"Tweener isn't playing.", "Tweener is already playing.",
                                        "Can't reset while playing."}));
}

TEST_F(TweenerTest, ALoopWrapsItsOffsetAndDropsItsOvershoot) {
    Tweener& tweener = NewTweener({.loop = true}).AddTrack<DialTrack>(dial, {.to = 8, .duration = 1, .curve = linear});
    // The offset 2.625 wraps to 0.625, and 8 * 0.625 is 5. Two frames later the time is 1.125: the
    // end value 8 is shown and the extra 0.125 dropped, so the next frame is at 0.25 and gives 2,
    // not 3.
    tweener.PlayWithOffset(2.625f);
    ExpectValues({5, 7, 8, 2, 4});
}

TEST_F(TweenerTest, ACurvesWrapModeShapesTheTimeAfterItsWindow) {
    auto& other = SceneObject::Create("Other").Add<Dial>();
    // The last track keeps the tweener going to 2 s, so the half-second ping-pong has time to turn
    // back: 2 at 0.5 s, 0 at 1 s, 1 at 1.25 s.
    NewTweener({.playOnStart = true})
        .AddTrack<DialTrack>(dial, {.to = 2, .duration = 0.5f, .curve = linear.Wrapped(WrapMode::PingPong)})
        .AddTrack<DialTrack>(other, {.to = 7})
        .AddTrack<DialTrack>(other, {.delay = 1, .duration = 1});
    ExpectValues({-1, 1, 2});
    EXPECT_EQ(other.value, 7);
    // Two tracks lose their target here in the middle of playing, and the dial's own track must
    // carry on.
    other.Object().Destroy();
    ExpectValues({2, 1, 0, 1});
}

TEST_F(TweenerTest, ALoopAsksForFramesWhileInSightAndNoMoreThanItsPixelsMove) {
    frameSeconds = 1.0 / 30;
    // A unit a pixel.
    Screen::SetSize(100, 100);
    SceneObject::Create("Camera").Add<Camera>(50.0f);
    const auto square = Sprite::FromBitmap({20, 20, Pixel{200, 0, 0, 255}});
    struct Case {
        const char* what;
        Vec2 at;
        float scale;
        bool colour;
        // Bounds in seconds on the wait for the next frame; 0 means that it is wanted at once.
        double least, most;
    };
    // At 1.04 a sign 20 pixels high gains 0.8 pixels in all, so its frames may be far apart; at 4
    // it gains 60 in 1.2 s, over a pixel and a half a frame. A change of colour isn't measured in
    // pixels and wants the next frame at once.
    for (const auto& [what, at, scale, colour, least, most] :
         {Case{"breathing by less than a pixel a frame", {0, 0}, 1.04f, false, 0.1, 0.65},
          {"growing by pixels a frame", {0, 0}, 4, false, 0, 1.3 * frameSeconds},
          {"changing its colour", {0, 0}, 1.04f, true, 0, 0},
          {"out of sight", {500, 0}, 4, false, FrameDemand::Never, FrameDemand::Never},
          {"changing its colour out of sight", {500, 0}, 1.04f, true, FrameDemand::Never, FrameDemand::Never}}) {
        SceneObject& sign = SceneObject::Create("Sign");
        sign.SetLocalPosition(at);
        auto& renderer = sign.Add<SpriteRenderer>(square.get(), 0);
        auto& loop = sign.Add<Tweener>(TweenerSettings{.loop = true});
        if (colour) {
            loop.AddTrack<SpriteRendererColorTweenerTrack>(renderer, {.from = Color{1, 1, 1, 1},
                                                                      .to = Color{1, 1, 1, 0.5f},
                                                                      .duration = 2.4f,
                                                                      .curve = Curve::ThereAndBack()});
        } else {
            loop.AddTrack<TransformScaleYTweenerTrack>(
                sign, {.from = 1, .to = scale, .duration = 2.4f, .curve = Curve::ThereAndBack()});
        }
        // Where it changes fastest.
        loop.PlayWithOffset(0.6f);
        for (int frame = 0; frame < 3; ++frame) {
            Step();
            Engine::State<RenderQueue>().BuildFrame();
        }
        EXPECT_GE(FrameDemand::SecondsToNextFrame(), least) << what;
        EXPECT_LE(FrameDemand::SecondsToNextFrame(), most) << what;
        // Gone before the next case, so that its requests aren't counted there too.
        sign.Destroy();
        Step();
    }
}

TEST_F(TweenerTest, ALoopInTheTownStepsOnItsOwnTicksWhateverElseAsksForFrames) {
    // Frames come four times a tick, as the interface's animations ask for them: a loop that moves by pixels a tick
    // still moves once a tick, and one that moves by less than a pixel once in several, in sight or out of it.
    frameSeconds = 1.0 / 120;
    Screen::SetSize(100, 100);
    SceneObject::Create("Camera").Add<Camera>(50.0f);
    const auto square = Sprite::FromBitmap({20, 20, Pixel{200, 0, 0, 255}});
    // The 120 frames make one second, or 30 ticks, so a loop that moves once a tick moves at most
    // 31 times, with one to spare for where the ticks fall.
    for (const auto& [scale, at, fewest, most] : {std::tuple{4.0f, Vec2(0), 20, 31},
                                                  {1.04f, Vec2(0), 2, 10},
                                                  {4.0f, Vec2(500, 0), 20, 31},
                                                  {1.04f, Vec2(500, 0), 2, 10}}) {
        SCOPED_TRACE(testing::Message() << scale << " at " << at.x);
        SceneObject& sign = SceneObject::Create("Sign");
        sign.SetLocalPosition(at);
        sign.Add<SpriteRenderer>(square.get(), 0);
        auto& loop = sign.Add<Tweener>(TweenerSettings{.loop = true});
        loop.AddTrack<TransformScaleYTweenerTrack>(
            sign, {.from = 1, .to = scale, .duration = 2.4f, .curve = Curve::ThereAndBack()});
        loop.PlayWithOffset(0.3f);
        Engine::State<RenderQueue>().BuildFrame();
        int moves = 0;
        for (int frame = 0; frame < 120; ++frame) {
            const float before = sign.LocalScale().y;
            Step();
            Engine::State<RenderQueue>().BuildFrame();
            moves += sign.LocalScale().y != before;
        }
        EXPECT_GE(moves, fewest);
        EXPECT_LE(moves, most);
        if (at != Vec2(0)) {
            EXPECT_EQ(FrameDemand::SecondsToNextFrame(), FrameDemand::Never) << "out of sight, it asks for no frames";
            // Brought into sight between its ticks, it steps in the next frame and asks for frames from then on.
            sign.SetLocalPosition({0, 0});
            Engine::State<RenderQueue>().BuildFrame();
            const float before = sign.LocalScale().y;
            Step();
            EXPECT_NE(sign.LocalScale().y, before);
            EXPECT_LE(FrameDemand::SecondsToNextFrame(), 0.5);
        }
        sign.Destroy();
        Step();
    }
}

/// Asks for frames on the game's ticks, as the town's traffic does.
struct Traffic : Component {
    void OnFrame() override { FrameDemand::RequestFrameOnTick(1.0 / 30); }
};

TEST_F(TweenerTest, ALoopThatMovesTheInterfaceStepsOnAsFewOfTheDisplaysTicksAsKeepItWithinAPixel) {
    // Frames come as a window brings them on a display of 60 a second for a game of 30: at the time asked for, but no
    // sooner than the rate asked for allows. A hand that taps slows to nothing at the ends of its tap, where it needs
    // few frames; it moves by a pixel or more a frame in its middle, where it needs every one.
    const double display = 1.0 / 60;
    FrameClock::SetTargetFrameRate(30);
    Canvas& canvas = SceneObject::Create("Canvas").Add<Canvas>();
    // What a track moves: both of the position, or only its x or its y, as a slide or a swipe does.
    enum class Moves { Both, Across, Down };
    struct Case {
        const char* what;
        Vec2 tap;
        float scale;
        bool traffic;
        int fewest, most;
        Moves moves = Moves::Both;
    };
    // Two taps last 108 ticks of the display. The tutorial's tap covers 26.8 pixels each way,
    // about one a tick on average, so it can pass some over near its ends; three times as large,
    // it needs nearly all of them.
    for (const auto& [what, tap, scale, traffic, fewest, most, moves] :
         {Case{"a short tap", {0, 6}, 1, false, 18, 36},
          {"the tutorial's tap", {12, -24}, 1, false, 78, 95},
          {"the same on a screen three times as large", {12, -24}, 3, false, 95, 106},
          {"the same with frames on the game's ticks between", {12, -24}, 3, true, 95, 106},
          {"a slide across, by its x alone", {24, 0}, 1, false, 88, 104, Moves::Across},
          {"a swipe down, by its y alone", {0, -24}, 1, false, 88, 104, Moves::Down}}) {
        SCOPED_TRACE(what);
        if (traffic) SceneObject::Create("Traffic").Add<Traffic>();
        canvas.SetScaleFactor(scale);
        SceneObject& hand = canvas.Object().CreateChild("Hand");
        auto& loop = hand.Add<Tweener>(TweenerSettings{.loop = true});
        RectTransform& frame = RectTransform::Of(hand);
        if (moves == Moves::Across)
            loop.AddTrack<AnchoredPositionXTweenerTrack>(
                frame, {.to = tap.x, .duration = 0.9f, .curve = Curve::ThereAndBack()});
        else if (moves == Moves::Down)
            loop.AddTrack<AnchoredPositionYTweenerTrack>(
                frame, {.to = tap.y, .duration = 0.9f, .curve = Curve::ThereAndBack()});
        else
            loop.AddTrack<AnchoredPositionTweenerTrack>(frame,
                                                        {.to = tap, .duration = 0.9f, .curve = Curve::ThereAndBack()});
        loop.Play();
        frameSeconds = display;
        Step();
        Vec2 drawn = Canvas::LocalToScreen(hand).Apply(Vec2(0));
        double still = 0;
        int frames = 0;
        // Two taps.
        for (double shown = 0; shown < 1.8 - display / 2; shown += frameSeconds, ++frames) {
            // The wait is the longer of what was asked for and what the rate allows: asked for 0,
            // the next frame comes after 1/60 s at the display's rate, else after 1/30 s.
            frameSeconds =
                std::max(FrameDemand::SecondsToNextFrame(), FrameDemand::WantsDisplayRate() ? display : 1.0 / 30);
            Step();
            // The remainder is the signed distance to the nearest tick, so a time just short of
            // one passes as well as one just past it.
            EXPECT_NEAR(std::remainder(FrameClock::UnscaledTime(), display), 0, 1e-5) << "on the display's ticks";
            still += frameSeconds;
            const Vec2 at = Canvas::LocalToScreen(hand).Apply(Vec2(0));
            if (at == drawn) continue;
            // Each step after ticks passed over ends within a pixel of where it began.
            if (still > 1.5 * display) EXPECT_LE(glm::distance(at, drawn), 1.001f) << "after " << still << " s";
            drawn = at;
            still = 0;
        }
        EXPECT_GE(frames, fewest);
        EXPECT_LE(frames, most);
        hand.Destroy();
        Step();
    }
}

} // namespace
} // namespace Mevo
