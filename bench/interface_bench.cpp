// What the interface costs with an overlay over each of 1,000 buildings, about 150 of them in view.
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/input/event_system.h"
#include "engine/support/engine_test.h"
#include "widgets/theme/theme.h"

#include <benchmark/benchmark.h>

namespace Mevo {
namespace {

// Lays the overlays out in 40 columns and 25 rows, 85 units apart: x runs from -1700 to 1615 and y
// from -1020 to 1020. The boxes are 100 wide, so neighbours overlap by 15.
struct OverlaidCity : TestEngine {
    OverlaidCity() {
        SceneObject::Create("Camera").Add<Camera>();
        auto& canvas = SceneObject::Create("Overlays").Add<Canvas>(RenderSpace::World);
        for (int i = 0; i < 1000; ++i) {
            const Vec2 position = Vec2(i % 40 - 20, i / 40 - 12) * 85.0f;
            SceneObject& overlay = Theme::Box(canvas, "Overlay", {.size = {100, 100}, .offset = position});
            overlay.Add<CanvasGroup>();
            Theme::Icon(Theme::SpriteButton(overlay, {.sprite = "overlay_profit"}), {.sprite = "cash_small"});
        }
        // Runs before any timed loop, so the first two steps after the overlays are made count in
        // none of the results.
        Step(2);
    }
};

void StepIdleOverlays(benchmark::State& state) {
    OverlaidCity city;
    for ([[maybe_unused]] auto round : state) city.Step();
}
BENCHMARK(StepIdleOverlays)->Unit(benchmark::kMicrosecond);

void BatchOverlays(benchmark::State& state) {
    // Nothing steps the engine between rounds, so every build starts from the same scene.
    const OverlaidCity city;
    for ([[maybe_unused]] auto round : state) Engine::State<RenderQueue>().BuildFrame();
}
BENCHMARK(BatchOverlays)->Unit(benchmark::kMicrosecond);

void HitTestOverlays(benchmark::State& state) {
    const OverlaidCity city;
    // The point is the same in each round, and DoNotOptimize keeps the compiler from dropping a
    // result that nobody reads.
    for ([[maybe_unused]] auto round : state) benchmark::DoNotOptimize(EventSystem::Current().Raycast({682, 402}));
}
BENCHMARK(HitTestOverlays)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Mevo
