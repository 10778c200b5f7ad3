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
    MakePartOfItsKind();
}

Building::Building(const BuildingProperties& props, StorageDictionary storage, Mevo::Island& island)
    : Building(props, storage, StoredIndex(storage), island) {
    _construction.ResolveDependencies();
    _upgradeLevel.ResolveDependencies();
    MakePartOfItsKind();
}

// The balance decides, not the save: views and popups rely on a building having the part that its kind names.
void Building::MakePartOfItsKind() {
    if (_props.Type() == Properties::ResidentialTypeKey)
        _residential = std::make_unique<ResidentialBuilding>(*this, _storage.GetStorageDict(ResidentialKey));
    else if (_props.Type() == Properties::CommercialTypeKey)
        _commercial = std::make_unique<CommercialBuilding>(*this, _storage.GetStorageDict(CommercialKey));
    else if (_props.Type() == Properties::CommunityTypeKey)
        _community = std::make_unique<CommunityBuilding>(*this, _storage.GetStorageDict(CommunityKey));
    else if (_props.Type() == Properties::DecorationTypeKey)
        _decoration = std::make_unique<DecorationBuilding>(*this, _storage.GetStorageDict(DecorationKey));
    else
        Log::Warning("Unknown building type '{}' for '{}'", _props.Type(), _props.BuildingName());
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

GridIndex Building::StoredIndex(const StorageDictionary& storage) {
    return GridIndex(storage.GetStorageDict(IndexKey));
}

std::string Building::StoredName(const StorageDictionary& storage) {
    return storage.Get<std::string>(BuildingNameKey, "unknown");
}

bool Building::IsStoredAsDemolished(const StorageDictionary& storage) {
    return ConstructionSite::IsStoredAs(storage.GetStorageDict(ConstructionKey), ConstructionState::Demolished);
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
