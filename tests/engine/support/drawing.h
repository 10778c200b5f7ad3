// What the drawing tests share: a screen of 100 by 100 pixels, sprites and an atlas to show on it, and a way to tell
// a colour from another within a little.
#pragma once

#include "engine/graphics/pictures/sprite_library.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/screen.h"
#include "engine/graphics/scene/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/support/engine_test.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace Mevo {

inline constexpr Pixel Red{255, 0, 0, 255};
inline constexpr Pixel Green{0, 255, 0, 255};
inline constexpr Pixel Blue{0, 0, 255, 255};
inline constexpr Pixel Black{0, 0, 0, 255};

MATCHER_P(Looks, expected, "") {
    *result_listener << fmt::format("which is ({}, {}, {})", arg.r, arg.g, arg.b);
    return std::abs(arg.r - expected.r) + std::abs(arg.g - expected.g) + std::abs(arg.b - expected.b) <= 9;
}

/// Stands in for a canvas: draws whatever the test asks for, in screen space.
class Sketch : public Renderer {
public:
    explicit Sketch(std::function<void(DrawList&)> draw) : _draw(std::move(draw)) { SetSpace(RenderSpace::Screen); }
    Rect Bounds() const override { return {}; }
    void Draw(DrawList& list) override { _draw(list); }
    bool DrawsDescendants() const override { return true; }

private:
    std::function<void(DrawList&)> _draw;
};

/// A screen of 100 by 100 pixels, one for each world unit, with the origin in its middle.
class Drawing : public EngineTest {
protected:
    Drawing() { Screen::SetSize(100, 100); }

    SpriteRenderer& Show(const Sprite* sprite, Vec2 position = {}, int layer = 0, int order = 0) {
        auto& object = SceneObject::Create("Sprite");
        object.SetLocalPosition(position);
        return object.Add<SpriteRenderer>(sprite, layer, order);
    }

    const Sprite* Square(Pixel color) { return _sprites.emplace_back(Sprite::FromBitmap({20, 20, color})).get(); }

    /// The sprite "flag" is red on the left and green on the right; its half-size page gives itself away in blue.
    SpriteLibrary WriteAtlas() {
        Bitmap page(64, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) page.At(x, y) = x < 24 ? Red : Green;
        page.SavePng(setup.dataFolder / "page.png");
        Bitmap(32, 16, Blue).SavePng(setup.dataFolder / "half.png");
        std::ofstream(setup.dataFolder / "test.json") << R"({"pixelsPerUnit": 2,
            "pages": [{"image": "page.png", "half": "half.png"}],
            "sprites": {"flag": {"page": 0, "rect": [4, 2, 40, 20], "size": [60, 40], "offset": [10, 20],
                                 "pivot": [10, 0], "border": [2, 4, 6, 8], "outline": [[0, 20], [40, 40]]}}})";
        return SpriteLibrary(setup.dataFolder);
    }

    static Pixel At(int x, int y) { return Screen::Capture().At(50 + x, 49 - y); }
    static const DrawList& Frame() { return Engine::State<RenderQueue>().BuildFrame(); }
    static std::size_t Quads() { return Frame().Vertices().size() / 4; }

    Camera& camera = SceneObject::Create("Camera").Add<Camera>(50.0f);

private:
    std::vector<std::shared_ptr<const Sprite>> _sprites;
};

} // namespace Mevo
