// What the render queue hands out: in which order, what it leaves out, what it keeps, and how it is coloured and
// clipped.
#include "engine/support/drawing.h"
#include "engine/support/drawn_frame.h"

namespace Mevo {
namespace {

// Grey comes first: pure green weighs 0.587, so 255 becomes 149 in all three channels, and the
// tint of (1, 0.5, 0) then gives (149, 75, 0). Tinting first would leave an even grey of about 75.
TEST_F(Drawing, TintMultipliesAfterGreyAndAlphaBlends) {
    SpriteRenderer& renderer = Show(Square(Green));
    renderer.SetGrey(true);
    renderer.SetColor({1, 0.5f, 0, 1});
    EXPECT_THAT(At(0, 0), Looks(Pixel{149, 75, 0}));
    renderer.SetGrey(false);
    renderer.SetColor({1, 1, 1, 0.5f});
    camera.SetBackgroundColor({1, 0, 0, 1});
    EXPECT_THAT(At(0, 0), Looks(Pixel{127, 128, 0}));
}

// An alpha of 64 is about a quarter: 200 * 64 / 255 gives 50 of green, and 255 * 191 / 255 leaves
// 191 of the red behind it. The point lies inside the square in all three poses, so the result
// must not depend on the pose.
TEST_F(Drawing, TranslucentPixelsBlendAlikeWhenMirroredOrTurned) {
    SceneObject& object = Show(Square({0, 200, 0, 64})).Object();
    camera.SetBackgroundColor({1, 0, 0, 1});
    for (const Transform& transform : {Transform{}, Transform{.scale = {-1, 1, 1}}, Transform{.angles = {0, 0, 30}}}) {
        object.SetLocal(transform);
        EXPECT_THAT(At(2, 5), Looks(Pixel{191, 50, 0}));
    }
}

TEST_F(Drawing, SpaceBeatsLayerBeatsOrderBeatsAge) {
    SpriteRenderer& red = Show(Square(Red));
    SpriteRenderer& green = Show(Square(Green));
    // Switching red off and on must not make it count as newer, so green, which was created later,
    // stays in front.
    red.SetEnabled(false);
    red.SetEnabled(true);
    EXPECT_THAT(At(0, 0), Looks(Green));
    green.SetSortingOrder(-1);
    EXPECT_THAT(At(0, 0), Looks(Red));
    // 40000 does not fit a signed 16-bit number; an order cut down to that would turn negative and
    // put green behind.
    green.SetSortingOrder(40000);
    EXPECT_THAT(At(0, 0), Looks(Green));
    green.SetSortingLayer(-1);
    EXPECT_THAT(At(0, 0), Looks(Red));
    // The middle of the 100 by 100 screen is (50, 50), which is where the world's origin is seen.
    // Blue covers the others in spite of its -5, since the space is compared first.
    Show(Square(Blue), {50, 50}, -5).SetSpace(RenderSpace::Screen);
    EXPECT_THAT(At(0, 0), Looks(Blue));
}

TEST_F(Drawing, CullingFollowsObjectsParentsTheCameraAndItsMask) {
    const Sprite* square = Square(Red);
    SceneObject& near = Show(square).Object();
    SceneObject& far = Show(square, {200, 0}).Object();
    SceneObject& child = far.CreateChild("Child");
    child.Add<SpriteRenderer>(square);
    EXPECT_EQ(Quads(), 1);

    // The view reaches 50 units to each side of the camera. At 59 the square's left edge is just
    // inside it, and the child moves along with its parent, so both come into sight. All three
    // show one sprite and share a batch.
    far.SetLocalPosition({59, 0});
    EXPECT_EQ(Quads(), 3);
    EXPECT_EQ(Frame().Batches().size(), 1);

    // Only the child is on layer 9, so masking that layer leaves its parent drawn.
    child.SetLayer(9);
    camera.SetCullingMask(~(1U << 9));
    EXPECT_EQ(Quads(), 2);
    // The view's right edge goes from 50 to 48, past the left edge of the far square, which has
    // not moved itself.
    camera.Object().SetLocalPosition({-2, 0});
    EXPECT_EQ(Quads(), 1);
    near.Destroy();
    Step();
    EXPECT_EQ(Quads(), 0);
    // The view now reaches 58 to the right, so the far square is back; its child is still masked
    // out.
    camera.SetOrthographicSize(60);
    EXPECT_EQ(Quads(), 1);
}

TEST_F(Drawing, SpritesThatDoNotChangeAreHandedOutAsDrawnAndEveryChangeShows) {
    // Where the red square's left edge comes out rounded one way at the first whole-pixel offset of the world and
    // another at the offset of the pan: the pan must place it anew.
    camera.Object().SetLocalPosition({40.3f, 0.2f});
    SpriteRenderer& red = Show(Square(Red), {32.0035f, 0.41f});
    SpriteRenderer& green = Show(Square(Green), {50.29f, 5.13f}, 0, 1);
    const Sprite* blue = Square(Blue);
    auto& queue = Engine::State<RenderQueue>();
    // Builds a frame that may use what was kept, then compares it with one worked out again. Each
    // call thus checks the kept state as well as returning the frame.
    const auto frame = [&] {
        DrawnFrame drawn(queue.BuildFrame());
        EXPECT_EQ(drawn.DifferenceFrom(queue.BuildFrameAgain()), "") << "what was kept should be drawn afresh";
        return drawn;
    };
    const auto colour = [&] { red.SetColor({1, 1, 1, 0.5f}); };
    const auto grey = [&] { green.SetGrey(true); };
    const auto sprite = [&] { red.SetSprite(blue); };
    const auto move = [&] { green.Object().SetLocalPosition({52.29f, 5.13f}); };
    // Red's own values are left alone when its new parent turns, so its change of place has to be
    // noticed through the parent.
    const auto parentMoves = [&] {
        red.Object().SetParent(&green.Object(), true);
        green.Object().SetRotation(30);
    };
    // Red, at order 2, goes in front of green, at order 1. The layer change that follows puts
    // green in front again, so both changes are visible in the list.
    const auto order = [&] { red.SetSortingOrder(2); };
    const auto layer = [&] { green.SetSortingLayer(1); };
    const auto pan = [&] { camera.Object().SetLocalPosition({60.2f, -2.1f}); };
    const auto zoom = [&] { camera.SetOrthographicSize(40); };
    const auto screen = [&] { Screen::SetSize(120, 80); };
    const auto off = [&] { green.SetEnabled(false); };
    // The changes add up and are not undone, so their order matters: the parent is turned while
    // both squares are still shown, and green is switched off last.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"colour", colour}, {"grey", grey},   {"sprite", sprite}, {"move", move}, {"parent moves", parentMoves},
        {"order", order},   {"layer", layer}, {"pan", pan},       {"zoom", zoom}, {"screen", screen},
        {"off", off},
    };
    // Gives the queue something to keep before the first change.
    frame();
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const DrawnFrame before = frame();
        change();
        EXPECT_NE(before.DifferenceFrom(frame()), "") << "the change should show";
    }
}

