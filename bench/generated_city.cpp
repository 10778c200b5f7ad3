#include "generated_city.h"

#include "persistence/format/save_format.h"

#include "engine/support/engine_test.h"
#include "engine/time/clock.h"
#include "game/island/island.h"
#include "game/roads/road_builder.h"
#include "persistence/storage/storage.h"
#include "properties/properties.h"
#include "session/dravona.h"
#include "session/game.h"
#include "session/support/skip_tutorials.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

namespace Mevo {

namespace {

namespace fs = std::filesystem;

constexpr GridPoint FirstView{48, 48};
/// Where the hamlet's two streets meet, and how far apart the streets that continue them are.
constexpr GridIndex Crossroads{44, 46};
constexpr GridSize StreetSpacing{9, 7};
constexpr int FullCityBuildings = 1000;
constexpr double Month = 30 * 24 * 3600;

/// What stands on an element depends on its place alone, so that a small city is a piece of the full one.
class CityBuilder : public TestEngine {
public:
    CityBuilder(double shareOfLand, const fs::path& folder) {
        // The city is saved at the moment at which every new stepped clock starts.
        clock->Jump(-2 * Month);
        _dravona = std::make_shared<Dravona>();
        _dravona->LoadGame();
        SkipTutorials(*_dravona);
        BuyLand(shareOfLand);
        LayStreets();
        BuildUp();
        BringToLife();
        _dravona->SaveAll();
        fs::copy(setup.dataFolder, folder, fs::copy_options::recursive);
    }

    Island& Town() const { return _dravona->Game().Island(); }

private:
    Balance& Purse() const { return _dravona->Game().Balance(); }
    void Afford(const Currencies& price) const { Purse().EarnCurrencies(price, this); }

    int CountLand(const GridArea& area) const {
        return int(std::count_if(area.begin(), area.end(), [this](GridIndex index) {
            return Town().Grid().GetElementType(index) == ElementType::Land;
        }));
    }

    void BuyLand(double share) const {
        const Expander& expander = Town().Expander();
        int missing = int(share * CountLand(Town().Grid().Area()));
        for (const auto& block : expander.Expansions()) missing -= CountLand(block->Area());
        while (expander.HasNextExpansion() && (share == 1 || missing > 0)) {
            const auto nearest = std::ranges::min(expander.LockedExpansions(), {}, [](const auto& block) {
                return block->Area().Center().DistanceTo(FirstView);
            });
            Afford(nearest->GetCost(CurrencyType::Cash).ToCurrencies());
            if (!nearest->Purchase(CurrencyType::Cash)) throw std::logic_error("Land could not be bought.");
            missing -= CountLand(nearest->Area());
        }
    }

    void LayStreets() const {
        RoadBuilder& builder = _dravona->Game().RoadBuilder();
        builder.EnableBuildMode(RoadType::Road);
        for (const GridIndex index : Town().Grid().Area()) {
            const int u = index.U - Crossroads.U;
            const int v = index.V - Crossroads.V;
            const bool isPath = v % StreetSpacing.V == 0 && v / StreetSpacing.V % 2 != 0;
            if (isPath) {
                builder.ChangeRoadType(RoadType::Path);
                builder.PlaceRoad(index);
            }
            if (u % StreetSpacing.U == 0 || (v % StreetSpacing.V == 0 && !isPath)) {
                builder.ChangeRoadType(RoadType::Road);
                builder.PlaceRoad(index);
            }
        }
        builder.DisableBuildMode();
    }

    /// The streets are lined first; decorations then fill some of the gaps, the beaches and the water.
    void BuildUp() const {
        const Properties& props = _dravona->Props();
        Scatter(props.DecorationlessBuildingProperties(), 6);
        Scatter({props.DecorationBuildingProperties().begin(), props.DecorationBuildingProperties().end()}, 1);
    }

    void Scatter(const Properties::List<BuildingProperties>& kinds, int triesPerElement) const {
        for (const GridIndex index : Town().Grid().Area()) {
            std::mt19937 dice(index.GetHashCode());
            for (int attempt = 0; attempt < triesPerElement; ++attempt) {
                const BuildingProperties& kind = *kinds[dice() % kinds.size()];
                const GridArea area(index, kind.BuildingSize());
                if (!Town().IsOpenArea(area, kind.SurfaceType())) continue;
                if (kind.CheckForRoad() && !Town().HasAdjacentRoad(area)) continue;
                if (kind.SurfaceType() != ElementType::Land && dice() % 4 != 0) break;
                Afford(Town().PriceOf(kind).cost.ToCurrencies());
                Town().BuyAndPlaceBuilding(kind, index, dice() % 2 == 0);
            }
        }
    }

