#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/screen.h"
#include "engine/graphics/scene/sprite_renderer.h"
#include "engine/support/drawn_frame.h"
#include "engine/support/ui_test.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <array>
#include <functional>
#include <optional>

namespace Mevo {
namespace {

/// A fan of triangles over its rectangle, as a graphic that rounds a corner draws.
class Fan final : public Graphic {
public:
    void Draw(DrawList& list, const GraphicLook& look) const override {
        DrawAlike();
        const Rect rect = Frame().LocalRect();
        const std::array<Vertex, 5> fan{Vertex{.position = rect.Centre()}, Vertex{.position = rect.min},
                                        Vertex{.position = {rect.max.x, rect.min.y}}, Vertex{.position = rect.max},
                                        Vertex{.position = {rect.min.x, rect.max.y}}};
        const std::array<int, 9> indices{0, 1, 2, 0, 2, 3, 0, 3, 4};
        list.AddTriangles({}, fan, indices, Object().LocalToWorld(), look.Shade(Color()));
    }
};

/// A quad and a fan of triangles over its rectangle, counting how often it is asked to draw them.
class Counted final : public Graphic {
public:
    void Draw(DrawList& list, const GraphicLook& look) const override {
        DrawAlike();
        ++draws;
        const Rect rect = Frame().LocalRect();
        list.AddRect({rect.min, rect.Centre()}, Object().LocalToWorld(), look.Shade({0.9f, 0.3f, 0.1f, 0.8f}));
        const std::array<Vertex, 4> fan{Vertex{.position = rect.Centre()}, Vertex{.position = {rect.max.x, rect.min.y}},
                                        Vertex{.position = rect.max}, Vertex{.position = {rect.min.x, rect.max.y}}};
        const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
        list.AddTriangles({}, fan, indices, Object().LocalToWorld(), look.Shade({0.2f, 0.6f, 0.3f, 0.7f}));
    }
    static inline int draws = 0;
};

class CountedSprite final : public SpriteRenderer {
public:
    using SpriteRenderer::SpriteRenderer;
    void Draw(DrawList& list) override {
        ++draws;
        SpriteRenderer::Draw(list);
    }
    static inline int draws = 0;
};

/// A faded, masked panel with a framed picture, a bar in a holder, a button, an outlined label and a fan of triangles
/// between them.
class RecordedDrawing : public UITest {
protected:
    struct Panel {
        SceneObject& root;
        CanvasGroup& group;
        RectMask& mask;
        Image& frame;
        Image& bar;
        Button& button;
        Text& label;
        Outline& outline;
        Fan& fan;
    };

    RecordedDrawing() {
        Screen::SetSize(400, 300);
        Sprite framed = *Sprite::FromBitmap(Bitmap(16, 16, {200, 120, 40, 255}));
        framed.border = {4, 4, 4, 4};
        _framed = std::make_shared<Sprite>(framed);
    }

    Panel Build() {
        SceneObject& root = Area(screen, "Panel", {20, 20}, {300, 200});
        auto& group = root.Add<CanvasGroup>();
        group.SetAlpha(0.8f);
        auto& mask = root.Add<RectMask>();
        auto& frame = Area(root, "Frame", {10, 10}, {120, 80}).Add<Image>(_framed.get(), ImageType::Sliced);
        // A rectangle that only holds others.
        SceneObject& holder = root.CreateChild("Holder");
        RectTransform::Of(holder).Stretch();
        auto& bar = Area(holder, "Bar", {10, 100}, {200, 20}).Add<Image>(_plain.get(), ImageType::Filled);
        bar.SetFillAmount(0.5f);
        SceneObject& buttonObject = Area(root, "Button", {150, 10}, {100, 40});
        buttonObject.Add<Image>(_framed.get(), ImageType::Sliced);
        auto& button = buttonObject.Add<Button>();
        SceneObject& labelObject = Area(root, "Label", {10, 130}, {280, 60});
        auto& label = labelObject.Add<Text>("Harbour master", TextFormat{.size = 20});
        auto& outline = labelObject.Add<Outline>(Color{0, 0, 0, 1}, Vec2(2, -2));
        auto& fan = Area(root, "Fan", {220, 100}, {60, 30}).Add<Fan>();
        fan.SetColor({0.2f, 0.6f, 0.3f, 0.7f});
        // Triangles between quads of the same paint, in the same batch.
        Area(root, "After", {220, 140}, {20, 20}).Add<Image>(_plain.get());
        return {root, group, mask, frame, bar, button, label, outline, fan};
    }

    /// The frame as it is now; fails when what was recorded in the last one is not what would be drawn afresh.
    DrawnFrame Frame() {
        Step();
        return BuildCheckedFrame();
    }