TEST_F(Drawing, WhatIsKeptIsHandedOnAsItStandsInTheListOnlyWhereTheLastFrameLeftIt) {
    // Nothing of the last square changes, but what is drawn before it moves it in the list, into another batch, to
    // another first vertex of its batch, or leaves its place to another for a frame.
    const Sprite* red = Square(Red);
    const Sprite* blue = Square(Blue);
    const Sprite* green = Square(Green);
    auto& queue = Engine::State<RenderQueue>();
    const auto frame = [&] {
        DrawnFrame drawn(queue.BuildFrame());
        EXPECT_EQ(drawn.DifferenceFrom(queue.BuildFrameAgain()), "") << "what was kept should be drawn afresh";
    };
    using Steps = std::vector<std::function<void(std::vector<SpriteRenderer*>&)>>;
    struct Case {
        const char* name;
        /// In drawing order.
        std::vector<const Sprite*> sprites;
        Steps steps;
    };
    // The last sprite of each case is the one watched. When the middle of red, red, blue turns
    // green, blue goes from the second batch to the third. When the second of blue, blue, red, red
    // turns red, the last stays fourth in the list, but its first vertex within the batch goes
    // from 4 to 8.
    const std::vector<Case> cases{
        {"one before goes", {blue, blue, red}, {[](auto& drawn) { drawn[1]->SetEnabled(false); }}},
        {"one before fades out", {blue, blue, red}, {[](auto& drawn) {
             drawn[1]->SetColor({1, 1, 1, 0});
         }}},
        {"a batch splits before it", {red, red, blue}, {[&](auto& drawn) { drawn[1]->SetSprite(green); }}},
        {"it starts further into its batch", {blue, blue, red, red}, {[&](auto& drawn) { drawn[1]->SetSprite(red); }}},
        {"another stands in its place for a frame",
         {red, blue},
         {[&](auto& drawn) {
              // Order -1 keeps this square in front of blue in the list, and layer 3 lets the mask
              // hide it alone. While it is hidden blue takes the first place, and when the mask is
              // opened again blue has to go back to the second.
              drawn[0]->Object().SetLayer(3);
              drawn[0]->SetSortingOrder(-1);
          },
          [&](auto&) { camera.SetCullingMask(~(1U << 3)); }, [&](auto&) { camera.SetCullingMask(~0U); }}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::vector<SpriteRenderer*> drawn;
        for (const Sprite* sprite : each.sprites) {
            // The index serves as the sorting order, so squares lying at the same spot are drawn
            // in the order of the case.
            drawn.push_back(&Show(sprite, {}, 0, static_cast<int>(drawn.size())));
        }
        // The first frame fills what is kept and the second can hand it on. The same pair follows
        // each step: one frame in which the kept places no longer fit, then one that may rely on
        // the new ones.
        frame();
        frame();
        for (const auto& step : each.steps) {
            step(drawn);
            frame();
            frame();
        }
        for (SpriteRenderer* renderer : drawn) {
            renderer->Object().Destroy();
        }
        // Destroyed objects go during the step, so the next case starts without these squares.
        Step();
    }
}

TEST_F(Drawing, TheOrderKeptWhileTheCameraRestsIsTheOrderWorkedOutAfresh) {
    // While the camera rests only what moved is culled and put in its place again; whatever comes, goes, moves in
    // or out of sight or in the order, frame after frame, the kept order must be the one worked out from nothing.
    const std::array<const Sprite*, 3> sprites{Square(Red), Square(Green), Square(Blue)};
    auto& queue = Engine::State<RenderQueue>();
    std::vector<SpriteRenderer*> shown;
    std::uint32_t seed = 7;
    // The fixed seed makes a failure repeatable. The unsigned arithmetic wraps by definition, and
    // the shift drops the weak low bits and leaves 24, so the cast cannot turn negative and the
    // result is from 0 to below - 1.
    const auto next = [&](int below) {
        seed = seed * 1664525 + 1013904223;
        return static_cast<int>(seed >> 8) % below;
    };
    // Gives -120 to 119 on each axis, well past the view, so squares land both in and out of
    // sight.
    const auto somewhere = [&] { return Vec2(next(240) - 120, next(240) - 120); };
    for (int each = 0; each < 40; ++each) {
        shown.push_back(&Show(sprites[each % 3], somewhere(), 0, next(5) - 2));
    }
    std::size_t seenMost = 0;
    for (int frame = 0; frame < 300; ++frame) {
        SCOPED_TRACE(frame);
        for (int change = 0; change < 4; ++change) {
            SpriteRenderer& one = *shown[next(static_cast<int>(shown.size()))];
            switch (next(6)) {
            case 0: one.Object().SetLocalPosition(somewhere()); break;
            case 1: one.SetSortingOrder(next(5) - 2); break;
            case 2: one.SetEnabled(!one.Enabled()); break;
            case 3:
                one.Object().Destroy();
                // The pointer is taken out at once, so no later change in this frame picks a
                // destroyed renderer. Adding a new one keeps the number at 40.
                std::erase(shown, &one);
                shown.push_back(&Show(sprites[next(3)], somewhere(), 0, next(5) - 2));
                break;
            case 4: one.SetSprite(sprites[next(3)]); break;
            // Small shifts of -4 to 4 carry squares over the view's edge bit by bit, besides the
            // jumps of the first case.
            default: one.Object().SetLocalPosition(one.Object().LocalPosition() + Vec2(next(9) - 4, 0)); break;
            }
        }
        // The camera moves on frames 49, 99 and so on, which leaves long stretches of rest
        // between, and each move must renew what was kept.
        if (frame % 50 == 49) camera.Object().SetLocalPosition(Vec2(next(40) - 20, 0));
        Step();
        const DrawnFrame kept(queue.BuildFrame());
        seenMost = std::max(seenMost, kept.vertices.size() / 4);
        // Comparing on every third frame lets the changes of several frames build up in the kept
        // order before it is checked.
        if (frame % 3 == 0) EXPECT_EQ(kept.DifferenceFrom(queue.BuildFrameAgain()), "");
    }
    // Keeps the test from passing on views that are nearly empty: at four vertices a quad, some
    // frame must show more than 8 squares.
    EXPECT_GT(seenMost, 8U);
}

TEST_F(Drawing, EveryRendererThatComesGoesOrMovesUnderAnotherParentIsCounted) {
    // What keeps the renderers found beneath an object relies on this going up whenever they may differ.
    SpriteRenderer& renderer = Show(Square(Red));
    SceneObject& object = renderer.Object();
    SceneObject& other = Show(Square(Green), {20, 0}).Object();
    SceneObject& child = object.CreateChild("Child");
    child.Add<SpriteRenderer>(Square(Blue));
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a renderer disabled", [&] { renderer.SetEnabled(false); }},
        {"a renderer enabled", [&] { renderer.SetEnabled(true); }},
        {"its object hidden", [&] { object.SetActive(false); }},
        {"its object shown", [&] { object.SetActive(true); }},
        {"one beneath an object that moves under another", [&] { object.SetParent(&other); }},
        {"one added", [&] { other.CreateChild("Added").Add<SpriteRenderer>(Square(Red)); }},
        {"one destroyed", [&] {
             child.Destroy();
             Step();
         }}};
    // The count is read anew before each change, and only a rise is asked for, so one change may
    // count more than once. The changes build on each other: what is disabled or hidden is brought
    // back before the object moves under the other.
    for (const auto& [what, change] : changes) {
        const std::uint64_t before = RenderQueue::RendererChanges();
        change();
        EXPECT_GT(RenderQueue::RendererChanges(), before) << what;
    }
    // What only moves or recolours one is not counted.
    const std::uint64_t before = RenderQueue::RendererChanges();
    // The step is included so that a count raised later in the frame would be noticed too.
    object.SetLocalPosition({5, 5});
    renderer.SetColor({1, 1, 1, 0.5f});
    Step();
    EXPECT_EQ(RenderQueue::RendererChanges(), before);
}