    void PassAMonth() const {
        clock->Advance(Month);
        _dravona->Game().Time().AutoTick();
    }

    /// Leaves the city as a visit does: most shops at work, some waiting to be collected, and upgrades under way.
    void BringToLife() const {
        PassAMonth();
        for (const auto& building : Town().Buildings()) {
            if (!building->Construction().CanComplete()) continue;
            Afford(building->Construction().BuildingMaterials());
            building->Construction().CompleteBuilding(false);
        }
        PassAMonth();
        for (const auto& building : Town().Buildings()) {
            std::mt19937 dice(building->Area().GetHashCode());
            if (building->Commercial() && dice() % 3 != 0) building->Commercial()->CollectProfit(this);
            if (dice() % 25 != 0 || building->Props().MaxLevel() == 0) continue;
            Afford(building->Props().ConstructionUpgradeCost()[1].ToCurrencies());
            building->UpgradeLevel().StartUpgrade();
        }
        XPLevel& level = Purse().XPLevel();
        level.LevelRewarded(level.Level());
    }

    std::shared_ptr<Dravona> _dravona;
};

struct Cities {
    Cities() {
        fs::create_directories(folder);
        // Each builder writes its city as it is made. Only one engine may run at a time, so the first goes first.
        { const CityBuilder tenth(0.1, folder / "tenth"); }
        const CityBuilder full(1, folder / "full");
        if (full.Town().BuildingCount() < FullCityBuildings || full.Town().Expander().LockedExpansionCount() > 0)
            throw std::logic_error(fmt::format("The city is not full: {} buildings.", full.Town().BuildingCount()));
    }
    ~Cities() { fs::remove_all(folder); }

    const fs::path folder = fs::temp_directory_path() / fmt::format("tarnholm-cities-{}", getpid());
};

/// The folder's file of the highest version, each named by its version after "Data".
fs::path NewestVersion(const fs::path& folder) {
    fs::path newest;
    long long highest = -1;
    for (const auto& file : fs::directory_iterator(folder)) {
        const std::string name = file.path().filename().string();
        if (!name.starts_with("Data")) continue;
        if (const long long version = std::stoll("0" + name.substr(4)); version > highest) {
            highest = version;
            newest = file.path();
        }
    }
    return newest;
}

/// The town in the file with its buildings repeated until there are CrowdedCityBuildings.
void Crowd(const fs::path& file) {
    std::stringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    const DictionaryPtr root = *SaveFormat::Decode(bytes.str()).As<DictionaryPtr>();
    const StoredDictionary& game = **root->At("root2").As<DictionaryPtr>();
    StoredList& buildings = **game.At("Island").As<DictionaryPtr>()->get()->At("Buildings").As<ListPtr>();
    const StoredList built = buildings;
    for (std::size_t next = 0; buildings.size() < CrowdedCityBuildings; ++next) {
        buildings.push_back(Storage::CloneObject(built[next % built.size()]));
    }
    // Its last tick is now, by the clock of the game that loads it: a program on the system's clock has no months to
    // catch up.
    const std::int64_t now = Engine::IsRunning() ? Engine::Current().Clock().UtcTicks() : SystemClock().UtcTicks();
    (**game.At("Timekeeper").As<DictionaryPtr>())["LastSessionTime"] = DateTime(now, DateTimeKind::Utc).ToBinary();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << SaveFormat::EncodeSealed(root);
}

const fs::path& CitiesFolder() {
    static const Cities cities;
    return cities.folder;
}

} // namespace

void GenerateCities() {
    CitiesFolder();
}

void CopyCity(CitySize size, const fs::path& dataFolder) {
    if (size == CitySize::New) return;
    fs::copy(CitiesFolder() / (size == CitySize::Tenth ? "tenth" : "full"), dataFolder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (size == CitySize::Crowded) Crowd(NewestVersion(dataFolder / "Storage/Player/Game"));
}

} // namespace Mevo