    std::shared_ptr<const Sprite> _framed;
    std::shared_ptr<const Sprite> _plain = Sprite::FromBitmap(Bitmap(8, 8, {40, 160, 220, 255}));
};

TEST_F(RecordedDrawing, EveryChangeShowsAndWhatStaysIsDrawnAsWorkedOutAnew) {
    const std::vector<std::pair<const char*, std::function<void(Panel&)>>> changes{
        {"words", [](Panel& panel) { panel.label.SetText("Harbour mistress"); }},
        {"text colour",
         [](Panel& panel) {
             panel.label.SetColor({1, 0.5f, 0, 1});
         }},
        {"outline colour",
         [](Panel& panel) {
             panel.outline.SetEffectColor({0, 0, 1, 1});
         }},
        {"outline off", [](Panel& panel) { panel.outline.SetEnabled(false); }},
        {"format", [](Panel& panel) { panel.label.SetAlignment(TextAnchor::LowerLeft); }},
        {"sprite", [this](Panel& panel) { panel.frame.SetSprite(_plain.get()); }},
        {"fill", [](Panel& panel) { panel.bar.SetFillAmount(0.75f); }},
        {"image grey", [](Panel& panel) { panel.frame.SetGrey(true); }},
        {"image colour",
         [](Panel& panel) {
             panel.frame.SetColor({1, 1, 1, 0.5f});
         }},
        {"fade", [](Panel& panel) { panel.group.SetAlpha(0.4f); }},
        {"mask off", [](Panel& panel) { panel.mask.SetEnabled(false); }},
        {"scroll",
         [](Panel& panel) {
             RectTransform::Of(panel.root).SetAnchoredPosition({35, 27});
         }},
        {"resize",
         [](Panel& panel) {
             RectTransform::Of(panel.frame.Object()).SetSize({150, 60});
         }},
        {"pressed",
         [this](Panel&) {
             player.Press({220, 50});
         }},
        {"not interactable", [](Panel& panel) { panel.button.SetInteractable(false); }},
        {"scaled canvas", [this](Panel&) { canvas.SetScaleFactor(1.5f); }},
        {"screen size", [](Panel&) { Screen::SetSize(500, 320); }},
        {"order", [](Panel& panel) { panel.label.Object().SetAsFirstSibling(); }},
        {"hidden", [](Panel& panel) { panel.frame.Object().SetActive(false); }},
        {"holder hidden", [](Panel& panel) { panel.bar.Object().Parent()->SetActive(false); }},
        {"triangles' colour",
         [](Panel& panel) {
             panel.fan.SetColor({0.9f, 0.1f, 0.1f, 1});
         }},
        {"triangles moved",
         [](Panel& panel) {
             RectTransform::Of(panel.fan.Object()).SetAnchoredPosition({230, 90});
         }},
        {"triangles hidden", [](Panel& panel) { panel.fan.Object().SetActive(false); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        Panel panel = Build();
        Frame();
        const DrawnFrame before = Frame();
        // Its triangles and all, the panel is handed on as it was recorded.
        ASSERT_TRUE(DrawList::IsRecorded(RectTransform::Of(panel.root).Drawn->drawn));
        change(panel);
        EXPECT_NE(before.DifferenceFrom(Frame()), "") << "the change should show";
        Frame();
        if (name == std::string_view("pressed")) player.Release();
        panel.root.Destroy();
        canvas.SetScaleFactor(1);
        Screen::SetSize(400, 300);
    }
}

TEST_F(RecordedDrawing, WhatIsRecordedStaysRightWhenWhatComesBeforeItMovesItIntoAnotherBatch) {
    // The picture before the panel comes to share the page of the panel's first, and then to need one of its own
    // again: the panel stays where it was in the list, in another batch and further into it, and then back.
    auto& before = Area(screen, "Before", {0, 0}, {10, 10}).Add<Image>(_plain.get());
    SceneObject& panel = Area(screen, "Panel", {20, 20}, {100, 100});
    Area(panel, "First", {0, 0}, {50, 50}).Add<Image>(_framed.get());
    Area(panel, "Second", {50, 50}, {50, 50}).Add<Image>(_plain.get());
    for (const Sprite* sprite : {_framed.get(), _plain.get()}) {
        Frame();
        Frame();
        before.SetSprite(sprite);
    }
    Frame();
    Frame();
}

TEST_F(RecordedDrawing, WhatTheLastBuildWroteIsHandedOnWhereItStands) {
    // As the game's frames are built, with none drawn again between them: triangles among the quads included.
    Build();
    auto& queue = Engine::State<RenderQueue>();
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        queue.BuildFrame();
    }
    const DrawnFrame inPlace(queue.BuildFrame());
    EXPECT_EQ(inPlace.DifferenceFrom(queue.BuildFrameAgain()), "");
}

TEST_F(RecordedDrawing, APanHandsOnWhatWasRecordedAtTheNewOffsetAsItWouldBePlacedThereAnew) {
    // One world unit a pixel, the canvas's children placed from (-50, -50); the camera, the sprites and the icons at
    // fractions of pixels, some turned or stretched, so that their edges round one way at one offset and another at the
    // next.
    Camera& camera = SceneObject::Create("Camera").Add<Camera>(150.0f);
    auto& world = SceneObject::Create("World").Add<Canvas>(RenderSpace::World);
    for (int each = 0; each < 3; ++each) {
        const float at = static_cast<float>(each);
        Area<Counted>(world.Object(), "Icon", {-100.37f + 97.3f * at, -10.61f + 41.9f * at}, {30.3f, 20.71f});
        SceneObject& sprite = SceneObject::Create("Sprite");
        sprite.SetLocalPosition({-80.43f + 71.7f * at, 70.29f - 50.3f * at});
        sprite.SetRotation(13 * at);
        sprite.SetLocalScale(1 + 0.37f * at);
        sprite.Add<CountedSprite>(_framed.get());
    }
    // Two icons recorded as one, the second out of sight until the pan brings it in.
    SceneObject& pair = Area(world.Object(), "Pair", {170.2f, 140.55f}, {20, 20});
    Area<Counted>(pair, "Near", {0, 0}, {20.4f, 10.3f});
    Area<Counted>(pair, "Far", {100.1f, 0}, {20.4f, 10.3f});
    auto& queue = Engine::State<RenderQueue>();
    // How many were asked to draw; the frame must be as the same frame built anew.
    const auto frame = [&](Vec2 place) {
        camera.Object().SetLocalPosition(place);
        Step();
        const int before = Counted::draws + CountedSprite::draws;
        const DrawnFrame drawn(queue.BuildFrame());
        const int asked = Counted::draws + CountedSprite::draws - before;
        EXPECT_EQ(drawn.DifferenceFrom(queue.BuildFrameAgain()), "");
        return asked;
    };
    for (int settle = 0; settle < 3; ++settle) frame({0.3f, 0.21f});
    EXPECT_EQ(frame({1.8f, 0.21f}), 0) << "what stays in sight or out of it should be handed on";
    EXPECT_GT(frame({50.8f, 0.21f}), 0) << "the far icon should come into sight";
    // Everything in sight, with a few pixels to spare on the left and the right.
    const Vec2 all{45.8f, 0.71f};
    for (int settle = 0; settle < 2; ++settle) frame(all);
    for (const Vec2 pan : {Vec2(1.6f, -7.3f), Vec2(-2.5f, 3.49f), Vec2(2.75f, 9.7f), Vec2(0.5f, 0.5f)}) {
        SCOPED_TRACE(testing::Message() << "pan " << pan.x << ", " << pan.y);
        EXPECT_EQ(frame(all + pan), 0) << "what stays in sight should be handed on";
    }
    EXPECT_GT(frame(all + Vec2(-10.5f, 0)), 0) << "the far icon should leave the sight";
}

TEST_F(RecordedDrawing, AChildOfTheWorldsCanvasLeftOutAsFarFromSightShowsOnceAPanBringsItIn) {
    // Wide enough that a pan beyond the canvas's cull margin keeps the one icon in sight throughout, so that all that
    // the canvas drew stays in sight while the pan brings the other near and then into sight.
    Screen::SetSize(1400, 300);
    Camera& camera = SceneObject::Create("Camera").Add<Camera>(150.0f);
    auto& world = SceneObject::Create("World").Add<Canvas>(RenderSpace::World);
    Area<Counted>(world.Object(), "Here", {-60.3f, -20.2f}, {30, 20});
    Step();
    const float beyond = camera.VisibleArea().max.x + Canvas::CullMargin + 80;
    Area<Counted>(world.Object(), "Beyond", {beyond, -10}, {30, 20});
    auto& queue = Engine::State<RenderQueue>();
    // Built once a frame, as the game builds them: a build to check against would walk the whole canvas.
    for (float x = 0.4f; x < Canvas::CullMargin + 180; x += 25) {
        camera.Object().SetLocalPosition({x, 0.2f});
        Step();
        queue.BuildFrame();
    }
    ASSERT_LT(beyond + 30, camera.VisibleArea().max.x) << "it should have come into sight";
    const DrawnFrame drawn(queue.BuildFrame());
    EXPECT_EQ(drawn.DifferenceFrom(queue.BuildFrameAgain()), "");
}

TEST_F(RecordedDrawing, TextThatStopsGrowingIsSetOnThePixelGridAgain) {
    Panel panel = Build();
    Frame();
    std::optional<DrawnFrame> growing;
    for (const float scale : {1.1f, 1.2f, 1.3f}) {
        panel.label.Object().SetLocalScale(scale);
        growing.emplace(Frame());
    }
    // At the scale of the last frame, which stretched it from a coarser size while it grew.
    EXPECT_NE(growing->DifferenceFrom(Frame()), "");
}

} // namespace
} // namespace Mevo