TEST_F(Drawing, ACanvasTakesOverTheRenderersBelowIt) {
    // The sketch draws nothing itself, so a count of zero means that the red square is no longer
    // handed out on its own.
    auto& canvas = SceneObject::Create("Canvas").Add<Sketch>([](DrawList&) {});
    SceneObject& object = Show(Square(Red)).Object();
    object.SetParent(&canvas.Object());
    EXPECT_EQ(Quads(), 0);
    object.SetParent(nullptr);
    EXPECT_EQ(Quads(), 1);
}

// A half height of 180 units on 720 pixels makes 2 pixels a unit, with y going up. (110, 40) is 10
// right of the camera and 10 below it, so it lands at 640 + 20 and 360 - 20. The screen's corner
// (0, 720) is 320 left and 180 up, which gives (-220, 230).
TEST_F(Drawing, TheCameraConvertsBetweenWorldAndScreen) {
    Screen::SetSize(1280, 720);
    camera.SetOrthographicSize(180);
    camera.Object().SetLocalPosition({100, 50});
    EXPECT_EQ(camera.WorldToScreenPoint({110, 40}), Vec2(660, 340));
    EXPECT_EQ(camera.ScreenToWorldPoint({0, 720}), Vec2(-220, 230));
    EXPECT_EQ(camera.WorldToViewportPoint({420, 50}), Vec2(1, 0.5f));
}

