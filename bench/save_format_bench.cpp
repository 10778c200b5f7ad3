// Encoding and decoding the save of a city of 2,000 buildings.
#include "persistence/format/save_format.h"
#include "persistence/storage/storage_dictionary.h"

#include <benchmark/benchmark.h>

namespace Mevo {
namespace {

constexpr int BuildingCount = 2000;

// Depends on the number alone, so every run encodes the same city. Number 123 stands at U 23, V 2,
// with level 3, 3 employees, a profit of 12300 and a completion time of 30.75.
StorageDictionary Building(int number) {
    StorageDictionary index;
    // 50 columns and, for 2,000 buildings, 40 rows, so no two share a place.
    index.Set("U", number % 50);
    index.Set("V", number / 50);

    StorageDictionary site;
    site.Set("State", 2);

    StorageDictionary level;
    level.Set("Level", number % 10);
    level.Set("UpgradeState", 1);

    StorageDictionary timer;
    timer.Set("Delay", 600.0);
    timer.Set("TimeScale", 0);
    timer.Set("CompletionTime", number * 0.25);

    StorageDictionary commercial;
    commercial.Set("Employees", number % 40);
    // Stored as a 64-bit integer by its type, not its size: the largest here is 199,900.
    commercial.Set("Profit", std::int64_t{number} * 100);
    commercial.Set("ProfitRoutine", timer);

    StorageDictionary building;
    building.Set("Name", "commercial_building_" + std::to_string(number % 60));
    building.Set("Index", index);
    building.Set("Flipped", number % 2 == 0);
    building.Set("ConstructionSite", site);
    building.Set("UpgradeLevel", level);
    building.Set("Commercial", commercial);
    return building;
}

StoredValue City() {
    std::vector<StorageDictionary> buildings;
    for (int number = 0; number < BuildingCount; ++number) buildings.push_back(Building(number));
    StorageDictionary city;
    city.Set("Buildings", buildings);
    return city.InternalDictionary();
}

void EncodeSave(benchmark::State& state) {
    // Built outside the loop, so that only the encoding is timed.
    const StoredValue city = City();
    for (auto _ : state) benchmark::DoNotOptimize(SaveFormat::Encode(city));
}

void DecodeSave(benchmark::State& state) {
    // Encoded once before the loop; every round decodes these same bytes.
    const std::string bytes = SaveFormat::Encode(City());
    for (auto _ : state) benchmark::DoNotOptimize(SaveFormat::Decode(bytes));
}

BENCHMARK(EncodeSave)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeSave)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Mevo
