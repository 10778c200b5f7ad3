// The full city without a window. Where a save is written, the CPU time is the cost before the sync to disk.
#include "game/island/island.h"
#include "persistence/storage/storage.h"
#include "played_city.h"

namespace Mevo {
namespace {

/// The model alone, without scenes.
struct LoadedCity : CitiesFirst, TestEngine {
    LoadedCity() {
        CopyCity(CitySize::Full, setup.dataFolder);
        Load();
    }

    void Unload() {
        dravona.reset();
        Storage::ClearStorageCache();
    }
    void Load() { dravona = std::make_shared<Dravona>(); }
    void Pass(double seconds) {
        clock->Advance(seconds);
        dravona->Game().Time().AutoTick();
    }

    std::shared_ptr<Dravona> dravona;
};

/// From the files, the balance and the terrain included.
void LoadCity(benchmark::State& state) {
    LoadedCity city;
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        city.Unload();
        state.ResumeTiming();
        city.Load();
    }
    state.counters["buildings"] = city.dravona->Game().Island().BuildingCount();
    state.counters["roads"] = city.dravona->Game().Island().RoadCount();
}
BENCHMARK(LoadCity)->Unit(benchmark::kMillisecond);

void SaveCity(benchmark::State& state) {
    const LoadedCity city;
    for ([[maybe_unused]] auto round : state) city.dravona->SaveAll();
}
BENCHMARK(SaveCity)->Unit(benchmark::kMillisecond);

void CatchUpAYear(benchmark::State& state) {
    LoadedCity city;
    for ([[maybe_unused]] auto round : state) {
        city.Pass(365 * 24 * 3600);
        state.PauseTiming();
        city.Unload();
        city.Load();
        city.clock->Jump(-365 * 24 * 3600);
        state.ResumeTiming();
    }
}
BENCHMARK(CatchUpAYear)->Unit(benchmark::kMillisecond)->Iterations(20);

/// The mean over sixtieths of a second, so with its share of the houses' and shops' regular steps.
void IdleClockTick(benchmark::State& state) {
    LoadedCity city;
    for ([[maybe_unused]] auto round : state) city.Pass(1.0 / 60);
}
BENCHMARK(IdleClockTick)->Unit(benchmark::kMicrosecond);

std::vector<double> PanningFrames(CitySize size, bool downtown) {
    constexpr int FrameCount = 6000;
    PlayedCity city(size);
    city.Start();
    city.GoToIsland();
    if (downtown) city.GoDowntown();
    city.StartPanning();
    std::vector<double> milliseconds;
    for (int frame = 0; frame < FrameCount; ++frame) {
        const double start = ThreadMilliseconds();
        city.Frame();
        milliseconds.push_back(ThreadMilliseconds() - start);
    }
    return milliseconds;
}

/// The game's own work in a frame: update, cull, sort and batch. The times are taken downtown, and the
/// comparison with the small city over the first view, which both have.
void PanZoomedOut(benchmark::State& state) {
    for ([[maybe_unused]] auto round : state) {
        const std::vector<double> full = PanningFrames(CitySize::Full, true);
        state.SetIterationTime(Percentile(full, 0.5) / 1000);
        state.counters["median_ms"] = Percentile(full, 0.5);
        state.counters["p99_ms"] = Percentile(full, 0.99);
        state.counters["longest_ms"] = Percentile(full, 1);
        state.counters["times_a_tenth"] = Percentile(PanningFrames(CitySize::Full, false), 0.5) /
                                          Percentile(PanningFrames(CitySize::Tenth, false), 0.5);
    }
}
BENCHMARK(PanZoomedOut)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
} // namespace Mevo
