// What each way of handing on an earlier frame's drawing saves in building the draw list, without the window: the
// main thread's median time a build with all of them, with none, and with each one left out in turn, interleaved.
#include "engine/graphics/scene/render_queue.h"
#include "engine/scene/scenes.h"
#include "played_city.h"
#include "world/camera/camera_operator_2d_view.h"

#include <string>
#include <utility>

namespace Mevo {
namespace {

enum class ReuseScene { StillTown, NewTown, Panning, Zooming };

using Switch = bool DrawList::Reuse::*;

const std::pair<const char*, Switch> Switches[]{
    {"trees", &DrawList::Reuse::trees},
    {"renderers", &DrawList::Reuse::renderers},
    {"quads_in_place", &DrawList::Reuse::quadsInPlace},
    {"meshes", &DrawList::Reuse::meshes},
    {"meshes_in_place", &DrawList::Reuse::meshesInPlace},
};

void ListReuse(benchmark::State& state, ReuseScene scene) {
    PlayedCity city(scene == ReuseScene::NewTown ? CitySize::New : CitySize::Full);
    city.Start();
    city.GoToIsland();
    if (scene == ReuseScene::StillTown)
        Scenes::FindComponent<CameraOperator2DView>()->SetLevelOfDetail(CameraOperator2DView::Settings().minZoom);
    if (scene == ReuseScene::Panning) city.StartPanning();
    if (scene == ReuseScene::Zooming) city.StartZooming();
    city.Frames(60);
    DrawList::Reuse& reuse = Engine::State<RenderQueue>().ListReuse();

    // All on, then each left out, then none.
    std::vector<std::pair<std::string, DrawList::Reuse>> ways{{"all", {}}};
    for (const auto& [name, field] : Switches) {
        DrawList::Reuse without;
        without.*field = false;
        ways.emplace_back(std::string("without_") + name, without);
    }
    DrawList::Reuse none;
    for (const auto& [name, field] : Switches) none.*field = false;
    ways.emplace_back("none", none);

    constexpr int Rounds = 150;
    constexpr int Settling = 3;
    constexpr int Measured = 12;
    std::vector<std::vector<double>> times(ways.size());
    std::vector<double> frames;
    for ([[maybe_unused]] auto once : state) {
        for (int round = 0; round < Rounds; ++round) {
            for (std::size_t way = 0; way < ways.size(); ++way) {
                reuse = ways[way].second;
                city.Frames(Settling);
                for (int frame = 0; frame < Measured; ++frame) {
                    const double start = ThreadMilliseconds();
                    city.Frame();
                    if (way == 0) frames.push_back(ThreadMilliseconds() - start);
                    times[way].push_back(city.buildMilliseconds);
                }
            }
            // So that each way meets every part of the pan's circle and the wheel's turns.
            city.Frames(7);
        }
    }
    reuse = {};
    const double all = Percentile(times[0], 0.5);
    // The game's whole work in a frame with all of them, the build included.
    state.counters["frame_ms"] = Percentile(frames, 0.5);
    for (std::size_t way = 0; way < ways.size(); ++way) {
        const double median = Percentile(times[way], 0.5);
        state.counters[ways[way].first + "_ms"] = median;
        if (way > 0) state.counters[ways[way].first + "_vs_all"] = median / all;
    }
}
BENCHMARK_CAPTURE(ListReuse, StillTown, ReuseScene::StillTown)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(ListReuse, NewTown, ReuseScene::NewTown)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(ListReuse, Panning, ReuseScene::Panning)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(ListReuse, Zooming, ReuseScene::Zooming)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace Mevo
