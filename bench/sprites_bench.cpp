/*
 * Builds a fixed scene of overlapping sprites once, then times building its draw list while the
 * camera moves, so culling, ordering and batching are paid in every round and the setup in none.
 */
#include "engine/graphics/pictures/sprite.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/support/engine_test.h"

#include <benchmark/benchmark.h>

namespace Mevo {
namespace {

/// 10,000 sprites from four pages in shuffled order, about 1,500 of them before a panning camera.
void CullSortAndBatchSprites(benchmark::State& state) {
    TestEngine test;
    std::array<std::shared_ptr<const Sprite>, 4> sprites;
    std::ranges::generate(sprites, [] { return Sprite::FromBitmap({40, 40}); });
    for (int i = 0; i < 10'000; ++i) {
        // 7919 shares no factor with 10,000, so each cell comes up exactly once: i = 0, 1, 2 give
        // cells 0, 7919, 5838.
        const int cell = i * 7919 % 10'000;
        auto& object = SceneObject::Create("Sprite");
        object.SetLocalPosition(Vec2(cell % 100 - 50, cell / 100 - 50) * 25.8f);
        // Orders run from 0 down to -9999 without a tie, and creation order differs from them,
        // leaving real sorting to do.
        object.Add<SpriteRenderer>(sprites[static_cast<std::size_t>(i / 3 % 4)].get(), 0, -cell);
    }
    SceneObject& camera = SceneObject::Create("Camera").Add<Camera>().Object();

    std::size_t quads = 0;
    float angle = 0;
    for ([[maybe_unused]] auto round : state) {
        angle += 0.01f;
        camera.SetLocalPosition(Vec2(std::cos(angle), std::sin(angle)) * 400.0f);
        // A quad has four vertices.
        quads += Engine::State<RenderQueue>().BuildFrame().Vertices().size() / 4;
    }
    state.counters["visible"] = benchmark::Counter(static_cast<double>(quads), benchmark::Counter::kAvgIterations);
}
BENCHMARK(CullSortAndBatchSprites)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Mevo
