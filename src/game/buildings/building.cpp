/*
 * Makes a building from its properties and, for a stored one, its saved dictionary, and writes it
 * back. Both public constructors go through the private one, which places the building and makes
 * its construction site and level; they then settle the construction state and last make the part
 * for its kind, which reads that state. Saved lists the stored fields once, for restoring, writing
 * and checking alike. Later changes of place, flip, land and road are set first and then announced
 * by an event.
 */
#include "game/buildings/building.h"

#include "engine/log/log.h"
#include "game/island/island.h"
#include "persistence/storage/stored_field.h"
#include "properties/objects/building_material_properties.h"
#include "properties/properties.h"

#include <algorithm>
#include <array>

namespace Mevo {

namespace {

// Must name the same kinds as the branches in MakePartOfItsKind; a kind missing here would escape
// the check for a lost part.
constexpr std::array<std::string_view, 4> KindsWithAPart{Properties::ResidentialTypeKey, Properties::CommercialTypeKey,
                                                         Properties::CommunityTypeKey, Properties::DecorationTypeKey};

} // namespace

struct Building::Saved {
    // The island reads the place and the kind before it makes the building.
    static constexpr auto Index =
        Field<Building>(StoredField<GridIndex>{"Index"}, [](const Building& building) { return building._area.Index; });
    // Written from the properties; the building keeps no name of its own, and StoredName reads
    // this one without a building.
    static constexpr auto Name =
        Field<Building>(StoredField<std::string>{"Name", "unknown"},
                        [](const Building& building) { return building._props.BuildingName(); });
    static constexpr auto Construction = Built(&Building::_construction, "ConstructionSite");
    static constexpr auto Level = Built(&Building::_upgradeLevel, "UpgradeLevel");
    // The balance decides which of these a building has, and they are made as it says.
    static constexpr auto Residential = BuiltIfHeld(&Building::_residential, "Residential");
    static constexpr auto Commercial = BuiltIfHeld(&Building::_commercial, "Commercial");
    static constexpr auto Community = BuiltIfHeld(&Building::_community, "Community");
    static constexpr auto Decoration = BuiltIfHeld(&Building::_decoration, "Decoration");
    static constexpr FieldList Fields{Index,
                                      Field(&Building::_isFlipped, "IsFlipped"),
                                      Name,
                                      Construction,
                                      Field(&Building::_unlocked, "unlocked", true),
                                      Level,
                                      Residential,
                                      Commercial,
                                      Community,
                                      Decoration};
};

// Members are made in the order of their declaration, and _hasRoad needs _area before it to look
// for a road beside the building. A kind that needs no road gets true without asking the island.
Building::Building(const BuildingProperties& props, StorageDictionary storage, GridIndex index, Mevo::Island& island)
    : _props(props),
      _island(island),
      _storage(storage),
      _area(index, props.BuildingSize()),
      _hasRoad(!props.CheckForRoad() || island.HasAdjacentRoad(_area)),
      _construction(*this, Saved::Construction.In(storage)),
      _upgradeLevel(*this, Saved::Level.In(storage)) {
    Saved::Fields.Restore(storage, *this);
}

Building::Building(const BuildingProperties& props, ConstructionState state, GridIndex index, bool isFlipped,
                   bool unlocked, Mevo::Island& island)
    : Building(props, StorageDictionary(), index, island) {
    _isFlipped = isFlipped;
    _unlocked = unlocked;
    // Begin comes before the part is made, because a shop checks IsCompleted in its constructor
    // and opens there when the building is completed already.
    _construction.Begin(state);
    MakePartOfItsKind();
}

Building::Building(const BuildingProperties& props, StorageDictionary storage, Mevo::Island& island)
    : Building(props, storage, StoredIndex(storage), island) {
    // State and level must be settled before the part is made: a completed shop opens in its
    // constructor and picks its number of jobs by level.
    _construction.ResolveDependencies();
    _upgradeLevel.ResolveDependencies();
    MakePartOfItsKind();
}

// The balance decides, not the save: views and popups rely on a building having the part that its kind names. Every
// save writes the part that the building has, so a stored one without any has lost it (a part of another kind is one
// that the balance has since given another role).
void Building::MakePartOfItsKind() {
    constexpr std::array Parts{Saved::Residential.key, Saved::Commercial.key, Saved::Community.key,
                               Saved::Decoration.key};
    // A save with just a Residential part, of a type that is commercial today, passes: one key is
    // there, and the building gets a commercial part. A new building has an empty dictionary and
    // skips the check.
    const bool hasNone = std::ranges::none_of(Parts, [this](std::string_view key) { return _storage.Contains(key); });
    if (!_storage.IsEmpty() && hasNone && std::ranges::find(KindsWithAPart, _props.Type()) != KindsWithAPart.end())
        throw MissingKeyError(fmt::format("The stored {} has no part of its kind.", _props.BuildingName()));
    // At most one of the four is made; the other pointers stay null.
    if (_props.Type() == Properties::ResidentialTypeKey)
        _residential = std::make_unique<ResidentialBuilding>(*this, Saved::Residential.In(_storage));
    else if (_props.Type() == Properties::CommercialTypeKey)
        _commercial = std::make_unique<CommercialBuilding>(*this, Saved::Commercial.In(_storage));
    else if (_props.Type() == Properties::CommunityTypeKey)
        _community = std::make_unique<CommunityBuilding>(*this, Saved::Community.In(_storage));
    else if (_props.Type() == Properties::DecorationTypeKey)
        _decoration = std::make_unique<DecorationBuilding>(*this, Saved::Decoration.In(_storage));
    else
        Log::RepeatedWarning("unknown building type", "Unknown building type '{}' for '{}'", _props.Type(),
                             _props.BuildingName());
}

StorageDictionary Building::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

const StorageDictionary& Building::RequireStored(const StorageDictionary& storage) {
    return Saved::Fields.RequireUnlessNew(storage);
}

GridIndex Building::StoredIndex(const StorageDictionary& storage) {
    return Saved::Index.Read(storage);
}

std::string Building::StoredName(const StorageDictionary& storage) {
    return Saved::Name.Read(storage);
}

bool Building::IsStoredAsDemolished(const StorageDictionary& storage) {
    return ConstructionSite::IsStoredAs(Saved::Construction.In(storage), ConstructionState::Demolished);
}

const CityContext& Building::Context() const {
    return _island.Context();
}

void Building::SetArea(GridArea area) {
    if (area.Size != _props.BuildingSize()) Log::Error("Bulding {} can not change in size!", _props.BuildingName());
    // The new area is in place before the event, so a listener that asks Area() sees where the
    // building goes. If the grid throws invalid_argument for a move from A to B, Area() gives A
    // again and the caller gets the exception.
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
    // The need for a road is tested first, so a building without that need keeps its initial true.
    // Otherwise a change from true to false raises the event, and false to false is silent.
    if (_props.CheckForRoad() && std::exchange(_hasRoad, hasRoad) != hasRoad)
        BuildingHasRoadEvent.Raise(*this, hasRoad);
}

bool Building::CanProduceCurrency(const BaseCurrencyProperties& currency) const {
    return _unlocked && IsCompleted() && std::ranges::count(currency.BuildingNames(), _props.BuildingName()) > 0;
}

} // namespace Mevo
