#include "game/buildings/building.h"

#include "engine/log/log.h"
#include "game/island/island.h"
#include "properties/objects/building_material_properties.h"
#include "properties/properties.h"

#include <algorithm>

namespace Mevo {

namespace {

constexpr std::string_view IndexKey = "Index";
constexpr std::string_view IsFlippedKey = "IsFlipped";
constexpr std::string_view BuildingNameKey = "Name";
constexpr std::string_view ConstructionKey = "ConstructionSite";
constexpr std::string_view UnlockedKey = "unlocked";
constexpr std::string_view UpgradeLevelKey = "UpgradeLevel";
constexpr std::string_view ResidentialKey = "Residential";
constexpr std::string_view CommercialKey = "Commercial";
constexpr std::string_view CommunityKey = "Community";
constexpr std::string_view DecorationKey = "Decoration";

} // namespace

Building::Building(const BuildingProperties& props, StorageDictionary storage, GridIndex index, Mevo::Island& island)
    : _props(props),
      _island(island),
      _storage(storage),
      _area(index, props.BuildingSize()),
      _isFlipped(storage.Get<bool>(IsFlippedKey)),
      _unlocked(storage.Get<bool>(UnlockedKey, true)),
      _hasRoad(!props.CheckForRoad() || island.HasAdjacentRoad(_area)),
      _construction(*this, storage.GetStorageDict(ConstructionKey)),
      _upgradeLevel(*this, storage.GetStorageDict(UpgradeLevelKey)) {}

Building::Building(const BuildingProperties& props, ConstructionState state, GridIndex index, bool isFlipped,
                   bool unlocked, Mevo::Island& island)
    : Building(props, StorageDictionary(), index, island) {
    _isFlipped = isFlipped;
    _unlocked = unlocked;
    _construction.Begin(state);

    const StorageDictionary blank;
    if (props.Type() == Properties::ResidentialTypeKey)
        _residential = std::make_unique<ResidentialBuilding>(*this, blank);
    else if (props.Type() == Properties::CommercialTypeKey)
        _commercial = std::make_unique<CommercialBuilding>(*this, blank);
    else if (props.Type() == Properties::CommunityTypeKey)
        _community = std::make_unique<CommunityBuilding>(*this, blank);
    else if (props.Type() == Properties::DecorationTypeKey)
        _decoration = std::make_unique<DecorationBuilding>(*this, blank);
    else
        Log::Warning("Unknown building type '{}' for '{}'", props.Type(), props.BuildingName());
}

Building::Building(const BuildingProperties& props, StorageDictionary storage, Mevo::Island& island)
    : Building(props, storage, GridIndex(storage.GetStorageDict(IndexKey)), island) {
    _construction.ResolveDependencies();
    _upgradeLevel.ResolveDependencies();

    const auto restore = [&]<class Part>(std::unique_ptr<Part>& part, std::string_view key) {
        if (storage.Contains(key)) part = std::make_unique<Part>(*this, storage.GetStorageDict(key));
    };
    restore(_residential, ResidentialKey);
    restore(_commercial, CommercialKey);
    restore(_community, CommunityKey);
    restore(_decoration, DecorationKey);
}

StorageDictionary Building::Serialize() {
    _storage.Set(IndexKey, _area.Index);
    _storage.Set(IsFlippedKey, _isFlipped);
    _storage.Set(BuildingNameKey, _props.BuildingName());
    _storage.Set(ConstructionKey, _construction);
    _storage.Set(UnlockedKey, _unlocked);
    _storage.Set(UpgradeLevelKey, _upgradeLevel);
    _storage.SetOrRemove(ResidentialKey, _residential);
    _storage.SetOrRemove(CommercialKey, _commercial);
    _storage.SetOrRemove(CommunityKey, _community);
    _storage.SetOrRemove(DecorationKey, _decoration);
    return _storage;
}

std::string Building::StoredName(const StorageDictionary& storage) {
    return storage.Get<std::string>(BuildingNameKey, "unknown");
}

bool Building::IsStoredAsDemolished(const StorageDictionary& storage) {
    return ConstructionSite::StoredState(storage.GetStorageDict(ConstructionKey)) == ConstructionState::Demolished;
}

const CityContext& Building::Context() const {
    return _island.Context();
}

void Building::SetArea(GridArea area) {
    if (area.Size != _props.BuildingSize()) Log::Error("Bulding {} can not change in size!", _props.BuildingName());
    const GridArea old = std::exchange(_area, area);
    try {
        MovedEvent.Raise(*this);
    } catch (const std::invalid_argument&) {
        _area = old; // the grid refused it, and a save must not put it there
        throw;
    }
}

void Building::SetFlippedState(bool isFlipped) {
    _isFlipped = isFlipped;
    FlippedEvent.Raise(*this);
}

void Building::Unlock() {
    _unlocked = true;
    BuildingUnlockedEvent.Raise(*this);
}

void Building::SetHasRoad(bool hasRoad) {
    if (_props.CheckForRoad() && std::exchange(_hasRoad, hasRoad) != hasRoad)
        BuildingHasRoadEvent.Raise(*this, hasRoad);
}

bool Building::CanProduceCurrency(const BaseCurrencyProperties& currency) const {
    return _unlocked && IsCompleted() && std::ranges::count(currency.BuildingNames(), _props.BuildingName()) > 0;
}

} // namespace Mevo