TEST_F(Drawing, NestedClipsIntersectAndEnd) {
    SceneObject::Create("Sketch").Add<Sketch>([](DrawList& list) {
        const Rect all{{0, 0}, {100, 100}};
        list.PushClip({{50, 0}, {100, 100}});
        list.AddRect(all, {}, Color::Hex(0xFF0000));
        list.PushClip({{0, 50}, {100, 100}});
        list.AddRect(all, {}, Color::Hex(0x00FF00));
        // This clip has nothing in common with the two around it, and an empty clip must hide
        // everything. Were it taken as no clip, white would cover the green.
        list.PushClip({{0, 0}, {10, 10}});
        list.AddRect(all, {}, Color::White());
        // With all three clips gone, blue shows in the corner that the first one shut out.
        for (int i = 0; i < 3; ++i) list.PopClip();
        list.AddRect({{0, 0}, {10, 10}}, {}, Color::Hex(0x0000FF));
    });
    // The list's origin is the lower left corner, so 50 is added to each coordinate: (-20, 20) is
    // (30, 70), left of the first clip, and (20, -20) is (70, 30), inside the first but below the
    // second.
    EXPECT_THAT(At(-20, 20), Looks(Black));
    EXPECT_THAT(At(20, -20), Looks(Red));
    EXPECT_THAT(At(20, 20), Looks(Green));
    EXPECT_THAT(At(-45, -45), Looks(Blue));
}

TEST_F(Drawing, SlicedBordersKeepTheirSizeUntilTheyDoNotFit) {
    // Works on a copy, so the border is not set on the shared sprite.
    Sprite sprite = *Square(Red);
    sprite.border = {4, 8, 6, 8};
    const auto columnsOf = [&](Vec2 size) {
        DrawList list;
        list.Reset({100, 100});
        list.AddSlicedSprite(sprite, {{0, 0}, size}, {}, Color::White());
        std::set<float> columns;
        // Slices share their edges; the set drops the repeats and sorts the columns from left to
        // right.
        for (const auto& vertex : list.Vertices()) columns.insert(vertex.position.x);
        return columns;
    };
    EXPECT_THAT(columnsOf({80, 40}), testing::ElementsAre(0, 4, 74, 80));
    // The upper and lower borders need 16 but the height is 8, so the borders are halved on both
    // axes: 4 becomes 2 on the left, and 6 becomes 3 on the right, at 77, although the width alone
    // would have fitted.
    EXPECT_THAT(columnsOf({80, 8}), testing::ElementsAre(0, 2, 77, 80));
}

} // namespace
} // namespace Mevo
