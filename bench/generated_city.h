// Saved cities for the benchmarks, built once from the shipped island and balance through the model's own operations.
#pragma once

#include <filesystem>

namespace Mevo {

enum class CitySize {
    /// Nothing saved: the hamlet of a first launch.
    New,
    /// The tenth of the full city that lies around the first view.
    Tenth,
    /// All land bought, paved and built up.
    Full,
    /// The full city, with its buildings saved again and again up to CrowdedCityBuildings: beyond the first of each
    /// place they stay off the grid, and are kept and saved all the same.
    Crowded,
};

inline constexpr int CrowdedCityBuildings = 100'000;

/// Builds the cities unless that is done. It takes an engine of its own, so no other may be running.
void GenerateCities();
void CopyCity(CitySize size, const std::filesystem::path& dataFolder);

} // namespace Mevo
